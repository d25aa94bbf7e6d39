// The flat program against the plain ticks: every sample project and a family of random schemas record
// the same samples, bit for bit, either way.
#include "blocks/flat_program.h"
#include "blocks/block_library.h"
#include "blocks/parameter_control.h"
#include "blocks/plugin_policy.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/loaded_project.h"
#include "model/part_registry.h"
#include "model/random.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace mivo {
namespace {

namespace fs = std::filesystem;

// What a study leaves behind: every sample as its bits, how each page ended, and after each page the
// `output` (as its bits) and `stepped` of every listed block, which the views and other blocks read.
struct StudyRecord {
    std::vector<std::uint32_t> sampleBits;
    std::vector<SegmentEnd> pageEnds;
    std::int64_t steps = 0;
    std::vector<std::uint64_t> outputBits;
    std::vector<std::uint8_t> stepped;
};

// Called at every progress report of a study with the number of reports so far.
using ProgressHook = std::function<void(int call)>;

// Runs `pages` pages of the compiled `schema` from a fresh reset, with the program-wide random seed back
// at its start so that both ways draw the same numbers.
StudyRecord RunStudy(Schema& schema, Lowering lowering, int pages, const ProgressHook& hook = {}) {
    ResetRandom();
    StudyRecord record;
    TransientRun run(schema, lowering);
    int calls = 0;
    for (int page = 0; page < pages; ++page) {
        record.pageEnds.push_back(run.RunSegment([&](int) {
            if (hook) hook(calls++);
            return true;
        }));
        for (const Block* b = schema.head; b; b = b->next) {
            record.outputBits.push_back(std::bit_cast<std::uint64_t>(b->output));
            record.stepped.push_back(b->stepped);
        }
    }
    record.steps = run.stepsDone();
    for (std::size_t i = 0; i < run.samples.count(); ++i)
        record.sampleBits.push_back(std::bit_cast<std::uint32_t>(run.samples.At(i)));
    return record;
}

void ExpectSameRecords(const StudyRecord& flat, const StudyRecord& plain) {
    EXPECT_EQ(flat.pageEnds, plain.pageEnds);
    EXPECT_EQ(flat.steps, plain.steps);
    ASSERT_EQ(flat.sampleBits.size(), plain.sampleBits.size());
    const auto differs = std::mismatch(flat.sampleBits.begin(), flat.sampleBits.end(), plain.sampleBits.begin());
    EXPECT_TRUE(differs.first == flat.sampleBits.end())
        << "first different sample: " << (differs.first - flat.sampleBits.begin());
    EXPECT_EQ(flat.outputBits, plain.outputBits);
    EXPECT_EQ(flat.stepped, plain.stepped);
}

class FlatProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void SetUp() override { endTime = 10.0; }
    void TearDown() override {
        endTime = 10.0;
        SetPluginPermission(PluginPermission::Ask);
    }

    testing::ScriptedUserInterface ui;
};

// A sample project read afresh, compiled for a run; nullptr for a macro body, which cannot run alone.
std::unique_ptr<LoadedProject> CompiledSample(const fs::path& path) {
    auto project = LoadedProject::Read(path.string());
    if (!project) {
        ADD_FAILURE() << path << " cannot be read";
        return nullptr;
    }
    const ScopedSchemaResolver bodies(project->resolver());
    if (const ModelFault fault = CompileForRun(project->schema())) {
        if (fault.code != kErrorTerminalOnMainSchema) ADD_FAILURE() << path << ": " << fault.Describe();
        return nullptr;
    }
    if (const ModelFault fault = ChooseStep(project->schema())) {
        ADD_FAILURE() << path << ": " << fault.Describe();
        return nullptr;
    }
    return project;
}

TEST_F(FlatProgramTest, EverySampleProjectRecordsTheSameSamplesEitherWay) {
    SetPluginPermission(PluginPermission::Allow);
    const PluginFolderScope plugins(MIVO_BLOKKO_DIR);
    std::vector<fs::path> samples;
    for (const auto& entry : fs::directory_iterator(MIVO_EXAMPLES_DIR))
        if (entry.path().extension() == ".mv") samples.push_back(entry.path());
    std::sort(samples.begin(), samples.end());
    int run = 0;
    for (const fs::path& path : samples) {
        SCOPED_TRACE(path.filename().string());
        auto flatProject = CompiledSample(path);
        const double pageLength = endTime;
        auto plainProject = CompiledSample(path);
        if (!flatProject || !plainProject) continue;
        ASSERT_EQ(endTime, pageLength);
        const StudyRecord flat = RunStudy(flatProject->schema(), Lowering::Flat, 2);
        const StudyRecord plain = RunStudy(plainProject->schema(), Lowering::Virtual, 2);
        EXPECT_GT(flat.sampleBits.size(), 0u);
        ExpectSameRecords(flat, plain);
        ++run;
    }
    // Every sample but the macro bodies runs.
    EXPECT_GE(run, 12);
}

// A macro sample while another study compiles the same schema inside the first one's progress report
// and runs a page (which also resets the blocks the two share): the program built before that compile
// goes on as the plain ticks do.
TEST_F(FlatProgramTest, AStudyGoesOnTheSameWayWhenAnotherCompilesItsSchema) {
    const fs::path sample = fs::path(MIVO_EXAMPLES_DIR) / "macro_loop.mv";
    StudyRecord records[2];
    for (const Lowering lowering : {Lowering::Flat, Lowering::Virtual}) {
        auto project = CompiledSample(sample);
        ASSERT_TRUE(project);
        const ScopedSchemaResolver bodies(project->resolver());
        Schema& schema = project->schema();
        std::unique_ptr<TransientRun> second;
        const StudyRecord first = RunStudy(schema, lowering, 3, [&](int call) {
            if (call != 0) return;
            ASSERT_FALSE(CompileForRun(schema));
            second = std::make_unique<TransientRun>(schema, lowering);
            second->RunSegment({});
        });
        ASSERT_TRUE(second);
        EXPECT_GT(second->stepsDone(), 0);
        records[lowering == Lowering::Flat ? 0 : 1] = first;
    }
    ExpectSameRecords(records[0], records[1]);
}

// Random schemas of rows, each a source and a chain of blocks, with feedback loops, extra inputs from
// above and parameter-control blocks, drawn from one seed.
class RandomSchema {
public:
    explicit RandomSchema(unsigned seed) : rng_(seed), schema_(NewSchema()) {
        const int rows = Between(4, 9);
        for (int row = 0; row < rows; ++row) DrawRow(row);
        schema_->step = 0.01;
        schema_->autoStep = 0;
    }

    Schema& schema() { return *schema_; }

private:
    static constexpr int kRowHeight = 5;
    static constexpr int kControlCol = 40;

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
    template <typename T>
    T Pick(std::initializer_list<T> choices) {
        return choices.begin()[Between(0, static_cast<int>(choices.size()) - 1)];
    }

    Block& Place(TypeCode code, int col, int row) {
        schema_->Put(col, row, CreatePart(code));
        return *AsBlock(schema_->At(col, row));
    }
    void Line(const char* cell, int col, int row) { testing::Draw(*schema_, cell, col, row); }

    // A source: the constant has no tick at all, the others read the model time or draw numbers.
    void PlaceSource(int col, int row) {
        Block& source = Place(Pick<TypeCode>({kConstantGeneratorCode, kHarmonicCode, kMeanderCode, kSawtoothCode,
                                              kUnitPulseCode, kUniformRandomCode}),
                              col, row);
        Randomise(dynamic_cast<ParamBlock&>(source));
    }

    // Parameters inside the ranges each kind's check accepts.
    void Randomise(ParamBlock& block) {
        auto& p = block.params;
        switch (block.typeCode) {
        case kConstantGeneratorCode: p[0] = Uniform(-1.5, 1.5); break;
        case kHarmonicCode: p = {Uniform(-2.0, 2.0), Pick({1e-6, Uniform(0.1, 20.0)}), Uniform(-360.0, 360.0)}; break;
        // Half periods below the step.
        case kMeanderCode: p = {Uniform(-2.0, 2.0), Pick({1e-6, 0.003, Uniform(0.01, 2.0)})}; break;
        // A negative start counts half periods below zero; now and then a start so far on that the half
        // periods leave the 32-bit range, which ends the run at its first step.
        case kSawtoothCode:
            p = {Uniform(-2.0, 2.0), Pick({0.003, Uniform(0.01, 2.0)}),
                 Chance(0.05) ? 1e10 : Pick({0.0, Uniform(-3.0, 3.0)})};
            break;
        // Pulses of no length, seen only at a step exactly at their time (as at 0); pulses that end before,
        // during or after a page.
        case kUnitPulseCode: {
            const double start = Pick({0.0, Uniform(0.0, 5.0)});
            p = {start, start + Pick({0.0, Uniform(0.0, 4.0)}), Uniform(-2.0, 2.0)};
            break;
        }
        case kUniformRandomCode: {
            const double low = Uniform(-2.0, 1.0);
            p = {low, low + Uniform(0.1, 2.0)};
            break;
        }
        case kDifferentiatorCode: p[0] = Uniform(-0.2, 0.2); break;
        // Time constants below the step clamp the filter's factor to 1.
        case kRealDifferentiatorCode:
            p = {Pick({0.004, 0.01, Uniform(0.02, 2.0)}), Pick({-1.0, 1.0}) * Uniform(0.01, 0.5)};
            break;
        // T = 0 is the bare gain.
        case kForcingLinkCode: p = {Pick({0.0, Uniform(-0.2, 0.2)}), Uniform(-2.0, 2.0)}; break;
        // No marks at all for K = 0; many a step at the large ones.
        case kSpeedSensorCode: p[0] = Pick({0.0, Uniform(-300.0, 300.0)}); break;
        case kProportionalCode: p[0] = Uniform(-2.0, 2.0); break;
        case kIntegratorCode: p = {Uniform(-1.0, 1.0), Uniform(-0.5, 0.5)}; break;
        case kAperiodicCode: {
            // Time constants below the step clamp the factor to 1.
            const double T = Pick({0.004, 0.01, Uniform(0.02, 2.0)});
            const double sign = Pick({-1.0, 1.0});
            p = {T, sign * Uniform(0.2, 2.0), Uniform(-1.0, 1.0)};
            break;
        }
        case kOscillatoryCode: p = {Uniform(0.2, 1.0), Uniform(0.05, 1.0), Uniform(-2.0, 2.0)}; break;
        case kDeadZoneCode: p[0] = Uniform(0.0, 0.5); break;
        case kLimitCode: p = {Uniform(0.0, 2.0), Uniform(-2.0, 0.0)}; break;
        case kDeadZoneLimitCode: p = {Uniform(0.0, 0.5), Uniform(0.0, 2.0), Uniform(-2.0, 0.0)}; break;
        case kRelay2Code: p = {Uniform(-2.0, 2.0), Uniform(-2.0, 2.0), Uniform(-0.5, 0.5)}; break;
        case kRelay2HysteresisCode:
        case kRelay3Code: p = {Uniform(-2.0, 2.0), Uniform(-2.0, 2.0), Uniform(0.0, 0.5), Uniform(-0.5, 0.0)}; break;
        case kRelay3HysteresisCode:
            p = {Uniform(0.1, 2.0), Uniform(0.01, 0.3), Uniform(0.0, 0.5), Uniform(-0.5, 0.0)};
            break;
        case kQuantizerCode: p[0] = Uniform(0.01, 0.5); break;
        case kBacklashCode: p[0] = Uniform(0.01, 0.5); break;
        default: break;
        }
    }

    // Mostly the kinds the flat program computes in place, some with their own ticks. The functions' inputs
    // reach outside their domains (a dead zone or a relay before them hands on exact zeros).
    TypeCode ChainKind() {
        if (Chance(0.05)) return Pick<TypeCode>({kDelayLinkCode, kMaxCode});
        if (Chance(0.25))
            return Pick<TypeCode>({kDifferentiatorCode, kForcingLinkCode, kRealDifferentiatorCode, kSpeedSensorCode,
                                   kReciprocalCode, kSinFunctionCode, kCosFunctionCode, kTanFunctionCode,
                                   kArcSinFunctionCode, kArcCosFunctionCode, kArcTanFunctionCode, kLnFunctionCode,
                                   kExpFunctionCode, kSqrtFunctionCode, kAbsFunctionCode});
        return Pick<TypeCode>({kProportionalCode, kIntegratorCode, kAperiodicCode, kOscillatoryCode, kDeadZoneCode,
                               kLimitCode, kDeadZoneLimitCode, kRelay2Code, kRelay2HysteresisCode, kRelay3Code,
                               kRelay3HysteresisCode, kQuantizerCode, kBacklashCode, kPositiveSummatorCode,
                               kNegativeSummatorTopCode, kMultiplierCode});
    }

    static bool TakesInputFromAbove(TypeCode code) {
        return code == kPositiveSummatorCode || code == kNegativeSummatorTopCode || code == kMultiplierCode ||
               code == kNegativeSummatorBottomCode || code == kNegativeSummatorTopBottomCode;
    }

    // Field rows: base + 0 sources above the chain and the parameter control, + 1 their lines, + 2 the
    // chain, + 3 the feedback line. The chain's output carries view point `row`.
    void DrawRow(int row) {
        const int base = kRowHeight * row;
        const int y = base + 2;
        const int length = Between(2, 10);
        const bool loop = Chance(0.5);
        // A loop closes on its head; it holds a link with memory, else it would be algebraic.
        const int memoryAt = Between(1, length - 1);
        PlaceSource(0, y);
        Line("lR", 1, y);
        std::vector<Block*> chain;
        for (int k = 0; k < length; ++k) {
            const int col = 2 + 2 * k;
            TypeCode code = ChainKind();
            if (loop && k == 0)
                code = Pick<TypeCode>({kNegativeSummatorBottomCode, kNegativeSummatorTopBottomCode,
                                       kPositiveSummatorCode, kMultiplierCode});
            if (loop && k == memoryAt) code = Pick<TypeCode>({kAperiodicCode, kIntegratorCode, kOscillatoryCode});
            Block& block = Place(code, col, y);
            if (auto* withParams = dynamic_cast<ParamBlock*>(&block)) Randomise(*withParams);
            chain.push_back(&block);
            if (TakesInputFromAbove(code) && Chance(0.5)) {
                PlaceSource(col, base);
                Line("tB", col, base + 1);
            }
            if (k + 1 < length) Line("lR", col + 1, y);
        }
        const int end = 2 + 2 * (length - 1);
        if (loop) {
            Line("lRB*", end + 1, y);
            Line("lR", end + 2, y);
            testing::MarkPoint(*schema_, row, end + 2, y);
            Line("tL", end + 1, y + 1);
            for (int col = end; col > 2; --col) Line("Lr", col, y + 1);
            Line("rT", 2, y + 1);
        } else {
            Line("lR", end + 1, y);
            testing::MarkPoint(*schema_, row, end + 1, y);
        }
        if (Chance(0.4)) DrawParameterControl(base, y, chain);
    }

    // A parameter control in the sources' row, fed by a source of its own, writing into a chain block.
    void DrawParameterControl(int base, int y, const std::vector<Block*>& chain) {
        std::vector<int> controllable;
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const auto* withParams = dynamic_cast<const ParamBlock*>(chain[k]);
            if (chain[k]->typeCode <= kLastControllableCode && withParams && withParams->paramCount > 0)
                controllable.push_back(static_cast<int>(k));
        }
        if (controllable.empty()) return;
        const int k = controllable[static_cast<std::size_t>(Between(0, static_cast<int>(controllable.size()) - 1))];
        const auto& target = dynamic_cast<const ParamBlock&>(*chain[static_cast<std::size_t>(k)]);
        PlaceSource(kControlCol - 2, base);
        Line("lR", kControlCol - 1, base);
        auto& control = dynamic_cast<ParameterControl&>(Place(kParameterControlCode, kControlCol, base));
        control.SetTarget(2 + 2 * k, y, Between(0, target.paramCount - 1));
    }

    std::mt19937 rng_;
    std::unique_ptr<Schema> schema_;
};

// Changes the first parameter of some kinds at each progress report, as the user might while the run waits
// for input.
ProgressHook ChangeParameters(Schema& schema) {
    return [&schema](int call) {
        for (Block* b = schema.head; b; b = b->next)
            if (b->typeCode == kAperiodicCode || b->typeCode == kProportionalCode ||
                b->typeCode == kRealDifferentiatorCode || b->typeCode == kHarmonicCode ||
                b->typeCode == kSpeedSensorCode)
                dynamic_cast<ParamBlock&>(*b).params[0] *= call % 2 ? 0.5 : 1.5;
    };
}

TEST_F(FlatProgramTest, RandomSchemasRecordTheSameSamplesEitherWay) {
    endTime = 3.0;  // 300 steps a page: a progress report inside every page
    int faulted = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomSchema flatSchema(seed), plainSchema(seed);
        ASSERT_FALSE(CompileForRun(flatSchema.schema()));
        ASSERT_FALSE(CompileForRun(plainSchema.schema()));
        const bool changing = seed % 3 == 0;
        const StudyRecord flat = RunStudy(flatSchema.schema(), Lowering::Flat, 3,
                                          changing ? ChangeParameters(flatSchema.schema()) : ProgressHook{});
        const StudyRecord plain = RunStudy(plainSchema.schema(), Lowering::Virtual, 3,
                                           changing ? ChangeParameters(plainSchema.schema()) : ProgressHook{});
        ExpectSameRecords(flat, plain);
        faulted += plain.pageEnds.back() == SegmentEnd::ArithmeticFault;
    }
    // Most schemas run to their end, so the comparison covers whole pages.
    EXPECT_LT(faulted, 50);
}

TEST_F(FlatProgramTest, TheLibrarysKindsAreComputedInPlaceAndChained) {
    auto schema = testing::DrawSchema("0 lR 10 lR 6 lR 1 lR 20 lR 34 lR 11 lR 28 lR 7 lR 24 lR");
    testing::MarkPoint(*schema, 0, 19, 0);
    ASSERT_FALSE(CompileForRun(*schema));
    std::vector<Block*> order;
    for (Block* b = schema->head; b; b = b->next) order.push_back(b);
    const FlatProgram program(order);
    // The constant has no record: nothing changes its output during a run. The proportional link is
    // stepped with the aperiodic link that feeds it. The multiplier after the dead zone reads its input
    // through memory: a steady block does not hand on its `stepped`.
    const std::vector<FlatOp> expected = {FlatOp::kAperiodic,          FlatOp::kSummator1Chained,
                                          FlatOp::kDeadZoneChained,    FlatOp::kMultiplier1,
                                          FlatOp::kOscillatoryChained, FlatOp::kBacklashChained,
                                          FlatOp::kIntegratorChained,  FlatOp::kRelay2HysteresisChained};
    std::vector<FlatOp> ops;
    for (const FlatRecord& record : program.records()) ops.push_back(record.op);
    EXPECT_EQ(ops, expected);
    ASSERT_FALSE(program.records().empty());
    EXPECT_EQ(program.records()[0].gain, order[2]);
    for (std::size_t i = 1; i < program.records().size(); ++i) EXPECT_FALSE(program.records()[i].gain);
}

TEST_F(FlatProgramTest, GeneratorsDifferentiatorsAndFunctionsAreComputedInPlace) {
    // A source and the block it feeds, which takes the source's output from the record before.
    const struct {
        const char* row;
        FlatOp source;
        FlatOp fed;
    } cases[] = {
        {"115 lR 8 lR", FlatOp::kHarmonicGenerator, FlatOp::kDifferentiatorChained},
        {"30 lR 95 lR", FlatOp::kMeanderGenerator, FlatOp::kRealDifferentiatorChained},
        {"29 lR 9 lR", FlatOp::kSawtoothGenerator, FlatOp::kForcingLinkChained},
        {"33 lR 39 lR", FlatOp::kUnitPulse, FlatOp::kSpeedSensorChained},
        {"32 lR 42 lR", FlatOp::kUniformRandom, FlatOp::kReciprocalChained},
        {"115 lR 43 lR", FlatOp::kHarmonicGenerator, FlatOp::kSinFunctionChained},
        {"115 lR 44 lR", FlatOp::kHarmonicGenerator, FlatOp::kCosFunctionChained},
        {"115 lR 45 lR", FlatOp::kHarmonicGenerator, FlatOp::kTanFunctionChained},
        {"115 lR 46 lR", FlatOp::kHarmonicGenerator, FlatOp::kArcSinFunctionChained},
        {"115 lR 47 lR", FlatOp::kHarmonicGenerator, FlatOp::kArcCosFunctionChained},
        {"115 lR 48 lR", FlatOp::kHarmonicGenerator, FlatOp::kArcTanFunctionChained},
        {"115 lR 49 lR", FlatOp::kHarmonicGenerator, FlatOp::kLnFunctionChained},
        {"115 lR 50 lR", FlatOp::kHarmonicGenerator, FlatOp::kExpFunctionChained},
        {"115 lR 56 lR", FlatOp::kHarmonicGenerator, FlatOp::kSqrtFunctionChained},
        {"115 lR 80 lR", FlatOp::kHarmonicGenerator, FlatOp::kAbsFunctionChained},
        // Maximum and minimum keep their own ticks.
        {"115 lR 52 lR", FlatOp::kHarmonicGenerator, FlatOp::kGeneric},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto schema = testing::DrawSchema(c.row);
        testing::MarkPoint(*schema, 0, 3, 0);
        ASSERT_FALSE(CompileForRun(*schema));
        std::vector<Block*> order;
        for (Block* b = schema->head; b; b = b->next) order.push_back(b);
        const FlatProgram program(order);
        std::vector<FlatOp> ops;
        for (const FlatRecord& record : program.records()) ops.push_back(record.op);
        EXPECT_EQ(ops, (std::vector<FlatOp>{c.source, c.fed}));
    }
}

TEST_F(FlatProgramTest, ABlockUnderParameterControlKeepsItsOwnTick) {
    // The control at (2, 2) writes into the aperiodic link at (2, 0).
    auto schema = testing::DrawSchema(
        "0 lR 10 lR\n"
        ".  .  .  .\n"
        "0 lR 40 .");
    testing::MarkPoint(*schema, 0, 3, 0);
    dynamic_cast<ParameterControl&>(*schema->At(2, 2)).SetTarget(2, 0, 0);
    ASSERT_FALSE(CompileForRun(*schema));
    std::vector<Block*> order;
    for (Block* b = schema->head; b; b = b->next) order.push_back(b);
    const FlatProgram program(order);
    for (const FlatRecord& record : program.records()) EXPECT_EQ(record.op, FlatOp::kGeneric);
}

}  // namespace
}  // namespace mivo
