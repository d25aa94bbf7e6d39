// Schemas for the contour tests: links with a fixed W(s) placed into text drawings, and the links the
// reference script uses.
#pragma once

#include <memory>
#include <string_view>

#include "analysis/rational_function.h"
#include "analysis/transfer_source.h"
#include "blocks/block_library.h"
#include "model/error_state.h"
#include "model/part.h"
#include "model/part_registry.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

namespace mivo::testing {

// A linear block whose transfer from every side is the given fraction.
class FixedLink : public ParamBlock, public TransferSource {
public:
    explicit FixedLink(RationalFunction w) : w_(std::move(w)) {
        typeCode = 10;
        blockClass = kClassDynamic;
    }
    void Draw(const Rect&, Canvas&) const override {}
    RationalFunction GetTransfer(int) const override { return w_; }

private:
    RationalFunction w_;
};

inline RationalFunction Fraction(std::vector<Real> numerator, std::vector<Real> denominator) {
    return {Polynomial{std::move(numerator)}, Polynomial{std::move(denominator)}};
}

// The links of fixtures/make_contour_fixtures.m.
inline RationalFunction G1() { return Fraction({2}, {1, 3}); }
inline RationalFunction G2() { return Fraction({1}, {0, 1}); }
inline RationalFunction G3() { return Fraction({1, 1}, {4, 0.4L, 1}); }

inline void PutLink(Schema& schema, int col, int row, RationalFunction w) {
    schema.Put(col, row, std::make_unique<FixedLink>(std::move(w)));
}

inline ParamBlock& ParamsAt(Schema& schema, int col, int row) {
    return dynamic_cast<ParamBlock&>(*schema.At(col, row));
}

// A delay link of `seconds` with gain 1.
inline void SetDelay(Schema& schema, int col, int row, double seconds) {
    ParamBlock& link = ParamsAt(schema, col, row);
    link.params[0] = seconds;
    link.params[1] = 1.0;
}

// Installs the block library, and leaves no fault behind each test.
class ContourTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void TearDown() override { ClearError(); }
};

}  // namespace mivo::testing
