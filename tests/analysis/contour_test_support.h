// Schemas for the contour tests: links with a fixed W(s) placed into text drawings, and the links the
// reference script uses.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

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

struct Cell {
    int col, row;
};

struct LinkAt {
    Cell cell;
    RationalFunction w;
};

struct ParamAt {
    Cell cell;
    int index;
    double value;
};

// A drawing with its links and parameters; point A at `start`, point B at `end`.
struct Contour {
    const char* name;
    const char* drawing;
    std::vector<LinkAt> links;
    std::vector<ParamAt> params;
    Cell start, end;
};

inline std::unique_ptr<Schema> Build(const Contour& c) {
    auto schema = DrawSchema(c.drawing);
    for (const LinkAt& link : c.links) PutLink(*schema, link.cell.col, link.cell.row, link.w);
    for (const ParamAt& p : c.params)
        ParamsAt(*schema, p.cell.col, p.cell.row).params[static_cast<std::size_t>(p.index)] = p.value;
    MarkPoint(*schema, 0, c.start.col, c.start.row);
    MarkPoint(*schema, 1, c.end.col, c.end.row);
    return schema;
}

// A delay link of T seconds with gain 1.
inline std::vector<ParamAt> Delay(Cell cell, double seconds) { return {{cell, 0, seconds}, {cell, 1, 1.0}}; }

inline std::vector<ParamAt> Joined(std::vector<ParamAt> a, const std::vector<ParamAt>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Installs the block library, and leaves no fault behind each test.
class ContourTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void TearDown() override { ClearError(); }
};

}  // namespace mivo::testing
