// The delay link (code 12): K times its input of Round(T / dt) + 1 steps before, kept as single-precision
// samples.
#pragma once

#include "analysis/transfer_source.h"
#include "model/part.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace mivo {

// A delay longer than this many steps would hold an absurd buffer (4 bytes a step) and is refused.
inline constexpr double kMaxDelaySteps = 50'000'000;

class DelayLink : public ParamBlock, public TransferSource {
public:
    DelayLink();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // Remembers the schema being compiled, whose step the check needs.
    void Prepare(Schema& origin) override;
    // Error 15 when T is below 1e-9, not finite, or longer than kMaxDelaySteps steps of the step the run
    // will take; then the single-input rule.
    void Check() override;
    // Sizes and zeroes the buffer for the current step. A length the check could not foresee (a step
    // from outside the schema, T changed since) leaves no buffer, and the first tick ends the run.
    void Reset() override;
    // The oldest sample out, the input (limited to +-1e30) in; stepped as its input.
    void Tick() override;
    // Frees the buffer.
    void Stop() override;
    double MaxStep() const override;
    // W = K: analyses add the delay T themselves.
    RationalFunction GetTransfer(int side) const override;

    // The samples held: Round(T / dt) + 1 during a run, 0 outside one.
    std::size_t Length() const { return samples_.size(); }

private:
    Schema* compiledSchema_ = nullptr;
    std::vector<float> samples_;
    std::size_t oldest_ = 0;  // the ring's oldest sample, the next one out
};

// Round(T / dt) + 1, the number of samples a delay of T holds at step dt; empty when that is not a finite
// number of at most kMaxDelaySteps.
std::optional<std::size_t> DelaySteps(double delay, double step);

void InstallDelayLink();

}  // namespace mivo
