// The C source: file-scope variables, Initialization, and Controller with the outputs as pointers.
#include "codegen/c_emitter.h"

#include "model/number_text.h"

namespace mivo {

// Writes the controller as C text: pass 1 gives the file head and file-scope variables, pass 2 the
// body of Initialization, and later passes the Controller function. SectionHeader opens each part
// and SectionFooter closes it. Conditionals become braces, so instead of a label stack the writer
// keeps only the indent, which IfCompare, Else and EndIf must change in balance.
void CEmitter::SectionHeader() {
    switch (pass) {
    case 1:
        Line("/* Язык C, C++  */");
        Line();
        Line("/***********************************************************\\");
        Line("|  Эта библиотека была создана пакетом \"Mivo\"      |");
        Line("|  Генератор программ цифровых регуляторов                |");
        Line("\\***********************************************************/");
        TimingLines("/* ", " */");
        Line();
        Line("#include <stdio.h>");
        Line();
        break;
    case 2:
        Line();
        Line("/****************************************************\\");
        Line("|                    Инициализация                   |");
        Line("\\****************************************************/");
        Line("void Initialization()");
        Line("{");
        indent = 2;
        break;
    default: {
        Line();
        Line("/*****************************************************************\\");
        Line("| Контроллер Inputxx  - входной сигнал регулятора                 |");
        Line("| Возвращает Outputxx - выходной сигнал регулятора                |");
        Line("\\*****************************************************************/");
        // One comma between parameters, whether or not there are inputs.
        std::string parameters = InputList(", ", "float ");
        const std::string outputs = OutputList(", ", "float *");
        if (!parameters.empty() && !outputs.empty()) parameters += ", ";
        // With two inputs and one output this gives "void Controller(float Input0, float Input1,
        // float *Output0)".
        Line("void Controller(" + parameters + outputs + ")");
        Line("{");
        indent = 2;
        break;
    }
    }
}

void CEmitter::SectionFooter() {
    if (pass == 1) {
        // tempCount is the largest number reserved during pass 1, so the temporaries can be
        // declared only at the end of that pass.
        if (tempCount > 0) {
            Line("/* Локальные переменные */");
            for (int n = tempCount; n >= 1; --n) Line("float Z" + std::to_string(n) + ";");
        }
    } else if (pass == 2) {
        Line("}");
        Line();
    } else {
        Line("}");
    }
}

// Declared outside any function, so the variables keep their values from one call of Controller to
// the next.
void CEmitter::DeclareVariable(const std::string& name) { Line("float " + name + ";"); }
void CEmitter::VariableComment(const std::string& name) { IndentedLine("/*****" + name + "*****/"); }

void CEmitter::InitialValue(const std::string& name, double value) {
    IndentedLine(name + " = " + FormatFixed(value, 5) + ";");
}

std::string CEmitter::AssignText(const std::string& d, const std::string& s) const {
    // The outputs are pointer parameters.
    return (d.rfind("Output", 0) == 0 ? "*" : "") + d + " = " + s + ";";
}

// Builds a compound assignment: d "K1", op '+' and s "0.5" give "K1 += 0.5;".
std::string CEmitter::ArithmeticText(const std::string& d, char op, const std::string& s) const {
    return d + " " + op + "= " + s + ";";
}

std::string CEmitter::NegateText(const std::string& x) const { return x + " = -" + x + ";"; }

// The unnamed last parameter asks for a long jump, which has no counterpart in braces.
void CEmitter::IfCompare(std::string_view a, std::string_view op, std::string_view b, bool) {
    if (!InController()) return;
    // Only equality and inequality are spelled differently in C; the other operators pass through
    // unchanged.
    const std::string_view written = op == "=" ? "==" : op == "<>" ? "!=" : op;
    IndentedLine("if (" + Resolve(a) + " " + std::string(written) + " " + Resolve(b) + ")");
    IndentedLine("{");
    indent += 2;
}

void CEmitter::Else() {
    if (!InController()) return;
    // The indent steps back before the brace so that "}" lines up with its "if", then forward
    // again for the else-branch.
    indent -= 2;
    IndentedLine("}");
    IndentedLine("else");
    IndentedLine("{");
    indent += 2;
}

void CEmitter::EndIf() {
    if (!InController()) return;
    // Undoes the step made by IfCompare or Else. A call without an open block would shift all
    // later lines to the left.
    indent -= 2;
    IndentedLine("}");
}

}  // namespace mivo
