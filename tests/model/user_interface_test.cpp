// The number reader and the value check as dialogs use them: messages through the user interface.
#include "model/user_interface.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mivo {
namespace {

// Text parsing and range checking are driven as plain calls, and the scripted interface each test
// creates first records the messages and questions they cause.
TEST(NumberEntry, BadTextWarnsAndKeepsTheTarget) {
    testing::ScriptedUserInterface ui;
    double target = 4.0;
    EXPECT_FALSE(ReadNumberInto("4,5", target));
    EXPECT_EQ(target, 4.0);
    // A leading space and a four-digit exponent are accepted: -2.5 x 10^1 = -25. Success adds no
    // message.
    EXPECT_TRUE(ReadNumberInto(" -2.5E+0001", target));
    EXPECT_EQ(target, -25.0);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Неверный числовой формат!"}));
}

TEST(NumberEntry, ValueCheckRefusesOutOfRange) {
    testing::ScriptedUserInterface ui;
    EXPECT_TRUE(CheckValue(0.0, 0.0, 1.0));
    EXPECT_TRUE(CheckValue(1.0, 0.0, 1.0));
    EXPECT_FALSE(CheckValue(1.5, 0.0, 1.0));
    // Comparisons with NaN are false, so the check must refuse it explicitly or by requiring value
    // within bounds.
    EXPECT_FALSE(CheckValue(std::nan(""), 0.0, 1.0));
    EXPECT_EQ(ui.messages, (std::vector<std::string>(2, "Недопустимое значение параметра!")));
}

TEST(NumberEntry, ScriptedAnswersThenNo) {
    testing::ScriptedUserInterface ui;
    ui.answers = {true};
    EXPECT_TRUE(CurrentUserInterface().AskYesNo("Продолжить?"));
    // The single scripted answer is used up, so this question gets no.
    EXPECT_FALSE(CurrentUserInterface().AskYesNo("Продолжить?"));
    EXPECT_EQ(ui.questions.size(), 2u);
}

}  // namespace
}  // namespace mivo
