// The charts of the logarithmic characteristics and the hodograph plane: where the curves fall for
// transfer functions whose values are known, and the grid steps of the charts.
#include "analysis/zero_pole_form.h"
#include "views/plot/characteristic_picture.h"
#include "views/plot/hodograph_picture.h"

#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <vector>

namespace mivo {
namespace {

ZeroPoleForm Integrator() { return ToZeroPoleForm({Polynomial{{1.0L}}, Polynomial{{0.0L, 1.0L}}}).value(); }

// The points of the last polyline drawn.
std::vector<Point> LastCurve(const testing::RecordingCanvas& canvas) {
    std::vector<Point> points;
    for (auto call = canvas.calls.rbegin(); call != canvas.calls.rend(); ++call) {
        if (call->rfind("polyline", 0) != 0) continue;
        std::istringstream in(call->substr(8));
        Point p;
        char comma;
        while (in >> p.x >> comma >> p.y) points.push_back(p);
        break;
    }
    return points;
}

// 1/s over lg w -3 .. 3 on 600 columns: L = -20 lg w from +60 to -60 dB, so on a chart of 120 rows
// showing -60 .. 60 column c lies on row 0.2 c; the phase is -90 degrees, half-way down -180 .. 0.
TEST(CharacteristicPicture, IntegratorCurves) {
    CharacteristicChart chart;
    chart.area = {0, 0, 600, 120};
    chart.range = {-60.0, 60.0};
    testing::RecordingCanvas amplitude;
    DrawCharacteristicChart(amplitude, chart, Integrator(), 0.0L);
    const std::vector<Point> l = LastCurve(amplitude);
    ASSERT_EQ(l.size(), 601u);
    for (int c : {0, 100, 250, 600}) {
        EXPECT_EQ(l[static_cast<std::size_t>(c)].x, c);
        EXPECT_NEAR(l[static_cast<std::size_t>(c)].y, 0.2 * c, 0.5) << c;
    }

    chart.which = Characteristic::Phase;
    chart.range = {-std::numbers::pi, 0.0};
    testing::RecordingCanvas phase;
    DrawCharacteristicChart(phase, chart, Integrator(), 0.0L);
    const std::vector<Point> phi = LastCurve(phase);
    ASSERT_EQ(phi.size(), 601u);
    for (const Point& p : phi) EXPECT_EQ(p.y, 60);
}

TEST(CharacteristicPicture, GridSteps) {
    struct Case {
        Characteristic which;
        ValueRange range;
        double step;
    };
    const Case cases[] = {
        {Characteristic::Amplitude, {-25.0, 25.0}, 20.0},         // 10 dB is shown as 20
        {Characteristic::Amplitude, {0.0, 1000.0}, 200.0},        // beyond 30 dB kept
        {Characteristic::Amplitude, {0.0, 10.0}, 2.0},            // below 5 dB kept
        {Characteristic::Phase, {-std::numbers::pi, 0.0}, 25.0},  // in degrees: 180
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ChartGridStep(c.which, c.range), c.step) << c.range.top;
}

TEST(HodographPicture, PlaneMapsBothWays) {
    const PlaneMap map{{0, 0, 400, 200}, {-3.0, 1.0, -1.0, 1.0}};
    EXPECT_EQ(map.PixelOf(-1.0, 0.0).x, 200);
    EXPECT_EQ(map.PixelOf(-1.0, 0.0).y, 100);
    EXPECT_EQ(map.PixelOf(1.0, 1.0).x, 400);
    EXPECT_EQ(map.PixelOf(1.0, 1.0).y, 0);
    EXPECT_DOUBLE_EQ(map.ReAt(300), 0.0);
    EXPECT_DOUBLE_EQ(map.ImAt(50), 0.5);
    // Far outside the box the pixels stop at 10000.
    EXPECT_EQ(map.PixelOf(1e9, -1e9).x, 10000);
    EXPECT_EQ(map.PixelOf(1e9, -1e9).y, 10000);
}

// The Popov line goes through -1/K in its direction, half the box's diagonal each way.
TEST(HodographPicture, PopovLineThroughItsPoint) {
    HodographScene scene;
    scene.area = {0, 0, 400, 400};
    scene.box = {-2.0, 2.0, -2.0, 2.0};
    scene.popovPoint = -1.0;
    scene.popovAngle = std::numbers::pi / 2;
    testing::RecordingCanvas canvas;
    DrawHodographPicture(canvas, scene);
    // Half the diagonal is 2 sqrt 2 = 283 pixels up and down from (-1, 0) at pixel (100, 200).
    EXPECT_NE(std::find(canvas.calls.begin(), canvas.calls.end(), "line 100,483 100,-83"), canvas.calls.end());
    EXPECT_EQ(canvas.Count("ellipse 95,195 106,206"), 1);
}

}  // namespace
}  // namespace mivo
