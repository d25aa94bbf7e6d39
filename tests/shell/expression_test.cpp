// The parameter expressions of the properties dialog: values, precedence, and the two kinds of fault.
#include "shell/logic/expression.h"

#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mivo {
namespace {

struct ValueCase {
    const char* text;
    double value;
};

TEST(Expression, Values) {
    const ValueCase cases[] = {
        {"2*(3+4)^2", 98},  // a parenthesis raises what is inside it above "^"
        {"-2^2", 4},        // the sign belongs to the number; the power takes its magnitude
        {"2^3^2", 64},      // equal operators apply left to right, "^" too
        {"10-4-3", 3},
        {"12/3/2", 2},
        {"1+2*3", 7},
        {"2*-3", -6},            // a sign right after an operator starts a number
        {"1.5E+2-1e-1", 149.9},  // the exponent's sign is part of the number; letters are upper-cased
        {" 1 2 . 5 ", 12.5},     // blanks are ignored everywhere
        {"((((3))))", 3},
        {"0^2", 0},
        {"4^0.5", 2},
        {"1000000000000000000000000000009", 1e29},  // only the first 30 characters count
    };
    for (const ValueCase& c : cases) {
        const ExpressionResult r = EvaluateExpression(c.text);
        EXPECT_EQ(r.fault, ExpressionFault::None) << c.text;
        EXPECT_NEAR(r.value, c.value, 1e-9 * std::max(1.0, std::fabs(c.value))) << c.text;
    }
}

struct FaultCase {
    const char* text;
    ExpressionFault fault;
};

TEST(Expression, Faults) {
    const FaultCase cases[] = {
        {"1/0", ExpressionFault::Malformed},    {"1/1E-31", ExpressionFault::Malformed},
        {"(2+3", ExpressionFault::Malformed},   {"2+3)", ExpressionFault::Malformed},
        {"(2)3", ExpressionFault::Malformed},   {"2+", ExpressionFault::Malformed},
        {"*2", ExpressionFault::Malformed},     {"()", ExpressionFault::Malformed},
        {"0^0", ExpressionFault::Malformed},     // not a number
        {"0^-1", ExpressionFault::Malformed},    // infinite
        {"10^400", ExpressionFault::Malformed},  // overflows
        {"1,5", ExpressionFault::NumberFormat}, {"abc", ExpressionFault::NumberFormat},
        {"2*ж", ExpressionFault::NumberFormat}, {"1.2.3", ExpressionFault::NumberFormat},
    };
    for (const FaultCase& c : cases) EXPECT_EQ(EvaluateExpression(c.text).fault, c.fault) << c.text;
}

TEST(Expression, ParameterKeepsTargetAndShowsTheMessage) {
    testing::ScriptedUserInterface ui;
    double target = 7;
    EXPECT_FALSE(EvaluateParameter("1,5", target));
    EXPECT_FALSE(EvaluateParameter("1/0", target));
    EXPECT_EQ(target, 7);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Неверный числовой формат!", "Ошибка в выражении!"}));
    EXPECT_TRUE(EvaluateParameter("3*2", target));
    EXPECT_EQ(target, 6);
}

}  // namespace
}  // namespace mivo
