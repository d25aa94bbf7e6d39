// Settings files: reading in code page 1251, lookup without regard to case, edits in place, safe writes.
#include "platform/ini_file.h"

#include "platform/config_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mivo {
namespace {

TEST(IniFile, ReadsSectionsKeysAndCodePage1251) {
    // "Путь" in code page 1251, CR LF and LF lines, blanks around names and values, a comment.
    const IniFile file = IniFile::Parse(
        "; settings\r\n[Last Files]\r\n File1 = /home/u/\xCF\xF3\xF2\xFC.mv \r\n[h(t)]\nMax=2\n\n[Empty]\r\n");
    EXPECT_EQ(file.Get("Last Files", "File1"), "/home/u/Путь.mv");
    EXPECT_EQ(file.Get("LAST FILES", "file1"), "/home/u/Путь.mv");
    EXPECT_EQ(file.Get("H(T)", "MAX"), "2");
    EXPECT_FALSE(file.Get("h(t)", "Min"));
    EXPECT_FALSE(file.Get("Empty", "File1"));  // keys belong to their own section only
    EXPECT_FALSE(file.Get("Other", "Max"));
}

TEST(IniFile, CyrillicNamesMatchWithoutRegardToCase) {
    const IniFile file = IniFile::Parse("[\xCE\xEA\xED\xEE]\r\n\xEA\xEB\xFE\xF7=1\r\n");  // [Окно] ключ=1
    EXPECT_EQ(file.Get("ОКНО", "КЛЮЧ"), "1");
    EXPECT_TRUE(EqualIgnoringCase("Flat Buttons", "flat buttons"));
    EXPECT_FALSE(EqualIgnoringCase("Flat", "Flat "));
}

TEST(IniFile, SetReplacesInPlaceAndAppendsWhatIsNew) {
    IniFile file = IniFile::Parse("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    file.Set("a", "X", "5");  // the existing key keeps its own spelling and place
    file.Set("A", "z", "6");  // a new key goes after the section's last key
    file.Set("C", "w", "Ж");
    EXPECT_EQ(file.Serialise(), "[A]\r\nx=5\r\nz=6\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw=\xC6\r\n");
}

TEST(IniFile, AnyBytesAreReadWithoutFault) {
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919) % 256);
    const IniFile file = IniFile::Parse(noise + "\n[x]\n=\n[\n]=]\n");
    EXPECT_FALSE(file.Get("x", ""));
    // What was read is written back unchanged, lines included.
    EXPECT_EQ(IniFile::Parse(file.Serialise()).Serialise(), file.Serialise());
}

class IniFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("mivo-ini-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(IniFileOnDisk, SaveMakesTheFolderAndLoadReadsItBack) {
    const std::string path = (folder / "deep" / "Mivo.ini").string();
    EXPECT_FALSE(IniFile::Load(path).Get("A", "x"));  // missing: empty
    IniFile file;
    file.Set("A", "x", "Выход");
    ASSERT_TRUE(file.Save(path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "[A]\r\nx=\xC2\xFB\xF5\xEE\xE4\r\n");
    EXPECT_EQ(IniFile::Load(path).Get("a", "X"), "Выход");
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "deep"), {}), 1);
}

TEST_F(IniFileOnDisk, SaveIntoAFolderThatCannotBeMadeFails) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "x";
    IniFile file;
    file.Set("A", "x", "1");
    EXPECT_FALSE(file.Save((folder / "file" / "Mivo.ini").string()));
}

TEST(ConfigLocation, FollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string previous = saved ? saved : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(ConfigFilePath("Mivo.ini"), "/tmp/cfg/mivo/Mivo.ini");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // invalid by the XDG rules: the home folder is used
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(ConfigFilePath("Mivo.ini"), "/home/u/.config/mivo/Mivo.ini");
    ::setenv("HOME", home.c_str(), 1);
    if (saved) ::setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace mivo
