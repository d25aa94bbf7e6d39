// One W(s) command from compile to texts: the texts of known contours, and the fault report through
// the user interface.
#include "analysis/contour_transfer.h"

#include <gtest/gtest.h>

#include "analysis/analysis_context.h"
#include "analysis/analysis_errors.h"
#include "analysis/begin_analysis.h"
#include "contour_test_support.h"
#include "model/random.h"
#include "support/scripted_user_interface.h"

namespace mivo {
namespace {

using testing::Build;
using testing::Contour;
using testing::Fraction;

// Runs DeriveContourTransfer on small schemas built from text drawings and checks the two texts of
// W(s), the nonlinear part it finds and the faults it reports. The scripted user interface
// collects the reports, so a test can count them and look at their cells. Both it and the analysis
// context last for a whole test, so the cases of a loop share them.
class ContourTransferTest : public testing::ContourTest {
protected:
    testing::ScriptedUserInterface ui;
    AnalysisContext context;
};

TEST_F(ContourTransferTest, TextsOfKnownContours) {
    const struct {
        const char* what;
        Contour contour;
        // Fractions list their coefficients from the lowest power up, and the text is scaled to a
        // constant term of 1: 2/(s^2+3*s+2) becomes 1/(0.5*s^2+1.5*s+1). The integrator has no
        // constant term and keeps its plain s.
        const char* polynomial;
        // The roots -1 and -2 of the first case give s+1 and, after dividing s+2 by 2, 0.5*s+1.
        const char* factored;
    } cases[] = {
        {"two real poles",
         {"", "0 lR . lR", {{{2, 0}, Fraction({2}, {2, 3, 1})}}, {}, {1, 0}, {3, 0}},
         "WAB(s)=(1)/(0.5*s^2+1.5*s+1)",
         "WAB(s)=1/((s+1)*(0.5*s+1))"},
        {"an integrator",
         {"", "0 lR . lR", {{{2, 0}, Fraction({1}, {0, 1})}}, {}, {1, 0}, {3, 0}},
         "WAB(s)=(1)/(s)",
         "WAB(s)=1/(s)"},
        {"a delayed lag",
         {"", "0 lR 12 lR . lR", {{{4, 0}, Fraction({1}, {1, 2})}}, testing::Delay({2, 0}, 0.25), {1, 0}, {5, 0}},
         "WAB(s)=exp(-0.25*s)*(1)/(2*s+1)",
         "WAB(s)=1*exp(-0.25*s)/((2*s+1))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The strings are compared whole, so the order of the factors must not depend on the seed
        // either.
        for (std::uint32_t seed : {0u, 12345u}) {  // whatever the root finder's random starts
            ResetRandom(seed);
            auto schema = Build(c.contour);
            ContourTransfer result;
            // The returned fault tests false on success; after a failure the checks below would
            // have no result to look at.
            ASSERT_FALSE(DeriveContourTransfer(*schema, 0, 1, context, result));
            EXPECT_EQ(result.polynomialForm, c.polynomial);
            EXPECT_EQ(result.factoredForm, c.factored);
            EXPECT_EQ(result.nonlinearPart.finding, NonlinearPart::Finding::None);
        }
    }
    // A successful derivation must not report anything on the way.
    EXPECT_TRUE(ui.analysisErrors.empty());
}

TEST_F(ContourTransferTest, NonlinearPartIsNamedByItsCells) {
    // Each token of the drawing takes one column: 20 stands in column 2, the fixed link fills the
    // dot in column 4, and points A and B lie on the connections in columns 1 and 5.
    auto schema = Build({"", "0 lR 20 lR . lR", {{{4, 0}, testing::G1()}}, {}, {1, 0}, {5, 0}});
    ContourTransfer result;
    // A nonlinear block is a finding, not a fault: the call succeeds and errorCode stays 0.
    ASSERT_FALSE(DeriveContourTransfer(*schema, 0, 1, context, result));
    EXPECT_EQ(result.nonlinearPart.finding, NonlinearPart::Finding::Found);
    EXPECT_EQ(result.nonlinearPart.output.col, 2);
    EXPECT_EQ(result.nonlinearPart.output.name, "Зона нечувствительности");
    EXPECT_EQ(result.nonlinearPart.input.col, 0);
    EXPECT_EQ(result.nonlinearPart.input.name, "Генератор постоянного сигнала");
    EXPECT_EQ(errorCode, 0);
}

TEST_F(ContourTransferTest, FaultsAreReportedOnceWithTheirCell) {
    const struct {
        const char* what;
        Contour contour;
        // A col and row of -1 stand for a report that names no cell.
        int code, col, row;
    } cases[] = {
        {"no view point for the compile", {"", "0 lR 6 lR", {}, {}, {1, 0}, {3, 0}}, kErrorNoViewPoints, -1, -1},
        {"a delay link in a loop",
         {"",
          "0 lR 2 lR 12 lB\n"
          ". . rT rL rL tL",
          {},
          testing::Delay({4, 0}, 0.1),
          {1, 0},
          {5, 0}},
         kErrorDelayNotSeparable,
         4,
         0},
        {"a loop of gain one",
         {"",
          "0 lR 1 lB\n"
          ". . rT tL",
          {},
          {},
          {1, 0},
          {3, 0}},
         kErrorMathFault,
         -1,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The interface is shared by the cases, so the previous report has to go before exactly
        // one can be expected.
        ui.analysisErrors.clear();
        auto schema = Build(c.contour);
        // Build has already marked points A and B; putting the default view points back afterwards
        // is what brings on this case's fault.
        if (c.code == kErrorNoViewPoints) schema->viewPoints = DefaultViewPoints();
        ContourTransfer result;
        // A marker text: if it is still there after the call, the failed derivation did not write
        // to the caller's result.
        result.polynomialForm = "untouched";
        const ModelFault fault = DeriveContourTransfer(*schema, 0, 1, context, result);
        EXPECT_EQ(fault.code, c.code);
        ASSERT_EQ(ui.analysisErrors.size(), 1u);
        EXPECT_EQ(ui.analysisErrors[0].code, c.code);
        EXPECT_EQ(ui.analysisErrors[0].col, c.col);
        EXPECT_EQ(ui.analysisErrors[0].row, c.row);
        EXPECT_EQ(ui.analysisErrors[0].schema, schema.get());
        EXPECT_EQ(result.polynomialForm, "untouched");
        // Nor may a failure leave a transfer in the context, where it could pass for a valid one.
        EXPECT_FALSE(context.transfer.has_value());
        // The error state outlives the schema, so it is cleared before the next case starts.
        ClearError();
    }
}

}  // namespace
}  // namespace mivo
