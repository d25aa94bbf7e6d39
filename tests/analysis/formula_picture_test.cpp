// The typesetting of W(s): where each run of the formula is drawn, in which font, and what it reads.
#include "analysis/formula_picture.h"

#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mivo {
namespace {

std::vector<std::string> Texts(const testing::RecordingCanvas& canvas) {
    std::vector<std::string> texts;
    for (const std::string& call : canvas.calls)
        if (call.rfind("text ", 0) == 0) texts.push_back(call.substr(call.find(' ', 5) + 1));
    return texts;
}

// The recording canvas measures 6 pixels a byte; the text font is 13 pixels high, so the numerator is
// raised by [13/2 + 3] = 10 and the denominator lies 13 + 7 below it.
TEST(FormulaPicture, FractionLevelsAndBar) {
    testing::RecordingCanvas canvas;
    const int width = RenderFormula(canvas, true, 8, "WAB(s)=(1)/(s)", 20);
    const std::vector<std::string> expected = {
        "font 16 bold", "text 8,17 W",    // W raised by 3
        "font 9",       "text 14,30 AB",  // the points lowered by 10
        "font 13",      "text 26,20 (",  "font 13 bold",     "text 32,20 s", "font 13",
        "text 38,20 )", "font 13",       "text 44,20 =",                      // the fraction starts at x 50
        "font 13",      "text 50,10 (1", "font 13",          "text 62,10 )",  // numerator
        "font 13",      "text 50,30 (",  "font 13 bold",     "text 56,30 s", "font 13",
        "text 62,30 )", "pen 000000 1",  "line 50,23 68,23",  // 7 above the denominator, as long as the longer line
    };
    EXPECT_EQ(canvas.calls, expected);
    EXPECT_EQ(width, 60);

    // Measuring draws nothing and gives the same width.
    testing::RecordingCanvas measure;
    EXPECT_EQ(RenderFormula(measure, false, 8, "WAB(s)=(1)/(s)", 20), 60);
    EXPECT_EQ(measure.Count("text"), 0);
    EXPECT_EQ(measure.Count("line"), 0);
}

TEST(FormulaPicture, MarksOfTheText) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        // "*" is a middle dot, "^2" a power in the smaller font.
        {"W(s)=(2*s^2)/(1)", {"W", "(", "s", ")", "=", "(2", "·", "s", "2", ")", "(1", ")"}},
        // A power of ten: the mantissa without its trailing zeros, the exponent without leading zeros.
        {"W(s)=(1.50000E-0005)/(s)", {"W", "(", "s", ")", "=", "(1.5·10", "-5", ")", "(", "s", ")"}},
        {"W(s)=(2.00E+0012)/(s)", {"W", "(", "s", ")", "=", "(2·10", "12", ")", "(", "s", ")"}},
        // A point letter E after W is no exponent.
        {"WEF(s)=1/(s)", {"W", "EF", "(", "s", ")", "=", "1", "(", "s", ")"}},
    };
    for (const Case& c : cases) {
        testing::RecordingCanvas canvas;
        RenderFormula(canvas, true, 0, c.text, 20);
        EXPECT_EQ(Texts(canvas), c.runs) << c.text;
    }
}

TEST(FormulaPicture, PowersAreRaisedAndScaled) {
    testing::RecordingCanvas canvas;
    RenderFormula(canvas, true, 0, "W(s)=(1)/(s^2)", 20, 2.0);
    // At scale 2 the power is 22 pixels high and raised by 10 above the denominator's top, which lies
    // [26/2 + 6] = 19 above 20 and 26 + 14 below that.
    const auto power = std::find(canvas.calls.begin(), canvas.calls.end(), "font 22");
    ASSERT_NE(power, canvas.calls.end());
    const std::string& text = *(power + 1);
    EXPECT_EQ(text.substr(text.rfind(' ') + 1), "2");
    EXPECT_NE(text.find("," + std::to_string(20 - 19 + 40 - 10) + " "), std::string::npos) << text;
}

}  // namespace
}  // namespace mivo
