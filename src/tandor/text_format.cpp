// Locale-independent number formatting for the listing and the console.
#include "text_format.h"

namespace tandor {

// Builds digit strings by plain arithmetic and pads text with blanks, so the global locale has no
// influence on the result.
std::string octal6(uint32_t value) {
    std::string digits(6, '0');
    // Fills from the right, three bits per digit: 64 gives "000100".
    for (int i = 5; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + (value & 7u));
        value >>= 3;
    }
    return digits;
}

std::string hex2(uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0xF]};
}

std::string decimal(uint32_t value) {
    std::string reversed;
    // The body runs once even for 0, which gives "0"; 120 is collected as "021" and then reversed.
    do {
        reversed.push_back(static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    return {reversed.rbegin(), reversed.rend()};
}

std::string rightAligned(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text;
    return std::string(width - text.size(), ' ') + text;
}

void padTo(std::string& text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
}

}  // namespace tandor
