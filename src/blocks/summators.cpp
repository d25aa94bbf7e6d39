// The summators: signed sum, the negative-side check and the circle with its negative sectors.
#include "blocks/summators.h"

#include "blocks/block_look.h"
#include "model/error_state.h"
#include "model/part_registry.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace mivo {
namespace {

// The diagonal cross keeps this share of the cell's width and height clear at each end.
constexpr double kCrossInset = 0.15;
constexpr int kArcSegments = 8;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The quarter of the circle inscribed in `cell` that lies between the two diagonals of `side`, as the
// centre followed by points along its arc.
std::vector<Point> Sector(const Rect& cell, int side) {
    const double cx = (cell.left + cell.right - 1) / 2.0;
    const double cy = (cell.top + cell.bottom - 1) / 2.0;
    const double rx = (cell.Width() - 1) / 2.0;
    const double ry = (cell.Height() - 1) / 2.0;
    // Side 0 (top) spans 45..135 degrees counter-clockwise from the right; each next side a quarter on.
    const double first = std::numbers::pi / 4 + side * std::numbers::pi / 2;
    std::vector<Point> points{{Round(cx), Round(cy)}};
    for (int i = 0; i <= kArcSegments; ++i) {
        const double angle = first + i * (std::numbers::pi / 2) / kArcSegments;
        points.push_back({Round(cx + rx * std::cos(angle)), Round(cy - ry * std::sin(angle))});
    }
    return points;
}

template <typename T>
std::unique_ptr<Part> Make() {
    return std::make_unique<T>();
}

}  // namespace

void Summator::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(kWhite);
    canvas.Ellipse(cell);
    for (int side = 0; side < kSideCount; ++side) {
        if (!IsNegative(side)) continue;
        canvas.SetPen(SectorFill(), 1);
        canvas.SetBrush(SectorFill());
        canvas.Polygon(Sector(cell, side));
    }
    // The outline again, over the sector edges.
    canvas.SetPen(kBlack, 1);
    canvas.NoBrush();
    canvas.Ellipse(cell);
    const int dx = Round(kCrossInset * cell.Width());
    const int dy = Round(kCrossInset * cell.Height());
    canvas.Line({cell.left + dx, cell.top + dy}, {cell.right - dx, cell.bottom - dy});
    canvas.Line({cell.right - dx, cell.top + dy}, {cell.left + dx, cell.bottom - dy});
}

void Summator::Check() {
    if (outputSide < kSideCount && IsNegative(outputSide)) errorCode = kErrorNegativeInputIsOutput;
}

template <std::uint8_t kNegativeSides>
void SignedSummator<kNegativeSides>::Tick() {
    StepSummator<kSideCount>(*this, inputs.data(), kNegativeSides);
}

// The five summator types.
template class SignedSummator<0>;
template class SignedSummator<SideBit(kBottom)>;
template class SignedSummator<SideBit(kTop)>;
template class SignedSummator<SideBit(kTop) | SideBit(kBottom)>;
template class SignedSummator<SideBit(kLeft) | SideBit(kRight)>;

RationalFunction Summator::GetTransfer(int side) const { return ConstantFraction(IsNegative(side) ? -1 : 1); }

void InstallSummators() {
    InstallPartFactory(kPositiveSummatorCode, Make<PositiveSummator>);
    InstallPartFactory(kNegativeSummatorBottomCode, Make<NegativeSummatorBottom>);
    InstallPartFactory(kNegativeSummatorTopCode, Make<NegativeSummatorTop>);
    InstallPartFactory(kNegativeSummatorTopBottomCode, Make<NegativeSummatorTopBottom>);
    InstallPartFactory(kNegativeSummatorLeftRightCode, Make<NegativeSummatorLeftRight>);
}

}  // namespace mivo
