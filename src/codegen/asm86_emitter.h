// The 80x86 writer: single-precision variables computed on the 80x87 stack, linked to a Pascal or C
// program through public far procedures.
#pragma once

#include "codegen/assembly_emitter.h"

namespace mivo {

class Asm86Emitter final : public AssemblyEmitter {
public:
    explicit Asm86Emitter(EmitterSettings settings);

    // The caller's inputs and outputs are external names with a leading "_".
    std::string Resolve(std::string_view operand) const override;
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
    void VariableComment(const std::string&) override {}
    void InitialValue(const std::string& name, double value) override;
    // The value on top of the coprocessor stack goes to its variable before control can merge.
    void BeforeLabel() override { Flush(); }

private:
    void Header();
    void Flush();
    void MoveImage(const std::string& dest, double value, const std::string& comment);
    // A number goes to Acc, which then stands for it.
    std::string Source(std::string_view src);
    void Arithmetic(std::string_view dest, std::string_view src, const char* instruction);
};

}  // namespace mivo
