// Reading one operand token as a number: radixes, character constants and packed reals.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tandor {

enum class Radix { kDecimal, kHexadecimal, kBinary, kOctal };

// The value of a literal token, or nothing when the token is no valid literal.
std::optional<int32_t> parseLiteral(std::string_view token, Radix defaultRadix);

// A decimal real packed into the two-word target format, halves exchanged so that the low
// 16 bits are the sign-and-exponent word. Nothing when the text is no real or its exponent
// cannot be represented (magnitudes from 2^-63 to below 2^64, and zero).
std::optional<int32_t> parseRealLiteral(std::string_view token);

// The IEEE single pattern repacked into the target format (sign, 7-bit exponent biased by 63,
// 24-bit fraction with hidden bit); nothing when the exponent is out of the target's range.
std::optional<uint32_t> packSingle(uint32_t ieeeBits);

}  // namespace tandor
