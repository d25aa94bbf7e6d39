// Reading a command line by its option table, and writing the usage and help texts from the tables.
#include "batch/option_table.h"

#include <algorithm>
#include <stdexcept>

namespace mivo::batch {
namespace {

// Parses a command's arguments against its option table and writes the usage and help texts from
// the same tables, so that both follow one declaration. ParseArguments separates operands from
// options, collects the options as name and value pairs in given_, then checks the operand count
// and the required options. Commands read the pairs through Has, Value and Values, which first
// look the name up in the table. ParsedArguments keeps only a pointer to its CommandSyntax, which
// therefore has to outlive it.
const Option* FindOption(const CommandSyntax& syntax, std::string_view name) {
    for (const Option& option : syntax.options)
        if (option.name == name) return &option;
    return nullptr;
}

// Counts runs of characters other than blanks: "PROJECT.mv A B" gives 3 and an empty text gives 0.
std::size_t WordCount(std::string_view text) {
    std::size_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        if (c != ' ' && !inWord) ++words;
        inWord = c != ' ';
    }
    return words;
}

std::string OptionText(const Option& option) {
    std::string text(option.name);
    if (!option.value.empty()) text += " " + std::string(option.value);
    return text;
}

// A required option stands bare, an optional one in brackets, and a repeatable one ends in dots:
// "--point A", "[--step SECONDS]".
std::string UsageItem(const Option& option) {
    std::string text = OptionText(option);
    if (option.repeats) text += " ...";
    return option.required ? text : "[" + text + "]";
}

constexpr std::size_t kUsageWidth = 110;
constexpr std::string_view kContinuation = "                      ";

}  // namespace

void ParsedArguments::CheckDeclared(std::string_view name) const {
    // A name the table lacks is a slip in the command's own code, never in its arguments.
    if (!FindOption(*syntax_, name))
        throw std::logic_error("mivo-batch " + std::string(syntax_->verb) + " declares no " + std::string(name));
}

bool ParsedArguments::Has(std::string_view name) const {
    CheckDeclared(name);
    return std::any_of(given_.begin(), given_.end(), [&](const auto& given) { return given.first == name; });
}

// A null result means the option was not given; an option without a value yields a pointer to an
// empty string. The pointer refers into given_, so it is valid only while these arguments live
// unchanged.
const std::string* ParsedArguments::Value(std::string_view name) const {
    CheckDeclared(name);
    for (const auto& [given, value] : given_)
        if (given == name) return &value;
    return nullptr;
}

// Keeps the order of the command line and is empty when the option was not given.
std::vector<std::string> ParsedArguments::Values(std::string_view name) const {
    CheckDeclared(name);
    std::vector<std::string> values;
    for (const auto& [given, value] : given_)
        if (given == name) values.push_back(value);
    return values;
}

bool ParseArguments(std::span<const std::string> args, const CommandSyntax& syntax, ParsedArguments& parsed,
                    std::string& error) {
    parsed = {};
    // Must follow the reset, which clears the pointer, and precede the loop, where parsed.Has
    // already looks names up through it.
    parsed.syntax_ = &syntax;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a leading double dash makes an option, so "-" and "-3,3" count as operands. After a
        // bare "--" everything does, even "--out".
        if (optionsEnd || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        // Only the first equals sign separates, so a value may contain others. In "--end=5" it is
        // at index 5, giving the name "--end" and the value "5"; without one, substr with npos
        // takes the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const Option* option = FindOption(syntax, name);
        if (!option) return error = "unknown option " + name, false;
        if (!option->repeats && parsed.Has(option->name)) return error = name + " is given more than once", false;
        std::string value;
        if (option->value.empty()) {
            if (equals != std::string::npos) return error = name + " takes no value", false;
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
            if (value.empty()) return error = name + " needs a value", false;
        } else {
            if (i + 1 >= args.size()) return error = name + " needs a value", false;
            // Takes the next argument as it stands and steps over it, so a value may begin with a
            // dash, as in "--lgw -3,3".
            value = args[++i];
        }
        parsed.given_.emplace_back(option->name, std::move(value));
    }

    const std::size_t count = WordCount(syntax.operands);
    const std::string verb(syntax.verb);
    // Every command of one operand takes a project.
    if (count == 1 && parsed.operands.size() > 1) return error = "more than one project: " + parsed.operands[1], false;
    if (parsed.operands.size() != count) return error = verb + " needs " + std::string(syntax.needs), false;
    // Required options are checked last, so mistakes in what was typed are reported before what is
    // absent. A table entry with its own missing text uses that instead of the general sentence.
    for (const Option& option : syntax.options) {
        if (!option.required || parsed.Has(option.name)) continue;
        if (!option.missing.empty()) return error = option.missing, false;
        return error = verb + " needs " + (option.repeats ? "at least one " : "") + std::string(option.name), false;
    }
    return true;
}

std::string CommandUsage(std::span<const CommandSyntax* const> commands) {
    std::string text;
    for (const CommandSyntax* command : commands) {
        // Both prefixes are equally long, which lines the verbs up under each other.
        std::string line = (text.empty() ? "usage: mivo-batch " : "       mivo-batch ") + std::string(command->verb);
        if (!command->operands.empty()) line += " " + std::string(command->operands);
        for (const Option& option : command->options) {
            const std::string item = UsageItem(option);
            // Keeps lines below 110 characters as long as single items fit: a line of 100 accepts
            // an item of 8, making 109, but moves one of 9 to a continuation line. The note added
            // after the loop is not measured.
            if (line.size() + 1 + item.size() >= kUsageWidth) {
                text += line + '\n';
                line = std::string(kContinuation) + item;
            } else {
                line += " " + item;
            }
        }
        if (!command->note.empty()) line += "   " + std::string(command->note);
        text += line + '\n';
    }
    return text;
}

std::string CommandHelp(std::span<const CommandSyntax* const> commands) {
    constexpr std::size_t kHelpColumn = 30;
    std::string text = CommandUsage(commands);
    text += "\nA value follows its option or an equals sign (--end 5, --end=5); -- ends the options.\n";
    for (const CommandSyntax* command : commands) {
        if (command->options.empty()) continue;
        text += "\n" + std::string(command->verb) + ":\n";
        for (const Option& option : command->options) {
            std::string line = "  " + OptionText(option);
            // Pads to column 30 when that leaves at least two blanks, otherwise adds just two. "
            // --tick T" has 10 characters and gets 20 blanks.
            line += line.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : std::string(2, ' ');
            text += line + std::string(option.help) + '\n';
        }
    }
    return text;
}

}  // namespace mivo::batch
