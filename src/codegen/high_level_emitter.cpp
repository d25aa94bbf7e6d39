// Statements of the high-level writers, written only in the controller pass.
#include "codegen/high_level_emitter.h"

namespace mivo {

// Resolves the operands of each operation, has the derived writer form the statement through its
// text hooks, and writes it as one indented line. Outside pass 3 the calls do nothing, not even
// resolve, so a template can issue the same calls in each pass. The four arithmetic operations
// share one path and differ in the operator character.
void HighLevelEmitter::Assign(std::string_view dest, std::string_view src) {
    if (InController()) IndentedLine(AssignText(Resolve(dest), Resolve(src)));
}

void HighLevelEmitter::Arithmetic(std::string_view dest, char op, std::string_view src) {
    if (InController()) IndentedLine(ArithmeticText(Resolve(dest), op, Resolve(src)));
}

void HighLevelEmitter::Add(std::string_view dest, std::string_view src) { Arithmetic(dest, '+', src); }
void HighLevelEmitter::Subtract(std::string_view dest, std::string_view src) { Arithmetic(dest, '-', src); }
void HighLevelEmitter::Multiply(std::string_view dest, std::string_view src) { Arithmetic(dest, '*', src); }
void HighLevelEmitter::Divide(std::string_view dest, std::string_view src) { Arithmetic(dest, '/', src); }

void HighLevelEmitter::Negate(std::string_view x) {
    if (InController()) IndentedLine(NegateText(Resolve(x)));
}

}  // namespace mivo
