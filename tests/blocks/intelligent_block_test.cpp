// The fuzzy controller and neural network blocks: the fuzzy block in a loop against the engine's own
// inference fed with the same samples, wiring checks, payloads and the network block's known output.
#include "block_test_support.h"

#include "blocks/fuzzy_controller_block.h"
#include "blocks/neural_net_block.h"
#include "fuzzy/inference.h"
#include "fuzzy/rule_parser.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/run.h"
#include "model/run_state.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

namespace mivo::blocktest {
namespace {

using IntelligentBlock = BlockLibraryTest;

MembershipFunction Triangle(std::string name, int variable, double centre) {
    MembershipFunction f;
    f.name = std::move(name);
    f.variable = variable;
    f.points = {{centre - 1, 0}, {centre, 1}, {centre + 1, 0}};
    return f;
}

// Error on X2 (the left side): negative, zero or positive, answered in kind on Y.
FuzzyModel ProportionalRules() {
    FuzzyModel m = DefaultControllerModel();
    AddFunction(m, Triangle("N", 1, -1));
    AddFunction(m, Triangle("Z", 1, 0));
    AddFunction(m, Triangle("P", 1, 1));
    AddFunction(m, Triangle("YN", 3, -2));
    AddFunction(m, Triangle("YZ", 3, 0));
    AddFunction(m, Triangle("YP", 3, 2));
    for (const char* rule :
         {"ЕСЛИ X2 ЕСТЬ N ТО Y ЕСТЬ YN", "ЕСЛИ X2 ЕСТЬ Z ТО Y ЕСТЬ YZ", "ЕСЛИ X2 ЕСТЬ P ТО Y ЕСТЬ YP"})
        EXPECT_TRUE(ParseRule(m, rule).ok()) << rule;
    return m;
}

TEST_F(IntelligentBlock, FuzzyBlockInALoopAgreesWithInferenceOnTheSameSamples) {
    // 1 - y into the controller's left side, its output into a lag whose output is fed back.
    auto schema = testing::DrawSchema(
        "0 lR 2 lR 38 lR 10 lB\n"
        ". .  rT rL rL rL rL tL");
    auto& fuzzy = dynamic_cast<FuzzyController&>(*schema->At(4, 0));
    fuzzy.model = ProportionalRules();
    const Block& error = BlockAt(*schema, {2, 0});
    testing::MarkPoint(*schema, 0, 5, 0);
    ASSERT_TRUE(CompilesForRun(*schema));
    FuzzyModel reference = ProportionalRules();
    ResetList(*schema);
    EXPECT_EQ(fuzzy.output, 0.0);
    timeStep = 0.01;
    double smallest = 1.0, largest = -1.0, previousError = 0.0;
    for (int step = 0; step < 500; ++step) {
        TickList(*schema, step);
        // The sample the controller read: the error of this step or, where the loop is cut at the
        // controller's input, of the step before.
        const double sample = fuzzy.model.variables[1].value;
        ASSERT_TRUE(sample == error.output || sample == previousError) << "step " << step;
        previousError = error.output;
        reference.variables[1].value = sample;
        Infer(reference);
        ASSERT_DOUBLE_EQ(fuzzy.output, reference.variables[3].value) << "step " << step;
        smallest = std::min(smallest, error.output);
        largest = std::max(largest, error.output);
    }
    EXPECT_LT(largest - smallest, 1.0);  // the loop moved the error
    EXPECT_GT(largest - smallest, 0.1);
    StopAll(*schema);
}

TEST_F(IntelligentBlock, FuzzyOutputVariableNamesTheOutputSide) {
    const struct {
        std::uint8_t outputVariable;
        const char* drawing;  // the output line leaves on the right, or at the bottom
        int pointCol, pointRow;
        int error;
    } cases[] = {
        {3, "0 lR 38 lR", 3, 0, 0},
        {2, "0 lR 38 lR", 3, 0, kErrorFuzzyWiring},
        {2, "0 lR 38 .\n. . tB .", 2, 1, 0},
        {3, "0 lR 38 .\n. . tB .", 2, 1, kErrorFuzzyWiring},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "output variable " << int(c.outputVariable) << ", " << c.drawing);
        auto schema = testing::DrawSchema(c.drawing);
        testing::MarkPoint(*schema, 0, c.pointCol, c.pointRow);
        dynamic_cast<FuzzyController&>(*schema->At(2, 0)).outputVariable = c.outputVariable;
        EXPECT_EQ(CompileForRun(*schema).code, c.error);
        ClearError();
    }
}

TEST_F(IntelligentBlock, FuzzyBlockWithoutRulesOrOutputNameKeepsZero) {
    for (bool nameless : {false, true}) {
        auto schema = testing::DrawSchema("0 lR 38 lR");
        testing::MarkPoint(*schema, 0, 3, 0);
        auto& fuzzy = dynamic_cast<FuzzyController&>(*schema->At(2, 0));
        if (nameless) {
            fuzzy.model = ProportionalRules();
            fuzzy.model.variables[3].name.clear();
        }
        ASSERT_TRUE(CompilesForRun(*schema));
        ResetList(*schema);
        for (int step = 0; step < 5; ++step) {
            TickList(*schema, step);
            EXPECT_EQ(fuzzy.output, 0.0);
        }
    }
}

TEST_F(IntelligentBlock, FuzzyPayloadOfANewBlockAndADamagedOne) {
    FuzzyController fuzzy;
    ByteWriter measure(false), out(true);
    fuzzy.Save(measure);
    fuzzy.Save(out);
    EXPECT_EQ(measure.size(), 269u);  // 2 + 4 x 66 + 3
    EXPECT_EQ(out.bytes().size(), 269u);

    FuzzyController rules;
    rules.model = ProportionalRules();
    rules.outputVariable = 2;
    ByteWriter full(true);
    rules.Save(full);
    FuzzyController back;
    ByteReader in(full.bytes());
    back.Load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.model, rules.model);
    EXPECT_EQ(back.outputVariable, 2);

    ByteReader cut(full.bytes().data(), full.bytes().size() - 1);
    back.Load(cut);
    EXPECT_FALSE(cut.ok());
    EXPECT_EQ(back.model, rules.model);  // kept
}

TEST_F(IntelligentBlock, NetworkBlockReadsTopLeftAndBottomAndOutputsSevenSixths) {
    // 1 into the top; the output leaves on the right.
    auto schema = testing::DrawSchema(
        "0  .   .\n"
        "tB .   .\n"
        "102 lR .");
    testing::MarkPoint(*schema, 0, 1, 2);
    ASSERT_TRUE(CompilesForRun(*schema));
    auto& network = dynamic_cast<NeuralNetBlock&>(*schema->At(0, 2));
    ResetList(*schema);
    TickList(*schema, 0);
    EXPECT_DOUBLE_EQ(network.output, 7.0 / 6.0);
    EXPECT_EQ(network.netInputs, (std::array<double, 3>{1, 0, 0}));
    StopAll(*schema);
    EXPECT_TRUE(network.network.layers[0].outputs.empty());

    // With its output at the bottom the block is refused.
    auto bottom = testing::DrawSchema("0 lR 102\n. . tB");
    testing::MarkPoint(*bottom, 0, 2, 1);
    EXPECT_EQ(CompileForRun(*bottom).code, kErrorNetworkOutputSide);
    ClearError();

    // A right input is ignored.
    NeuralNetBlock direct;
    HeldSource top, right;
    top.output = 1.0;
    right.output = 5.0;
    direct.inputs[kTop] = &top;
    direct.inputs[kRight] = &right;
    direct.Reset();
    direct.Tick();
    EXPECT_DOUBLE_EQ(direct.output, 7.0 / 6.0);
    direct.inputs = {};
}

TEST_F(IntelligentBlock, NetworkPayloadThatFailsKeepsThePreviousNetwork) {
    NeuralNetBlock block;
    ResizeLayer(block.network, 0, 4);
    ByteWriter out(true);
    block.Save(out);
    EXPECT_EQ(out.bytes().size(), 4u + (5 + 16 * 8) + (5 + 5 * 8));
    std::vector<std::uint8_t> bytes = out.bytes();
    bytes[4] = 0;  // the first layer claims no neurons
    NeuralNetBlock target;
    ByteReader in(bytes);
    target.Load(in);
    EXPECT_FALSE(in.ok());
    ASSERT_EQ(target.network.layers.size(), 2u);
    EXPECT_EQ(target.network.layers[0].neuronCount, 2);
}

}  // namespace
}  // namespace mivo::blocktest
