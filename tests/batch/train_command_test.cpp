// `mivo-batch train` end to end on a loop of an untrained network controller and an integrating plant:
// golden output, the trained project read back and run again, and the refusals with their statuses.
#include "batch/train_command.h"
#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "blocks/block_library.h"
#include "blocks/neural_net_block.h"
#include "model/project_file.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace mivo::batch {
namespace {

namespace fs = std::filesystem;

class TrainCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mivo-train-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The error 1 - y into the network's left side, its output into the integrator 1/s (A = y);
        // B is the set point 1 again. Step 0.01, page 3 s.
        auto schema = testing::DrawSchema(
            "0 lR 2 lR 102 lR 7 lR lRB* lR\n"
            ". . Tr Lr Lr Lr Lr Lr tL .\n"
            "0 lR . . . . . . . .");
        testing::MarkPoint(*schema, 0, 7, 0);
        testing::MarkPoint(*schema, 1, 1, 2);
        schema->step = 0.01;
        schema->autoStep = 0;
        endTime = 3.0;
        project = Path("loop.mv");
        ASSERT_TRUE(WriteProject(*schema, project));
    }
    void TearDown() override {
        fs::remove_all(dir);
        endTime = 10.0;
    }
    std::string Path(const char* name) const { return (dir / name).string(); }

    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        std::string error;
        const auto command = ParseCommandLine(args, error);
        if (!command) {
            err << error;
            return kExitUsage;
        }
        EXPECT_EQ(command->kind, Command::Train);
        return TrainProject(command->train, out, err);
    }

    // The integral of (A - B)^2 over the first `horizon` seconds, from the samples `mivo-batch run` prints.
    double SquaredError(const std::string& path, double horizon) {
        std::ostringstream csv, log;
        RunOptions options;
        options.project = path;
        options.end = horizon;
        EXPECT_EQ(RunProject(options, csv, log, false), kExitOk) << log.str();
        std::istringstream in(csv.str());
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "t,A,B");
        double sum = 0.0, previousT = -1.0, dt = 0.0;
        int rows = 0;
        while (std::getline(in, line)) {
            double t = 0, a = 0, b = 0;
            EXPECT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf", &t, &a, &b), 3) << line;
            if (rows++ == 1) dt = t - previousT;
            previousT = t;
            sum += (a - b) * (a - b);
        }
        EXPECT_EQ(rows, 300);
        return sum * dt;
    }

    static std::vector<double> Weights(const std::string& path) {
        auto schema = NewSchema();
        EXPECT_EQ(ReadProject(*schema, path), ProjectRead::Ok);
        std::vector<double> weights;
        if (auto* block = dynamic_cast<NeuralNetBlock*>(schema->At(4, 0)))
            for (const NeuronLayer& layer : block->network.layers)
                weights.insert(weights.end(), layer.weights.begin(), layer.weights.end());
        return weights;
    }

    fs::path dir;
    std::string project;
    std::ostringstream out, err;
};

TEST_F(TrainCommandTest, TrainsTheNetworkAndWritesTheProjectWithBetterWeights) {
    const std::string trained = Path("trained.mv");
    const std::vector<double> before = Weights(project);
    ASSERT_EQ(before.size(), 11u);
    const double untrainedCriterion = SquaredError(project, 3.0);

    ASSERT_EQ(Run({"train", project, "--point", "A", "--horizon", "3", "--out", trained}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "criterion: 0.02736821\n"
              "evaluations: 11000\n"
              "networks: 1, weights: 11\n");
    EXPECT_EQ(err.str(), "");

    const std::vector<double> after = Weights(trained);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    // The written weights are the ones the criterion was reported for: running the trained project
    // gives it again (its samples are recorded in single precision).
    const double trainedCriterion = SquaredError(trained, 3.0);
    EXPECT_NEAR(trainedCriterion, 0.02736821, 1e-5);
    EXPECT_LT(trainedCriterion, 0.5 * untrainedCriterion);
    EXPECT_EQ(Weights(project), before);  // the project read is left as it was

    // Without --out the criterion is printed and nothing is written.
    fs::remove(trained);
    ASSERT_EQ(Run({"train", project, "--point", "A", "--horizon", "3"}), kExitOk) << err.str();
    EXPECT_NE(out.str().find("criterion: 0.02736821\n"), std::string::npos) << out.str();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_EQ(Weights(project), before);
}

// The start weights (1 and 0) lie inside the range: nothing checks that they do, and a weight the
// search never moves keeps its start value.
TEST_F(TrainCommandTest, WeightsStayWithinTheGivenRange) {
    // The second range is narrower than the start weights 1 and 0: they start clamped into it.
    for (const char* bound : {"1.5", "0.5"}) {
        SCOPED_TRACE(bound);
        const std::string trained = Path("trained.mv");
        ASSERT_EQ(Run({"train", project, "--point", "a", "--horizon", "3", "--min", std::string("-") + bound, "--max",
                       bound, "--method", "coordinate", "--out", trained}),
                  kExitOk)
            << err.str();
        EXPECT_NE(out.str().find("networks: 1, weights: 11\n"), std::string::npos) << out.str();
        const std::vector<double> after = Weights(trained);
        ASSERT_EQ(after.size(), 11u);
        const double limit = std::stod(bound);
        for (double w : after) {
            EXPECT_GE(w, -limit);
            EXPECT_LE(w, limit);
        }
    }
}

TEST_F(TrainCommandTest, Refusals) {
    // A project without a network: a constant into a lag.
    const std::string plain = Path("plain.mv");
    {
        auto schema = testing::DrawSchema("0 lR 10 lR");
        testing::MarkPoint(*schema, 0, 3, 0);
        ASSERT_TRUE(WriteProject(*schema, plain));
    }
    // The network's output leaves downwards.
    const std::string miswired = Path("miswired.mv");
    {
        auto schema = testing::DrawSchema("0 lR 102 .\n. . tB .\n. . 7 .");
        testing::MarkPoint(*schema, 0, 2, 1);
        ASSERT_TRUE(WriteProject(*schema, miswired));
    }
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"train", "--point", "A", "--horizon", "3"}, kExitUsage, "train needs a project"},
        {{"train", project, "--horizon", "3"}, kExitUsage, "train needs --point"},
        {{"train", project, "--point", "A"}, kExitUsage, "train needs --horizon"},
        {{"train", project, project, "--point", "A", "--horizon", "3"}, kExitUsage, "more than one project"},
        {{"train", project, "--point", "M", "--horizon", "3"}, kExitUsage, "--point takes one letter"},
        {{"train", project, "--point", "A", "--reference", "AB", "--horizon", "3"},
         kExitUsage,
         "--reference takes one letter"},
        {{"train", project, "--point", "A", "--horizon", "long"}, kExitUsage, "--horizon takes a number"},
        {{"train", project, "--point", "A", "--horizon", "3", "--method", "newton"}, kExitUsage, "--method takes"},
        {{"train", project, "--point", "A", "--horizon", "3", "--rate", "1"}, kExitUsage, "unknown option --rate"},
        {{"train", project, "--point", "A", "--horizon"}, kExitUsage, "--horizon needs a value"},
        {{"train", project, "--point", "B", "--horizon", "3"}, kExitUsage, "Точка выхода не должна совпадать"},
        {{"train", project, "--point", "A", "--horizon", "0"}, kExitUsage, "Недопустимое значение параметра!"},
        {{"train", project, "--point", "A", "--horizon", "1e6"}, kExitUsage, "are more than a run may take"},
        {{"train", project, "--point", "A", "--horizon", "3", "--min", "1", "--max", "-1"},
         kExitUsage,
         "Недопустимое значение параметра!"},
        {{"train", plain, "--point", "A", "--horizon", "3"}, kExitUsage, "holds no neural network block"},
        {{"train", miswired, "--point", "A", "--horizon", "3"}, kExitModelFault, "error 40"},
        {{"train", project, "--point", "A", "--horizon", "3", "--step", "0"}, kExitModelFault, "the step 0 s"},
        {{"train", Path("none.mv"), "--point", "A", "--horizon", "3"}, kExitFile, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.status) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.message << ": " << err.str();
        EXPECT_EQ(out.str(), "") << c.message;
    }
}

TEST_F(TrainCommandTest, AnOutputThatCannotBeWrittenFailsAfterTraining) {
    const std::string unwritable = (dir / "no-such-folder" / "trained.mv").string();
    EXPECT_EQ(Run({"train", project, "--point", "A", "--horizon", "3", "--out", unwritable}), kExitFile);
    EXPECT_FALSE(fs::exists(unwritable));
}

}  // namespace
}  // namespace mivo::batch
