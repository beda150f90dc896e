#include "memory/MemoryRow.h"

namespace volmaro::memory {

std::vector<std::string> MemoryRow(const ShownResults& shown)
{
    std::vector<std::string> row(ColumnCount);
    row[Model] = shown.gliderName;
    row[Profile] = shown.profileName;
    row[Mass] = shown.mass;
    row[Cz] = shown.czText;
    row[AngleOfAttack] = shown.aero[0];
    row[Speed] = shown.aero[1];
    row[Cg] = shown.cgText;
    row[Dihedral] = shown.equilibre[0];
    row[GlideRatio] = shown.aero[4];
    row[TailVolume] = shown.geometrie[1];
    row[ReMin] = shown.reMinText;
    row[StaticMargin] = shown.equilibre[1];
    row[TailSensitivity] = shown.equilibre[2];
    return row;
}

}  // namespace volmaro::memory
