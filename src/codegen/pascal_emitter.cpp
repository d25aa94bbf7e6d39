// The Pascal unit: the interface with the two procedures, the variables, then their bodies.
#include "codegen/pascal_emitter.h"

#include "model/number_text.h"

namespace mivo {

// Writes a Pascal unit piece by piece over three passes. Pass 1 gives the head and interface,
// followed by a var line for each variable as it is declared; pass 2 adds the temporaries and the
// body of the initialization; pass 3 adds the controller's statements and closes the unit.
// SectionHeader sets the indent that the statements of pass 3 use, and IfCompare, Else and EndIf
// shift it by two, so each IfCompare needs its EndIf.
void PascalEmitter::UnitHeader() {
    Line("{ Язык Turbo-Pascal, Borland-Pascal, Delphi }");
    Line();
    Line("{-------------------------------------------------------}");
    Line("{ Этот модуль был создана пакетом \"Mivo 3\"     }");
    Line("{ Генератор программ цифровых регуляторов               }");
    Line("{-------------------------------------------------------}");
    TimingLines("{ ", " }");
    Line();
    Line("{**********************************************************}");
    Line("{ Пример использования модуля в файле EXAMPLE.PAS          }");
    Line("{ Этот файл прилагается к пакету \"Mivo\"           }");
    Line("{**********************************************************}");
    Line();
    Line("Unit " + settings_.unitName + ";");
    Line("interface");
    Line();
    Line("{$N+}              { использовать сопроцессор }");
    Line();
    Line("Type");
    Line("  Float = Single;  { этот тип будет использоваться, как тип с плавающей запятой }");
    Line();
    Line("  Procedure Initialization;  { процедура инициализации }");
    // A controller without inputs has no empty value parameter group.
    const std::string inputs = settings_.inputCount ? InputList(", ", "") + " : Float; " : "";
    // With two inputs and one output the parameters read "Input0, Input1 : Float; var Output0 :
    // Float". Outputs are var parameters so that the caller receives the results.
    Line("  Procedure Controller(" + inputs + "var " + OutputList(", ", "") + " : Float); { функция контроллера }");
    Line();
    Line("Implementation");
    Line();
}

void PascalEmitter::SectionHeader() {
    switch (pass) {
    case 1: UnitHeader(); break;
    case 2:
        // The temporaries are declared in pass 2 because their number is known only once pass 1
        // has run. They are listed downwards: a count of 3 gives Z3, Z2, Z1.
        if (tempCount > 0) {
            Line("Var  { Локальные переменные }");
            for (int n = tempCount; n >= 1; --n) Line("  Z" + std::to_string(n) + ":Float;");
        }
        Line();
        Line("{ Инициация }");
        Line("Procedure initialization;");
        Line("Begin");
        indent = 2;
        break;
    default:
        // The parameters are not repeated: Turbo Pascal accepts the short heading for a procedure
        // already declared in the interface.
        Line("Procedure Controller;");
        Line("Begin");
        indent = 2;
        break;
    }
}

// Pass 1 writes nothing here, so its variable declarations run straight on into those of pass 2.
// "End." with the period closes the unit and has to be the last line of pass 3.
void PascalEmitter::SectionFooter() {
    if (pass == 2) {
        Line("End; { Initialization }");
        Line();
    } else if (pass == 3) {
        Line("End; { Controller }");
        Line();
        Line("End.");
    }
}

void PascalEmitter::DeclareVariable(const std::string& name) { Line("var " + name + ":Float;"); }
void PascalEmitter::VariableComment(const std::string& name) { IndentedLine("{ " + name + " }"); }

void PascalEmitter::InitialValue(const std::string& name, double value) {
    // The value is written with five decimals, so 0.5 becomes 0.50000.
    Line("  " + name + " := " + FormatFixed(value, 5) + ";");
}

std::string PascalEmitter::AssignText(const std::string& d, const std::string& s) const { return d + " := " + s + ";"; }

// The destination is also the left operand: "A", '*' and "Z1" give "A := A * Z1;".
std::string PascalEmitter::ArithmeticText(const std::string& d, char op, const std::string& s) const {
    return d + " := " + d + " " + op + " " + s + ";";
}

std::string PascalEmitter::NegateText(const std::string& x) const { return x + " := -" + x + ";"; }

// The operator is copied as it is, since the six that a template may pass are also Pascal's. The
// last parameter is ignored because a Pascal block needs no jump distance.
void PascalEmitter::IfCompare(std::string_view a, std::string_view op, std::string_view b, bool) {
    if (!InController()) return;
    IndentedLine("If " + Resolve(a) + " " + std::string(op) + " " + Resolve(b) + " then");
    IndentedLine("Begin");
    indent += 2;
}

void PascalEmitter::Else() {
    if (!InController()) return;
    indent -= 2;
    // No semicolon here: in Pascal it would end the If statement, and the Else would not compile.
    IndentedLine("End");
    IndentedLine("Else");
    IndentedLine("Begin");
    indent += 2;
}

// Closes whichever branch is open, so it serves with or without an Else before it.
void PascalEmitter::EndIf() {
    if (!InController()) return;
    indent -= 2;
    IndentedLine("End;");
}

}  // namespace mivo
