// The samples with intelligent and pulse blocks, drawn as text with their settings.
#include "intelligent_examples.h"

#include "blocks/fuzzy_controller_block.h"
#include "blocks/neural_net_block.h"
#include "blocks/pwm_modulator.h"
#include "fuzzy/rule_parser.h"
#include "model/compiler.h"
#include "model/run.h"
#include "neural/network_training.h"
#include "optimisation/optimisation_state.h"
#include "support/schema_drawing.h"

namespace mivo::examples {
namespace {

MembershipFunction Triangle(const char* name, int variable, double centre, double halfWidth) {
    MembershipFunction f;
    f.name = name;
    f.variable = variable;
    f.points = {{centre - halfWidth, 0}, {centre, 1}, {centre + halfWidth, 0}};
    return f;
}

}  // namespace

// A first-order plant 1 / (s + 1) regulated by a fuzzy controller of the error (its left input, X2):
// negative, zero and positive errors ask for outputs around -4, 0 and 4, set point 1. A is the plant's
// output, B the error.
std::unique_ptr<Schema> FuzzyFirstOrderLoop(double& pageLength) {
    auto schema = testing::DrawSchema(
        "0 lR 2 lR 38 lR 10 lR lRB* lR\n"
        ". . Tr Lr Lr Lr Lr Lr tL .");
    auto& fuzzy = dynamic_cast<FuzzyController&>(*schema->At(4, 0));
    FuzzyModel& m = fuzzy.model;
    AddFunction(m, Triangle("N", 1, -1, 1));
    AddFunction(m, Triangle("Z", 1, 0, 1));
    AddFunction(m, Triangle("P", 1, 1, 1));
    AddFunction(m, Triangle("YN", 3, -4, 2));
    AddFunction(m, Triangle("YZ", 3, 0, 2));
    AddFunction(m, Triangle("YP", 3, 4, 2));
    for (const char* rule : {"ЕСЛИ X2 ЕСТЬ N ТО Y ЕСТЬ YN", "ЕСЛИ X2 ЕСТЬ Z ТО Y ЕСТЬ YZ", "ЕСЛИ X2 ЕСТЬ P ТО Y ЕСТЬ YP"})
        ParseRule(m, rule);
    testing::MarkPoint(*schema, 0, 9, 0);
    testing::MarkPoint(*schema, 1, 3, 0);
    schema->step = 0.01;
    schema->autoStep = 0;
    pageLength = 5.0;
    return schema;
}

// A bipolar PWM of period 0.1 driving the plant 1 / (s + 1) in a unity feedback loop with a gain of 4,
// set point 1: the plant (A) settles near 0.8 with a ripple of the period; B is the pulse train.
std::unique_ptr<Schema> PwmLoop(double& pageLength) {
    auto schema = testing::DrawSchema(
        "0 lR 2 lR 6 lR 100 lR 10 lR lRB* lR\n"
        ". . Tr Lr Lr Lr Lr Lr Lr Lr tL .");
    dynamic_cast<ParamBlock&>(*schema->At(4, 0)).params[0] = 4.0;
    auto& pwm = dynamic_cast<PwmModulator&>(*schema->At(6, 0));
    pwm.period = 0.1;
    pwm.saturation = 4.0;
    pwm.amplitude = 4.0;
    testing::MarkPoint(*schema, 0, 11, 0);
    testing::MarkPoint(*schema, 1, 7, 0);
    schema->step = 0.001;
    schema->autoStep = 0;
    pageLength = 5.0;
    return schema;
}

// A network controller of the error driving an integrating plant, trained when the sample is made so
// that the plant's output (A) follows the set point 1 given again at B.
std::unique_ptr<Schema> TrainedNeuralController(double& pageLength) {
    auto schema = testing::DrawSchema(
        "0 lR 2 lR 102 lR 7 lR lRB* lR\n"
        ". . Tr Lr Lr Lr Lr Lr tL .\n"
        "0 lR . . . . . . . .");
    testing::MarkPoint(*schema, 0, 7, 0);
    testing::MarkPoint(*schema, 1, 1, 2);
    schema->step = 0.01;
    schema->autoStep = 0;
    pageLength = 3.0;
    if (CompileForRun(*schema)) return schema;  // drawn wrongly: the sample shows the fault untrained
    auto& block = dynamic_cast<NeuralNetBlock&>(*schema->At(4, 0));
    NeuralNetwork* networks[] = {&block.network};
    optItems.fill({});
    optimisationSettings = {};
    TrainingSettings settings;
    settings.horizon = pageLength;
    RunMonitor monitor;
    TrainNetworks(*schema, networks, settings, monitor);
    ClearError();
    return schema;
}

}  // namespace mivo::examples
