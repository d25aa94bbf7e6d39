// Parsing `mivo-batch optimise`: every value is checked before the command sees it.
#include "batch/optimise_options.h"

#include "batch/batch_options.h"

#include "model/number_text.h"
#include "model/schema.h"
#include "optimisation/optimisation_settings.h"

namespace mivo::batch {
namespace {

// Declares the options of the optimise command and converts their texts into OptimiseOptions.
// ReadOptimise runs after the table-driven parser has ensured the operand and the required
// options, and hands each --param to ParseParam, which splits it with SplitCommas. The helpers
// answer bad text with an empty optional, and ReadOptimise turns that into a message. Fields left
// empty tell the command to keep its defaults. Whether a cell really holds such a parameter is not
// decided here.
constexpr Option kOptimiseOptions[] = {
    {.name = "--point", .value = "A", .help = "the error point whose criterion is minimised", .required = true},
    {.name = "--horizon", .value = "SECONDS", .help = "the run time of one evaluation", .required = true},
    {.name = "--step", .value = "SECONDS", .help = "the step of the run (the project's by default)"},
    {.name = "--param",
     .value = "COL,ROW,INDEX[,LOWER,UPPER[,log]]",
     .help = "a block parameter to tune, by cell and index, and its search range",
     .required = true,
     .repeats = true},
    {.name = "--method", .value = "probe|coordinate|gradient", .help = "the search method (coordinate by default)"},
    {.name = "--criterion", .value = "0|1|2", .help = "the integral of e^2, with e', with e' and e'' (1 by default)"},
    {.name = "--out", .value = "OUT.mv", .help = "write the tuned project"},
};

}  // namespace

// Empty parts are kept: "1,,2" gives "1", "" and "2", and a trailing comma adds an empty last
// part. ParseParam can therefore judge a text by its number of parts.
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

// "3,4,1,0.1,10,log" becomes column 3, row 4, index 1 with a logarithmic range from 0.1 to 10;
// "3,4,1" leaves hasRange false.
std::optional<OptimiseParam> ParseParam(const std::string& text) {
    const std::vector<std::string> parts = SplitCommas(text);
    // Four parts would be a lower limit without an upper one, so that count is refused.
    if (parts.size() != 3 && parts.size() != 5 && parts.size() != 6) return std::nullopt;
    // ReadOptimise's error text states these limits as cells 0..199 and index 0..3 and has to
    // follow any change here.
    const auto col = ParseWholeNumber(parts[0], 0, kFieldSize - 1);
    const auto row = ParseWholeNumber(parts[1], 0, kFieldSize - 1);
    const auto index = ParseWholeNumber(parts[2], 0, 3);
    if (!col || !row || !index) return std::nullopt;
    // Fills the first three members by position, so their order in OptimiseParam matters; the
    // others keep their defaults.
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

constinit const CommandSyntax kOptimiseCommand{
    .verb = "optimise", .operands = "PROJECT.mv", .needs = "a project", .options = kOptimiseOptions};

// Only the exact lower-case names match; an empty result means an unknown method.
std::optional<int> ParseMethod(std::string_view text) {
    if (text == "probe") return kUniformProbe;
    if (text == "coordinate") return kCoordinateDescent;
    if (text == "gradient") return kGradientDescent;
    return std::nullopt;
}

bool ReadOptimise(const ParsedArguments& args, OptimiseOptions& options, std::string& error) {
    options.project = args.operands[0];
    // The dereference relies on --point being marked required in the table, so the parser has
    // already refused a command without it.
    const auto letter = ParsePointLetter(*args.Value("--point"));
    if (!letter) return error = "--point takes one letter A to L", false;
    options.point = *letter;
    for (const char* name : {"--horizon", "--step"})
        if (const std::string* value = args.Value(name)) {
            const auto number = ReadNumber(*value);
            if (!number) return error = std::string(name) + " takes a number of seconds", false;
            // Both options share one conversion and one message; the view makes this a comparison
            // of text rather than of addresses.
            if (name == std::string_view("--horizon")) {
                options.horizon = *number;
            } else {
                options.step = *number;
            }
        }
    for (const std::string& value : args.Values("--param")) {
        const auto param = ParseParam(value);
        if (!param)
            return error = "--param takes COL,ROW,INDEX or COL,ROW,INDEX,LOWER,UPPER[,log] (cells 0..199, index 0..3)",
                   false;
        // Duplicates are found by the parsed numbers, not the text: "3,4,1" and "3,4,1,0,5" clash,
        // since one parameter cannot have two entries.
        for (const OptimiseParam& p : options.params)
            if (p.col == param->col && p.row == param->row && p.index == param->index)
                return error = "--param " + value + " names a parameter twice", false;
        options.params.push_back(*param);
    }
    if (const std::string* value = args.Value("--method")) {
        // The result is stored first and tested afterwards; an empty field at this point can only
        // mean a bad name, because the option was given.
        options.method = ParseMethod(*value);
        if (!options.method) return error = "--method takes probe, coordinate or gradient", false;
    }
    if (const std::string* value = args.Value("--criterion")) {
        options.criterion = ParseWholeNumber(*value, 0, 2);
        if (!options.criterion) return error = "--criterion takes 0, 1 or 2", false;
    }
    if (const std::string* value = args.Value("--out")) options.out = *value;
    return true;
}

}  // namespace mivo::batch
