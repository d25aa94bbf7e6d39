// The QBasic writer: a whole program with a demonstration loop and two subroutines.
#pragma once

#include "codegen/high_level_emitter.h"

#include <vector>

namespace mivo {

class QBasicEmitter final : public HighLevelEmitter {
public:
    using HighLevelEmitter::HighLevelEmitter;

    void SectionHeader() override;
    void SectionFooter() override;
    void IfCompare(std::string_view a, std::string_view op, std::string_view b, bool far) override;
    void Else() override;
    void EndIf() override;

    std::uint16_t labelNext = 0;
    std::vector<std::uint16_t> labelStack;  // the label ending the current branch of each open block

protected:
    void DeclareVariable(const std::string&) override {}
    void VariableComment(const std::string& name) override;
    void InitialValue(const std::string& name, double value) override;
    std::string AssignText(const std::string& d, const std::string& s) const override;
    std::string ArithmeticText(const std::string& d, char op, const std::string& s) const override;
    std::string NegateText(const std::string& x) const override;

private:
    void ProgramHeader();
};

}  // namespace mivo
