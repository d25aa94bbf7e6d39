// The 8096 source: equates of the variable block, then Initialization and Controller.
#include "codegen/asm96_emitter.h"

#include "codegen/target_numbers.h"
#include "model/number_text.h"

namespace mivo {

namespace {

// Writes 8096 assembly text in three passes: pass 1 lays out the variable block as equates, pass 2
// writes Initialization and pass 3 writes Controller. Values occupy two 16-bit words, the low word
// at the name and the high word at name+2, so operations come out as pairs of instructions. Add,
// subtract, negate and compare are written inline, while multiply and divide load register pairs
// and call a library routine. NextOffset hands out the addresses, so the order of the pass 1
// equates is the memory layout.
constexpr int kVariableBytes = 4;
// Direct addresses of the register file end at FFh.
constexpr long kAddressLimit = 256;

// LowWord and HighWord cut the same 32-bit image in two, so both must call FixImage with the same
// arguments or the halves would belong to different numbers.
std::string LowWord(double v) { return HexDigits(FixImage(v, 16, 32), 4); }
std::string HighWord(double v) { return HexDigits(FixImage(v, 16, 32) >> 16, 4); }

}  // namespace

Asm96Emitter::Asm96Emitter(EmitterSettings settings)
    : AssemblyEmitter(std::move(settings), kVariableBytes, kAddressLimit) {}

void Asm96Emitter::Header() {
    Line("; Язык - Ассемблер микропроцессоров Intel8096 (MCS96)");
    Line("; (Компилируйте пакетом ASM96)");
    Line();
    Line(";-------------------------------------------------------------;");
    Line("; Эта библиотека была создана пакетом \"Mivo\"         ;");
    Line("; Генератор программ цифровых регуляторов                     ;");
    Line(";                                                             ;");
    Line("; - Пример использования данной библиотеки в файле EXAMPLE.a96;");
    Line("; - Для компиляции необходима библиотека mathFIX.a96          ;");
    Line("; Все эти файлы прилагаются к пакету \"Mivo\"          ;");
    Line(";-------------------------------------------------------------;");
    TimingLines("; ", "");
    Line();
    Line(".include     mathFIX.a96");
    Line();
    Line("MemBase\tequ\t0" + HexDigits(settings_.memBase, 2) + "h\t; адрес в IRAM блока переменных");
    // Inputs come first in the block, then outputs, then the declared variables. With two inputs
    // and one output, Input0 is at MemBase+0, Input1 at +4, Output0 at +8, and the next variable
    // starts at +12.
    for (int n = 0; n < settings_.inputCount; ++n)
        Line("Input" + std::to_string(n) + "\tequ\tMemBase+" + std::to_string(NextOffset()) +
             "; адрес входной переменной");
    for (int j = 0; j < settings_.outputCount; ++j)
        Line("Output" + std::to_string(j) + "\tequ\tMemBase+" + std::to_string(NextOffset()) +
             "; адрес входной переменной");
    Line();
}

void Asm96Emitter::SectionHeader() {
    if (pass == 1) {
        Header();
    } else {
        ProcedureTitle("; На входе:  FIX(Inputxx)  - входной сигнал регулятора    ;",
                       "; На выходе: FIX(Outputxx) - выходной сигнал регулятора   ;");
    }
}

void Asm96Emitter::SectionFooter() {
    if (pass == 1) {
        // Temporaries go last because their number is known only after the blocks have been
        // through pass 1. Each declaration advances memOffset.
        ListTemporaries(
            [this](int n) { return "Z" + std::to_string(n) + "\t\tequ\tMemBase+" + std::to_string(NextOffset()); });
        // Saved here, after the last declaration, because BeginInitialization sets memOffset back
        // to 0.
        blockSize = memOffset;
    } else {
        Line("\tret");
        if (pass == 2) Line();
    }
}

void Asm96Emitter::DeclareVariable(const std::string& name) {
    // Names shorter than eight characters get a second tab so that the equ column lines up.
    Line(name + (name.size() < 8 ? "\t" : "") + "\tequ\tMemBase+" + std::to_string(NextOffset()));
}

void Asm96Emitter::VariableComment(const std::string& name) { Line(";--------------" + name + "---------------;"); }

void Asm96Emitter::InitialValue(const std::string& name, double value) {
    // The 0 before the hex digits is needed because an assembler takes a number that starts with a
    // letter for a name: FFFE has to be written 0FFFEh.
    Line("\tld\t" + name + ",#0" + LowWord(value) + "h ; " + name + " = " + FormatFixed(value, 5));
    Line("\tld\t" + name + "+2,#0" + HighWord(value) + "h");
    Line();
}

std::pair<std::string, std::string> Asm96Emitter::Words(const AsmOperand& s, const std::string& named) const {
    // For a number the first text ends in a comment, so a caller must put it last on its line;
    // anything appended would become part of that comment.
    if (s.constant) return {"#0" + LowWord(s.value) + "h\t; " + named + " = " + s.text, "#0" + HighWord(s.value) + "h"};
    return {s.text, s.text + "+2"};
}

void Asm96Emitter::Assign(std::string_view dest, std::string_view src) {
    // Statements belong to the controller only. This guard, repeated in the other operations, lets
    // a template run in the other passes without writing any.
    if (!InController()) return;
    const std::string d = Resolve(dest);
    const AsmOperand s = Operand(src);
    if (s.constant) {
        Line("\tld\t" + d + ",#0" + LowWord(s.value) + "h ; " + d + " = " + s.text);
        Line("\tld\t" + d + "+2,#0" + HighWord(s.value) + "h");
    } else {
        Line("\tld\t" + d + "," + s.text);
        Line("\tld\t" + d + "+2," + s.text + "+2");
    }
    Line();
}

void Asm96Emitter::AddOrSubtract(std::string_view dest, std::string_view src, const char* low, const char* high) {
    if (!InController()) return;
    const std::string d = Resolve(dest);
    const auto [s1, s2] = Words(Operand(src), d);
    // The low words go first because their carry or borrow feeds the high instruction (addc or
    // subc). No instruction that changes the flags may come between the two lines.
    Line(std::string("\t") + low + "\t" + d + "," + s1);
    Line(std::string("\t") + high + "\t" + d + "+2," + s2);
    Line();
}

void Asm96Emitter::Add(std::string_view dest, std::string_view src) { AddOrSubtract(dest, src, "add", "addc"); }
void Asm96Emitter::Subtract(std::string_view dest, std::string_view src) { AddOrSubtract(dest, src, "sub", "subc"); }

void Asm96Emitter::MultiplyOrDivide(std::string_view dest, std::string_view src, const char* routine,
                                    const char* result) {
    if (!InController()) return;
    const std::string d = Resolve(dest);
    const AsmOperand s = Operand(src);
    // The routine works on copies: dest is loaded into the ax pair and the source into the bx
    // pair, then the result pair is stored back over dest. Whatever those registers held before is
    // lost.
    Line("\tld\tax," + d);
    Line("\tld\tax+2," + d + "+2");
    if (s.constant) {
        Line("\tld\tBX,#0" + LowWord(s.value) + "h\t; EBX = " + s.text);
        Line("\tld\tBX+2,#0" + HighWord(s.value) + "h");
    } else {
        Line("\tld\tbx," + s.text);
        Line("\tld\tbx+2," + s.text + "+2");
    }
    Line(std::string("\tcall\t") + routine);
    Line("\tld\t" + d + "," + result);
    Line("\tld\t" + d + "+2," + result + "+2");
    Line();
}

void Asm96Emitter::Multiply(std::string_view dest, std::string_view src) {
    MultiplyOrDivide(dest, src, "mulFIX", "ax");
}
void Asm96Emitter::Divide(std::string_view dest, std::string_view src) { MultiplyOrDivide(dest, src, "divFIX", "AX"); }

void Asm96Emitter::Negate(std::string_view x) {
    if (!InController()) return;
    const std::string name = Resolve(x);
    // Two's complement negation over two words: invert both, add 1 to the low word and pass the
    // carry up. For 00018000h the inversion gives FFFE7FFFh, and adding 1 gives FFFE8000h. A low
    // word of 0 becomes FFFFh, and the added 1 then carries into the high word.
    Line("\tnot\t" + name);
    Line("\tnot\t" + name + "+2");
    Line("\tadd\t" + name + ",#1");
    Line("\taddc\t" + name + "+2,#0");
    Line();
}

void Asm96Emitter::IfCompare(std::string_view a, std::string_view op, std::string_view b, bool far) {
    if (!InController()) return;
    const std::string aName = Resolve(a);
    const auto [s1, s2] = Words(Operand(b), aName);
    // The comparison subtracts b from a in place, so a is saved on the stack and restored in
    // reverse order. The jump below still sees the flags of the subtraction because pop leaves
    // them alone.
    Line("\tpush\t" + aName);
    Line("\tpush\t" + aName + "+2");
    Line("\tsub\t" + aName + "," + s1);
    Line("\tsubc\t" + aName + "+2," + s2);
    Line("\tpop\t" + aName + "+2");
    Line("\tpop\t" + aName);
    // The first row holds the opposite condition, which skips the block, and the second the
    // condition itself. For ">" they are jle and jgt.
    static constexpr JumpTable kJumps{{"jle", "jge", "jlt", "jgt", "jne", "je"},
                                      {"jgt", "jlt", "jge", "jle", "je", "jne"}};
    const int index = OperatorIndex(op);
    const std::uint16_t n = OpenLabel();
    // Conditional jumps reach only a short distance, so a far block is skipped by jmp instead. For
    // ">" with label 3 the far form is "jgt L3C", "jmp L3", "L3C:"; the near form is just "jle
    // L3".
    if (far) {
        Line(std::string("\t") + kJumps.holding[index] + "\tL" + std::to_string(n) + "C");
        Line("\tjmp\tL" + std::to_string(n));
        PlaceLabel(n, "C");
    } else {
        Line(std::string("\t") + kJumps.failing[index] + "\tL" + std::to_string(n));
    }
    Line();
}

}  // namespace mivo
