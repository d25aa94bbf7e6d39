// mivo-batch tf end to end on projects drawn from text: both texts, the JSON form, faults and usage.
#include "batch/tf_command.h"

#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "blocks/block_library.h"
#include "model/error_state.h"
#include "model/part.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <sstream>

namespace mivo::batch {
namespace {

namespace fs = std::filesystem;

// The negative loop of an aperiodic link K/(Ts+1), K = 2 and T = 3: A on the generator's line, B on
// the link's output.
constexpr const char* kFirstOrderLoop =
    "0 lR 2 lR 10 lB\n"
    ". . rT rL rL tL";

// Derives transfer functions from small schemas drawn as text and compares the printed result with
// values that can be worked out by hand. Project draws a schema, lets the test adjust its
// parameters, marks A and B and saves it; Tf then parses a command line for that file and runs the
// command. The tests therefore cover the path from file to text, including the JSON form, a fault
// in the model and refused arguments. Block types must be installed before a schema is drawn,
// which is done once for the suite, and the error state is cleared after each test because a fault
// outlives the command.
class TfCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mivo-tf-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        ClearError();
    }

    // Writes the drawing with A and B marked; `adjust` sets parameters first.
    template <typename Adjust>
    std::string Project(const char* drawing, int startCol, int startRow, int endCol, int endRow, Adjust adjust) {
        auto schema = testing::DrawSchema(drawing);
        // Runs before the schema is saved, since the command sees only what is in the file; it may
        // also replace whole parts, as the fault test does.
        adjust(*schema);
        testing::MarkPoint(*schema, 0, startCol, startRow);
        testing::MarkPoint(*schema, 1, endCol, endRow);
        // The name is fixed, so a second call within one test overwrites the first project.
        const std::string path = (dir / "contour.mv").string();
        EXPECT_TRUE(WriteProject(*schema, path));
        return path;
    }

    std::string FirstOrderLoop() {
        return Project(kFirstOrderLoop, 1, 0, 5, 0, [](Schema& schema) {
            // Column 4 of the top row is the aperiodic link: generator, line, summator and line
            // take columns 0 to 3, and B sits on the line in column 5.
            auto& link = dynamic_cast<ParamBlock&>(*schema.At(4, 0));
            link.params[0] = 3.0;  // T
            link.params[1] = 2.0;  // K
        });
    }

    // Adds the verb itself and writes a parse error to err bare, without the program name or a
    // newline; the expected texts in the refusals depend on that.
    int Tf(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.begin(), "tf");
        std::string error;
        const auto command = ParseCommandLine(args, error);
        if (!command) {
            err << error;
            return kExitUsage;
        }
        EXPECT_EQ(command->kind, Command::Tf);
        return ShowTransferFunction(command->tf, out, err);
    }

    fs::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(TfCommandTest, FirstOrderLoopIsKOverTsPlusOnePlusK) {
    // Closing the loop round 2/(3s+1) adds the numerator to the denominator, giving 2/(3s+3).
    // Factored, that is 0.66666667/(s+1), hence the gain and the single pole at -1.
    ASSERT_EQ(Tf({FirstOrderLoop(), "A", "B"}), kExitOk) << err.str();
    // 2/(3s+3), stored divided by its numerator.
    EXPECT_EQ(out.str(),
              "WAB(s)=(1)/(1.5*s+1.5)\n"
              "WAB(s)=0.66666667*1/((s+1))\n"
              "gain: 0.66666667\n"
              "delay: 0 s\n"
              "zeros: none\n"
              "poles: -1\n"
              "nonlinear part: none\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(TfCommandTest, JsonGivesTheSame) {
    // Lower-case point letters are accepted and reported in upper case. The gain is written with
    // more digits than in the text form, and a pole is a pair of real and imaginary parts.
    ASSERT_EQ(Tf({FirstOrderLoop(), "a", "b", "--json"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "{\n"
              "  \"start\": \"A\",\n"
              "  \"end\": \"B\",\n"
              "  \"polynomialForm\": \"WAB(s)=(1)/(1.5*s+1.5)\",\n"
              "  \"factoredForm\": \"WAB(s)=0.66666667*1/((s+1))\",\n"
              "  \"numerator\": [1],\n"
              "  \"denominator\": [1.5, 1.5],\n"
              "  \"gain\": 0.6666666666666666,\n"
              "  \"delay\": 0,\n"
              "  \"zeros\": [],\n"
              "  \"poles\": [[-1, 0]],\n"
              "  \"nonlinearPart\": {\"finding\": \"none\"}\n"
              "}\n");
}

TEST_F(TfCommandTest, DelayAndNonlinearPart) {
    // A delay of 0.5 s, a dead zone and an oscillatory link 1/(s^2+s+1) (T = 1, damping 0.5) in series.
    const std::string project = Project("0 lR 12 lR 20 lR 11 lR", 1, 0, 7, 0, [](Schema& schema) {
        dynamic_cast<ParamBlock&>(*schema.At(2, 0)).params[0] = 0.5;
        auto& oscillatory = dynamic_cast<ParamBlock&>(*schema.At(6, 0));
        // With T = 1, damping 0.5 and gain 1 the denominator is s^2 + 2*0.5*s + 1, whose roots are
        // -0.5 and plus or minus half the square root of 3, about 0.8660254.
        oscillatory.params[0] = 1.0;
        oscillatory.params[1] = 0.5;
        oscillatory.params[2] = 1.0;
    });
    ASSERT_EQ(Tf({project, "A", "B"}), kExitOk) << err.str();
    // The dead zone does not enter W(s); it is reported on the last line with the block that feeds
    // it, while the delay is taken out as a factor exp(-0.5*s).
    EXPECT_EQ(out.str(),
              "WAB(s)=exp(-0.5*s)*(1)/(s^2+s+1)\n"
              "WAB(s)=1*exp(-0.5*s)/((s^2+s+1))\n"
              "gain: 1\n"
              "delay: 0.5 s\n"
              "zeros: none\n"
              "poles: -0.5+0.8660254j, -0.5-0.8660254j\n"
              "nonlinear part: Зона нечувствительности at column 4, row 0, fed by Звено задержки at column 2, row 0\n");
    ASSERT_EQ(Tf({project, "A", "B", "--json"}), kExitOk) << err.str();
    // Only this fragment is compared, as the other JSON fields are covered by the test of the
    // first-order loop.
    EXPECT_NE(out.str().find("\"nonlinearPart\": {\"finding\": \"found\", \"output\": {\"name\": \"Зона "
                             "нечувствительности\", \"col\": 4, \"row\": 0}, \"input\": {\"name\": \"Звено "
                             "задержки\", \"col\": 2, \"row\": 0}}"),
              std::string::npos)
        << out.str();
}

TEST_F(TfCommandTest, FaultsPrintTheirCodeAndMessage) {
    // The delay link sits inside the loop.
    const std::string project = Project(kFirstOrderLoop, 1, 0, 5, 0, [](Schema& schema) {
        auto link = CreatePart(12);
        // Replaces the aperiodic link of the drawing and hands the part over to the schema. Inside
        // a loop the delay ends up in the denominator as well, so it cannot be taken out as one
        // factor.
        schema.Put(4, 0, std::move(link));
    });
    EXPECT_EQ(Tf({project, "A", "B"}), kExitModelFault);
    // A fault leaves standard output empty; the code, the cell and the message go to err.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "mivo-batch: error 38 at column 4, row 0: Невозможно выделить звенья задержки.\n");
}

TEST_F(TfCommandTest, RefusedArguments) {
    const std::string project = FirstOrderLoop();
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{project, "A", "A"}, kExitUsage, "Начало и конец контура не должны совпадать!"},
        {{project, "A"}, kExitUsage, "tf needs a project and two view points"},
        {{project, "A", "M"}, kExitUsage, "a view point is one letter from A to L"},
        {{project, "A", "B", "--svg"}, kExitUsage, "unknown option --svg"},
        {{project, "A", "C"}, kExitUsage, "mivo-batch: view point C is not marked on the schema\n"},
        {{(dir / "missing.mv").string(), "A", "B"}, kExitFile, ""},
    };
    for (const auto& c : cases) {
        // Names a case by its last argument, which is the part that tells most of them apart.
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(Tf(c.args), c.status);
        EXPECT_EQ(out.str(), "");
        // An empty message means the text is not checked, only the status, as for the missing
        // file.
        if (*c.message) {
            // Compared whole, so the unmarked point, which is found only once the project is read,
            // shows the program name and newline that parse errors lack here.
            EXPECT_EQ(err.str(), c.message);
        }
    }
}

}  // namespace
}  // namespace mivo::batch
