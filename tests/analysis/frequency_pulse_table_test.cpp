// The frequency-pulse modulator's table: the reference rows, the ranks' ranges, and regular rows
// against a run of the modulator block itself.
#include "analysis/frequency_pulse_table.h"

#include "blocks/fim_modulator.h"
#include "model/run_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace mivo {
namespace {

// The rows the table has always carried, to the six decimals they are known by.
TEST(FrequencyPulseTableTest, ReferenceRows) {
    const struct {
        int row;
        double x, y, z;
    } rows[] = {{0, 0.0, -0.785412, 0.5},
                {1, -0.157794, -0.785412, 0.51},
                {2, -0.320392, -0.785394, 0.54},
                {3, -0.429919, -0.785384, 0.57},
                {161, -0.785401, -0.782992, 1.0},
                {162, -0.802657, -0.628657, 1.0},
                {253, -1.570796, -0.420895, 1.999999},
                {254, -0.98568, -0.43204, 1.6},
                {472, -1.081614, -0.104405, 5.999999},
                {473, -1.0, 0.0, 100.0}};
    const auto table = FrequencyPulseTable();
    ASSERT_EQ(table.size(), 474u);
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "row " << r.row);
        EXPECT_NEAR(table[r.row].x, r.x, 5e-7);
        EXPECT_NEAR(table[r.row].y, r.y, 5e-7);
        EXPECT_NEAR(table[r.row].z, r.z, 1e-12);
    }
}

// A cycle of n quanta each way needs n/2 <= z < n/2 + 1 (rows 331 and 332, without a rank, end rank
// 5); the play makes every -1/N lag, in the third quadrant no lower than -pi/4 (the reference rows
// by the rounding of the integration that made them, up to 2e-5).
TEST(FrequencyPulseTableTest, RowsLieInTheirRanksRanges) {
    const auto table = FrequencyPulseTable();
    for (int row = 0; row < 473; ++row) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        const int rank = PulseTableRank(row);
        const int n = rank == 0 ? 5 : rank;
        EXPECT_GE(table[row].z, n / 2.0 - 1e-12);
        EXPECT_LT(table[row].z, n / 2.0 + 1.0);
        EXPECT_LE(table[row].x, 1e-12);
        EXPECT_LT(table[row].y, 0.0);
        EXPECT_GE(table[row].y, -std::numbers::pi / 4.0 - 2e-5);
    }
}

class Source : public Block {
public:
    void Draw(const Rect&, Canvas&) const override {}
    void Reset() override {}
};

// -1/N of the modulator block's pulses over its third period, the input z d w sin(w t) started with
// the integral at the centred cycle's trough, n/2 - z quanta: the first harmonic of the pulses
// against the integral's, (a + jb)/(pi z) with a = sum of sin wt_k, b = sum of cos wt_k over the
// pulses, signed.
std::complex<double> RunOfTheBlock(double z, int rank) {
    constexpr double d = 0.1, omega = 2.0, steps = 40000.0;
    const double period = 2.0 * std::numbers::pi / omega;
    Source source;
    FimModulator fim;
    fim.quantumWidth = d;
    fim.quantumHeight = 1.0;
    timeStep = period / steps;
    fim.pulseLength = timeStep / 2.0;  // a pulse lasts one step
    fim.inputs[kLeft] = &source;
    modelTime = 0.0;
    fim.Reset();
    fim.integral = (rank / 2.0 - z) * d;
    std::complex<double> sum;
    for (int k = 0; k < 3 * static_cast<int>(steps); ++k) {
        modelTime = (k + 1) * timeStep;
        source.output = z * d * omega * std::sin(omega * (k + 1) * timeStep);
        fim.Tick();
        const double theta = omega * modelTime;
        if (k >= 2 * static_cast<int>(steps) && fim.output != 0.0)
            sum += fim.output * std::complex<double>(std::sin(theta), std::cos(theta));
    }
    fim.inputs = {};
    return -1.0 / (sum / (std::numbers::pi * z));
}

TEST(FrequencyPulseTableTest, RowsAgreeWithARunOfTheModulator) {
    const auto table = FrequencyPulseTable();
    for (const int row : {3, 20, 100, 160, 200, 250, 253, 265, 300, 320, 350, 400, 430, 460, 472}) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        const std::complex<double> run = RunOfTheBlock(table[row].z, PulseTableRank(row));
        EXPECT_NEAR(run.real(), table[row].x, 2e-3);
        EXPECT_NEAR(run.imag(), table[row].y, 2e-3);
    }
}

}  // namespace
}  // namespace mivo
