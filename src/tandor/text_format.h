// Locale-independent number formatting for the listing and the console.
#pragma once

#include <cstdint>
#include <string>

namespace tandor {

// Six octal digits with leading zeros (the low 18 bits; callers pass 16-bit values or sizes up to 65536).
std::string octal6(uint32_t value);
// Two upper-case hexadecimal digits.
std::string hex2(uint8_t value);
// Decimal digits of an unsigned number.
std::string decimal(uint32_t value);
// The text right-aligned in `width` characters (longer texts are kept whole).
std::string rightAligned(const std::string& text, std::size_t width);
// Appends blanks until the text is `width` characters long.
void padTo(std::string& text, std::size_t width);

}  // namespace tandor
