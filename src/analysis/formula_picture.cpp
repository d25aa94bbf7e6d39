// The typesetting of the W(s) formula.
#include "analysis/formula_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/canvas.h"

namespace mivo {
namespace {

// Typesets a formula in one walk over its characters, gathering text of one style in a pending
// run. The run goes to the canvas when the style changes, through a pen that moves on by the
// measured width, so a measuring pass ends at the same x as a drawing one. The pen rises after the
// equals sign and drops at the slash, where it also returns to the fraction's start. The run must
// be flushed before the level changes, because the level at that moment decides its size and
// height.
int Scaled(double v, double k) { return static_cast<int>(std::nearbyint(v * k)); }

// Runs are measured in the font they are drawn in, whether drawn or not.
class Typesetter {
public:
    Typesetter(Canvas& canvas, bool draw, int x, int y, double k)
        : canvas_(canvas), draw_(draw), x_(x), top_(y), k_(k) {}

    // A positive lift moves the text up, a negative one down. Empty text leaves the font and the
    // position as they were.
    void Put(std::string_view text, int pixels, bool bold, int lift) {
        if (text.empty()) return;
        // The floor keeps a small scale from asking for a font of size 0: 9 pixels at k = 0.05
        // round to 0.
        canvas_.SetFont(std::max(1, Scaled(pixels, k_)), bold);
        if (draw_) canvas_.Text({x_, top_ - lift}, text);
        x_ += canvas_.TextWidth(text);
    }

    int x() const { return x_; }
    void MoveTo(int x) { x_ = x; }
    int top() const { return top_; }
    void Lower(int by) { top_ += by; }

private:
    Canvas& canvas_;
    bool draw_;
    int x_;
    int top_;
    double k_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The mantissa before "E" without the zeros and the point that end it.
std::string TrimMantissa(std::string run) {
    const std::size_t point = run.rfind('.');
    // Without a point the final zeros count: 100 must not become 1.
    if (point == std::string::npos) return run;
    std::size_t digitsStart = point;
    while (digitsStart > 0 && IsDigit(run[digitsStart - 1])) --digitsStart;
    if (digitsStart == point && point == 0) return run;
    while (run.size() > point + 1 && run.back() == '0') run.pop_back();
    // The point goes too when the fraction was all zeros: 2.000 becomes 2, while 1.500 stops at
    // 1.5.
    if (run.size() == point + 1) run.pop_back();
    return run;
}

}  // namespace

int RenderFormula(Canvas& canvas, bool draw, int x, std::string_view text, int y, double k) {
    Typesetter set(canvas, draw, x, y, k);
    const int h = Scaled(kFormulaTextPixels, k);
    enum class Level { Base, Subscript, Power } level = Level::Base;
    std::string run;
    auto flush = [&] {
        switch (level) {
        case Level::Base: set.Put(run, kFormulaTextPixels, false, 0); break;
        case Level::Subscript: set.Put(run, kFormulaSubscriptPixels, false, -Scaled(10, k)); break;
        case Level::Power: set.Put(run, kFormulaPowerPixels, false, Scaled(5, k)); break;
        }
        run.clear();
    };
    int fractionStart = -1;
    int numeratorEnd = x;
    bool denominator = false;
    bool afterW = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Tested ahead of the switch, so that an E among the point letters stays a subscript and
        // is not taken for a power of ten.
        if (afterW && c >= 'A' && c <= 'L') {
            run += c;
            continue;
        }
        if (afterW) {
            flush();
            level = Level::Base;
            afterW = false;
        }
        switch (c) {
        case 'W':
            flush();
            set.Put("W", kFormulaWPixels, true, Scaled(3, k));
            level = Level::Subscript;
            afterW = true;
            break;
        case '=':
            flush();
            level = Level::Base;
            set.Put("=", kFormulaTextPixels, false, 0);
            fractionStart = set.x();
            // At k = 1, h is 13 and the numerator rises by 9.5, rounded to 10; the slash then
            // lowers the pen by 20, which puts the denominator at y + 10 and the bar at y + 3.
            set.Lower(-static_cast<int>(std::nearbyint(h / 2.0 + 3 * k)));
            break;
        case 's':
            flush();
            set.Put("s", level == Level::Power ? kFormulaPowerPixels : kFormulaTextPixels, true,
                    level == Level::Power ? Scaled(5, k) : 0);
            break;
        case '*':
            flush();
            run = "·";
            flush();
            break;
        case '^':
            flush();
            level = Level::Power;
            break;
        case '(':
        case ')':
        case '+':
        case '-':
            flush();
            level = Level::Base;
            run += c;
            break;
        case '/':
            flush();
            level = Level::Base;
            numeratorEnd = set.x();
            denominator = true;
            if (fractionStart >= 0) set.MoveTo(fractionStart);
            set.Lower(h + Scaled(7, k));
            break;
        case 'E':
            if (!run.empty() && IsDigit(run.back())) {
                // A power of ten: "·10" and the exponent raised, its sign kept and its leading zeros dropped.
                run = TrimMantissa(std::move(run)) + "·10";
                flush();
                std::string exponent;
                std::size_t j = i + 1;
                if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
                    if (text[j] == '-') exponent += '-';
                    ++j;
                }
                std::size_t digits = j;
                while (j < text.size() && IsDigit(text[j])) ++j;
                while (digits + 1 < j && text[digits] == '0') ++digits;
                // The last digit is kept even if it is 0: E-03 gives -3 and E+00 gives 0.
                exponent += std::string(text.substr(digits, j - digits));
                set.Put(exponent, kFormulaPowerPixels, false, Scaled(5, k));
                // The loop's own increment then lands on the first character after the exponent.
                i = j - 1;
                break;
            }
            run += c;
            break;
        default: run += c; break;
        }
    }
    flush();
    // Without a slash numeratorEnd is still x, and the pen's position decides.
    const int end = std::max(numeratorEnd, set.x());
    if (draw && denominator && fractionStart >= 0) {
        const int bar = set.top() - Scaled(7, k);
        canvas.SetPen(kBlack, std::max(1, Scaled(1, k)));
        canvas.Line({fractionStart, bar}, {end, bar});
    }
    return end - x;
}

}  // namespace mivo
