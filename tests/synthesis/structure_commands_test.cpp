// The simplification and regulator commands on drawn contours: the chains they build, their faults,
// and the round trips — W(s) of the new chain against the contour's, and the loop a regulator closes
// with its plant against GNU Octave's feedback of the same data.
#include "synthesis/structure_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analysis/analysis_context.h"
#include "analysis/fixture_reader.h"
#include "blocks/block_library.h"
#include "blocks/fim_modulator.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/schema.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"
#include "synthesis_test_support.h"

namespace mivo {
namespace {

// Draws small contours, runs the simplification or the regulator synthesis between view points 0
// and 1, and checks the schema or fault that comes back. A LinkSpec list is the common input:
// Chain turns it into a contour, and ClosePlantLoop appends the same kind of list to a synthesised
// regulator as its plant. Linear results are judged by frequency response, since different chains
// can be equivalent; nonlinear ones by block types and parameters. Refusals are read both from the
// returned fault and from what the scripted user interface recorded.
struct LinkSpec {
    int type;
    std::vector<double> params;
};

// The links in a row from a constant generator: A on the generator's line, B after the last link.
std::unique_ptr<Schema> Chain(const std::vector<LinkSpec>& links) {
    // Even columns hold blocks and odd ones the lines after them, all in row 0: link i lands in
    // column 2 + 2i. Two links give "0 lR 20 lR 10 lR", with blocks in columns 2 and 4.
    std::string drawing = "0 lR";
    for (const LinkSpec& link : links) drawing += " " + std::to_string(link.type) + " lR";
    auto schema = testing::DrawSchema(drawing);
    for (std::size_t i = 0; i < links.size(); ++i) {
        // A link without parameters keeps its defaults and skips the cast, so its block need not
        // be a ParamBlock; for the others a wrong block type throws std::bad_cast.
        if (links[i].params.empty()) continue;
        auto& block = dynamic_cast<ParamBlock&>(*schema->At(static_cast<int>(2 + 2 * i), 0));
        for (std::size_t p = 0; p < links[i].params.size(); ++p) block.params[p] = links[i].params[p];
    }
    testing::MarkPoint(*schema, 0, 1, 0);
    // The line after the last link is in column 3 + 2(n - 1): 7 for three links.
    testing::MarkPoint(*schema, 1, static_cast<int>(3 + 2 * links.size() - 2), 0);
    return schema;
}

// GoogleTest builds a new fixture for each test, so messages, questions and answers start empty;
// they do accumulate over the cases looped through inside one test.
class StructureCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    // The error state is not a member of the fixture, so it is cleared here to keep a fault
    // provoked by one test out of the next.
    void TearDown() override { ClearError(); }

    testing::ScriptedUserInterface ui;
    AnalysisContext context;
};

// Reads the types of a simplified chain, whose blocks are expected in row 1 at columns 2, 4, 6 and
// so on. Empty cells are skipped, so a gap between blocks does not show in the result.
std::vector<int> ChainTypes(const Schema& schema) {
    std::vector<int> types;
    for (int col = 2; col < kFieldSize; col += 2)
        if (const Part* part = schema.At(col, 1)) types.push_back(part->typeCode);
    return types;
}

// The expected chains show the normalisation: a delay comes before the linear links, and two
// delays merge into one. The loop is absorbed into a single lag: 2/(3s + 1) under negative
// feedback is 2/(3s + 3), that is (2/3)/(s + 1).
TEST_F(StructureCommandsTest, SimplifiedContoursRoundTrip) {
    const struct {
        const char* what;
        std::unique_ptr<Schema> contour;
        std::vector<int> chain;  // the types along row 1
    } cases[] = {
        {"a dead zone at the start, a lag and a delay",
         Chain({{20, {0.2}}, {10, {2, 3}}, {12, {0.5, 1}}}),
         {20, 12, 10}},
        {"a saturation at the end", Chain({{10, {2, 3}}, {21, {0.5, -0.5}}}), {10, 21}},
        {"two delays and an oscillatory link",
         Chain({{12, {0.25, 2}}, {11, {0.5, 0.3, 4}}, {12, {0.5, 1}}, {9, {0.5, 2}}}),
         {12, 11, 9}},
        {"a negative loop around a lag",
         [] {
             // The output turns down in column 5, runs back left along row 1 and enters the
             // summator in column 2 from below.
             auto schema = testing::DrawSchema("0 lR 2 lR 10 lB\n. . rT rL rL tL");
             auto& link = dynamic_cast<ParamBlock&>(*schema->At(4, 0));
             link.params[0] = 3.0;
             link.params[1] = 2.0;
             testing::MarkPoint(*schema, 0, 1, 0);
             testing::MarkPoint(*schema, 1, 5, 0);
             return schema;
         }(),
         {10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::Response original;
        // Taken before the simplification, as the reference for the rebuilt chain. The type list
        // alone would miss a wrong gain or time constant; this comparison catches it.
        ASSERT_TRUE(testing::DeriveResponse(*c.contour, original));
        SynthesisResult built = SimplifyStructure(*c.contour, 0, 1, context);
        ASSERT_FALSE(built.fault) << built.fault.Describe();
        EXPECT_EQ(ChainTypes(*built.schema), c.chain);
        testing::FeedChain(*built.schema);
        testing::Response rebuilt;
        ASSERT_TRUE(testing::DeriveResponse(*built.schema, rebuilt));
        EXPECT_TRUE(testing::SameResponse(rebuilt, original));
    }
    // The interface is not cleared between cases, so this covers all of them.
    EXPECT_TRUE(ui.analysisErrors.empty());
}

TEST_F(StructureCommandsTest, NonlinearBlocksKeepTheirParameters) {
    auto contour = Chain({{24, {2, -2, 0.3, -0.3}}, {10, {1, 1}}});
    SynthesisResult built = SimplifyStructure(*contour, 0, 1, context);
    ASSERT_FALSE(built.fault);
    const auto& relay = dynamic_cast<const ParamBlock&>(*built.schema->At(2, 1));
    EXPECT_EQ(relay.typeCode, 24);
    // Compares all four slots exactly: the relay has to be carried over, not recomputed.
    EXPECT_EQ(relay.params, (std::array<double, 4>{2, -2, 0.3, -0.3}));
}

// The chain of nonlinear blocks at the start of a contour, reduced to one standard block, or copied
// block by block when it does not reduce; a lag follows it in every case.
TEST_F(StructureCommandsTest, NonlinearPartsByTheirReduction) {
    // In the open-circuit case the saturation passes at most 1, inside the dead zone of 2, so
    // nothing gets through and only the lag is left. In the constant case the limit of 0.1 never
    // reaches the relay's threshold of 0.3.
    const struct {
        const char* what;
        std::vector<LinkSpec> nonlinear;
        // Replies for the scripted interface, in the order asked; a question beyond the list is
        // answered "no".
        std::vector<bool> answers;
        std::vector<std::pair<int, std::vector<double>>> chain;  // type and parameters along row 1
        std::size_t questions;
    } cases[] = {
        {"a dead zone into a saturation", {{20, {0.1}}, {21, {1, -1}}}, {}, {{22, {0.1, 1, -1}}, {10, {1, 1}}}, 0},
        {"an asymmetric limit does not reduce", {{21, {1, -0.5}}}, {}, {{21, {1, -0.5}}, {10, {1, 1}}}, 0},
        {"a saturation into a wider dead zone: an open circuit, continued",
         {{21, {1, -1}}, {20, {2}}},
         {true},
         {{10, {1, 1}}},
         1},
        // A relay held below its switch-on threshold stays at its off level, -2.
        {"a saturation into a relay with hysteresis: a constant, continued",
         {{21, {0.1, -0.1}}, {24, {2, -2, 0.3, -0.3}}},
         {true},
         {{0, {-2}}, {10, {1, 1}}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LinkSpec> links = c.nonlinear;
        links.push_back({10, {1, 1}});
        auto contour = Chain(links);
        // The questions are counted per case, and assigning the answers also drops any that an
        // earlier case left unused.
        ui.questions.clear();
        ui.answers.assign(c.answers.begin(), c.answers.end());
        SynthesisResult built = SimplifyStructure(*contour, 0, 1, context);
        ASSERT_FALSE(built.fault) << built.fault.Describe();
        EXPECT_EQ(ui.questions.size(), c.questions);
        const bool constantFirst = c.chain.front().first == 0;  // a generator needs no input line
        for (std::size_t i = 0; i < c.chain.size(); ++i) {
            // With a constant in front the blocks are in columns 1, 3 and so on; otherwise in 2, 4
            // and so on.
            const int col = static_cast<int>((constantFirst ? 1 : 2) + 2 * i);
            const auto* block = dynamic_cast<const ParamBlock*>(built.schema->At(col, 1));
            ASSERT_TRUE(block) << "column " << col;
            EXPECT_EQ(block->typeCode, c.chain[i].first);
            // Only the listed parameters are compared; slots beyond them are not checked.
            for (std::size_t p = 0; p < c.chain[i].second.size(); ++p)
                EXPECT_DOUBLE_EQ(block->params[p], c.chain[i].second[p]) << "column " << col << " parameter " << p;
        }
    }
}

TEST_F(StructureCommandsTest, FrequencyPulseModulatorKeepsItsSettings) {
    for (const bool firstKind : {false, true}) {
        SCOPED_TRACE(firstKind ? "first kind" : "second kind");
        auto contour = Chain({{101, {}}, {10, {1, 1}}});
        auto& modulator = dynamic_cast<FimModulator&>(*contour->At(2, 0));
        modulator.kind = firstKind ? 0 : 1;
        modulator.polarity = 0;
        modulator.quantumWidth = 0.2;
        modulator.quantumHeight = 3.0;
        modulator.pulseLength = 0.05;
        modulator.shaperClock = firstKind ? 0.5 : 1.0;
        SynthesisResult built = SimplifyStructure(*contour, 0, 1, context);
        ASSERT_FALSE(built.fault) << built.fault.Describe();
        const auto* rebuilt = dynamic_cast<const FimModulator*>(built.schema->At(2, 1));
        ASSERT_TRUE(rebuilt);
        // Comparing the saved bytes covers whatever Save writes, so a setting added to it later is
        // checked here without a change to the test.
        ByteWriter a(true), b(true);
        modulator.Save(a);
        rebuilt->Save(b);
        EXPECT_EQ(a.bytes(), b.bytes());
    }
}

// No answer is scripted, so the interface replies "no" to the first question. The command then has
// to stop with code 32 and no schema, without asking again.
TEST_F(StructureCommandsTest, NoToAReductionQuestionRefuses) {
    auto contour = Chain({{21, {1, -1}}, {20, {2}}, {10, {1, 1}}});
    SynthesisResult built = SimplifyStructure(*contour, 0, 1, context);
    EXPECT_FALSE(built.schema);
    EXPECT_EQ(built.fault.code, 32);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0],
              "Сигнал никогда не проходит через нелинейную часть схемы. Схема сводится к разрыву. Продолжать?");
}

TEST_F(StructureCommandsTest, ContoursThatCannotBeSimplified) {
    const struct {
        const char* what;
        std::unique_ptr<Schema> contour;
        int code;
    } cases[] = {
        {"a nonlinear part between two linear parts", Chain({{10, {1, 1}}, {20, {0.1}}, {10, {1, 1}}}), 16},
        {"two nonlinear parts in series", Chain({{20, {0.1}}, {10, {1, 1}}, {21, {1, -1}}}), 16},
        {"a user nonlinearity", Chain({{37, {}}, {10, {1, 1}}}), 34},
        {"a lag in a positive loop (a pole in the right half-plane)",
         [] {
             auto schema = testing::DrawSchema("0 lR 1 lR 10 lB\n. . rT rL rL tL");
             // Slot 1 is the gain. A lag 2/(s + 1) under positive feedback gives 2/(s + 1 - 2), so
             // the pole is at s = 1.
             dynamic_cast<ParamBlock&>(*schema->At(4, 0)).params[1] = 2.0;  // 2/(s - 1)
             testing::MarkPoint(*schema, 0, 1, 0);
             testing::MarkPoint(*schema, 1, 5, 0);
             return schema;
         }(),
         33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must report exactly one error, so those of the previous case are dropped
        // first.
        ui.analysisErrors.clear();
        SynthesisResult built = SimplifyStructure(*c.contour, 0, 1, context);
        EXPECT_FALSE(built.schema);
        EXPECT_EQ(built.fault.code, c.code);
        ASSERT_EQ(ui.analysisErrors.size(), 1u);
        EXPECT_EQ(ui.analysisErrors[0].code, c.code);
    }
}

// The regulator's chain, the plant after it, and the plant's output led back to the comparison
// element's input from below along row 3; A on the reference input, B on the plant's output.
void ClosePlantLoop(Schema& regulator, const std::vector<LinkSpec>& plant) {
    testing::FeedChain(regulator);
    // The plant continues from the regulator's output point, so point 1 must still mark the end of
    // the chain in row 1.
    int col = regulator.viewPoints[1].col + 1;
    for (const LinkSpec& link : plant) {
        auto part = CreatePart(static_cast<TypeCode>(link.type));
        auto& block = dynamic_cast<ParamBlock&>(*part);
        for (std::size_t p = 0; p < link.params.size(); ++p) block.params[p] = link.params[p];
        regulator.Put(col, 1, std::move(part));
        testing::Draw(regulator, "lR", col + 1, 1);
        col += 2;
    }
    // After the loop col is two past the last block. If the regulator ends in column 9 and the
    // plant has one link, the block is in 10, its line in 11, col is 12 and turn is 11.
    const int turn = col - 1;  // replaces the plant's last output line
    testing::Draw(regulator, "lB", turn, 1);
    testing::Draw(regulator, "tB", turn, 2);
    testing::Draw(regulator, "tL", turn, 3);
    // Drawing replaces cells, so row 3 must be free of regulator parts from column 2 to the turn.
    for (int c = turn - 1; c >= 3; --c) testing::Draw(regulator, "Lr", c, 3);
    // Turns up in the comparison element's column. Nothing is drawn here at column 2, row 2, so
    // that cell has to hold its line already.
    testing::Draw(regulator, "Tr", 2, 3);
    testing::MarkPoint(regulator, 1, turn, 2);
}

struct OctaveLoop {
    RationalFunction reduced;                   // minreal of the loop
    std::vector<std::array<Real, 3>> response;  // omega, re, im of the loop before the reduction
};

// Each "case" line names the loop to which the lines after it belong, so it must come first. A
// "reduced" line holds the fraction; a line with any other keyword is read as a response point.
std::map<std::string, OctaveLoop> ClosedLoopFixture() {
    std::map<std::string, OctaveLoop> loops;
    std::string name;
    for (const auto& line : testing::ReadFixture("fixtures/regulator_closed_loops.txt")) {
        if (line.keyword == "case") {
            name = line.words.at(0);
        } else if (line.keyword == "reduced") {
            loops[name].reduced = testing::FractionFrom(line.words);
        } else {
            const auto v = testing::Numbers(line.words);
            loops[name].response.push_back({v.at(0), v.at(1), v.at(2)});
        }
    }
    return loops;
}

TEST_F(StructureCommandsTest, RegulatorsCloseTheLoopToAFirstOrderLag) {
    const struct {
        const char* name;  // as in the fixture
        std::vector<LinkSpec> plant;
        double t;
    } cases[] = {
        {"lag", {{10, {1, 1}}}, 0.1},
        {"integrating", {{7, {2}}, {10, {1, 1}}, {10, {0.5, 0.5}}}, 0.5},
        {"two_lags", {{10, {1, 1}}, {10, {0.5, 1}}}, 0.2},
        {"zero_and_pair", {{9, {1.0 / 3, 3}}, {10, {1, 1}}, {11, {0.5, 0.25, 0.25}}}, 0.3},
        {"oscillatory", {{11, {0.5, 0.2, 1}}}, 0.25},
    };
    const auto fixture = ClosedLoopFixture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto plant = Chain(c.plant);
        SynthesisResult built = SynthesiseRegulator(*plant, 0, 1, c.t, context);
        ASSERT_FALSE(built.fault) << built.fault.Describe();
        // The synthesised schema holds the regulator alone, so the plant is built again from the
        // same list to close the loop.
        ClosePlantLoop(*built.schema, c.plant);
        testing::Response loop;
        ASSERT_TRUE(testing::DeriveResponse(*built.schema, loop));
        // Coefficients run from the lowest power up: {1, t} is 1 + ts, so the target is 1/(ts +
        // 1), with unit gain at zero frequency.
        const RationalFunction lag{Polynomial{{1}}, Polynomial{{1, c.t}}};
        EXPECT_TRUE(testing::SameResponse(loop, testing::ResponseOf(lag)));
        const auto& octave = fixture.at(c.name);
        // Octave's reduction to first order keeps about eight digits where it cancels nearly equal roots.
        EXPECT_EQ(octave.reduced.denominator.Degree(), 1);
        EXPECT_TRUE(testing::SameResponse(loop, testing::ResponseOf(octave.reduced), 1e-7L));
        // Without this check an empty fixture response would let the loop below pass without
        // comparing anything.
        ASSERT_EQ(octave.response.size(), 20u);
        // These points come from the loop before Octave's reduction, so they allow a tighter
        // tolerance than the reduced fraction.
        for (const auto& [omega, re, im] : octave.response) {
            const auto value = loop(omega);
            EXPECT_NEAR(static_cast<double>(value.real()), static_cast<double>(re), 1e-9) << "w = " << double(omega);
            EXPECT_NEAR(static_cast<double>(value.imag()), static_cast<double>(im), 1e-9) << "w = " << double(omega);
        }
    }
}

// For the plant 1/(s + 1) and t = 0.1, Kp = Ki = 1/0.1 = 10: (10 + 10/s)/(s + 1) = 10/s, which
// closes to 10/(s + 10) = 1/(0.1s + 1).
TEST_F(StructureCommandsTest, RegulatorOfALagIsAPiGroup) {
    auto plant = Chain({{10, {1, 1}}});
    SynthesisResult built = SynthesiseRegulator(*plant, 0, 1, 0.1, context);
    ASSERT_FALSE(built.fault);
    EXPECT_EQ(built.schema->At(2, 1)->typeCode, kNegativeSummatorBottomCode);
    EXPECT_DOUBLE_EQ(dynamic_cast<const ParamBlock&>(*built.schema->At(5, 0)).params[0], 10.0);  // Kp
    EXPECT_DOUBLE_EQ(dynamic_cast<const ParamBlock&>(*built.schema->At(5, 1)).params[0], 10.0);  // Ki
}

TEST_F(StructureCommandsTest, RegulatorRefusals) {
    auto delayed = Chain({{12, {0.5, 1}}, {10, {1, 1}}});
    SynthesisResult built = SynthesiseRegulator(*delayed, 0, 1, 0.1, context);
    EXPECT_FALSE(built.schema);
    EXPECT_EQ(built.fault.code, 32);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], kRegulatorDelayMessage);

    // A nonlinearity other than a limit, a relay or a quantizer would stay in the regulator and spoil the
    // loop: a dead zone and a backlash are refused; a limit, and a dead zone that reduces with a limit to
    // a dead zone with limit, are left out.
    const struct {
        // The limits give only their first parameter; the second keeps the block's default.
        std::vector<LinkSpec> plant;
        bool refused;
    } nonlinear[] = {
        {{{10, {1, 1}}, {20, {0.2}}}, true},
        {{{10, {1, 1}}, {28, {0.2}}}, true},
        {{{10, {1, 1}}, {21, {1}}}, false},
        {{{10, {1, 1}}, {20, {0.2}}, {21, {1}}}, false},
    };
    for (const auto& c : nonlinear) {
        ui.messages.clear();
        auto withNonlinearity = Chain(c.plant);
        built = SynthesiseRegulator(*withNonlinearity, 0, 1, 0.1, context);
        EXPECT_EQ(!built.schema, c.refused) << c.plant.back().type;
        if (c.refused) {
            // The delay refusal has the same code, so only the message tells the two reasons
            // apart.
            EXPECT_EQ(built.fault.code, 32);
            EXPECT_EQ(ui.messages, std::vector<std::string>{kRegulatorNonlinearityMessage});
        }
    }

    auto plant = Chain({{10, {1, 1}}});
    for (double t : {1e-5, 0.0, -1.0}) {
        built = SynthesiseRegulator(*plant, 0, 1, t, context);
        EXPECT_FALSE(built.schema);
        EXPECT_EQ(built.fault.code, kErrorBadParameter);
    }
}

}  // namespace
// An empty fault means the text is accepted. 1E-0004 passes and 9e-5 does not, so the smallest
// accepted time lies between them or at 1e-4 itself; text that is not a number gets a different
// message from a number out of range.
TEST(ReadRegulatorTime, RefusesWhatTheDialogRefuses) {
    const struct {
        const char* text;
        std::string_view fault;
    } cases[] = {
        {"0.1", ""},
        {"1E-0004", ""},
        {"x", "Неверный числовой формат!"},
        {"", "Неверный числовой формат!"},
        {"9e-5", "Недопустимое значение параметра!"},
        {"-1", "Недопустимое значение параметра!"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadRegulatorTime(c.text).fault, c.fault) << c.text;
    EXPECT_EQ(ReadRegulatorTime("0.25").t, 0.25);
}

}  // namespace mivo
