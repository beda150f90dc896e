#pragma once
// Checked floating-point operations: a fault raises FloatFault with the French message
// instead of letting an infinite or undefined number reach an output.
#include <cmath>

namespace volmaro::fp {

// sqrt(x): x < 0 -> "Opération ... incorrecte".
double Sqrt(double x);
// ln(x): x == 0 -> "Division par zéro...", x < 0 -> "Opération ... incorrecte".
double Ln(double x);
// base raised to a real exponent, as exp(exponent * ln(base)) with the faults of Ln;
// exponent 0 gives 1, base 0 with a positive exponent gives 0.
double Power(double base, double exponent);
// The faults, raised out of line so that the checks below stay a compare and a branch.
[[noreturn]] void FailNotFinite(double x);       // NaN -> invalid operation, else overflow
[[noreturn]] void FailDivisionByZero(double a);  // a / 0: 0/0 or NaN/0 invalid, else by zero

// Checks a computed value: NaN -> "Opération ... incorrecte", infinite -> "Débordement ...".
inline double Check(double x)
{
    if (!std::isfinite(x)) [[unlikely]]
        FailNotFinite(x);
    return x;
}

// Checked arithmetic for the formulas: every intermediate result is checked, so that an
// overflow stops a formula where it happens instead of vanishing in a later division.
inline double Add(double a, double b)
{
    return Check(a + b);
}
inline double Sub(double a, double b)
{
    return Check(a - b);
}
inline double Mul(double a, double b)
{
    return Check(a * b);
}
inline double Sqr(double a)
{
    return Mul(a, a);
}
// a / b: b == 0 -> "Division par zéro..." (0/0 -> "Opération ... incorrecte").
inline double Div(double a, double b)
{
    if (b == 0.0) [[unlikely]]
        FailDivisionByZero(a);
    return Check(a / b);
}

}  // namespace volmaro::fp
