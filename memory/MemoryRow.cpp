#include "memory/MemoryRow.h"

#include "tables/Columns.h"

namespace volmaro::memory {

std::vector<std::string> MemoryRow(const ShownResults& shown)
{
    std::vector<std::string> row(ColumnCount);
    row[Model] = shown.gliderName;
    row[Profile] = shown.profileName;
    row[Mass] = shown.mass;
    row[Cz] = shown.czText;
    row[AngleOfAttack] = shown.aero[results::AngleOfAttack];
    row[Speed] = shown.aero[results::Speed];
    row[Cg] = shown.cgText;
    row[Dihedral] = shown.equilibre[results::LongitudinalDihedral];
    row[GlideRatio] = shown.aero[results::GlideRatio];
    row[TailVolume] = shown.geometrie[results::TailVolume];
    row[ReMin] = shown.reMinText;
    row[StaticMargin] = shown.equilibre[results::StaticMargin];
    row[TailSensitivity] = shown.equilibre[results::TailSensitivity];
    return row;
}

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

std::vector<std::string> ResultRow(const CellRow& glider, const CellRow& profile, const std::string& czText,
                                   const std::string& cgText, const ModelResult& run)
{
    ShownResults shown;
    shown.gliderName = CellOf(glider, hangar::Name);
    shown.profileName = CellOf(profile, profiles::Name);
    shown.mass = CellOf(glider, hangar::Mass);
    shown.czText = czText;
    shown.cgText = cgText;
    ShowRun(shown, run);
    return MemoryRow(shown);
}

}  // namespace volmaro::memory
