// Turns a mnemonic's class and opcode with its parsed operands into instruction words.
#include "instruction_encoder.h"

#include "error_codes.h"

namespace tandor {
namespace {

// Builds an instruction of one or two words by adding operand fields to the base opcode. The
// instruction class decides which operand forms are accepted and where their bits go, and the
// first violation returns an error code. An operand that needs a second word is noted along the
// way, and that word is computed last. Operands are indexed without a check, so the caller must
// pass at least as many as operandCount gives for the class.
uint16_t modeAndRegister(const Operand& operand) { return static_cast<uint16_t>(operand.mode * 8 + operand.reg); }

// A bare expression is held as mode 6 on the program counter, the only form accepted as a branch
// or loop target.
bool isPlainExpression(const Operand& operand) { return operand.mode == 6 && operand.reg == kProgramCounter; }

EncodedInstruction failure(int code) {
    EncodedInstruction result;
    result.error = code;
    return result;
}

// The word after the instruction: R7-relative forms count from the end of the instruction.
uint16_t extraWord(const Operand& operand, uint16_t extraWordAddress) {
    uint16_t value = static_cast<uint16_t>(operand.value);
    if (operand.reg == kProgramCounter && (operand.mode == 6 || operand.mode == 7)) {
        // For an instruction at 100 the extra word is at 102, so a target of 200 is stored as 200
        // - 102 - 2 = 96.
        value = static_cast<uint16_t>(value - extraWordAddress - 2);
    }
    return value;
}

// Signed word distance from the word after the instruction to the target, modulo 2^16.
int wordsFromNext(int32_t target, uint16_t address) {
    // The 16-bit casts let a distance wrap around the address space: from address 65534 to target
    // 0 it is 0.
    auto bytes = static_cast<int16_t>(static_cast<uint16_t>(target) - address - 2);
    return bytes / 2;
}

}  // namespace

int operandCount(InstructionClass instructionClass) {
    switch (instructionClass) {
    case InstructionClass::kNone: return 0;
    case InstructionClass::kRegisterFirst:
    case InstructionClass::kDouble:
    case InstructionClass::kLoop: return 2;
    // A new class that takes no operand or two must be listed above, or it will count as one.
    default: return 1;
    }
}

EncodedInstruction encodeInstruction(const EncodeRequest& request) {
    std::span<const Operand> ops = request.operands;
    uint16_t word = request.opcode;
    const Operand* withExtraWord = nullptr;  // at most one operand may carry an extra word
    auto claimExtraWord = [&](const Operand& operand) {
        if (!needsExtraWord(operand)) return true;
        if (withExtraWord != nullptr) return false;
        withExtraWord = &operand;
        return true;
    };

    switch (request.instructionClass) {
    case InstructionClass::kNone: break;
    case InstructionClass::kJump:
        // Jumps accept only operands on the program counter and are then encoded like kSingle.
        if (ops[0].reg != kProgramCounter) return failure(kBadAddressing);
        [[fallthrough]];
    case InstructionClass::kSingle:
        // The result can be ignored, since a first claim cannot fail.
        claimExtraWord(ops[0]);
        word = static_cast<uint16_t>(word + modeAndRegister(ops[0]));
        break;
    case InstructionClass::kRegister:
        if (ops[0].mode != 0) return failure(kBadAddressing);
        word = static_cast<uint16_t>(word + ops[0].reg);
        break;
    case InstructionClass::kRegisterFirst:
        if (ops[0].mode != 0) return failure(kBadAddressing);
        claimExtraWord(ops[1]);
        word = static_cast<uint16_t>(word + ops[0].reg * 64 + modeAndRegister(ops[1]));
        break;
    case InstructionClass::kDouble: {
        // The source goes into the upper six bits whichever way the operands were written.
        // Register 1 as source and register 2 as destination add 1 * 64 + 2 = 66.
        const Operand& source = request.sourceFirst ? ops[0] : ops[1];
        const Operand& destination = request.sourceFirst ? ops[1] : ops[0];
        if (!claimExtraWord(ops[0]) || !claimExtraWord(ops[1])) return failure(kBadAddressing);
        word = static_cast<uint16_t>(word + modeAndRegister(source) * 64 + modeAndRegister(destination));
        break;
    }
    case InstructionClass::kCode:
        // Both accepted modes put the value into the instruction word itself, so no extra word is
        // claimed.
        if (ops[0].reg != kProgramCounter || (ops[0].mode != 2 && ops[0].mode != 6)) {
            return failure(kBadAddressing);
        }
        // A negative value passes and is masked to six bits.
        if (request.valuesKnown && ops[0].value > 63) return failure(kAddressTooFar);
        word = static_cast<uint16_t>(word + (ops[0].value & 077));
        break;
    case InstructionClass::kBranch: {
        if (!isPlainExpression(ops[0])) return failure(kSyntaxError);
        int offset = wordsFromNext(ops[0].value, request.address);
        // Ranges are tested only once the values are known; until then the word is still built, so
        // that `count` is right.
        if (request.valuesKnown && (offset > 127 || offset < -127)) return failure(kAddressTooFar);
        // From address 100 to target 96 the offset is (96 - 102) / 2 = -3, stored as 253.
        word = static_cast<uint16_t>(word + (offset & 0377));
        break;
    }
    case InstructionClass::kLoop: {
        if (ops[0].mode != 0) return failure(kBadAddressing);
        if (!isPlainExpression(ops[1])) return failure(kSyntaxError);
        // The processor subtracts twice the field from the address of the next word.
        int backwards = -wordsFromNext(ops[1].value, request.address);
        if (request.valuesKnown && (backwards < 0 || backwards > 63)) return failure(kAddressTooFar);
        word = static_cast<uint16_t>(word + ops[0].reg * 64 + (backwards & 077));
        break;
    }
    }

    EncodedInstruction result;
    result.words[0] = word;
    result.count = 1;
    if (withExtraWord != nullptr) {
        // The extra word directly follows the first, two bytes after the instruction's address.
        result.words[1] = extraWord(*withExtraWord, static_cast<uint16_t>(request.address + 2));
        result.count = 2;
    }
    return result;
}

}  // namespace tandor
