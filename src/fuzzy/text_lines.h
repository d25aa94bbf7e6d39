// Lines of the text files: code page 1251 with CR LF line ends on writing, any line end on reading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// The UTF-8 lines of a code page 1251 text. CR LF, LF and a lone CR all end a line and none of them
// stays in a line; a last line without a line end counts, an empty text has no lines.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The lines in code page 1251, each followed by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

}  // namespace mivo
