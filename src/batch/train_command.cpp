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
#include "model/view_point.h"
#include "neural/network_training.h"
#include "optimisation/optimisation_state.h"

#include <ostream>

namespace mivo::batch {
bool ParseTrain(const std::vector<std::string>& args, TrainOptions& options, std::string& error) {
    bool hasHorizon = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            if (!options.project.empty()) return error = "more than one project: " + arg, false;
            options.project = arg;
            continue;
        }
        if (i + 1 >= args.size()) return error = arg + " needs a value", false;
        const std::string& value = args[++i];
        if (arg == "--point" || arg == "--reference") {
            const auto letter = ParsePointLetter(value);
            if (!letter) return error = arg + " takes one letter A to L", false;
            (arg == "--point" ? options.outputPoint : options.referencePoint) = *letter;
        } else if (arg == "--horizon" || arg == "--step" || arg == "--min" || arg == "--max") {
            const auto number = ReadNumber(value);
            if (!number) return error = arg + " takes a number", false;
            if (arg == "--horizon") options.horizon = *number, hasHorizon = true;
            else if (arg == "--step") options.step = *number;
            else if (arg == "--min") options.minWeight = *number;
            else options.maxWeight = *number;
        } else if (arg == "--method") {
            if (value == "probe") options.method = 0;
            else if (value == "coordinate") options.method = 1;
            else if (value == "gradient") options.method = 2;
            else return error = "--method takes probe, coordinate or gradient", false;
        } else if (arg == "--out") {
            options.out = value;
        } else {
            return error = "unknown option " + arg, false;
        }
    }
    if (options.project.empty()) return error = "train needs a project", false;
    if (options.outputPoint < 0) return error = "train needs --point", false;
    if (!hasHorizon) return error = "train needs --horizon", false;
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
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col)
            if (auto* block = dynamic_cast<NeuralNetBlock*>(schema.At(col, row))) networks.push_back(&block->network);
    if (networks.empty()) {
        err << "mivo-batch: the project holds no neural network block\n";
        return kExitUsage;
    }
    if (options.step) {
        schema.step = *options.step;
        schema.autoStep = 0;
    }
    if (const ModelFault fault = CompileForRun(schema)) {
        err << "mivo-batch: " << fault.Describe() << project->WhereIs(fault) << '\n';
        return kExitModelFault;
    }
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
    optItems.fill({});
    optimisationSettings = {};
    if (options.method) optimisationSettings.method = *options.method;

    RunMonitor monitor;
    const TrainingOutcome outcome = TrainNetworks(schema, networks, settings, monitor);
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
    if (options.out && !WriteProject(schema, *options.out)) return kExitFile;
    return kExitOk;
}

}  // namespace mivo::batch
