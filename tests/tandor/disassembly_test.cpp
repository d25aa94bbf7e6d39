// Every mnemonic and alias with every addressing mode, read back by the emulator's disassembler.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "memory_sources.h"
#include "mnemonic_table.h"
#include "simh_runner.h"

namespace tandor {
namespace {

// The processor's own name of each mnemonic and alias of the assembler.
const std::map<std::string, std::string> kDecName = {
    {"HALT", "HALT"},  {"WAIT", "WAIT"},   {"RTI", "RTI"},    {"IRET", "RTI"},  {"BPT", "BPT"},
    {"IOT", "IOT"},    {"RESET", "RESET"}, {"RTT", "RTT"},    {"TRET", "RTT"},  {"NOP", "NOP"},
    {"CLC", "CLC"},    {"CLRC", "CLC"},    {"CLV", "CLV"},    {"CLRV", "CLV"},  {"CLZ", "CLZ"},
    {"CLRZ", "CLZ"},   {"CLN", "CLN"},     {"CLRN", "CLN"},   {"CCC", "CCC"},   {"CLRCVZN", "CCC"},
    {"SEC", "SEC"},    {"SETC", "SEC"},    {"SEV", "SEV"},    {"SETV", "SEV"},  {"SEZ", "SEZ"},
    {"SETZ", "SEZ"},   {"SEN", "SEN"},     {"SETN", "SEN"},   {"SCC", "SCC"},   {"SETCVZN", "SCC"},
    {"SWAP", "SWAB"},  {"CLR", "CLR"},     {"CLRB", "CLRB"},  {"COM", "COM"},   {"NOT", "COM"},
    {"COMB", "COMB"},  {"NOTB", "COMB"},   {"INC", "INC"},    {"INCB", "INCB"}, {"DEC", "DEC"},
    {"DECB", "DECB"},  {"NEG", "NEG"},     {"NEGB", "NEGB"},  {"ADC", "ADC"},   {"ADCB", "ADCB"},
    {"SBC", "SBC"},    {"SBCB", "SBCB"},   {"TST", "TST"},    {"TEST", "TST"},  {"TSTB", "TSTB"},
    {"TESTB", "TSTB"}, {"ROR", "ROR"},     {"RORB", "RORB"},  {"ROL", "ROL"},   {"ROLB", "ROLB"},
    {"ASR", "ASR"},    {"SAR", "ASR"},     {"ASRB", "ASRB"},  {"SARB", "ASRB"}, {"ASL", "ASL"},
    {"SAL", "ASL"},    {"ASLB", "ASLB"},   {"SALB", "ASLB"},  {"SXT", "SXT"},   {"EXT", "SXT"},
    {"MTPS", "MTPS"},  {"STSW", "MTPS"},   {"MFPS", "MFPS"},  {"LDSW", "MFPS"}, {"JMP", "JMP"},
    {"RTS", "RTS"},    {"RET", "RTS"},     {"FADD", "FADD"},  {"FSUB", "FSUB"}, {"FMUL", "FMUL"},
    {"FDIV", "FDIV"},  {"JSR", "JSR"},     {"CALL", "JSR"},   {"MUL", "MUL"},   {"DIV", "DIV"},
    {"ASH", "ASH"},    {"ASHC", "ASHC"},   {"XOR", "XOR"},    {"MOV", "MOV"},   {"MOVB", "MOVB"},
    {"CMP", "CMP"},    {"CMPB", "CMPB"},   {"BIT", "BIT"},    {"AND", "BIT"},   {"BITB", "BITB"},
    {"ANDB", "BITB"},  {"BIC", "BIC"},     {"NOTAND", "BIC"}, {"BICB", "BICB"}, {"NOTANDB", "BICB"},
    {"BIS", "BIS"},    {"OR", "BIS"},      {"ADD", "ADD"},    {"SUB", "SUB"},   {"MASK", "MARK"},
    {"EMT", "EMT"},    {"INT", "EMT"},     {"TRAP", "TRAP"},  {"BR", "BR"},     {"SJMP", "BR"},
    {"BNE", "BNE"},    {"JNE", "BNE"},     {"JNZ", "BNE"},    {"BEQ", "BEQ"},   {"JEQ", "BEQ"},
    {"JE", "BEQ"},     {"JZ", "BEQ"},      {"BGE", "BGE"},    {"JGE", "BGE"},   {"BLT", "BLT"},
    {"JLT", "BLT"},    {"JL", "BLT"},      {"BGT", "BGT"},    {"JGT", "BGT"},   {"JG", "BGT"},
    {"BLE", "BLE"},    {"JLE", "BLE"},     {"BPL", "BPL"},    {"JPL", "BPL"},   {"JNN", "BPL"},
    {"BMI", "BMI"},    {"JMI", "BMI"},     {"JN", "BMI"},     {"BHI", "BHI"},   {"JHI", "BHI"},
    {"JA", "BHI"},     {"BLOS", "BLOS"},   {"JLOS", "BLOS"},  {"JB", "BLOS"},   {"BVC", "BVC"},
    {"JNV", "BVC"},    {"BVS", "BVS"},     {"JV", "BVS"},     {"BCC", "BCC"},   {"JNC", "BCC"},
    {"BCS", "BCS"},    {"JC", "BCS"},      {"SOB", "SOB"},
};

// An operand as written for the assembler and as the disassembler prints it. Sources are
// assembled under .OCT, so the numbers read the same on both sides; R7-relative operands
// print as their target address.
struct OperandForm {
    // Includes the assembler's alternative spellings: (R3)- is written here but reads back as
    // -(R3).
    const char* written;
    // R6 and R7 come back as SP and PC, and a negative index as its 16-bit value: -2 becomes
    // 177776.
    const char* shown;
    bool extraWord;
};

// None of these forms depends on where the instruction lies, since the relative ones print their
// target. The same table can therefore serve each instruction at whatever address it lands.
const OperandForm kForms[] = {
    {"R3", "R3", false},         {"(R3)", "(R3)", false},     {"@R3", "(R3)", false},
    {"(R3)+", "(R3)+", false},   {"+(R3)", "(R3)+", false},   {"@(R3)+", "@(R3)+", false},
    {"@+(R3)", "@(R3)+", false}, {"-(R3)", "-(R3)", false},   {"(R3)-", "-(R3)", false},
    {"@-(R3)", "@-(R3)", false}, {"@(R3)-", "@-(R3)", false}, {"6(R3)", "6(R3)", true},
    {"@6(R3)", "@6(R3)", true},  {"#12", "#12", true},        {"@#1000", "@#1000", true},
    {"1000", "1000", true},      {"@1000", "@1000", true},    {"R6", "SP", false},
    {"(R6)+", "(SP)+", false},   {"R7", "PC", false},         {"-2(R5)", "177776(R5)", true},
};

// One instruction with the text it should read back as. The test pairs these with the disassembly
// by position, so each entry must assemble to exactly one instruction.
struct Line {
    std::string source;
    std::string shown;  // expected disassembly; "%+n" / "%-n" stands for the address A +/- n
};

// Replaces a trailing "%+n" or "%-n" (octal n) by the address it names.
std::string resolveTarget(const std::string& shown, uint32_t address) {
    std::size_t mark = shown.find('%');
    if (mark == std::string::npos) return shown;
    // Everything after the sign is parsed as octal, so the marker has to be the last thing in the
    // text.
    long delta = std::stol(shown.substr(mark + 2), nullptr, 8);
    // The mask wraps the result to the 16-bit address space. At address 1000, "BR %+400" becomes
    // "BR 1400" and "BR %-374" becomes "BR 404", all in octal.
    uint32_t target = (shown[mark + 1] == '+' ? address + delta : address - delta) & 0xFFFF;
    return shown.substr(0, mark) + testing::simhOctal(target);
}

// Builds the test lines for one mnemonic from its instruction class, using the assembler's name on
// the written side and dec on the expected side. There is no default branch: a new class without a
// case here would yield no lines and go untested.
std::vector<Line> linesFor(const Keyword& keyword, const std::string& dec) {
    std::vector<Line> lines;
    const std::string name(keyword.name);
    switch (keyword.instructionClass) {
    case InstructionClass::kNone: lines.push_back({name, dec}); break;
    case InstructionClass::kSingle:
        for (const OperandForm& f : kForms) lines.push_back({name + " " + f.written, dec + " " + f.shown});
        break;
    case InstructionClass::kJump:
        // Only the R7-based forms are tried, because the assembler refuses JMP R1 and JMP (R1).
        // They print exactly as written, so one string serves both sides.
        for (const char* target : {"#12", "@#1000", "1000", "@1000"}) {
            lines.push_back({name + " " + target, dec + " " + target});
        }
        break;
    case InstructionClass::kRegister:
        lines.push_back({name + " R4", dec + " R4"});
        // Only the return instruction is also tried with R7; the other instructions of this class
        // get R4 alone.
        if (name == "RTS" || name == "RET") lines.push_back({name + " R7", dec + " PC"});
        break;
    case InstructionClass::kRegisterFirst:
        for (const OperandForm& f : kForms) {
            // The register stays in front in the disassembly here and for XOR, unlike for the
            // multiply, divide and shift group below.
            if (name == "JSR" || name == "CALL") {
                lines.push_back({name + " R5," + f.written, dec + " R5," + f.shown});
            } else if (name == "XOR") {
                lines.push_back({name + " R1," + f.written, dec + " R1," + f.shown});
            } else {  // MUL, DIV, ASH, ASHC name the register first; the processor's text last
                lines.push_back({name + " R2," + f.written, dec + " " + f.shown + ",R2"});
            }
        }
        break;
    case InstructionClass::kDouble:
        for (const OperandForm& f : kForms) {
            // Each form is tried once as source and once as destination. The partner operand, R2
            // or (R1)+, needs no extra word, because pairs such as #1,VAR that need two are
            // refused.
            lines.push_back({name + " " + f.written + ",R2", dec + " " + f.shown + ",R2"});
            lines.push_back({name + " (R1)+," + f.written, dec + " (R1)+," + f.shown});
        }
        lines.push_back({name + " #7,(R4)", dec + " #7,(R4)"});
        break;
    case InstructionClass::kCode:
        // Octal 77 is 63, the largest code EMT accepts. The second line checks that a leading # is
        // allowed and changes nothing.
        lines.push_back({name + " 77", dec + " 77"});
        lines.push_back({name + " #5", dec + " 5"});
        break;
    case InstructionClass::kBranch:
        // Both ends of the range: +127 and -127 words from the next word, and a loop on itself.
        lines.push_back({name + " $+400", dec + " %+400"});
        // Octal 374 is 252 bytes; counted from the next word at $+2 that is 254 bytes, or 127
        // words back.
        lines.push_back({name + " $-374", dec + " %-374"});
        lines.push_back({name + " $", dec + " %+0"});
        break;
    case InstructionClass::kLoop:
        lines.push_back({name + " R0,$", dec + " R0,%+0"});
        // Octal 174 is 124 bytes; from the next word that makes 126 bytes or 63 words, the most
        // the six-bit loop offset holds.
        lines.push_back({name + " R1,$-174", dec + " R1,%-174"});
        // The other end of the range: $+2 is the next word itself, offset 0, since a loop cannot
        // jump forward.
        lines.push_back({name + " R7,$+2", dec + " PC,%+2"});
        break;
    }
    return lines;
}

// Compares the assembler's keyword table with kDecName in both directions, so a mnemonic added to
// one and not the other fails here.
TEST(TandorDisassembly, TheMnemonicTableHoldsExactlyTheDocumentedInstructions) {
    std::size_t instructions = 0;
    for (const Keyword& keyword : allKeywords()) {
        if (keyword.isDirective) continue;
        ++instructions;
        EXPECT_TRUE(kDecName.count(std::string(keyword.name))) << keyword.name;
    }
    // The count also catches a name that stands twice in the keyword table, which the lookups
    // alone would let through.
    EXPECT_EQ(instructions, kDecName.size());
    for (const auto& [name, dec] : kDecName) EXPECT_NE(lookupKeyword(name), nullptr) << name;
}

// Assembles all test lines as one program, loads the image into the emulator and has it
// disassemble the whole range. The printed instructions are then matched with the lines one by
// one, in source order.
TEST(TandorDisassembly, EmulatorReadsBackEveryMnemonicInEveryMode) {
    std::vector<Line> lines;
    for (const Keyword& keyword : allKeywords()) {
        if (keyword.isDirective) continue;
        auto dec = kDecName.find(std::string(keyword.name));
        // Must stop the test here, because dec is dereferenced on the next line.
        ASSERT_NE(dec, kDecName.end()) << keyword.name;
        for (Line& line : linesFor(keyword, dec->second)) lines.push_back(std::move(line));
    }
    std::string source = ".OCT\n.ORG 1000\n";
    for (const Line& line : lines) source += "        " + line.source + "\n";
    testing::Assembly assembly = testing::assemble(source);
    ASSERT_TRUE(assembly.ok) << "code " << assembly.failure.error << " at line " << assembly.failure.line;

    // Address of the last word, not of the byte after it: a 4-byte image at 1000 ends with the
    // word at 1002.
    uint32_t last = assembly.loadAddress + static_cast<uint32_t>(assembly.image.size()) - 2;
    // The echoed marker separates the disassembly from the output of the deposits; its name has to
    // match the one passed to sectionOf.
    testing::SimhRun run = testing::runSimh(
        testing::depositCommands(assembly.image, assembly.loadAddress) + "echo ==listing==\n" + "examine -m " +
        testing::simhOctal(assembly.loadAddress) + "-" + testing::simhOctal(last) + "\n");
    ASSERT_TRUE(run.started) << run.output;

    // One line per instruction: "address:<tab>text".
    std::istringstream shown(testing::sectionOf(run.output, "listing"));
    // Group 1 is the octal address, group 2 the instruction. The lazy match leaves trailing
    // blanks, including a carriage return, out of the text.
    std::regex lineForm(R"(^([0-7]+):\s+(.*?)\s*$)");
    std::vector<std::pair<uint32_t, std::string>> disassembly;
    for (std::string text; std::getline(shown, text);) {
        std::smatch match;
        // Output that does not have this form is skipped, so the count check below is what notices
        // a lost instruction.
        if (std::regex_match(text, match, lineForm)) {
            disassembly.emplace_back(std::stoul(match[1], nullptr, 8), match[2]);
        }
    }
    // Equal counts are needed before indexing both lists. An instruction assembled with one word
    // too many or too few would usually show up here first.
    ASSERT_EQ(disassembly.size(), lines.size()) << run.output.substr(0, 4000);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The address comes from the emulator's own line, so branch targets are resolved without
        // computing instruction lengths here.
        EXPECT_EQ(disassembly[i].second, resolveTarget(lines[i].shown, disassembly[i].first))
            << lines[i].source << " at " << testing::simhOctal(disassembly[i].first);
    }
}

}  // namespace
}  // namespace tandor
