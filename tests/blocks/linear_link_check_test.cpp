// The compile checks of the linear links: time constants, the oscillatory link's question, the delay
// link's buffer length, and the single-input rule after them.
#include "block_test_support.h"

#include "blocks/delay_link.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace mivo::blocktest {
namespace {

using LinkCheck = BlockLibraryTest;

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

constexpr Cell kLink{2, 0};

// A constant feeding the link, the link's output marked; `extraInput` adds a second feed from above.
std::unique_ptr<Schema> Chain(TypeCode code, const std::vector<double>& params, bool extraInput = false) {
    auto schema = testing::DrawSchema("0 lR " + std::to_string(code) + " lR", 0, 2);
    auto& link = ParamBlockAt(*schema, {2, 2});
    for (std::size_t i = 0; i < params.size(); ++i) link.params[i] = params[i];
    testing::MarkPoint(*schema, 0, 3, 2);
    if (extraInput) FeedFrom(*schema, {2, 2}, kTop, "0");
    return schema;
}

int CompileCode(Schema& schema) { return CompileForRun(schema).code; }

TEST_F(LinkCheck, ParameterTestsComeBeforeTheInputCount) {
    const struct {
        TypeCode code;
        std::vector<double> params;
        int expected;
    } cases[] = {
        {95, {0, 1}, kErrorTimeConstant},
        {95, {1e-10, 1}, kErrorTimeConstant},
        {95, {1, 1e-10}, kErrorTimeConstant},
        {95, {kNan, 1}, kErrorTimeConstant},
        {95, {0.5, -2}, kNoError},
        {10, {1, 0, 0}, kErrorTimeConstant},  // a zero gain, the same code as a zero time constant
        {10, {-1, 1, 0}, kErrorTimeConstant},
        {10, {1e-9, 1, 0}, kNoError},
        {11, {0, 0.5, 1}, kErrorTimeConstant},
        {11, {0.1, -0.1, 1}, kErrorBadParameter},
        {11, {0.1, kNan, 1}, kErrorBadParameter},
        {11, {0.1, 0, 1}, kNoError},  // passes; its first tick divides by zero
        {12, {0, 1}, kErrorBadParameter},
        {12, {kInf, 1}, kErrorBadParameter},
        {12, {kNan, 1}, kErrorBadParameter},
        {7, {-5, 1e300}, kNoError},  // any values
        {8, {0}, kNoError},
        {9, {-1, 0}, kNoError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " params " << ::testing::PrintToString(c.params));
        auto single = Chain(c.code, c.params);
        EXPECT_EQ(CompileCode(*single), c.expected);
        // With two inputs a passing parameter test leads to error 2, a failing one keeps its code.
        auto doubled = Chain(c.code, c.params, true);
        const ModelFault fault = CompileForRun(*doubled);
        EXPECT_EQ(fault.code, c.expected ? c.expected : kErrorInputCount);
        EXPECT_EQ(fault.col, 2);
        EXPECT_EQ(fault.row, 2);
    }
}

TEST_F(LinkCheck, DampingAboveOneAsksAtEveryCompileWhetherToStop) {
    const char* question = "Коэф.демпфирования больше единицы! Прервать расчет?";
    testing::ScriptedUserInterface ui;
    ui.answers = {false, true};
    auto schema = Chain(11, {0.1, 1.5, 1});
    EXPECT_EQ(CompileCode(*schema), kNoError);            // "Нет": go on
    EXPECT_EQ(CompileCode(*schema), kErrorBadParameter);  // "Да": stop
    EXPECT_EQ(ui.questions, (std::vector<std::string>{question, question}));

    ui.questions.clear();
    for (double damping : {1.0, -0.1}) {
        auto quiet = Chain(11, {0.1, damping, 1});
        CompileCode(*quiet);
    }
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(LinkCheck, DelayWhoseBufferWouldBeAbsurdIsRefused) {
    const struct {
        double delay;
        double step;
        bool autoStep;
        int expected;
    } cases[] = {
        {1, 0.1, false, kNoError},
        {0.04, 0.1, false, kNoError},            // rounds to no step at all, then one sample
        {1e6, 1e-3, false, kErrorBadParameter},  // a thousand million samples
        {kMaxDelaySteps * 0.01, 0.01, false, kErrorBadParameter},
        {(kMaxDelaySteps - 1) * 0.01, 0.01, false, kNoError},
        {1e300, 1e-300, false, kErrorBadParameter},  // the quotient is not finite
        {1e6, 1e-9, true, kNoError},                 // the automatic step is the generator's 0.1: 1e7 samples
        {1e300, 0.0, false, kNoError},               // the unusable step is for ChooseStep to refuse
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "T " << c.delay << " dt " << c.step);
        auto schema = Chain(12, {c.delay, 1});
        schema->step = c.step;
        schema->autoStep = c.autoStep;
        EXPECT_EQ(CompileCode(*schema), c.expected);
    }
}

TEST_F(LinkCheck, DelayCountsTheAutomaticStepOfEveryBlockInTheSchema) {
    // A fast aperiodic link elsewhere on the field makes the automatic step 1e-8: 1e8 samples for T = 1.
    auto schema = Chain(12, {1, 1});
    testing::Draw(*schema, "0 lR 10 lR", 0, 5);
    ParamBlockAt(*schema, {2, 5}).params[0] = 1e-7;
    schema->autoStep = 1;
    EXPECT_EQ(CompileCode(*schema), kErrorBadParameter);
    ParamBlockAt(*schema, {2, 5}).params[0] = 1e-3;
    EXPECT_EQ(CompileCode(*schema), kNoError);
}

}  // namespace
}  // namespace mivo::blocktest
