// The signal-flow system: layout, single and nested loops against closed forms, faults.
#include "analysis/transfer_matrix.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace mivo {
namespace {

RationalFunction Fraction(std::vector<Real> numerator, std::vector<Real> denominator) {
    return {Polynomial{std::move(numerator)}, Polynomial{std::move(denominator)}};
}

// The value of a solved y against a closed form at 20 points on the imaginary axis, relative 1e-12.
template <class ClosedForm>
void ExpectValuesOnImaginaryAxis(const RationalFunction& y, ClosedForm expected) {
    for (int i = 0; i < 20; ++i) {
        const std::complex<Real> s(0.0L, std::pow(10.0L, -2.0L + 4.0L * i / 19.0L));
        const std::complex<Real> want = expected(s);
        EXPECT_LE(std::abs(EvaluateFraction(y, s) - want), 1e-12L * std::abs(want)) << "at w = " << double(s.imag());
    }
}

TEST(TransferMatrix, NewMatrixHasMinusOneOnTheDiagonal) {
    const TransferMatrix m = NewTransferMatrix(3);
    EXPECT_EQ(m.Size(), 3);
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row <= 3; ++row) {
            const RationalFunction& cell = m.GetCell(row, col);
            EXPECT_EQ(cell.numerator.coefficients, std::vector<Real>{row == col ? -1.0L : 0.0L});
            EXPECT_EQ(cell.denominator.coefficients, std::vector<Real>{1.0L});
        }
    }
}

// Blocks: 0 the start, 1 a negative summator (y0 - y2), 2 the lag K/(Ts+1) fed by 1 and fed back to 1.
TEST(TransferMatrix, FirstOrderLoopGivesKOverTsPlusOnePlusK) {
    constexpr Real k = 2.5L, t = 0.4L;
    TransferMatrix m = NewTransferMatrix(3);
    ASSERT_TRUE(m.AddToCell(0, 1, ConstantFraction(1.0L)));
    ASSERT_TRUE(m.AddToCell(2, 1, ConstantFraction(-1.0L)));
    ASSERT_TRUE(m.AddToCell(1, 2, Fraction({k}, {1.0L, t})));
    m.SetCell(3, 0, ConstantFraction(-1.0L));
    ASSERT_TRUE(SolveTransferMatrix(m));
    EXPECT_TRUE(testing::SameFraction(m.GetCell(3, 2), Fraction({k}, {1.0L + k, t}), 1e-15L));
    EXPECT_TRUE(testing::SameFraction(m.GetCell(3, 1), Fraction({1.0L, t}, {1.0L + k, t}), 1e-15L));
    EXPECT_TRUE(testing::SameFraction(m.GetCell(3, 0), ConstantFraction(1.0L), 1e-15L));
}

// y1 = y0 - y3, y2 = G1 y1 - H y3, y3 = G2 y2: y3/y0 = G1 G2 / (1 + G2 H + G1 G2).
TEST(TransferMatrix, NestedLoopsMatchTheClosedForm) {
    const RationalFunction g1 = Fraction({2.0L}, {1.0L, 1.0L});
    const RationalFunction g2 = Fraction({3.0L, 0.3L}, {1.0L, 0.5L, 0.2L});
    const RationalFunction h = Fraction({1.0L}, {4.0L, 1.0L});
    TransferMatrix m = NewTransferMatrix(4);
    ASSERT_TRUE(m.AddToCell(0, 1, ConstantFraction(1.0L)));
    ASSERT_TRUE(m.AddToCell(3, 1, ConstantFraction(-1.0L)));
    ASSERT_TRUE(m.AddToCell(1, 2, g1));
    auto minusH = MultiplyFractions(h, ConstantFraction(-1.0L));
    ASSERT_TRUE(minusH.has_value());
    ASSERT_TRUE(m.AddToCell(3, 2, *minusH));
    ASSERT_TRUE(m.AddToCell(2, 3, g2));
    m.SetCell(4, 0, ConstantFraction(-1.0L));
    ASSERT_TRUE(SolveTransferMatrix(m));
    ExpectValuesOnImaginaryAxis(m.GetCell(4, 3), [&](std::complex<Real> s) {
        const auto G1 = EvaluateFraction(g1, s), G2 = EvaluateFraction(g2, s), H = EvaluateFraction(h, s);
        return G1 * G2 / (1.0L + G2 * H + G1 * G2);
    });
}

// One block feeding two inputs of a summator: both contributions count.
TEST(TransferMatrix, TwoInputsFromOneBlockAddUp) {
    TransferMatrix m = NewTransferMatrix(2);
    ASSERT_TRUE(m.AddToCell(0, 1, ConstantFraction(1.0L)));
    ASSERT_TRUE(m.AddToCell(0, 1, Fraction({0.0L, 1.0L}, {1.0L})));
    m.SetCell(2, 0, ConstantFraction(-1.0L));
    ASSERT_TRUE(SolveTransferMatrix(m));
    EXPECT_TRUE(testing::SameFraction(m.GetCell(2, 1), Fraction({1.0L, 1.0L}, {1.0L}), 1e-15L));
}

// A self-loop of gain a: y1 = y0 + a y1, so y1 = 1/(1 - a); gain 1 makes the pivot zero.
TEST(TransferMatrix, SelfLoopAndItsZeroPivot) {
    for (const Real gain : {0.5L, 1.0L}) {
        TransferMatrix m = NewTransferMatrix(2);
        ASSERT_TRUE(m.AddToCell(0, 1, ConstantFraction(1.0L)));
        ASSERT_TRUE(m.AddToCell(1, 1, ConstantFraction(gain)));
        m.SetCell(2, 0, ConstantFraction(-1.0L));
        if (gain == 1.0L) {
            EXPECT_FALSE(SolveTransferMatrix(m)) << "zero pivot";
        } else {
            ASSERT_TRUE(SolveTransferMatrix(m));
            EXPECT_TRUE(testing::SameFraction(m.GetCell(2, 1), ConstantFraction(2.0L), 1e-15L));
        }
    }
}

// Elimination by a zero pivot would drop an equation instead of failing.
TEST(TransferMatrix, ZeroPivotInTheEliminationIsAFault) {
    TransferMatrix m = NewTransferMatrix(2);
    m.SetCell(0, 0, ConstantFraction(0.0L));
    m.SetCell(0, 1, ConstantFraction(1.0L));
    m.SetCell(1, 0, ConstantFraction(1.0L));
    m.SetCell(2, 0, ConstantFraction(1.0L));
    m.SetCell(2, 1, ConstantFraction(1.0L));
    EXPECT_FALSE(SolveTransferMatrix(m));
}

TEST(TransferMatrix, FaultInACellSumLeavesTheCell) {
    TransferMatrix m = NewTransferMatrix(1);
    m.SetCell(1, 0, Fraction({1.0L}, {1e3000L}));
    EXPECT_FALSE(m.AddToCell(1, 0, Fraction({1.0L}, {1e3000L})));
    EXPECT_EQ(m.GetCell(1, 0).denominator.coefficients, std::vector<Real>{1e3000L});
}

}  // namespace
}  // namespace mivo
