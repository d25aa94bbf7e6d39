// The skeleton sources: their names and encoding, and that each builds into a library the block loads.
#include "plugin_test_support.h"

#include "blocks/plugin_skeleton.h"
#include "model/run_state.h"
#include "platform/code_page.h"
#include "platform/file_io.h"

#include <filesystem>

namespace mivo::plugintest {
namespace {

// Writes the C and Pascal plug-in skeletons into a temporary folder, checks chosen lines byte for
// byte, compiles them with real compilers and runs the result inside a user block. Each build test
// keeps that order and ends in ExpectWorkingSkeleton, which needs the finished library. The two
// text helpers work together: a file that cannot be read becomes an empty string, which
// ExpectWindowsText rejects. Separate tests cover the naming rules and a write into a folder that
// does not exist.
std::string FileText(const std::string& path) {
    const auto bytes = ReadWholeFile(path, 1 << 20);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Kept as code page 1251 with every line ended by CR LF.
void ExpectWindowsText(const std::string& bytes, std::string_view expectedUtf8Line) {
    ASSERT_FALSE(bytes.empty());
    for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line without CR at byte " << i;
    // The bytes are raw, so the wanted line is converted before the search. Only its end is pinned
    // by CR LF; a match may start in the middle of a line.
    EXPECT_NE(bytes.find(FromUtf8(CodePage::Cp1251, expectedUtf8Line) + "\r\n"), std::string::npos) << expectedUtf8Line;
}

// The skeleton's library in a block: every entry found, About through the host, a run with output 0.
void ExpectWorkingSkeleton(const std::string& library, double step) {
    CaptionUserInterface ui;
    auto block = NewUserBlock();
    ASSERT_TRUE(block->ChooseLibrary(library)) << (ui.messages.empty() ? "" : ui.messages[0]);
    for (std::size_t i = 0; i < kPluginEntries.size(); ++i)
        EXPECT_TRUE(block->HasEntry(static_cast<PluginEntry>(i))) << kPluginEntries[i].name;
    block->CallAbout();
    ASSERT_EQ(ui.captioned.size(), 1u);
    // The C skeleton holds this text in code page 1251 and the expectation is UTF-8, so a match
    // needs a conversion on the way to the user interface.
    EXPECT_EQ(ui.captioned[0].text, "Мой блок пользователя");
    EXPECT_EQ(ui.captioned[0].caption, "О DLL-библиотеке");
    block->Check();
    EXPECT_EQ(errorCode, 0);
    EXPECT_EQ(block->MaxStep(), step);
    block->Reset();
    // Planted after Reset so that the 0.0 below must come from Tick and not from a leftover.
    block->output = 5.0;
    block->Tick();
    EXPECT_EQ(block->output, 0.0);
    block->Stop();
    block->CallParam();
}

using SkeletonTest = UserDllTest;

TEST(SkeletonNames, BaseNameAndDefinitionFile) {
    // The base ends at the first dot after the last slash, so my.block.c gives my and not
    // my.block.
    const struct {
        const char* source;
        const char* base;
        const char* definition;
    } cases[] = {
        {"/work/my.block.c", "my", "/work/my.def"},
        {"/home/u/proj.v2/x.c", "x", "/home/u/proj.v2/x.def"},  // a dot in a folder stays in the folder
        {"plain.c", "plain", "plain.def"},
        {"/work/noext", "noext", "/work/noext.def"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SkeletonBaseName(c.source), c.base) << c.source;
        EXPECT_EQ(DefinitionFilePath(c.source), c.definition) << c.source;
    }
}

TEST_F(SkeletonTest, TheCSkeletonBuildsWithGccIntoALoadableLibrary) {
    const std::string gcc = FindTool("gcc");
    ASSERT_FALSE(gcc.empty()) << "gcc is needed: run scripts/setup-deps";
    TemporaryFolder folder;
    ASSERT_TRUE(WriteCSkeleton(folder / "my.block.c"));
    // WriteCSkeleton also puts the definition file beside the source; the link step below reads it
    // as a version script.
    const std::string def = FileText(folder / "my.def");
    ExpectWindowsText(def, "# LIBRARY     my");
    ExpectWindowsText(def, "            OnParam;");
    const std::string source = FileText(folder / "my.block.c");
    ExpectWindowsText(source, "/" + std::string(32, '*') + "\\");
    // Cyrillic text tells code page 1251 from UTF-8, which the ASCII lines cannot do.
    ExpectWindowsText(source, "    MessageBox(0,\"Мой блок пользователя\",\"О DLL-библиотеке\",MIVO_MB_OK);");

    ASSERT_TRUE(RunTool({gcc, "-shared", "-fPIC", "-Wall", "-Werror=return-type", "-I", MIVO_INCLUDE_DIR,
                         "-Wl,--version-script=my.def", "-o", "libmy.so", "my.block.c"},
                        folder.path()));
    ExpectWorkingSkeleton(folder / "libmy.so", 0.1);
}

TEST_F(SkeletonTest, ThePascalSkeletonBuildsWithFreePascalIntoALoadableLibrary) {
    const std::string fpc = FindTool("fpc");
    ASSERT_FALSE(fpc.empty()) << "Free Pascal (Debian's fpc) is needed: run scripts/setup-deps";
    TemporaryFolder folder;
    ASSERT_TRUE(WritePascalSkeleton(folder / "my.block.dpr"));
    const std::string source = FileText(folder / "my.block.dpr");
    ExpectWindowsText(source, "{" + std::string(39, '-') + "}");
    ExpectWindowsText(source, "Library my;");
    ExpectWindowsText(source, "  OnParameters name 'OnParam',");

    ASSERT_TRUE(RunTool({fpc, "-v0", "my.block.dpr"}, folder.path()));
    // Free Pascal names the library after the source file, my.block, although the source says
    // Library my.
    ExpectWorkingSkeleton(folder / "libmy.block.so", 1.0);
}

TEST_F(SkeletonTest, AFailedWriteSaysSo) {
    CaptionUserInterface ui;
    EXPECT_FALSE(WriteCSkeleton("/no/such/folder/my.c"));
    EXPECT_FALSE(WritePascalSkeleton("/no/such/folder/my.dpr"));
    // Comparing the whole list shows that each writer reports its failure once.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Ошибка в записи файла!", "Ошибка в записи файла!"}));
}

}  // namespace
}  // namespace mivo::plugintest
