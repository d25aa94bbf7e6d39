// Turns a mnemonic's class and opcode with its parsed operands into instruction words.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "mnemonic_table.h"
#include "operand.h"

namespace tandor {

struct EncodedInstruction {
    std::array<uint16_t, 2> words{};  // the instruction word and at most one extra word
    int count = 0;
    int error = 0;  // an ErrorCode; nothing is emitted when set
};

// How many operand tokens the class reads.
int operandCount(InstructionClass instructionClass);

struct EncodeRequest {
    InstructionClass instructionClass;
    uint16_t opcode;
    std::span<const Operand> operands;  // in written order, operandCount of them
    uint16_t address;                   // of the instruction word
    bool valuesKnown;                   // pass 2: values are set and ranges are checked
    bool sourceFirst;                   // .SRCDST (true) or .DSTSRC
};

EncodedInstruction encodeInstruction(const EncodeRequest& request);

}  // namespace tandor
