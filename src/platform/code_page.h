// Conversion between the program's UTF-8 text and the single-byte code pages of its files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// Project, settings, fuzzy and network files use 1251; generated controller sources use 866.
enum class CodePage { Cp1251, Cp866 };

// Stands for a malformed UTF-8 sequence.
inline constexpr char32_t kReplacement = 0xFFFD;

char32_t ByteToUnicode(CodePage page, unsigned char byte);
// Empty when the character has no byte in the code page.
std::optional<unsigned char> UnicodeToByte(CodePage page, char32_t c);

std::string ToUtf8(CodePage page, std::string_view bytes);
// Characters the code page lacks become '?'.
std::string FromUtf8(CodePage page, std::string_view text);

std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace mivo
