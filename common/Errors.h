#pragma once
// Every failure of the program is an exception carrying the French message that the
// user sees in the error box. Texts are UTF-8 inside the program.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace volmaro {

// The tables whose cells the calculations read: the hangar and the profile bank of the page
// "Principale", the wing and tail panel grids of the page "Voilure".
enum class FieldTable { None, Hangar, Profiles, Wing, Tail };

// Where a text that is no number was read: the field as the window shows it, so that the
// error box and volmaro-calc can name it beside the message (common/Fields.h).
struct FieldPlace {
    std::string name;                     // the box's caption or the grid column's title
    FieldTable table = FieldTable::None;  // None for a box
    int row = 0;                          // a cell's data row, 1 for the first; 0 unknown
    std::string text;                     // the text read as a real (empty for a whole number)
    std::string reason;                   // why an entry check refused the text (empty: not a number)
};

// Base of every failure that ends a user action.
class VolmaroError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // The field whose text could not be read, when the failure comes from one.
    const FieldPlace* Field() const { return field_.get(); }
    void SetField(FieldPlace place) { field_ = std::make_shared<const FieldPlace>(std::move(place)); }

private:
    // Shared, so that copying the failure never throws.
    std::shared_ptr<const FieldPlace> field_;
};

// A text that is not a number where a number is read.
class ConversionError : public VolmaroError {
public:
    using VolmaroError::VolmaroError;
};

// Division by zero, invalid operation (square root or logarithm of a negative number,
// 0/0) or overflow in a calculation.
class FloatFault : public VolmaroError {
public:
    using VolmaroError::VolmaroError;
};

// A file that cannot be opened, read or written; code is the system's error code.
class FileError : public VolmaroError {
public:
    FileError(int code, const std::string& message) : VolmaroError(message), code_(code) {}
    int code() const { return code_; }
    // Which file and why, in French ("« Avions/Ka6 » est un dossier"); empty when not known.
    const std::string& Detail() const { return *detail_; }
    FileError& WithDetail(std::string detail)
    {
        detail_ = std::make_shared<const std::string>(std::move(detail));
        return *this;
    }

private:
    int code_;
    // Shared, so that copying the failure never throws.
    std::shared_ptr<const std::string> detail_ = std::make_shared<const std::string>();
};

inline constexpr const char* kMsgDivByZero = "Division par zéro en virgule flottante";
inline constexpr const char* kMsgInvalidOp = "Opération en virgule flottante incorrecte";
inline constexpr const char* kMsgOverflow = "Débordement en virgule flottante";

// The program's own checks.
inline constexpr const char* kMsgInvalidEntry = "Entrée non valide";
inline constexpr const char* kMsgIncompleteSheet = "Feuille voilure incomplète";

}  // namespace volmaro
