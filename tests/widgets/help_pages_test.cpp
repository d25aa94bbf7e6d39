// The help pages against the program: every link and picture leads somewhere, every part type, parameter
// caption, fault and window has its text.
#include "blocks/block_library.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "widgets/logic/help_topics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace mivo {
namespace {

namespace fs = std::filesystem;

// Checks a folder of HTML pages by plain text search, with no HTML parser, so the expected strings
// have to match the markup exactly, line breaks included. A page is found by its help context
// number, which is also its file name, and is read whole into a string. The part and fault tests
// walk the program's own tables, so a new part type or fault fails here until its page is in the
// folder. The link and manual tests go the other way: they walk the folder and follow what the
// pages contain.
const fs::path kHelp = MIVO_HELP_DIR;

std::string Read(const fs::path& file) {
    // Binary mode keeps line ends as stored. The searches below contain a bare \n, so a page saved
    // with CR LF would not match them on any platform.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// As the generator writes text into the pages.
std::string Escaped(std::string_view text) {
    std::string out;
    // One pass into a separate string, so the ampersand of an entity already written is not
    // escaped again: a<b gives a&lt;b, not a&amp;lt;b. Bytes of Cyrillic letters fall through to
    // the default case unchanged.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#x27;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Topic(int context) {
    const fs::path file = kHelp / (std::to_string(context) + ".html");
    return fs::is_regular_file(file) ? Read(file) : std::string();
}

bool HasAnchor(const std::string& page, const std::string& id) {
    // The closing quote makes the whole id match: looking for 70 does not stop at id="700".
    return page.find("id=\"" + id + "\"") != std::string::npos;
}

TEST(HelpPages, EveryLinkAndPictureLeadsToAFileOrAnchorThatExists) {
    // The raw string needs its own delimiter because the pattern contains )" and would end early
    // without it. Group 1 is the address between the quotes.
    const std::regex reference(R"re((?:href|src)="([^"]*)")re");
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(kHelp)) {
        if (entry.path().extension() != ".html") continue;
        ++pages;
        // The regex iterators point into this string, so it has to be a named variable that
        // outlives the loop.
        const std::string page = Read(entry.path());
        for (std::sregex_iterator it(page.begin(), page.end(), reference), end; it != end; ++it) {
            const std::string target = (*it)[1];
            SCOPED_TRACE(entry.path().filename().string() + " -> " + target);
            EXPECT_EQ(target.find("://"), std::string::npos) << "the help works without a network";
            const std::size_t hash = target.find('#');
            // Without a # the position is npos and substr returns the whole target. "#x" leaves an
            // empty file name, which means the page itself.
            const std::string file = target.substr(0, hash);
            const fs::path linked = file.empty() ? entry.path() : kHelp / file;
            // A missing file ends the whole test here, while a missing anchor is recorded and the
            // walk goes on.
            ASSERT_TRUE(fs::is_regular_file(linked));
            if (hash != std::string::npos) {
                EXPECT_TRUE(HasAnchor(Read(linked), target.substr(hash + 1)));
            }
        }
    }
    // With no pages the loop would check nothing and the test would pass.
    EXPECT_GT(pages, 0) << "no pages in " << kHelp;
}

TEST(HelpPages, EveryPartTypeHasItsPageWithEquationParametersAndPicture) {
    InstallBlockLibrary();
    for (const PartType& type : PartTypes()) {
        if (type.name.empty()) continue;  // connection lines and comments are not in the palette
        SCOPED_TRACE(std::string(type.name) + ", code " + std::to_string(type.code));
        const std::string page = Topic(BlockHelpContext(type.code));
        ASSERT_FALSE(page.empty()) << "no help page";
        EXPECT_NE(page.find("<h1>" + Escaped(type.name) + "</h1>"), std::string::npos);
        EXPECT_NE(page.find("<h2>Что вычисляет</h2>\n<p>"), std::string::npos);
        EXPECT_NE(page.find("<p class=\"formula\"><b>"), std::string::npos) << "no equation";
        const std::string picture = "pictures/" + std::to_string(type.code) + ".png";
        EXPECT_NE(page.find("<img src=\"" + picture + "\""), std::string::npos);
        EXPECT_TRUE(fs::is_regular_file(kHelp / picture));
        const auto part = CreatePart(type.code);
        // Parts not derived from ParamBlock give a null pointer here and have no captions to
        // check.
        if (const auto* block = dynamic_cast<const ParamBlock*>(part.get())) {
            for (int i = 0; i < block->paramCount; ++i) {
                const std::string caption = block->GetParamName(i);
                EXPECT_NE(page.find("<dt>" + Escaped(caption) + "</dt>\n<dd>"), std::string::npos)
                    << "parameter " << i << " \"" << caption << "\" has no description";
            }
        }
    }
}

TEST(HelpPages, EveryFaultHasItsMessageCauseAndRemedy) {
    for (int code = 1; code <= kLastErrorCode; ++code) {
        SCOPED_TRACE("fault " + std::to_string(code));
        const std::string page = Topic(ErrorHelpContext(code));
        ASSERT_FALSE(page.empty()) << "no help page";
        EXPECT_NE(page.find("<p><b>" + Escaped(ErrorMessage(code)) + "</b></p>"), std::string::npos);
        EXPECT_NE(page.find("<h2>Причина</h2>\n<p>"), std::string::npos);
        EXPECT_NE(page.find("<h2>Что делать</h2>\n<p>"), std::string::npos);
    }
}

TEST(HelpPages, EveryWindowContextOpensItsOwnPage) {
    // Unlike part types and faults, windows have no table to walk, so a new window's context has
    // to be added here by hand.
    const int contexts[] = {kHelpPropertiesDialog, kHelpParameterControl, kHelpMacroDialog, kHelpTransferFunction,
                            kHelpFrequencyCharacteristics, kHelpHodograph, kHelpPopov, kHelpClosedSystem,
                            kHelpInOutCharacteristic, kHelpStructureSimplification, kHelpRegulatorSynthesis,
                            kHelpStructureFromTransfer, kHelpNeuralNetworkEditor, kHelpInstaller,
                            // the numbers the windows carry themselves
                            30, 300, 420, 500, 501, 502, 503, 504, 600, 700, 701, 702, 703, 710, 711, 712, 9900, 27400,
                            41000, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};
    for (const int context : contexts) {
        // The full path is compared because a context without a page can still yield the contents
        // page.
        EXPECT_EQ(HelpTopicFile(context, {kHelp.string()}), (kHelp / (std::to_string(context) + ".html")).string())
            << "context " << context;
    }
}

TEST(HelpPages, ManualHoldsEveryPageAndLinksInsideItself) {
    const std::string manual = Read(kHelp / "manual.html");
    ASSERT_FALSE(manual.empty());
    EXPECT_EQ(manual.find(".html"), std::string::npos) << "the manual is read without the pages beside it";
    for (const auto& entry : fs::directory_iterator(kHelp)) {
        if (entry.path().extension() != ".html" || entry.path().filename() == "manual.html") continue;
        // The anchor is the file name without its extension: 7006.html needs id="7006".
        EXPECT_TRUE(HasAnchor(manual, entry.path().stem().string())) << entry.path().filename();
    }
}

}  // namespace
}  // namespace mivo
