// The 8096 writer: 32-bit fixed point in the register file, inline add and subtract, library
// multiply and divide.
#pragma once

#include "codegen/assembly_emitter.h"

namespace mivo {

class Asm96Emitter final : public AssemblyEmitter {
public:
    explicit Asm96Emitter(EmitterSettings settings);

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
    // The two source texts of a word pair: immediates for a number, name and name+2 otherwise.
    std::pair<std::string, std::string> Words(const AsmOperand& s, const std::string& named) const;
    void AddOrSubtract(std::string_view dest, std::string_view src, const char* low, const char* high);
    void MultiplyOrDivide(std::string_view dest, std::string_view src, const char* routine, const char* result);
};

}  // namespace mivo
