// Test helper: reals in the two-word format of the target processor, to deposit and to read back.
#pragma once

#include <cstdint>
#include <optional>

namespace tandor::testing {

// The two words as they lie in memory: the sign-and-exponent word first.
struct PackedReal {
    uint16_t first = 0;
    uint16_t second = 0;
};

// The single nearest to the value, packed by the assembler's own repacking; nothing when out of range.
std::optional<PackedReal> packReal(double value);

// The value of the words: sign, exponent biased by 63, fraction with a hidden leading one; an
// exponent of 0 reads as zero.
double unpackReal(PackedReal words);

}  // namespace tandor::testing
