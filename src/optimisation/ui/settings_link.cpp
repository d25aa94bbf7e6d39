// Copying the optimiser's settings between the engine and the settings file.
#include "optimisation/ui/settings_link.h"

#include "optimisation/optimisation_settings.h"
#include "widgets/logic/settings.h"

namespace mivo {

// Every setting is carried across by plain assignment, without a range check or conversion here.
// The two functions mirror each other field by field, so a setting added to one needs its
// counterpart in the other or it is lost on the way from file to run and back. The weights are
// separate fields on the file side and indexed lists on the run side.
void TakeOptimisationSettings(const WorkbenchSettings& from, OptimisationSettings& to) {
    to.criterion = from.optCriterion;
    to.method = from.optMethod;
    to.ZondCount = from.zondCount;
    to.ZondIterCount = from.zondIterCount;
    to.SpeedDown = from.speedDown;
    to.SpeedDownIters = from.speedDownIters;
    to.SpeedDownSingleIters = from.speedDownSingleIters;
    to.SpeedDownEps = from.speedDownEps;
    to.GradDownVolum = from.gradDownVolume;
    to.GradDownIters = from.gradDownIters;
    to.GradDownEps = from.gradDownEps;
    to.weights1 = {from.weight1Y, from.weight1DY};
    to.weights2 = {from.weight2Y, from.weight2DY, from.weight2D2Y};
}

void GiveOptimisationSettings(const OptimisationSettings& from, WorkbenchSettings& to) {
    to.optCriterion = from.criterion;
    to.optMethod = from.method;
    to.zondCount = from.ZondCount;
    to.zondIterCount = from.ZondIterCount;
    to.speedDown = from.SpeedDown;
    to.speedDownIters = from.SpeedDownIters;
    to.speedDownSingleIters = from.SpeedDownSingleIters;
    to.speedDownEps = from.SpeedDownEps;
    to.gradDownVolume = from.GradDownVolum;
    to.gradDownIters = from.GradDownIters;
    to.gradDownEps = from.GradDownEps;
    // Indexes follow the order in which the lists are filled above: value weight first, then DY,
    // then D2Y.
    to.weight1Y = from.weights1[0];
    to.weight1DY = from.weights1[1];
    to.weight2Y = from.weights2[0];
    to.weight2DY = from.weights2[1];
    to.weight2D2Y = from.weights2[2];
}

}  // namespace mivo
