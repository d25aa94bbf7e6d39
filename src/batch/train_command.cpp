// The train command: parse, load, compile, train the network blocks, report, write.
#include "batch/train_command.h"

#include "batch/batch_options.h"

#include "batch/batch_commands.h"
#include "batch/batch_project.h"
#include "batch/stream_user_interface.h"
#include "blocks/neural_net_block.h"
#include "model/compiler.h"
#include "model/number_text.h"
#include "model/project_file.h"
#include "model/run.h"
#include "model/schema.h"
#include "neural/network_training.h"
#include "optimisation/optimisation_state.h"

#include <ostream>

namespace mivo::batch {
namespace {

// ReadTrain looks the values up by these names. It does not test whether the point and the horizon
// are present: that rests on their required flags, and without them the defaults of TrainOptions,
// -1 and 0, would stay.
constexpr Option kTrainOptions[] = {
    {.name = "--point", .value = "A", .help = "the output of the network, or of the plant it drives", .required = true},
    {.name = "--horizon", .value = "SECONDS", .help = "the run time of one evaluation", .required = true},
    {.name = "--reference", .value = "B", .help = "the reference signal (B by default)"},
    {.name = "--step", .value = "SECONDS", .help = "the step of the run (the project's by default)"},
    {.name = "--min", .value = "WEIGHT", .help = "the smallest weight searched"},
    {.name = "--max", .value = "WEIGHT", .help = "the largest weight searched"},
    {.name = "--method", .value = "probe|coordinate|gradient", .help = "the search method (coordinate by default)"},
    {.name = "--out", .value = "OUT.mv", .help = "write the trained project"},
};

}  // namespace

constinit const CommandSyntax kTrainCommand{
    .verb = "train", .operands = "PROJECT.mv", .needs = "a project", .options = kTrainOptions};

// Fills the options as it goes, so after a failure those read earlier are already set. Numbers are
// checked only for being readable, not for their range.
bool ReadTrain(const ParsedArguments& args, TrainOptions& options, std::string& error) {
    options.project = args.operands[0];
    for (const char* name : {"--point", "--reference"})
        if (const std::string* value = args.Value(name)) {
            const auto letter = ParsePointLetter(*value);
            // The comma operator stores the message first and then makes false the returned value.
            // The line below compares through string_view because two character pointers would be
            // compared by address, not by text.
            if (!letter) return error = std::string(name) + " takes one letter A to L", false;
            (name == std::string_view("--point") ? options.outputPoint : options.referencePoint) = *letter;
        }
    for (const char* name : {"--horizon", "--step", "--min", "--max"})
        if (const std::string* value = args.Value(name)) {
            const auto number = ReadNumber(*value);
            if (!number) return error = std::string(name) + " takes a number", false;
            const std::string_view which = name;
            if (which == "--horizon") {
                options.horizon = *number;
            } else if (which == "--step") {
                // The step and the two weight limits are optionals, so an option that was not
                // given stays distinct from zero. The final branch takes every name that is not
                // tested before it: a name added to the loop needs its own test, or it would land
                // in the largest weight.
                options.step = *number;
            } else {
                (which == "--min" ? options.minWeight : options.maxWeight) = *number;
            }
        }
    if (const std::string* value = args.Value("--method")) {
        options.method = ParseMethod(*value);
        // This asks whether a method is present, not whether it is nonzero, so a method numbered 0
        // passes.
        if (!options.method) return error = "--method takes probe, coordinate or gradient", false;
    }
    if (const std::string* value = args.Value("--out")) options.out = *value;
    return true;
}

int TrainProject(const TrainOptions& options, std::ostream& out, std::ostream& err) {
    StreamUserInterface ui(err);
    auto project = BatchProject::Read(options.project);
    if (!project) return kExitFile;
    Schema& schema = project->schema();

    // The networks of the project's own cells, row by row; those inside macro bodies live in copies
    // that a compile makes and drops, so their training could not be kept.
    std::vector<NeuralNetwork*> networks;
    // The cast gives null for an empty cell or another block type. The list points into the blocks
    // themselves, so the training changes the same networks that WriteProject saves, and the
    // blocks must stay in place until then.
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col)
            if (auto* block = dynamic_cast<NeuralNetBlock*>(schema.At(col, row))) networks.push_back(&block->network);
    if (networks.empty()) {
        err << "mivo-batch: the project holds no neural network block\n";
        return kExitUsage;
    }
    // This has to precede the compile and ChooseStep: block checks such as the delay link's use
    // the planned step, and with automatic choice left on the given value would be replaced. The
    // change is made in the schema that is written later.
    if (options.step) {
        schema.step = *options.step;
        schema.autoStep = 0;
    }
    if (const ModelFault fault = CompileForRun(schema)) {
        err << "mivo-batch: " << fault.Describe() << project->WhereIs(fault) << '\n';
        return kExitModelFault;
    }
    // True means failure here, as with the compile above. After success schema.step is the step of
    // the run, which the length check below needs.
    if (ChooseStep(schema)) {
        err << "mivo-batch: the step " << FormatNumber(schema.step) << " s is not a positive number\n";
        return kExitModelFault;
    }

    TrainingSettings settings;
    settings.minWeight = options.minWeight.value_or(settings.minWeight);
    settings.maxWeight = options.maxWeight.value_or(settings.maxWeight);
    settings.horizon = options.horizon;
    settings.outputPoint = options.outputPoint;
    settings.referencePoint = options.referencePoint;
    // Both are state shared beyond this function, so they are cleared of earlier contents first.
    // The method must be set after the reset, which would otherwise wipe it, and before
    // EstimateEvaluations reads the settings.
    optItems.fill({});
    optimisationSettings = {};
    if (options.method) optimisationSettings.method = *options.method;

    // The training itself refuses more weights than the search table holds.
    std::size_t weights = 0;
    for (const NeuralNetwork* network : networks) weights += WeightTotal(*network);
    // With too many weights the length check is skipped and TrainNetworks is left to give its
    // refusal. The capacity test comes first in the condition, so the conversion to int only sees
    // totals within the table.
    if (weights <= kOptItemCapacity &&
        !CheckSearchLength(EstimateEvaluations(optimisationSettings, static_cast<int>(weights)), settings.horizon,
                           schema.step, err))
        return kExitUsage;

    RunMonitor monitor;
    const TrainingOutcome outcome = TrainNetworks(schema, networks, settings, monitor);
    // A refusal is tested before the result of the run and counts as a usage error; a search in
    // which no evaluation succeeded is a model fault.
    if (!outcome.refusal.empty()) {
        err << "mivo-batch: " << outcome.refusal << '\n';
        return kExitUsage;
    }
    if (!outcome.run.found) {
        err << "mivo-batch: every evaluation failed (the run diverges or raises an arithmetic fault); "
               "the weights keep their values\n";
        return kExitModelFault;
    }
    out << "criterion: " << FormatNumber(outcome.run.criterion) << '\n';
    out << "evaluations: " << outcome.run.evaluations << '\n';
    out << "networks: " << networks.size() << ", weights: " << optItemCount << '\n';
    // Reached only when the search found a result, so a failed training leaves an existing output
    // file alone. If the write fails, the criterion has already been printed and the exit status
    // alone tells of it here.
    if (options.out && !WriteProject(schema, *options.out)) return kExitFile;
    return kExitOk;
}

}  // namespace mivo::batch
