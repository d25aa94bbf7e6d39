// The phase portrait without windows: the page loop that records pairs of signals, the ranges, the
// mapping to pixels, the traced curve with its direction arrows and the text export.
#pragma once

#include "model/canvas.h"
#include "model/progress.h"
#include "model/recorder.h"
#include "model/study_ticks.h"
#include "model/transient_run.h"

#include <ostream>
#include <string>
#include <vector>

namespace mivo {

class Block;
class Schema;

// The ordinate index that plots the time derivative of the abscissa signal.
inline constexpr int kDerivativeAxis = -1;

struct PhaseRanges {
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
};

class PhaseRun {
public:
    // Plots view point `xPoint` against `yPoint` (or kDerivativeAxis), each page `pageLength` long. The
    // schema must be compiled and its step chosen; every block is reset.
    PhaseRun(Schema& schema, int xPoint, int yPoint, double pageLength);
    // Stops every block it ticks, releases the macro body copies and frees the samples.
    ~PhaseRun();
    PhaseRun(const PhaseRun&) = delete;
    PhaseRun& operator=(const PhaseRun&) = delete;

    // Runs the next page, recording x then y of each step (the derivative's first step has no previous
    // sample and is not recorded). An arithmetic fault shows "Мат.ошибка. Возможно в системе сильно
    // расходящийся процесс!" and ends the page; the pairs stay.
    SegmentEnd RunPage(const Progress& progress);
    void RequestAbort() { ticks_.RequestStop(); }

    Schema& schema;
    const int xPoint;
    const int yPoint;
    const double pageLength;
    double time = 0.0;
    Recorder samples;

private:
    double Output(int point) const;

    void RecordPair();

    StudyTicks ticks_;
    double prevX_ = 0.0;
    bool skipFirst_ = true;
};

// The full ranges: the bounds of the recorded pairs (0 without any) when automatic, else `set`; then
// each axis narrower than 1e-7 widened by 1e-8 at both ends, so a constant signal gives value ± 1e-8.
PhaseRanges ComputePhaseRanges(const Recorder& samples, bool autoScale, const PhaseRanges& set);

// The visible ranges drawn into `area` with 20-pixel margins on every side.
struct PhaseView {
    PhaseRanges range;
    Rect area;

    Point PixelOf(double x, double y) const;
    // The values at a pixel, for the read-out.
    double XAt(int column) const;
    double YAt(int row) const;
};

struct PhaseArrow {
    Point tip;
    Point left;
    Point right;
};

struct PhaseTrace {
    std::vector<Point> line;         // the curve, repeated pixels dropped
    std::vector<PhaseArrow> arrows;  // one wherever the curve has gone more than 90 pixels from the last
};

// The recorded pairs as the view draws them; `progress` is asked every 201 pairs and stops the tracing
// when it answers false.
PhaseTrace TracePhase(const Recorder& samples, const PhaseView& view, const Progress& progress = {});

// One line per pair, the ordinate first: "y x" in the 23-character export form, CR LF.
void WritePhaseText(const Recorder& samples, std::ostream& out);
bool SavePhaseText(const Recorder& samples, const std::string& path);

}  // namespace mivo
