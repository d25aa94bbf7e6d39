// ParseTransferFunction: accepted texts by their values, refused texts by their status, any text safely.
#include "analysis/transfer_function_parser.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

namespace mivo {
namespace {

using C = std::complex<Real>;

// Compares values rather than coefficients, so a fraction may keep a common factor: (s^2-1)/(s+1)
// passes as s-1 whether or not the parser cancels s+1.
TEST(ParseTransferFunction, AcceptedTextsByValue) {
    const struct {
        const char* text;
        C (*value)(C s);
    } cases[] = {
        {"1/(s^2+2*s+1)", [](C s) { return 1.0L / (s * s + 2.0L * s + 1.0L); }},
        {"(s+1)/(0.5*s+1)", [](C s) { return (s + 1.0L) / (0.5L * s + 1.0L); }},
        {"2E-3*s", [](C s) { return 2e-3L * s; }},
        {"2e+1*s", [](C s) { return 20.0L * s; }},
        {"s", [](C s) { return s; }},
        {"S^3", [](C s) { return s * s * s; }},
        {"s^0", [](C) { return C(1.0L); }},
        {"7", [](C) { return C(7.0L); }},
        {"1-2-3", [](C) { return C(-4.0L); }},
        {"8/2/2", [](C) { return C(2.0L); }},
        {"1+2*3", [](C) { return C(7.0L); }},
        {"(1+2)*3", [](C) { return C(9.0L); }},
        {"2*3+4/2", [](C) { return C(8.0L); }},
        {"((s))", [](C s) { return s; }},
        {"10/(s*(s+1)*(0.1*s+1))", [](C s) { return 10.0L / (s * (s + 1.0L) * (0.1L * s + 1.0L)); }},
        {"(s^2-1)/(s+1)", [](C s) { return s - 1.0L; }},
        {"0-s+1", [](C s) { return 1.0L - s; }},
        {" 1 + s ", [](C s) { return 1.0L + s; }},
        {"s^998/s^997", [](C s) { return s; }},
    };
    for (const auto& c : cases) {
        const ParsedTransferFunction parsed = ParseTransferFunction(c.text);
        ASSERT_EQ(parsed.status, ParseStatus::ok) << c.text;
        // No point is a pole of a case: -2+0.5j lies close to the pole of (s+1)/(0.5*s+1) at -2
        // but off it. At 10j the numerator s^998 has magnitude 1e998, beyond the range of a
        // double.
        for (const C s : {C(0.3L, 1.7L), C(-2.0L, 0.5L), C(0.0L, 10.0L)}) {
            const C want = c.value(s);
            // The tolerance is relative, so small and large values are held to the same number of
            // digits.
            EXPECT_LE(std::abs(EvaluateFraction(parsed.value, s) - want), 1e-15L * std::abs(want))
                << c.text << " at " << double(s.real()) << "+" << double(s.imag()) << "j";
        }
    }
}

TEST(ParseTransferFunction, RefusedTexts) {
    // Built to be valid in everything but its length. Were the limit 4, the loop would stop at
    // "1+1+1+" and the closing "1" would complete the sum, so only the length can cause the
    // refusal.
    std::string tooLong;
    while (tooLong.size() <= kMaxTransferFunctionText) tooLong += "1+";
    tooLong += "1";
    // Exactly the permitted nesting; one more pair around it gives tooDeep, so the two texts sit
    // on either side of the limit.
    const std::string deepest = std::string(kMaxParenthesisDepth, '(') + "s" + std::string(kMaxParenthesisDepth, ')');
    const std::string tooDeep = "(" + deepest + ")";
    const struct {
        std::string text;
        ParseStatus status;
    } cases[] = {
        {"-s+1", ParseStatus::syntaxError},
        {"s^", ParseStatus::syntaxError},
        {"(s+1", ParseStatus::syntaxError},
        {"s+1)", ParseStatus::syntaxError},
        {")s+1(", ParseStatus::syntaxError},
        {"", ParseStatus::syntaxError},
        {"()", ParseStatus::syntaxError},
        {"2s", ParseStatus::syntaxError},
        {"sx", ParseStatus::syntaxError},
        {"s^2.5", ParseStatus::syntaxError},
        {"s^-1", ParseStatus::syntaxError},
        {"(s+1)(s+2)", ParseStatus::syntaxError},
        {"1,5", ParseStatus::syntaxError},
        {"1.E-3", ParseStatus::syntaxError},
        {"1E999", ParseStatus::syntaxError},
        {"s+*1", ParseStatus::syntaxError},
        {"1/0", ParseStatus::mathFault},
        {"1/(s-s)", ParseStatus::mathFault},
        {"0/0", ParseStatus::mathFault},
        {"s^999", ParseStatus::degreeTooHigh},
        {"s^99999999999999999999", ParseStatus::degreeTooHigh},
        {"s^500*s^500", ParseStatus::degreeTooHigh},
        {"1/(s^600*s^600)", ParseStatus::degreeTooHigh},
        {tooLong, ParseStatus::syntaxError},
        {tooDeep, ParseStatus::syntaxError},
    };
    // The message quotes only the first 40 characters, since tooLong would flood the output.
    for (const auto& c : cases) EXPECT_EQ(ParseTransferFunction(c.text).status, c.status) << c.text.substr(0, 40);
    // The accepted side of the limit: without it, a parser that refused all deep nesting would
    // still pass the table.
    EXPECT_EQ(ParseTransferFunction(deepest).status, ParseStatus::ok);
}

// The entry dialog puts the caret where reading stopped.
TEST(ParseTransferFunction, RefusalNamesWhereTheTextStops) {
    const struct {
        const char* text;
        // Zero-based offset into the text. A missing bracket is reported one past the end, as 4
        // for "(s+1", while a division by zero is reported at its sign, as 1 for "1/0".
        std::size_t at;
    } cases[] = {
        {"-s+1", 0},  {"s^", 1},   {"(s+1", 4}, {"s+1)", 3},    {"sx", 1},
        {"s^2.5", 3}, {"s+*1", 2}, {"1/0", 1},  {"1/(s-s)", 1}, {"2/((s+1)*(0.5*s+q))", 16},
        {"s^999", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTransferFunction(c.text).faultAt, c.at) << c.text;
}

// Syntax and math faults share one text. The 998 in the degree message must agree with the
// parser's limit, where s^998 is accepted and s^999 refused.
TEST(ParseTransferFunction, MessagesOfTheEntryDialog) {
    EXPECT_EQ(ParseStatusMessage(ParseStatus::syntaxError), "Ошибка в выражении!");
    EXPECT_EQ(ParseStatusMessage(ParseStatus::mathFault), "Ошибка в выражении!");
    EXPECT_EQ(ParseStatusMessage(ParseStatus::degreeTooHigh), "Слишком высокая степень s (не более 998)!");
}

// Texts drawn from the language's own characters: every parse ends, and what it accepts is finite.
TEST(ParseTransferFunction, AnyTextIsHandledSafely) {
    // The last byte is negative where char is signed, which catches character tests that expect 0
    // to 255. It ends the literal because a hex escape swallows any hex digits after it.
    const std::string alphabet = "s^()+-*/0123456789.Ee S\t#\xd0";
    // The fixed seed repeats the same texts on every run with one standard library; the
    // distributions may draw differently in another.
    std::mt19937 generator(7);
    // Both bounds are inclusive, hence size() - 1. Length 0 is possible, so the empty text can be
    // drawn too.
    std::uniform_int_distribution<std::size_t> length(0, 40), pick(0, alphabet.size() - 1);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text(length(generator), ' ');
        for (char& c : text) c = alphabet[pick(generator)];
        const ParsedTransferFunction parsed = ParseTransferFunction(text);
        if (parsed.status != ParseStatus::ok) continue;
        ++accepted;
        for (const Polynomial* p : {&parsed.value.numerator, &parsed.value.denominator}) {
            // An accepted polynomial has at least one coefficient, even when it is a constant.
            ASSERT_FALSE(p->coefficients.empty()) << text;
            for (Real c : p->coefficients) ASSERT_TRUE(std::isfinite(c)) << text;
        }
    }
    // If every text were refused, the checks in the loop would not run and the test would pass
    // without proving anything.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace mivo
