// W(s) of the basic blocks, as the contour analysis reads it.
#include "analysis/transfer_source.h"
#include "blocks/block_library.h"
#include "model/part_registry.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

// Takes W at s = 0.3 + 0.7i and keeps only the real part. A constant W has the same value at every
// s, so one point is enough for the gains here.
Real ValueOf(const RationalFunction& w) { return EvaluateFraction(w, {0.3L, 0.7L}).real(); }

TEST(BasicBlockTransfer, GainsAndSignsPerSide) {
    InstallBlockLibrary();
    const struct {
        TypeCode code;
        Real top, left, bottom, right;
    } cases[] = {
        {0, 1, 1, 1, 1},   {1, 1, 1, 1, 1},   {2, 1, 1, -1, 1}, {3, -1, 1, 1, 1},
        {4, -1, 1, -1, 1}, {5, 1, -1, 1, -1}, {34, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        auto part = CreatePart(c.code);
        const Block& block = *AsBlock(part.get());
        // Listed in side-index order, since the loop below uses the side number as the subscript.
        const Real expected[] = {c.top, c.left, c.bottom, c.right};
        for (int side = 0; side < kSideCount; ++side)
            EXPECT_EQ(ValueOf(BlockTransfer(block, side)), expected[side]) << c.code << " side " << side;
    }
    auto gain = CreatePart(6);
    dynamic_cast<ParamBlock&>(*gain).params[0] = -2.5;
    const RationalFunction w = BlockTransfer(*AsBlock(gain.get()), kLeft);
    // Degree 0 above and below the fraction line shows that W does not depend on s; -2.5 is exact
    // in binary, so equality needs no tolerance.
    EXPECT_EQ(w.numerator.Degree(), 0);
    EXPECT_EQ(w.denominator.Degree(), 0);
    EXPECT_EQ(ValueOf(w), -2.5L);
}

}  // namespace
}  // namespace mivo
