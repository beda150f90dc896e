#include "aero/ShownResults.h"

#include <optional>

namespace volmaro {

namespace {

template <std::size_t N>
void Take(std::array<std::string, N>& shown, const std::array<std::optional<std::string>, N>& produced)
{
    for (std::size_t i = 0; i < N; ++i)
        if (produced[i]) shown[i] = *produced[i];
}

}  // namespace

const std::string& CellOf(const CellRow& row, int column)
{
    static const std::string empty;
    return static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)] : empty;
}

void ShowRun(ShownResults& shown, const ModelResult& run)
{
    Take(shown.geometrie, run.geometrie);
    Take(shown.aero, run.aero);
    Take(shown.equilibre, run.equilibre);
    if (run.reMin) shown.reMinText = *run.reMin;
    if (run.maxLiftWarning) shown.czText = run.maxLiftWarning->czText;
}

}  // namespace volmaro
