// The Pascal writer: a Turbo Pascal / Borland Pascal / Delphi unit.
#pragma once

#include "codegen/high_level_emitter.h"

namespace mivo {

// Supplies the Pascal form of what the language-neutral base leaves open: section frames,
// conditionals, declarations and statement texts. The three Text methods are const and hand back a
// string instead of printing. Unlike the QBasic writer, this one does not leave variable
// declaration empty.
class PascalEmitter final : public HighLevelEmitter {
public:
    using HighLevelEmitter::HighLevelEmitter;

    void SectionHeader() override;
    void SectionFooter() override;
    void IfCompare(std::string_view a, std::string_view op, std::string_view b, bool far) override;
    void Else() override;
    void EndIf() override;

protected:
    void DeclareVariable(const std::string& name) override;
    void VariableComment(const std::string& name) override;
    void InitialValue(const std::string& name, double value) override;
    std::string AssignText(const std::string& d, const std::string& s) const override;
    std::string ArithmeticText(const std::string& d, char op, const std::string& s) const override;
    std::string NegateText(const std::string& x) const override;

private:
    void UnitHeader();
};

}  // namespace mivo
