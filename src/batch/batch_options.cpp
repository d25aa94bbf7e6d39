// Parsing mivo-batch arguments: every command's option table, and every value checked before a command sees it.
#include "batch/batch_options.h"

#include "model/number_text.h"
#include "model/run.h"
#include "model/view_point.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace mivo::batch {

// Turns the arguments of mivo-batch into a Command, or into a message in `error`. ParseCommandLine
// looks the verb up in kCommands, has ParseArguments split the rest by that entry's syntax, and
// then calls the entry's reader, which checks the values and fills its own member of Command. The
// usage and help texts are built from the same table, so a command added there is both parsed and
// documented. Readers report a bad value with `return error = ..., false`, which stores the
// message and then yields false.
bool ParseContour(const std::string& start, const std::string& end, std::string_view samePoint, int& startIndex,
                  int& endIndex, std::string& error) {
    const auto a = ParsePointLetter(start), b = ParsePointLetter(end);
    if (!a || !b) return error = "a view point is one letter from A to L", false;
    if (*a == *b) return error = samePoint, false;
    startIndex = *a;
    endIndex = *b;
    return true;
}

// from_chars takes no leading space or plus sign and stops at the first character that does not
// fit, so the end pointer must be checked too: "12x" reads as 12 but leaves the x and is refused.
// A number too large for an int sets res.ec.
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

namespace {

// --allow-plugins has no .value: it is a bare switch, read with Has, while the others are read
// with Value.
constexpr Option kRunOptions[] = {
    {.name = "--points", .value = "A,C", .help = "the view points written, in this order (every shown one by default)"},
    {.name = "--end", .value = "SECONDS", .help = "the page length (the project's by default)"},
    {.name = "--step", .value = "SECONDS", .help = "the step of the run (the project's by default)"},
    {.name = "--pages", .value = "N", .help = "pages run one after another, each 5 % longer (1 by default)"},
    {.name = "--csv", .value = "FILE", .help = "write the CSV to FILE instead of standard output"},
    {.name = "--allow-plugins", .help = "load the plug-in libraries the project names"},
};
// constinit makes the compiler reject any initialiser that would have to run at start-up.
constinit const CommandSyntax kRunCommand{
    .verb = "run", .operands = "PROJECT.mv", .needs = "a project", .options = kRunOptions};
constinit const CommandSyntax kInfoCommand{.verb = "info", .operands = "PROJECT.mv", .needs = "a project"};
constinit const CommandSyntax kConvertCommand{
    .verb = "convert", .operands = "IN.mv OUT.mv", .needs = "an input and an output project"};

// The operand is taken without a check, so ParseArguments must already have refused a command line
// without a project.
bool ReadRun(const ParsedArguments& args, RunOptions& run, std::string& error) {
    run.project = args.operands[0];
    if (const std::string* value = args.Value("--points")) {
        const auto points = ParsePointLetters(*value);
        // Only this copy is sorted, to bring repeats together: "A,C,A" becomes A, A, C and is
        // refused. run.points takes the unsorted list, so the columns keep the order asked for.
        std::vector<int> sorted = points.value_or(std::vector<int>{});
        std::sort(sorted.begin(), sorted.end());
        if (!points || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return error = "--points takes distinct letters A to L separated by commas", false;
        run.points = *points;
    }
    // Both options follow the same rule, and the name picks the member that is set. The comparison
    // goes through string_view because two char pointers would compare by address.
    for (const char* name : {"--end", "--step"})
        if (const std::string* value = args.Value(name)) {
            const auto number = ReadNumber(*value);
            if (!number || !IsUsableStep(*number))
                return error = std::string(name) + " takes a positive number of seconds", false;
            (name == std::string_view("--end") ? run.end : run.step) = *number;
        }
    if (const std::string* value = args.Value("--pages")) {
        // No upper limit is set beyond the int itself, since whether so many pages can be recorded
        // depends on the step and is decided in RunProject.
        const auto pages = ParseWholeNumber(*value, 1, INT_MAX);
        if (!pages) return error = "--pages takes a whole number from 1", false;
        run.pages = *pages;
    }
    if (const std::string* value = args.Value("--csv")) run.csv = *value;
    run.allowPlugins = args.Has("--allow-plugins");
    return true;
}

// The error parameter is unused but has to be there, because ReadInto calls every reader with the
// same three arguments.
bool ReadInfo(const ParsedArguments& args, InfoOptions& info, std::string&) {
    info.project = args.operands[0];
    return true;
}

bool ReadConvert(const ParsedArguments& args, ConvertOptions& convert, std::string&) {
    convert = {args.operands[0], args.operands[1]};
    return true;
}

// Binds the verb at compile time, which leaves the three-argument form ReadInto expects. The four
// synthesis commands share one kind and one options member this way.
template <SynthesisOptions::Verb verb>
bool ReadSynthesisVerb(const ParsedArguments& args, SynthesisOptions& options, std::string& error) {
    return ReadSynthesis(verb, args, options, error);
}

// Reads a command's arguments into its own member of Command.
template <auto member, auto read>
bool ReadInto(const ParsedArguments& args, Command& command, std::string& error) {
    // The member and the reader are template arguments, so each instantiation is a plain function
    // whose address fits CommandEntry::read.
    return read(args, command.*member, error);
}

// The syntax is pointed to, not owned, so it must have static lifetime like the constants above.
struct CommandEntry {
    const CommandSyntax* syntax;
    Command::Kind kind;
    bool (*read)(const ParsedArguments& args, Command& command, std::string& error);
};

// In the order of the usage text.
const CommandEntry kCommands[] = {
    {&kRunCommand, Command::Run, ReadInto<&Command::run, ReadRun>},
    {&kOptimiseCommand, Command::Optimise, ReadInto<&Command::optimise, ReadOptimise>},
    {&kTrainCommand, Command::Train, ReadInto<&Command::train, ReadTrain>},
    {&kSweepCommand, Command::Sweep, ReadInto<&Command::sweep, ReadSweep>},
    {&kInfoCommand, Command::Info, ReadInto<&Command::info, ReadInfo>},
    {&kConvertCommand, Command::Convert, ReadInto<&Command::convert, ReadConvert>},
    {&kIoCharCommand, Command::Synthesis, ReadInto<&Command::synthesis, ReadSynthesisVerb<SynthesisOptions::IoChar>>},
    {&kSynthCommand, Command::Synthesis, ReadInto<&Command::synthesis, ReadSynthesisVerb<SynthesisOptions::Synth>>},
    {&kSimplifyCommand, Command::Synthesis,
     ReadInto<&Command::synthesis, ReadSynthesisVerb<SynthesisOptions::Simplify>>},
    {&kRegulatorCommand, Command::Synthesis,
     ReadInto<&Command::synthesis, ReadSynthesisVerb<SynthesisOptions::Regulator>>},
    {&kTfCommand, Command::Tf, ReadInto<&Command::tf, ReadTf>},
    {&kBodeCommand, Command::Bode, ReadInto<&Command::bode, ReadBode>},
    {&kCodegenCommand, Command::Codegen, ReadInto<&Command::codegen, ReadCodegen>},
    {&kHodographCommand, Command::Hodograph, ReadInto<&Command::hodograph, ReadHodograph>},
};

// Keeps the table's order, which is therefore the order of the usage and help texts.
std::vector<const CommandSyntax*> Syntaxes() {
    std::vector<const CommandSyntax*> syntaxes;
    for (const CommandEntry& entry : kCommands) syntaxes.push_back(entry.syntax);
    return syntaxes;
}

}  // namespace

std::string UsageText() { return CommandUsage(Syntaxes()); }

std::string HelpText() { return CommandHelp(Syntaxes()); }

std::optional<Command> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Command command;
    if (args.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    const std::string& verb = args[0];
    // Help is recognised only as the first argument, and whatever follows it is ignored.
    if (verb == "--help" || verb == "-h" || verb == "help") {
        command.kind = Command::Help;
        return command;
    }
    for (const CommandEntry& entry : kCommands) {
        if (entry.syntax->verb != verb) continue;
        ParsedArguments parsed;
        // The verb itself is dropped, so the first operand is what follows it.
        if (!ParseArguments(std::span(args).subspan(1), *entry.syntax, parsed, error)) return std::nullopt;
        command.kind = entry.kind;
        // A reader may have filled part of its options before failing, but the caller gets nullopt
        // and never sees them.
        if (!entry.read(parsed, command, error)) return std::nullopt;
        return command;
    }
    error = "unknown command " + verb;
    return std::nullopt;
}

}  // namespace mivo::batch
