// The statement forms the Pascal, C and QBasic writers share: each statement is one indented line.
#pragma once

#include "codegen/code_emitter.h"

namespace mivo {

class HighLevelEmitter : public CodeEmitter {
public:
    using CodeEmitter::CodeEmitter;

    void Assign(std::string_view dest, std::string_view src) override;
    void Add(std::string_view dest, std::string_view src) override;
    void Subtract(std::string_view dest, std::string_view src) override;
    void Multiply(std::string_view dest, std::string_view src) override;
    void Divide(std::string_view dest, std::string_view src) override;
    void Negate(std::string_view x) override;

protected:
    // The statement text of each operation for resolved operands.
    virtual std::string AssignText(const std::string& d, const std::string& s) const = 0;
    // `op` is '+', '-', '*' or '/'.
    virtual std::string ArithmeticText(const std::string& d, char op, const std::string& s) const = 0;
    virtual std::string NegateText(const std::string& x) const = 0;

private:
    void Arithmetic(std::string_view dest, char op, std::string_view src);
};

}  // namespace mivo
