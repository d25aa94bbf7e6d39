// The mathematical functions: the one-input functions with their guarded domains (42 to 50, 56, 80),
// maximum and minimum (52, 53), the divider (41) and the arc tangent of two arguments (55).
#pragma once

#include "model/part.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace mivo {

// The value of a one-input function block at x, with the replacement values it gives outside its domain.
// Inline, so that the flat program computes them in place; the blocks' ticks take them too.
// 0 where |x| < 1e-5.
inline double GuardedReciprocal(double x) { return std::abs(x) < 1e-5 ? 0.0 : 1 / x; }
inline double Sine(double x) { return std::sin(x); }
inline double Cosine(double x) { return std::cos(x); }
// 1000 where |cos x| < 1e-4.
inline double GuardedTangent(double x) {
    const double cosine = std::cos(x);
    return std::abs(cosine) < 1e-4 ? 1000.0 : std::sin(x) / cosine;
}
// 0 where |x| > 1.
inline double GuardedArcSin(double x) { return std::abs(x) > 1 ? 0.0 : std::atan2(x, std::sqrt(1 - x * x)); }
// 0 where |x| > 1.
inline double GuardedArcCos(double x) { return std::abs(x) > 1 ? 0.0 : std::numbers::pi / 2 - GuardedArcSin(x); }
inline double ArcTangent(double x) { return std::atan2(x, 1.0); }
// 0 where x < 1e-10.
inline double GuardedLn(double x) { return x < 1e-10 ? 0.0 : std::log(x); }
// 1e10 where x > 100.
inline double GuardedExp(double x) { return x > 100 ? 1e10 : std::exp(x); }
// 0 where x < 0.
inline double GuardedSqrt(double x) { return x < 0 ? 0.0 : std::sqrt(x); }
inline double Absolute(double x) { return std::abs(x); }

// A block of one input: the first connected side in the order top, left, bottom, right; further inputs
// are ignored and without any the output is 0.
class UnaryFunctionBlock : public ParamBlock {
public:
    using Function = double (*)(double);

    UnaryFunctionBlock(Function function, std::string_view label) : function_(function), label_(label) { stepped = 0; }

    void Draw(const Rect& cell, Canvas& canvas) const override;
    void Tick() override;

private:
    Function function_;
    std::string_view label_;  // empty: the block draws its own sign
};

class Reciprocal final : public UnaryFunctionBlock {
public:
    Reciprocal() : UnaryFunctionBlock(GuardedReciprocal, "1/x") {}
};

class SinFunction final : public UnaryFunctionBlock {
public:
    SinFunction() : UnaryFunctionBlock(Sine, "sin") {}
};

class CosFunction final : public UnaryFunctionBlock {
public:
    CosFunction() : UnaryFunctionBlock(Cosine, "cos") {}
};

class TanFunction final : public UnaryFunctionBlock {
public:
    TanFunction() : UnaryFunctionBlock(GuardedTangent, "tg") {}
};

class ArcSinFunction final : public UnaryFunctionBlock {
public:
    ArcSinFunction() : UnaryFunctionBlock(GuardedArcSin, "arcsin") {}
};

class ArcCosFunction final : public UnaryFunctionBlock {
public:
    ArcCosFunction() : UnaryFunctionBlock(GuardedArcCos, "arccos") {}
};

class ArcTanFunction final : public UnaryFunctionBlock {
public:
    ArcTanFunction() : UnaryFunctionBlock(ArcTangent, "arctg") {}
};

class LnFunction final : public UnaryFunctionBlock {
public:
    LnFunction() : UnaryFunctionBlock(GuardedLn, "ln") {}
};

class ExpFunction final : public UnaryFunctionBlock {
public:
    ExpFunction() : UnaryFunctionBlock(GuardedExp, "exp") {}
};

// Drawn with a radical sign instead of a label.
class SqrtFunction final : public UnaryFunctionBlock {
public:
    SqrtFunction() : UnaryFunctionBlock(GuardedSqrt, {}) {}
    void Draw(const Rect& cell, Canvas& canvas) const override;
};

class AbsFunction final : public UnaryFunctionBlock {
public:
    AbsFunction() : UnaryFunctionBlock(Absolute, "|x|") {}
};

// The largest (or smallest) of every connected input, visited top, left, bottom, right; 0 without any.
class ExtremumBlock : public ParamBlock {
public:
    explicit ExtremumBlock(bool largest) : largest_(largest) { stepped = 0; }

    void Draw(const Rect& cell, Canvas& canvas) const override;
    void Tick() override;

private:
    bool largest_;
};

class Max final : public ExtremumBlock {
public:
    Max() : ExtremumBlock(true) {}
};

class Min final : public ExtremumBlock {
public:
    Min() : ExtremumBlock(false) {}
};

// A block of two inputs, a on the left and b at the bottom, and nothing on the top or right (error 2).
class TwoInputFunctionBlock : public ParamBlock {
public:
    void Check() override;

protected:
    double LeftInput() const { return inputs[kLeft]->output; }
    double BottomInput() const { return inputs[kBottom]->output; }
    // The body with the caption at the top and the names of the two inputs at their edges.
    void DrawWithInputs(const Rect& cell, Canvas& canvas, std::string_view caption, std::string_view left,
                        std::string_view bottom) const;
};

// a / b, 0 where |b| <= 1e-8; stepped at every step.
class Divider final : public TwoInputFunctionBlock {
public:
    void Draw(const Rect& cell, Canvas& canvas) const override;
    void Tick() override;
};

// The angle of the point (x on the left, y at the bottom), in (-pi, pi].
class ArcTan2 final : public TwoInputFunctionBlock {
public:
    ArcTan2() { stepped = 0; }

    void Draw(const Rect& cell, Canvas& canvas) const override;
    void Tick() override;
};

void InstallMathFunctions();

}  // namespace mivo
