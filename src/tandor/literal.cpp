// Reading one operand token as a number: radixes, character constants and packed reals.
#include "literal.h"

#include <bit>
#include <charconv>
#include <string>
#include <system_error>

namespace tandor {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Digits 0 and 1, shifted in without overflow check; no digits give 0.
std::optional<int32_t> parseBinary(std::string_view digits) {
    uint32_t value = 0;
    for (char c : digits) {
        if (c != '0' && c != '1') return std::nullopt;
        value = (value << 1) | static_cast<uint32_t>(c - '0');
    }
    return static_cast<int32_t>(value);
}

// An optional leading "-", then octal digits shifted in without overflow check; no digits give 0.
std::optional<int32_t> parseOctal(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '7') return std::nullopt;
        value = (value << 3) | static_cast<uint32_t>(c - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

// An optional sign, then at least one hexadecimal digit; the low 32 bits are kept.
std::optional<int32_t> parseHex(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

// A signed decimal integer within the 32-bit range; `allowDollarHex` also accepts "$" and
// hexadecimal digits (at most 32 bits) after the optional sign.
std::optional<int32_t> parseDecimal(std::string_view text, bool allowDollarHex) {
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (allowDollarHex && !body.empty() && body.front() == '$') {
        body.remove_prefix(1);
        if (body.empty() || body.size() > 8) return std::nullopt;
        std::optional<int32_t> magnitude = parseHex(body);
        if (!magnitude) return std::nullopt;
        uint32_t value = static_cast<uint32_t>(*magnitude);
        return static_cast<int32_t>(negative ? 0u - value : value);
    }
    if (body.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : body) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Digits, an optional "." with more digits, an optional "E" with sign and digits, after an
// optional sign: the forms a real literal may take.
bool isRealSyntax(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digitsStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == digitsStart) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

bool looksReal(std::string_view token) {
    return token.size() > 1 && token.substr(1).find_first_of(".E") != std::string_view::npos;
}

}  // namespace

std::optional<uint32_t> packSingle(uint32_t ieeeBits) {
    uint32_t sign = ieeeBits & 0x80000000u;
    uint32_t magnitude = ieeeBits & 0x7FFFFFFFu;
    if (magnitude == 0) return sign;  // zero (of either sign) packs to itself
    uint32_t exponent = magnitude >> 23;
    // The target keeps 7 exponent bits: IEEE exponents 64..190 map onto 1..127 minus one spare.
    if (exponent < 64 || exponent > 190) return std::nullopt;
    return sign | (ieeeBits & 0x40000000u) | ((ieeeBits & 0x1FFFFFFFu) << 1);
}

std::optional<int32_t> parseRealLiteral(std::string_view token) {
    if (!isRealSyntax(token)) return std::nullopt;
    std::string_view text = token;
    if (text.front() == '+') text.remove_prefix(1);
    float single = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), single);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    std::optional<uint32_t> packed = packSingle(std::bit_cast<uint32_t>(single));
    if (!packed) return std::nullopt;
    uint32_t swapped = (*packed >> 16) | (*packed << 16);
    return static_cast<int32_t>(swapped);
}

std::optional<int32_t> parseLiteral(std::string_view token, Radix defaultRadix) {
    if (token.empty()) return std::nullopt;
    // A token that holds "." or "E" is a real when it reads as one; otherwise (0FEH, FE under
    // .HEX) the integer forms below still get their turn.
    if (looksReal(token)) {
        if (std::optional<int32_t> real = parseRealLiteral(token)) return real;
    }
    char last = token.back();
    if (last == '\'' || last == '"') {
        if (token.size() == 3 && token.front() == last) {
            return static_cast<int32_t>(static_cast<unsigned char>(token[1]));
        }
        return std::nullopt;
    }
    std::string_view body = token.substr(0, token.size() - 1);
    switch (last) {
    case 'B': return parseBinary(body);
    case 'D': return parseDecimal(body, false);
    case 'O': return parseOctal(body);
    case 'H': return parseHex(body);
    default: break;
    }
    switch (defaultRadix) {
    case Radix::kDecimal: return parseDecimal(token, true);
    case Radix::kHexadecimal: return parseHex(token);
    case Radix::kBinary: return parseBinary(token);
    case Radix::kOctal: return parseOctal(token);
    }
    return std::nullopt;
}

}  // namespace tandor
