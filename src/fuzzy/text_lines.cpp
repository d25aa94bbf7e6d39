// Splitting and joining the lines of code page 1251 text files.
#include "fuzzy/text_lines.h"

#include "platform/code_page.h"

namespace mivo {

// Converts between raw text file bytes and separate UTF-8 lines. Splitting scans once and cuts at
// each line end.
std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(ToUtf8(CodePage::Cp1251, bytes.substr(start, i - start)));
        // Skips the LF of a pair, which would otherwise add an empty line: in "a\r\nb" the CR at 1
        // moves i to 2 and start to 3.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A text that ends with a line end has start equal to the size here, so no extra empty line
    // appears.
    if (start < bytes.size()) lines.push_back(ToUtf8(CodePage::Cp1251, bytes.substr(start)));
    return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += FromUtf8(CodePage::Cp1251, line);
        out += "\r\n";
    }
    return out;
}

}  // namespace mivo
