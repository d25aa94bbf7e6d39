// Word wrap by measured widths, stepping over whole UTF-8 characters.
#include "model/text_wrap.h"

namespace mivo {
namespace {

bool BreaksAfter(char c) { return c == ' ' || c == ',' || c == '-' || c == '.'; }

// The length of the UTF-8 character that starts at `text[at]` (a stray byte counts as one).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int width, Canvas& canvas) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // The blanks a line broke at do not begin the next one.
        if (!lines.empty())
            while (start < text.size() && text[start] == ' ') ++start;
        if (start == text.size()) break;
        std::size_t end = start;
        std::size_t lastBreak = 0;
        while (end < text.size()) {
            const std::size_t next = end + CharacterLength(text, end);
            if (end > start && canvas.TextWidth(text.substr(start, next - start)) > width) break;
            end = next;
            if (BreaksAfter(text[end - 1])) lastBreak = end;
        }
        if (end < text.size() && lastBreak > start) end = lastBreak;
        lines.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

}  // namespace mivo
