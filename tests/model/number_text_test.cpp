// Number formatting and reading: the displayed form, the export form, the reader, under any locale.
#include "model/number_text.h"
#include "model/random.h"
#include "model/upper_case.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <limits>

namespace mivo {
namespace {

// Holds the number formatter, the export formatter and the reader to exact texts, then repeats a
// few of the cases under a locale with a decimal comma. The formatted texts are compared character
// for character, so the leading blank and the width of the exponent count as much as the digits.
// The remaining tests cover upper-casing and the random generator. Locale and random seed are
// shared by the whole process, so the tests that change them set them back at the end.
struct FormatCase {
    double value;
    const char* text;
};

TEST(FormatNumber, Table) {
    // Values below 1e-12 in size print as 0. From 0.00001 to 100000 the plain form is used, with
    // up to eight decimals and no trailing zeros, so 0.000123456789 gives 0.00012346. Outside that
    // range the scientific form takes over, with a blank where a minus would stand.
    const FormatCase cases[] = {
        {0.0, "0"},
        {9.9e-13, "0"},
        {-9.9e-13, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.33333333"},
        {2.0 / 3.0, "0.66666667"},
        {0.00001, "0.00001"},
        {100000.0, "100000"},
        {12345.678901234, "12345.67890123"},
        {0.000123456789, "0.00012346"},
        {1e-12, " 1.00000E-0012"},
        {9.99999e-6, " 9.99999E-0006"},
        {-1.234567e-7, "-1.23457E-0007"},
        {100001.0, " 1.00001E+0005"},
        {100000.5, " 1.00000E+0005"},  // an exact tie rounds to even
        {-123456789.0, "-1.23457E+0008"},
        {1.5e300, " 1.50000E+0300"},
        {std::numeric_limits<double>::max(), " 1.79769E+0308"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

TEST(FormatNumber, ScientificFormIsFourteenCharacters) {
    // One place for the sign, seven for the mantissa such as 1.00000, and six for E, its sign and
    // four digits make fourteen.
    for (double v : {1e-11, -3e-9, 2e5, -7.7e99, 4.2e-12}) EXPECT_EQ(FormatNumber(v).size(), 14u) << v;
}

// A message or a listing must still show that the value is there and what it is.
TEST(FormatNumber, ValuesThatAreNotFiniteAreNamed) {
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatExport, TwentyThreeCharacters) {
    // Negative zero has to come out with a blank, not a minus. The width is 1 for the sign, 16 for
    // the mantissa and 6 for the exponent, 23 in all; the names of values that are not finite are
    // not padded to it.
    const FormatCase cases[] = {
        {1.0, " 1.00000000000000E+0000"},        {0.0, " 0.00000000000000E+0000"},
        {-0.0, " 0.00000000000000E+0000"},       {-1.0, "-1.00000000000000E+0000"},
        {0.1, " 1.00000000000000E-0001"},        {123456.789, " 1.23456789000000E+0005"},
        {-2.0 / 3.0, "-6.66666666666667E-0001"}, {1e-300, " 1.00000000000000E-0300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatExport(c.value), c.text) << c.value;
        EXPECT_EQ(FormatExport(c.value).size(), 23u);
    }
    EXPECT_EQ(FormatExport(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatExport(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatExport, ReadsBackExactly) {
    // Fifteen significant digits leave a relative rounding error of at most 5e-15, within the
    // 1e-14 allowed here.
    for (double v : {1.0 / 3.0, -2.718281828459045, 6.02214076e23, 1.602176634e-19})
        EXPECT_NEAR(*ReadNumber(FormatExport(v)), v, std::abs(v) * 1e-14);
}

struct ReadCase {
    const char* text;
    bool ok;
    double value;
};

TEST(ReadNumber, Table) {
    // Blanks around a number are accepted but not inside it. A value too small to represent reads
    // as 0, while one too large is refused.
    const ReadCase cases[] = {
        {"0", true, 0.0},
        {"12", true, 12.0},
        {"-12.5", true, -12.5},
        {"+3", true, 3.0},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"1E3", true, 1000.0},
        {"1e-3", true, 0.001},
        {"2.5E+0002", true, 250.0},
        {" 1.23457E-0007", true, 1.23457e-7},  // the 14-character form, leading blank and all
        {"-1.00000000000000E+0000", true, -1.0},
        {"  7  ", true, 7.0},
        {"1e-400", true, 0.0},
        {"", false, 0},
        {" ", false, 0},
        {"1,5", false, 0},
        {"1.5.2", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {".", false, 0},
        {"1 2", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"1e400", false, 0},
        {"12abc", false, 0},
    };
    for (const auto& c : cases) {
        const auto value = ReadNumber(c.text);
        EXPECT_EQ(value.has_value(), c.ok) << '"' << c.text << '"';
        // The value is compared when there is one and one was expected; a mismatch has been
        // reported by the line above, and an empty result must not be dereferenced.
        if (value && c.ok) {
            EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
        }
    }
}

TEST(NumberText, IgnoresACommaLocaleFromTheEnvironment) {
    ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr)
        << "locale ru_RU.UTF-8 is not installed (scripts/setup-deps makes it)";
    // Without a comma actually in force the checks below would pass without testing anything.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");

    EXPECT_EQ(FormatNumber(1.5), "1.5");
    EXPECT_EQ(FormatNumber(2e-7), " 2.00000E-0007");
    EXPECT_EQ(FormatExport(-0.25), "-2.50000000000000E-0001");
    EXPECT_EQ(ReadNumber("1.5"), 1.5);
    EXPECT_FALSE(ReadNumber("1,5"));

    std::setlocale(LC_ALL, "C");
    ::unsetenv("LC_ALL");
}

TEST(UpperCase, LatinAndCyrillicOnly) {
    EXPECT_EQ(UpperCase("abc xyz ABC 019_"), "ABC XYZ ABC 019_");
    EXPECT_EQ(UpperCase("ошибка в блоке"), "ОШИБКА В БЛОКЕ");
    EXPECT_EQ(UpperCase("абвгдежзийклмнопрстуфхцчшщъыьэюя"), "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    EXPECT_EQ(UpperCase("ёжик"), "ёЖИК");  // ё is outside а-я
    EXPECT_EQ(UpperCase("é ß ΩΩ"), "é ß ΩΩ");
}

TEST(Random, LinearCongruentialSequence) {
    ResetRandom();
    // seed := seed * 134775813 + 1 (mod 2^32), from 0: 1, 134775814, 134775814 * 134775813 + 1 mod 2^32.
    EXPECT_EQ(NextRandomSeed(), 1u);
    EXPECT_EQ(NextRandomSeed(), 134775814u);
    EXPECT_EQ(NextRandomSeed(), static_cast<std::uint32_t>(134775814ull * 134775813ull + 1ull));

    ResetRandom();
    EXPECT_DOUBLE_EQ(RandomReal(), 1.0 / 4294967296.0);
    // The second seed is 134775814. Ten times that is still below 2^32, so the shift leaves 0.
    EXPECT_EQ(RandomBelow(10), static_cast<std::uint32_t>((10ull * 134775814ull) >> 32));
    // The largest seed wraps round to 4160191484. Seven times that, shifted right by 32 bits,
    // gives 6, the highest value allowed below 7.
    ResetRandom(0xFFFFFFFFu);
    const std::uint32_t draw = RandomBelow(7);
    EXPECT_EQ(draw, static_cast<std::uint32_t>((7ull * randomSeed) >> 32));
    EXPECT_LT(draw, 7u);
    ResetRandom();
}

}  // namespace
}  // namespace mivo
