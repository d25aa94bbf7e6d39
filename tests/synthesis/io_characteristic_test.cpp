// The input-output characteristic: the standard nonlinearities against their closed forms, the two
// branches of the hysteresis blocks, the blocks the sweep ticks and holds, and the bounded point count.
#include "synthesis/io_characteristic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "analysis/analysis_context.h"
#include "analysis/contour_graph.h"
#include "blocks/block_library.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/schema.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"

namespace mivo {
namespace {

class IoCharacteristicTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void TearDown() override { ClearError(); }

    testing::ScriptedUserInterface ui;
    AnalysisContext context;
};

using Curve = std::function<double(double)>;

// One block between A (its input line) and B (its output line), fed by a constant generator.
std::unique_ptr<Schema> Around(int type, std::vector<double> params) {
    auto schema = testing::DrawSchema("0 lR " + std::to_string(type) + " lR");
    auto& block = dynamic_cast<ParamBlock&>(*schema->At(2, 0));
    for (std::size_t i = 0; i < params.size(); ++i) block.params[i] = params[i];
    testing::MarkPoint(*schema, 0, 1, 0);
    testing::MarkPoint(*schema, 1, 3, 0);
    return schema;
}

Characteristic Measure(Schema& schema, double step = 0.01, double xMax = 2.0) {
    AnalysisContext context;
    const CharacteristicResult result = MeasureContourCharacteristic(schema, 0, 1, step, xMax, context);
    EXPECT_FALSE(result.fault) << result.fault.Describe();
    return result.characteristic;
}

// The up sweep from -2 at points 0..400, and the down sweep from +2 after it when `down` is given.
void ExpectBranches(const Characteristic& measured, const Curve& up, const Curve* down) {
    ASSERT_EQ(measured.status, SweepStatus::Ok);
    const auto& points = measured.table.points;
    ASSERT_EQ(points.size(), down ? 802u : 401u);
    for (int i = 0; i < 401; ++i) {
        const double x = -2.0 + i * 0.01;
        EXPECT_DOUBLE_EQ(points[static_cast<std::size_t>(i)].x, x);
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].y, up(x), 1e-12) << "up, x = " << x;
        if (!down) continue;
        const double back = 2.0 - i * 0.01;
        EXPECT_DOUBLE_EQ(points[static_cast<std::size_t>(401 + i)].x, back);
        EXPECT_NEAR(points[static_cast<std::size_t>(401 + i)].y, (*down)(back), 1e-12) << "down, x = " << back;
    }
}

double Sign(bool positive) { return positive ? 1.0 : -1.0; }

TEST_F(IoCharacteristicTest, StandardNonlinearitiesFollowTheirClosedForms) {
    const struct {
        const char* what;
        int type;
        std::vector<double> params;
        Curve y;
    } cases[] = {
        {"dead zone", 20, {0.1}, [](double x) { return x > 0.1    ? x - 0.1
                                                       : x < -0.1 ? x + 0.1
                                                                  : 0.0; }},
        {"limit", 21, {0.5, -0.75}, [](double x) { return std::clamp(x, -0.75, 0.5); }},
        {"dead zone and limit",
         22,
         {0.1, 1.0, -1.0},
         [](double x) {
             return std::clamp(x > 0.1 ? x - 0.1 : x < -0.1 ? x + 0.1 : 0.0, -1.0, 1.0);
         }},
        {"two-position relay", 23, {1.0, -1.0, 0.105}, [](double x) { return Sign(x >= 0.105); }},
        {"three-position relay",
         25,
         {2.0, -2.0, 0.505, -0.505},
         [](double x) { return x < -0.505  ? -2.0
                               : x < 0.505 ? 0.0
                                           : 2.0; }},
        {"quantizer", 27, {0.25}, [](double x) { return std::nearbyint(x / 0.25) * 0.25; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = Around(c.type, c.params);
        ExpectBranches(Measure(*schema), c.y, nullptr);
    }
}

TEST_F(IoCharacteristicTest, HysteresisGivesBothBranches) {
    const struct {
        const char* what;
        int type;
        std::vector<double> params;
        Curve up, down;
    } cases[] = {
        {"two-position relay with hysteresis",
         24,
         {1.0, -1.0, 0.305, -0.305},
         [](double x) { return Sign(x >= 0.305); },
         [](double x) { return Sign(x > -0.305); }},
        // Amplitude 1, width 0.1, thresholds +-0.405: rising it leaves -1 above X2 + h, falling it leaves +1
        // below X1 - h.
        {"three-position relay with hysteresis",
         26,
         {1.0, 0.1, 0.405, -0.405},
         [](double x) { return x <= -0.305  ? -1.0
                               : x <= 0.405 ? 0.0
                                            : 1.0; },
         [](double x) { return x >= 0.305    ? 1.0
                               : x >= -0.405 ? 0.0
                                             : -1.0; }},
        // Half-width 0.1: each sweep starts from the output 0 of a reset, jumps to within b of the input and
        // holds until the input has moved 2b.
        {"backlash",
         28,
         {0.1},
         [](double x) { return std::max(x - 0.1, -1.9); },
         [](double x) { return std::min(x + 0.1, 1.9); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = Around(c.type, c.params);
        ExpectBranches(Measure(*schema), c.up, &c.down);
    }
}

// A constant generator as the start block: it is not ticked over the swept value, so B follows 2x
// and not twice the generator's level.
TEST_F(IoCharacteristicTest, StartBlockKeepsTheSweptValue) {
    auto schema = Around(6, {2.0});
    dynamic_cast<ParamBlock&>(*schema->At(0, 0)).params[0] = 5.0;
    ExpectBranches(
        Measure(*schema), [](double x) { return 2 * x; }, nullptr);
}

// A second generator feeds the summator on the path; the start's signal never reaches it, so its output
// is held at 0 and B follows x alone.
TEST_F(IoCharacteristicTest, BlocksOffThePathAreHeldAtZero) {
    auto schema = testing::DrawSchema(
        "0 lR lB .\n"
        "0 lR 1 lR");
    dynamic_cast<ParamBlock&>(*schema->At(0, 0)).params[0] = 3.0;
    testing::MarkPoint(*schema, 0, 1, 1);
    testing::MarkPoint(*schema, 1, 3, 1);
    ExpectBranches(
        Measure(*schema), [](double x) { return x; }, nullptr);
}

TEST_F(IoCharacteristicTest, PointCountsAreBounded) {
    const struct {
        double xMax, step;
        std::optional<std::int32_t> n;
    } cases[] = {
        {2.0, 0.01, 401},  // 400.99 rounded
        {1.0, 0.3, 8},     // 7.66 rounded
        {0.001, 0.001, 3},
        {499.9, 0.001, 999801},
        {500.0, 0.001, std::nullopt},   // 1000000.99 rounds past the limit
        {1e10, 0.001, std::nullopt},    // would be 2e13 points
        {1e300, 1e-300, std::nullopt},  // beyond every integer type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.xMax) + " / " + std::to_string(c.step));
        EXPECT_EQ(SweepPointCount(c.xMax, c.step), c.n);
    }
}

TEST_F(IoCharacteristicTest, TooManyPointsIsRefusedWithAMessage) {
    auto schema = Around(20, {0.1});
    const Characteristic measured = Measure(*schema, 0.001, 1e10);
    EXPECT_EQ(measured.status, SweepStatus::TooManyPoints);
    EXPECT_TRUE(measured.table.points.empty());
    EXPECT_FALSE(SweepStatusMessage(measured.status).empty());
}

TEST_F(IoCharacteristicTest, SmallValuesAreRaised) {
    auto schema = Around(6, {1.0});
    const Characteristic measured = Measure(*schema, 0.0, 0.0);
    ASSERT_EQ(measured.table.points.size(), 3u);
    EXPECT_DOUBLE_EQ(measured.table.points[0].x, -0.001);
    EXPECT_DOUBLE_EQ(measured.table.points[2].x, 0.001);
}

TEST_F(IoCharacteristicTest, FaultsOfThePreparationAreReported) {
    auto loop = testing::DrawSchema("0 lR 2 lR 6 lB\n. . rT rL rL tL");  // a proportional link in a loop
    testing::MarkPoint(*loop, 0, 1, 0);
    testing::MarkPoint(*loop, 1, 5, 0);
    const CharacteristicResult result = MeasureContourCharacteristic(*loop, 0, 1, 0.01, 2.0, context);
    EXPECT_EQ(result.fault.code, kErrorAlgebraicLoop);
    ASSERT_EQ(ui.analysisErrors.size(), 1u);
    EXPECT_TRUE(result.characteristic.table.points.empty());
}

}  // namespace
}  // namespace mivo
