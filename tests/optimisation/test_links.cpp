// The test links and the integral loop drawn with them.
#include "test_links.h"

#include "blocks/block_library.h"
#include "model/part_registry.h"
#include "model/run_state.h"
#include "support/schema_drawing.h"

#include <algorithm>

namespace mivo::testing {
namespace {

const Block* First(const Block& b) {
    for (const Block* input : b.inputs)
        if (input) return input;
    return nullptr;
}

class TrapezoidIntegrator final : public ParamBlock {
public:
    TrapezoidIntegrator() {
        paramCount = 2;
        params = {1.0, 0.0, 0.0, 0.0};
        stepped = 0;
    }
    void Draw(const Rect&, Canvas&) const override {}
    std::string GetParamName(int index) const override { return index == 0 ? "Коэф.усиления K" : "Начал.усл."; }
    void Reset() override {
        integral_ = previous_ = output = params[1];
    }
    void Tick() override {
        if (const Block* in = First(*this)) {
            integral_ += (in->output + previous_) * 0.5 * timeStep;
            previous_ = in->output;
        }
        output = integral_ * params[0];
    }

private:
    double integral_ = 0.0, previous_ = 0.0;
};

class EulerLag final : public ParamBlock {
public:
    EulerLag() {
        paramCount = 3;
        params = {1.0, 1.0, 0.0, 0.0};
        stepped = 0;
    }
    void Draw(const Rect&, Canvas&) const override {}
    double MaxStep() const override { return 0.1 * params[0]; }
    void Reset() override {
        output = params[2];
        state_ = params[2] / params[1];
    }
    void Tick() override {
        const Block* in = First(*this);
        const double a = std::min(timeStep / params[0], 1.0);
        state_ += ((in ? in->output : 0.0) - state_) * a;
        output = state_ * params[1];
    }

private:
    double state_ = 0.0;
};

}  // namespace

void InstallTestLinks() {
    InstallBlockLibrary();
    InstallPartFactory(kTestIntegratorCode, []() -> std::unique_ptr<Part> { return std::make_unique<TrapezoidIntegrator>(); });
    InstallPartFactory(kTestLagCode, []() -> std::unique_ptr<Part> { return std::make_unique<EulerLag>(); });
}

std::unique_ptr<Schema> IntegralLoop(double ki, double step) {
    auto schema = DrawSchema(
        "0 lR 2 lR 7 lR 10 lR 10 lB\n"
        ". . rT rL rL rL rL rL rL tL");
    MarkPoint(*schema, 0, 3, 0);
    IntegratorGain(*schema) = ki;
    schema->step = step;
    schema->autoStep = 0;
    return schema;
}

double& IntegratorGain(Schema& loop) {
    return dynamic_cast<ParamBlock&>(*loop.At(kIntegratorCol, 0)).params[0];
}

}  // namespace mivo::testing
