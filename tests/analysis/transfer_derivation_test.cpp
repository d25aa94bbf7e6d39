// W(s) of drawn contours against Octave's block-diagram algebra, the delay, and the faults of the
// derivation.
#include "analysis/transfer_derivation.h"

#include <cmath>
#include <complex>
#include <limits>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/analysis_context.h"
#include "analysis/analysis_errors.h"
#include "analysis/transfer_function_text.h"
#include "contour_test_support.h"
#include "fixture_reader.h"
#include "model/compiler.h"
#include "test_support.h"

namespace mivo {
namespace {

using testing::Build;
using testing::Contour;
using testing::ContourTest;
using testing::Delay;
using testing::Fraction;
using testing::Joined;

// Compiles and derives W(s) from A to B; the fault, if any, is left in `errorCode`.
AnalysisContext Derive(Schema& schema) {
    AnalysisContext context;
    // The schema must be compiled after its points are marked and before the derivation. Compiling
    // here lets callers pass a freshly built drawing.
    Compile(schema);
    // This cannot be an ASSERT, which returns without a value and so does not compile in a
    // function that returns one.
    EXPECT_EQ(errorCode, 0) << ErrorMessage(errorCode);
    // After a compile error the derivation is skipped, so the code the caller sees is the
    // compiler's. The arguments 0 and 1 are the view points A and B.
    if (!errorCode) DeriveTransferFunction(schema, 0, 1, context);
    return context;
}

// The drawings of the cases of fixtures/make_contour_fixtures.m (G1, G2, G3 as there).
const std::vector<Contour>& ReferenceContours() {
    // Built once, on the first call. Names must match the case names in contour_transfer.txt, and
    // other tests take negative_feedback by its index 1, so new contours belong after it. Cells
    // are given as column, then row.
    static const std::vector<Contour> contours = {
        {"chain",
         "0 lR . lR . lR 6 lR",
         {{{2, 0}, testing::G1()}, {{4, 0}, testing::G2()}},
         {{{6, 0}, 0, 0.5}},
         {1, 0},
         {7, 0}},
        {"negative_feedback",
         "0 lR 2 lR . lB\n"
         ". . rT rL rL tL",
         {{{4, 0}, testing::G1()}},
         {},
         {1, 0},
         {5, 0}},
        {"positive_feedback",
         "0 lR 1 lR . lB\n"
         ". . rT rL rL tL",
         {{{4, 0}, testing::G1()}},
         {},
         {1, 0},
         {5, 0}},
        {"nested_loops",
         "0 lR 2 lR . lR 2 lR . lB\n"
         ". . bT . . . rT 6 rL tLB*\n"
         ". . rT rL rL rL rL rL rL tL",
         {{{4, 0}, testing::G1()}, {{8, 0}, testing::G2()}},
         {{{7, 1}, 0, 0.5}},
         {1, 0},
         {9, 0}},
        {"parallel_branches",
         "0 lRB* . lR 1 lR\n"
         ". tR . lR lT .",
         {{{2, 0}, testing::G1()}, {{2, 1}, testing::G3()}},
         {},
         {1, 0},
         {5, 0}},
        {"negative_summator_inputs",
         "0 lRB* . lR 2 lR\n"
         ". tR . lR lT .",
         {{{2, 0}, testing::G1()}, {{2, 1}, testing::G3()}},
         {},
         {1, 0},
         {5, 0}},
        {"one_block_on_three_sides",
         ". . . bR lB .\n"
         "0 lR . lRTB* 2 lR\n"
         ". . . tR lT .",
         {{{2, 1}, testing::G1()}},
         {},
         {1, 1},
         {5, 1}},
        {"self_loop",
         "0 lR 2 lB\n"
         ". . rT tL",
         {},
         {},
         {1, 0},
         {3, 0}},
        {"through_nonlinear", "0 lR 20 lR . lR", {{{4, 0}, testing::G1()}}, {}, {1, 0}, {5, 0}},
        {"delays_in_series",
         "0 lR 12 lR . lR 12 lR",
         {{{4, 0}, testing::G1()}},
         Joined(Delay({2, 0}, 0.3), Delay({6, 0}, 0.2)),
         {1, 0},
         {7, 0}},
        {"delay_before_loop",
         "0 lR 12 lR 2 lR . lB\n"
         ". . . . rT rL rL tL",
         {{{6, 0}, testing::G1()}},
         Delay({2, 0}, 0.4),
         {1, 0},
         {7, 0}},
    };
    return contours;
}

struct Reference {
    Real delay = 0;
    std::vector<std::pair<Real, std::complex<Real>>> responses;  // omega, W(j omega) exp(-j omega T)
};

std::map<std::string, Reference> ReadReferences() {
    std::map<std::string, Reference> references;
    // Points into the map; std::map does not move its entries, so the pointer survives later
    // insertions. It stays null until the first case line, and response lines before that are
    // ignored.
    Reference* current = nullptr;
    for (const auto& line : testing::ReadFixture("fixtures/contour_transfer.txt")) {
        if (line.keyword == "case") {
            // A name that occurs twice reuses its entry: the delay is overwritten and the
            // responses are appended, which the count of twenty then reveals.
            current = &references[line.words.at(0)];
            current->delay = testing::Numbers({line.words.at(1)})[0];
        } else if (line.keyword == "response" && current) {
            const auto v = testing::Numbers(line.words);
            current->responses.push_back({v.at(0), {v.at(1), v.at(2)}});
        }
    }
    return references;
}

class DeriveTransferFunctionTest : public ContourTest {};

TEST_F(DeriveTransferFunctionTest, MatchesOctaveAtTwentyFrequencies) {
    const auto references = ReadReferences();
    for (const Contour& contour : ReferenceContours()) {
        SCOPED_TRACE(contour.name);
        const auto reference = references.find(contour.name);
        // This has to stop the test, since the iterator is dereferenced on the next line.
        ASSERT_NE(reference, references.end()) << "no reference for " << contour.name;
        ASSERT_EQ(reference->second.responses.size(), 20u);
        auto schema = Build(contour);
        const AnalysisContext context = Derive(*schema);
        ASSERT_EQ(errorCode, 0) << ErrorMessage(errorCode);
        ASSERT_TRUE(context.transfer.has_value());
        EXPECT_NEAR(double(context.delay), double(reference->second.delay), 1e-15);
        for (const auto& [omega, truth] : reference->second.responses) {
            const std::complex<Real> jw{0.0L, omega};
            // The delay is kept outside the rational part and put back here as a phase turn. For
            // delays_in_series T = 0.3 + 0.2 = 0.5, so at omega = 2 the factor is exp(-j).
            const std::complex<Real> value = EvaluateFraction(*context.transfer, jw) * std::exp(-jw * context.delay);
            // The bound is relative to the reference, so points where the response is small are
            // held as strictly as the others.
            EXPECT_LE(double(std::abs(value - truth)), 1e-10 * double(std::abs(truth))) << "at omega " << double(omega);
        }
    }
}

TEST_F(DeriveTransferFunctionTest, FirstOrderLoopIsKOverTsPlusOnePlusK) {
    const Real k = 2.0L, t = 3.0L;
    // A copy, so that changing the link leaves the shared table as it is for the other tests.
    Contour loop = ReferenceContours()[1];
    loop.links = {{{4, 0}, Fraction({k}, {1, t})}};
    auto schema = Build(loop);
    const AnalysisContext context = Derive(*schema);
    ASSERT_TRUE(context.transfer.has_value());
    // With k = 2 and T = 3, W = 2/(3s+1) closes to 2/(3s + 1 + 2) = 2/(3s+3).
    EXPECT_TRUE(testing::SameFraction(*context.transfer, Fraction({k}, {1 + k, t}), 1e-15L));
}

TEST_F(DeriveTransferFunctionTest, ContourWithoutPathIsZero) {
    // B reads a generator of its own: nothing of A reaches it.
    auto schema = Build({"", "0 lR 6 lR\n0 lR 6 lR", {}, {}, {1, 0}, {3, 1}});
    const AnalysisContext context = Derive(*schema);
    ASSERT_TRUE(context.transfer.has_value());
    // A missing path between two valid points is a zero transfer, not a fault; kErrorNoPath is for
    // points that have no usable block, as the fault cases show.
    EXPECT_TRUE(testing::StoredAs(*context.transfer, {0}, {1}));
    EXPECT_EQ(FormatPolynomialForm('A', 'B', *context.transfer, context.delay), "WAB(s)=(0)/(1)");
}

TEST_F(DeriveTransferFunctionTest, DelayCountsOnlyLinksBetweenStartAndEnd) {
    // A second generator feeds the summator through a delay link that A's signal never passes.
    auto schema = Build({"",
                         "0 lR . lR 1 lR\n"
                         "0 lR 12 lR lT .",
                         {{{2, 0}, testing::G1()}},
                         Delay({2, 1}, 0.7),
                         {1, 0},
                         {5, 0}});
    const AnalysisContext context = Derive(*schema);
    ASSERT_EQ(errorCode, 0) << ErrorMessage(errorCode);
    // The 0.7 s link lies upstream of B but not downstream of A, so it must add nothing. The
    // comparison is exact because no delay is summed at all.
    EXPECT_EQ(context.delay, 0.0L);
    EXPECT_TRUE(testing::SameFraction(*context.transfer, testing::G1(), 1e-15L));
}

TEST_F(DeriveTransferFunctionTest, StartBlockKeepsItsInputsForLaterStudies) {
    auto schema = Build(ReferenceContours()[1]);  // A on the generator's line, B on the loop's output
    testing::MarkPoint(*schema, 0, 3, 0);         // A on the summator's output instead
    // The schema is compiled by hand here because Derive would hide the moment between compiling
    // and deriving, when the summator's inputs have to be noted.
    Compile(*schema);
    Block* summator = AsBlock(schema->At(2, 0));
    const auto inputs = summator->inputs;
    AnalysisContext context;
    DeriveTransferFunction(*schema, 0, 1, context);
    ASSERT_EQ(errorCode, 0) << ErrorMessage(errorCode);
    // With A on the summator's output, what the feedback sends into the summator no longer
    // matters, so the result is G1 and not G1/(1+G1).
    EXPECT_TRUE(testing::SameFraction(*context.transfer, testing::G1(), 1e-15L));  // the loop is cut at A
    // Cutting the loop at A must leave no trace in the schema, or a later study would find the
    // feedback gone.
    EXPECT_EQ(summator->inputs, inputs);
}

// k loops inside each other, linked by hand in the order made: summator j, lag j, then the inner
// loops, then a gain j whose output returns to summator j's negative input. The elimination must
// keep the true order k; fractions that carried every factor of every step grew past any use.
class NestedLoops {
public:
    explicit NestedLoops(int k) {
        InstallBlockLibrary();
        Block* previous = &Add(kConstantGeneratorCode);
        // Builds the forward path from the outside in. For two loops it runs generator, summator
        // 0, lag 0, summator 1, lag 1, and previous ends at the innermost lag.
        for (int j = 0; j < k; ++j) {
            Block& summator = Add(2);
            summator.inputs[kLeft] = previous;
            auto& lag = static_cast<ParamBlock&>(Add(10));
            lag.params[0] = Lag(j);
            lag.params[1] = 1.0;
            lag.inputs[kLeft] = &summator;
            summators_.push_back(&summator);
            previous = &lag;
        }
        // Runs from the inside out, so each gain reads the output of the loop within it. For two
        // loops, gain 1 reads lag 1 and returns to summator 1; gain 0 reads gain 1 and returns to
        // summator 0.
        for (int j = k - 1; j >= 0; --j) {
            auto& gain = static_cast<ParamBlock&>(Add(6));
            gain.params[0] = kGain;
            gain.inputs[kLeft] = previous;
            summators_[static_cast<std::size_t>(j)]->inputs[kBottom] = &gain;
            previous = &gain;
        }
        // A is set on the generator and B on the outermost gain, the last block made. Points and
        // inputs are written directly because this schema is not compiled.
        for (int point : {0, 1}) {
            schema_->viewPoints[static_cast<std::size_t>(point)].marked = 1;
            schema_->viewPoints[static_cast<std::size_t>(point)].block = point == 0 ? blocks_.front() : blocks_.back();
        }
    }

    Schema& schema() { return *schema_; }

    // H_j = g W_j H_(j+1) / (1 + g W_j H_(j+1)) from the innermost loop out, W_j = 1/(T_j s + 1).
    std::complex<Real> Truth(std::complex<Real> s) const {
        // Inside the innermost loop there is nothing more to pass through, so the recursion starts
        // from 1.
        std::complex<Real> inner = 1.0L;
        for (int j = static_cast<int>(summators_.size()) - 1; j >= 0; --j) {
            const std::complex<Real> open = kGain * inner / (Lag(j) * s + 1.0L);
            // At s = 0 one loop gives 0.9/1.9 = 0.474. As the inner part of a second loop it gives
            // an open gain of 0.426 and a closed one of 0.426/1.426 = 0.299.
            inner = open / (1.0L + open);
        }
        return inner;
    }

private:
    static constexpr Real kGain = 0.9L;
    // Each loop gets its own time constant, 0.10, 0.11 and so on, so no two lags are equal. The
    // schema and Truth both take the value from here and cannot drift apart.
    static Real Lag(int j) { return 0.1L + 0.01L * static_cast<Real>(j); }

    Block& Add(TypeCode code) {
        const int index = static_cast<int>(blocks_.size());
        // Cells are filled row by row merely to give each block a place; the signal path comes
        // from the inputs set in the constructor, not from neighbouring cells.
        schema_->Put(index % kFieldSize, index / kFieldSize, CreatePart(code));
        Block* block = AsBlock(schema_->At(index % kFieldSize, index / kFieldSize));
        // Appends to the doubly linked block list. This must come before the push_back below,
        // while blocks_.back() is still the former last block.
        if (blocks_.empty()) schema_->head = block;
        else blocks_.back()->next = block, block->prev = blocks_.back();
        blocks_.push_back(block);
        return *block;
    }

    // The pointers in blocks_ and summators_ refer to blocks placed in this schema, so they are of
    // use only as long as it lives.
    std::unique_ptr<Schema> schema_ = NewSchema();
    std::vector<Block*> blocks_;
    std::vector<Block*> summators_;
};

TEST_F(DeriveTransferFunctionTest, NestedLoopsKeepTheirOrder) {
    for (int k : {3, 8, 16}) {
        SCOPED_TRACE(::testing::Message() << k << " loops");
        NestedLoops loops(k);
        AnalysisContext context;
        DeriveTransferFunction(loops.schema(), 0, 1, context);
        ASSERT_EQ(errorCode, 0) << ErrorMessage(errorCode);
        // Each loop adds one lag and so one order. A higher degree would mean that common factors
        // from the elimination steps were left in the result.
        EXPECT_EQ(context.transfer->denominator.Degree(), k);
        for (Real omega : {0.01L, 1.0L, 10.0L, 100.0L}) {
            const std::complex<Real> truth = loops.Truth({0.0L, omega});
            const std::complex<Real> value = EvaluateFraction(*context.transfer, {0.0L, omega});
            EXPECT_LE(double(std::abs(value - truth)), 1e-9 * double(std::abs(truth))) << "at omega " << double(omega);
        }
    }
}

struct FaultCase {
    const char* what;
    Contour contour;
    std::uint8_t code;
    // A fault that names no block leaves both at -1; the rows that expect a location give its
    // column and row.
    int col = -1, row = -1;
};

TEST_F(DeriveTransferFunctionTest, Faults) {
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    // A delay can be split off only if every path from A to B carries the same one and no loop
    // contains it. The separability faults point to the delay link in the loop, or to the summator
    // where unequal branches meet. In the loop of gain one, y = x + y has no solution for a
    // nonzero x.
    const FaultCase cases[] = {
        {"end point on a line that leaves the field",
         {"", "0 lR 6 lR\nlR . . .", {}, {}, {1, 0}, {0, 1}},
         kErrorNoPath},
        {"start point without a block", {"", "0 lR 6 lR\nlR . . .", {}, {}, {0, 1}, {3, 0}}, kErrorNoPath},
        {"no blocks at all", {"", ". lR lR", {}, {}, {1, 0}, {2, 0}}, kErrorNoBlocks},
        {"a block without a frequency description upstream",
         {"", "0 lR 39 lR", {}, {}, {1, 0}, {3, 0}},
         kErrorNoFrequencyDescription,
         2,
         0},
        {"a delay link inside the loop",
         {"",
          "0 lR 2 lR 12 lB\n"
          ". . rT rL rL tL",
          {},
          Delay({4, 0}, 0.1),
          {1, 0},
          {5, 0}},
         kErrorDelayNotSeparable,
         4,
         0},
        {"parallel branches with different delays",
         {"",
          "0 lRB* 12 lR 1 lR\n"
          ". tR . lR lT .",
          {{{2, 1}, testing::G3()}},
          Delay({2, 0}, 0.2),
          {1, 0},
          {5, 0}},
         kErrorDelayNotSeparable,
         4,
         0},
        {"a loop of gain one has no solution",
         {"",
          "0 lR 1 lB\n"
          ". . rT tL",
          {},
          {},
          {1, 0},
          {3, 0}},
         kErrorMathFault},
        {"a link whose transfer is not finite",
         {"", "0 lR . lR", {{{2, 0}, Fraction({nan}, {1})}}, {}, {1, 0}, {3, 0}},
         kErrorMathFault},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = Build(c.contour);
        const AnalysisContext context = Derive(*schema);
        EXPECT_EQ(errorCode, c.code) << ErrorMessage(errorCode);
        EXPECT_EQ(errorCol, c.col);
        EXPECT_EQ(errorRow, c.row);
        // The schema is reported in every row, including those whose fault has no cell.
        EXPECT_EQ(errorSchema, schema.get());
        EXPECT_FALSE(context.transfer.has_value());
        // The error state outlives the call. Left set, it would fail the compile check in the next
        // Derive and make it skip the derivation.
        ClearError();
    }
}

}  // namespace
}  // namespace mivo
