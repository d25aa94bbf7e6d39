// The output writer: regular files replaced whole or not at all, devices, FIFOs and links written through.
#include "platform/output_file.h"
#include "platform/file_io.h"
#include "support/special_files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

namespace mivo {
namespace {

namespace fs = std::filesystem;

// Drives the output writer against real files in a temporary folder named after the process and
// removed after each test. The tests write through WriteOutputFile, or through an OutputFile
// followed by Commit, and then look at what a user would find: the bytes, the permission bits and
// the names left in the folder. Names serves as the check that no temporary remains, while the
// special targets (devices, FIFOs, links) must still be of their own kind afterwards.
class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mivo-output-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const char* name) const { return (dir / name).string(); }
    std::string Read(const char* name) const {
        const auto bytes = ReadWholeFile(Path(name), 1 << 24);
        // A failed read becomes a marker text, so the comparison fails readably instead of using
        // an empty result.
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
    }
    // The names in the folder: a temporary left behind shows here.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
        return names;
    }
    mode_t ModeOf(const char* name) const {
        // stat follows links, so this is the mode of the target. The mask drops the file type
        // bits, and a file that cannot be examined gives 0.
        struct stat info {};
        return ::stat(Path(name).c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    fs::path dir;
};

mode_t CurrentUmask() {
    // The mask can be read only by setting it, so a passing value goes in and the old one is put
    // back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Larger than the writer's buffer, so that it goes out in several writes.
std::string LongText() {
    std::string text;
    // The running number makes every line different, so a block lost, repeated or swapped between
    // writes changes the text.
    for (int i = 0; text.size() < 200000; ++i) text += std::to_string(i) + ",0.5\n";
    return text;
}

TEST_F(OutputFileTest, NewFileGetsTheUsualModeAndNoTemporaryStays) {
    ASSERT_TRUE(WriteOutputFile(Path("new.csv"), std::string_view("t,A\n0,1\n")));
    EXPECT_EQ(Read("new.csv"), "t,A\n0,1\n");
    // With a mask of 022 this is 0644. A temporary made with the private mode 0600 and merely
    // renamed would fail here.
    EXPECT_EQ(ModeOf("new.csv"), 0666 & ~CurrentUmask());
    EXPECT_EQ(Names(), std::set<std::string>{"new.csv"});
}

TEST_F(OutputFileTest, ReplacementKeepsTheModeAndAppearsOnlyOnCommit) {
    ASSERT_TRUE(WriteOutputFile(Path("p.mv"), std::string_view("old")));
    // 0640 differs from the 0644 that the common mask 022 gives a new file, so a replacement that
    // took the default mode would show.
    ASSERT_EQ(::chmod(Path("p.mv").c_str(), 0640), 0);

    OutputFile file(Path("p.mv"));
    ASSERT_TRUE(file.IsOpen());
    const std::string text = LongText();
    file.Stream() << text;
    EXPECT_EQ(Read("p.mv"), "old");  // a reader meanwhile still finds the whole old file
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Read("p.mv"), text);
    EXPECT_EQ(ModeOf("p.mv"), 0640u);
    EXPECT_EQ(Names(), std::set<std::string>{"p.mv"});
}

TEST_F(OutputFileTest, FailuresAreReportedAndLeaveTheOldFile) {
    ASSERT_TRUE(WriteOutputFile(Path("keep.txt"), std::string_view("old")));
    {
        OutputFile file(Path("keep.txt"));
        file.Stream() << "dropped";
        // Commit after Discard has nothing to put in place and must say so by returning false.
        file.Discard();
        EXPECT_FALSE(file.Commit());
    }
    {
        // The file goes out of scope without Commit, so its destructor has to drop both the text
        // and any temporary.
        OutputFile file(Path("keep.txt"));
        file.Stream() << "never committed";
    }
    {
        // A file size limit fails the write even for root, whom folder permissions do not stop.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit small = previous;
        // Only the soft limit is lowered, so it can be raised again without privileges. With
        // SIGXFSZ ignored, a write past 1000 bytes returns an error instead of ending the process,
        // and LongText is 200 times that size.
        small.rlim_cur = 1000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = WriteOutputFile(Path("keep.txt"), LongText());
        ::setrlimit(RLIMIT_FSIZE, &previous);
        // The limit and the handler belong to the whole process, so both are restored before the
        // result is checked.
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_FALSE(written);
    }
    EXPECT_EQ(Read("keep.txt"), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"keep.txt"});

    ASSERT_EQ(::symlink("loop", Path("loop").c_str()), 0);
    // Three targets that cannot be opened: a folder that does not exist, a link that points to
    // itself, and a directory.
    for (const std::string& path : {Path("missing/folder.txt"), Path("loop"), dir.string()}) {
        OutputFile file(path);
        EXPECT_FALSE(file.IsOpen()) << path;
        EXPECT_FALSE(file.Commit()) << path;
    }
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(OutputFileTest, DevicesAreWrittenInPlace) {
    testing::DevNullCheck devNull;
    ASSERT_TRUE(devNull.Present());
    ASSERT_EQ(::symlink("/dev/null", Path("null-link").c_str()), 0);

    EXPECT_TRUE(WriteOutputFile("/dev/null", LongText()));
    // Root could replace the device by renaming a file over it, so the device is checked after
    // each write before the test goes on.
    ASSERT_TRUE(devNull.Intact());
    {
        OutputFile file(Path("null-link"));
        file.Stream() << "t,A\n";
        EXPECT_TRUE(file.Commit());
    }
    ASSERT_TRUE(devNull.Intact());
    EXPECT_TRUE(fs::is_symlink(Path("null-link")));
    EXPECT_EQ(Names(), std::set<std::string>{"null-link"});

    // A full device fails the write; nothing is made beside it.
    EXPECT_FALSE(WriteOutputFile("/dev/full", std::string_view("x")));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(OutputFileTest, FifosAndLinksToThemReceiveTheBytes) {
    const std::string text = LongText();
    // Opening a FIFO for writing normally waits for a reader, so the reader must be ready first.
    // It also has to drain while the writer runs, as the text is larger than a Linux pipe holds by
    // default.
    testing::FifoReader fifo(Path("pipe"));
    ASSERT_TRUE(fifo.Ready());
    ASSERT_TRUE(WriteOutputFile(Path("pipe"), text));
    EXPECT_EQ(fifo.Received(), text);

    testing::FifoReader linked(Path("linked-pipe"));
    ASSERT_TRUE(linked.Ready());
    ASSERT_EQ(::symlink("linked-pipe", Path("pipe-link").c_str()), 0);
    ASSERT_TRUE(WriteOutputFile(Path("pipe-link"), std::string_view("through the link")));
    EXPECT_EQ(linked.Received(), "through the link");

    EXPECT_TRUE(fs::is_fifo(Path("pipe")));
    EXPECT_TRUE(fs::is_symlink(Path("pipe-link")));
    EXPECT_EQ(Names(), (std::set<std::string>{"pipe", "linked-pipe", "pipe-link"}));
}

TEST_F(OutputFileTest, LinksToRegularFilesStayLinks) {
    ASSERT_TRUE(WriteOutputFile(Path("real.txt"), std::string_view("old")));
    ASSERT_EQ(::chmod(Path("real.txt").c_str(), 0600), 0);
    fs::create_directory(dir / "sub");
    ASSERT_EQ(::symlink("../real.txt", Path("sub/link").c_str()), 0);  // relative to the link's folder
    // Writing to chain takes two hops, chain to sub/link to ../real.txt, and the second resolves
    // from sub, not from the folder of chain.
    ASSERT_EQ(::symlink("sub/link", Path("chain").c_str()), 0);
    // The target does not exist yet; writing through the link must create later.txt and leave the
    // link as it is.
    ASSERT_EQ(::symlink("later.txt", Path("dangling").c_str()), 0);

    ASSERT_TRUE(WriteOutputFile(Path("chain"), std::string_view("new")));
    ASSERT_TRUE(WriteOutputFile(Path("dangling"), std::string_view("made")));

    EXPECT_EQ(Read("real.txt"), "new");
    EXPECT_EQ(ModeOf("real.txt"), 0600u);
    EXPECT_EQ(Read("later.txt"), "made");
    EXPECT_EQ(fs::read_symlink(Path("chain")), "sub/link");
    EXPECT_EQ(fs::read_symlink(Path("sub/link")), "../real.txt");
    EXPECT_EQ(fs::read_symlink(Path("dangling")), "later.txt");
    EXPECT_EQ(Names(), (std::set<std::string>{"real.txt", "sub", "chain", "dangling", "later.txt"}));
    EXPECT_EQ(fs::directory_iterator(dir / "sub")->path().filename(), "link");
}

}  // namespace
}  // namespace mivo
