// The keyword table: every instruction mnemonic (with its aliases) and every directive.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tandor {

enum class InstructionClass {
    kNone,           // no operand
    kSingle,         // one operand of any mode
    kJump,           // one operand based on R7
    kRegister,       // one register
    kRegisterFirst,  // a register, then an operand of any mode
    kDouble,         // source and destination of any mode
    kCode,           // a 6-bit number written #e or e
    kBranch,         // a target within -127..+127 words
    kLoop,           // a register and a target up to 63 words back
};

enum class Directive {
    kDecimalRadix,
    kOctalRadix,
    kHexRadix,
    kBinaryRadix,
    kOrigin,
    kDefine,
    kIfdef,
    kElse,
    kEndif,
    kInclude,
    kEnd,
    kDataByte,
    kDataWord,
    kDataDouble,
    kSourceFirst,
    kDestinationFirst,
    kEquate,  // "EQU" and "=": only valid after a name
};

struct Keyword {
    std::string_view name;
    bool isDirective;
    InstructionClass instructionClass;  // instructions only
    uint16_t opcode;                    // instructions only
    Directive directive;                // directives only
};

// The keyword with this (upper-case) name, or nullptr.
const Keyword* lookupKeyword(std::string_view name);
// Every keyword, in table order.
std::span<const Keyword> allKeywords();

}  // namespace tandor
