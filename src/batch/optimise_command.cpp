// The optimise command: load, mark, compile, check the run, search, report, write.
#include "batch/optimise_command.h"

#include "batch/batch_commands.h"
#include "batch/batch_project.h"
#include "batch/stream_user_interface.h"
#include "model/compiler.h"
#include "model/macro_block.h"
#include "model/number_text.h"
#include "model/part.h"
#include "model/project_file.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "optimisation/marked_parameters.h"
#include "optimisation/optimisation_run.h"
#include "optimisation/optimisation_state.h"
#include "optimisation/run_rules.h"

#include <ostream>

namespace mivo::batch {
namespace {

// Tunes marked block parameters of a project by repeated evaluation and reports the values found.
// OptimiseProject marks the parameters, compiles, settles and checks the step, then fills shared
// state (optItems, optimisationSettings, endTime, errorPoint) before it starts the search. On a
// terminal the search's progress callback reaches the bar, which draws from the monitor's estimate
// through a reference, so the monitor has to outlive the bar.
class OptimiseProgressBar {
public:
    OptimiseProgressBar(std::ostream& err, const ProgressEstimate& estimate) : err_(err), estimate_(estimate) {}
    ~OptimiseProgressBar() { Clear(); }
    // Erases only what was drawn, so a run without a terminal emits no escape codes. Resetting the
    // flag makes a second call harmless, such as the destructor's after an explicit Clear.
    void Clear() {
        if (drawn_) err_ << "\r\033[K" << std::flush;
        drawn_ = false;
    }
    bool operator()(int percent) {
        constexpr int kWidth = 40;
        // Integer scaling of the gauge to 40 cells: half of kGaugeRange fills 20. The gauge must
        // stay within 0 and kGaugeRange, since both string lengths below are cast to an unsigned
        // type.
        const int filled = estimate_.gauge() * kWidth / kGaugeRange;
        // The carriage return redraws over the previous bar, and the closing escape erases what is
        // left of a longer earlier text.
        err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << percent
             << "%  Осталось времени: " << estimate_.timeText() << "\033[K" << std::flush;
        drawn_ = true;
        return true;
    }

private:
    std::ostream& err_;
    const ProgressEstimate& estimate_;
    bool drawn_ = false;
};

}  // namespace

int OptimiseProject(const OptimiseOptions& options, std::ostream& out, std::ostream& err, bool terminal) {
    StreamUserInterface ui(err);
    auto project = BatchProject::Read(options.project);
    if (!project) return kExitFile;
    Schema& schema = project->schema();

    for (const OptimiseParam& p : options.params) {
        ParamBlock* block = project->ParameterBlock(p.col, p.row, p.index, err);
        if (!block) return kExitUsage;
        // Index 2 sets the bit of value 4. The OR keeps bits that are already set, so several
        // --param options on one block add up.
        block->optMask = static_cast<std::uint8_t>(block->optMask | 1u << p.index);
    }
    if (options.step) {
        // A given step replaces the project's and clears autoStep with it, both before compiling
        // and before ChooseStep.
        schema.step = *options.step;
        schema.autoStep = 0;
    }
    if (const ModelFault fault = CompileForRun(schema)) {
        err << "mivo-batch: " << fault.Describe() << project->WhereIs(fault) << '\n';
        return kExitModelFault;
    }
    if (const ModelFault fault = ChooseStep(schema)) {
        err << "mivo-batch: the step " << FormatNumber(schema.step) << " s is not a positive number\n";
        return kExitModelFault;
    }
    if (std::string bad = CheckHorizon(options.horizon); !bad.empty()) {
        err << "mivo-batch: --horizon: " << bad << '\n';
        return kExitUsage;
    }
    // The step is checked only after ChooseStep has settled it, and against a horizon that has
    // already passed its own check.
    if (std::string bad = CheckStep(schema.step, options.horizon); !bad.empty()) {
        err << "mivo-batch: the step " << FormatNumber(schema.step) << " s: " << bad
            << " (from 1e-10 to the horizon)\n";
        return kExitUsage;
    }
    endTime = options.horizon;

    // The table in the order the blocks are evaluated; the ranges given go to their parameters' entries,
    // the others keep the table's first range. Each command starts from the program's defaults.
    optItems.fill({});
    optimisationSettings = {};
    const std::vector<MarkedParameter> marked = ListMarkedParameters(schema);
    // This has to follow the reset of optItems above, which would wipe the entries. Entry k of
    // optItems belongs to marked[k], and the loop below relies on that pairing.
    FillOptItems(marked);
    for (std::size_t k = 0; k < marked.size(); ++k)
        for (const OptimiseParam& p : options.params)
            if (p.hasRange && marked[k].block == schema.At(p.col, p.row) && marked[k].index == p.index) {
                // Matching by block and index is needed because marked follows evaluation order,
                // not the order of the options: a parameter named second may own entry 0.
                optItems[k].rangeType = p.log ? kLogRange : kLinearRange;
                optItems[k].lower = p.lower;
                optItems[k].upper = p.upper;
            }
    if (options.method) optimisationSettings.method = *options.method;
    if (options.criterion) optimisationSettings.criterion = *options.criterion;
    errorPoint = options.point;
    networkMode = 0;

    // Comes after the settings and the table are complete, because the estimate depends on both.
    if (!CheckSearchLength(EstimateEvaluations(optimisationSettings, optItemCount), endTime, schema.step, err))
        return kExitUsage;

    RunMonitor monitor;
    // Declared after the monitor so that it is destroyed first, while the estimate it refers to
    // still exists.
    OptimiseProgressBar bar(err, monitor.estimate);
    if (terminal) monitor.progress = [&bar](int percent) { return bar(percent); };
    const OptimisationOutcome outcome = RunOptimisation(schema, monitor);
    // Done before the outcome is examined, so every return below leaves the macro copies released.
    ReleaseMacroCopies(schema);
    // The bar is erased before any message, which would otherwise start on the bar's own line.
    bar.Clear();
    if (!outcome.refusal.empty()) {
        err << "mivo-batch: " << outcome.refusal << '\n';
        return kExitUsage;
    }
    if (!outcome.found) {
        err << "mivo-batch: every evaluation failed (the run diverges or raises an arithmetic fault); "
               "the parameters keep their values\n";
        return kExitModelFault;
    }

    out << "criterion: " << FormatNumber(outcome.criterion) << '\n';
    out << "evaluations: " << outcome.evaluations << '\n';
    // Lists the parameters in the order of the command line and reads their values from the
    // schema's blocks. The cast to a reference relies on ParameterBlock having accepted each of
    // these cells earlier.
    for (const OptimiseParam& p : options.params) {
        const auto& block = dynamic_cast<const ParamBlock&>(*schema.At(p.col, p.row));
        out << "column " << p.col << ", row " << p.row << ": " << block.GetName() << ": " << block.GetParamName(p.index)
            << " = " << FormatNumber(block.params[static_cast<std::size_t>(p.index)]) << '\n';
    }
    // The results are already printed, so a failed write costs the file but not the numbers.
    if (options.out && !WriteProject(schema, *options.out)) return kExitFile;
    return kExitOk;
}

}  // namespace mivo::batch
