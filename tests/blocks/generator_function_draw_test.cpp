// How the generator, pulse, function, switch and parameter-control blocks look: family bodies and fills,
// labels, the waveforms drawn on the generators, and what black-and-white drawing changes.
#include "block_test_support.h"

#include "model/part_registry.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mivo::blocktest {
namespace {

using GeneratorFunctionLook = BlockLibraryTest;

constexpr Rect kCell{80, 40, 120, 80};  // centre (100, 60)

// A drawing call with the brush and pen in force when it was made.
struct Shape {
    // The recorded text of the call, such as "rect 83,43 117,77".
    std::string call;
    std::string brush;  // hex colour, or "none"
    std::string pen;
};

// Draws a new part of the given type into kCell and turns the flat list of canvas calls into
// shapes. Brush and pen calls only change the current state, font calls are dropped, and each
// remaining call is stored with the state it met. So "brush 00FFFF" followed by an ellipse gives
// one shape filled with 00FFFF.
std::vector<Shape> Record(TypeCode code, bool blackAndWhite) {
    monochrome = blackAndWhite;
    testing::RecordingCanvas canvas;
    CreatePart(code)->Draw(kCell, canvas);
    // The flag is global, so it is put back before the next drawing.
    monochrome = false;
    std::vector<Shape> shapes;
    // The state assumed before the block sets anything: no fill and a black pen.
    std::string brush = "none", pen = "000000";
    for (const std::string& call : canvas.calls) {
        std::istringstream words(call);
        std::string verb, colour;
        words >> verb >> colour;
        if (verb == "brush") brush = colour;
        else if (verb == "nobrush") brush = "none";
        else if (verb == "pen") pen = colour;
        else if (verb != "font") shapes.push_back({call, brush, pen});
    }
    return shapes;
}

// Returns the first match in drawing order, or null. The pointer refers into the vector, so the
// caller has to keep the vector alive and unchanged while using it.
const Shape* Find(const std::vector<Shape>& shapes, std::string_view prefix) {
    for (const Shape& s : shapes)
        if (s.call.starts_with(prefix)) return &s;
    return nullptr;
}

constexpr const char* kEllipse = "ellipse 80,40 120,80";
// The cell drawn in by 3 pixels on each side, while the ellipse fills the whole cell.
constexpr const char* kBody = "rect 83,43 117,77";

// The body has to be the first shape drawn, otherwise it would paint over the label or the
// waveform. In monochrome the 800080 bodies turn black and keep their white labels, while the
// 008000 body turns white, so its label has to turn black.
TEST_F(GeneratorFunctionLook, FamilyBodiesFillsAndLabels) {
    const struct {
        TypeCode code;
        const char* body;
        const char* fill;  // colour, black and white (recorded as 0x00BBGGRR)
        const char* bwFill;
        const char* label;  // empty: the block draws no text
        const char* labelPen;
        const char* bwLabelPen;
    } cases[] = {
        {29, kEllipse, "00FFFF", "FFFFFF", "", "", ""},
        {30, kEllipse, "00FFFF", "FFFFFF", "", "", ""},
        {33, kEllipse, "00FFFF", "FFFFFF", "", "", ""},
        {115, kEllipse, "00FFFF", "FFFFFF", "sin", "000000", "000000"},
        {32, kEllipse, "00FFFF", "FFFFFF", "[a..b]", "000000", "000000"},
        {81, kBody, "008000", "FFFFFF", "ЖМ", "FFFFFF", "000000"},
        {39, kBody, "C0C0C0", "FFFFFF", "", "", ""},
        {35, kBody, "C0C0C0", "FFFFFF", "", "", ""},
        {36, kBody, "C0C0C0", "FFFFFF", "", "", ""},
        {40, kBody, "C0C0C0", "FFFFFF", "", "", ""},
        {42, kBody, "800080", "000000", "1/x", "FFFFFF", "FFFFFF"},
        {45, kBody, "800080", "000000", "tg", "FFFFFF", "FFFFFF"},
        {46, kBody, "800080", "000000", "arcsin", "FFFFFF", "FFFFFF"},
        {80, kBody, "800080", "000000", "|x|", "FFFFFF", "FFFFFF"},
        {52, kBody, "800080", "000000", "max", "FFFFFF", "FFFFFF"},
        {53, kBody, "800080", "000000", "min", "FFFFFF", "FFFFFF"},
        {56, kBody, "800080", "000000", "", "", ""},
        {41, kBody, "800080", "000000", "a/b", "FFFFFF", "FFFFFF"},
        {55, kBody, "800080", "000000", "atan2", "FFFFFF", "FFFFFF"},
    };
    for (const auto& c : cases) {
        for (bool bw : {false, true}) {
            SCOPED_TRACE(std::to_string(c.code) + (bw ? " monochrome" : " colour"));
            const auto shapes = Record(c.code, bw);
            ASSERT_FALSE(shapes.empty());
            EXPECT_EQ(shapes[0].call, c.body);
            EXPECT_EQ(shapes[0].brush, bw ? c.bwFill : c.fill);
            EXPECT_EQ(shapes[0].pen, "000000");
            const Shape* text = Find(shapes, "text");
            // A block without a label must draw no text at all, and the label checks below do not
            // apply to it.
            if (!*c.label) {
                EXPECT_EQ(text, nullptr);
                continue;
            }
            ASSERT_TRUE(text);
            // The leading space makes the label a whole word, so "tg" would not be satisfied by a
            // text ending in "ctg".
            EXPECT_TRUE(text->call.ends_with(std::string(" ") + c.label)) << text->call;
            EXPECT_EQ(text->pen, bw ? c.bwLabelPen : c.labelPen);
        }
    }
}

TEST_F(GeneratorFunctionLook, DividerAndArcTangentNameTheirInputsInYellow) {
    for (TypeCode code : {41, 55}) {
        for (bool bw : {false, true}) {
            const auto shapes = Record(code, bw);
            // Kept in drawing order: the block's own label comes first, then the two input names.
            std::vector<const Shape*> texts;
            for (const Shape& s : shapes)
                if (s.call.starts_with("text")) texts.push_back(&s);
            ASSERT_EQ(texts.size(), 3u) << code;
            // The recording canvas makes a letter 6 pixels wide; the names are 11 pixels high.
            EXPECT_EQ(texts[1]->call, code == 41 ? "text 83,55 a" : "text 83,55 x");
            // The name is centred across the cell: 100 - 6 / 2 = 97. The other name starts at the
            // body's left edge, 83, and is centred in height: 60 - 11 / 2 = 55 in whole pixels.
            EXPECT_EQ(texts[2]->call, code == 41 ? "text 97,67 b" : "text 97,67 y");
            EXPECT_EQ(texts[1]->pen, "00FFFF");
            EXPECT_EQ(texts[2]->pen, "00FFFF");
        }
    }
}

// The whole coordinate string is compared, so a shift of one pixel fails. Code 29 swings between y
// 57 and 63, 3 pixels either side of the centre, in steps of 4. Code 30 visits both heights at the
// same x, which makes upright edges. Code 33 rises from 65 to 50 between x 95 and 105.
TEST_F(GeneratorFunctionLook, WaveformsOnTheGenerators) {
    const struct {
        TypeCode code;
        const char* polyline;
    } cases[] = {
        {29, "polyline 86,57 86,57 90,63 94,57 98,63 102,57 106,63 110,57 114,63"},
        {30,
         "polyline 84,63 84,63 88,63 88,57 92,57 92,63 96,63 96,57 100,57 100,63 104,63 104,57 108,57 108,63 "
         "112,63 112,57 116,57"},
        {33, "polyline 90,65 95,65 95,50 105,50 105,65 110,65"},
    };
    for (const auto& c : cases) {
        const auto shapes = Record(c.code, false);
        const Shape* wave = Find(shapes, "polyline");
        ASSERT_TRUE(wave) << c.code;
        EXPECT_EQ(wave->call, c.polyline);
        EXPECT_EQ(wave->pen, "000000");
    }
}

TEST_F(GeneratorFunctionLook, SpeedSensorGearHasEightTeeth) {
    const auto shapes = Record(39, false);
    const Shape* gear = Find(shapes, "polyline");
    ASSERT_TRUE(gear);
    std::istringstream words(gear->call);
    std::string word;
    // Skips the word "polyline", leaving only the points.
    words >> word;
    std::vector<std::string> points;
    while (words >> word) points.push_back(word);
    // Four points for each of the eight teeth, plus the first one repeated to close the outline.
    ASSERT_EQ(points.size(), 33u);
    EXPECT_EQ(points.front(), points.back()) << "closed";
    // The first tooth: on radius 15 from -22.5 to 0 degrees, then down to radius 10.
    EXPECT_EQ(points[0], "114,54");
    // Angle 0 on radius 15 is 100 + 15 = 115 at the centre's height. At -22.5 degrees the offsets
    // are 13.86 and -5.74, which round to 114,54, as y grows downwards.
    EXPECT_EQ(points[1], "115,60");
    EXPECT_EQ(points[2], "110,60");
    EXPECT_EQ(points[3], "109,64");
}

}  // namespace
}  // namespace mivo::blocktest
