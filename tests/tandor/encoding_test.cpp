// Instruction encodings and operand forms checked against the documented worked encodings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "error_codes.h"
#include "memory_sources.h"
#include "operand.h"

namespace tandor {
namespace {

using testing::assemble;

// Names used by the cases; the EQU lines emit nothing, so each case starts at 000400.
const std::string kDefinitions =
    ".OCT\n"
    "VAR EQU 1000\n"
    "ADDR EQU 2000\n"
    "SUBR EQU 440\n"
    "PC EQU 7\n";

// Formats words as the listing does, six octal digits each with one space between. The first digit
// holds only bit 15 and the other five hold three bits each, so 0x00A0 gives "000240". No words
// give an empty string.
std::string octalWords(const std::vector<uint16_t>& words) {
    std::string text;
    for (uint16_t w : words) {
        if (!text.empty()) text += ' ';
        for (int shift = 15; shift >= 0; shift -= 3) text += static_cast<char>('0' + ((w >> shift) & 7));
    }
    return text;
}

struct EncodingCase {
    const char* line;
    const char* words;  // octal, as in the listing
};

TEST(TandorEncoding, WorkedEncodingsHold) {
    // Relative operands count from the word after the instruction. INC VAR sits at 400 with its
    // extra word at 402, so the stored offset is 1000 - 404 = 374; for SUBR it is 440 - 404 = 34.
    const EncodingCase cases[] = {
        {"MOV R1,R2", "010102"},
        {"MOV #5,R0", "012700 000005"},
        {"MOV (R1)+,-(R2)", "012142"},
        {"CLR @#177560", "005037 177560"},
        {"INC VAR", "005267 000374"},
        {"BR $", "000777"},
        {"XOR R1,R2", "074102"},
        {"MUL R2,R3", "070203"},
        {"JSR R5,SUBR", "004567 000034"},
        {"RTS R7", "000207"},
        {"EMT 63D", "104077"},
        {"FADD R4", "075004"},
        {"MOV 2(R3),R0", "016300 000002"},
        {"JMP VAR", "000167 000374"},
        {"JMP @#ADDR", "000137 002000"},
        {"MOV #1.5,R0", "012700 037600"},
        {"MOV #1.5/10000H,R0", "012700 000000"},
    };
    for (const EncodingCase& c : cases) {
        testing::Assembly result = assemble(kDefinitions + c.line + "\n");
        // A failed assembly ends the test at once, naming the case and the error code.
        ASSERT_TRUE(result.ok) << c.line << ": code " << result.failure.error;
        // Octal 0400 is where code goes without an .ORG; it also confirms that the EQU lines took
        // no space.
        EXPECT_EQ(result.loadAddress, 0400) << c.line;
        EXPECT_EQ(octalWords(result.words()), c.words) << c.line;
    }
}

TEST(TandorEncoding, EveryAddressingModeOfTheOperandTable) {
    // Alternative spellings must give identical words, such as (R3)- and -(R3). An expression
    // before a register is computed first: VAR*2(R1) stores 2000. EMT -1 keeps the low six bits,
    // 77, and in SUB R1 R2 a blank separates the operands as a comma would.
    const EncodingCase cases[] = {
        {"CLR R3", "005003"},
        {"CLR (R3)", "005013"},
        {"CLR @R3", "005013"},
        {"CLR (R3)+", "005023"},
        {"CLR +(R3)", "005023"},
        {"CLR @(R3)+", "005033"},
        {"CLR @+(R3)", "005033"},
        {"CLR -(R3)", "005043"},
        {"CLR (R3)-", "005043"},
        {"CLR @-(R3)", "005053"},
        {"CLR @(R3)-", "005053"},
        {"CLR 4(R3)", "005063 000004"},
        {"CLR @4(R3)", "005073 000004"},
        {"CLR #4", "005027 000004"},
        {"CLR @#4", "005037 000004"},
        {"CLR VAR", "005067 000374"},
        {"CLR @VAR", "005077 000374"},
        {"CLR VAR+2(R1)", "005061 001002"},
        {"CLR VAR*2(R1)", "005061 002000"},
        {"CLR # 4", "005027 000004"},
        {"CLR -2(R6)", "005066 177776"},
        {"CLRB (R7)", "105017"},
        {"MOV R1,VAR", "010167 000374"},
        {"MOV VAR,R1", "016701 000374"},
        {"MOVB @(R2)+,@-(R4)", "113254"},
        {"ADD #10,R2", "062702 000010"},
        {"SUB R1 R2", "160102"},
        {"CMPB (R1),#101", "121127 000101"},
        {"BIT #1,R0", "032700 000001"},
        {"JSR R7,SUBR", "004767 000034"},
        {"CALL R5,@(R1)+", "004531"},
        {"DIV R0,#3", "071027 000003"},
        {"ASH R1,#-2", "072127 177776"},
        {"ASHC R2,R4", "073204"},
        {"RET R5", "000205"},
        {"FDIV R1", "075031"},
        {"MASK 3", "006403"},
        {"TRAP #12", "104412"},
        {"EMT -1", "104077"},
        {"SWAP R0", "000300"},
        {"SXT @R2", "006712"},
        {"MFPS R0", "106700"},
    };
    for (const EncodingCase& c : cases) {
        testing::Assembly result = assemble(kDefinitions + c.line + "\n");
        ASSERT_TRUE(result.ok) << c.line << ": code " << result.failure.error;
        EXPECT_EQ(octalWords(result.words()), c.words) << c.line;
    }
}

TEST(TandorEncoding, DestinationFirstOrderSwapsOnlyDoubleOperandInstructions) {
    // After .DSTSRC the first MOV operand is the destination, so MOV R1,R2 encodes as 010201
    // instead of 010102. MUL and SOB keep their order, and .SRCDST restores the usual one for the
    // last line.
    testing::Assembly result = assemble(".DSTSRC\nMOV R1,R2\nMUL R2,R3\nSOB R1,$+2\n.SRCDST\nMOV R1,R2\n");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(octalWords(result.words()), "010201 070203 077100 010102");
}

TEST(TandorEncoding, BranchOffsetsReachBothEndsOfTheirRange) {
    // The offset is counted in words from the next word. BR $+256 gives (256 - 2) / 2 = 127, octal
    // 177, hence 000577; BR $-252 gives -127, octal 201, hence 000601. The odd target $+3 is
    // rounded down to offset 0.
    const EncodingCase cases[] = {
        {"BR $+2", "000400"},
        {"BR $+256", "000577"},
        {"BR $-252", "000601"},
        {"BNE $", "001377"},
        {"BEQ $+4", "001401"},
        {"BGE $", "002377"},
        {"BLT $", "002777"},
        {"BGT $", "003377"},
        {"BLE $", "003777"},
        {"BPL $", "100377"},
        {"BMI $", "100777"},
        {"BHI $", "101377"},
        {"BLOS $", "101777"},
        {"BVC $", "102377"},
        {"BVS $", "102777"},
        {"BCC $", "103377"},
        {"BCS $", "103777"},
        {"BR $+3", "000400"},
        // The loop counts backwards from the word after it: a label 4 bytes back is 3 words.
        {"SOB R0,$-4", "077003"},
        {"SOB R1,$+2", "077100"},
        {"SOB R2,$-124", "077277"},
    };
    for (const EncodingCase& c : cases) {
        // kDefinitions is left out on purpose: its .OCT would turn the decimal distances above
        // into octal ones.
        testing::Assembly result = assemble(std::string(c.line) + "\n");
        ASSERT_TRUE(result.ok) << c.line << ": code " << result.failure.error;
        EXPECT_EQ(octalWords(result.words()), c.words) << c.line;
    }
}

struct FaultCase {
    const char* line;
    // Expected code from error_codes.h.
    int error;
    int pass;  // the pass that reports it
};

TEST(TandorEncoding, RefusedOperandsGiveTheirCodesInTheirPass) {
    // Wrong operand forms are found in pass 1, while distances, code values and unknown names are
    // judged in pass 2. BR $-254D would need -128 words and is refused too, so the accepted range
    // is symmetric, -127 to 127. RTS PC fails because PC is here just a name equal to 7, not a
    // register. The D suffix is needed because .OCT is in force.
    const FaultCase cases[] = {
        {"BR $+258D", kAddressTooFar, 2},
        {"BR $-254D", kAddressTooFar, 2},
        {"SOB R0,$-126D", kAddressTooFar, 2},
        {"SOB R0,$+4", kAddressTooFar, 2},
        {"EMT 64D", kAddressTooFar, 2},
        {"EMT 65535D", kAddressTooFar, 2},
        {"RTS PC", kBadAddressing, 1},
        {"RTS (R1)", kBadAddressing, 1},
        {"JMP (R1)", kBadAddressing, 1},
        {"JMP R1", kBadAddressing, 1},
        {"MOV #1,VAR", kBadAddressing, 1},
        {"MOV VAR,VAR", kBadAddressing, 1},
        {"MUL VAR,R1", kBadAddressing, 1},
        {"JSR (R5),SUBR", kBadAddressing, 1},
        {"SOB (R0),$", kBadAddressing, 1},
        {"EMT R1", kBadAddressing, 1},
        {"EMT @#1", kBadAddressing, 1},
        {"BR R1", kSyntaxError, 1},
        {"BR #4", kSyntaxError, 1},
        {"SOB R0,#4", kSyntaxError, 1},
        {"CLR (A+1)(R2)", kAddressingUndefined, 1},
        {"CLR @", kAddressingUndefined, 1},
        {"CLR @(R1)", kAddressingUndefined, 1},
        {"CLR @-5", kAddressingUndefined, 1},
        {"CLR (R1", kAddressingUndefined, 1},
        {"CLR 2(R9)", kAddressingUndefined, 1},
        {"CLR 2(R1)+", kAddressingUndefined, 1},
        {"MOV R1", kParametersExpected, 1},
        {"CLR", kParametersExpected, 1},
        {"SOB R1", kParametersExpected, 1},
        {"HALT R1", kExtraCharacters, 1},
        {"CLR R1,R2", kExtraCharacters, 1},
        {"CLR NOWHERE", kUnknownIdentifier, 2},
        {"CLR #1+", kUnknownIdentifier, 2},
        {"CLR (1)2(R1)", kAddressingUndefined, 1},
        {"CLR (VAR+2)*2(R1)", kAddressingUndefined, 1},
        {"CLR VAR*(VAR+1)(R3)", kTooManyParentheses, 2},
    };
    for (const FaultCase& c : cases) {
        testing::Assembly result = assemble(kDefinitions + c.line + "\n");
        EXPECT_FALSE(result.ok) << c.line;
        // Checking code, pass and line together makes sure that the intended mistake stopped the
        // run and not an earlier one.
        EXPECT_EQ(result.failure.error, c.error) << c.line;
        EXPECT_EQ(result.failedPass, c.pass) << c.line;
        EXPECT_EQ(result.failure.line, 6u) << c.line;
    }
}

// Calls parseOperand directly, without assembling, to see how a token is split into mode, register
// and leftover expression.
TEST(TandorOperands, FormsGiveModeAndRegister) {
    const struct {
        const char* token;
        // A negative mode marks a token that must be refused; it is never compared with a parsed
        // mode.
        int mode;
        int reg;
        // The text left for later evaluation. Register forms leave none, while R8 is no register
        // and so stays whole as a relative operand, mode 6 on R7. A*(B+1)(R3) is also passed on
        // whole; when assembled, such an operand fails only in pass 2, with kTooManyParentheses.
        const char* expression;
    } cases[] = {
        {"R0", 0, 0, ""},
        {"R7", 0, 7, ""},
        {"(R2)", 1, 2, ""},
        {"@R2", 1, 2, ""},
        {"(R2)+", 2, 2, ""},
        {"+(R2)", 2, 2, ""},
        {"@(R2)+", 3, 2, ""},
        {"@+(R2)", 3, 2, ""},
        {"-(R2)", 4, 2, ""},
        {"(R2)-", 4, 2, ""},
        {"@-(R2)", 5, 2, ""},
        {"@(R2)-", 5, 2, ""},
        {"X(R2)", 6, 2, "X"},
        {"@X(R2)", 7, 2, "X"},
        {"#X", 2, 7, "X"},
        {"@#X", 3, 7, "X"},
        {"X", 6, 7, "X"},
        {"@X", 7, 7, "X"},
        {"R8", 6, 7, "R8"},
        {"PC", 6, 7, "PC"},
        {"-(R2)+1", 6, 7, "-(R2)+1"},
        {"A*(B+1)(R3)", 6, 7, "A*(B+1)(R3)"},
        {"(A)+1", -1, 0, ""},
    };
    for (const auto& c : cases) {
        OperandParse parsed = parseOperand(c.token);
        if (c.mode < 0) {
            EXPECT_EQ(parsed.error, kAddressingUndefined) << c.token;
            // After a refusal there is no operand worth comparing, so the remaining checks are
            // skipped.
            continue;
        }
        ASSERT_EQ(parsed.error, 0) << c.token;
        EXPECT_EQ(parsed.operand.mode, c.mode) << c.token;
        EXPECT_EQ(parsed.operand.reg, c.reg) << c.token;
        EXPECT_EQ(parsed.operand.expression, c.expression) << c.token;
    }
}

}  // namespace
}  // namespace tandor
