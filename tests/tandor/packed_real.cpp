// Test helper: reals in the two-word format of the target processor, to deposit and to read back.
#include "packed_real.h"

#include <bit>
#include <cmath>

#include "literal.h"

namespace tandor::testing {

std::optional<PackedReal> packReal(double value) {
    std::optional<uint32_t> packed = packSingle(std::bit_cast<uint32_t>(static_cast<float>(value)));
    if (!packed) return std::nullopt;
    return PackedReal{static_cast<uint16_t>(*packed >> 16), static_cast<uint16_t>(*packed & 0xFFFFu)};
}

double unpackReal(PackedReal words) {
    const int exponent = (words.first >> 8) & 0x7F;
    if (exponent == 0) return 0.0;
    const uint32_t mantissa = (1u << 24) | (static_cast<uint32_t>(words.first & 0xFFu) << 16) | words.second;
    const double magnitude = std::ldexp(static_cast<double>(mantissa), exponent - 63 - 24);
    return (words.first & 0x8000u) ? -magnitude : magnitude;
}

}  // namespace tandor::testing
