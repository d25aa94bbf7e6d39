// mivo-batch commands: load a project, prepare it as the transient view does, run and report.
#include "batch/batch_commands.h"

#include "batch/batch_plugins.h"
#include "batch/batch_project.h"
#include "batch/stream_user_interface.h"
#include "model/compiler.h"
#include "model/macro_block.h"
#include "model/number_text.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "platform/output_file.h"

#include <cmath>
#include <ostream>

namespace mivo::batch {
namespace {

// Carries out the mivo-batch commands that write a project's transient response as CSV, list its
// contents or write it out again, each returning an exit status. Each command sets up a message
// interface on `err`, then the plug-in scope, and only then reads the project, so both are in
// place during the reading and outlive the project. A run then applies the step and page length
// asked for, compiles, checks the plug-ins, chooses the step, selects the points and checks the
// length before it simulates page by page. The page length is the shared variable endTime, not a
// field of the schema.
std::unique_ptr<BatchProject> Load(const std::string& path) { return BatchProject::Read(path); }

// Returns the exit status as well, so a caller can report and leave in one statement.
int ReportFault(const ModelFault& fault, std::ostream& err, const BatchProject& project) {
    err << "mivo-batch: " << fault.Describe() << project.WhereIs(fault) << '\n';
    return kExitModelFault;
}

// Restricts the study to the asked points by showing only them.
bool SelectPoints(BatchProject& project, const std::vector<int>& points, std::ostream& err) {
    // Checked before ShowOnly, so a refused list leaves the shown points as they were.
    if (!project.PointsMarked(points, err)) return false;
    project.project().ShowOnly(points);
    return true;
}

// Steps of `pages` pages: the first lasts `endTime`, each later one 5 % of it longer.
double StepsOfPages(int pages, double step) {
    // Three pages of 10 s at a step of 0.01 s last 10 + 10.5 + 11 = 31.5 s, which is 3150 steps. n
    // is a double because n * (n - 1) would overflow an int for large page counts.
    const double n = pages;
    return (n * endTime + 0.05 * endTime * n * (n - 1) / 2) / step;
}

class ProgressBar {
public:
    ProgressBar(std::ostream& err, bool shown) : err_(err), shown_(shown) {}
    ~ProgressBar() {
        // The line is wiped only if a bar was drawn, so an `err` that is not a terminal gets no
        // escape codes.
        if (drawn_) err_ << "\r\033[K" << std::flush;
    }
    bool operator()(int page, int pages, int percent) {
        if (!shown_) return true;
        constexpr int kWidth = 40;
        // At 50 percent this gives 20 marks and 20 spaces. percent must lie in 0 to 100, because a
        // negative count would turn huge in the cast to size_t.
        const int filled = percent * kWidth / 100;
        err_ << "\rpage " << page << '/' << pages << " [" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << percent << "%" << std::flush;
        drawn_ = true;
        return true;
    }

private:
    std::ostream& err_;
    bool shown_;
    bool drawn_ = false;
};

void WriteCsv(const TransientRun& run, std::ostream& out) {
    out << 't';
    for (std::uint8_t index : run.points) out << ',' << ViewPointLetter(index);
    out << '\n';
    const std::size_t width = run.points.size();
    for (std::int64_t j = 0; j < run.stepsDone(); ++j) {
        // The time is j times the step, not a running sum, so rounding errors do not build up over
        // a long run.
        out << FormatShortest(static_cast<double>(j) * run.step());
        // Samples lie row after row: with two points, row 3 is read from indexes 6 and 7.
        for (std::size_t k = 0; k < width; ++k)
            out << ',' << FormatShortest(run.samples.At(static_cast<std::size_t>(j) * width + k));
        out << '\n';
    }
}

}  // namespace

// A count that is NaN or infinite compares false and is refused.
bool WithinRunLength(double steps) { return steps <= static_cast<double>(Recorder::kMaxSamples); }

bool CheckSearchLength(double evaluations, double horizon, double step, std::ostream& err) {
    // A part step counts as a whole one: 1 s at 0.3 s takes 4 steps, so 100 evaluations count as
    // 400.
    const double steps = std::ceil(horizon / step);
    if (WithinRunLength(evaluations * steps)) return true;
    err << "mivo-batch: up to " << FormatNumber(evaluations) << " evaluations of " << FormatNumber(steps)
        << " steps of " << FormatNumber(step) << " s are more than a run may take (" << Recorder::kMaxSamples
        << " steps); use a larger step, a shorter horizon or fewer parameters\n";
    return false;
}

int RunProject(const RunOptions& options, std::ostream& out, std::ostream& err, bool terminal) {
    StreamUserInterface ui(err);
    BatchPlugins plugins(options.project, options.allowPlugins);
    auto project = Load(options.project);
    if (!project) return kExitFile;
    Schema* schema = &project->schema();
    // autoStep is cleared together with the new step, so the schema no longer marks its step as
    // chosen automatically.
    if (options.step) {
        schema->step = *options.step;
        schema->autoStep = 0;
    }
    // Set after the project is read, so that the command line has the last word.
    if (options.end) endTime = *options.end;
    // Tested even without an --end option, which also covers the project's own page length.
    if (!IsUsableStep(endTime)) {
        err << "mivo-batch: the page length " << FormatNumber(endTime) << " s is not a positive number\n";
        return kExitUsage;
    }

    if (const ModelFault fault = CompileForRun(*schema)) return ReportFault(fault, err, *project);
    // Checked after the compile, which reads the macro bodies.
    if (const int status = plugins.LoadStatus(err); status != kExitOk) return status;
    // Must come before StepsOfPages, which divides by the step.
    if (const ModelFault fault = ChooseStep(*schema)) {
        err << "mivo-batch: the step " << FormatNumber(schema->step) << " s is not a positive number\n";
        return ReportFault(fault, err, *project);
    }
    if (!SelectPoints(*project, options.points, err)) return kExitUsage;

    // Counted in a double, since a large page count can give more steps than an int holds. The
    // refusal comes before TransientRun is built.
    const double steps = StepsOfPages(options.pages, schema->step);
    if (!WithinRunLength(steps)) {
        err << "mivo-batch: " << FormatNumber(steps) << " steps of " << FormatNumber(schema->step)
            << " s are more than a run can record; use a larger step or fewer pages\n";
        return kExitUsage;
    }

    TransientRun run(*schema);
    // The check above counts steps, but the recorder holds one sample per point and step. Three
    // points over half of kMaxSamples steps need 1.5 times the room, so the run goes on with a
    // warning.
    if (run.points.size() * steps > static_cast<double>(Recorder::kMaxSamples))
        err << "mivo-batch: warning: the recorder holds at most " << Recorder::kMaxSamples
            << " samples; later ones are dropped\n";
    ProgressBar bar(err, terminal);
    int status = kExitOk;
    for (int page = 1; page <= options.pages; ++page) {
        const SegmentEnd end = run.RunSegment([&](int percent) { return bar(page, options.pages, percent); });
        // A fault ends the paging but not the command: the steps done so far are still written,
        // and the status tells of the fault.
        if (end == SegmentEnd::ArithmeticFault) {
            status = kExitModelFault;
            break;
        }
    }

    if (!options.csv) {
        WriteCsv(run, out);
        return status;
    }
    OutputFile file(*options.csv);
    WriteCsv(run, file.Stream());  // a file that did not open takes nothing and fails to commit
    // A failed write returns kExitFile even when the run itself ended in an arithmetic fault.
    if (!file.Commit()) {
        ui.ShowMessage("Ошибка в записи файла!", MessageKind::Error);
        return kExitFile;
    }
    return status;
}

int ShowInfo(const InfoOptions& options, std::ostream& out, std::ostream& err) {
    StreamUserInterface ui(err);
    // Plug-ins are refused and LoadStatus is not asked, so a project that names them can still be
    // listed.
    BatchPlugins plugins(options.project, false);
    auto project = Load(options.project);
    if (!project) return kExitFile;
    Schema* schema = &project->schema();

    out << "step: " << FormatNumber(schema->step) << " s" << (schema->autoStep ? " (chosen automatically)" : "")
        << '\n';
    out << "page length: " << FormatNumber(endTime) << " s\n";
    out << "view points:\n";
    for (int i = 0; i < kViewPointCount; ++i) {
        const ViewPoint& p = schema->viewPoints[static_cast<std::size_t>(i)];
        if (!p.marked) continue;
        out << "  " << ViewPointLetter(i) << ": column " << p.col << ", row " << p.row
            << (IsPlaced(p) ? "" : " (outside the field)") << (p.shown ? "" : ", hidden") << ", scale "
            << FormatNumber(p.scaleMin) << " .. " << FormatNumber(p.scaleMax) << '\n';
    }
    out << "parts:\n";
    int lines = 0;
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            const Part* part = schema->At(col, row);
            if (!part) continue;
            // Connection cells are only counted, and their total closes the listing.
            if (part->typeCode == kConnectionCellCode) {
                ++lines;
                continue;
            }
            out << "  column " << col << ", row " << row << ": " << part->typeCode << ' ' << part->GetName();
            if (const auto* comment = dynamic_cast<const CommentCell*>(part)) out << " \"" << comment->text << '"';
            if (const auto* macro = dynamic_cast<const MacroBlock*>(part))
                out << " \"" << macro->macroName << "\", body \"" << macro->bodyName << '"';
            // A colon opens the list and semicolons part the rest, as in ": K = 2; T = 0.5". A
            // block without parameters adds nothing.
            if (const auto* block = dynamic_cast<const ParamBlock*>(part))
                for (int i = 0; i < block->paramCount; ++i)
                    out << (i ? "; " : ": ") << block->GetParamName(i) << " = "
                        << FormatNumber(block->params[static_cast<std::size_t>(i)]);
            out << '\n';
        }
    out << "line cells: " << lines << '\n';
    return kExitOk;
}

int ConvertProject(const ConvertOptions& options, std::ostream& err) {
    StreamUserInterface ui(err);
    BatchPlugins plugins(options.input, false);  // the names are copied whether loaded or not
    auto project = Load(options.input);
    if (!project) return kExitFile;
    Schema* schema = &project->schema();
    // The schema is written without being compiled, so a project with model faults can be
    // converted too.
    return WriteProject(*schema, options.output) ? kExitOk : kExitFile;
}

}  // namespace mivo::batch
