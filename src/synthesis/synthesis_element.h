// The ordered list a synthesis builds: each entry is one block type with its first four parameters, or
// a group that the layout expands into several blocks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/part.h"

namespace mivo {

// Group codes lie beyond every block and part code of the registry.
inline constexpr TypeCode kPidGroupCode = 0xF001;  // Kp + Ki/s + Kd s
inline constexpr TypeCode kPiGroupCode = 0xF002;   // Kp + Ki/s
inline constexpr TypeCode kPddGroupCode = 0xF003;  // P + D1 s + D2 D1 s^2 (P + D + DD)

inline bool IsGroupCode(TypeCode code) {
    return code == kPidGroupCode || code == kPiGroupCode || code == kPddGroupCode;
}

struct SynthesisElement {
    TypeCode type = 0;
    std::array<double, 4> params{};  // a block's parameters 1 to 4 in its own order; a group's in its order
    // A block copied whole from the contour (its payload), for blocks whose settings are more than four
    // parameters; empty otherwise.
    std::vector<std::uint8_t> payload;
};

using ElementList = std::vector<SynthesisElement>;

}  // namespace mivo
