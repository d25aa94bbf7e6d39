// Reading and writing the membership-function text file.
#include "fuzzy/function_text_file.h"

#include <algorithm>

#include "fuzzy/file_bytes.h"
#include "model/number_text.h"

namespace mivo {

namespace {
// Turns a function's points into blank-separated text and back. Saving formats the points and
// hands the bytes to the file helper; loading reads the bytes and parses them. The caller's points
// are replaced only after the whole text has parsed, so a failed load leaves them as they were.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string FormatFunctionText(const Shape& points) {
    std::string out;
    for (const ShapePoint& p : points) {
        out += FormatExport(p.x);
        out += ' ';
        out += FormatExport(p.y);
        // This last blank is needed: the parser drops a pair whose second number ends the text.
        out += ' ';
    }
    return out;
}

FuzzyFileResult ParseFunctionText(std::string_view text, Shape& points) {
    Shape read;
    double pending = 0.0;
    bool havePending = false;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size()) break;
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        const auto number = ReadNumber(text.substr(start, i - start));
        if (!number) return FuzzyFileResult::Malformed("not a number at offset " + std::to_string(start));
        const bool followed = i < text.size();
        if (!havePending) {
            pending = *number;
            havePending = true;
        } else {
            havePending = false;
            // "0 0 1 1 " gives two points, but without the final blank only (0, 0). An ordinate of
            // 1.5 is stored as 1.
            if (followed) read.push_back({pending, std::clamp(*number, 0.0, 1.0)});
        }
    }
    // An x left without a y is dropped here, and a blank text succeeds with no points.
    points = std::move(read);
    return {};
}

FuzzyFileResult SaveFunctionText(const std::string& path, const Shape& points) {
    if (!WriteFileReplacing(path, ToBytes(FormatFunctionText(points)))) return {FuzzyFileStatus::WriteFailed, path};
    return {};
}

FuzzyFileResult LoadFunctionText(const std::string& path, Shape& points) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return {FuzzyFileStatus::ReadFailed, path};
    // The parser's view points into `bytes`, which lives until this call returns.
    return ParseFunctionText(AsText(*bytes), points);
}

}  // namespace mivo
