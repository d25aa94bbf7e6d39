// Defaults of the part kinds, connection-cell validation and the drawing of the non-block parts.
#include "model/part.h"

#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/text_wrap.h"
#include "platform/code_page.h"

#include <bit>

namespace mivo {

EditorKind Part::EditorKind() const {
    const PartType* type = FindPartType(typeCode);
    return type ? type->editorKind : EditorKind::kParameters;
}

void Part::Prepare(Schema&) {}
void Part::Save(ByteWriter&) const {}
void Part::Load(ByteReader&) {}

std::string Part::GetName() const {
    const PartType* type = FindPartType(typeCode);
    return type ? std::string(type->name) : std::string();
}

void Block::Prepare(Schema&) { outputSide = kOutputSideUnknown; }
void Block::Check() {}
void Block::Reset() { output = 0.0; }
void Block::Tick() {}
void Block::Stop() {}
double Block::MaxStep() const { return 0.1; }
Schema* Block::ExpandedBody() const { return nullptr; }

void ParamBlock::Save(ByteWriter& out) const {
    for (std::size_t i = 0; i < paramCount; ++i) out.F64(params[i]);
}

void ParamBlock::Load(ByteReader& in) {
    for (std::size_t i = 0; i < paramCount; ++i) params[i] = in.F64();
}

std::string ParamBlock::GetParamName(int) const { return {}; }

// --- connection cells ---

int ConnectionCell::InputEnds() const { return std::popcount(static_cast<unsigned>(segments & ~arrows & 0x0F)); }

bool ConnectionCell::IsCrossing() const {
    return (segments & 0x0F) == 0x0F && HasArrow(kTop) != HasArrow(kBottom) && HasArrow(kLeft) != HasArrow(kRight);
}

bool ConnectionCell::IsValid() const {
    const int s = std::popcount(static_cast<unsigned>(segments & 0x0F));
    const int a = std::popcount(static_cast<unsigned>(arrows & 0x0F));
    if (arrows & 0x0F & ~segments) return false;  // an arrow without its segment
    if (s == 0) return false;
    const bool dot = HasDot();
    if ((!dot && s <= 2) || (dot && s >= 3)) return s == 1 || s - a == 1;
    if (!dot) return IsCrossing();  // three or four segments without a dot
    return false;                   // a dot on one or two segments
}

void ConnectionCell::Prepare(Schema&) {
    if (!IsValid()) errorCode = kErrorStrangeConnection;
}

void ConnectionCell::Save(ByteWriter& out) const {
    out.U8(segments);
    out.U8(arrows);
}

void ConnectionCell::Load(ByteReader& in) {
    segments = in.U8();
    arrows = in.U8();
}

namespace {

// Where a segment toward `side` ends: 2 pixels beyond the cell edge.
Point SegmentEnd(const Rect& cell, int side) {
    const Point c = cell.Centre();
    switch (side) {
    case kTop: return {c.x, cell.top - 2};
    case kLeft: return {cell.left - 2, c.y};
    case kBottom: return {c.x, cell.bottom + 1};
    default: return {cell.right + 1, c.y};
    }
}

// An arrow head whose tip sits on the cell edge of `side`.
void DrawArrowHead(const Rect& cell, int side, Canvas& canvas) {
    const Point c = cell.Centre();
    constexpr int kLength = 7;
    constexpr int kHalfWidth = 4;
    Point tip, left, right;
    switch (side) {
    case kTop:
        tip = {c.x, cell.top};
        left = {c.x - kHalfWidth, cell.top + kLength};
        right = {c.x + kHalfWidth, cell.top + kLength};
        break;
    case kLeft:
        tip = {cell.left, c.y};
        left = {cell.left + kLength, c.y - kHalfWidth};
        right = {cell.left + kLength, c.y + kHalfWidth};
        break;
    case kBottom:
        tip = {c.x, cell.bottom - 1};
        left = {c.x - kHalfWidth, cell.bottom - 1 - kLength};
        right = {c.x + kHalfWidth, cell.bottom - 1 - kLength};
        break;
    default:
        tip = {cell.right - 1, c.y};
        left = {cell.right - 1 - kLength, c.y - kHalfWidth};
        right = {cell.right - 1 - kLength, c.y + kHalfWidth};
        break;
    }
    const Point head[] = {tip, left, right};
    canvas.Polygon(head);
}

}  // namespace

void ConnectionCell::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(LineColour(kBlack), 3);
    for (int side = 0; side < kSideCount; ++side)
        if (HasSegment(side)) canvas.Line(cell.Centre(), SegmentEnd(cell, side));
    canvas.SetPen(LineColour(kBlack), 1);
    canvas.SetBrush(LineColour(kBlack));
    for (int side = 0; side < kSideCount; ++side)
        if (HasArrow(side)) DrawArrowHead(cell, side, canvas);
    if (HasDot()) {
        const Colour dot = monochrome ? kBlack : kGrey;
        const Point c = cell.Centre();
        canvas.SetPen(dot, 1);
        canvas.SetBrush(dot);
        canvas.Ellipse({c.x - 3, c.y - 3, c.x + 4, c.y + 4});
    }
}

// --- macro terminals ---

void MacroTerminal::Draw(const Rect& cell, Canvas& canvas) const {
    // A line from the centre out through the side the terminal's signal takes (the output terminal's
    // comes in from the left), an arrow head whose tip is at the centre, and a label.
    const Point c = cell.Centre();
    constexpr int kLength = 7;
    constexpr int kHalfWidth = 4;
    Point end;
    Point head[3] = {c, c, c};
    Point label;
    switch (typeCode) {
    case kTerminalTopCode:  // fed from the macro's top; the signal goes down
        end = {c.x, cell.bottom + 1};
        head[1] = {c.x - kHalfWidth, c.y - kLength};
        head[2] = {c.x + kHalfWidth, c.y - kLength};
        label = {cell.left + 4, cell.top + 2};
        break;
    case kTerminalBottomCode:  // fed from the macro's bottom; the signal goes up
        end = {c.x, cell.top - 2};
        head[1] = {c.x - kHalfWidth, c.y + kLength};
        head[2] = {c.x + kHalfWidth, c.y + kLength};
        label = {cell.left + 4, c.y + 8};
        break;
    default:  // fed from the macro's left, or the output: the head points right
        end = typeCode == kTerminalLeftCode ? Point{cell.right + 1, c.y} : Point{cell.left - 2, c.y};
        head[1] = {c.x - kLength, c.y - kHalfWidth};
        head[2] = {c.x - kLength, c.y + kHalfWidth};
        label = {cell.left + 2, cell.top + 4};
        break;
    }
    canvas.SetPen(kBlack, 1);
    canvas.Line(c, end);
    canvas.SetBrush(kBlack);
    canvas.Polygon(head);
    canvas.SetFont(9, false);
    canvas.Text(label, typeCode == kTerminalOutputCode ? "Вых" : "Вх");
}

// --- comments ---

void CommentCell::Draw(const Rect& cell, Canvas& canvas) const {
    // Word-wrapped inside the cell in a small font; lines that would leave the cell are not drawn.
    constexpr int kFontPixels = 8;
    constexpr int kLinePitch = 9;
    constexpr int kLineWidth = 37;
    canvas.SetPen(LineColour(Rgb(0, 0, 128)), 1);
    canvas.SetFont(kFontPixels, false);
    int top = cell.top + 1;
    for (const std::string& line : WrapText(text, kLineWidth, canvas)) {
        // The cell's bottom row is its grid line.
        if (top + kFontPixels >= cell.bottom) break;
        canvas.Text({cell.left + 1, top}, line);
        top += kLinePitch;
    }
}

void CommentCell::Save(ByteWriter& out) const {
    std::string bytes = FromUtf8(CodePage::Cp1251, text);
    if (bytes.size() > kCapacity) bytes.resize(kCapacity);
    out.U8(static_cast<std::uint8_t>(bytes.size()));
    out.Bytes(bytes.data(), bytes.size());
    out.Zeros(kCapacity - bytes.size());
}

void CommentCell::Load(ByteReader& in) {
    const std::uint8_t length = in.U8();
    char bytes[kCapacity];
    in.Bytes(bytes, kCapacity);
    if (length > kCapacity) {
        in.Fail();  // a short string longer than its capacity is corrupt
        return;
    }
    text = ToUtf8(CodePage::Cp1251, std::string_view(bytes, length));
}

}  // namespace mivo
