// The aperiodic and oscillatory links: parameters, checks, difference schemes, step bounds, transfers, looks.
#include "blocks/lag_links.h"

#include "blocks/block_conventions.h"
#include "blocks/linear_link_support.h"
#include "blocks/param_names.h"
#include "blocks/step_bound.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/run_state.h"
#include "model/user_interface.h"

#include <algorithm>
#include <memory>

namespace mivo {
namespace {

// The oscillatory scheme diverges once (dt / T)^2 reaches 4 - 2 x min(1, 2 xi dt / T), and is a poor
// approximation well before; at the default T = 0.1, xi = 0.05 the damping bound 0.1 xi is T / 20 too.
constexpr double kOscillatoryStepsPerT = 20.0;

double InputOf(const Block& block) {
    const Block* input = FirstInput(block);
    return input ? input->output : 0.0;
}

}  // namespace

Aperiodic::Aperiodic() {
    blockClass = kClassDynamic;
    stepped = 0;
    paramCount = 3;
    params[0] = 1.0;  // T
    params[1] = 1.0;  // K
    params[2] = 0.0;  // initial condition
}

void Aperiodic::Draw(const Rect& cell, Canvas& canvas) const { DrawLinkFraction(cell, canvas, "K", "sT+1"); }

std::string Aperiodic::GetParamName(int index) const {
    return ParamName(index, {"Постоян.времени T", "Коэф.усиления K", "Начал.усл."});
}

void Aperiodic::Check() {
    if (CheckLagParameters(params[0], params[1])) CheckSingleInputRule(*this);
}

void Aperiodic::Reset() {
    output = params[2];
    state = params[2] / params[1];
}

void Aperiodic::Tick() { StepAperiodic(*this, InputOf(*this), AperiodicFactor(timeStep, params[0])); }

double Aperiodic::MaxStep() const { return StepBound(0.1 * params[0]); }

RationalFunction Aperiodic::GetTransfer(int) const { return LinkTransfer({params[1]}, {1.0L, params[0]}); }

Oscillatory::Oscillatory() {
    blockClass = kClassDynamic;
    stepped = 0;
    paramCount = 3;
    params[0] = 0.1;   // T
    params[1] = 0.05;  // damping
    params[2] = 1.0;   // K
}

void Oscillatory::Draw(const Rect& cell, Canvas& canvas) const { DrawLinkLabel(cell, canvas, "Колеб"); }

std::string Oscillatory::GetParamName(int index) const {
    return ParamName(index, {"Постоян.времени T", "Коэф.демпфирования", "Коэф.усиления K"});
}

void Oscillatory::Check() {
    const double T = params[0];
    const double damping = params[1];
    if (!(T >= 1e-9)) {
        errorCode = kErrorTimeConstant;
        return;
    }
    if (!CheckParameter(damping >= 0.0)) return;
    // Asked at every compile while the damping is above 1: the link then is two aperiodic lags in series.
    if (damping > 1.0 &&
        !CheckParameter(!CurrentUserInterface().AskYesNo("Коэф.демпфирования больше единицы! Прервать расчет?")))
        return;
    CheckSingleInputRule(*this);
}

void Oscillatory::Reset() {
    output = 0.0;
    position = 0.0;
    auxiliary = 0.0;
}

void Oscillatory::Tick() {
    const double dt = timeStep;
    const double T = params[0];
    const double damping = params[1];
    StepOscillatory(*this, InputOf(*this), dt, OscillatoryDivisor(damping, T), OscillatoryFactor(dt, damping, T));
}

double Oscillatory::MaxStep() const {
    return std::min(StepBound(0.1 * params[1]), StepBound(params[0] / kOscillatoryStepsPerT));
}

RationalFunction Oscillatory::GetTransfer(int) const {
    const Real T = params[0];
    return LinkTransfer({params[2]}, {1.0L, 2.0L * T * params[1], T * T});
}

void InstallLagLinks() {
    InstallPartFactory(kAperiodicCode, []() -> std::unique_ptr<Part> { return std::make_unique<Aperiodic>(); });
    InstallPartFactory(kOscillatoryCode, []() -> std::unique_ptr<Part> { return std::make_unique<Oscillatory>(); });
}

}  // namespace mivo
