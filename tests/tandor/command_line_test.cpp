// Command-line names: default extensions, derived image and listing names, the /L switch.
#include <gtest/gtest.h>

#include "command_line.h"

namespace tandor {
namespace {

TEST(TandorCommandLine, NamesAreDerivedFromTheLastPathComponent) {
    const struct {
        std::vector<std::string> arguments;
        const char* source;
        const char* bin;
        const char* listing;
        bool listingOn;
    } cases[] = {
        {{"PROG"}, "PROG.asm", "PROG.bin", "PROG.lst", false},
        {{"PROG.TDR", "/L"}, "PROG.TDR", "PROG.bin", "PROG.lst", true},
        {{"/l", "p.tdr"}, "p.tdr", "p.bin", "p.lst", true},
        {{"./p.tdr"}, "./p.tdr", "./p.bin", "./p.lst", false},
        {{"./p"}, "./p.asm", "./p.bin", "./p.lst", false},
        {{"dir.v2/prog"}, "dir.v2/prog.asm", "dir.v2/prog.bin", "dir.v2/prog.lst", false},
        {{"a.b.tdr"}, "a.b.tdr", "a.bin", "a.lst", false},
        {{"p.tdr", "out"}, "p.tdr", "out.bin", "p.lst", false},
        {{"p.tdr", "out.img", "list"}, "p.tdr", "out.img", "list.lst", true},
        {{"p.tdr", "/Lx"}, "p.tdr", "/Lx.bin", "p.lst", false},
    };
    for (const auto& c : cases) {
        CommandLine command = parseCommandLine(c.arguments);
        // The failure text uses the first argument, so each case needs at least one.
        ASSERT_TRUE(command.valid) << c.arguments[0];
        EXPECT_EQ(command.sourceName, c.source) << c.arguments[0];
        EXPECT_EQ(command.binName, c.bin) << c.arguments[0];
        EXPECT_EQ(command.listingName, c.listing) << c.arguments[0];
        EXPECT_EQ(command.listing, c.listingOn) << c.arguments[0];
    }
}

TEST(TandorCommandLine, NoSourceOrFourNamesAreInvalid) {
    EXPECT_FALSE(parseCommandLine({}).valid);
    EXPECT_FALSE(parseCommandLine({"/L"}).valid);
    EXPECT_FALSE(parseCommandLine({"a", "b", "c", "d"}).valid);
    // The switch does not count towards the limit of three names.
    EXPECT_TRUE(parseCommandLine({"a", "b", "c", "/L"}).valid);
}

}  // namespace
}  // namespace tandor
