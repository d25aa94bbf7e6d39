// The rules behind the shared windows: recent files, help topics, the settings table.
#include "platform/ini_file.h"
#include "support/scripted_user_interface.h"
#include "widgets/logic/help_topics.h"
#include "widgets/logic/recent_files.h"
#include "widgets/logic/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace mivo {
namespace {

// Runs the recent-file list, the help file search and the settings reader and writer without
// opening a window. Entries lays out all four slots of the list, so one comparison shows order,
// gaps and dropped paths together. The help test works on real files in a folder made anew for it,
// while the settings tests stay in memory and pass their text through IniFile. The recent files
// are also part of the settings, so a path makes the round trip with them. Expected texts are
// exact, so a changed default, key or caption form has to be changed here as well.
std::vector<std::string> Entries(const RecentFiles& r) { return {r.At(0), r.At(1), r.At(2), r.At(3)}; }

TEST(RecentFiles, FillShiftAndRepeat) {
    RecentFiles recent;
    recent.Add("A");
    recent.Add("B");
    // While slots are free a new path takes the first free one, so A stays ahead of B.
    EXPECT_EQ(Entries(recent), (std::vector<std::string>{"A", "B", "", ""}));
    recent.Add("C");
    recent.Add("D");
    recent.Add("E");
    // C and D filled the list, so E goes to the front, the others move down one and D, the last,
    // drops out.
    EXPECT_EQ(Entries(recent), (std::vector<std::string>{"E", "A", "B", "C"}));
    recent.Add("B");  // an exact repeat changes nothing
    EXPECT_EQ(Entries(recent), (std::vector<std::string>{"E", "A", "B", "C"}));
    recent.Add("b");  // paths are compared exactly
    EXPECT_EQ(Entries(recent), (std::vector<std::string>{"b", "E", "A", "B"}));
}

TEST(RecentFiles, Captions) {
    EXPECT_EQ(RecentFileCaption(0, "/home/u/a.mv"), "&1. /home/u/a.mv");
    const std::string exactly27(27, 'x');
    // 27 characters are still shown whole.
    EXPECT_EQ(RecentFileCaption(1, exactly27), "&2. " + exactly27);
    const std::string forty = "/home/engineer/projects/loops/loop12.mv";  // 39 characters
    ASSERT_EQ(forty.size() + 1, 40u);
    // A path of 40 characters loses its first 15 and keeps the last 25 behind the dots.
    EXPECT_EQ(RecentFileCaption(0, forty + "x"), "&1. ..." + (forty + "x").substr(15));
    // Characters, not bytes: 30 Cyrillic letters keep their last 25 whole.
    std::string cyrillic;
    for (int i = 0; i < 30; ++i) cyrillic += i < 5 ? "я" : "ж";
    // Each letter takes two bytes in UTF-8, so dropping five letters means skipping 10 bytes. The
    // five differ from the rest, so a cut in the wrong place shows.
    EXPECT_EQ(RecentFileCaption(3, cyrillic), "&4. ..." + cyrillic.substr(10));
}

// Gives each test an empty folder of its own. The process number and test name in the path keep
// tests running at the same time apart, and TearDown removes the folder even when an assertion has
// failed.
class TemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("mivo-widgets-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process number may have left.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next line runs. It does not create folders: a subfolder in the name has to exist
        // already.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    std::filesystem::path folder;
};

using HelpTopics = TemporaryFolder;

TEST_F(HelpTopics, TopicThenContentsInFolderOrder) {
    std::filesystem::create_directories(folder / "first");
    std::filesystem::create_directories(folder / "second");
    Write("second/7006.html", "x");
    Write("second/index.html", "x");
    const std::vector<std::string> folders = {(folder / "first").string(), (folder / "second").string()};
    EXPECT_EQ(HelpTopicFile(BlockHelpContext(6), folders), (folder / "second/7006.html").string());
    // Neither folder has a page for fault 5, so the search falls back to the contents page, which
    // only the second folder holds.
    EXPECT_EQ(HelpTopicFile(ErrorHelpContext(5), folders), (folder / "second/index.html").string());
    // With neither a topic nor a contents page the result is an empty string.
    EXPECT_EQ(HelpTopicFile(5, {(folder / "first").string()}), "");
}

// The settings file of a new user: every key with its default, in code page 1251 and CR LF.
constexpr const char* kDefaultSettingsFile =
    "[Last Files]\r\nFile1=\r\nFile2=\r\nFile3=\r\nFile4=\r\n\r\n"
    "[h(t)]\r\nMin=0\r\nMax=1\r\nAutoScale=1\r\nSingleScale=1\r\n\r\n"
    "[PhaseFace]\r\nMinX=-2\r\nMinY=-2\r\nMaxX=2\r\nMaxY=2\r\nAutoscale=1\r\n\r\n"
    "[LAFC/PFC]\r\nLAFCMin=-60\r\nLAFCMax=60\r\nPFCHMin=-60\r\nPFCHMax=60\r\nlgw min=-3\r\nlgw max=3\r\n"
    "LAFCAutoscale=1\r\nPFCAutoscale=1\r\n\r\n"
    "[Godograph]\r\nRe min=-2\r\nIm min=-2\r\nRe max=2\r\nIm max=2\r\nAutoscale Type=2\r\nW(s)=1\r\nWne(jw)=0\r\n"
    "Godo NE step=0.01\r\n\r\n"
    "[W(S)]\r\nType=1\r\n\r\n"
    "[Fuzzy Window]\r\nGrid=1\r\n\r\n"
    "[Optimization]\r\nCritery=1\r\nMethod=1\r\nZondIterCount=3\r\nZondCount=5\r\nSpeedDown=5\r\nSpeedDownIters=50\r\n"
    "SpeedDownSingleIters=4\r\nSpeedDownEps=0.0001\r\nGradDownVolum=5\r\nGradDownIters=1000\r\n"
    "GradDownEps= 1.00000E-0006\r\n\r\n"
    "[OptIntegralSqr1D]\r\nWeightY=5\r\nWeightDY=5\r\n\r\n"
    "[OptIntegralSqr2D]\r\nWeightY=5\r\nWeightDY=5\r\nWeightD2Y=5\r\n\r\n"
    "[OptNet]\r\nMinWeight=-10\r\nMaxWeight=10\r\n\r\n"
    "[Options]\r\nColor Printer=0\r\nBlackWhiteClipboard=0\r\nWidthPlot=1\r\nFlat Buttons=1\r\n";

TEST(Settings, DefaultsWrittenByteForByte) {
    IniFile file;
    WriteSettings(WorkbenchSettings{}, file);
    // Order of sections and keys, blank lines and number forms all count, even the space and
    // four-digit exponent in GradDownEps.
    EXPECT_EQ(file.Serialise(), kDefaultSettingsFile);
}

TEST(Settings, RoundTripKeepsEveryValueAndNeverWritesTheBaseFolder) {
    WorkbenchSettings changed;
    // Set so that the missing key below shows the writer leaving it out, not a folder that was
    // never given.
    changed.exeFolder = "/opt/mivo/";
    changed.recentFiles.Add("/home/u/контур.mv");
    changed.transientMax = 2.5;
    changed.godoAutoscaleType = 0;
    changed.godoShowWne = true;
    changed.gradDownEps = 3e-7;
    changed.flatButtons = false;
    IniFile file;
    WriteSettings(changed, file);
    EXPECT_FALSE(file.Get("Paths", "EXE"));
    // The Cyrillic path is stored in code page 1251: "к" is 0xEA.
    EXPECT_NE(file.Serialise().find("File1=/home/u/\xEA"), std::string::npos);

    WorkbenchSettings read;
    ReadSettings(IniFile::Parse(file.Serialise()), read);
    EXPECT_EQ(read.recentFiles.At(0), "/home/u/контур.mv");
    // 2.5 is exact in binary and can be compared for equality; 3e-7 is not, so it gets a tolerance
    // of a few units in the last place.
    EXPECT_EQ(read.transientMax, 2.5);
    EXPECT_EQ(read.godoAutoscaleType, 0);
    EXPECT_TRUE(read.godoShowWne);
    EXPECT_DOUBLE_EQ(read.gradDownEps, 3e-7);
    EXPECT_FALSE(read.flatButtons);
    EXPECT_EQ(read.exeFolder, "");
}

TEST(Settings, UnreadableValuesKeepTheirDefaultsAndSayWhy) {
    // Not passed to ReadSettings, yet it collects the messages, so it has to exist before the
    // read.
    testing::ScriptedUserInterface ui;
    WorkbenchSettings read;
    ReadSettings(IniFile::Parse("[h(t)]\nMax=1,5\n[Godograph]\nAutoscale Type=two\n[options]\nflat buttons=0\n"
                                "[Paths]\nEXE=/opt/mivo/\n"),
                 read);
    // The default is also 1, so this alone cannot tell a refused "1,5" from one cut off at the
    // comma; the message checked below does.
    EXPECT_EQ(read.transientMax, 1);
    EXPECT_EQ(read.godoAutoscaleType, 2);
    EXPECT_FALSE(read.flatButtons);  // section and key found without regard to case
    // This key is read when present, although WriteSettings does not write it.
    EXPECT_EQ(read.exeFolder, "/opt/mivo/");
    // One message for each bad value; the many keys absent from the text raise none.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Неверный числовой формат!", "Неверный числовой формат!"}));
}

}  // namespace
}  // namespace mivo
