// The DEC source: name = expression equates for the variable block, Initialization and Controller
// ending in RET R5, the result left in R0:R1.
#include "codegen/dec_emitter.h"

#include "codegen/target_numbers.h"
#include "model/number_text.h"

#include <cmath>

namespace mivo {

namespace {

// Each variable takes a 4-byte scratch area and its 4-byte value.
constexpr int kScratchBytes = 4;
constexpr long kAddressLimit = 0xFFFF;

// The text serves both as the immediate operand and as the key in heldName, so two constants count
// as equal when they print alike.
std::string Literal(double v) { return FormatExport(v); }

// Drops one leading blank, if there is one, so that the literal can stand inside a parenthesized
// expression.
std::string Trimmed(const std::string& literal) {
    return !literal.empty() && literal.front() == ' ' ? literal.substr(1) : literal;
}

}  // namespace

std::string DecFirstWord(const std::string& literal) { return "#" + literal; }

std::string DecSecondWord(const std::string& literal) {
    // The literal's value holds the second word in its high half. Dividing the value itself by
    // 10000h truncates toward zero and is one off whenever the value is negative; clearing the low
    // half first makes the division exact.
    const std::string r = Trimmed(literal);
    // Example with the packed value C1234567h, which is negative as a signed number: dividing it
    // directly gives C124h, while clearing 4567h first gives C1230000h / 10000h = C123h.
    return "#(" + r + "-(" + r + "&0FFFFh))/10000h";
}

// Eight bytes are asked for per variable: four of scratch followed by four of value.
DecEmitter::DecEmitter(EmitterSettings settings)
    : AssemblyEmitter(std::move(settings), 2 * kScratchBytes, kAddressLimit) {}

// Returns the offset of the value, not of the scratch area in front of it: if the next offset is
// 16, the scratch takes 16 to 19 and the name is equated to MemBase+20. The code that computes
// relies on this when it addresses name-4 and name-2.
int DecEmitter::Declare() { return NextOffset() + kScratchBytes; }

void DecEmitter::Header() {
    Line("; Язык - Ассемблер микропроцессоров DEC");
    Line("; (Компилируйте пакетом RV или Tandor)");
    Line();
    Line(";-------------------------------------------------------------;");
    Line("; Эта библиотека была создана пакетом \"Mivo\"         ;");
    Line("; Генератор программ цифровых регуляторов                     ;");
    Line(";                                                             ;");
    Line("; - Пример использования данной библиотеки в файле EXAMPLE.tdr;");
    Line("; - Для компиляции необходима библиотека mathlib.tdr          ;");
    Line("; Все эти файлы прилагаются к пакету \"Mivo\"          ;");
    Line(";-------------------------------------------------------------;");
    TimingLines("; ", "");
    Line(".dsm");
    Line(".dstsrc");
    Line();
    // Six octal digits with the suffix "o": the default base 24576 is written as 060000o.
    Line("MemBase = " + OctalDigits(settings_.memBase, 6) + "o");
    Line();
    // Inputs and then outputs are declared before the block variables, so their offsets depend
    // only on the two counts and a caller's program can rely on them.
    for (int n = 0; n < settings_.inputCount; ++n)
        Line("Input" + std::to_string(n) + "\t=\tMemBase+" + std::to_string(Declare()) +
             "\t; внешняя входная переменная");
    for (int j = 0; j < settings_.outputCount; ++j)
        Line("Output" + std::to_string(j) + " =\tMemBase+" + std::to_string(Declare()) +
             "\t; внешняя выходная переменная");
    Line();
}

void DecEmitter::SectionHeader() {
    if (pass == 1) {
        Header();
    } else {
        ProcedureTitle("; На входе:  Inputxx  - входной сигнал регулятора         ;",
                       "; На выходе: Outputxx - выходной сигнал регулятора        ;");
    }
}

void DecEmitter::SectionFooter() {
    if (pass == 1) {
        // The temporaries take their places last, when pass 1 has shown how many are needed;
        // memOffset is the size of the whole block only after this call.
        ListTemporaries([this](int n) { return "Z" + std::to_string(n) + " =\tMemBase+" + std::to_string(Declare()); });
        blockSize = memOffset;
    } else if (pass == 2) {
        Line("\tRET\tR5");
        Line();
    } else {
        // The last block variable is handed back in R0:R1.
        if (!baseName.empty()) LoadResolved({baseName, false, 0.0});
        Line("\tRET\tR5");
    }
}

void DecEmitter::DeclareVariable(const std::string& name) { Line(name + " =\tMemBase+" + std::to_string(Declare())); }

// Leaves heldName alone; LoadResolved records the new content after calling it.
void DecEmitter::MoveReal(const std::string& literal) {
    Line("\tMOV\tR0," + DecFirstWord(literal));
    Line("\tMOV\tR1," + DecSecondWord(literal));
}

void DecEmitter::InitialValue(const std::string& name, double value) {
    // A magnitude below 1e-8 is stored as zero by clearing both words, without going through the
    // registers.
    if (std::fabs(value) < 1e-8) {
        Line("\tCLR\t" + name);
        Line("\tCLR\t" + name + "+2");
    } else {
        const std::string literal = Literal(value);
        Line("\tMOV\tR0," + DecFirstWord(literal) + "  ; " + name + " = " + FormatFixed(value, 5));
        Line("\tMOV\tR1," + DecSecondWord(literal));
        Line("\tMOV\t" + name + ",R0");
        Line("\tMOV\t" + name + "+2,R1");
    }
    Line();
}

// At a point reached along several paths the registers may hold different things, so both records
// are dropped and the next use loads afresh.
void DecEmitter::ForgetRegisters() {
    heldName.clear();
    // R4 is as uncertain as R0:R1 where control merges.
    r4Name.clear();
}

void DecEmitter::LoadPair(std::string_view operand) { LoadResolved(Operand(operand)); }

// Takes an operand whose name is already final, whereas LoadPair starts from a template operand.
// The moves are left out when R0:R1 already hold the same variable or constant, so heldName must
// be cleared whenever that variable's memory changes.
void DecEmitter::LoadResolved(const AsmOperand& x) {
    const std::string held = x.constant ? Literal(x.value) : x.text;
    if (held == heldName) return;
    if (x.constant) {
        MoveReal(held);
    } else {
        Line("\tMOV\tR0," + x.text);
        Line("\tMOV\tR1," + x.text + "+2");
    }
    heldName = held;
}

// Fills the four bytes below the variable, the place of the right-hand operand of a floating
// instruction.
void DecEmitter::StoreScratch(const std::string& d) {
    Line("\tMOV\t" + d + "-4,R0");
    Line("\tMOV\t" + d + "-2,R1");
}

void DecEmitter::StorePair(const std::string& d) {
    Line("\tMOV\t" + d + ",R0");
    Line("\tMOV\t" + d + "+2,R1");
}

void DecEmitter::PointR4(const std::string& d) {
    if (d == r4Name) return;
    Line("\tMOV\tR4,#" + d + "-4");
    r4Name = d;
}

void DecEmitter::Changed(const std::string& changed) {
    if (changed == heldName) heldName.clear();
}

// Afterwards R0:R1 still equal the source, so heldName stays valid without a call of Changed.
void DecEmitter::Assign(std::string_view dest, std::string_view src) {
    if (!InController()) return;
    LoadPair(src);
    StorePair(Resolve(dest));
    Line();
}

// The right operand is copied into the scratch area just below the destination, so both lie in one
// run of eight bytes for the instruction, which leaves its result in the upper pair. For Subtract
// with 5 in the destination and 2 as source, 2 goes to d-4, and d becomes 5 - 2 = 3.
void DecEmitter::Floating(std::string_view dest, std::string_view src, const char* instruction) {
    if (!InController()) return;
    const std::string d = Resolve(dest);
    LoadPair(src);
    StoreScratch(d);
    PointR4(d);
    Line(std::string("\t") + instruction + "\tR4");
    // Matters when source and destination are the same: adding x to itself doubles x in memory
    // while R0:R1 keep the old value.
    Changed(d);
    Line();
}

void DecEmitter::Add(std::string_view dest, std::string_view src) { Floating(dest, src, "FADD"); }
void DecEmitter::Subtract(std::string_view dest, std::string_view src) { Floating(dest, src, "FSUB"); }
void DecEmitter::Multiply(std::string_view dest, std::string_view src) { Floating(dest, src, "FMUL"); }
void DecEmitter::Divide(std::string_view dest, std::string_view src) { Floating(dest, src, "FDIV"); }

// Computes 0 - x: the value is copied to the scratch area, the variable is cleared, and the
// subtraction turns 3 into 0 - 3 = -3. The copy must be made before the clearing.
void DecEmitter::Negate(std::string_view x) {
    if (!InController()) return;
    const std::string name = Resolve(x);
    LoadResolved({name, false, 0.0});
    StoreScratch(name);
    Line("\tCLR\t" + name);
    Line("\tCLR\t" + name + "+2");
    PointR4(name);
    Line("\tFSUB\tR4");
    // R0:R1 still hold the value before the negation.
    Changed(name);
    Line();
}

// Tests the sign of a - b, computed in a's own memory. With a = 2, b = 5 and ">", the difference
// is -3, so the jump for the failed condition (JLE) is taken to label L with the block's number.
void DecEmitter::IfCompare(std::string_view a, std::string_view op, std::string_view b, bool far) {
    if (!InController()) return;
    const std::string aName = Resolve(a);
    LoadPair(b);
    StoreScratch(aName);
    // R0:R1 must hold a before FSUB overwrites it, since StorePair restores it from them below.
    // After that the pair and the memory agree again, so heldName remains right.
    LoadResolved({aName, false, 0.0});
    PointR4(aName);
    Line("\tFSUB\tR4");
    // The moves that restore a set the condition codes from a's second word: the difference's first
    // word (sign and exponent) is kept in R2 and tested after them.
    Line("\tMOV\tR2," + aName);
    StorePair(aName);
    Line("\tTST\tR2");
    static constexpr JumpTable kJumps{{"JLE", "JGE", "JL", "JG", "JNE", "JE"}, {"JG", "JL", "JGE", "JLE", "JE", "JNE"}};
    const int index = OperatorIndex(op);
    const std::uint16_t n = OpenLabel();
    // A conditional branch reaches only a short distance. For a long block the opposite condition
    // therefore hops over a JMP: with label 3 and ">", the lines are JG L3C, JMP L3 and the label
    // L3C.
    if (far) {
        Line(std::string("\t") + kJumps.holding[index] + "\tL" + std::to_string(n) + "C");
        Line("\tJMP\tL" + std::to_string(n));
        PlaceLabel(n, "C");
    } else {
        Line(std::string("\t") + kJumps.failing[index] + "\tL" + std::to_string(n));
    }
    Line();
}

}  // namespace mivo
