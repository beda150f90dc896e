#pragma once
// Checked floating-point operations: a fault raises FloatFault with the French message
// instead of letting an infinite or undefined number reach an output.
namespace volmaro::fp {

// a / b: b == 0 -> "Division par zéro..." (0/0 -> "Opération ... incorrecte").
double Div(double a, double b);
// sqrt(x): x < 0 -> "Opération ... incorrecte".
double Sqrt(double x);
// ln(x): x == 0 -> "Division par zéro...", x < 0 -> "Opération ... incorrecte".
double Ln(double x);
// base raised to a real exponent, as exp(exponent * ln(base)) with the faults of Ln;
// exponent 0 gives 1, base 0 with a positive exponent gives 0.
double Power(double base, double exponent);
// Checks a computed value: NaN -> "Opération ... incorrecte", infinite -> "Débordement ...".
double Check(double x);

}  // namespace volmaro::fp
