// The ordered list a synthesis builds: each entry is one block type with its first four parameters, or
// a group that the layout expands into several blocks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/part.h"

namespace mivo {

// Group codes lie beyond every block and part code of the registry.
inline constexpr TypeCode kPidGroupCode = 0xF001;       // Kp + Ki/s + Kd s
inline constexpr TypeCode kPiGroupCode = 0xF002;        // Kp + Ki/s
inline constexpr TypeCode kPddGroupCode = 0xF003;       // P + D1 s + D2 D1 s^2 (P + D + DD)

// Block types the synthesis places.
inline constexpr TypeCode kPositiveSummatorCode = 1;
inline constexpr TypeCode kNegativeSummatorBottomCode = 2;
inline constexpr TypeCode kProportionalCode = 6;
inline constexpr TypeCode kIntegratorCode = 7;
inline constexpr TypeCode kDifferentiatorCode = 8;
inline constexpr TypeCode kForcingLinkCode = 9;
inline constexpr TypeCode kAperiodicCode = 10;
inline constexpr TypeCode kOscillatoryCode = 11;
inline constexpr TypeCode kDelayLinkCode = 12;
inline constexpr TypeCode kUserNonlinearityCode = 37;

inline bool IsGroupCode(TypeCode code) { return code == kPidGroupCode || code == kPiGroupCode || code == kPddGroupCode; }

struct SynthesisElement {
    TypeCode type = 0;
    std::array<double, 4> params{};  // a block's parameters 1 to 4 in its own order; a group's in its order
    // A block copied whole from the contour (its payload), for blocks whose settings are more than four
    // parameters; empty otherwise.
    std::vector<std::uint8_t> payload;
};

using ElementList = std::vector<SynthesisElement>;

}  // namespace mivo
