// `mivo-batch optimise` end to end on a project of the integral loop: golden output, the tuned project,
// and the refusals.
#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/optimise_command.h"
#include "model/part.h"
#include "model/project_file.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "test_links.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <sstream>

namespace mivo::batch {
namespace {

namespace fs = std::filesystem;

// Checks the optimise command by running its real parser and its real search on a small project
// written to disk. SetUp saves an integral loop as loop.mv in a scratch directory, and the tests
// hand that path to Run, which parses the arguments, runs the search and leaves the text in out
// and err. Tests that pass --out then read the tuned project back to see that the gain reached the
// file. The scratch directory and the global endTime are shared state that TearDown puts back
// between tests.
class OptimiseCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::InstallTestLinks(); }
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files;
        // tests inside one process reuse the name, which works because TearDown removes the
        // directory.
        dir = fs::temp_directory_path() / ("mivo-optimise-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The second argument is the time step in seconds; the refusals below count on it, since a
        // horizon of 0.001 is shorter than one step of 0.01.
        auto loop = testing::IntegralLoop(1.0, 0.01);
        project = (dir / "loop.mv").string();
        ASSERT_TRUE(WriteProject(*loop, project));
    }
    void TearDown() override {
        fs::remove_all(dir);
        // endTime is global and a run with --horizon 20 leaves it at 20, so without this the next
        // test would start from another page length.
        endTime = 10.0;
    }

    // Parse errors go to err just as the errors of the run do, so a caller can check a status and
    // a message without knowing which stage refused.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        std::string error;
        const auto command = ParseCommandLine(args, error);
        if (!command) {
            err << error;
            return kExitUsage;
        }
        EXPECT_EQ(command->kind, Command::Optimise);
        return OptimiseProject(command->optimise, out, err, false);
    }

    fs::path dir;
    std::string project;
    std::ostringstream out, err;
};

TEST_F(OptimiseCommandTest, ProbeTunesTheIntegralGainAndWritesTheProject) {
    const std::string tuned = (dir / "tuned.mv").string();
    ASSERT_EQ(Run({"optimise", project, "--point", "A", "--horizon", "20", "--param", "4,0,0,0.1,1.9", "--method",
                   "probe", "--criterion", "0", "--out", tuned}),
              kExitOk)
        << err.str();
    // The golden text pins the number of evaluations as well as the result, so a change in the
    // order or size of the probe steps shows up here.
    EXPECT_EQ(out.str(),
              "criterion: 2.23765491\n"
              "evaluations: 15\n"
              "column 4, row 0: Интегральное звено: Коэф.усиления K = 0.6625\n");
    EXPECT_EQ(err.str(), "");
    auto schema = NewSchema();
    ASSERT_EQ(ReadProject(*schema, tuned), ProjectRead::Ok);
    EXPECT_NEAR(dynamic_cast<ParamBlock&>(*schema->At(4, 0)).params[0], 0.6625, 1e-12);
    EXPECT_EQ(endTime, 20.0);  // the horizon is the page length the project keeps
}

TEST_F(OptimiseCommandTest, DefaultMethodAndLogarithmicRange) {
    // No method, criterion or output file is given, so this covers the defaults; the gain found is
    // not pinned, only that a result line for the cell is printed.
    ASSERT_EQ(Run({"optimise", project, "--point", "a", "--horizon", "20", "--param", "4,0,0,0.1,10,log"}), kExitOk)
        << err.str();
    EXPECT_NE(out.str().find("column 4, row 0: Интегральное звено: Коэф.усиления K = "), std::string::npos);
}

TEST_F(OptimiseCommandTest, Refusals) {
    struct Case {
        std::vector<std::string> args;
        int status;
        // Looked for as a part of err, so an empty message matches whatever was printed and leaves
        // only the status checked.
        const char* message;
    } cases[] = {
        {{"optimise", project, "--point", "A", "--param", "4,0,0"}, kExitUsage, "optimise needs --horizon"},
        {{"optimise", project, "--horizon", "5", "--param", "4,0,0"}, kExitUsage, "optimise needs --point"},
        {{"optimise", project, "--point", "A", "--horizon", "5"}, kExitUsage, "at least one --param"},
        {{"optimise", project, "--point", "A", "--horizon", "5", "--param", "4,0,4"}, kExitUsage, "--param takes"},
        {{"optimise", project, "--point", "A", "--horizon", "5", "--param", "4,0,0,1,2,lin"},
         kExitUsage,
         "--param takes"},
        {{"optimise", project, "--point", "A", "--horizon", "5", "--param", "4,0,0", "--param", "4,0,0"},
         kExitUsage,
         "twice"},
        {{"optimise", project, "--point", "A", "--horizon", "5", "--param", "4,0,0", "--method", "newton"},
         kExitUsage,
         "--method takes"},
        {{"optimise", project, "--point", "A", "--horizon", "5", "--param", "3,0,0"}, kExitUsage, "holds no block"},
        {{"optimise", project, "--point", "A", "--horizon", "5", "--param", "4,0,0,0,2,log"},
         kExitUsage,
         "логарифмического"},
        {{"optimise", project, "--point", "B", "--horizon", "5", "--param", "4,0,0"}, kExitUsage, "Точка ошибки"},
        {{"optimise", project, "--point", "A", "--horizon", "0.001", "--param", "4,0,0"},
         kExitUsage,
         "the step 0.01 s"},
        {{"optimise", project, "--point", "A", "--horizon", "0", "--param", "4,0,0"}, kExitUsage, "--horizon"},
        // Searches that would run for days are refused before the first evaluation.
        {{"optimise", project, "--point", "A", "--horizon", "5", "--param", "4,0,0", "--step", "1e-9"},
         kExitUsage,
         "up to 1000 evaluations of  5.00000E+0009 steps of  1.00000E-0009 s are more than a run may take"},
        {{"optimise", project, "--point", "A", "--horizon", "1e6", "--param", "4,0,0", "--method", "gradient"},
         kExitUsage,
         "up to 2000 evaluations of  1.00000E+0008 steps"},
        {{"optimise", (dir / "none.mv").string(), "--point", "A", "--horizon", "5", "--param", "4,0,0"}, kExitFile, ""},
    };
    // The step counts in the last messages are horizon over step: 5 / 1e-9 gives 5e9, and 1e6 over
    // the project's own 0.01 gives 1e8.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.status) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(OptimiseCommandTest, TunesTheSampleIntegralLoop) {
    const std::string sample = std::string(MIVO_EXAMPLES_DIR) + "/integral_tuning.mv";
    const std::string tuned = (dir / "tuned.mv").string();
    ASSERT_EQ(Run({"optimise", sample, "--point", "A", "--horizon", "30", "--param", "4,0,0,0.1,1.9", "--method",
                   "coordinate", "--criterion", "0", "--out", tuned}),
              kExitOk)
        << err.str();
    auto schema = NewSchema();
    ASSERT_EQ(ReadProject(*schema, tuned), ProjectRead::Ok);
    const double ki = dynamic_cast<ParamBlock&>(*schema->At(4, 0)).params[0];
    // The tolerance accepts gains from about 0.647 to 0.687, which leaves room for where the
    // search stops but not for the starting value of 1.
    EXPECT_NEAR(ki, 2.0 / 3.0, 0.02);  // started from 1
}

}  // namespace
}  // namespace mivo::batch
