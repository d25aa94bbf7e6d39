// The 8051 source: equates of the variable block, then Initialization and Controller.
#include "codegen/asm51_emitter.h"

#include "codegen/target_numbers.h"
#include "model/number_text.h"

namespace mivo {

namespace {

// Writes a regulator as 8051 assembly text, one section per pass. Pass 1 lays out the variable
// block as equates, and the later passes write the procedures. Assign, the arithmetic methods and
// IfCompare write nothing outside the controller section. Operands reach the library routines by
// address in R0 and R1, with constants first placed in AccFIX. heldName remembers which variable
// R0 points to, so that repeated loads are left out.
constexpr int kVariableBytes = 3;
// Direct addresses of the internal RAM end at FFh.
constexpr long kAddressLimit = 256;

// Index 0 is the lowest byte: an image of 012345h gives 45, 23 and 01 for indexes 0, 1 and 2.
std::string FixByte(double v, int index) { return HexDigits(FixImage(v, 8, 24) >> (8 * index), 2); }

}  // namespace

Asm51Emitter::Asm51Emitter(EmitterSettings settings)
    : AssemblyEmitter(std::move(settings), kVariableBytes, kAddressLimit) {}

void Asm51Emitter::Header() {
    Line("; Язык - Ассемблер микропроцессоров семейства intel8051.");
    Line("; (Компилируйте пакетом X8051)");
    Line();
    Line(";-------------------------------------------------------------;");
    Line("; Эта библиотека была создана пакетом \"Mivo 3\"       ;");
    Line("; Генератор программ цифровых регуляторов                     ;");
    Line(";                                                             ;");
    Line("; - Пример использования данной библиотеки в файле EXAMPLE.a51;");
    Line("; - Для компиляции необходима библиотека mathFIX.a51          ;");
    Line("; Все эти файлы прилагаются к пакету \"Mivo\"          ;");
    Line(";-------------------------------------------------------------;");
    TimingLines("; ", "");
    Line(".CODE");
    Line();
    Line(".include\tmathFIX.a51");
    Line();
    Line("MemBase\tequ\t0" + HexDigits(settings_.memBase, 2) + "h\t; адрес в IRAM блока переменных");
    // Each equate takes the next offset, so the order of these lines is the memory layout: inputs,
    // outputs, AccFIX, then whatever is declared later.
    for (int n = 0; n < settings_.inputCount; ++n)
        Line("Input" + std::to_string(n) + "\tequ     MemBase+" + std::to_string(NextOffset()));
    for (int j = 0; j < settings_.outputCount; ++j)
        Line("Output" + std::to_string(j) + "\tequ     MemBase+" + std::to_string(NextOffset()));
    Line("AccFIX\tequ\tMemBase+" + std::to_string(NextOffset()));
    Line();
    Line(".DATA");
    Line("\torg\t3400h\t; внешний адрес массивов данных");
    Line(".CODE");
}

void Asm51Emitter::SectionHeader() {
    if (pass == 1) {
        Header();
    } else {
        ProcedureTitle("; На входе:  FIX(Inputxx) - входной сигнал регулятора     ;",
                       "; На выходе: FIX(Outputxx)- выходной сигнал регулятора    ;");
    }
}

void Asm51Emitter::SectionFooter() {
    if (pass == 1) {
        ListTemporaries(
            [this](int n) { return "Z" + std::to_string(n) + "\t\tequ\tMemBase+" + std::to_string(NextOffset()); });
        // Taken after the temporaries are listed, since their equates move the offset too;
        // earlier, the size would leave them out.
        blockSize = memOffset;
    } else {
        Line("\tret");
    }
}

void Asm51Emitter::DeclareVariable(const std::string& name) {
    // A name shorter than eight characters gets a second tab, which keeps the equ column aligned
    // at eight-column tab stops.
    Line(name + (name.size() < 8 ? "\t" : "") + "\tequ\tMemBase+" + std::to_string(NextOffset()));
}

void Asm51Emitter::VariableComment(const std::string& name) { Line(";--------------" + name + "---------------;"); }

void Asm51Emitter::MoveConstant(const std::string& dest, double value, const std::string& shown) {
    // The leading 0 is needed because the assembler takes a number only if it starts with a digit:
    // A5h would read as a name, 0A5h does not. The low byte goes to the lowest address.
    Line("\tmov\t" + dest + ",#0" + FixByte(value, 0) + "h ; " + dest + " = " + shown);
    Line("\tmov\t" + dest + "+1,#0" + FixByte(value, 1) + "h");
    Line("\tmov\t" + dest + "+2,#0" + FixByte(value, 2) + "h");
}

void Asm51Emitter::InitialValue(const std::string& name, double value) {
    // Rounding to five decimals affects only the assembler comment; the bytes come from the full
    // value.
    MoveConstant(name, value, FormatFixed(value, 5));
    Line();
}

// Tracks the address, not the value: R0 may go on pointing to AccFIX while ConstantToAcc puts new
// bytes there. Leaving out the load relies on the called routines keeping R0, so a routine that
// changes it would need heldName cleared.
void Asm51Emitter::LoadR0(const std::string& name) {
    if (name == heldName) return;
    Line("\tmov\tR0,#" + name);
    heldName = name;
}

void Asm51Emitter::ConstantToAcc(const AsmOperand& constant) {
    Line("\tmov\tAccFIX,#0" + FixByte(constant.value, 0) + "h\t; AccFIX = " + constant.text);
    Line("\tmov\tAccFIX+1,#0" + FixByte(constant.value, 1) + "h");
    Line("\tmov\tAccFIX+2,#0" + FixByte(constant.value, 2) + "h");
}

void Asm51Emitter::Assign(std::string_view dest, std::string_view src) {
    if (!InController()) return;
    const std::string d = Resolve(dest);
    const AsmOperand s = Operand(src);
    if (s.constant) {
        MoveConstant(d, s.value, s.text);
    } else {
        // Direct moves leave R0 alone, so heldName stays valid across an assignment.
        Line("\tmov\t" + d + "," + s.text);
        Line("\tmov\t" + d + "+1," + s.text + "+1");
        Line("\tmov\t" + d + "+2," + s.text + "+2");
    }
    Line();
}

// Nothing is stored after the call, so the routine must leave its result in the variable at R0. R1
// is not tracked and is loaded every time.
void Asm51Emitter::Arithmetic(std::string_view dest, std::string_view src, const char* routine) {
    if (!InController()) return;
    LoadR0(Resolve(dest));
    const AsmOperand s = Operand(src);
    if (s.constant) {
        ConstantToAcc(s);
        Line("\tmov\tR1,#AccFIX");
    } else {
        Line("\tmov\tR1,#" + s.text);
    }
    Line(std::string("\tcall\t") + routine);
    Line();
}

void Asm51Emitter::Add(std::string_view dest, std::string_view src) { Arithmetic(dest, src, "addFIX"); }
void Asm51Emitter::Subtract(std::string_view dest, std::string_view src) { Arithmetic(dest, src, "subFIX"); }
void Asm51Emitter::Multiply(std::string_view dest, std::string_view src) { Arithmetic(dest, src, "mulFIX"); }
void Asm51Emitter::Divide(std::string_view dest, std::string_view src) { Arithmetic(dest, src, "divFIX"); }

void Asm51Emitter::Negate(std::string_view x) {
    if (!InController()) return;
    LoadR0(Resolve(x));
    Line("\tcall\tnegFIX");
    Line();
}

void Asm51Emitter::IfCompare(std::string_view a, std::string_view op, std::string_view b, bool far) {
    if (!InController()) return;
    const AsmOperand right = Operand(b);
    std::string bName = right.text;
    if (right.constant) {
        ConstantToAcc(right);
        bName = "AccFIX";
    }
    const std::string aName = Resolve(a);
    // cmpFIX tells whether the value at R0 is greater: the operands are placed so that it answers.
    const bool aInR0 = op == ">" || op == "<=";
    LoadR0(aInR0 ? aName : bName);
    Line("\tmov\tR1,#" + (aInR0 ? bName : aName));
    Line("\tcall\tcmpFIX");
    // Bit 7 of ACC means that the value at R0 is greater, and a zero ACC means equal. For a <= b
    // with a = 2 and b = 3, R0 points to a and the bit is clear, so the holding jump jnb is taken
    // and the failing jump jb is not.
    static constexpr JumpTable kJumps{{"jnb\tACC.7,", "jnb\tACC.7,", "jb\tACC.7,", "jb\tACC.7,", "jnz\t", "jz\t"},
                                      {"jb\tACC.7,", "jb\tACC.7,", "jnb\tACC.7,", "jnb\tACC.7,", "jz\t", "jnz\t"}};
    const int index = OperatorIndex(op);
    const std::uint16_t n = OpenLabel();
    // A conditional jump on the 8051 reaches only about 128 bytes either way. For a far target the
    // condition is turned round: when it holds, control hops to the C label over an unconditional
    // jmp.
    if (far) {
        Line(std::string("\t") + kJumps.holding[index] + "L" + std::to_string(n) + "C");
        Line("\tjmp\tL" + std::to_string(n));
        PlaceLabel(n, "C");
    } else {
        Line(std::string("\t") + kJumps.failing[index] + "L" + std::to_string(n));
    }
    Line();
}

}  // namespace mivo
