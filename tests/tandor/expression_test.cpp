// Expressions and literals: operators, priorities, radixes, character constants, packed reals.
#include <gtest/gtest.h>

#include <string>

#include "error_codes.h"
#include "expression.h"
#include "literal.h"
#include "symbol_table.h"

namespace tandor {
namespace {

// Feeds expression and literal texts to the evaluator and the literal parsers and compares values,
// error codes and run-time faults. The expression tests share a fixture that supplies a symbol
// table and a current location, and evaluate each text on its own in a chosen radix. A result
// keeps mistakes in the text apart from faults in the arithmetic, and the tests check both fields.
// The real-number tests go one level lower, to the bit layout and the exponent range of the packed
// format.
struct ExpressionCase {
    const char* text;
    int32_t value;
    Radix radix = Radix::kDecimal;
};

class TandorExpressions : public ::testing::Test {
protected:
    TandorExpressions() {
        // The leading zero makes this octal: MEMBASE is 512, so MEMBASE+4 must give 516, written
        // 01004 in the table.
        symbols.define("MEMBASE", 01000, 1, false);
        symbols.define("Y", 10, 1, false);
    }
    Evaluation eval(const std::string& text, Radix radix = Radix::kDecimal) {
        // 0500 is the location that $ evaluates to, so $+2 gives 0502. Changing it breaks those
        // two rows.
        return evaluateExpression(text, ExpressionContext{symbols, 0500, radix});
    }
    SymbolTable symbols;
};

TEST_F(TandorExpressions, ValuesMatchTheWorkedResults) {
    // A suffix outranks the default radix: 1B under hexadecimal is binary 1, not 27. Blanks inside
    // a number vanish, so 1 2 is 12. Shift counts wrap at 32, so 1<33 equals 1<1. 6|1^3 is taken
    // from the left: 7^3 gives 4. Binary texts longer than 32 digits keep their low 32 bits.
    const ExpressionCase cases[] = {
        {"1+2*3", 7},
        {"8-2-1", 5},
        {"(1+2)*3", 9},
        {"1+(2)*3", 7},
        {"1<4", 16},
        {"7&!2", 5},
        {"-7/2", -3},
        {"7/-2", -3},
        {"6|1^3", 4},
        {"2*3&6", 6},
        {"((2+3)*(4-1))", 15},
        {"1 2", 12},
        {"1 + 2 * 3", 7},
        {"!0", -1},
        {"!(1+2)", 0},
        {"!!0", -1},
        {"$", 0500},
        {"$+2", 0502},
        {"MEMBASE+4", 01004},
        {"Y*Y", 100},
        {"1<31", INT32_MIN},
        {"1<32", 1},
        {"1<33", 2},
        {"-1-2147483647", INT32_MIN},
        {"0FFH", 255},
        {"-10H", -16},
        {"17O", 15},
        {"-17O", -15},
        {"101B", 5},
        {"'A'", 65},
        {"\"A\"", 65},
        {"12D", 12},
        {"-12D", -12},
        {"$FF", 255},
        {"1++2", 3},
        {"1--2", 3},
        {"12D", 12, Radix::kHexadecimal},
        {"1B", 1, Radix::kHexadecimal},
        {"FF", 255, Radix::kHexadecimal},
        {"0FEH", 254},
        {"FE", 254, Radix::kHexadecimal},
        {"177560", 0177560, Radix::kOctal},
        {"-10", -8, Radix::kOctal},
        {"1010", 10, Radix::kBinary},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"11111111111111111111111111111111B", -1},
        {"1000000000000000000000000000000001B", 1},
        {"37777777777O", -1},
        {"0FFFFFFFFH", -1},
        {"B", 0},
        {"O", 0},
        {"1.5", 037600},
        {"1.5/10000H", 0},
        {"1E0", 037400},
        {"5E2", 043764},
    };
    for (const ExpressionCase& c : cases) {
        Evaluation result = eval(c.text, c.radix);
        EXPECT_EQ(result.error, 0) << c.text;
        EXPECT_EQ(result.runtimeFault, 0) << c.text;
        EXPECT_EQ(result.value, c.value) << c.text;
    }
}

TEST_F(TandorExpressions, FaultyTextsGiveTheirCodes) {
    // The side of the unmatched parenthesis decides the code: (1 gives kAddressingUndefined, 1)
    // gives kSyntaxError. 2147483648 is refused here although the same digits with a minus sign
    // are accepted as INT32_MIN.
    const struct {
        const char* text;
        int error;
    } cases[] = {
        {"", kUnknownIdentifier},       {"1+", kUnknownIdentifier},    {"1+*2", kUnknownIdentifier},
        {"1*/2", kUnknownIdentifier},   {"-X", kUnknownIdentifier},    {"UNDEFINED", kUnknownIdentifier},
        {"'AB'", kUnknownIdentifier},   {".5", kUnknownIdentifier},    {"2147483648", kUnknownIdentifier},
        {"8", kUnknownIdentifier},      {"12", kUnknownIdentifier},    {"1E", kUnknownIdentifier},
        {"()", kUnknownIdentifier},     {"(1)2", kTooManyParentheses}, {"(1)(2)", kTooManyParentheses},
        {"(1)!2", kTooManyParentheses}, {"(1", kAddressingUndefined},  {"((1)", kAddressingUndefined},
        {"1)", kSyntaxError},           {")", kUnknownIdentifier},     {"1(2)", kExpressionSyntax},
        {"1!2", kExpressionSyntax},     {"-(1)", kExpressionSyntax},   {"1E99", kUnknownIdentifier},
    };
    for (const auto& c : cases) {
        // Two rows are faulty only in their radix: 8 is no octal digit and 12 is no binary number.
        // The std::string wrapper makes == compare characters instead of pointers.
        Radix radix = std::string(c.text) == "8"    ? Radix::kOctal
                      : std::string(c.text) == "12" ? Radix::kBinary
                                                    : Radix::kDecimal;
        EXPECT_EQ(eval(c.text, radix).error, c.error) << c.text;
    }
}

TEST_F(TandorExpressions, OverflowAndDivisionByZeroEndTheRun) {
    // (-2147483648)/-1 belongs here because its quotient, 2147483648, is one more than an int32_t
    // can hold. The texts themselves are well formed, so error must stay 0.
    const struct {
        const char* text;
        int fault;
    } cases[] = {
        {"2147483647+1", kArithmeticOverflow},
        {"-2147483648-1", kArithmeticOverflow},
        {"65536*65536", kArithmeticOverflow},
        {"(-2147483648)/-1", kArithmeticOverflow},
        {"1/0", kDivisionByZero},
        {"5/(3-3)", kDivisionByZero},
    };
    for (const auto& c : cases) {
        Evaluation result = eval(c.text);
        EXPECT_EQ(result.runtimeFault, c.fault) << c.text;
        EXPECT_EQ(result.error, 0) << c.text;
    }
}

TEST_F(TandorExpressions, HoldsThirtyTwoPendingOperandsAndRefusesTheNext) {
    // a-(a-(a-(...))) keeps every left operand pending until the innermost one is read.
    auto nested = [](int operands) {
        std::string text;
        // For three operands the loop and the lines after it build 1-(1-(1)), with one parenthesis
        // pair fewer than operands.
        for (int i = 1; i < operands; ++i) text += "1-(";
        text += "1";
        text += std::string(static_cast<std::size_t>(operands - 1), ')');
        return text;
    };
    Evaluation full = eval(nested(32));
    EXPECT_EQ(full.error, 0);
    EXPECT_EQ(full.value, 0);  // 32 alternating terms cancel out
    EXPECT_EQ(eval(nested(33)).error, kTooManyParentheses);
}

TEST(TandorRealLiterals, PackIntoTheTargetWordsWithTheExponentWordLow) {
    const struct {
        const char* text;
        uint16_t first;   // sign and exponent
        uint16_t second;  // rest of the fraction
    } cases[] = {
        {"1.5", 0037600, 0},       {"-2.0", 0140000, 0},         {"100.0", 0042620, 0},
        {"0.1", 0035631, 0114632}, {"1.5E-3", 0032611, 0033514}, {"0.0", 0, 0},
        {"-0.0", 0100000, 0},      {"+2.5", 0040100, 0},         {"5.", 0040500, 0},
    };
    for (const auto& c : cases) {
        // The literal holds the two halves of packSingle's result swapped: 0.1 packs to
        // 0x3B99999A, and here 0x3B99 must come out as the low word.
        std::optional<int32_t> value = parseLiteral(c.text, Radix::kDecimal);
        ASSERT_TRUE(value.has_value()) << c.text;
        // Unsigned, so that the shift below brings in zeros. The second word of 0.1 has its top
        // bit set, and a signed shift would fill the upper half with ones.
        auto bits = static_cast<uint32_t>(*value);
        EXPECT_EQ(bits & 0xFFFFu, c.first) << c.text;
        EXPECT_EQ(bits >> 16, c.second) << c.text;
    }
}

TEST(TandorRealLiterals, ExponentsOutsideTheTargetRangeAreRefused) {
    // 2^-63 and just below 2^64 are the ends of the range.
    EXPECT_TRUE(parseRealLiteral("1.0842021724855044E-19").has_value());  // 2^-63
    EXPECT_FALSE(parseRealLiteral("5.421010862427522E-20").has_value());  // 2^-64
    EXPECT_TRUE(parseRealLiteral("1.8E19").has_value());                  // below 2^64
    EXPECT_FALSE(parseRealLiteral("1.8446744073709552E19").has_value());  // 2^64
    EXPECT_FALSE(parseRealLiteral("1E39").has_value());                   // beyond single
    // Converted to a single this would round to zero, yet it must be refused, while a written 0.0
    // is accepted.
    EXPECT_FALSE(parseRealLiteral("1E-50").has_value());
    EXPECT_FALSE(parseRealLiteral("1.2.3").has_value());
    EXPECT_FALSE(parseRealLiteral("1E+").has_value());
}

TEST(TandorRealLiterals, RepackingKeepsSignAndBit30AndShiftsTheRestUp) {
    // Bit 29 is dropped and bits 28 to 0 move up by one: 0x3FC00000 doubled is 0x7F800000, and
    // restoring the clear bit 30 gives 0x3F800000. The freed place adds one bit of fraction and
    // leaves seven bits of exponent.
    EXPECT_EQ(packSingle(0x3FC00000u), 0x3F800000u);    // 1.5
    EXPECT_EQ(packSingle(0xC0000000u), 0xC0000000u);    // -2.0
    EXPECT_EQ(packSingle(0x3DCCCCCDu), 0x3B99999Au);    // 0.1
    EXPECT_FALSE(packSingle(0x5F800000u).has_value());  // 2^64
    EXPECT_FALSE(packSingle(0x1F800000u).has_value());  // 2^-64
}

}  // namespace
}  // namespace tandor
