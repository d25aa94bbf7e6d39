// How the linear links and nonlinear blocks look: body fills and labels, black-and-white drawing, and
// the characteristic polylines of the nonlinear blocks.
#include "block_test_support.h"

#include "blocks/block_look.h"
#include "model/part_registry.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace mivo::blocktest {
namespace {

using LinkLook = BlockLibraryTest;

// The cell is 40 by 40 pixels, and the coordinates expected in this file are absolute ones inside
// it: the link body at 83,43 to 117,77 is the cell drawn in by 3 pixels on each side. Moving or
// resizing the cell means working out those strings again.
constexpr Rect kCell{80, 40, 120, 80};  // centre (100, 60)

// Draws a fresh part on a recording canvas and returns the recorded calls as text. `monochrome` is
// global, so it is set just before the drawing and put back to false afterwards; otherwise later
// drawings would come out in black and white.
std::vector<std::string> Calls(TypeCode code, bool blackAndWhite = false) {
    monochrome = blackAndWhite;
    testing::RecordingCanvas canvas;
    CreatePart(code)->Draw(kCell, canvas);
    monochrome = false;
    return canvas.calls;
}

// Keeps the order of the calls and cuts the prefix off, so comparing the result with a one-element
// vector also proves that there was exactly one such call. The match is at the start of the call,
// so "line " does not pick up "polyline".
std::vector<std::string> Starting(const std::vector<std::string>& calls, std::string_view prefix) {
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.starts_with(prefix)) found.push_back(call.substr(prefix.size()));
    return found;
}

TEST_F(LinkLook, LinearLinksAreYellowRectanglesWithTheirLabels) {
    const struct {
        TypeCode code;
        std::vector<std::string> labels;
        bool fractionBar;
    } cases[] = {
        {7, {"K", "s"}, true},     {8, {"Ks"}, false},     {95, {"Ks", "sT+1"}, true}, {9, {"форс."}, false},
        {10, {"K", "sT+1"}, true}, {11, {"Колеб"}, false}, {12, {"e", "-sT"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::vector<std::string> calls = Calls(c.code);
        // Colours are written blue, green, red: 00FFFF is yellow here, and 800000 further down is
        // navy.
        EXPECT_EQ(Starting(calls, "brush "), std::vector<std::string>{"00FFFF"});
        EXPECT_EQ(Starting(calls, "rect "), std::vector<std::string>{"83,43 117,77"});
        std::vector<std::string> labels;
        // What is left of a text call is "x,y label". Cutting after the first space drops the
        // position, so only the wording and order of the labels are compared.
        for (const std::string& text : Starting(calls, "text ")) labels.push_back(text.substr(text.find(' ') + 1));
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(Starting(calls, "line "),
                  c.fractionBar ? std::vector<std::string>{"85,60 115,60"} : std::vector<std::string>{});
        EXPECT_EQ(Starting(Calls(c.code, true), "brush "), std::vector<std::string>{"FFFFFF"});
    }
}

// Widths as a proportional font gives them: each character 0.6 of the font's size, so that a smaller
// font gives a narrower text.
class ProportionalCanvas : public testing::RecordingCanvas {
public:
    // The base class still has to run, because the label test reads the sizes back from the
    // recorded font calls.
    void SetFont(int pixelSize, bool bold) override {
        RecordingCanvas::SetFont(pixelSize, bold);
        pixels = pixelSize;
    }
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte Cyrillic letter is one
    // character. "форс." at size 16 gives 5 * 16 * 3 / 5 = 48, wider than the 40-pixel cell, while
    // size 10 gives 30. Multiplying first matters, since 3 / 5 alone is 0 in integers.
    int TextWidth(std::string_view text) override {
        int characters = 0;
        for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return characters * pixels * 3 / 5;
    }
    int pixels = 10;
};

TEST_F(LinkLook, LongLabelsStayInsideTheirBodies) {
    // "форс.", "Колеб", "arcsin", "arccos", "ШИМ", "ЧИМ" and every other centred label.
    for (const PartType& type : PartTypes()) {
        const auto part = CreatePart(type.code);
        if (!AsBlock(part.get())) continue;
        SCOPED_TRACE(type.code);
        ProportionalCanvas canvas;
        part->Draw(kCell, canvas);
        for (std::size_t i = 0; i < canvas.calls.size(); ++i) {
            const std::string& call = canvas.calls[i];
            if (!call.starts_with("text ")) continue;
            int x = 0;
            int y = 0;
            ASSERT_EQ(std::sscanf(call.c_str(), "text %d,%d", &x, &y), 2);
            // The search starts at 5, just past "text ", and so finds the space between the
            // coordinates and the label.
            const std::string text = call.substr(call.find(' ', 5) + 1);
            int font = 10;
            // After Draw the canvas only knows the last font set, so the font in force for this
            // text is found by replaying the font calls before it; the latest one wins. stoi stops
            // at the space before "bold".
            for (std::size_t j = 0; j < i; ++j)
                if (canvas.calls[j].starts_with("font ")) font = std::stoi(canvas.calls[j].substr(5));
            canvas.pixels = font;
            EXPECT_GE(x, kCell.left) << call;
            EXPECT_LE(x + canvas.TextWidth(text), kCell.right) << call;
        }
    }
    // A short label keeps its size.
    ProportionalCanvas canvas;
    DrawCentredLabel(canvas, {100, 60}, "K");
    // The first call sets size 16, and two calls in total leave no room for a second, smaller font
    // beside the text.
    EXPECT_EQ(canvas.calls.front(), "font 16 bold");
    EXPECT_EQ(canvas.calls.size(), std::size_t{2});
}

TEST_F(LinkLook, NonlinearBlocksDrawTheirCharacteristicInNavyOverGreyAxes) {
    // Y grows downwards, so 23 steps from its low level at 70 up to its high level at 50. Relays
    // with hysteresis need one polyline per direction: 24 rises at x 102 and falls at x 98. The
    // strings begin with a space because the "polyline" prefix is given without one.
    const struct {
        TypeCode code;
        std::vector<std::string> polylines;
    } cases[] = {
        {20, {" 85,72 97,60 103,60 115,48"}},
        {21, {" 85,70 90,70 110,50 115,50"}},
        {22, {" 85,70 88,70 98,60 102,60 112,50 115,50"}},
        {23, {" 85,70 100,70 100,50 115,50"}},
        {24, {" 85,70 102,70 102,50", " 98,70 98,50 115,50"}},
        {25, {" 83,70 97,70 97,60 103,60 103,50 117,50"}},
        {26, {" 83,70 97,70 97,60", " 93,70 93,60 107,60 107,50", " 103,60 103,50 117,50"}},
        {27,
         {" 82,76 82,76 86,76 86,72 90,72 90,68 94,68 94,64 98,64 98,60 102,60 102,56 106,56 106,52 110,52 "
          "110,48 114,48 114,44 118,44"}},
        {28,
         {" 90,72 114,48", " 86,72 110,48", " 108,50 112,50", " 103,55 107,55", " 98,60 102,60", " 93,65 97,65",
          " 88,70 92,70"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        for (const bool blackAndWhite : {false, true}) {
            const std::vector<std::string> calls = Calls(c.code, blackAndWhite);
            EXPECT_EQ(Starting(calls, "brush "), std::vector<std::string>{blackAndWhite ? "FFFFFF" : "C0C0C0"});
            EXPECT_EQ(Starting(calls, "polyline"), c.polylines);
            // Line colours stay in black-and-white drawing; only fills change.
            EXPECT_EQ(Starting(calls, "pen ").back(), "800000 1");
            EXPECT_EQ(Starting(calls, "line ").size(), 2u);  // the axes
        }
    }
}

}  // namespace
}  // namespace mivo::blocktest
