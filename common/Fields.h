#pragma once
// Reading the text of a named field as a number, so that a failure says where it comes
// from: the box's caption, or the grid's column title and row, as the window shows them.
// The error box shows the message as it is and, as its second text, the informative text
// made here; volmaro-calc writes the field's name after the message.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "common/Errors.h"

namespace volmaro {

// The captions of the boxes whose texts the calculation reads, as the window shows them
// next to each box.
inline constexpr const char* kCzBoxCaption = "Cz du profil";              // E_CzPfl
inline constexpr const char* kCgBoxCaption = "CdG [% de CordeMoy.]";      // E_CdG
inline constexpr const char* kChordMinBoxCaption = "Corde Min.";          // E_CordeMin
inline constexpr const char* kMassBoxCaption = "Masse [g] :";             // E_Masse (page « Voilure »)
inline constexpr const char* kTailAngleBoxCaption = "Angle du stab [°]";  // E_AngleStab (page « Voilure »)
inline constexpr const char* kDistanceBoxCaption = "Distance BA-BA";      // E_BaBa (page « Voilure »)
inline constexpr const char* kYCgBoxCaption = "Y CdG [mm]";               // E_YCdg (page « Voilure »)

// A field as the readers are given it: views of texts that outlive the reading (the
// captions and column titles are constants), made into a FieldPlace only on failure.
struct FieldRef {
    std::string_view name;
    FieldTable table = FieldTable::None;
    int row = 0;
};
// A box, by its caption.
inline FieldRef BoxField(std::string_view caption)
{
    return FieldRef{caption, FieldTable::None, 0};
}
// A cell of the hangar or the profile bank: its column's title and its data row (1 for
// the first, 0 when not known).
inline FieldRef CellField(FieldTable table, std::string_view columnTitle, int row)
{
    return FieldRef{columnTitle, table, row};
}

// StrToFloat and StrToInt of a field's text: a text that is no number throws the same
// message, the failure naming the field.
double ReadFloatFor(std::string_view text, FieldRef field);
int ReadIntFor(std::string_view text, FieldRef field);

// A run's failure thrown again where it is shown: its message, with its field when it has one.
[[noreturn]] void ThrowFailure(const std::string& message, const std::optional<FieldPlace>& field);

// The field as a message names it: "« Cz du profil »", "« masse [g] », ligne 3 du hangar".
std::string FieldName(const FieldPlace& field);

// The end of volmaro-calc's error line: " (« masse [g] », ligne 3 du hangar)", empty for no field.
std::string FieldSuffix(const FieldPlace* field);

// The error box's second text for a failure in a field: its name, the decimal point when
// the text holds a comma, and for a cell how to mend it. Empty for no field.
std::string InformativeText(const FieldPlace& field);
// The same for any failure: the field, or for a file the file and the cause; empty when
// it names neither.
std::string InformativeText(const std::exception& failure);

// The message a failure shows: its own, or for the system's running out of memory the
// program's ("Mémoire insuffisante : action arrêtée").
std::string FailureMessage(const std::exception& failure);
// volmaro-calc's error line: the message, then the field or the file and the cause in
// parentheses ("Accès au fichier refusé (« Avions/Ka6 » est un dossier)").
std::string ErrorLine(const std::exception& failure);

// The field a failure names, or null.
const FieldPlace* FieldOf(const std::exception& failure);

}  // namespace volmaro
