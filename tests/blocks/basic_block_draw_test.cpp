// How the basic blocks look: shapes, fills, labels, and what black-and-white drawing changes.
#include "block_test_support.h"

#include "blocks/block_look.h"
#include "model/part_registry.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <sstream>

namespace mivo::blocktest {
namespace {

using BasicBlockLook = BlockLibraryTest;

// A cell away from the origin, so that drawing relative to (0, 0) shows.
constexpr Rect kCell{80, 40, 120, 80};

// Blue is 00, green FF and red FF; read as RRGGBB the same digits would be cyan.
constexpr const char* kYellow = "00FFFF";  // recorded as 0x00BBGGRR
constexpr const char* kGreen = "008000";

// A shape call with the brush and pen in force when it was made.
struct Shape {
    // The call as the canvas recorded it: the verb followed by its arguments, for example "rect
    // 83,43 117,77".
    std::string call;
    std::string brush;  // hex colour, or "none"
    std::string pen;    // hex colour
};

// Draws a fresh part of the given code and replays the recorded calls, keeping track of the
// current brush and pen. Brush, pen and font calls only change state; any other call becomes a
// shape, in drawing order.
std::vector<Shape> Record(TypeCode code, bool blackAndWhite) {
    monochrome = blackAndWhite;
    testing::RecordingCanvas canvas;
    CreatePart(code)->Draw(kCell, canvas);
    // The flag is global, so it is put back before anything else draws.
    monochrome = false;
    std::vector<Shape> shapes;
    // These hold for shapes drawn before the first brush or pen call.
    std::string brush = "none", pen = "000000";
    for (const std::string& call : canvas.calls) {
        std::istringstream words(call);
        std::string verb, colour;
        // For a shape call the second word is its first coordinate and goes unused; only brush and
        // pen calls read it as a colour.
        words >> verb >> colour;
        if (verb == "brush") brush = colour;
        else if (verb == "nobrush") brush = "none";
        else if (verb == "pen") pen = colour;
        else if (verb != "font") shapes.push_back({call, brush, pen});
    }
    return shapes;
}

// Keeps the drawing order, which the tests rely on when they take front() or back(). The match is
// by prefix, so a verb that merely starts with the given one is kept too.
std::vector<Shape> Filter(const std::vector<Shape>& shapes, std::string_view verb) {
    std::vector<Shape> out;
    for (const Shape& s : shapes)
        if (s.call.starts_with(verb)) out.push_back(s);
    return out;
}

// Reads the points back from a recorded polygon: "polygon 86,46 114,46" gives (86,46) and
// (114,46).
std::vector<Point> Vertices(const std::string& polygonCall) {
    std::istringstream words(polygonCall);
    std::string word;
    words >> word;  // "polygon"
    std::vector<Point> points;
    while (words >> word) {
        const auto comma = word.find(',');
        points.push_back({std::stoi(word.substr(0, comma)), std::stoi(word.substr(comma + 1))});
    }
    return points;
}

// The side of the cell the polygon's vertices lean toward.
int SideOf(const std::vector<Point>& points) {
    // Sums the offsets from the centre and lets the larger axis decide. Sums of dx = 2 and dy =
    // -30 give kTop, since y grows downwards. A tie goes to the vertical axis.
    double dx = 0, dy = 0;
    for (const Point& p : points) dx += p.x - kCell.Centre().x, dy += p.y - kCell.Centre().y;
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? kRight : kLeft;
    return dy > 0 ? kBottom : kTop;
}

// Black text centred on the cell: the recording canvas makes "K" 6 pixels wide; the font is 16 high.
constexpr const char* kCentredK = "text 97,52 K";

TEST_F(BasicBlockLook, LabelledBodies) {
    struct Case {
        TypeCode code;
        const char* body;  // the filled shape
    };
    // The circle fills the whole cell, while the square keeps 3 pixels clear on each side: 80 + 3
    // = 83 and 120 - 3 = 117.
    const Case cases[] = {
        {0, "ellipse 80,40 120,80"},
        {6, "rect 83,43 117,77"},
    };
    for (const Case& c : cases) {
        for (bool bw : {false, true}) {
            SCOPED_TRACE(std::to_string(c.code) + (bw ? " monochrome" : " colour"));
            const auto shapes = Record(c.code, bw);
            // Exactly a body and a label, in that order; drawn the other way round, the filled
            // body would cover the text.
            ASSERT_EQ(shapes.size(), 2u);
            EXPECT_EQ(shapes[0].call, c.body);
            EXPECT_EQ(shapes[0].brush, bw ? "FFFFFF" : kYellow);
            EXPECT_EQ(shapes[0].pen, "000000");
            EXPECT_EQ(shapes[1].call, kCentredK);
            EXPECT_EQ(shapes[1].pen, "000000");
        }
    }
}

TEST_F(BasicBlockLook, SummatorsAreCirclesWithTheirNegativeQuartersFilled) {
    const struct {
        TypeCode code;
        std::vector<int> negativeSides;
    } cases[] = {
        {1, {}}, {2, {kBottom}}, {3, {kTop}}, {4, {kTop, kBottom}}, {5, {kLeft, kRight}},
    };
    for (const auto& c : cases) {
        for (bool bw : {false, true}) {
            SCOPED_TRACE(std::to_string(c.code) + (bw ? " monochrome" : " colour"));
            const auto shapes = Record(c.code, bw);
            const auto circles = Filter(shapes, "ellipse");
            ASSERT_FALSE(circles.empty());
            EXPECT_EQ(circles.front().call, "ellipse 80,40 120,80");
            EXPECT_EQ(circles.front().brush, "FFFFFF");
            // The fill is checked on the first circle and the outline on the last, so the test
            // holds for one circle or for a separate outline drawn over the sectors.
            EXPECT_EQ(circles.back().pen, "000000");

            const auto sectors = Filter(shapes, "polygon");
            ASSERT_EQ(sectors.size(), c.negativeSides.size());
            // Sectors are matched by position, so the drawing order counts: top before bottom, and
            // left before right.
            for (std::size_t i = 0; i < sectors.size(); ++i) {
                EXPECT_EQ(SideOf(Vertices(sectors[i].call)), c.negativeSides[i]);
                EXPECT_EQ(sectors[i].brush, bw ? "000000" : kGreen);
            }

            // The cross: 15 % of 40 pixels is 6 clear at each end.
            const auto lines = Filter(shapes, "line");
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0].call, "line 86,46 114,74");
            EXPECT_EQ(lines[1].call, "line 114,46 86,74");
            EXPECT_EQ(lines[0].pen, "000000");
            // Drawn last, so that the sectors do not cover it.
            EXPECT_EQ(shapes.back().call, lines[1].call);
        }
    }
}

TEST_F(BasicBlockLook, SectorsStayInsideTheCircle) {
    for (Point p : Vertices(Filter(Record(4, false), "polygon").front().call)) {
        // The box from 80 to 120 covers pixels 80 to 119, whose middle is 99.5. A vertex at
        // (100,40) gives 0.25 + 380.25 = 380.5, within 400; one at (99,39) gives 420.5 and fails.
        const double dx = p.x - 99.5, dy = p.y - 59.5;
        EXPECT_LE(dx * dx + dy * dy, 20.0 * 20.0) << p.x << "," << p.y;
    }
}

TEST_F(BasicBlockLook, MultiplierIsAWhiteSquareWithBothDiagonals) {
    for (bool bw : {false, true}) {
        SCOPED_TRACE(bw ? "monochrome" : "colour");
        const auto shapes = Record(34, bw);
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_EQ(shapes[0].call, "rect 83,43 117,77");
        EXPECT_EQ(shapes[0].brush, "FFFFFF");
        // The rectangle's far edges at 117 and 77 are not painted, so the diagonals end on the
        // last pixels inside, 116 and 76.
        EXPECT_EQ(shapes[1].call, "line 83,43 116,76");
        EXPECT_EQ(shapes[2].call, "line 116,43 83,76");
    }
}

TEST_F(BasicBlockLook, BlackAndWhiteRulesOfTheFamilyColours) {
    // Light families turn white and purple turns black. A white label on green therefore has to
    // become black, while white or yellow text on purple stays as it is.
    const struct {
        Colour fill;
        Colour text;
        Colour monochromeFill;
        Colour monochromeText;
    } cases[] = {
        {kBlockYellow, kBlack, kWhite, kBlack},
        {kBlockSilver, kBlack, kWhite, kBlack},
        {kBlockGreen, kWhite, kWhite, kBlack},
        {kBlockPurple, kWhite, kBlack, kWhite},
        {kBlockPurple, kBlockYellow, kBlack, kBlockYellow},
        {kWhite, kBlack, kWhite, kBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        monochrome = false;
        EXPECT_EQ(BodyFill(c.fill), c.fill);
        EXPECT_EQ(LabelColour(c.text, c.fill), c.text);
        monochrome = true;
        EXPECT_EQ(BodyFill(c.fill), c.monochromeFill);
        // LabelColour is given the family's original fill, not the result of BodyFill: green and
        // white both end up white, yet the label is chosen from the colour passed in.
        EXPECT_EQ(LabelColour(c.text, c.fill), c.monochromeText);
    }
}

}  // namespace
}  // namespace mivo::blocktest
