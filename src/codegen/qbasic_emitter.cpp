// The QBasic program: conditionals become jumps over invented labels L0, L1, ...
#include "codegen/qbasic_emitter.h"

#include "model/number_text.h"

namespace mivo {

// Prints a QBasic program section by section, steered by the pass number. Pass 1 gives the main
// loop, pass 2 the Initialization subroutine, and the remaining pass the Controller subroutine
// that the loop calls. Conditionals print only inside the controller, where labelStack pairs each
// IfCompare with its Else and EndIf.
void QBasicEmitter::ProgramHeader() {
    Line("' Язык QBasic");
    Line();
    Line("'---------------------------------------------------------'");
    Line("' Эта программа была создана пакетом \"Mivo\"      '");
    Line("' Генератор программ цифровых регуляторов                 '");
    Line("'---------------------------------------------------------'");
    TimingLines("' ", "");
    Line();
    Line();
    Line("' Инициализация");
    Line();
    Line("GOSUB Initialization");
    Line("X = 0.0");
    Line();
    Line("' главный цикл");
    Line("FOR Time = 0 TO 10 STEP " + FormatFixed(settings_.tick, 5));
    Line("  ' здесь Вы должны расчитать входной сигнал X для регулятора");
    Line();
    Line("  GOSUB Controller  ' вызов функции регулятора  X - входной сигнал Y - выходной сигнал");
    Line();
    Line("NEXT");
    // END keeps execution from running on into the subroutines printed after the main program.
    Line("END");
    Line();
}

void QBasicEmitter::SectionHeader() {
    labelNext = 0;
    labelStack.clear();
    switch (pass) {
    // The test is on the printed text, not the number: a step of 0.000004 is not zero but prints
    // as 0.00000. Returning here leaves the program header unprinted.
    case 1:
        // The loop would never end with a step printed as 0.
        if (FormatFixed(settings_.tick, 5) == "0.00000") return Refuse("Недопустимое значение параметра!");
        ProgramHeader();
        break;
    case 2:
        Line();
        Line("'****************************************************");
        Line("' Инициализация");
        Line("Initialization:");
        indent = 2;
        break;
    default:
        Line();
        Line("'*********************************************************");
        Line("' Контроллер Inputxx - входной сигнал регулятора; Возвращает Yxx - выходной сигнал регулятора");
        Line("Controller:");
        indent = 0;
        break;
    }
}

void QBasicEmitter::SectionFooter() {
    // Pass 1 gets no RETURN, since the main program closes with its own END.
    if (pass == 2) {
        Line("RETURN");
        Line();
    } else if (pass == 3) {
        Line("RETURN");
    }
}

void QBasicEmitter::VariableComment(const std::string& name) { Line("'------" + name + "------"); }

void QBasicEmitter::InitialValue(const std::string& name, double value) { Line(name + " = " + FormatFixed(value, 5)); }

std::string QBasicEmitter::AssignText(const std::string& d, const std::string& s) const { return d + " = " + s; }

std::string QBasicEmitter::ArithmeticText(const std::string& d, char op, const std::string& s) const {
    return d + " = " + d + " " + op + " " + s;
}

std::string QBasicEmitter::NegateText(const std::string& x) const { return x + " = -" + x; }

void QBasicEmitter::IfCompare(std::string_view a, std::string_view op, std::string_view b, bool) {
    if (!InController()) return;
    // The jump skips the body, so the condition is inverted. NOT binds more loosely than a
    // comparison in QBasic, so it covers the whole comparison without parentheses.
    IndentedLine("IF NOT " + Resolve(a) + " " + std::string(op) + " " + Resolve(b) + " THEN GOTO L" +
                 std::to_string(labelNext));
    labelStack.push_back(labelNext++);
    indent += 2;
}

void QBasicEmitter::Else() {
    if (!InController() || labelStack.empty()) return;
    indent -= 2;
    // With L0 pending from the IF and 1 as the next number, this prints GOTO L1 to end the true
    // branch, then L0: to start the other one. L1 replaces L0 on the stack for EndIf to print.
    IndentedLine("GOTO L" + std::to_string(labelNext));
    Line("L" + std::to_string(labelStack.back()) + ":");
    labelStack.back() = labelNext++;
    indent += 2;
}

void QBasicEmitter::EndIf() {
    // An EndIf without an open block prints nothing and leaves the indent alone.
    if (!InController() || labelStack.empty()) return;
    const std::uint16_t label = labelStack.back();
    labelStack.pop_back();
    indent -= 2;
    Line("L" + std::to_string(label) + ":");
}

}  // namespace mivo
