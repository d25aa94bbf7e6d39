// Building and clearing the rule base.
#include "fuzzy/fuzzy_model.h"

#include <utility>

namespace mivo {

// Builds, edits and compares the rule base, whose clauses and functions refer to other entries by
// list position. Adding appends, so existing positions keep their meaning, while removing a
// function shifts the ones behind it. The lookups return pointers into the lists, so a pointer
// must not be kept across a change to its list.
bool FuzzyModel::operator==(const FuzzyModel& other) const {
    // What a model file keeps: variable values and function degrees are working state.
    if (method != other.method || clauses != other.clauses) return false;
    // Equal sizes must be settled first, because the loops below index both models with one
    // counter.
    if (variables.size() != other.variables.size() || functions.size() != other.functions.size()) return false;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        if (variables[i].name != other.variables[i].name) return false;
    }
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const MembershipFunction& a = functions[i];
        const MembershipFunction& b = other.functions[i];
        if (a.name != b.name || a.points != b.points || a.variable != b.variable) return false;
    }
    return true;
}

void InitModel(FuzzyModel& model) { model = FuzzyModel{}; }

// The method survives, whereas InitModel also sets it back to MaxDot.
void ClearModel(FuzzyModel& model) {
    model.functions.clear();
    model.clauses.clear();
    model.variables.clear();
}

void ClearRules(FuzzyModel& model) { model.clauses.clear(); }

void AddVariable(FuzzyModel& model, std::string_view name) {
    model.variables.push_back(FuzzyVariable{CutName(name), 0.0});
}

void AddFunction(FuzzyModel& model, MembershipFunction function) { model.functions.push_back(std::move(function)); }

void RemoveFunction(FuzzyModel& model, std::size_t index) {
    if (index < model.functions.size())
        model.functions.erase(model.functions.begin() + static_cast<std::ptrdiff_t>(index));
}

void InsertPoint(MembershipFunction& function, std::size_t index, double x, double y) {
    // An iterator beyond end() would be undefined, so the index is limited first. The order of x
    // is not checked here.
    if (index > function.points.size()) index = function.points.size();
    function.points.insert(function.points.begin() + static_cast<std::ptrdiff_t>(index), ShapePoint{x, y});
}

const MembershipFunction* FunctionAt(const FuzzyModel& model, std::size_t index) {
    return index < model.functions.size() ? &model.functions[index] : nullptr;
}

const FuzzyVariable* VariableAt(const FuzzyModel& model, std::size_t index) {
    return index < model.variables.size() ? &model.variables[index] : nullptr;
}

FuzzyModel DefaultControllerModel() {
    FuzzyModel model;
    // The order fixes the positions that clauses use: "X1" is 0 and "Y" is 3.
    for (const char* name : {"X1", "X2", "X3", "Y"}) AddVariable(model, name);
    return model;
}

std::string CutName(std::string_view name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte of the current character
        // Tested at the first byte of a character and before counting it, so the cut never splits
        // a character. For thirteen two-byte letters it happens at byte 24, which keeps twelve
        // letters.
        if (characters == kNameLength) return std::string(name.substr(0, i));
        ++characters;
    }
    return std::string(name);
}

}  // namespace mivo
