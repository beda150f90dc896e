#pragma once
// Every failure of the program is an exception carrying the French message that the
// user sees in the error box. Texts are UTF-8 inside the program.
#include <stdexcept>
#include <string>

namespace volmaro {

// Base of every failure that ends a user action.
class VolmaroError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

private:
    int code_;
};

inline constexpr const char* kMsgDivByZero = "Division par zéro en virgule flottante";
inline constexpr const char* kMsgInvalidOp = "Opération en virgule flottante incorrecte";
inline constexpr const char* kMsgOverflow = "Débordement en virgule flottante";

// The program's own checks.
inline constexpr const char* kMsgInvalidEntry = "Entrée non valide";
inline constexpr const char* kMsgIncompleteSheet = "Feuille voilure incomplète";

}  // namespace volmaro
