// The images of numbers in the assembly targets: fixed-point bytes and words, IEEE single words, and
// their hexadecimal and octal digits.
#pragma once

#include <cstdint>
#include <string>

namespace mivo {

// The integer nearest to v * 2^fractionBits (ties to even), two's complement, cut to `widthBits` bits.
std::uint32_t FixImage(double v, int fractionBits, int widthBits);

// The IEEE 754 single-precision bits of v.
std::uint32_t SingleImage(double v);

// `digits` upper-case hexadecimal digits of the low bits of `value`.
std::string HexDigits(std::uint32_t value, int digits);
// `digits` octal digits of the low bits of `value`.
std::string OctalDigits(std::uint32_t value, int digits);

}  // namespace mivo
