// Reading sweep's arguments: the values of --values and --range, the refusals, and the --list lines.
#include "batch/sweep_command.h"
#include "batch/batch_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mivo::batch {
namespace {

// Checks how sweep reads its arguments and what --list prints, without running a simulation. Parse
// puts a valid project, parameter and point in front of the arguments of a case, so a refusal can
// only come from what the case adds. Accepted cases compare the expanded list of values, and
// refused ones the exact error text. The last test goes on to call Sweep, whose listed command
// lines have to be readable by the same parser.
std::optional<Command> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), {"sweep", "p.mv", "--param", "4,0,0", "--point", "A"});
    return ParseCommandLine(args, error);
}

// A range includes both ends: 0,1,5 advances by (1 - 0) / 4 = 0.25. With N = 1 only LO is left, so
// 2,9,1 gives 2. With --log the ratio is constant, here the cube root of 1000, which is 10.
TEST(SweepCommandTest, ReadsTheValuesOfAListOrARange) {
    const struct {
        std::vector<std::string> args;
        std::vector<double> values;
    } cases[] = {
        {{"--values", "1,2.5,-3"}, {1.0, 2.5, -3.0}},
        {{"--range", "0,1,5"}, {0.0, 0.25, 0.5, 0.75, 1.0}},
        {{"--range", "2,9,1"}, {2.0}},
        {{"--range", "1,1000,4", "--log"}, {1.0, 10.0, 100.0, 1000.0}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto command = Parse(c.args, error);
        ASSERT_TRUE(command) << error;
        // Fatal, because the loop below indexes both lists by the expected size.
        ASSERT_EQ(command->sweep.values.size(), c.values.size()) << c.args[1];
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(command->sweep.values[i], c.values[i], 1e-12 * std::abs(c.values[i])) << c.args[1];
    }
}

TEST(SweepCommandTest, RefusesWhatItCannotSweep) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{}, "sweep needs --values or --range, not both"},
        {{"--values", "1", "--range", "0,1,2"}, "sweep needs --values or --range, not both"},
        {{"--values", "1,x"}, "--values takes numbers separated by commas"},
        {{"--values", "1", "--log"}, "--log goes with --range"},
        {{"--range", "0,1"}, "--range takes LO,HI,N with N from 1 to 1000000"},
        {{"--range", "0,1,0"}, "--range takes LO,HI,N with N from 1 to 1000000"},
        {{"--range", "0,1,3", "--log"}, "--range with --log needs LO and HI above 0"},
        {{"--values", "1", "--criterion", "3"}, "--criterion takes 0, 1 or 2"},
        {{"--values", "1", "--jobs", "0"}, "--jobs takes a whole number from 1 to 1024"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
    // Parsed directly because Parse supplies its own --param; sweep takes no limits after the
    // index, unlike optimise.
    std::string error;
    EXPECT_FALSE(ParseCommandLine({"sweep", "p.mv", "--param", "4,0,0,1,2", "--point", "A", "--values", "1"}, error));
    EXPECT_EQ(error, "--param takes COL,ROW,INDEX (cells 0..199, index 0..3)");
}

TEST(SweepCommandTest, ListsOneCommandLinePerValueThatReadsBackTheSameValue) {
    std::string error;
    auto command = ParseCommandLine({"sweep", "my loop's.mv", "--param", "4,0,0", "--point", "b", "--values",
                                     "0.1,-2e-7", "--criterion", "2", "--list"},
                                    error);
    ASSERT_TRUE(command) << error;
    std::ostringstream out, err;
    EXPECT_EQ(Sweep(command->sweep, "unused", out, err), 0);
    // The apostrophe in the file name closes the shell quote, is escaped, and opens it again. The
    // point comes out in upper case, and each line carries one value, one job and no header.
    EXPECT_EQ(out.str(),
              "mivo-batch sweep 'my loop'\\''s.mv' --param=4,0,0 --values=0.1 --point=B --criterion=2 --jobs=1 "
              "--no-header\n"
              "mivo-batch sweep 'my loop'\\''s.mv' --param=4,0,0 --values=-2e-07 --point=B --criterion=2 --jobs=1 "
              "--no-header\n");
    // The value starts with a minus sign and is joined to its option by "=", the spelling that
    // --list writes.
    EXPECT_TRUE(ParseCommandLine({"sweep", "p.mv", "--param=4,0,0", "--values=-2e-07", "--point=B"}, error));
}

}  // namespace
}  // namespace mivo::batch
