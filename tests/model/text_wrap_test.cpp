// Word wrap of comments: where lines break, whole UTF-8 characters, and the comment cell's lines.
#include "model/text_wrap.h"
#include "model/part.h"
#include "model/part_registry.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

using Lines = std::vector<std::string>;

// The recording canvas measures 6 pixels a byte: a Cyrillic letter is 12.
TEST(TextWrap, BreaksAfterBlanksCommasHyphensAndPoints) {
    const struct {
        const char* text;
        int width;
        Lines lines;
    } cases[] = {
        {"", 37, {}},
        {"abc", 37, {"abc"}},
        {"ab cd ef", 37, {"ab cd ", "ef"}},
        {"abcdef  gh", 37, {"abcdef", "gh"}},
        {"ab,cd,ef", 30, {"ab,", "cd,ef"}},
        {"ПИ-регулятор", 37, {"ПИ-", "рег", "уля", "тор"}},
        {"a.b.c.d", 24, {"a.b.", "c.d"}},
        // No break that fits: between characters, never inside one.
        {"abcdefgh", 37, {"abcdef", "gh"}},
        {"Ж", 5, {"Ж"}},
    };
    for (const auto& c : cases) {
        testing::RecordingCanvas canvas;
        EXPECT_EQ(WrapText(c.text, c.width, canvas), c.lines) << c.text;
    }
}

TEST(TextWrap, CommentsDrawTheirLinesInsideTheCell) {
    auto part = CreatePart(kCommentCode);
    auto& comment = dynamic_cast<CommentCell&>(*part);
    comment.text = "Регулятор скорости";
    testing::RecordingCanvas canvas;
    comment.Draw({40, 80, 80, 120}, canvas);
    Lines texts;
    for (const std::string& call : canvas.calls)
        if (call.starts_with("text ")) texts.push_back(call);
    // Three letters to a line; the lines past the cell's bottom are left out.
    EXPECT_EQ(texts, (Lines{"text 41,81 Рег", "text 41,90 уля", "text 41,99 тор", "text 41,108 ско"}));
}

}  // namespace
}  // namespace mivo
