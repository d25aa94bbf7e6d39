// The macro block's look, payload, body copy and nested compile.
#include "model/macro_block.h"

#include "model/compiler.h"
#include "model/error_state.h"
#include "model/schema.h"
#include "model/schema_resolver.h"
#include "platform/code_page.h"

namespace mivo {
namespace {

void SaveShortString(ByteWriter& out, const std::string& text, std::size_t capacity) {
    std::string bytes = FromUtf8(CodePage::Cp1251, text);
    if (bytes.size() > capacity) bytes.resize(capacity);
    out.U8(static_cast<std::uint8_t>(bytes.size()));
    out.Bytes(bytes.data(), bytes.size());
}

// A length above the capacity is corrupt; the reader fails and nothing is kept.
bool LoadShortString(ByteReader& in, std::size_t capacity, std::string& text) {
    const std::size_t length = in.U8();
    if (!in.ok() || length > capacity) {
        in.Fail();
        return false;
    }
    std::string bytes(length, '\0');
    if (!in.Bytes(bytes.data(), length)) return false;
    text = ToUtf8(CodePage::Cp1251, bytes);
    return true;
}

}  // namespace

MacroBlock::MacroBlock() { blockClass = kClassStaticLinear; }

MacroBlock::~MacroBlock() = default;

void MacroBlock::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(FillColour(Rgb(255, 0, 0)));
    canvas.Rectangle(cell);
    canvas.SetFont(10, true);
    canvas.SetPen(monochrome ? kBlack : Rgb(248, 248, 248), 1);
    canvas.Text({cell.left + (cell.Width() - canvas.TextWidth(macroName)) / 2, cell.top + 10}, macroName);

    canvas.SetPen(LineColour(Rgb(255, 255, 0)), 1);
    const int y = cell.Centre().y;
    const Point tail{cell.left + 5, y};
    const Point tip{cell.right - 5, y};
    canvas.Line(tail, tip);
    canvas.Line(tip, {tip.x - 5, y - 3});
    canvas.Line(tip, {tip.x - 5, y + 3});
}

void MacroBlock::Prepare(Schema& origin) {
    Block::Prepare(origin);
    bodyCopy.reset();
    savedOrigin = &origin;
    const Schema* body = bodyName.empty() ? nullptr : CurrentSchemaResolver().FindOrOpenSchema(bodyName);
    if (!body) {
        errorCode = kErrorMacroBodyNotFound;
        return;
    }
    if (++macroCopies > kMaxMacroCopies) {
        errorCode = kErrorMacroNesting;
        return;
    }
    bodyCopy = CopySchema(*body);
}

void MacroBlock::Save(ByteWriter& out) const {
    SaveShortString(out, macroName, kNameCapacity);
    SaveShortString(out, bodyName, kBodyNameCapacity);
}

void MacroBlock::Load(ByteReader& in) {
    std::string name, body;
    if (!LoadShortString(in, kNameCapacity, name) || !LoadShortString(in, kBodyNameCapacity, body)) return;
    macroName = std::move(name);
    bodyName = std::move(body);
}

void MacroBlock::Check() {
    if (inputs[kRight] || outputSide != kRight) {
        errorCode = kErrorMacroOutputOnRight;
        return;
    }
    if (!bodyCopy) {
        errorCode = kErrorMacroBodyNotFound;
        return;
    }
    MacroLinks links = {inputs[kTop], inputs[kLeft], inputs[kBottom], nullptr};
    Compile(*bodyCopy, &links);
    if (errorCode) return;  // the body's fault, with the body as `errorSchema`
    errorSchema = savedOrigin;
    inputs[kRight] = links[3];
    if (!inputs[kRight]) {
        errorCode = kErrorMacroOutputUnused;
        return;
    }
    // The sort then sees the macro depending on the body's output block alone.
    inputs[kTop] = inputs[kLeft] = inputs[kBottom] = nullptr;
}

void MacroBlock::Tick() {
    if (const Block* body = inputs[kRight]) {
        output = body->output;
        stepped = body->stepped;
    }
}

Schema* MacroBlock::ExpandedBody() const { return bodyCopy.get(); }

void ReleaseMacroCopies(Schema& schema) {
    bool released = false;
    for (MacroBlock* macro : schema.MacroBlocks()) {
        if (!macro->bodyCopy) continue;
        // The last owner's release frees the copy, and with it the copies of its own macro blocks.
        macro->bodyCopy.reset();
        macro->inputs[kRight] = nullptr;
        released = true;
    }
    if (released) schema.head = nullptr;  // the list ran on into the copies
}

}  // namespace mivo
