// Runs of the installer on real folders with archives that gcab makes: install, change, remove, refusals.
#include "setup/logic/unattended.h"

#include "setup/logic/desktop_files.h"
#include "small_archive.h"
#include "support/temporary_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace mivo::setup {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TemporaryDirectory;
using testing::WriteFile;

// Gives each test a temporary folder of its own that holds the archive, the program folder, the
// desktop places and the installation, so a run touches neither the user's real data nor another
// test's.
class InstallerRun : public ::testing::Test {
protected:
    // Hides the free function of the same name, which is why the call inside has to be qualified.
    std::string MakeArchive(const std::map<std::string, std::string>& files) {
        return setup::MakeArchive(work_.path(), files);
    }

    // Clears the error text first, so `err_` holds the messages of the latest run alone. The tests
    // below expect 0 for a finished run, 1 for one that failed and 2 for a wrong command line.
    int Run(const std::vector<std::string>& args) {
        std::ostringstream out;
        err_.str("");
        return RunUnattended(args, work_.File("cd"), places_, out, err_);
    }

    // The blank in the name takes quoting through each run, and "home" does not exist until an
    // installation makes it.
    std::string Dir() const { return work_.File("home/My Mivo"); }

    // Must stay declared above `places_`, whose initializer already asks it for paths.
    TemporaryDirectory work_;
    DesktopPlaces places_{work_.File("data"), work_.File("config/mivo/Mivo.ini")};
    std::ostringstream err_;
};

TEST_F(InstallerRun, InstallChangeAndRemoveLeaveOnlyWhatTheUserAdded) {
    const std::string cab = MakeArchive(kSmallPackage);
    // No components are named, so the default set applies; the samples, component 3, are not in
    // it, as the check on the examples folder shows.
    ASSERT_EQ(Run({"install", "--dir", Dir(), "--archive", cab}), 0) << err_.str();
    EXPECT_TRUE(fs::is_regular_file(Dir() + "/share/mivo/prog/C/ReadMe.txt"));
    EXPECT_FALSE(fs::exists(Dir() + "/share/mivo/examples"));
    EXPECT_EQ(fs::status(Dir() + "/bin/mivo").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    const std::string entry = ReadFile(work_.File("data/applications/mivo.desktop"));
    EXPECT_NE(entry.find("Exec=\"" + Dir() + "/bin/mivo\" %f"), std::string::npos);
    EXPECT_NE(ReadFile(work_.File("data/mime/packages/mivo.xml")).find("*.mv"), std::string::npos);

    // Adding the samples keeps the rest and does not unpack it again.
    WriteFile(Dir() + "/share/mivo/help/7001.html", "kept");
    // The list is the whole set wanted afterwards, not just the addition: 0, 1 and 2 are repeated
    // to keep them.
    ASSERT_EQ(Run({"change", "--dir", Dir(), "--archive", cab, "--components", "0,1,2,3"}), 0) << err_.str();
    // The archive holds "<html></html>" under this name, so a second unpacking would have replaced
    // the text.
    EXPECT_EQ(ReadFile(Dir() + "/share/mivo/help/7001.html"), "kept");
    EXPECT_TRUE(fs::is_regular_file(Dir() + "/share/mivo/examples/pid.mv"));

    // No manifest lists this file, so removal has to leave it along with the folders leading to
    // it.
    WriteFile(Dir() + "/share/mivo/examples/mine.mv", "mine");
    fs::create_directories(work_.File("config/mivo"));
    WriteFile(places_.settingsFile, "[Paths]\n");
    ASSERT_EQ(Run({"remove", "--dir", Dir()}), 0) << err_.str();
    EXPECT_FALSE(fs::exists(places_.settingsFile));
    EXPECT_FALSE(fs::exists(work_.File("data/applications/mivo.desktop")));
    EXPECT_FALSE(fs::exists(work_.File("data/mime/packages/mivo.xml")));
    std::vector<std::string> left;
    for (const auto& item : fs::recursive_directory_iterator(Dir())) {
        left.push_back(fs::relative(item.path(), Dir()).generic_string());
    }
    // The directory iterator promises no order, so the list is sorted before it is compared.
    std::sort(left.begin(), left.end());
    // The manifest stays as long as something is left in the folder; the second removal below
    // still finds its list there.
    EXPECT_EQ(left, (std::vector<std::string>{std::string(kManifestName), "share", "share/mivo", "share/mivo/examples",
                                              "share/mivo/examples/mine.mv"}));
    // Once the user's file is gone, a further removal takes the folders the installer made.
    fs::remove(Dir() + "/share/mivo/examples/mine.mv");
    ASSERT_EQ(Run({"remove", "--dir", Dir()}), 0) << err_.str();
    EXPECT_FALSE(fs::exists(Dir()));
    // The first installation created "home" on the way to its own folder, yet removal stops at the
    // installation folder.
    EXPECT_TRUE(fs::is_directory(work_.File("home")));
}

TEST_F(InstallerRun, AMemberLeadingOutOfTheFolderInstallsNothing) {
    std::map<std::string, std::string> files = kSmallPackage;
    // "AA" is as long as "..", so the name can be patched in place without moving a byte behind
    // it.
    files["AA/x"] = "outside";
    const std::string cab = MakeArchive(files);
    // gcab writes the name as given: "AA\x" becomes "..\x" with the sizes and checksums unchanged.
    std::string bytes = ReadFile(cab);
    const std::size_t at = bytes.find("AA\\x");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 2, "..");
    WriteFile(cab, bytes);

    // The one bad name refuses the archive as a whole, although its other members are in order.
    EXPECT_EQ(Run({"install", "--dir", Dir(), "--archive", cab, "--components", "0,1,2,3,4"}), 1);
    EXPECT_NE(err_.str().find("../x: выход за пределы директории"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(Dir()));
    // The installation folder is "home/My Mivo", so "../x" would have landed here.
    EXPECT_FALSE(fs::exists(work_.File("home/x")));
    EXPECT_FALSE(fs::exists(work_.File("data")));
}

TEST_F(InstallerRun, AFolderLinkedOutsideIsNeitherWrittenNorEmptied) {
    const std::string cab = MakeArchive(kSmallPackage);
    const std::string elsewhere = work_.File("elsewhere");
    fs::create_directories(elsewhere);
    fs::create_directories(Dir() + "/share/mivo");
    fs::create_directory_symlink(elsewhere, Dir() + "/share/mivo/help");
    fs::create_directory_symlink(elsewhere, Dir() + "/share/mivo/prog");
    // The run still counts as done: files behind the links are skipped and named in the error
    // text, and the others are installed.
    ASSERT_EQ(Run({"install", "--dir", Dir(), "--archive", cab}), 0);
    EXPECT_NE(err_.str().find("share/mivo/help/7001.html"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("share/mivo/prog/C/ReadMe.txt"), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(fs::is_regular_file(Dir() + "/bin/mivo"));

    // A manifest that names a file behind the link does not make removal delete it.
    WriteFile(elsewhere + "/7001.html", "theirs");
    // Replaces the manifest that the installation wrote. After the heading, each line holds the
    // kind, the component and the path, separated by tabs.
    WriteFile(Dir() + "/" + std::string(kManifestName), "Mivo manifest 1\nfile\t1\tshare/mivo/help/7001.html\n");
    // The exit status is left open; what counts is that the file behind the link survives.
    Run({"remove", "--dir", Dir()});
    EXPECT_EQ(ReadFile(elsewhere + "/7001.html"), "theirs");
}

TEST_F(InstallerRun, WrongCommandLinesAndAMissingArchiveAreRefused) {
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"install"}), 2);
    EXPECT_EQ(Run({"install", "--dir"}), 2);
    // Components run from 0 to 4, so one bad number refuses the whole list.
    EXPECT_EQ(Run({"install", "--dir", Dir(), "--components", "0,5"}), 2);
    EXPECT_EQ(Run({"update", "--dir", Dir()}), 2);
    // The command line is well formed here, so the missing archive gives 1 and not 2.
    EXPECT_EQ(Run({"install", "--dir", Dir(), "--archive", work_.File("none.cab")}), 1);
    EXPECT_NE(err_.str().find("Архив не найден"), std::string::npos);
    EXPECT_FALSE(fs::exists(Dir()));
}

// The package's install step: the entry names the package's prefix and lands in its share folder, not in
// the user's data folder.
TEST_F(InstallerRun, APackageGetsItsDesktopFilesWhereItSays) {
    const std::string share = work_.File("stage/usr/share");
    // `--dir` is where the program will live and goes into the entry, without its trailing slash;
    // `--out` is where the files are written now.
    ASSERT_EQ(Run({"desktop", "--dir", "/usr/", "--out", share}), 0) << err_.str();
    EXPECT_EQ(InstallDirOfEntry(ReadFile(share + "/applications/mivo.desktop")), "/usr");
    EXPECT_NE(ReadFile(share + "/applications/mivo.desktop").find("Exec=\"/usr/bin/mivo\" %f"), std::string::npos);
    EXPECT_EQ(ReadFile(share + "/mime/packages/mivo.xml"), MimeXmlText());
    EXPECT_FALSE(fs::exists(work_.File("data")));
    // A relative prefix is refused, and so is a call without `--out`.
    EXPECT_EQ(Run({"desktop", "--dir", "usr", "--out", share}), 2);
    EXPECT_EQ(Run({"desktop", "--dir", "/usr"}), 2);
}

TEST_F(InstallerRun, TheInstallationIsFoundByItsOwnEntryOnly) {
    const std::string cab = MakeArchive(kSmallPackage);
    ASSERT_EQ(Run({"install", "--dir", Dir(), "--archive", cab}), 0);
    // The data folder given here holds no entry, so the installation is found from the program's
    // own folder inside it.
    EXPECT_EQ(FindInstallation(Dir() + "/bin", {work_.File("nowhere"), ""}), Dir());
    // From the folder of the archive, the desktop entry is what leads to the installation.
    EXPECT_EQ(FindInstallation(work_.File("cd"), places_), Dir());
    // An entry that some other program wrote under our name is not believed.
    WriteFile(work_.File("data/applications/mivo.desktop"), "[Desktop Entry]\nExec=/usr/bin/other %f\n");
    EXPECT_FALSE(FindInstallation(work_.File("cd"), places_));
}

TEST_F(InstallerRun, RemovingOneInstallationKeepsTheEntryOfAnother) {
    const std::string cab = MakeArchive(kSmallPackage);
    const std::string other = work_.File("other");
    ASSERT_EQ(Run({"install", "--dir", Dir(), "--archive", cab}), 0) << err_.str();
    // Both installations share one desktop entry, and the later one takes it over. Removing the
    // first must therefore compare the folder in the entry with its own before deleting anything
    // shared.
    ASSERT_EQ(Run({"install", "--dir", other, "--archive", cab}), 0) << err_.str();
    ASSERT_EQ(Run({"remove", "--dir", Dir()}), 0) << err_.str();
    EXPECT_EQ(InstallDirOfEntry(ReadFile(work_.File("data/applications/mivo.desktop"))), other);
    EXPECT_TRUE(fs::exists(work_.File("data/mime/packages/mivo.xml")));
    EXPECT_TRUE(fs::is_regular_file(other + "/bin/mivo"));
}

}  // namespace
}  // namespace mivo::setup
