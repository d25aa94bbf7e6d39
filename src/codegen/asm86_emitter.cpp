// The 80x86 source: double words for every variable, _Initialization and _Controller.
#include "codegen/asm86_emitter.h"

#include "codegen/target_numbers.h"
#include "model/number_text.h"

namespace mivo {

namespace {

// No variable block: the linker places the double words.
constexpr long kNoAddressLimit = 0x7FFFFFFF;

// A variable is stored as a 32-bit single: 1.0 is 3F800000h, so HighWord gives 3F80 and LowWord
// 0000. HexDigits keeps the low digits, which is why LowWord needs no mask.
std::string Image(double v) { return HexDigits(SingleImage(v), 8); }
std::string LowWord(double v) { return HexDigits(SingleImage(v), 4); }
std::string HighWord(double v) { return HexDigits(SingleImage(v) >> 16, 4); }

}  // namespace

Asm86Emitter::Asm86Emitter(EmitterSettings settings) : AssemblyEmitter(std::move(settings), 4, kNoAddressLimit) {}

// The header declares the regulator's signals as external names with an underscore, so operands
// must carry it too: Input0 becomes _Input0. heldName is compared with names in this resolved
// form.
std::string Asm86Emitter::Resolve(std::string_view operand) const {
    std::string name = CodeEmitter::Resolve(operand);
    if (name.rfind("Input", 0) == 0 || name.rfind("Output", 0) == 0) name.insert(0, "_");
    return name;
}

void Asm86Emitter::Header() {
    Line("; Язык - Ассемблер микропроссоров семейства Intel 80x86");
    Line("; с использованием сопроцессора 80x87");
    Line();
    Line(";--------------------------------------------------------;");
    Line("; Эта библиотека была создана пакетом \"Mivo 3\"  ;");
    Line("; Генератор программ цифровых регуляторов                ;");
    Line(";                                                        ;");
    Line("; -данную библиотеку необходимо скомпилировать в OBJ-файл;");
    Line("; -(для C++) компиляцию следует без ключа /MX            ;");
    Line("; -пример использования см. ASM_EXAM.pas                 ;");
    Line(";                           ASM_EXAM.c                   ;");
    Line(";                           ASM_EXAM.asm                 ;");
    Line(";--------------------------------------------------------;");
    TimingLines("; ", "");
    Line();
    Line("public _Initialization");
    Line("public _Controller");
    for (int n = 0; n < settings_.inputCount; ++n)
        Line("extrn _Input" + std::to_string(n) + " : dword\t; Входная переменная");
    for (int j = 0; j < settings_.outputCount; ++j)
        Line("extrn _Output" + std::to_string(j) + " : dword\t; Входная переменная");
    Line();
    Line(".model\tTPASCAL");
    // The choice must match the code written later: MoveImage and Assign use 32-bit moves, and
    // eax, only under the 386 setting.
    Line(settings_.is386 ? ".386" : ".286");
    Line(settings_.is386 ? ".387" : ".287");
    Line(".code");
    Line();
    // Gives constants a place in memory, since the arithmetic instructions here take memory
    // operands. Assign also pops unwanted values into it.
    Line("\tAcc\t\tdd\t?\t; Аккумулятор");
    Line();
}

void Asm86Emitter::SectionHeader() {
    switch (pass) {
    case 1: Header(); break;
    case 2:
        Line();
        CommentBox({kInitializationTitle});
        Line("_Initialization\tproc\tfar");
        break;
    default:
        CommentBox({kControllerTitle, "; На входе:  Inputxx - входной сигнал регулятора          ;",
                    "; На выходе: Outputxx - выходной сигнал регулятора        ;"});
        Line("_Controller\tproc\tfar");
        break;
    }
}

void Asm86Emitter::SectionFooter() {
    if (pass == 1) {
        ListTemporaries([](int n) { return "\tZ" + std::to_string(n) + "\t\tdd\t?"; });
        Line();
    } else if (pass == 2) {
        Line("\tret");
        Line("_Initialization\tendp");
        Line();
    } else {
        // The last result may exist only on the coprocessor stack. Without this store it would be
        // lost to the variable and would stay on the stack after the return.
        if (!heldName.empty()) Line("\tfstp\t" + heldName);
        heldName.clear();
        Line("\tretf");
        Line("_Controller\tendp");
        Line();
        Raw("End");
    }
}

void Asm86Emitter::DeclareVariable(const std::string& name) {
    Line("\t" + name + (name.size() < 8 ? "\t" : "") + "\tdd\t?");
}

// The 286 has no 32-bit move, so the image goes out as two words, the low one at the lower
// address. For 1.0 that is 00000h to dest and 03F80h to dest[2], each with a leading 0 so that it
// reads as a number.
void Asm86Emitter::MoveImage(const std::string& dest, double value, const std::string& comment) {
    if (settings_.is386) {
        Line("\tmov\t" + dest + ",0" + Image(value) + "h" + comment);
    } else {
        Line("\tmov\tword ptr " + dest + ",0" + LowWord(value) + "h" + comment);
        Line("\tmov\tword ptr " + dest + "[2],0" + HighWord(value) + "h");
    }
}

void Asm86Emitter::InitialValue(const std::string& name, double value) {
    MoveImage(name, value, (settings_.is386 ? "\t; " : " ; ") + name + " = " + FormatFixed(value, 5));
    Line();
}

// While heldName is set, that variable's current value is on top of the coprocessor stack and its
// memory may be out of date. fstp stores and pops it, so afterwards nothing is held.
void Asm86Emitter::Flush() {
    if (heldName.empty()) return;
    Line("\tfstp\t" + heldName);
    heldName.clear();
}

// Returns a memory operand for either kind of source. Acc has room for one constant, so the result
// must be used before the next call.
std::string Asm86Emitter::Source(std::string_view src) {
    const AsmOperand s = Operand(src);
    if (!s.constant) return s.text;
    MoveImage("Acc", s.value, "\t; Acc = " + s.text);
    return "Acc";
}

void Asm86Emitter::Assign(std::string_view dest, std::string_view src) {
    if (!InController()) return;
    const std::string d = Resolve(dest);
    if (d == heldName) {
        Line("\tfstp\tAcc");  // the pending value of d is overwritten anyway
        heldName.clear();
    }
    const AsmOperand s = Operand(src);
    if (s.constant) {
        MoveImage(d, s.value, " ; " + d + " = " + s.text);
    } else if (s.text == heldName) {
        // The source is on the stack and may be newer than its memory, so it is stored from there.
        // fst does not pop, and the source stays held.
        Line("\tfst     " + d);
    } else if (settings_.is386) {
        // Copying through the processor's register leaves the coprocessor stack, and with it the
        // held value, untouched.
        Line("\tmov\teax," + s.text);
        Line("\tmov\t" + d + ",eax");
    } else {
        Line("\tmov\tax,word ptr " + s.text);
        Line("\tmov\tword ptr " + d + ",ax");
        Line("\tmov\tax,word ptr " + s.text + "[2]");
        Line("\tmov\tword ptr " + d + "[2],ax");
    }
    Line();
}

void Asm86Emitter::Arithmetic(std::string_view dest, std::string_view src, const char* instruction) {
    if (!InController()) return;
    const std::string s = Source(src);
    const std::string d = Resolve(dest);
    if (d != heldName) {
        // Storing the old value first keeps a single value on the stack and brings its memory up
        // to date in case it is the source: with X held, Add(Y, X) writes fstp X, fld Y, fadd X.
        if (!heldName.empty()) {
            Line("\tfstp\t" + heldName);
            Line();
        }
        Line("\tfld\t" + d);
        heldName = d;
    }
    // The result stays on the stack, so a chain on one variable loads and stores it once: Add(X,
    // A) and Multiply(X, B) give fld X, fadd A, fmul B, with the fstp X left to a later step.
    Line(std::string("\t") + instruction + "\t" + s);
    // fwait holds the processor until the coprocessor has finished; it is written only for the 286
    // setting.
    if (!settings_.is386) Line("\tfwait");
    Line();
}

void Asm86Emitter::Add(std::string_view dest, std::string_view src) { Arithmetic(dest, src, "fadd"); }
void Asm86Emitter::Subtract(std::string_view dest, std::string_view src) { Arithmetic(dest, src, "fsub"); }
void Asm86Emitter::Multiply(std::string_view dest, std::string_view src) { Arithmetic(dest, src, "fmul"); }
void Asm86Emitter::Divide(std::string_view dest, std::string_view src) { Arithmetic(dest, src, "fdiv"); }

void Asm86Emitter::Negate(std::string_view x) {
    if (!InController()) return;
    const std::string name = Resolve(x);
    if (name != heldName) {
        Flush();
        Line("\tfld\t" + name);
        heldName = name;
    }
    // Only the stack copy changes sign; memory follows when the held value is stored.
    Line("\tfchs");
    Line();
}

void Asm86Emitter::IfCompare(std::string_view a, std::string_view op, std::string_view b, bool far) {
    if (!InController()) return;
    // fcomp pops its operand without storing it, so a pending result must reach memory first. With
    // nothing held, Arithmetic then loads a afresh, and both paths after the compare start with an
    // empty coprocessor stack.
    Flush();
    Arithmetic(a, b, "fcomp");
    heldName.clear();  // fcomp popped it
    Line("\tfstsw\tax");
    Line("\tsahf");
    // sahf turns the coprocessor's condition bits into carry and zero, hence the unsigned jumps.
    // For a < b with a = 2 and b = 3 carry is set: the holding jump jb is taken, the failing jump
    // jae is not.
    static constexpr JumpTable kJumps{{"jbe", "jae", "jb", "ja", "jne", "je"}, {"ja", "jb", "jae", "jbe", "je", "jne"}};
    const int index = OperatorIndex(op);
    const std::uint16_t n = OpenLabel();
    // A short conditional jump reaches only about 128 bytes, so a far target gets an unconditional
    // jmp, skipped through the C label when the condition holds.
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
