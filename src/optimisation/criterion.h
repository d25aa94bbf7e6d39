// What the searches minimise: one evaluation at the parameters' current values.
#pragma once

namespace mivo {

// The value of an evaluation that failed: a diverging run, an arithmetic fault, a value not finite.
inline constexpr double kFailedCriterion = 1e30;

class Criterion {
public:
    virtual ~Criterion() = default;
    // The criterion at the current parameter values; kFailedCriterion for a failed run.
    virtual double Evaluate() = 0;
    // Whether the run has been cancelled; the value of the evaluation that saw it must not be used.
    virtual bool Cancelled() const = 0;
};

}  // namespace mivo
