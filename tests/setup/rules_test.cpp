// The installer's rules without a disk: member names, gcab's listing, components, manifest, desktop texts.
#include "setup/logic/archive.h"
#include "setup/logic/components.h"
#include "setup/logic/desktop_files.h"
#include "setup/logic/manifest.h"
#include "setup/logic/wizard_rules.h"

#include <gtest/gtest.h>

namespace mivo::setup {
namespace {

// A name passes when MemberProblem returns nothing. Both slashes separate parts, so "..\x" is
// refused just like "../x". The dots matter only as a whole part: "..x/y.." passes, "a/.." does
// not, even though it would resolve inside the folder. Empty parts, "." parts, a colon after a
// drive letter and a line break are refused too.
TEST(MemberNames, OnlyRelativePathsInsideTheFolderPass) {
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"bin/mivo", true},
        {"share/mivo/help/a b.html", true},
        {"share\\mivo\\help\\7001.html", true},
        {"..x/y..", true},
        {"/etc/passwd", false},
        {"\\etc\\passwd", false},
        {"../x", false},
        {"..\\x", false},
        {"a/../../b", false},
        {"a/..", false},
        {"a//b", false},
        {"./a", false},
        {"a/", false},
        {"C:x", false},
        {"a\nb", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(!MemberProblem(c.name).has_value(), c.allowed) << c.name;
}

TEST(ArchiveListing, ReadsNamesWithBlanksAndSizes) {
    // Four fields follow the name: size, date, time and attributes. Since a name may hold blanks
    // itself, as "bin\a b" does, they can be told apart only by counting from the right.
    // Backslashes come back as slashes.
    const auto members = ParseListing(
        "bin\\mivo 3 2026-12-20 21:49:58 0x20\n"
        "bin\\a b 6000000000 2026-12-20 21:49:58 0x20\n");
    ASSERT_TRUE(members);
    ASSERT_EQ(members->size(), 2u);
    EXPECT_EQ((*members)[0].path, "bin/mivo");
    EXPECT_EQ((*members)[0].size, 3u);
    EXPECT_EQ((*members)[1].path, "bin/a b");
    // The size is above 4294967296, so a 32-bit field would wrap it to 1705032704.
    EXPECT_EQ((*members)[1].size, 6000000000u);
    // One line that does not parse fails the whole listing, so a caller never works with part of
    // the members.
    EXPECT_FALSE(ParseListing("bin\\mivo x 2026-12-20 21:49:58 0x20\n"));
    EXPECT_FALSE(ParseListing("garbage\n"));
    // Empty text is a valid listing without members, which differs from the failures above.
    EXPECT_TRUE(ParseListing("")->empty());
}

TEST(Components, FoldersDecideTheComponentAndSizesShowInMegabytes) {
    // The result is an optional index: 0 is a real component, and no value means that the path
    // belongs to none.
    EXPECT_EQ(ComponentOf("bin/mivo-setup"), 0);
    EXPECT_EQ(ComponentOf("share/mivo/icons/mivodoc.svg"), 0);
    EXPECT_EQ(ComponentOf("share/mivo/help/7001.html"), 1);
    EXPECT_EQ(ComponentOf("share/mivo/prog/C/ctrl.c"), 2);
    EXPECT_EQ(ComponentOf("share/mivo/examples/libblokko.so"), 3);
    EXPECT_EQ(ComponentOf("include/mivo_userblock.h"), 3);
    EXPECT_EQ(ComponentOf("share/mivo/doc/manual.html"), 4);
    // A bare folder names no file, and "binary" merely begins with the letters of "bin": the slash
    // after the folder name and something behind it are both needed.
    EXPECT_FALSE(ComponentOf("bin/"));
    EXPECT_FALSE(ComponentOf("etc/mivo"));
    EXPECT_FALSE(ComponentOf("binary"));
    // A megabyte is 1000000 bytes here and three significant digits are kept: 3883500 gives
    // 3.8835, shown as 3.88.
    EXPECT_EQ(FormatMegabytes(3883500), "3.88 Мб");
    EXPECT_EQ(FormatMegabytes(180000), "0.18 Мб");
    EXPECT_EQ(FormatMegabytes(12345678), "12.3 Мб");
    // Digits before the point are not rounded away: 1234.56789 becomes 1235, not 1230.
    EXPECT_EQ(FormatMegabytes(1234567890), "1235 Мб");
    EXPECT_EQ(FormatMegabytes(20), "0.00002 Мб");
    // 9.999 rounds up to 10.0, and the trailing zero is dropped together with the point.
    EXPECT_EQ(FormatMegabytes(9999000), "10 Мб");
    EXPECT_EQ(FormatMegabytes(0), "0 Мб");
}

TEST(ManifestText, ReadsBackWhatItWritesAndRefusesAnythingElse) {
    Manifest manifest;
    manifest.archive = "/media/cd/mivo.cab";
    manifest.folders = {".", "share/mivo"};
    manifest.files = {{"bin/mivo", 0}, {"share/mivo/help/a b.html", 1}};
    const std::string text = FormatManifest(manifest);
    // The parser returns an optional, so equality also proves that parsing succeeded.
    EXPECT_EQ(ParseManifest(text), manifest);
    EXPECT_FALSE(ParseManifest(""));
    EXPECT_FALSE(ParseManifest("Some list\n"));
    // The bad line is appended to text just proved readable, so the refusal can come only from
    // that line: first a component number outside 0 to 4, then an unknown keyword.
    EXPECT_FALSE(ParseManifest(text + "file\t7\tbin/x\n"));
    EXPECT_FALSE(ParseManifest(text + "remove\tbin/x\n"));
}

TEST(DesktopEntry, ExecQuotesThePathAndTheEntryNamesItsFolder) {
    EXPECT_EQ(QuoteExecArgument("/opt/my dir/bin/mivo"), "\"/opt/my dir/bin/mivo\"");
    // Reserved characters get a backslash, which the string value then doubles.
    EXPECT_EQ(QuoteExecArgument("/a\"b$c`d\\e"), "\"/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e\"");
    // A single percent sign starts a field code such as %f in an Exec line, so a literal one is
    // written twice.
    EXPECT_EQ(QuoteExecArgument("/100%"), "\"/100%%\"");
    EXPECT_FALSE(QuoteExecArgument("/a\nb"));

    // The blanks and the backslash test both layers of escaping: quoting turns the one backslash
    // into two, and the string value turns those into four.
    const std::string dir = "/home/u/My Programs/Mivo \\ 3";
    const auto entry = DesktopEntryText(dir, "Education");
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->find("\nExec=\"/home/u/My Programs/Mivo \\\\\\\\ 3/bin/mivo\" %f\n"), std::string::npos);
    EXPECT_NE(entry->find("\nMimeType=application/x-mivo-project;\n"), std::string::npos);
    // Reading back has to undo both layers and drop "/bin/mivo" to arrive at the same folder.
    EXPECT_EQ(InstallDirOfEntry(*entry), dir);
    EXPECT_EQ(MenuGroupOfEntry(*entry), "Education");
    // A semicolon separates the entries of a category list, so a group containing one reads back
    // as "Science".
    EXPECT_EQ(MenuGroupOfEntry(*DesktopEntryText(dir, "My;Group")), "Science");
    EXPECT_FALSE(InstallDirOfEntry("[Desktop Entry]\nExec=other %f\n"));
    EXPECT_FALSE(DesktopEntryText("/a\tb", "Science"));
}

TEST(MimeType, MatchesProjectFilesByNameAndByTheirFirstBytes) {
    const std::string xml = MimeXmlText();
    EXPECT_NE(xml.find("<mime-type type=\"application/x-mivo-project\">"), std::string::npos);
    EXPECT_NE(xml.find("<glob pattern=\"*.mv\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<match type=\"string\" offset=\"0\" value=\"Mivo Workbench\"/>"), std::string::npos);
}

TEST(WizardPages, MovesOverSkippedPagesAndFailsBackToTheNearestShownOne) {
    // The last two arguments say whether the folder page and the group page are skipped. With both
    // set, a step forward from the components lands on the work page.
    EXPECT_EQ(NextPage(kComponentsPage, +1, false, false), kFolderPage);
    EXPECT_EQ(NextPage(kComponentsPage, +1, true, true), kWorkPage);
    EXPECT_EQ(NextPage(kWorkPage, -1, false, true), kFolderPage);
    EXPECT_EQ(NextPage(kGroupPage, -1, true, false), kComponentsPage);
    // There is no page before the first one, so a step back stays there.
    EXPECT_EQ(NextPage(kWelcomePage, -1, false, false), kWelcomePage);
    // A failure returns to the last page before the work that is not skipped: group, else folder,
    // else components.
    EXPECT_EQ(PageAfterFailure(false, false), kGroupPage);
    EXPECT_EQ(PageAfterFailure(false, true), kFolderPage);
    EXPECT_EQ(PageAfterFailure(true, true), kComponentsPage);
}

TEST(WizardFolders, TreeChoiceAddsMivoAndTypingFindsTheExistingPart) {
    // "/Mivo" is added unless the last part already ends in "mivo" in whatever letter case, so
    // neither "MIVO" nor "oldmivo" gets a second one.
    EXPECT_EQ(FolderForChoice("/opt/tools"), "/opt/tools/Mivo");
    EXPECT_EQ(FolderForChoice("/opt/tools/"), "/opt/tools/Mivo");
    EXPECT_EQ(FolderForChoice("/opt/tools/MIVO"), "/opt/tools/MIVO");
    EXPECT_EQ(FolderForChoice("/opt/oldmivo"), "/opt/oldmivo");
    EXPECT_EQ(FolderForChoice("/"), "/Mivo");
    // Stands in for the disk with three known folders, so the search upwards gives the same result
    // on each machine.
    const auto isFolder = [](const std::string& path) { return path == "/" || path == "/home" || path == "/home/u"; };
    EXPECT_EQ(LongestExistingFolder("/home/u/new/deeper", isFolder), "/home/u");
    EXPECT_EQ(LongestExistingFolder("/home/u/", isFolder), "/home/u");
    EXPECT_EQ(LongestExistingFolder("/nowhere", isFolder), "/");
    // A relative path has no existing parent to find and ends at the root as well.
    EXPECT_EQ(LongestExistingFolder("relative", isFolder), "/");
}

TEST(WizardTexts, TheTypicalSetNeedsItsSizeInMegabytes) {
    EXPECT_EQ(RequiredSpaceText(3883500), "Необходимое дисковое пространство:: 3.88 Мб");
}

}  // namespace
}  // namespace mivo::setup
