// Turning text drawings into schemas for tests.
#include "support/schema_drawing.h"

#include "model/macro_block.h"
#include "model/part_registry.h"

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <string>

namespace mivo::testing {
namespace {

// Tokens must not be empty, since the first character is read unchecked; Draw guarantees this by
// splitting on white space. Whatever matches none of the special forms is read as a connection
// line.
std::unique_ptr<Part> PartFromToken(const std::string& token) {
    if (token == "#") return CreatePart(kCommentCode);
    if (token[0] == '@') {
        auto macro = CreatePart(kMacroBlockCode);
        static_cast<MacroBlock&>(*macro).bodyName = token.substr(1);
        return macro;
    }
    // M0 to M3 map to four consecutive type codes: "M2" is kTerminalTopCode + 2.
    if (token.size() == 2 && token[0] == 'M' && token[1] >= '0' && token[1] <= '3')
        return CreatePart(static_cast<TypeCode>(kTerminalTopCode + (token[1] - '0')));
    if (token[0] >= '0' && token[0] <= '9') {
        unsigned code = 0;
        std::from_chars(token.data(), token.data() + token.size(), code);
        auto part = CreatePart(static_cast<TypeCode>(code));
        // CreatePart gives null for a code it does not know, which stops the test here rather than
        // leaving a hole in the drawing.
        if (!part) throw std::invalid_argument("no part type " + token);
        return part;
    }
    auto line = std::make_unique<ConnectionCell>();
    line->typeCode = kConnectionCellCode;
    for (char c : token) {
        const std::string_view sides = "tlbr";
        const std::string_view arrowSides = "TLBR";
        if (c == '*') {
            line->arrows |= ConnectionCell::kJunctionDot;
        } else if (auto s = sides.find(c); s != std::string_view::npos) {
            // The position in "tlbr" is the bit number, so "tb" sets 1 | 4 = 5.
            line->segments |= static_cast<std::uint8_t>(1u << s);
        } else if (auto a = arrowSides.find(c); a != std::string_view::npos) {
            // A capital draws the segment and its arrow: "lR" gives segments 2 | 8 = 10 and arrows
            // 8.
            line->segments |= static_cast<std::uint8_t>(1u << a);
            line->arrows |= static_cast<std::uint8_t>(1u << a);
        } else {
            throw std::invalid_argument("bad line token " + token);
        }
    }
    return line;
}

}  // namespace

// Each token fills one column and each line one row, starting from the origin. Indentation is
// ignored, so an empty cell needs a ".". Blank lines before the first row are skipped.
void Draw(Schema& schema, std::string_view drawing, int originCol, int originRow) {
    std::istringstream lines{std::string(drawing)};
    std::string line;
    int row = originRow;
    bool any = false;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::string token;
        int col = originCol;
        bool rowHasTokens = false;
        while (tokens >> token) {
            rowHasTokens = true;
            // A "." leaves the cell as it is, so drawing over a filled schema keeps the part
            // there.
            if (token != ".") schema.Put(col, row, PartFromToken(token));
            ++col;
        }
        if (rowHasTokens) ++row, any = true;
        else if (any) ++row;  // a blank line inside a drawing is an empty row
    }
}

std::unique_ptr<Schema> DrawSchema(std::string_view drawing, int originCol, int originRow) {
    auto schema = NewSchema();
    Draw(*schema, drawing, originCol, originRow);
    return schema;
}

// `index` must lie within viewPoints and the coordinates must fit 16 unsigned bits; neither is
// checked.
void MarkPoint(Schema& schema, int index, int col, int row) {
    auto& point = schema.viewPoints[static_cast<std::size_t>(index)];
    point.col = static_cast<std::uint16_t>(col);
    point.row = static_cast<std::uint16_t>(row);
    point.marked = 1;
}

// Throws for an empty cell and for any other kind of part. The schema keeps the cell, so the
// reference lasts only as long as that part does.
ConnectionCell& LineAt(Schema& schema, int col, int row) {
    auto* cell = dynamic_cast<ConnectionCell*>(schema.At(col, row));
    if (!cell) throw std::logic_error("no line cell there");
    return *cell;
}

}  // namespace mivo::testing
