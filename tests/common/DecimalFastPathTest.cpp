/*
 * Compares DecimalFastPath::Parse with strtod, on chosen texts and on 20000 generated ones, and
 * lists texts it must decline. Declining is a valid answer, so the two tests need each other: one
 * checks what is read, the other what is left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "common/DecimalFastPath.h"

namespace {
// The fast path either declines or agrees with the C library bit for bit,
// and stops where it stops.
void ExpectLikeStrtod(const std::string& text) {
    double fast = 0;
    const char* end = nullptr;
    // A declined text passes unchecked here, so a parser that declined everything would too; the
    // "1.25" check at the end rules that out.
    if (!DecimalFastPath::Parse(text.c_str(), fast, end)) return;
    char* libEnd = nullptr;
    const double lib = std::strtod(text.c_str(), &libEnd);
    uint64_t a, b;
    // Comparing bits tells -0 from 0, which == would treat as equal.
    std::memcpy(&a, &fast, 8);
    std::memcpy(&b, &lib, 8);
    EXPECT_EQ(a, b) << text;
    EXPECT_EQ(end - text.c_str(), libEnd - text.c_str()) << text;
}

bool Takes(const char* text) {
    double v;
    const char* end;
    return DecimalFastPath::Parse(text, v, end);
}
}  // namespace

TEST(DecimalFastPath, AgreesWithStrtodOnWhatItReads) {
    for (const char* text : {"0", "-0", "-0.0", "+1", "1.", ".5", "-.25", "12.5", "0.1", "0.3", "1e-2", "3E+4",
                             "2.5e-22", "9007199254740992", "9007199254740993e-5", "1.7976931348623157",
                             "123.456,", "1e", "1e+x", "1.5e3]", "4.35 ", "0000000000000000000000001.5",
                             "0.0000000000000000000001", "1e22", "-1e-22", "0e999"})
        ExpectLikeStrtod(text);
    // Numbers as the content writes them, and then some.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        std::string text = (rng() & 1) ? "-" : "";
        text += std::to_string(rng() % 100000);
        if (rng() % 4) text += "." + std::to_string(rng() % 1000000000);
        // Exponents run from -25 to 24, on both sides of the exact powers of ten, which end at
        // 1e22 for a double.
        if (rng() % 3 == 0) text += "e" + std::to_string(int(rng() % 50) - 25);
        ExpectLikeStrtod(text);
    }
}

TEST(DecimalFastPath, LeavesTheRestToTheFullParser) {
    // 9007199254740993 is 2^53 + 1, which no double holds exactly.
    for (const char* text : {"", " 1", "-", ".", "e5", "inf", "nan", "0x1p3", "0X10", "1e400", "1e-400",
                             "12345678901234567890", "9007199254740993", "1e23", "1.5e+"})
        EXPECT_FALSE(Takes(text)) << text;
    const std::string zeros = "0." + std::string(5000, '0') + "1";
    EXPECT_FALSE(Takes(zeros.c_str()));
    EXPECT_TRUE(Takes("1.25")) << "the fast path is not used at all";
}
