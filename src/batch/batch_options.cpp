// Parsing mivo-batch arguments: every value is checked before a command sees it.
#include "batch/batch_options.h"

#include "model/number_text.h"
#include "model/run.h"
#include "model/view_point.h"

#include <charconv>

namespace mivo::batch {

const char* const kUsage =
    "usage: mivo-batch run PROJECT.mv [--points A,C] [--end SECONDS] [--step SECONDS] [--pages N] [--csv FILE]\n"
    "                      [--allow-plugins]\n"
    "       mivo-batch optimise PROJECT.mv --point A --horizon SECONDS [--step SECONDS]\n"
    "                      --param COL,ROW,INDEX[,LOWER,UPPER[,log]] ... [--method probe|coordinate|gradient]\n"
    "                      [--criterion 0|1|2] [--out OUT.mv]\n"
    "       mivo-batch train PROJECT.mv --point A --horizon SECONDS [--reference B] [--step SECONDS]\n"
    "                      [--min WEIGHT] [--max WEIGHT] [--method probe|coordinate|gradient] [--out OUT.mv]\n"
    "       mivo-batch info PROJECT.mv\n"
    "       mivo-batch convert IN.mv OUT.mv\n"
    "       mivo-batch iochar PROJECT.mv A B [--xmax X] [--step S] [--out FILE]\n"
    "       mivo-batch synth \"W(s)\" OUT.mv\n"
    "       mivo-batch simplify PROJECT.mv A B OUT.mv\n"
    "       mivo-batch regulator PROJECT.mv A B --t T OUT.mv\n"
    "       mivo-batch tf PROJECT.mv A B [--json]\n"
    "       mivo-batch bode PROJECT.mv A B [--lgw MIN,MAX] [--out FILE]   (FILE and FILE.phase)\n"
    "       mivo-batch codegen PROJECT.mv --inputs A --outputs B --lang pascal|qbasic|c|8051|8096|x86|dec\n"
    "                      [--tick T] [--base ADDR] [--386] [--out FILE]\n"
    "       mivo-batch hodograph PROJECT.mv A B [--popov] [--out FILE]   (FILE and FILE.curve)\n";

std::optional<int> ParsePointLetter(std::string_view text) {
    if (text.size() != 1) return std::nullopt;
    const char c = static_cast<char>(text[0] & ~0x20);  // either case
    if (c < 'A' || c >= 'A' + kViewPointCount) return std::nullopt;
    return c - 'A';
}

namespace {

std::optional<std::vector<int>> ParsePoints(const std::string& text) {
    std::vector<int> points;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string letter = text.substr(start, comma - start);
        if (letter.size() != 1) return std::nullopt;
        const char c = static_cast<char>(letter[0] & ~0x20);  // either case
        if (c < 'A' || c >= 'A' + kViewPointCount) return std::nullopt;
        const int index = c - 'A';
        for (int p : points)
            if (p == index) return std::nullopt;
        points.push_back(index);
        start = comma + 1;
    }
    return points;
}

std::optional<int> ParsePositiveInt(const std::string& text) {
    int value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

bool ParseRun(const std::vector<std::string>& args, RunOptions& run, std::string& error) {
    std::size_t i = 1;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            if (!run.project.empty()) return error = "more than one project: " + arg, false;
            run.project = arg;
            continue;
        }
        if (arg == "--allow-plugins") {
            run.allowPlugins = true;
            continue;
        }
        if (i + 1 >= args.size()) return error = arg + " needs a value", false;
        const std::string& value = args[++i];
        if (arg == "--points") {
            auto points = ParsePoints(value);
            if (!points) return error = "--points takes distinct letters A to L separated by commas", false;
            run.points = *points;
        } else if (arg == "--end" || arg == "--step") {
            const auto number = ReadNumber(value);
            if (!number || !IsUsableStep(*number)) return error = arg + " takes a positive number of seconds", false;
            (arg == "--end" ? run.end : run.step) = *number;
        } else if (arg == "--pages") {
            const auto pages = ParsePositiveInt(value);
            if (!pages) return error = "--pages takes a whole number from 1", false;
            run.pages = *pages;
        } else if (arg == "--csv") {
            run.csv = value;
        } else {
            return error = "unknown option " + arg, false;
        }
    }
    if (run.project.empty()) return error = "run needs a project", false;
    return true;
}

}  // namespace

std::optional<Command> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Command command;
    if (args.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    const std::string& verb = args[0];
    if (verb == "--help" || verb == "-h" || verb == "help") {
        command.kind = Command::Help;
        return command;
    }
    if (verb == "run") {
        command.kind = Command::Run;
        if (!ParseRun(args, command.run, error)) return std::nullopt;
        return command;
    }
    if (verb == "optimise") {
        command.kind = Command::Optimise;
        if (!ParseOptimise(args, command.optimise, error)) return std::nullopt;
        return command;
    }
    if (verb == "train") {
        command.kind = Command::Train;
        if (!ParseTrain(args, command.train, error)) return std::nullopt;
        return command;
    }
    if (IsSynthesisVerb(verb)) {
        command.kind = Command::Synthesis;
        if (!ParseSynthesisArguments(args, command.synthesis, error)) return std::nullopt;
        return command;
    }
    if (verb == "codegen") {
        command.kind = Command::Codegen;
        if (!ParseCodegenArguments(args, command.codegen, error)) return std::nullopt;
        return command;
    }
    if (verb == "tf") {
        command.kind = Command::Tf;
        if (!ParseTfArguments(args, command.tf, error)) return std::nullopt;
        return command;
    }
    if (verb == "bode") {
        command.kind = Command::Bode;
        if (!ParseBodeArguments(args, command.bode, error)) return std::nullopt;
        return command;
    }
    if (verb == "hodograph") {
        command.kind = Command::Hodograph;
        if (!ParseHodographArguments(args, command.hodograph, error)) return std::nullopt;
        return command;
    }
    if (verb == "info" && args.size() == 2) {
        command.kind = Command::Info;
        command.info.project = args[1];
        return command;
    }
    if (verb == "convert" && args.size() == 3) {
        command.kind = Command::Convert;
        command.convert = {args[1], args[2]};
        return command;
    }
    error = verb == "info" || verb == "convert" ? "wrong number of arguments for " + verb : "unknown command " + verb;
    return std::nullopt;
}

}  // namespace mivo::batch
