// The mathematical function blocks: guarded functions, extremes, divider, two-argument arc tangent, looks.
#include "blocks/math_functions.h"

#include "blocks/block_conventions.h"
#include "blocks/block_look.h"
#include "model/error_state.h"
#include "model/part_registry.h"

#include <cmath>
#include <memory>

namespace mivo {
namespace {

// Computes each output from what the connected producers hold at that moment, with no history kept
// between steps, and draws every block on one purple body. The one-input blocks call the function
// pointer they were constructed with, the extremes scan all sides, and the two-input blocks read
// two fixed sides directly, so their check has to pass before they tick.
constexpr Colour kInputNameColour = kBlockYellow;
constexpr int kCaptionPixels = 11;  // an 8-point caption

// Each instantiation is a plain function without arguments, which lets it be handed over as a part
// factory by name.
template <typename T>
std::unique_ptr<Part> Make() {
    return std::make_unique<T>();
}

void DrawBody(const Rect& cell, Canvas& canvas) {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockPurple));
    canvas.Rectangle(BodyRect(cell));
    canvas.SetPen(LabelColour(kWhite, kBlockPurple), 1);
}

}  // namespace

// --- one input ---

void UnaryFunctionBlock::Draw(const Rect& cell, Canvas& canvas) const {
    DrawBody(cell, canvas);
    // "sin" has three characters and gets 14 pixels; "arcsin" has six and drops to 11.
    DrawCentredLabel(canvas, cell.Centre(), label_, label_.size() > 3 ? 11 : 14);
}

void UnaryFunctionBlock::Tick() {
    const Block* input = FirstInput(*this);
    // Without an input the function is not called at all, so an unconnected cosine gives 0 and not
    // cos 0 = 1.
    output = input ? function_(input->output) : 0.0;
}

void SqrtFunction::Draw(const Rect& cell, Canvas& canvas) const {
    DrawBody(cell, canvas);
    const Point c = cell.Centre();
    canvas.SetPen(kWhite, 1);
    // The strokes run from left to right: a short lead-in, a dip to 8 below the centre, a thick
    // rise to 9 above it and the bar on top.
    canvas.Line({c.x - 12, c.y}, {c.x - 9, c.y});
    canvas.Line({c.x - 9, c.y}, {c.x - 4, c.y + 8});
    canvas.SetPen(kWhite, 2);
    canvas.Line({c.x - 4, c.y + 8}, {c.x, c.y - 9});
    canvas.SetPen(kWhite, 1);
    canvas.Line({c.x, c.y - 10}, {c.x + 8, c.y - 10});
}

// --- maximum and minimum ---

void ExtremumBlock::Draw(const Rect& cell, Canvas& canvas) const {
    DrawBody(cell, canvas);
    DrawCentredLabel(canvas, cell.Centre(), largest_ ? "max" : "min", 14);
}

void ExtremumBlock::Tick() {
    // Marks whether a value has been taken yet. Without it the initial 0 would compete, and the
    // maximum of -5 and -2 would come out as 0.
    bool any = false;
    double extreme = 0.0;
    for (const Block* input : inputs) {
        if (!input) continue;
        // A NaN from the first connected side stays the result, since no comparison with it holds;
        // a NaN met later is passed over.
        const double x = input->output;
        // Only a strictly better value replaces the one found first.
        if (!any || (largest_ ? x > extreme : x < extreme)) extreme = x;
        any = true;
    }
    output = extreme;
}

// --- two inputs ---

void TwoInputFunctionBlock::Check() {
    // LeftInput and BottomInput dereference these two sides without a test of their own, so this
    // condition is what keeps a null producer out of the ticks.
    if (!inputs[kLeft] || !inputs[kBottom] || inputs[kTop] || inputs[kRight]) errorCode = kErrorInputCount;
}

void TwoInputFunctionBlock::DrawWithInputs(const Rect& cell, Canvas& canvas, std::string_view caption,
                                           std::string_view left, std::string_view bottom) const {
    DrawBody(cell, canvas);
    const Point c = cell.Centre();
    // The label is placed by its centre, hence half the caption height on top of the margin of 4;
    // the names below are placed by their corner and subtract half instead.
    DrawCentredLabel(canvas, {c.x, cell.top + 4 + kCaptionPixels / 2}, caption, kCaptionPixels);
    canvas.SetPen(LabelColour(kInputNameColour, kBlockPurple), 1);
    canvas.SetFont(kCaptionPixels, true);
    canvas.Text({cell.left + 3, c.y - kCaptionPixels / 2}, left);
    canvas.Text({c.x - canvas.TextWidth(bottom) / 2, cell.bottom - 2 - kCaptionPixels}, bottom);
}

void Divider::Draw(const Rect& cell, Canvas& canvas) const { DrawWithInputs(cell, canvas, "a/b", "a", "b"); }

void Divider::Tick() {
    stepped = 1;
    const double divisor = BottomInput();
    // A divisor of 1e-7 under a dividend of 1 gives 1e7, while 1e-9 falls under the threshold and
    // gives 0.
    output = std::abs(divisor) <= 1e-8 ? 0.0 : LeftInput() / divisor;
}

void ArcTan2::Draw(const Rect& cell, Canvas& canvas) const { DrawWithInputs(cell, canvas, "atan2", "x", "y"); }

// The y argument comes first, so the bottom side leads: left -1 with bottom 0 gives pi.
void ArcTan2::Tick() { output = std::atan2(BottomInput(), LeftInput()); }

void InstallMathFunctions() {
    InstallPartFactory(kDividerCode, Make<Divider>);
    InstallPartFactory(kReciprocalCode, Make<Reciprocal>);
    InstallPartFactory(kSinFunctionCode, Make<SinFunction>);
    InstallPartFactory(kCosFunctionCode, Make<CosFunction>);
    InstallPartFactory(kTanFunctionCode, Make<TanFunction>);
    InstallPartFactory(kArcSinFunctionCode, Make<ArcSinFunction>);
    InstallPartFactory(kArcCosFunctionCode, Make<ArcCosFunction>);
    InstallPartFactory(kArcTanFunctionCode, Make<ArcTanFunction>);
    InstallPartFactory(kLnFunctionCode, Make<LnFunction>);
    InstallPartFactory(kExpFunctionCode, Make<ExpFunction>);
    InstallPartFactory(kMaxCode, Make<Max>);
    InstallPartFactory(kMinCode, Make<Min>);
    InstallPartFactory(kArcTan2Code, Make<ArcTan2>);
    InstallPartFactory(kSqrtFunctionCode, Make<SqrtFunction>);
    InstallPartFactory(kAbsFunctionCode, Make<AbsFunction>);
}

}  // namespace mivo
