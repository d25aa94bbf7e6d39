// Templates of the blocks that combine every connected input: summators, multiplier, maximum, minimum.
#include "codegen/templates/block_templates.h"
#include "codegen/templates/template_support.h"
#include "model/error_state.h"
#include "model/part_registry.h"

#include <array>

namespace mivo {

namespace {

// Generates the blocks that fold their connected inputs into one variable by adding, multiplying
// or taking an extreme. A table row per type gives the operation, the sides to subtract and the
// variable identifier, so one routine serves them all. It first generates the producers, then
// loads their names into the operand slots, and finally emits one statement group per input. The
// lookup hands out that routine only for codes in the table.
enum class Combine { Add, Multiply, Max, Min };

struct SummingType {
    TypeCode code;
    const char* identifier;
    std::uint8_t negativeSides;  // bit s: the input on side s is subtracted
    Combine combine;
    bool passesSingleInput;  // one input: no statement, the producer's name is passed on
};

// Rows that subtract a side must not pass a single input on, because that input may need its sign
// changed.
constexpr std::array kSummingTypes{
    SummingType{kPositiveSummatorCode, "Sum", 0, Combine::Add, true},
    SummingType{kNegativeSummatorBottomCode, "NDSum", 1 << kBottom, Combine::Add, false},
    SummingType{kNegativeSummatorTopCode, "NUSum", 1 << kTop, Combine::Add, false},
    SummingType{kNegativeSummatorTopBottomCode, "NUDSum", 1 << kTop | 1 << kBottom, Combine::Add, false},
    SummingType{kNegativeSummatorLeftRightCode, "NLRSum", 1 << kLeft | 1 << kRight, Combine::Add, false},
    SummingType{kMultiplierCode, "Mul", 0, Combine::Multiply, false},
    SummingType{kMaxCode, "Max", 0, Combine::Max, true},
    SummingType{kMinCode, "Min", 0, Combine::Min, true},
};

// Null for an unlisted code; GenerateSumming dereferences the result unchecked and relies on
// FindSummingTemplate having tested it.
const SummingType* FindType(TypeCode code) {
    for (const SummingType& type : kSummingTypes)
        if (type.code == code) return &type;
    return nullptr;
}

void CombineLater(const SummingType& type, bool negative, const std::string& operand, CodeEmitter& out) {
    // The sign is looked at before the operation, so side bits make sense only in Combine::Add
    // rows.
    if (negative) return out.Subtract("", operand);
    switch (type.combine) {
    case Combine::Add: return out.Add("", operand);
    case Combine::Multiply: return out.Multiply("", operand);
    case Combine::Max:
    case Combine::Min:
        // For a maximum, the variable is replaced when it is less than the operand: 3 followed by
        // 7 gives 7, and equal values change nothing.
        out.IfCompare("", type.combine == Combine::Max ? "<" : ">", operand);
        out.Assign("", operand);
        out.EndIf();
        return;
    }
}

std::string GenerateSumming(Block& block, GenerationState& state) {
    const SummingType& type = *FindType(block.typeCode);
    if (block.mark || state.InputNumber(block) >= 0) return VariableName(block, type.identifier, state);
    // Set before the producers are visited, so a feedback loop that leads back here gets the
    // variable's name instead of recursing without end.
    block.mark = 1;
    std::array<std::string, kSideCount> names;
    int connected = 0;
    for (int side = 0; side < kSideCount; ++side) {
        Block* producer = block.inputs[static_cast<std::size_t>(side)];
        if (!producer) continue;
        names[static_cast<std::size_t>(side)] = GenerateCode(*producer, state);
        ++connected;
        // errorCode is shared by the whole generation; stopping here keeps statements from being
        // built on a failed producer.
        if (errorCode) return {};
    }
    CodeEmitter& out = state.emitter;
    block.codeVar = out.varCounter;
    if (connected == 0) {
        const std::string name = out.NewVariable(type.identifier);
        out.Assign("", "0");
        return name;
    }
    if (connected == 1 && type.passesSingleInput) {
        for (const std::string& name : names)
            if (!name.empty()) return name;
    }
    // Filled only after all producers have run, because their own templates use the same slots.
    // Side s goes to slot s + 1.
    for (int side = 0; side < kSideCount; ++side)
        out.operandSlots[static_cast<std::size_t>(side + 1)] = names[static_cast<std::size_t>(side)];
    const std::string name = out.NewVariable(type.identifier);
    bool first = true;
    for (int side = 0; side < kSideCount; ++side) {
        if (!block.inputs[static_cast<std::size_t>(side)]) continue;
        const std::string operand = "%" + std::to_string(side + 1);
        const bool negative = type.negativeSides >> side & 1;
        // The first connected input is copied, and negated if its side is subtracted; later ones
        // are combined with it. For NUDSum, left 10, top 4 and bottom 1 give 5.
        if (first) {
            out.Assign("", operand);
            if (negative) out.Negate("");
            first = false;
        } else {
            CombineLater(type, negative, operand, out);
        }
    }
    return name;
}

}  // namespace

BlockTemplate FindSummingTemplate(TypeCode code) { return FindType(code) ? GenerateSumming : nullptr; }

}  // namespace mivo
