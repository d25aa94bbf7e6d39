// A two-ended range selector over 0..1000 and its mapping to the visible time and value ranges.
#pragma once

namespace mivo {

inline constexpr int kZoomScale = 1000;

class ZoomBarModel {
public:
    int low() const { return low_; }
    int high() const { return high_; }
    // Sets both ends, held in 0..1000 with `low` <= `high`.
    void Set(int low, int high);

    // A press at `pos` pixels along a bar `length` pixels long: before the selection the low end goes
    // to 0, after it the high end to 1000; within 15 pixels of an end that end is dragged, inside the
    // selection the whole of it. True when the ends changed.
    bool Press(int pos, int length);
    // Dragging to `pos`; the ends never come closer than `MinimumGap`. True when the ends changed.
    bool Drag(int pos, int length);
    void Release() { drag_ = DragKind::None; }
    bool dragging() const { return drag_ != DragKind::None; }

    static int MinimumGap(int length);

private:
    enum class DragKind { None, Low, High, Whole };
    static int ValueAt(int pos, int length);

    int low_ = 0;
    int high_ = kZoomScale;
    DragKind drag_ = DragKind::None;
    int grabOffset_ = 0;  // a whole-selection drag: the press's value minus low
};

// The visible part of a full range [fullLow, fullHigh] that the ends select, from the low side
// (the time axis) or from the high side (the value axis, whose bar has its low end at the top).
struct VisibleRange {
    double from;
    double to;
};
VisibleRange TimeRangeOf(int low, int high, double fullLow, double fullHigh);
VisibleRange ValueRangeOf(int low, int high, double fullLow, double fullHigh);

// The inverse mappings, rounded to the nearest end and held in 0..1000: {low, high}.
struct BarEnds {
    int low;
    int high;
};
BarEnds BarOfTimeRange(double from, double to, double fullLow, double fullHigh);
BarEnds BarOfValueRange(double from, double to, double fullLow, double fullHigh);

}  // namespace mivo
