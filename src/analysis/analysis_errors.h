// Codes of the message table that the contour analyses raise (the arithmetic fault, 18, is the model's).
#pragma once

#include <cstdint>

namespace mivo {

inline constexpr std::uint8_t kErrorNoBlocks = 8;
inline constexpr std::uint8_t kErrorNonlinearNotSeparable = 16;
inline constexpr std::uint8_t kErrorNoPath = 17;
inline constexpr std::uint8_t kErrorNoNonlinearity = 19;
inline constexpr std::uint8_t kErrorDelayNotSeparable = 38;
inline constexpr std::uint8_t kErrorNoFrequencyDescription = 39;

}  // namespace mivo
