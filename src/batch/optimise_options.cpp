// Parsing `mivo-batch optimise`: every value is checked before the command sees it.
#include "batch/optimise_options.h"

#include "batch/batch_options.h"

#include "model/number_text.h"
#include "model/schema.h"
#include "model/view_point.h"

#include <charconv>

namespace mivo::batch {
namespace {

std::optional<int> ParseInt(const std::string& text, int low, int high) {
    int value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

std::optional<OptimiseParam> ParseParam(const std::string& text) {
    const std::vector<std::string> parts = SplitCommas(text);
    if (parts.size() != 3 && parts.size() != 5 && parts.size() != 6) return std::nullopt;
    const auto col = ParseInt(parts[0], 0, kFieldSize - 1);
    const auto row = ParseInt(parts[1], 0, kFieldSize - 1);
    const auto index = ParseInt(parts[2], 0, 3);
    if (!col || !row || !index) return std::nullopt;
    OptimiseParam param{*col, *row, *index};
    if (parts.size() == 3) return param;
    const auto lower = ReadNumber(parts[3]);
    const auto upper = ReadNumber(parts[4]);
    if (!lower || !upper) return std::nullopt;
    if (parts.size() == 6 && parts[5] != "log") return std::nullopt;
    param.hasRange = true;
    param.lower = *lower;
    param.upper = *upper;
    param.log = parts.size() == 6;
    return param;
}

std::optional<int> ParseMethod(const std::string& text) {
    if (text == "probe") return 0;
    if (text == "coordinate") return 1;
    if (text == "gradient") return 2;
    return std::nullopt;
}

}  // namespace

bool ParseOptimise(const std::vector<std::string>& args, OptimiseOptions& options, std::string& error) {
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
        if (arg == "--point") {
            const auto letter = ParsePointLetter(value);
            if (!letter) return error = "--point takes one letter A to L", false;
            options.point = *letter;
        } else if (arg == "--horizon" || arg == "--step") {
            const auto number = ReadNumber(value);
            if (!number) return error = arg + " takes a number of seconds", false;
            if (arg == "--horizon") options.horizon = *number, hasHorizon = true;
            else options.step = *number;
        } else if (arg == "--param") {
            const auto param = ParseParam(value);
            if (!param)
                return error = "--param takes COL,ROW,INDEX or COL,ROW,INDEX,LOWER,UPPER[,log] (cells 0..199, index 0..3)",
                       false;
            for (const OptimiseParam& p : options.params)
                if (p.col == param->col && p.row == param->row && p.index == param->index)
                    return error = "--param " + value + " names a parameter twice", false;
            options.params.push_back(*param);
        } else if (arg == "--method") {
            options.method = ParseMethod(value);
            if (!options.method) return error = "--method takes probe, coordinate or gradient", false;
        } else if (arg == "--criterion") {
            options.criterion = ParseInt(value, 0, 2);
            if (!options.criterion) return error = "--criterion takes 0, 1 or 2", false;
        } else if (arg == "--out") {
            options.out = value;
        } else {
            return error = "unknown option " + arg, false;
        }
    }
    if (options.project.empty()) return error = "optimise needs a project", false;
    if (options.point < 0) return error = "optimise needs --point", false;
    if (!hasHorizon) return error = "optimise needs --horizon", false;
    if (options.params.empty()) return error = "optimise needs at least one --param", false;
    return true;
}

}  // namespace mivo::batch
