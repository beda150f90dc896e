#pragma once
// The scale-model tool as core code: the texts of the page "Voilure" that a scale factor
// changes, reduced or enlarged.
#include <string>

#include "planform/WingFile.h"

namespace volmaro::tools {

enum class Direction { Reduce, Enlarge };      // "Réduire", "Agrandir "
enum class MassRule { Keep, SquareOfFactor };  // "Conserver", "Au carré du facteur"

// The factor check of "Créer": the text passes the entry's number check and is not 0.
bool IsValidFactor(const std::string& text);
// k: 1 / f to reduce, f to enlarge.
double AppliedFactor(double factor, Direction direction);
// The smallest whole number not below the product, as the text the page shows.
std::string RoundUpText(double product);

// The page "Voilure"'s texts; the tool changes the name (" mod." appended), the mass
// (k × k × mass rounded up, under "Au carré du facteur"), the columns "Long." to "Flèche" of
// every panel row and the distance E_BaBa (k × value rounded up).
using ScaledTexts = planform::WingPage;

// "Créer" on the page's texts with the applied factor k. Every value is read before any is
// written: a text that is not a number (other than an empty panel cell, which reads as 0)
// throws its conversion message and the page keeps its texts.
ScaledTexts ScaleTexts(const ScaledTexts& page, double k, MassRule rule);

// The tool from the choice of direction to "Créer": refused with "Feuille voilure
// incomplète" when no model is on the page, then with "Entrée non valide" for a factor that
// fails its check (VolmaroError); else the scaled page.
ScaledTexts ScaleModel(const ScaledTexts& page, Direction direction, const std::string& factorText, MassRule rule);

}  // namespace volmaro::tools
