// The DEC source of every contour assembled by tandor, and the words its listing shows for reals.
#include "contours.h"
#include "process_runner.h"

#include "blocks/block_library.h"
#include "platform/code_page.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <sstream>

namespace mivo::codegentest {
namespace {

class DecAssembly : public ::testing::Test {
protected:
    void SetUp() override { InstallBlockLibrary(); }
    testing::ScriptedUserInterface ui;
};

// The listing line whose source holds `text`.
std::string ListingLine(const std::string& listing, const std::string& text) {
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line))
        if (line.find(text) != std::string::npos) return line;
    return {};
}

TEST_F(DecAssembly, EveryContourAssemblesWithoutErrors) {
    TemporaryDirectory dir;
    std::string gainTenth, gainNegative;
    for (const Contour& contour : AllContours()) {
        SCOPED_TRACE(contour.name);
        auto schema = BuildSchema(contour);
        const std::string file = contour.name + ".tdr";
        const GeneratedCode code = GenerateControllerCode(*schema, RequestFor(contour, CodeLanguage::Dec, file));
        ASSERT_TRUE(code.ok());
        WriteFile(dir.File(file), code.text);
        const ProgramRun run =
            RunProgram({MIVO_TANDOR, file, contour.name + ".bin", contour.name + ".lst"}, dir.path());
        // tandor prints its messages in UTF-8.
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Bin-файл успешно создан."), std::string::npos)
            << run.output << ToUtf8(CodePage::Cp866, code.text);
        if (contour.name == "gain_tenth") gainTenth = ReadFile(dir.File(contour.name + ".lst"));
        if (contour.name == "gain_neg") gainNegative = ReadFile(dir.File(contour.name + ".lst"));
    }
    // 0.1 packs into the words 035631 and 114632 (-0.1: 135631 and 114632). The second word's high bit
    // is set: a plain division of the literal by 10000h would give 114633.
    for (const auto& [listing, first] : {std::pair{gainTenth, "035631"}, std::pair{gainNegative, "135631"}}) {
        const std::string firstWord = ListingLine(listing, "MOV\tR0,#");
        const std::string secondWord = ListingLine(listing, "MOV\tR1,#(");
        EXPECT_NE(firstWord.find(std::string("012700 ") + first), std::string::npos) << firstWord;
        EXPECT_NE(secondWord.find("012701 114632"), std::string::npos) << secondWord;
    }
}

}  // namespace
}  // namespace mivo::codegentest
