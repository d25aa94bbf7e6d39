// Number images of the assembly targets; every conversion to an integer is range-safe.
#include "codegen/target_numbers.h"

#include <bit>
#include <cmath>

namespace mivo {

std::uint32_t FixImage(double v, int fractionBits, int widthBits) {
    if (!std::isfinite(v)) return 0;
    const double scaled = std::nearbyint(std::ldexp(v, fractionBits));
    // The low 32 bits of an integral double, taken without converting anything out of range.
    double low = std::fmod(scaled, 4294967296.0);
    if (low < 0) low += 4294967296.0;
    const auto bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(low));
    return widthBits >= 32 ? bits : bits & ((std::uint32_t{1} << widthBits) - 1);
}

std::uint32_t SingleImage(double v) { return std::bit_cast<std::uint32_t>(static_cast<float>(v)); }

namespace {

std::string Digits(std::uint32_t value, int digits, int bitsPerDigit) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & ((1u << bitsPerDigit) - 1)];
        value >>= bitsPerDigit;
    }
    return text;
}

}  // namespace

std::string HexDigits(std::uint32_t value, int digits) { return Digits(value, digits, 4); }
std::string OctalDigits(std::uint32_t value, int digits) { return Digits(value, digits, 3); }

}  // namespace mivo
