// The closed-loop verdict and its report texts.
#include "analysis/closed_loop_report.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/real_functions.h"
#include "model/number_text.h"

namespace mivo {

bool IsClosedLoopStable(std::span<const CurvePoint> hodograph) {
    for (std::size_t i = 1; i < hodograph.size(); ++i) {
        const CurvePoint& a = hodograph[i - 1];
        const CurvePoint& b = hodograph[i];
        if (a.im * b.im >= 0.0) continue;
        const double dIm = b.im - a.im;
        const double re = std::fabs(dIm) < 0.001 ? std::min(a.re, b.re) : a.re - a.im * (b.re - a.re) / dIm;
        if (re < -1.0) return false;
    }
    return true;
}

ClosedLoopReport JudgeClosedLoop(const Hodograph& hodograph, std::vector<Oscillation> oscillations) {
    ClosedLoopReport report;
    report.stable = IsClosedLoopStable(hodograph.points);
    if (report.stable && hodograph.crossingMagnitude > 0.0) {
        if (hodograph.crossingMagnitude >= 1.0)
            report.stable = false;
        else
            report.gainMarginDecibels = -static_cast<double>(Decibels(hodograph.crossingMagnitude));
    }
    if (report.stable && hodograph.phaseMargin <= 1e8)
        report.phaseMarginDegrees = std::fabs(hodograph.phaseMargin) * 180.0 / std::numbers::pi;
    report.oscillations = std::move(oscillations);
    return report;
}

std::vector<std::string> ClosedLoopReportLines(const ClosedLoopReport& report) {
    std::vector<std::string> lines;
    lines.push_back(report.stable ? "Устойчива" : "Неустойчива!");
    lines.push_back("Запас по фазе: " + (report.phaseMarginDegrees ? FormatNumber(*report.phaseMarginDegrees) + "°" : "-"));
    lines.push_back("Запас по амплитуде: " +
                    (report.gainMarginDecibels ? FormatNumber(*report.gainMarginDecibels) + " дБ" : "-"));
    if (report.oscillations.empty()) return lines;
    lines.push_back("Возможны колебания:");
    for (std::size_t i = 0; i < report.oscillations.size(); ++i) {
        const Oscillation& o = report.oscillations[i];
        if (i > 0) lines.push_back("* * *");
        lines.push_back("Частота: " + FormatNumber(o.omega) + "rad/с = " + FormatNumber(o.omega / (2.0 * std::numbers::pi)) +
                        "Гц.");
        lines.push_back("Амплитуда: " + FormatNumber(o.amplitude) + " ед.");
        if (o.rank == 0)
            lines.push_back(o.stable ? "Устойчивы (автоколебания)" : "Неустойчивы");
        else
            lines.push_back(o.rank == 100 ? "Ранг: Более 10" : "Ранг: " + std::to_string(o.rank));
    }
    return lines;
}

}  // namespace mivo
