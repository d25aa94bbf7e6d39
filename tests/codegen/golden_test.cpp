// Golden texts of the writers that no tool here can check: 8051, 8096, 80x86 and QBasic (and the
// C and Pascal texts, whose compilation the compile-and-run tests check), for every contour.
// MIVO_UPDATE_GOLDEN=1 rewrites the files; review the difference before committing it.
#include "contours.h"
#include "process_runner.h"

#include "blocks/block_library.h"
#include "platform/code_page.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace mivo::codegentest {
namespace {

struct GoldenLanguage {
    CodeLanguage language;
    const char* file;
    bool is386;
};

// All contours of one language in one file, each under a title line; UTF-8 with LF for review.
std::string AllTexts(const GoldenLanguage& target) {
    std::string all;
    for (const Contour& contour : AllContours()) {
        auto schema = BuildSchema(contour);
        CodeRequest request = RequestFor(contour, target.language, contour.name);
        request.is386 = target.is386;
        const GeneratedCode code = GenerateControllerCode(*schema, request);
        EXPECT_TRUE(code.ok()) << contour.name;
        std::string text = ToUtf8(CodePage::Cp866, code.text);
        std::string lf;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
        all += "==== " + contour.name + " ====\n" + lf + (lf.empty() || lf.back() != '\n' ? "\n" : "");
    }
    return all;
}

TEST(GoldenTexts, EveryWriterWritesItsGoldenText) {
    InstallBlockLibrary();
    testing::ScriptedUserInterface ui;
    const bool update = std::getenv("MIVO_UPDATE_GOLDEN") != nullptr;
    for (const GoldenLanguage& target : {GoldenLanguage{CodeLanguage::Asm51, "golden/asm51.txt", false},
                                         GoldenLanguage{CodeLanguage::Asm96, "golden/asm96.txt", false},
                                         GoldenLanguage{CodeLanguage::Asm86, "golden/asm86.txt", false},
                                         GoldenLanguage{CodeLanguage::Asm86, "golden/asm386.txt", true},
                                         GoldenLanguage{CodeLanguage::QBasic, "golden/qbasic.txt", false},
                                         GoldenLanguage{CodeLanguage::C, "golden/c.txt", false},
                                         GoldenLanguage{CodeLanguage::Pascal, "golden/pascal.txt", false},
                                         GoldenLanguage{CodeLanguage::Dec, "golden/dec.txt", false}}) {
        SCOPED_TRACE(target.file);
        const std::string text = AllTexts(target);
        if (update) WriteFile(target.file, text);
        EXPECT_EQ(text, ReadFile(target.file)) << "run from tests/codegen; MIVO_UPDATE_GOLDEN=1 rewrites it";
    }
}

}  // namespace
}  // namespace mivo::codegentest
