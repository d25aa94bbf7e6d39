// The option table a mivo-batch command declares, the parser that reads a command line by it, and the
// usage text written from the tables.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mivo::batch {

// One option of a command as its table declares it.
struct Option {
    std::string_view name = {};   // "--end"
    std::string_view value = {};  // what the value is called in the usage ("SECONDS"); empty for a flag
    std::string_view help = {};   // one line for --help
    bool required = false;
    bool repeats = false;           // may be given more than once, each value kept (--param)
    std::string_view missing = {};  // what a missing required option is told; empty: "VERB needs NAME"
};

// A command: its verb, its operands and its option table.
struct CommandSyntax {
    std::string_view verb = {};
    std::string_view operands = {};  // as the usage shows them, one word each: "PROJECT.mv A B"
    std::string_view needs = {};     // what a wrong number of operands is told: "a project and two view points"
    std::span<const Option> options = {};
    std::string_view note = {};  // after the usage line, e.g. which files an output option writes
};

// A command line read by its table: the operands in order and the values of the options given.
class ParsedArguments {
public:
    std::vector<std::string> operands;

    // Whether a flag or an option was given.
    bool Has(std::string_view name) const;
    // The value of an option that does not repeat; nullptr when it was not given.
    const std::string* Value(std::string_view name) const;
    // Every value of a repeating option, in the order given.
    std::vector<std::string> Values(std::string_view name) const;

private:
    friend bool ParseArguments(std::span<const std::string> args, const CommandSyntax& syntax, ParsedArguments& parsed,
                               std::string& error);
    void CheckDeclared(std::string_view name) const;

    const CommandSyntax* syntax_ = nullptr;
    std::vector<std::pair<std::string_view, std::string>> given_;  // option name and value, flags with ""
};

// Reads the arguments after the verb: `--opt value` and `--opt=value` alike, everything after `--` as
// operands. Unknown options, missing values, values given to flags, repeated single options, a wrong
// number of operands and missing required options fail with `error` saying which.
bool ParseArguments(std::span<const std::string> args, const CommandSyntax& syntax, ParsedArguments& parsed,
                    std::string& error);

// One usage line a command ("mivo-batch VERB OPERANDS OPTIONS"), wrapped below 110 columns.
std::string CommandUsage(std::span<const CommandSyntax* const> commands);
// The usage lines, then every command's options with their help lines.
std::string CommandHelp(std::span<const CommandSyntax* const> commands);

}  // namespace mivo::batch
