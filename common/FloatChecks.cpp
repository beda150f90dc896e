// Checked floating-point operations: a fault becomes a FloatFault with the French message.
#include "common/FloatChecks.h"

#include "common/Errors.h"

#include <cmath>

namespace volmaro::fp {

namespace {

[[noreturn]] void Fail(const char* message)
{
    throw FloatFault(message);
}

}  // namespace

void FailNotFinite(double x)
{
    if (std::isnan(x)) Fail(kMsgInvalidOp);
    Fail(kMsgOverflow);
}

void FailDivisionByZero(double a)
{
    if (a == 0.0 || std::isnan(a)) Fail(kMsgInvalidOp);
    Fail(kMsgDivByZero);
}

double Sqrt(double x)
{
    if (x < 0.0) Fail(kMsgInvalidOp);
    return Check(std::sqrt(x));
}

double Ln(double x)
{
    if (x == 0.0) Fail(kMsgDivByZero);
    if (x < 0.0) Fail(kMsgInvalidOp);
    return Check(std::log(x));
}

double Power(double base, double exponent)
{
    if (exponent == 0.0) return 1.0;
    if (base == 0.0 && exponent > 0.0) return 0.0;
    if (std::isnan(base) || std::isnan(exponent)) Fail(kMsgInvalidOp);
    Ln(base);  // the faults of the logarithm: base 0 (negative exponent) or negative base
    // For a positive base, pow gives exp(exponent * ln(base)) without the rounding error
    // of the product (2^3 is exactly 8).
    return Check(std::pow(base, exponent));
}

}  // namespace volmaro::fp
