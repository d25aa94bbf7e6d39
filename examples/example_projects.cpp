// Each sample is a text drawing of the schema with its parameters, view points and times.
#include "example_projects.h"

#include "intelligent_examples.h"
#include "plugin_example.h"

#include "model/part.h"
#include "model/project_file.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include <functional>
#include <memory>

namespace mivo::examples {
namespace {

void SetParam(Schema& schema, int col, int row, int index, double value) {
    dynamic_cast<ParamBlock&>(*schema.At(col, row)).params[static_cast<std::size_t>(index)] = value;
}

// An open chain of basic blocks: K1 = 1 through a gain of 2 (A), plus K2 = 0.5 (B), squared by a
// multiplier fed twice through a junction (C). Every value is constant: A = 2, B = 2.5, C = 6.25.
std::unique_ptr<Schema> OpenLoop(double& pageLength) {
    auto schema = testing::DrawSchema(
        "0 lR 6 lR 1 lB . . .\n"
        ". . . . bT tRB* lR 34 lR\n"
        ". . . . 0 tR lR lT .",
        0, 0);
    SetParam(*schema, 2, 0, 0, 2.0);
    SetParam(*schema, 4, 2, 0, 0.5);
    testing::MarkPoint(*schema, 0, 3, 0);
    testing::MarkPoint(*schema, 1, 5, 0);
    testing::MarkPoint(*schema, 2, 8, 1);
    schema->step = 0.01;
    schema->autoStep = 0;
    pageLength = 1.0;
    return schema;
}

// The body of macro_chain.mv, kept in a project of its own: the macro's left input through a gain of 2,
// plus 0.5 from a constant below.
std::unique_ptr<Schema> MacroChainBody(double& pageLength) {
    auto schema = testing::DrawSchema(
        "M1 lR 6 lR 1 lR M3\n"
        ". . . . bT . .\n"
        ". . . . 0 . .",
        0, 0);
    SetParam(*schema, 2, 0, 0, 2.0);
    SetParam(*schema, 4, 2, 0, 0.5);
    pageLength = 1.0;
    return schema;
}

// K = 1 into a macro block whose body is macro_chain_body.mv (A = 2.5), then a gain of 4 (B = 10).
std::unique_ptr<Schema> MacroChain(double& pageLength) {
    auto schema = testing::DrawSchema("0 lR @macro_chain_body.mv lR 6 lR", 0, 0);
    testing::MarkPoint(*schema, 0, 3, 0);
    SetParam(*schema, 4, 0, 0, 4.0);
    testing::MarkPoint(*schema, 1, 5, 0);
    schema->step = 0.01;
    schema->autoStep = 0;
    pageLength = 1.0;
    return schema;
}

// The plant of macro_loop.mv, kept in a project of its own: a first-order lag 1 / (s + 1) between the
// macro's left input and its output.
std::unique_ptr<Schema> MacroLoopPlant(double& pageLength) {
    auto schema = testing::DrawSchema("M1 lR 10 lR M3", 0, 0);
    pageLength = 1.0;
    return schema;
}

// first_order_loop.mv with its plant in a macro block whose body is macro_loop_plant.mv: the same loop,
// so the same response (A = 0.8 (1 - exp(-5 t))).
std::unique_ptr<Schema> MacroLoop(double& pageLength) {
    auto schema = testing::DrawSchema(
        "0 lR 2 lR 6 lR @macro_loop_plant.mv lR lRB* lR\n"
        ". . Tr Lr Lr Lr Lr Lr tL .");
    SetParam(*schema, 4, 0, 0, 4.0);
    testing::MarkPoint(*schema, 0, 9, 0);
    testing::MarkPoint(*schema, 1, 3, 0);
    schema->step = 0.01;
    schema->autoStep = 0;
    pageLength = 2.0;
    return schema;
}

// A first-order plant K / (T s + 1) with K = 1, T = 1 under a proportional controller of gain 4 in a
// unity negative feedback loop, set point 1: A, the output, rises as 0.8 (1 - exp(-5 t)); B is the error.
std::unique_ptr<Schema> FirstOrderLoop(double& pageLength) {
    auto schema = testing::DrawSchema(
        "0 lR 2 lR 6 lR 10 lR lRB* lR\n"
        ". . Tr Lr Lr Lr Lr Lr tL .");
    SetParam(*schema, 4, 0, 0, 4.0);
    testing::MarkPoint(*schema, 0, 9, 0);
    testing::MarkPoint(*schema, 1, 3, 0);
    schema->step = 0.01;
    schema->autoStep = 0;
    pageLength = 2.0;
    return schema;
}

// The step response (A) of an oscillatory link K / (T^2 s^2 + 2 xi T s + 1), T = 0.1, xi = 0.2: it
// overshoots to about 1.53 near t = 0.32 and rings down around 1; the step is chosen automatically.
std::unique_ptr<Schema> OscillatoryStep(double& pageLength) {
    auto schema = testing::DrawSchema("0 lR 11 lR");
    SetParam(*schema, 2, 0, 0, 0.1);
    SetParam(*schema, 2, 0, 1, 0.2);
    testing::MarkPoint(*schema, 0, 3, 0);
    schema->step = 0.0;  // stored as 0: the reader turns the automatic step on
    pageLength = 2.0;
    return schema;
}

// A two-position relay with hysteresis (levels +-1, switching at +-0.1) driving an aperiodic link
// (K = 1, T = 0.5) towards the set point 0.5: the output (A) rises, then settles into an oscillation
// about 0.5 while the relay (B) keeps switching.
std::unique_ptr<Schema> RelayOscillation(double& pageLength) {
    auto schema = testing::DrawSchema(
        "0 lR 2 lR 24 lR 10 lR lRB* lR\n"
        ". . Tr Lr Lr Lr Lr Lr tL .");
    SetParam(*schema, 0, 0, 0, 0.5);
    SetParam(*schema, 6, 0, 0, 0.5);
    testing::MarkPoint(*schema, 0, 9, 0);
    testing::MarkPoint(*schema, 1, 5, 0);
    schema->step = 0.01;
    schema->autoStep = 0;
    pageLength = 10.0;
    return schema;
}

// A limit (slope 1, saturating at +-1) before three lags 4 / (s + 1) * 1 / (s + 1) * 1 / (s + 1), in a unity
// negative feedback loop driven by a constant 0.5: a loop the Popov criterion proves absolutely stable. B is the
// limit's input, A the loop's output.
std::unique_ptr<Schema> SaturationLoop(double& pageLength) {
    auto schema = testing::DrawSchema(
        "0 lR 2 lR 21 lR 10 lR 10 lR 10 lR lRB* lR\n"
        ". . Tr Lr Lr Lr Lr Lr Lr Lr Lr Lr tL .");
    SetParam(*schema, 0, 0, 0, 0.5);
    SetParam(*schema, 6, 0, 1, 4.0);
    testing::MarkPoint(*schema, 0, 13, 0);
    testing::MarkPoint(*schema, 1, 3, 0);
    schema->step = 0.01;
    schema->autoStep = 0;
    pageLength = 20.0;
    return schema;
}

// A PI controller 2 + 2 / s on the plant 1 / (s + 1) in a unity negative feedback loop, driven by a
// meander of amplitude 1 and half period 2.5 as its set point. The controller's zero cancels the plant's
// pole, so the output (A) follows the set point as 2 / (s + 2): in each half period an exponential of
// time constant 0.5 toward the meander's level, -1 first. B is the set point, C the error.
std::unique_ptr<Schema> PiLoopMeander(double& pageLength) {
    auto schema = testing::DrawSchema(
        "30 lR 2 lR lRB* lR 6 lR 1 lR 10 lR lRB* lR\n"
        ". . bT . tB . . . bT . . . tB .\n"
        ". . bT . tR lR 7 lR lT . . . tB .\n"
        ". . rT rL rL rL rL rL rL rL rL rL tL .");
    SetParam(*schema, 0, 0, 1, 2.5);  // the meander's half period
    SetParam(*schema, 6, 0, 0, 2.0);  // proportional gain
    SetParam(*schema, 6, 2, 0, 2.0);  // integral gain
    testing::MarkPoint(*schema, 0, 13, 0);
    testing::MarkPoint(*schema, 1, 1, 0);
    testing::MarkPoint(*schema, 2, 3, 0);
    schema->step = 0.01;
    schema->autoStep = 0;
    pageLength = 10.0;
    return schema;
}

// A rising ramp (A, a sawtooth from -1 over a half period of 4) switches the structure at the threshold
// 0, at t = 2: up to then the switch-off block passes the constant 0.5, after it the switch-on block
// passes a harmonic of 1 Hz; their sum (C) changes from the one to the other. B is the switch-on output.
std::unique_ptr<Schema> ThresholdSwitch(double& pageLength) {
    auto schema = testing::DrawSchema(
        "115 lR 35 lR 1 lR\n"
        ". . bT . bT .\n"
        "0 lR lbTR lR 36 .\n"
        ". . bTR* lR lT .\n"
        ". . 29 . . .");
    SetParam(*schema, 0, 2, 0, 0.5);
    SetParam(*schema, 2, 4, 1, 4.0);
    testing::MarkPoint(*schema, 0, 3, 3);
    testing::MarkPoint(*schema, 1, 3, 0);
    testing::MarkPoint(*schema, 2, 5, 0);
    schema->step = 1.0 / 64;  // a power of two: a step lands exactly on the switching time
    schema->autoStep = 0;
    pageLength = 4.0;
    return schema;
}

// An integral controller Ki / s around the plant 1 / (s + 1)^2 in unity feedback under a unit step: the
// loop to tune with `mivo-batch optimise`. The integral of the squared error (A) is least at Ki = 2/3;
// the sample starts from Ki = 1.
std::unique_ptr<Schema> IntegralTuning(double& pageLength) {
    auto schema = testing::DrawSchema(
        "0 lR 2 lR 7 lR 10 lR 10 lB\n"
        ". . rT rL rL rL rL rL rL tL");
    testing::MarkPoint(*schema, 0, 3, 0);
    testing::MarkPoint(*schema, 1, 9, 0);
    schema->step = 0.01;
    schema->autoStep = 0;
    pageLength = 20.0;
    return schema;
}

struct Example {
    const char* name;
    std::function<std::unique_ptr<Schema>(double& pageLength)> make;
};

const std::vector<Example>& Examples() {
    static const std::vector<Example> examples = {{"open_loop.mv", OpenLoop},
                                                  {"macro_chain_body.mv", MacroChainBody},
                                                  {"macro_chain.mv", MacroChain},
                                                  {"first_order_loop.mv", FirstOrderLoop},
                                                  {"oscillatory_step.mv", OscillatoryStep},
                                                  {"relay_oscillation.mv", RelayOscillation},
                                                  {"saturation_loop.mv", SaturationLoop},
                                                  {"plugin_atan2.mv", PluginAtan2},
                                                  {"pi_loop_meander.mv", PiLoopMeander},
                                                  {"threshold_switch.mv", ThresholdSwitch},
                                                  {"integral_tuning.mv", IntegralTuning},
                                                  {"macro_loop_plant.mv", MacroLoopPlant},
                                                  {"macro_loop.mv", MacroLoop},
                                                  {"fuzzy_first_order_loop.mv", FuzzyFirstOrderLoop},
                                                  {"pwm_loop.mv", PwmLoop},
                                                  {"trained_neural_controller.mv", TrainedNeuralController}};
    return examples;
}

}  // namespace

std::vector<std::string> ExampleNames() {
    std::vector<std::string> names;
    for (const Example& e : Examples()) names.emplace_back(e.name);
    return names;
}

bool WriteExamples(const std::string& folder) {
    const double savedEndTime = endTime;
    bool ok = true;
    for (const Example& e : Examples()) {
        auto schema = e.make(endTime);
        ok = WriteProject(*schema, folder + "/" + e.name) && ok;
    }
    endTime = savedEndTime;
    return ok;
}

}  // namespace mivo::examples
