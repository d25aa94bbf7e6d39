// The functional generator: its table replayed in time against the periodic closed form, whatever the
// step, its suggested step, its checks and its payload, whose point count is checked before anything is
// allocated.
#include "block_test_support.h"

#include "blocks/function_generator.h"
#include "model/byte_cursor.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace mivo::blocktest {
namespace {

using FunctionGeneratorTest = BlockLibraryTest;

// Takes the part from the registry as code 51 and hands it over under its own type. The given
// points replace whatever table the new part had. No Reset is called here, so tmin, tmax and
// localTime do not yet follow the new points; a test that needs them must call Reset itself or go
// through Replay.
std::unique_ptr<FunctionGenerator> MakeGenerator(std::vector<TablePoint> points) {
    auto part = CreatePart(51);
    auto* generator = dynamic_cast<FunctionGenerator*>(part.get());
    if (!generator) throw std::logic_error("not a functional generator");
    // Ownership is given up only after the cast has succeeded, so a part of the wrong type is
    // still deleted by its unique_ptr when the throw leaves the function.
    part.release();
    generator->table.points = std::move(points);
    return std::unique_ptr<FunctionGenerator>(generator);
}

// Runs the generator from time 0 and returns one output per step, so element j belongs to time j *
// dt. The step and the time are globals and must be set before Reset and Tick. They keep their
// last values afterwards.
std::vector<double> Replay(FunctionGenerator& generator, double dt, int steps) {
    timeStep = dt;
    modelTime = 0;
    generator.Reset();
    std::vector<double> outputs;
    for (int j = 0; j < steps; ++j) {
        // The time is multiplied out, not summed, so rounding does not build up over the steps.
        modelTime = j * dt;
        generator.Tick();
        outputs.push_back(generator.output);
    }
    return outputs;
}

// The table (0, 0), (1, 1), (2, 0) repeated: a triangle of period 2.
double Triangle(double t) { return 1 - std::abs(std::fmod(t, 2.0) - 1); }

// With dt = 2.5 the second sample falls at t = 2.5, which is 0.5 into the second period, so 0.5 is
// expected. With dt = 3.25 it falls 1.25 into that period and gives 0.75.
TEST_F(FunctionGeneratorTest, ReplaysItsTableWithThePeriodOfItsSpan) {
    // Steps of 2.5 and 3.25 are longer than the period: the replay still samples the triangle.
    for (double dt : {0.25, 0.125, 0.75, 2.5, 3.25}) {
        SCOPED_TRACE(dt);
        auto generator = MakeGenerator({{0, 0}, {1, 1}, {2, 0}});
        const std::vector<double> outputs = Replay(*generator, dt, 40);
        for (int j = 0; j < 40; ++j) EXPECT_NEAR(outputs[j], Triangle(j * dt), 1e-12) << "step " << j;
    }
}

// The smallest x does take in the first point, but the largest starts from 0 and skips it. For x
// values 9, 2, 5 the span is therefore 2 to 5, and for a lone point at 3 tmin ends up above tmax.
TEST_F(FunctionGeneratorTest, SpanRunsFromTheSmallestXToTheLargestAfterTheFirstPoint) {
    const struct {
        std::vector<TablePoint> points;
        double tmin, tmax;
    } cases[] = {
        {{}, 0, 0},
        {{{3, 1}}, 3, 0},  // the first point alone does not count for tmax
        {{{1, 5}, {4, 2}, {-2, 0}}, -2, 4},
        {{{-3, 1}, {-1, 2}}, -3, 0},  // tmax is never below 0
        {{{9, 0}, {2, 1}, {5, 1}}, 2, 5},
    };
    for (const auto& c : cases) {
        auto generator = MakeGenerator(c.points);
        // No table here holds a y of 6, so a Reset that wrote a table value to the output would
        // show.
        generator->output = 6;
        generator->Reset();
        EXPECT_EQ(generator->tmin, c.tmin) << c.points.size() << " points";
        EXPECT_EQ(generator->tmax, c.tmax) << c.points.size() << " points";
        EXPECT_EQ(generator->localTime, c.tmin);
        EXPECT_EQ(generator->output, 6) << "reset leaves the output alone";
    }
}

// Points are joined in stored order, so x runs from 1 back to -1 and then on to 2. At -0.5 the
// first span would give 3.5 and the second gives 3 + 0.5 / 3, about 3.17.
TEST_F(FunctionGeneratorTest, StartsAtTheTableValueOfItsSmallestX) {
    auto generator = MakeGenerator({{1, 5}, {-1, 3}, {2, 4}});
    const std::vector<double> outputs = Replay(*generator, 0.5, 2);
    EXPECT_EQ(outputs[0], 3);
    EXPECT_NEAR(outputs[1], 3 + 0.5 / 3, 1e-15);  // the later of the two spans holding -0.5 decides
}

// The spacing is taken between points stored next to each other, and 1e9 stands when there are
// fewer than two. For x values 0, 3, 2.5 the gaps are 3 and 0.5, hence 0.05. A NaN gap is treated
// like a zero one.
TEST_F(FunctionGeneratorTest, SuggestsATenthOfTheSmallestNeighbourSpacing) {
    const struct {
        std::vector<TablePoint> points;
        double step;
    } cases[] = {
        {{}, 1e9},
        {{{0, 1}}, 1e9},
        {{{0, 0}, {1, 1}, {2, 0}}, 0.1},
        {{{0, 0}, {3, 1}, {2.5, 0}}, 0.05},  // in stored order, the spacing taken absolutely
        {{{0, 0}, {0, 1}, {2, 0}}, 1e-5},    // a vertical jump counts as 1e-4
        {{{0, 0}, {std::nan(""), 1}}, 1e-5},
    };
    for (const auto& c : cases) {
        auto generator = MakeGenerator(c.points);
        EXPECT_DOUBLE_EQ(generator->MaxStep(), c.step) << c.points.size() << " points";
    }
}

TEST_F(FunctionGeneratorTest, IsASourceWithTheGraphEditor) {
    auto generator = MakeGenerator({});
    EXPECT_EQ(generator->blockClass, 0);
    EXPECT_EQ(generator->stepped, 0);
    EXPECT_EQ(generator->EditorKind(), EditorKind::kFunctionGenerator);
    HeldSource source;
    generator->Check();
    EXPECT_EQ(errorCode, kNoError);
    generator->inputs[kRight] = &source;
    generator->Check();
    EXPECT_EQ(errorCode, kErrorGeneratorInput);
    // The source is declared after the generator and so is destroyed first; unhooking it leaves no
    // dangling input.
    generator->inputs[kRight] = nullptr;
}

TEST_F(FunctionGeneratorTest, PayloadIsThePointTable) {
    auto generator = MakeGenerator({{0, 0.5}, {1.5, -2}});
    ByteWriter sizing(false), writing(true);
    generator->Save(sizing);
    generator->Save(writing);
    // A 4-byte count, then two 8-byte doubles for each point: 36 bytes here. The sizing pass must
    // agree with the writing pass.
    EXPECT_EQ(sizing.size(), 4u + 2 * 16);
    ASSERT_EQ(writing.bytes().size(), sizing.size());

    const auto clone = ClonePart(*generator);
    const auto* copy = dynamic_cast<const FunctionGenerator*>(clone.get());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->table.points.size(), 2u);
    EXPECT_EQ(copy->table.points[1].x, 1.5);
    EXPECT_EQ(copy->table.points[1].y, -2);
}

// Only 16 bytes follow the count, enough for one point. A count of 3 would need 48, the largest
// count asks for about 34 GB, and -1 must not turn into a huge unsigned size.
TEST_F(FunctionGeneratorTest, CountBeyondThePayloadIsRefusedBeforeAnythingIsAllocated) {
    for (std::int32_t count : {std::numeric_limits<std::int32_t>::max(), 3, -1}) {
        SCOPED_TRACE(count);
        ByteWriter out(true);
        out.I32(count);
        out.F64(1);
        out.F64(2);  // room for one point only
        // The table starts with one point, so finding it empty afterwards shows that a refused
        // load drops the old points as well.
        auto generator = MakeGenerator({{0, 0}});
        ByteReader in(out.bytes());
        generator->Load(in);
        EXPECT_FALSE(in.ok());
        EXPECT_TRUE(generator->table.points.empty());
    }
}

}  // namespace
}  // namespace mivo::blocktest
