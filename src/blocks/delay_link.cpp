// The delay link: its check of the buffer length, the ring of samples and its look.
#include "blocks/delay_link.h"

#include "blocks/block_conventions.h"
#include "blocks/block_look.h"
#include "blocks/linear_link_support.h"
#include "blocks/param_names.h"
#include "blocks/step_bound.h"
#include "model/compiler.h"
#include "model/part_registry.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"

#include <cfenv>
#include <cmath>
#include <memory>

namespace mivo {
namespace {

// Samples are kept as float, whose largest value is about 3.4e38. Converting a larger double is
// undefined, so 1e40 is stored as 1e30.
constexpr double kSampleLimit = 1e30;

// The step ChooseStep will give the run of `schema`.
double PlannedStep(const Schema& schema) { return schema.autoStep == 1 ? SmallestMaxStep(schema) : schema.step; }

float LimitedSample(double x) {
    if (!(x <= kSampleLimit)) return static_cast<float>(kSampleLimit);  // NaN too
    if (x < -kSampleLimit) return static_cast<float>(-kSampleLimit);
    return static_cast<float>(x);
}

}  // namespace

// With T = 1 and a step of 0.01 the quotient rounds to 100 and the ring gets 101 slots; a delay
// far below the step still gets one. The limit is tested before the conversion, so the cast cannot
// overflow.
std::optional<std::size_t> DelaySteps(double delay, double step) {
    const double rounded = std::nearbyint(delay / step);
    // Positive tests, so that NaN fails them.
    if (!(rounded >= 0.0 && rounded + 1.0 <= kMaxDelaySteps)) return std::nullopt;
    return static_cast<std::size_t>(rounded) + 1;
}

DelayLink::DelayLink() {
    blockClass = kClassDynamic;
    paramCount = 2;
    params[0] = 1.0;  // T
    params[1] = 1.0;  // K
}

void DelayLink::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockYellow));
    canvas.Rectangle(BodyRect(cell));
    canvas.SetPen(LabelColour(kBlack, kBlockYellow), 1);
    const Point centre = cell.Centre();
    DrawCentredLabel(canvas, {centre.x - 6, centre.y + 2}, "e");
    DrawCentredLabel(canvas, {centre.x + 7, centre.y - 6}, "-sT", 10);
}

std::string DelayLink::GetParamName(int index) const {
    return ParamName(index, {"Временя задержки T", "Коэф.усиления"});
}

// Check needs the schema to learn the step; the pointer is borrowed, not owned.
void DelayLink::Prepare(Schema& origin) {
    ParamBlock::Prepare(origin);
    compiledSchema_ = &origin;
}

void DelayLink::Check() {
    const double delay = params[0];
    if (!CheckParameter(delay >= 1e-9 && std::isfinite(delay))) return;
    // Without a preceding Prepare the length of the ring is not tested here.
    if (compiledSchema_) {
        // An unusable step is ChooseStep's to refuse.
        const double step = PlannedStep(*compiledSchema_);
        if (IsUsableStep(step) && !CheckParameter(DelaySteps(delay, step).has_value())) return;
    }
    CheckSingleInputRule(*this);
}

// Needs the final timeStep. A length that DelaySteps refuses leaves the ring empty, which Tick
// recognises.
void DelayLink::Reset() {
    output = 0.0;
    oldest_ = 0;
    samples_.clear();
    if (const std::optional<std::size_t> length = DelaySteps(params[0], timeStep)) samples_.assign(*length, 0.0f);
}

void DelayLink::Tick() {
    if (samples_.empty()) {  // refused by Reset
        output = 0.0;
        std::feraiseexcept(FE_INVALID);
        return;
    }
    const Block* input = FirstInput(*this);
    if (input) stepped = input->stepped;
    // The oldest slot must be read before the new sample overwrites it. With three slots, inputs
    // 5, 6, 7, 8 give 0, 0, 0, 5K. The gain acts on reading, so a changed K also affects samples
    // already stored.
    output = samples_[oldest_] * params[1];
    samples_[oldest_] = LimitedSample(input ? input->output : 0.0);
    if (++oldest_ == samples_.size()) oldest_ = 0;
}

void DelayLink::Stop() {
    samples_.clear();
    // Clearing alone keeps the memory reserved; this asks for its release.
    samples_.shrink_to_fit();
}

double DelayLink::MaxStep() const { return StepBound(0.25 * params[0]); }

// Only the gain appears here, since a pure delay is not a ratio of polynomials.
RationalFunction DelayLink::GetTransfer(int) const { return LinkTransfer({params[1]}, {1.0L}); }

void InstallDelayLink() {
    InstallPartFactory(kDelayLinkCode, []() -> std::unique_ptr<Part> { return std::make_unique<DelayLink>(); });
}

}  // namespace mivo
