// Reading and writing the rule text file.
#include "fuzzy/rule_text_file.h"

#include "fuzzy/file_bytes.h"
#include "fuzzy/text_lines.h"

namespace mivo {

// Moves the editor's rule lines to and from disk, leaving the line ends and the code page to the
// text line functions. A failure returns its status together with the path.
FuzzyFileResult SaveRuleText(const std::string& path, const std::vector<std::string>& lines) {
    if (!WriteFileReplacing(path, ToBytes(JoinTextLines(lines)))) return {FuzzyFileStatus::WriteFailed, path};
    return {};
}

FuzzyFileResult LoadRuleText(const std::string& path, std::vector<std::string>& lines) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return {FuzzyFileStatus::ReadFailed, path};
    // Reached only after a successful read, so a failed load keeps the caller's lines.
    lines = SplitTextLines(AsText(*bytes));
    return {};
}

}  // namespace mivo
