// The keyword table: every instruction mnemonic (with its aliases) and every directive.
#include "mnemonic_table.h"

#include <array>
#include <unordered_map>

namespace tandor {
namespace {

using C = InstructionClass;
using D = Directive;

// Instructions have no directive, but the field needs some value and gets D::kEnd, the same value
// the real END row carries. Code must therefore test isDirective before it reads directive, or
// HALT and every other instruction would look like END.
constexpr Keyword op(std::string_view name, C cls, uint16_t opcode) { return {name, false, cls, opcode, D::kEnd}; }
// The mirror case of op(): class kNone with opcode 0 is exactly what HALT holds, so again only
// isDirective tells a directive from an instruction.
constexpr Keyword dir(std::string_view name, D directive) { return {name, true, C::kNone, 0, directive}; }

// Opcodes are octal literals, and the bits that operands fill are left zero: MOV is 0010000, with
// its low 12 bits free for two 6-bit operand fields. An alias is a full row of its own that
// repeats class and opcode, as BNE, JNE and JNZ do with 0001000, so a change to one must be made
// to the others. Bit 0100000 often marks the byte form (CLR 0005000, CLRB 0105000), but not
// everywhere: SUB is 0160000 beside ADD 0060000. Names must be upper case, because the lookup
// compares them exactly.
constexpr std::array kKeywords = {
    op("HALT", C::kNone, 0000000),
    op("WAIT", C::kNone, 0000001),
    op("RTI", C::kNone, 0000002),
    op("IRET", C::kNone, 0000002),
    op("BPT", C::kNone, 0000003),
    op("IOT", C::kNone, 0000004),
    op("RESET", C::kNone, 0000005),
    op("RTT", C::kNone, 0000006),
    op("TRET", C::kNone, 0000006),
    op("NOP", C::kNone, 0000240),
    op("CLC", C::kNone, 0000241),
    op("CLRC", C::kNone, 0000241),
    op("CLV", C::kNone, 0000242),
    op("CLRV", C::kNone, 0000242),
    op("CLZ", C::kNone, 0000244),
    op("CLRZ", C::kNone, 0000244),
    op("CLN", C::kNone, 0000250),
    op("CLRN", C::kNone, 0000250),
    op("CCC", C::kNone, 0000257),
    op("CLRCVZN", C::kNone, 0000257),
    op("SEC", C::kNone, 0000261),
    op("SETC", C::kNone, 0000261),
    op("SEV", C::kNone, 0000262),
    op("SETV", C::kNone, 0000262),
    op("SEZ", C::kNone, 0000264),
    op("SETZ", C::kNone, 0000264),
    op("SEN", C::kNone, 0000270),
    op("SETN", C::kNone, 0000270),
    op("SCC", C::kNone, 0000277),
    op("SETCVZN", C::kNone, 0000277),

    op("SWAP", C::kSingle, 0000300),
    op("CLR", C::kSingle, 0005000),
    op("CLRB", C::kSingle, 0105000),
    op("COM", C::kSingle, 0005100),
    op("NOT", C::kSingle, 0005100),
    op("COMB", C::kSingle, 0105100),
    op("NOTB", C::kSingle, 0105100),
    op("INC", C::kSingle, 0005200),
    op("INCB", C::kSingle, 0105200),
    op("DEC", C::kSingle, 0005300),
    op("DECB", C::kSingle, 0105300),
    op("NEG", C::kSingle, 0005400),
    op("NEGB", C::kSingle, 0105400),
    op("ADC", C::kSingle, 0005500),
    op("ADCB", C::kSingle, 0105500),
    op("SBC", C::kSingle, 0005600),
    op("SBCB", C::kSingle, 0105600),
    op("TST", C::kSingle, 0005700),
    op("TEST", C::kSingle, 0005700),
    op("TSTB", C::kSingle, 0105700),
    op("TESTB", C::kSingle, 0105700),
    op("ROR", C::kSingle, 0006000),
    op("RORB", C::kSingle, 0106000),
    op("ROL", C::kSingle, 0006100),
    op("ROLB", C::kSingle, 0106100),
    op("ASR", C::kSingle, 0006200),
    op("SAR", C::kSingle, 0006200),
    op("ASRB", C::kSingle, 0106200),
    op("SARB", C::kSingle, 0106200),
    op("ASL", C::kSingle, 0006300),
    op("SAL", C::kSingle, 0006300),
    op("ASLB", C::kSingle, 0106300),
    op("SALB", C::kSingle, 0106300),
    op("SXT", C::kSingle, 0006700),
    op("EXT", C::kSingle, 0006700),
    op("MTPS", C::kSingle, 0106400),
    op("STSW", C::kSingle, 0106400),
    op("MFPS", C::kSingle, 0106700),
    op("LDSW", C::kSingle, 0106700),

    op("JMP", C::kJump, 0000100),

    op("RTS", C::kRegister, 0000200),
    op("RET", C::kRegister, 0000200),
    op("FADD", C::kRegister, 0075000),
    op("FSUB", C::kRegister, 0075010),
    op("FMUL", C::kRegister, 0075020),
    op("FDIV", C::kRegister, 0075030),

    op("JSR", C::kRegisterFirst, 0004000),
    op("CALL", C::kRegisterFirst, 0004000),
    op("MUL", C::kRegisterFirst, 0070000),
    op("DIV", C::kRegisterFirst, 0071000),
    op("ASH", C::kRegisterFirst, 0072000),
    op("ASHC", C::kRegisterFirst, 0073000),
    op("XOR", C::kRegisterFirst, 0074000),

    op("MOV", C::kDouble, 0010000),
    op("MOVB", C::kDouble, 0110000),
    op("CMP", C::kDouble, 0020000),
    op("CMPB", C::kDouble, 0120000),
    op("BIT", C::kDouble, 0030000),
    op("AND", C::kDouble, 0030000),
    op("BITB", C::kDouble, 0130000),
    op("ANDB", C::kDouble, 0130000),
    op("BIC", C::kDouble, 0040000),
    op("NOTAND", C::kDouble, 0040000),
    op("BICB", C::kDouble, 0140000),
    op("NOTANDB", C::kDouble, 0140000),
    op("BIS", C::kDouble, 0050000),
    op("OR", C::kDouble, 0050000),
    op("ADD", C::kDouble, 0060000),
    op("SUB", C::kDouble, 0160000),

    op("MASK", C::kCode, 0006400),
    op("EMT", C::kCode, 0104000),
    op("INT", C::kCode, 0104000),
    op("TRAP", C::kCode, 0104400),

    op("BR", C::kBranch, 0000400),
    op("SJMP", C::kBranch, 0000400),
    op("BNE", C::kBranch, 0001000),
    op("JNE", C::kBranch, 0001000),
    op("JNZ", C::kBranch, 0001000),
    op("BEQ", C::kBranch, 0001400),
    op("JEQ", C::kBranch, 0001400),
    op("JE", C::kBranch, 0001400),
    op("JZ", C::kBranch, 0001400),
    op("BGE", C::kBranch, 0002000),
    op("JGE", C::kBranch, 0002000),
    op("BLT", C::kBranch, 0002400),
    op("JLT", C::kBranch, 0002400),
    op("JL", C::kBranch, 0002400),
    op("BGT", C::kBranch, 0003000),
    op("JGT", C::kBranch, 0003000),
    op("JG", C::kBranch, 0003000),
    op("BLE", C::kBranch, 0003400),
    op("JLE", C::kBranch, 0003400),
    op("BPL", C::kBranch, 0100000),
    op("JPL", C::kBranch, 0100000),
    op("JNN", C::kBranch, 0100000),
    op("BMI", C::kBranch, 0100400),
    op("JMI", C::kBranch, 0100400),
    op("JN", C::kBranch, 0100400),
    op("BHI", C::kBranch, 0101000),
    op("JHI", C::kBranch, 0101000),
    op("JA", C::kBranch, 0101000),
    op("BLOS", C::kBranch, 0101400),
    op("JLOS", C::kBranch, 0101400),
    op("JB", C::kBranch, 0101400),
    op("BVC", C::kBranch, 0102000),
    op("JNV", C::kBranch, 0102000),
    op("BVS", C::kBranch, 0102400),
    op("JV", C::kBranch, 0102400),
    op("BCC", C::kBranch, 0103000),
    op("JNC", C::kBranch, 0103000),
    op("BCS", C::kBranch, 0103400),
    op("JC", C::kBranch, 0103400),

    op("SOB", C::kLoop, 0077000),

    dir(".DSM", D::kDecimalRadix),
    dir(".OCT", D::kOctalRadix),
    dir(".HEX", D::kHexRadix),
    dir(".BIN", D::kBinaryRadix),
    dir(".ORG", D::kOrigin),
    dir(".DEFINE", D::kDefine),
    dir(".IFDEF", D::kIfdef),
    dir(".ELSE", D::kElse),
    dir(".ENDIF", D::kEndif),
    dir(".INCLUDE", D::kInclude),
    dir("END", D::kEnd),
    dir("DB", D::kDataByte),
    dir("DW", D::kDataWord),
    dir("DD", D::kDataDouble),
    dir(".SRCDST", D::kSourceFirst),
    dir(".DSTSRC", D::kDestinationFirst),
    dir("EQU", D::kEquate),
    dir("=", D::kEquate),
};

// The index is a static local, so it is built on the first call, once even if several threads
// arrive together, and later calls only return the reference. Its keys view string literals and
// its values point into kKeywords; both live as long as the program, so nothing in the map can
// dangle.
const std::unordered_map<std::string_view, const Keyword*>& keywordIndex() {
    static const std::unordered_map<std::string_view, const Keyword*> index = [] {
        std::unordered_map<std::string_view, const Keyword*> map;
        // The loop variable has to be a reference: with a copy, &keyword would point to a
        // temporary row that is gone after the iteration. emplace keeps an existing entry, so if a
        // name were listed twice, the first row would win here while allKeywords would still give
        // both.
        for (const Keyword& keyword : kKeywords) map.emplace(keyword.name, &keyword);
        return map;
    }();
    return index;
}

}  // namespace

// The match is exact and case-sensitive: "MOV" is found, "mov" is not. Tokens from LineScanner fit
// because it upper-cases their text outside quotes. Any name that is not in the table, such as a
// label, gives nullptr, so the result must be tested before use.
const Keyword* lookupKeyword(std::string_view name) {
    const auto& index = keywordIndex();
    auto it = index.find(name);
    // The pointer refers to the table row itself: the caller does not own it and may keep it for
    // the whole run. Aliases have separate rows, so BR and SJMP give different pointers although
    // class and opcode agree; compare those fields, not the addresses, to see whether two
    // mnemonics mean the same instruction.
    return it == index.end() ? nullptr : it->second;
}

// The span views the static array without copying it, so it stays valid and holds the same rows
// that lookupKeyword points to. Its order is that of the initializer, instructions first and
// directives from .DSM on, with aliases as separate elements.
std::span<const Keyword> allKeywords() { return kKeywords; }

}  // namespace tandor
