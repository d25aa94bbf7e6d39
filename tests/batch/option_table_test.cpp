// The option table parser: both spellings of a value, flags, repeated options, operands, `--`, the
// errors it gives, and the usage line it writes from a table.
#include "batch/option_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace mivo::batch {
namespace {

// Feeds argument lists to ParseArguments against small tables made up for the test, so the parser
// is checked apart from the real commands. One table has two operands and the different sorts of
// option: required, optional, flag, repeated, and one with its own message when missing. The other
// has a single operand and no options. Accepted lists are checked through the accessors of
// ParsedArguments, refused ones by the exact error text, and CommandUsage is compared with a
// complete usage text built from the same kind of table.
constexpr Option kOptions[] = {
    {.name = "--point", .value = "A", .help = "the point", .required = true},
    {.name = "--end", .value = "SECONDS", .help = "the end"},
    {.name = "--json", .help = "as JSON"},
    {.name = "--param", .value = "COL,ROW", .help = "a parameter", .repeats = true},
    {.name = "--lang", .value = "c|dec", .help = "the language", .required = true, .missing = "Нет языка!"},
};
// Two operands are expected here; needs is the wording put after the verb when their number is
// wrong, as in "study needs a project and a point".
constexpr CommandSyntax kCommand{
    .verb = "study", .operands = "PROJECT.mv B", .needs = "a project and a point", .options = kOptions};
constexpr CommandSyntax kOneOperand{.verb = "show", .operands = "PROJECT.mv", .needs = "a project"};

// Options may stand before, between or after the operands, and "--" ends them, so in the last case
// "--json" and "-" are operands and the json flag stays unset.
TEST(OptionTableTest, ReadsBothSpellingsFlagsRepeatsAndOperands) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> operands;
        const char* end;  // nullptr: not given
        bool json;
        std::vector<std::string> params;
    } cases[] = {
        {{"p.mv", "B", "--point", "A", "--lang", "c"}, {"p.mv", "B"}, nullptr, false, {}},
        {{"p.mv", "--end", "5", "--point=A", "B", "--lang=c"}, {"p.mv", "B"}, "5", false, {}},
        {{"--end=5", "p.mv", "B", "--point", "A", "--lang", "c", "--json"}, {"p.mv", "B"}, "5", true, {}},
        {{"p.mv", "B", "--point", "A", "--lang", "c", "--end", "-1"}, {"p.mv", "B"}, "-1", false, {}},
        {{"p.mv", "B", "--point", "A", "--lang", "c", "--end=a=b"}, {"p.mv", "B"}, "a=b", false, {}},
        // A value is the next argument whatever it looks like.
        {{"p.mv", "B", "--point", "--json", "--lang", "c"}, {"p.mv", "B"}, nullptr, false, {}},
        {{"p.mv", "B", "--point", "A", "--lang", "c", "--param", "1,2", "--param=3,4"},
         {"p.mv", "B"},
         nullptr,
         false,
         {"1,2", "3,4"}},
        {{"--point", "A", "--lang", "c", "--", "--json", "-"}, {"--json", "-"}, nullptr, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // A fresh result for each case, so that values from an earlier list cannot satisfy a later
        // check.
        ParsedArguments parsed;
        std::string error;
        ASSERT_TRUE(ParseArguments(c.args, kCommand, parsed, error)) << error;
        EXPECT_EQ(parsed.operands, c.operands);
        const std::string* end = parsed.Value("--end");
        // Value gives a null pointer for an option that was not given, so presence is compared
        // first and the texts only when both exist.
        EXPECT_EQ(end != nullptr, c.end != nullptr);
        if (end && c.end) {
            EXPECT_EQ(*end, c.end);
        }
        EXPECT_EQ(parsed.Has("--json"), c.json);
        EXPECT_EQ(parsed.Values("--param"), c.params);
        // Fatal on purpose: the next line dereferences the pointer.
        ASSERT_TRUE(parsed.Value("--lang"));
        EXPECT_EQ(*parsed.Value("--lang"), "c");
    }
}

// The cases also fix the order of the checks. A lone "p.mv" lacks an operand and both required
// options, and the operand is what gets reported.
TEST(OptionTableTest, RefusesWhatTheTableDoesNotAllow) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"p.mv", "B", "--point", "A", "--lang", "c", "--speed", "1"}, "unknown option --speed"},
        {{"p.mv", "B", "--point", "A", "--lang", "c", "--speed=1"}, "unknown option --speed"},
        {{"p.mv", "B", "--point", "A", "--lang", "c", "--end"}, "--end needs a value"},
        {{"p.mv", "B", "--point", "A", "--lang", "c", "--end="}, "--end needs a value"},
        {{"p.mv", "B", "--point", "A", "--lang", "c", "--json=yes"}, "--json takes no value"},
        {{"p.mv", "B", "--point", "A", "--lang", "c", "--end", "1", "--end=2"}, "--end is given more than once"},
        {{"p.mv", "B", "--point", "A", "--lang", "c", "--json", "--json"}, "--json is given more than once"},
        {{"p.mv", "--point", "A", "--lang", "c"}, "study needs a project and a point"},
        {{"p.mv", "B", "C", "--point", "A", "--lang", "c"}, "study needs a project and a point"},
        {{"p.mv", "B", "--lang", "c"}, "study needs --point"},
        {{"p.mv", "B", "--point", "A"}, "Нет языка!"},
        // Operands are counted before the options that must be given.
        {{"p.mv"}, "study needs a project and a point"},
        {{"p.mv", "B", "--", "--point", "A", "--lang", "c"}, "study needs a project and a point"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ParsedArguments parsed;
        std::string error;
        EXPECT_FALSE(ParseArguments(c.args, kCommand, parsed, error));
        // The whole text is compared, which also shows that --lang uses its own missing message in
        // place of the general "study needs" form.
        EXPECT_EQ(error, c.error);
    }
}

TEST(OptionTableTest, ACommandOfOneOperandNamesTheSecondProject) {
    ParsedArguments parsed;
    std::string error;
    // With one operand expected, the error names the surplus argument; the two-operand command
    // above answers a surplus with its general message instead.
    EXPECT_FALSE(ParseArguments(std::vector<std::string>{"a.mv", "b.mv"}, kOneOperand, parsed, error));
    EXPECT_EQ(error, "more than one project: b.mv");
    EXPECT_FALSE(ParseArguments(std::vector<std::string>{}, kOneOperand, parsed, error));
    EXPECT_EQ(error, "show needs a project");
}

TEST(OptionTableTest, ReadingAnOptionTheTableLacksIsRefused) {
    ParsedArguments parsed;
    std::string error;
    ASSERT_TRUE(ParseArguments(std::vector<std::string>{"a.mv"}, kOneOperand, parsed, error)) << error;
    // An option that is in the table but was not given yields null, while a name the table lacks
    // throws, so a misspelt name in the calling code does not pass for an option left out.
    EXPECT_THROW(parsed.Value("--end"), std::logic_error);
}

TEST(OptionTableTest, UsageBracketsOptionalOptionsAndWrapsLongLines) {
    // Must be static: kWide is constexpr and refers to this array, and a constant expression can
    // only refer to an object with static storage.
    static constexpr Option kLong[] = {
        {.name = "--first", .value = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
        {.name = "--second", .value = "B"},
    };
    constexpr CommandSyntax kWide{.verb = "wide", .operands = "X", .needs = "x", .options = kLong, .note = "(note)"};
    const std::array<const CommandSyntax*, 2> commands = {&kCommand, &kWide};
    // Required options stand without brackets, repeated ones get "..." inside theirs, and the note
    // closes the last line. The break before c|dec is only in the source, where adjacent literals
    // join; the real wrap is before --second.
    EXPECT_EQ(
        CommandUsage(commands),
        "usage: mivo-batch study PROJECT.mv B --point A [--end SECONDS] [--json] [--param COL,ROW ...] --lang "
        "c|dec\n"
        "       mivo-batch wide X [--first AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA]\n"
        "                      [--second B]   (note)\n");
}

}  // namespace
}  // namespace mivo::batch
