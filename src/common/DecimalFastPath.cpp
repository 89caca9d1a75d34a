#include "common/DecimalFastPath.h"

#include <cstdint>

namespace DecimalFastPath {
namespace {
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxPower = 22;
constexpr uint64_t kMaxExactMantissa = uint64_t(1) << 53;
constexpr int kMaxDigits = 19;  // 10^19 - 1 still fits 64 bits
constexpr int kMaxFraction = 1000;  // digits after the point; past it the exponent is out of reach anyway

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool Parse(const char* text, double& value, const char*& end) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    uint64_t mantissa = 0;
    int digits = 0;    // significant digits kept in the mantissa
    int exponent = 0;  // power of ten the mantissa is scaled by
    bool any = false;
    const char* first = p;
    for (; IsDigit(*p); ++p, any = true) {
        if (mantissa == 0 && *p == '0') continue;  // leading zeros are not significant
        if (++digits > kMaxDigits) return false;
        mantissa = mantissa * 10 + uint64_t(*p - '0');
    }
    // "0x1p3" is a hex float: the full parser reads it.
    if ((*p == 'x' || *p == 'X') && p - first == 1 && *first == '0') return false;
    if (*p == '.') {
        ++p;
        for (; IsDigit(*p); ++p, any = true) {
            if (--exponent < -kMaxFraction) return false;
            if (mantissa == 0 && *p == '0') continue;
            if (++digits > kMaxDigits) return false;
            mantissa = mantissa * 10 + uint64_t(*p - '0');
        }
    }
    if (!any) return false;  // no digits: "inf", "nan", ".", "" and the like
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool negativeExponent = *q == '-';
        if (*q == '-' || *q == '+') ++q;
        if (!IsDigit(*q)) return false;  // "1e" and "1e+": the full parser decides where it ends
        int written = 0;
        for (; IsDigit(*q); ++q) {
            if (written > 1000) return false;  // far outside any double: not ours
            written = written * 10 + (*q - '0');
        }
        exponent += negativeExponent ? -written : written;
        p = q;
    }
    if (mantissa > kMaxExactMantissa) return false;
    double result = double(mantissa);
    if (mantissa != 0) {
        if (exponent > kMaxPower || exponent < -kMaxPower) return false;
        result = exponent < 0 ? result / kPowersOfTen[-exponent] : result * kPowersOfTen[exponent];
    }
    value = negative ? -result : result;
    end = p;
    return true;
}
}  // namespace DecimalFastPath
