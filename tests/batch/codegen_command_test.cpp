// mivo-batch codegen end to end on a project drawn from text: the file written, its code page and
// line ends, the options it refuses and the faults it reports.
#include "batch/codegen_command.h"

#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "blocks/block_library.h"
#include "model/project_file.h"
#include "platform/code_page.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mivo::batch {
namespace {

namespace fs = std::filesystem;

// Generates controller code for the contour between points A and B and checks the text, its
// encoding and the exit status. Project saves a small drawing, and Run parses an argument list and
// hands its codegen options straight to GenerateCodeCommand, returning the two streams through its
// string parameters. Run does not look at which command was parsed, so its argument list must
// begin with `codegen`.
class CodegenCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void SetUp() override {
        // The process id keeps test programs running at the same time apart; tests within one
        // process share the name, so TearDown must remove the folder.
        dir = fs::temp_directory_path() / ("mivo-codegen-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A gain of 2 between A and B; `code` replaces the gain's type.
    std::string Project(const std::string& code = "6") {
        // Part 115 only feeds the contour: A is on the wire in column 1 and B on the one in column
        // 3, which leaves the block in column 2 as the whole contour.
        auto schema = testing::DrawSchema("115 lR " + code + " lR");
        // The pointer cast gives null instead of throwing for a block without parameters, and the
        // second test leaves any other block's parameters at their defaults.
        if (auto* gain = dynamic_cast<ParamBlock*>(schema->At(2, 0)); gain && code == "6") gain->params[0] = 2;
        testing::MarkPoint(*schema, 0, 1, 0);
        testing::MarkPoint(*schema, 1, 3, 0);
        const std::string path = (dir / "contour.mv").string();
        EXPECT_TRUE(WriteProject(*schema, path));
        return path;
    }

    int Run(const std::vector<std::string>& args, std::string& out, std::string& err) {
        std::string error;
        const auto command = ParseCommandLine(args, error);
        // A parse error never reaches the command; its text goes to `err` and `out` keeps what the
        // caller put there.
        if (!command) {
            err = error;
            return kExitUsage;
        }
        std::ostringstream o, e;
        const int status = GenerateCodeCommand(command->codegen, o, e);
        out = o.str();
        err = e.str();
        return status;
    }

    fs::path dir;
};

TEST_F(CodegenCommandTest, WritesTheControllerInCodePage866WithCrLf) {
    const std::string target = (dir / "ctl.pas").string();
    std::string out, err;
    ASSERT_EQ(
        Run({"codegen", Project(), "--inputs", "A", "--outputs", "B", "--lang", "pascal", "--out", target}, out, err),
        kExitOk)
        << err;
    std::ifstream in(target, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Line ends and program text are compared after decoding, so the expectations can be written
    // as ordinary strings.
    const std::string text = ToUtf8(CodePage::Cp866, bytes.str());
    EXPECT_NE(text.find("\r\nUnit ctl;\r\n"), std::string::npos);
    // The factor 2 is the gain that Project set, so this line shows that the parameter reached the
    // code.
    EXPECT_NE(text.find("  Propor0 := Propor0 * 2;\r\n"), std::string::npos);
    // This one looks at the raw bytes, since the decoded text alone would not show how the file
    // was encoded.
    EXPECT_NE(bytes.str().find("\x8f\xe0\xa8\xac\xa5\xe0"), std::string::npos) << "\"Пример\" in code page 866";
}

TEST_F(CodegenCommandTest, PrintsToStdoutWithoutOut) {
    std::string out, err;
    ASSERT_EQ(
        Run({"codegen", Project(), "--inputs", "A", "--outputs", "B", "--lang", "dec", "--base", "070000o"}, out, err),
        kExitOk)
        << err;
    // The base address appears just as it was typed, and the CR LF line ends are kept on standard
    // output too.
    EXPECT_NE(out.find("MemBase = 070000o\r\n"), std::string::npos);
}

TEST_F(CodegenCommandTest, RefusesBadArgumentsAndReportsWhatCannotBeGenerated) {
    const std::string project = Project();
    // An unmarked point is a usage error, but equal start and end points count as a model fault,
    // as does a block that has no code to generate.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"codegen", project, "--inputs", "A", "--outputs", "B"}, kExitUsage, "--lang"},
        {{"codegen", project, "--inputs", "A", "--outputs", "B", "--lang", "cobol"}, kExitUsage, "unknown language"},
        {{"codegen", project, "--inputs", "A", "--outputs", "B", "--lang", "c", "--tick", "x"},
         kExitUsage,
         "Неверный числовой формат!"},
        {{"codegen", project, "--inputs", "A", "--outputs", "B", "--lang", "dec", "--base", "0789o"},
         kExitUsage,
         "Неверный адрес блока переменных!"},
        {{"codegen", project, "--inputs", "A", "--outputs", "A", "--lang", "c"},
         kExitModelFault,
         "Начало и конец контура не должны совпадать."},
        {{"codegen", project, "--inputs", "A", "--outputs", "C", "--lang", "c"}, kExitUsage, "not marked"},
        {{"codegen", Project("12"), "--inputs", "A", "--outputs", "B", "--lang", "c"},
         kExitModelFault,
         "Блок \"Звено задержки\" не генерирует кода!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string out, err;
        EXPECT_EQ(Run(c.args, out, err), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // A refused command must not leave part of a program on standard output.
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
}  // namespace mivo::batch
