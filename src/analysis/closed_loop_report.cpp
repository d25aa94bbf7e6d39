// The closed-loop verdict and its report texts.
#include "analysis/closed_loop_report.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/real_functions.h"
#include "analysis/root_finder.h"
#include "model/number_text.h"

namespace mivo {

namespace {

constexpr Real kAxisTolerance = 1e-9L;      // a root this near the imaginary axis (relative) lies on it
constexpr long kMaxNyquistSteps = 4000000;  // bounds the work of tracing a fast-turning delay

// Below modulus 1 the tolerance is an absolute 1e-9; a root of modulus 1000 may lie 1e-6 off the
// axis.
bool OnAxis(const Root& r) { return std::fabs(r.real()) <= kAxisTolerance * std::max<Real>(1.0L, std::abs(r)); }

// prod (s - r) multiplied out; the imaginary parts cancel for real polynomials' roots.
Polynomial FromRoots(const std::vector<Root>& roots, Real gain) {
    // Coefficients run from the constant term upwards: gain 2 with the root -3 gives {6, 2}, that
    // is 6 + 2s.
    std::vector<Root> c{gain};
    for (const Root& r : roots) {
        c.push_back(0.0L);
        // Going downwards keeps c[j - 1] at its old value until it has been used.
        for (std::size_t j = c.size() - 1; j > 0; --j) c[j] = c[j - 1] - r * c[j];
        c[0] = -r * c[0];
    }
    Polynomial p;
    for (const Root& x : c) p.coefficients.push_back(x.real());
    return p;
}

bool CharacteristicRootsAreStable(const ZeroPoleForm& zpf) {
    // The roots of 1 + W = 0 are those of denominator plus numerator. With equal degrees and a
    // gain of -1 the leading terms cancel, hence the trimming before the root search.
    const Polynomial sum = AddPolynomials(FromRoots(zpf.poles, 1.0L), FromRoots(zpf.zeros, zpf.gain));
    Polynomial trimmed = sum;
    while (trimmed.Degree() > 0 && trimmed.coefficients.back() == 0.0L) trimmed.coefficients.pop_back();
    const auto roots = FindRoots(trimmed);
    // A sum that is identically zero has every s as a root, and a failed root search proves
    // nothing; both count as unstable. A nonzero constant has no roots and passes.
    if (!roots || (trimmed.Degree() == 0 && trimmed.coefficients[0] == 0.0L)) return false;
    return std::all_of(roots->begin(), roots->end(), [](const Root& r) { return r.real() < 0.0L && !OnAxis(r); });
}

// The continuous change of arg F along a path, followed with steps that turn it by at most a
// fraction of a radian; empty when F vanishes on the path or the steps run out.
class ArgumentTrace {
public:
    // The zero-pole form is kept by reference and must outlive the trace.
    ArgumentTrace(const ZeroPoleForm& zpf, Real delay) : zpf_(zpf), delay_(delay) {}

    // The change and the step count carry over from call to call, so the pieces of one contour are
    // followed in order by the same trace. Each piece starts with 1/64 of its length.
    template <typename Path>
    bool Follow(Path path, Real from, Real to) {
        Root previous = F(path(from));
        Real t = from;
        Real h = (to - from) / 64.0L;
        while (t < to) {
            // Rejected steps count towards the limit too, so repeated halving cannot run without
            // end.
            if (previous == 0.0L || ++steps_ > kMaxNyquistSteps) return false;
            const Real next = std::min(to, t + h);
            const Root value = F(path(next));
            // The argument of the quotient is the turn between two points, free of the 2 pi jump
            // that subtracting two arguments would show at the negative real axis.
            const Real turn = std::arg(value / previous);
            // A turn of 0.3 is retried with half the step. Once the step has shrunk to 1e-15 of
            // the piece the turn is accepted as it is, so that the walk moves on.
            if (std::fabs(turn) > 0.2L && h > (to - from) * 1e-15L) {
                h /= 2.0L;
                continue;
            }
            change_ += turn;
            previous = value;
            t = next;
            if (std::fabs(turn) < 0.05L) h *= 2.0L;
        }
        // F = 0 at the end of a piece is a closed-loop root on the contour, and the caller takes
        // the failure as instability.
        return previous != 0.0L;
    }

    Real Change() const { return change_; }

private:
    Root F(Root s) const {
        Root w = zpf_.gain * std::exp(Root(0.0L, zpf_.phaseOffset) - s * delay_);
        for (const Root& z : zpf_.zeros) w *= s - z;
        for (const Root& p : zpf_.poles) w /= s - p;
        return 1.0L + w;
    }

    const ZeroPoleForm& zpf_;
    Real delay_;
    Real change_ = 0.0L;
    long steps_ = 0;
};

// Nyquist's criterion on the upper half of the contour: 1 + W is followed from zero frequency to a
// top beyond which it cannot circle the origin, passing poles on the axis on their right. The
// lower half mirrors it.
bool NyquistIsStable(const ZeroPoleForm& zpf, Real delay) {
    const std::size_t n = zpf.poles.size();
    const std::size_t m = zpf.zeros.size();
    // A numerator above the denominator's degree, or of equal degree and a gain of 1 or more, makes
    // the delayed loop neutral: roots without end near or right of the axis.
    if (m > n || (m == n && std::fabs(zpf.gain) >= 1.0L)) return false;
    Real largest = 0.0L, smallest = 0.0L;
    int unstablePoles = 0;
    int polesAtOrigin = 0;
    std::vector<Real> axisFrequencies;  // the poles j w on the axis with w > 0
    for (const std::vector<Root>* roots : {&zpf.zeros, &zpf.poles})
        for (const Root& r : *roots) {
            const Real modulus = std::abs(r);
            if (modulus == 0.0L) continue;
            largest = std::max(largest, modulus);
            smallest = smallest == 0.0L ? modulus : std::min(smallest, modulus);
        }
    for (const Root& p : zpf.poles) {
        // The origin is tested before the axis because its poles also satisfy OnAxis but need a
        // different detour.
        if (std::abs(p) <= kAxisTolerance) {
            ++polesAtOrigin;
        } else if (OnAxis(p)) {
            // The conjugate pole below the axis belongs to the mirrored half and is left out.
            if (p.imag() > 0.0L) axisFrequencies.push_back(p.imag());
        } else if (p.real() > 0.0L) {
            ++unstablePoles;
        }
    }
    // With no root away from the origin, as in W = k / s, there is no frequency scale, so 1 stands
    // in.
    if (largest == 0.0L) largest = smallest = 1.0L;
    // Beyond this frequency |W| stays below 1, so 1 + W keeps to the right half-plane and turns no more.
    const Real gain = std::fabs(zpf.gain);
    // From twice the largest modulus on, each |s - z| is at most 1.5 |s| and each |s - p| at least
    // 0.5 |s|.
    Real top = 2.0L * largest;
    if (n > m) {
        const Real bound = gain * std::pow(1.5L, static_cast<Real>(m)) / std::pow(0.5L, static_cast<Real>(n));
        // This holds |W| to 1/2 or less. For 10 / (s + 1) the bound is 20 and the top 40, where
        // |W| is about 0.25.
        top = std::max(top, std::pow(2.0L * bound, 1.0L / static_cast<Real>(n - m)));
    } else {
        // For equal degrees |W| is at most gain times g^n at the top, which is (1 + gain) / 2.
        // Gain 0.5 with one pole gives g = 1.5, a top of 5 times the largest modulus and |W| up to
        // 0.75.
        const Real g = std::pow((1.0L + gain) / (2.0L * gain), 1.0L / static_cast<Real>(n));
        top = std::max(top, largest * (g + 1.0L) / (g - 1.0L));
    }
    ArgumentTrace trace(zpf, delay);
    const Real low = 1e-3L * smallest;
    if (polesAtOrigin > 0) {
        // A quarter circle from the real axis to j low leaves poles at the origin outside the
        // contour, so they are not counted as unstable.
        if (!trace.Follow([&](Real theta) { return std::polar(low, theta); }, 0.0L, std::numbers::pi_v<Real> / 2))
            return false;
    } else if (!trace.Follow([](Real omega) { return Root(0.0L, omega); }, 0.0L, low)) {
        return false;
    }
    // Ascending order lets lgw carry the end of one detour to the start of the next stretch.
    std::sort(axisFrequencies.begin(), axisFrequencies.end());
    Real lgw = std::log(low);
    // The parameter is the logarithm of the frequency, so steps suit many decades; this is why the
    // stretch from zero to low is walked separately.
    auto alongAxis = [](Real x) { return Root(0.0L, std::exp(x)); };
    for (const Real w : axisFrequencies) {
        const Real radius = 1e-6L * w;
        if (!trace.Follow(alongAxis, lgw, std::log(w - radius))) return false;
        const auto around = [&](Real theta) { return Root(0.0L, w) + std::polar(radius, theta); };
        // The half circle runs from just below the pole to just above it on the right, joining the
        // stretches on either side.
        if (!trace.Follow(around, -std::numbers::pi_v<Real> / 2, std::numbers::pi_v<Real> / 2)) return false;
        lgw = std::log(w + radius);
    }
    if (!trace.Follow(alongAxis, lgw, std::log(top))) return false;
    // Half the contour turns by pi for each full encirclement. For 2 / (s - 1) with a tiny delay,
    // 1 + W goes from -1 to near 1 and turns by +pi: one winding cancels the one unstable pole, so
    // the loop is stable.
    const Real windings = trace.Change() / std::numbers::pi_v<Real>;
    return unstablePoles - std::lround(static_cast<double>(windings)) == 0;
}

}  // namespace

bool IsClosedLoopStable(const ZeroPoleForm& zpf, Real delay) {
    // Without delay the characteristic equation is a polynomial whose roots can be found directly;
    // the exponential of a delay rules that out.
    return delay > 0.0L ? NyquistIsStable(zpf, delay) : CharacteristicRootsAreStable(zpf);
}

ClosedLoopReport JudgeClosedLoop(bool stable, const Hodograph& hodograph, std::vector<Oscillation> oscillations) {
    ClosedLoopReport report;
    report.stable = stable;
    // An unstable loop gets no margins, and a crossing magnitude of 0 leaves the gain margin
    // empty. The sign is flipped so that a magnitude below 1 reads as a positive margin.
    if (report.stable && hodograph.crossingMagnitude > 0.0)
        report.gainMarginDecibels = -static_cast<double>(Decibels(hodograph.crossingMagnitude));
    // A phase margin above 1e8 stands for none and stays empty; otherwise radians become degrees
    // without sign, so -pi/4 gives 45.
    if (report.stable && hodograph.phaseMargin <= 1e8)
        report.phaseMarginDegrees = std::fabs(hodograph.phaseMargin) * 180.0 / std::numbers::pi;
    report.oscillations = std::move(oscillations);
    return report;
}

std::vector<std::string> ClosedLoopReportLines(const ClosedLoopReport& report) {
    std::vector<std::string> lines;
    lines.push_back(report.stable ? "Устойчива" : "Неустойчива!");
    lines.push_back("Запас по фазе: " +
                    (report.phaseMarginDegrees ? FormatNumber(*report.phaseMarginDegrees) + "°" : "-"));
    lines.push_back("Запас по амплитуде: " +
                    (report.gainMarginDecibels ? FormatNumber(*report.gainMarginDecibels) + " дБ" : "-"));
    if (report.oscillations.empty()) return lines;
    lines.push_back("Возможны колебания:");
    for (std::size_t i = 0; i < report.oscillations.size(); ++i) {
        const Oscillation& o = report.oscillations[i];
        if (i > 0) lines.push_back("* * *");
        lines.push_back("Частота: " + FormatNumber(o.omega) +
                        "rad/с = " + FormatNumber(o.omega / (2.0 * std::numbers::pi)) + "Гц.");
        lines.push_back("Амплитуда: " + FormatNumber(o.amplitude) + " ед.");
        // Rank 0 prints the verdict on stability instead of a rank, and 100 is the marker for a
        // rank above 10.
        if (o.rank == 0) lines.push_back(o.stable ? "Устойчивы (автоколебания)" : "Неустойчивы");
        else lines.push_back(o.rank == 100 ? "Ранг: Более 10" : "Ранг: " + std::to_string(o.rank));
    }
    return lines;
}

}  // namespace mivo
