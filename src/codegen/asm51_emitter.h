// The 8051 writer: 24-bit fixed point in internal RAM, arithmetic through library calls on R0 and R1.
#pragma once

#include "codegen/assembly_emitter.h"

namespace mivo {

// Turns the generator's assignments, arithmetic and comparisons into 8051 text. The section
// methods frame each pass, the protected ones write single variables, and the public operations
// build on the private helpers, which load the registers and AccFIX. Operations depend on what
// earlier ones left in R0, so their order matters.
class Asm51Emitter final : public AssemblyEmitter {
public:
    explicit Asm51Emitter(EmitterSettings settings);

    void SectionHeader() override;
    void SectionFooter() override;
    void Assign(std::string_view dest, std::string_view src) override;
    void Add(std::string_view dest, std::string_view src) override;
    void Subtract(std::string_view dest, std::string_view src) override;
    void Multiply(std::string_view dest, std::string_view src) override;
    void Divide(std::string_view dest, std::string_view src) override;
    void Negate(std::string_view x) override;
    void IfCompare(std::string_view a, std::string_view op, std::string_view b, bool far) override;

protected:
    void DeclareVariable(const std::string& name) override;
    void VariableComment(const std::string& name) override;
    void InitialValue(const std::string& name, double value) override;

private:
    void Header();
    void LoadR0(const std::string& name);
    void ConstantToAcc(const AsmOperand& constant);
    // `routine` is the library procedure to call; `dest` doubles as its first operand.
    void Arithmetic(std::string_view dest, std::string_view src, const char* routine);
    // `shown` is only the text of the assembler comment.
    void MoveConstant(const std::string& dest, double value, const std::string& shown);
};

}  // namespace mivo
