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
