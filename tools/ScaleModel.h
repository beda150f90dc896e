#pragma once
// The scale-model tool as core code: the texts of the page "Voilure" that a scale factor
// changes, reduced or enlarged.
#include <string>

#include "planform/Planform.h"

namespace volmaro::tools {

enum class Direction { Reduce, Enlarge };      // "Réduire", "Agrandir "
enum class MassRule { Keep, SquareOfFactor };  // "Conserver", "Au carré du facteur"

// The factor check of "Créer": the text passes the entry's number check and is not 0.
bool IsValidFactor(const std::string& text);
// k: 1 / f to reduce, f to enlarge.
double AppliedFactor(double factor, Direction direction);
// The smallest whole number not below the product, as the text the page shows.
std::string RoundUpText(double product);

// What the tool changes on the page "Voilure".
struct ScaledTexts {
    std::string name;          // E_SaisieVoilure: " mod." appended
    std::string mass;          // E_Masse: k × k × mass rounded up, under "Au carré du facteur"
    planform::PanelRows wing;  // columns "Long." to "Flèche" of every row, k × value rounded up
    planform::PanelRows tail;
    std::string distance;  // E_BaBa
};

// "Créer" on the page's texts with the applied factor k. Every value is read before any is
// written: a text that is not a number (other than an empty panel cell, which reads as 0)
// throws its conversion message and the page keeps its texts.
ScaledTexts ScaleTexts(const ScaledTexts& page, double k, MassRule rule);

}  // namespace volmaro::tools
