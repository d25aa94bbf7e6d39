// mivo-batch sweep: reads the values, runs each one (here or in a child mivo-batch) and writes the rows.
#include "batch/sweep_command.h"

#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/batch_project.h"
#include "batch/stream_user_interface.h"
#include "model/compiler.h"
#include "model/number_text.h"
#include "model/part.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "optimisation/optimisation_settings.h"
#include "optimisation/optimisation_state.h"
#include "optimisation/simulation_criterion.h"
#include "platform/output_file.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <mutex>
#include <ostream>
#include <thread>

// Runs a model once for each value of one block parameter and writes a CSV row for it: the value,
// the error criterion and the last recorded sample of each shown view point. ReadSweep turns the
// parsed arguments into SweepOptions, and Sweep then prints command lines, runs the values in this
// process through SweepRow, or hands them to RunChildren. A child gets the words of
// OneValueArguments, ends up in SweepRow itself, and sends its row back through a pipe. Rows and
// statuses are kept by value index, so the output order does not depend on which run ends first.
extern char** environ;

namespace mivo::batch {
namespace {

// Neither --values nor --range is marked required, because exactly one of them must be given and
// the table cannot express that; ReadValues checks it.
constexpr Option kSweepOptions[] = {
    {.name = "--param",
     .value = "COL,ROW,INDEX",
     .help = "the block parameter swept, by cell and index",
     .required = true},
    {.name = "--values", .value = "V1,V2,...", .help = "the values of the parameter"},
    {.name = "--range", .value = "LO,HI,N", .help = "N values from LO to HI, evenly spaced"},
    {.name = "--log", .help = "space the --range values evenly on a log scale"},
    {.name = "--point", .value = "A", .help = "the error point of the criterion", .required = true},
    {.name = "--criterion", .value = "0|1|2", .help = "the integral of e^2, with e', with e' and e'' (1 by default)"},
    {.name = "--jobs", .value = "N", .help = "values run at once, each in a process of its own (the cores by default)"},
    {.name = "--out", .value = "FILE.csv", .help = "write the rows to FILE.csv instead of standard output"},
    {.name = "--list", .help = "print one mivo-batch command line per value instead of running them"},
    {.name = "--no-header", .help = "write the rows without the header line"},
};

// Bounds N of --range only; a --values list is not counted. The error text in ReadValues spells
// the number out, so change both together.
constexpr int kMostValues = 1000000;

// Appends to `values`, so the caller passes an empty vector. The failing returns use the comma
// operator: the message is assigned to `error` first, then false is returned.
bool ReadValues(const ParsedArguments& args, std::vector<double>& values, std::string& error) {
    const std::string* list = args.Value("--values");
    const std::string* range = args.Value("--range");
    // The two negations are equal when both options are given and also when neither is, so one
    // test refuses both cases.
    if (!list == !range) return error = "sweep needs --values or --range, not both", false;
    if (list) {
        for (const std::string& part : SplitCommas(*list)) {
            const auto value = ReadNumber(part);
            if (!value) return error = "--values takes numbers separated by commas", false;
            values.push_back(*value);
        }
        return args.Has("--log") ? (error = "--log goes with --range", false) : true;
    }
    const std::vector<std::string> parts = SplitCommas(*range);
    const std::string_view bad = "--range takes LO,HI,N with N from 1 to 1000000";
    if (parts.size() != 3) return error = bad, false;
    const auto readLo = ReadNumber(parts[0]), readHi = ReadNumber(parts[1]);
    const auto readN = ParseWholeNumber(parts[2], 1, kMostValues);
    if (!readLo || !readHi || !readN) return error = bad, false;
    const double lo = *readLo, hi = *readHi;
    const int n = *readN;
    const bool log = args.Has("--log");
    // The log spacing raises HI / LO to a power and multiplies by LO, so a zero or negative end
    // has no usable result. LO may be above HI; the values then descend.
    if (log && !(lo > 0.0 && hi > 0.0)) return error = "--range with --log needs LO and HI above 0", false;
    for (int i = 0; i < n; ++i) {
        // N = 1 yields LO alone and avoids dividing 0 by 0. With 1,100,3 the fractions are 0, 0.5
        // and 1, which gives 1, 50.5, 100 evenly spaced, or 1, 10, 100 with --log.
        const double f = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
        values.push_back(log ? lo * std::pow(hi / lo, f) : lo + (hi - lo) * f);
    }
    return true;
}

// A word as a POSIX shell reads it back unchanged.
std::string ShellWord(const std::string& word) {
    // An empty word has to be quoted, or the shell would drop it and the arguments would shift.
    if (!word.empty() &&
        word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-_./,=:") ==
            std::string::npos)
        return word;
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
    // added and the quoting opened again: it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The arguments after the program name that sweep one value and print its row alone.
std::vector<std::string> OneValueArguments(const SweepOptions& options, double value) {
    // Used both for the --list lines and for the children, so what is listed is what would be run.
    // --jobs=1 makes the child run the value itself instead of starting another child, and
    // --no-header leaves its output as the bare row. --out is not passed on: the parent collects
    // the rows and writes the file.
    return {"sweep",
            options.project,
            "--param=" + std::to_string(options.col) + "," + std::to_string(options.row) + "," +
                std::to_string(options.index),
            "--values=" + FormatShortest(value),
            "--point=" + std::string(1, ViewPointLetter(options.point)),
            "--criterion=" + std::to_string(options.criterion),
            "--jobs=1",
            "--no-header"};
}

// Returns the exit status along with printing, so a caller can report and leave in one statement.
int ReportFault(const ModelFault& fault, const BatchProject& project, std::ostream& err) {
    err << "mivo-batch: " << fault.Describe() << project.WhereIs(fault) << '\n';
    return kExitModelFault;
}

// Reads the project with the parameter set to `value`, compiled with its step chosen; nullptr with the
// status in `status` otherwise.
std::unique_ptr<BatchProject> Prepare(const SweepOptions& options, double value, std::ostream& err, int& status) {
    // The project is read afresh for each value, so nothing a former value changed in the schema
    // reaches the next one.
    auto project = BatchProject::Read(options.project);
    if (!project) return status = kExitFile, nullptr;
    ParamBlock* block = project->ParameterBlock(options.col, options.row, options.index, err);
    if (!block) return status = kExitUsage, nullptr;
    // Set before compiling and choosing the step, so that both work with the swept value and not
    // with the one stored in the project.
    block->params[static_cast<std::size_t>(options.index)] = value;
    Schema& schema = project->schema();
    if (const ModelFault fault = CompileForRun(schema)) return status = ReportFault(fault, *project, err), nullptr;
    if (const ModelFault fault = ChooseStep(schema)) {
        err << "mivo-batch: the step " << FormatNumber(schema.step) << " s is not a positive number\n";
        return status = kExitModelFault, nullptr;
    }
    if (!project->PointsMarked({options.point}, err)) return status = kExitUsage, nullptr;
    return project;
}

// The criterion and the final values at one value of the parameter, as a row.
int SweepRow(const SweepOptions& options, double value, std::string& row, std::ostream& err) {
    StreamUserInterface ui(err);
    int status = kExitOk;
    auto project = Prepare(options, value, err, status);
    if (!project) return status;
    Schema& schema = project->schema();
    // Set only now, since the project did not exist before; faults met inside Prepare are located
    // by ReportFault instead.
    ui.project = project.get();

    // The quotient is the number of steps: 10 s at a step of 0.001 s makes 10000. It is checked
    // before the criterion is evaluated, so a page too long to record costs no simulation.
    if (!WithinRunLength(endTime / schema.step)) {
        err << "mivo-batch: a page of " << FormatNumber(endTime) << " s at the step " << FormatNumber(schema.step)
            << " s is more than a run can record\n";
        return kExitUsage;
    }

    OptimisationSettings settings;
    settings.criterion = options.criterion;
    // These two outlive the call, and one process may run many values in turn, so each value
    // starts them from zero.
    cancelRequested = 0;
    evaluationCount = 0;
    RunMonitor monitor;
    double criterion = 0.0;
    {
        // The inner scope is needed: `simulation` must be destroyed before the schema is compiled
        // again below.
        const ErrorSignal error{schema.viewPoints[static_cast<std::size_t>(options.point)].block, nullptr};
        SimulationCriterion simulation(schema, settings, error, endTime, 1.0, monitor);
        criterion = simulation.Evaluate();
    }
    // The criterion's run has let go of the body copies; the recorded run gets its own.
    if (const ModelFault fault = CompileForRun(schema)) return ReportFault(fault, *project, err);
    TransientRun run(schema);
    // An arithmetic fault does not drop the row. The samples recorded up to the fault are still
    // written, and only the status tells that the run failed.
    if (run.RunSegment([](int) { return true; }) == SegmentEnd::ArithmeticFault) status = kExitModelFault;
    row = FormatShortest(value) + ',' + FormatShortest(criterion);
    const std::size_t width = run.points.size();
    for (std::size_t k = 0; k < width; ++k) {
        // Samples lie step after step, `width` of them to a step. With 3 points and 100 steps,
        // point 1 is last found at 99 * 3 + 1 = 298. With no steps done the unsigned index wraps
        // round, but it is not used then: the column gets "nan".
        const std::size_t last = (static_cast<std::size_t>(run.stepsDone()) - 1) * width + k;
        row += ',' + (run.stepsDone() > 0 ? FormatShortest(run.samples.At(last)) : std::string("nan"));
    }
    row += '\n';
    return status;
}

// "value,criterion,A,...": the shown view points, which a run records.
int Header(const SweepOptions& options, std::string& header, std::ostream& err) {
    // Makes the same checks of file, block and point as Prepare, so a wrong argument is reported
    // once, before any value is run.
    StreamUserInterface ui(err);
    auto project = BatchProject::Read(options.project);
    if (!project) return kExitFile;
    if (!project->ParameterBlock(options.col, options.row, options.index, err)) return kExitUsage;
    if (!project->PointsMarked({options.point}, err)) return kExitUsage;
    header = "value,criterion";
    for (int i = 0; i < kViewPointCount; ++i) {
        const ViewPoint& p = project->schema().viewPoints[static_cast<std::size_t>(i)];
        // These names must match the points of the run in number and order, since SweepRow writes
        // its columns without names. With A and C shown the header is value,criterion,A,C.
        if (p.marked == 1 && p.shown == 1) header += std::string(",") + ViewPointLetter(i);
    }
    header += '\n';
    return kExitOk;
}

// A child mivo-batch sweeping one value, its standard output read through a pipe.
struct Child {
    // Start fills `pid` and `fd`, the read end of the pipe, which Finish closes. `value` is an
    // index into the values and rows, not the number swept.
    pid_t pid = -1;
    int fd = -1;
    std::size_t value = 0;
};

bool Start(const std::string& program, const std::vector<std::string>& args, Child& child, std::ostream& err) {
    int pipeFds[2];
    // Close-on-exec keeps other children from inheriting this pipe. One that held the write end
    // would delay the end of file in Finish until it exited too. The duplicate made on standard
    // output does not carry the flag, so the child keeps that one.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        err << "mivo-batch: no pipe for a child run\n";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // `argv` points into these strings, so `words` must stay alive and unchanged until the spawn
    // returns.
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // Returns an error number instead of setting errno, and takes `program` as a path without
    // searching PATH.
    const int spawned = posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, whether or not the spawn succeeded; while it stayed
    // open, Finish would never read an end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        err << "mivo-batch: cannot start " << program << '\n';
        return false;
    }
    child.fd = pipeFds[0];
    return true;
}

// Reads the child's row to its end and waits for it; its exit status, kExitFile when it did not exit.
int Finish(const Child& child, std::string& row) {
    char buffer[4096];
    for (;;) {
        // Reading comes before waiting, because a child blocked on a full pipe would never exit.
        // An interrupted read is retried; any other error ends the row like an end of file.
        const ssize_t n = ::read(child.fd, buffer, sizeof buffer);
        if (n > 0) {
            row.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(child.fd);
    int wstatus = 0;
    while (::waitpid(child.pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : kExitFile;
}

// Runs the values `jobs` at a time in children; a reader thread per child keeps every pipe drained.
int RunChildren(const SweepOptions& options, const std::string& program, std::vector<std::string>& rows,
                std::ostream& err) {
    // One slot per value. Each index is handed to a single worker, so rows and statuses are
    // written without the lock and read only after the joins.
    std::vector<int> statuses(rows.size(), kExitOk);
    std::size_t next = 0;
    std::mutex lock;
    bool started = true;
    std::vector<std::thread> workers;
    for (int j = 0; j < options.jobs && j < static_cast<int>(rows.size()); ++j)
        workers.emplace_back([&] {
            for (;;) {
                Child child;
                {
                    // Guards `next`, `started` and the messages Start writes to `err`. The lock is
                    // released before Finish, which is what lets the children run side by side.
                    std::lock_guard guard(lock);
                    if (next == rows.size() || !started) return;
                    child.value = next++;
                    if (!Start(program, OneValueArguments(options, options.values[child.value]), child, err)) {
                        // Stops every worker from taking another value. Children already running
                        // are still read to their end, and the values not taken keep empty rows.
                        started = false;
                        statuses[child.value] = kExitFile;
                        return;
                    }
                }
                statuses[child.value] = Finish(child, rows[child.value]);
            }
        });
    for (std::thread& worker : workers) worker.join();
    int status = kExitOk;
    // The numerically largest status stands for the whole sweep.
    for (const int s : statuses) status = std::max(status, s);
    return status;
}

}  // namespace

constinit const CommandSyntax kSweepCommand{
    .verb = "sweep", .operands = "PROJECT.mv", .needs = "a project", .options = kSweepOptions};

// Relies on ParseArguments having succeeded with kSweepCommand: the operand and the values of the
// required --param and --point are used without a check.
bool ReadSweep(const ParsedArguments& args, SweepOptions& options, std::string& error) {
    options.project = args.operands[0];
    const auto param = ParseParam(*args.Value("--param"));
    if (!param || param->hasRange) return error = "--param takes COL,ROW,INDEX (cells 0..199, index 0..3)", false;
    options.col = param->col;
    options.row = param->row;
    options.index = param->index;
    if (!ReadValues(args, options.values, error)) return false;
    const auto letter = ParsePointLetter(*args.Value("--point"));
    if (!letter) return error = "--point takes one letter A to L", false;
    options.point = *letter;
    if (const std::string* value = args.Value("--criterion")) {
        const auto criterion = ParseWholeNumber(*value, 0, 2);
        if (!criterion) return error = "--criterion takes 0, 1 or 2", false;
        options.criterion = *criterion;
    }
    // hardware_concurrency may return 0 when the count is unknown, and at least one job is needed.
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (const std::string* value = args.Value("--jobs")) {
        const auto jobs = ParseWholeNumber(*value, 1, 1024);
        if (!jobs) return error = "--jobs takes a whole number from 1 to 1024", false;
        options.jobs = *jobs;
    }
    if (const std::string* value = args.Value("--out")) options.out = *value;
    options.list = args.Has("--list");
    options.noHeader = args.Has("--no-header");
    return true;
}

int Sweep(const SweepOptions& options, const std::string& program, std::ostream& out, std::ostream& err) {
    // Returns before the project is opened, so listing checks only the arguments.
    if (options.list) {
        for (const double value : options.values) {
            std::string line = "mivo-batch";
            for (const std::string& word : OneValueArguments(options, value)) line += ' ' + ShellWord(word);
            out << line << '\n';
        }
        return kExitOk;
    }
    std::string header;
    // Called with --no-header as well, for its checks; the text is just left out below.
    if (const int status = Header(options, header, err); status != kExitOk) return status;

    std::vector<std::string> rows(options.values.size());
    int status = kExitOk;
    // A child comes in here by its --jobs=1. A value that fails does not stop the ones after it.
    if (options.jobs == 1 || options.values.size() == 1) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            status = std::max(status, SweepRow(options, options.values[i], rows[i], err));
    } else {
        status = RunChildren(options, program, rows, err);
    }

    std::string text = options.noHeader ? std::string() : header;
    for (const std::string& row : rows) text += row;
    if (!options.out) {
        out << text;
        return status;
    }
    // A failed write returns kExitFile, whatever status the runs had.
    if (!WriteOutputFile(*options.out, text)) {
        err << "mivo-batch: Ошибка в записи файла! (" << *options.out << ")\n";
        return kExitFile;
    }
    return status;
}

}  // namespace mivo::batch
