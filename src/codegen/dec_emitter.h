// The DEC writer: source for the Tandor assembler, reals in two words computed by the processor's
// floating instructions on R4-addressed pairs.
#pragma once

#include "codegen/assembly_emitter.h"

namespace mivo {

class DecEmitter final : public AssemblyEmitter {
public:
    explicit DecEmitter(EmitterSettings settings);

    void SectionHeader() override;
    void SectionFooter() override;
    void Assign(std::string_view dest, std::string_view src) override;
    void Add(std::string_view dest, std::string_view src) override;
    void Subtract(std::string_view dest, std::string_view src) override;
    void Multiply(std::string_view dest, std::string_view src) override;
    void Divide(std::string_view dest, std::string_view src) override;
    void Negate(std::string_view x) override;
    void IfCompare(std::string_view a, std::string_view op, std::string_view b, bool far) override;

    std::string r4Name;  // the variable whose scratch area R4 points at

protected:
    void DeclareVariable(const std::string& name) override;
    void VariableComment(const std::string&) override {}
    void InitialValue(const std::string& name, double value) override;
    void ForgetRegisters() override;

private:
    void Header();
    int Declare();
    void LoadPair(std::string_view operand);
    void LoadResolved(const AsmOperand& x);
    void MoveReal(const std::string& literal);
    void StoreScratch(const std::string& d);
    void StorePair(const std::string& d);
    void PointR4(const std::string& d);
    void Floating(std::string_view dest, std::string_view src, const char* instruction);
    // The pair no longer holds what `changed` held once its memory is rewritten.
    void Changed(const std::string& changed);
};

// The immediate operands that load a real literal's two words, as Tandor packs it: the first word
// is the literal itself, the second the literal's high half taken without a rounding division.
std::string DecFirstWord(const std::string& literal);
std::string DecSecondWord(const std::string& literal);

}  // namespace mivo
