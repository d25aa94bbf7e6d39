// The passes: data, names, origin, conditional assembly, includes, END and the error report.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "error_codes.h"
#include "memory_sources.h"

namespace tandor {
namespace {

using testing::assemble;
using Bytes = std::vector<uint8_t>;

// Runs small sources through the two-pass assembler and compares the image, load address, listing
// or failure it returns. Most tests use the assemble helper, with include files given as a map
// from name to text; two drive Assembler directly, to change the source between passes or to make
// a read fail. Names get their values in pass 1, while data expressions are evaluated and their
// bytes written in pass 2, so both must see the same lines and reach the same addresses. Code
// starts at 0400 unless .ORG moves it. Addresses and machine words are written in octal, as in the
// listing.
TEST(TandorData, ItemsAndLinesLayOutBytesAsDocumented) {
    const struct {
        const char* source;
        // Each source line starts at an even address, so DB 1 and DB 2 on separate lines have a
        // zero between them, while 1,2,3 on one line are packed and no zero follows the last byte.
        // Text is laid out by character even under DW, so 'A' is one byte but 41H is two. Values
        // are cut to the item's size: 256+7 leaves 7. $ is the address of its own item, so the
        // second one in DW $, $ is 0402. A DB without operands adds nothing.
        Bytes bytes;
    } cases[] = {
        {"DB 1\nDB 2\n", {1, 0, 2}},
        {"DB 1,2,3\n", {1, 2, 3}},
        {"DW 'A'\n", {0x41}},
        {"DW 41H\n", {0x41, 0}},
        {"DB 'Hi',0\n", {'H', 'i', 0}},
        {"db 'aB;c'\n", {'a', 'B', ';', 'c'}},
        {"DB \"it's\"\n", {'i', 't', '\'', 's'}},
        {"DB 1 + 2, -1, 256+7\n", {3, 0xFF, 7}},
        {"DW 1234H, -2\n", {0x34, 0x12, 0xFE, 0xFF}},
        {"DD 12345678H\n", {0x78, 0x56, 0x34, 0x12}},
        {"DD 1.5\n", {0x80, 0x3F, 0, 0}},
        {"DD -2.0, 0.1\n", {0x00, 0xC0, 0, 0, 0x99, 0x3B, 0x9A, 0x99}},
        {"DW $, $\n", {0x00, 0x01, 0x02, 0x01}},
        {"DB 1\nDB\nDB 2\n", {1, 0, 2}},
    };
    for (const auto& c : cases) {
        testing::Assembly result = assemble(c.source);
        ASSERT_TRUE(result.ok) << c.source << ": code " << result.failure.error;
        EXPECT_EQ(result.image, c.bytes) << c.source;
        EXPECT_EQ(result.loadAddress, 0400) << c.source;
    }
}

TEST(TandorNames, DefinitionsTakeTheirValuesInOrder) {
    // EQU and = take no space, so NOP is at 0400, the text at 0402 and Here at 0404. x is computed
    // from y at once as 5+1, and DW X finds it because case does not matter in names.
    testing::Assembly result = assemble(
        "Y EQU 5\n"
        "x = y+1\n"
        "        NOP\n"
        "msg     DB 'Hi'\n"
        "Here:\n"
        "        DW X\n");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.image, (Bytes{0240, 0, 'H', 'i', 6, 0}));
    EXPECT_NE(result.listing.find("Y                          000005o"), std::string::npos);
    EXPECT_NE(result.listing.find("X                          000006o"), std::string::npos);
    EXPECT_NE(result.listing.find("MSG                        000402o"), std::string::npos);
    EXPECT_NE(result.listing.find("HERE                       000404o"), std::string::npos);
}

TEST(TandorOrigin, MovesTheAddressAndTheLoadAddressIsTheLowestByte) {
    // HALT at 0300 becomes the lowest byte although it is written second. The image runs from
    // there to the end of NOP at 0401, so its size is 0402 - 0300 = 0102. The entry point stays at
    // 0400.
    testing::Assembly result = assemble("NOP\n.ORG 300O\nHALT\n");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.loadAddress, 0300);
    ASSERT_EQ(result.image.size(), 0102u);
    EXPECT_EQ(result.image[0], 0);        // HALT at 000300
    EXPECT_EQ(result.image[0100], 0240);  // NOP at 000400
    EXPECT_NE(result.listing.find("Адрес загрузки : 000300o\nТочка входа    : 000400o\n"
                                  "Размер         : 000102o\n"),
              std::string::npos);
}

TEST(TandorOrigin, WrapsAtTheTopOfMemoryWithoutLeavingTheImage) {
    // The first word fills 0FFFEH and 0FFFFH, and the second continues at address 0. The image
    // then has to reach from the bottom of memory to the top, all 65536 bytes.
    testing::Assembly result = assemble(".ORG 0FFFEH\nDW 1,2\n");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.loadAddress, 0);
    ASSERT_EQ(result.image.size(), 65536u);
    EXPECT_EQ(result.image[0xFFFE], 1);
    EXPECT_EQ(result.image[0], 2);
}

struct FailureCase {
    const char* source;
    int error;
    // Counted from 1 within the file that is named; 0 goes with kNoError.
    uint32_t line;
};

TEST(TandorErrors, EachCodeIsReportedAtItsLine) {
    const FailureCase cases[] = {
        {"X EQU Y+1\nY EQU 1\nNOP\n", kUnknownIdentifier, 1},
        {"Y EQU 1\nX EQU Y+1\nNOP\n", kNoError, 0},
        {".ORG Y\nY EQU 1000\nNOP\n", kUnknownIdentifier, 1},
        {"NOP\nL1: L2: NOP\n", kUnknownIdentifier, 2},
        {"NOP\nA EQU 1\nA EQU 2\n", kDuplicateName, 3},
        {"L: NOP\nL: NOP\n", kDuplicateName, 2},
        {"NOP\nFOO\n", kUnknownIdentifier, 2},
        {"NOP\nFOO BAR\n", kUnknownIdentifier, 2},
        {"NOP\nL: FOO EQU 1\n", kUnknownIdentifier, 2},
        {"NOP\nEQU 5\n", kSyntaxError, 2},
        {"NOP\n1X EQU 5\n", kSyntaxError, 2},
        {"NOP\nABCDEFGHIJKLMNOPQRSTUVWX EQU 5\n", kSyntaxError, 2},
        {"NOP\nABCDEFGHIJKLMNOPQRSTUVW EQU 5\n", kNoError, 0},
        {"NOP\n9: NOP\n", kSyntaxError, 2},
        {"NOP\nX EQU\n", kExpressionExpected, 2},
        {"NOP\n.ORG\n", kExpressionExpected, 2},
        {"NOP\n.INCLUDE\n", kFileNameExpected, 2},
        {"NOP\n.IFDEF\n", kContinuationExpected, 2},
        {"NOP\n.DEFINE\n", kContinuationExpected, 2},
        {"NOP\n.ELSE\n", kIfdefMissing, 2},
        {"NOP\n.ENDIF\n", kIfdefMissing, 2},
        {".IFDEF X\n.IFDEF Y\n.ENDIF\n", kNestedIfdef, 2},
        {".IFDEF X\n.ENDIF\n.DEFINE X\nNOP\n", kDefineAfterIfdef, 3},
        {"NOP ; fine\nNOP NOP\n", kExtraCharacters, 2},
        {"NOP\n.OCT 1\n", kExtraCharacters, 2},
        {"NOP\nEND 400\n", kExtraCharacters, 2},
        {"", kNoCode, 1},
        {"; only a comment\nX EQU 1\nL:\n", kNoCode, 4},
        {"; nothing\nEND\nNOP\n", kNoCode, 2},
    };
    for (const FailureCase& c : cases) {
        testing::Assembly result = assemble(c.source);
        EXPECT_EQ(result.failure.error, c.error) << c.source;
        EXPECT_EQ(result.failure.line, c.line) << c.source;
        if (c.error != kNoError) {
            EXPECT_EQ(result.failure.fileName, "main.tdr") << c.source;
        }
    }
}

// These faults arrive in runtimeFault instead of the error code. The pass shows when the
// expression is evaluated: EQU needs its value in pass 1, while the data item divides by zero only
// when pass 2 writes it.
TEST(TandorErrors, ArithmeticFaultsEndTheRun) {
    testing::Assembly overflow = assemble("X EQU 2147483647+1\nNOP\n");
    EXPECT_EQ(overflow.failure.runtimeFault, kArithmeticOverflow);
    EXPECT_EQ(overflow.failedPass, 1);
    testing::Assembly division = assemble("NOP\nDW 1/0\n");
    EXPECT_EQ(division.failure.runtimeFault, kDivisionByZero);
    EXPECT_EQ(division.failedPass, 2);
}

TEST(TandorLines, EndStopsReadingAndCaseOnlyMattersInsideQuotes) {
    // The word after JMP is relative to the address behind it. MOV takes 0400 to 0403, JMP stands
    // at 0404 and the next instruction would be at 0410, so the distance to start is 0400 - 0410 =
    // -010, which is 0177770. The quoted a keeps its case, while Start and start are one name.
    testing::Assembly result = assemble(
        "start: mov #'a',r0\n"
        "       Jmp Start\n"
        "       end\n"
        "       garbage that is never read\n");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.words(), (std::vector<uint16_t>{012700, 'a', 000167, 0177770}));
}

TEST(TandorLines, CrLfAndLfLineEndsReadAlikeAndLongLinesAreCut) {
    // The carriage return must not count as part of the line, whether it follows a number, a name
    // or a closing quote.
    testing::Assembly crlf = assemble("X EQU 5\r\nDB X\r\nDB 'a'\r\n");
    ASSERT_TRUE(crlf.ok) << crlf.failure.error;
    EXPECT_EQ(crlf.image, (Bytes{5, 0, 'a'}));
    // Everything after the 255th character is dropped, so the stray word is not seen.
    std::string longLine = "NOP" + std::string(252, ' ') + "NOP\n";
    // NOP and the spaces make 3 + 252 = 255 characters, so the second NOP begins at the 256th. If
    // it were read, the line would fail with kExtraCharacters, as NOP NOP does above.
    testing::Assembly cut = assemble(longLine);
    ASSERT_TRUE(cut.ok) << cut.failure.error;
    EXPECT_EQ(cut.image.size(), 2u);
}

TEST(TandorConditionals, SkipLinesUntilElseOrEndif) {
    // A name set by EQU counts as defined just as one set by .DEFINE does. In the fifth case the
    // lines being skipped hold END and an include of a file that does not exist, and neither takes
    // effect. The .IFDEF behind a label is not taken for a nested one there.
    const struct {
        const char* source;
        Bytes bytes;
    } cases[] = {
        {".IFDEF X\nMOV R1,R2\n.ENDIF\nDB 1\n", {1}},
        {".DEFINE X\n.IFDEF X\nDB 2\n.ELSE\nDB 3\n.ENDIF\n", {2, 0}},
        {".IFDEF X\nDB 2\n.ELSE\nDB 3\n.ENDIF\n", {3, 0}},
        {"X EQU 1\n.IFDEF X\nDB 4\n.ENDIF\n", {4, 0}},
        {".IFDEF X\nL: .IFDEF Y\nEND\n.INCLUDE NONE\n.ENDIF\nDB 5\n", {5}},
        // An open conditional at the end is not reported; every line, skipped or not, starts even.
        {"DB 6\n.IFDEF X\n", {6, 0}},
    };
    for (const auto& c : cases) {
        testing::Assembly result = assemble(c.source);
        ASSERT_TRUE(result.ok) << c.source << ": code " << result.failure.error;
        EXPECT_EQ(result.image, c.bytes) << c.source;
    }
}

TEST(TandorConditionals, ANameDefinedFurtherDownDoesNotSwitchABlockOnInPassTwo) {
    // In pass 1 LATER is unknown at the .IFDEF; pass 2 must skip the block the same way,
    // or the image and every address after it would shift.
    testing::Assembly result = assemble(
        ".IFDEF LATER\n"
        "        MOV #1,R0\n"
        ".ENDIF\n"
        "        BR LATER\n"
        "LATER:  HALT\n");
    ASSERT_TRUE(result.ok) << result.failure.error;
    // BR stands at 0400 and LATER right behind it at 0402, so the branch distance is zero and the
    // word is 000400. LATER is known by pass 2, so testing the name afresh would let the MOV in.
    EXPECT_EQ(result.words(), (std::vector<uint16_t>{000400, 0}));
}

TEST(TandorIncludes, ReadInPlaceWithTheirOwnLineNumbers) {
    testing::Assembly result = assemble("DB 1\n.INCLUDE part.inc\nDB 4\n", {{"part.inc", "DB 2\nDB 3\n"}});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.image, (Bytes{1, 0, 2, 0, 3, 0, 4}));
    // Line numbers start again inside the include and continue with 3 after it, while addresses
    // run straight through. The .INCLUDE line itself has the address at which the included code
    // begins.
    EXPECT_NE(result.listing.find("    2  000402                 .INCLUDE part.inc\n"
                                  "    1  000402  02h            DB 2\n"
                                  "    2  000404  03h            DB 3\n"
                                  "    3  000406  04h            DB 4\n"),
              std::string::npos)
        << result.listing;
}

TEST(TandorIncludes, EndInAnIncludeReturnsToTheIncludingFile) {
    // END closes only the file it stands in: DB 8 is never read, but the main file goes on with DB
    // 9.
    testing::Assembly result = assemble(".INCLUDE Part.Inc\nDB 9\n", {{"Part.Inc", "DB 7\nEND\nDB 8\n"}});
    ASSERT_TRUE(result.ok) << result.failure.error;
    EXPECT_EQ(result.image, (Bytes{7, 0, 9}));
}

TEST(TandorIncludes, ErrorsNameTheIncludeFileAndItsLine) {
    testing::Assembly inner = assemble("NOP\n.INCLUDE a.inc\n", {{"a.inc", "NOP\nBAD WORD\n"}});
    EXPECT_EQ(inner.failure.error, kUnknownIdentifier);
    EXPECT_EQ(inner.failure.fileName, "a.inc");
    EXPECT_EQ(inner.failure.line, 2u);

    // File names keep their case: "A.INC" is not "a.inc".
    testing::Assembly missing = assemble("NOP\n.INCLUDE A.INC\n", {{"a.inc", "NOP\n"}});
    EXPECT_EQ(missing.failure.error, kFileError);
    EXPECT_EQ(missing.failure.fileName, "A.INC");
    EXPECT_EQ(missing.failure.line, 1u);
}

TEST(TandorIncludes, NestingStopsAfterFiveLevels) {
    std::map<std::string, std::string> files;
    for (int level = 1; level <= 6; ++level) {
        // Each file gives one byte and includes the next, so the image shows how deep the reading
        // went. The sixth ends the chain without an include.
        files["l" + std::to_string(level)] =
            "DB " + std::to_string(level) + "\n" + (level < 6 ? ".INCLUDE l" + std::to_string(level + 1) + "\n" : "");
    }
    testing::Assembly deep = assemble(".INCLUDE l1\n", files);
    EXPECT_EQ(deep.failure.error, kFileError);
    EXPECT_EQ(deep.failure.fileName, "l5");
    EXPECT_EQ(deep.failure.line, 2u);

    files.erase("l6");
    // Without its .INCLUDE the fifth file is the deepest one, which is still allowed. This pins
    // the limit from the other side.
    files["l5"] = "DB 5\n";
    testing::Assembly five = assemble(".INCLUDE l1\n", files);
    ASSERT_TRUE(five.ok) << five.failure.error;
    EXPECT_EQ(five.image, (Bytes{1, 0, 2, 0, 3, 0, 4, 0, 5}));

    // A file that includes itself runs into a file error too, so the assembly ends instead of
    // reading forever.
    testing::Assembly recursive = assemble(".INCLUDE main.tdr\n");
    EXPECT_EQ(recursive.failure.error, kFileError);
}

TEST(TandorPasses, ASourceThatChangesBetweenPassesCannotWriteOutsideTheImage) {
    testing::MemorySourceOpener opener(std::map<std::string, std::string>{{"main.tdr", "NOP\n"}});
    Assembler assembler(opener, "main.tdr");
    ASSERT_TRUE(assembler.runPass1());
    opener.replace("main.tdr", "NOP\nNOP\nNOP\n");
    EXPECT_FALSE(assembler.runPass2(nullptr));
    EXPECT_EQ(assembler.failure().error, kPhaseError);
    EXPECT_EQ(assembler.failure().line, 2u);
    EXPECT_EQ(assembler.image().size(), 2u);
}

// A file that delivers one line and then fails to read.
class FailingSource : public LineSource {
public:
    // The second call returns false exactly as at a normal end of file, so the reader can tell the
    // two apart only by asking readFailed.
    bool readLine(std::string& line) override {
        if (served_) return false;
        served_ = true;
        line = "NOP";
        return true;
    }
    // Already true once the single line has been delivered, before the next read is tried.
    bool readFailed() const override { return served_; }

private:
    bool served_ = false;
};

// Only the name "broken" gets the failing source. Other names, the main file among them, are
// served from memory as usual.
class FailingIncludeOpener : public testing::MemorySourceOpener {
public:
    FailingIncludeOpener()
        : MemorySourceOpener(std::map<std::string, std::string>{{"main.tdr", "NOP\n.INCLUDE broken\nNOP\n"}}) {}
    std::unique_ptr<LineSource> open(const std::string& name) override {
        if (name == "broken") return std::make_unique<FailingSource>();
        return MemorySourceOpener::open(name);
    }
};

TEST(TandorIncludes, AReadErrorIsReportedNotTakenForTheEnd) {
    FailingIncludeOpener opener;
    Assembler assembler(opener, "main.tdr");
    // Taken for the end of the include, the failure would let the main file go on to its last NOP
    // and the pass would succeed with lines missing.
    EXPECT_FALSE(assembler.runPass1());
    EXPECT_EQ(assembler.failure().error, kFileError);
    EXPECT_EQ(assembler.failure().fileName, "broken");
    EXPECT_EQ(assembler.failure().line, 2u);
}

TEST(TandorListing, SkippedAndCommentLinesAreListedWithoutCode) {
    testing::Assembly result = assemble(
        "; comment\n"
        ".IFDEF NOTHING\n"
        "        MOV R1,R2\n"
        ".ENDIF\n"
        "        MOV #5,R0\n"
        "        DB 'A'\n"
        "        NOP\n"
        "        END\n");
    ASSERT_TRUE(result.ok);
    // Skipped lines keep the address 0400 because they produce nothing. MOV #5,R0 takes two words,
    // so DB is at 0404, and NOP moves on to the even address 0406, which makes the size 0410 -
    // 0400 = 010. The END line is not listed. The table of names is empty because testing NOTHING
    // does not define it.
    EXPECT_EQ(result.listing,
              "Срока   Адрес       код\n"
              "    1  000400                 ; comment\n"
              "    2  000400                 .IFDEF NOTHING\n"
              "    3  000400                         MOV R1,R2\n"
              "    4  000400                 .ENDIF\n"
              "    5  000400  012700 000005          MOV #5,R0\n"
              "    6  000404  41h                    DB 'A'\n"
              "    7  000406  000240                 NOP\n"
              "------------------------------------------------\n"
              "Адреса и значение идентификаторов:\n"
              "Идентификатор               значение\n"
              "-------------------------------------------------\n"
              "Адрес загрузки : 000400o\n"
              "Точка входа    : 000400o\n"
              "Размер         : 000010o\n");
}

}  // namespace
}  // namespace tandor
