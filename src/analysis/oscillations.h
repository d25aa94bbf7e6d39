// The possible self-oscillations of a loop: where the hodograph meets the describing-function curve.
#pragma once

#include <span>
#include <vector>

#include "analysis/hodograph.h"

namespace mivo {

struct Oscillation {
    double omega;
    double amplitude;
    bool stable;   // rank 0 only: the curve leaves the intersection away from the hodograph's inside
    int rank = 0;  // frequency-pulse modulator: the rank of the table row, 100 for more than 10
};

// Entries in insertion order: one with |w - w'| < 1e-6 and the same amplitude (rank 0) or with the same
// rank is not added twice.
class OscillationList {
public:
    void Add(const Oscillation& entry);
    const std::vector<Oscillation>& entries() const { return entries_; }

private:
    std::vector<Oscillation> entries_;
};

// Every pair of intersecting segments, w and A interpolated at the intersection. An entry
// is stable when the hodograph crosses the horizontal line through the curve point after the
// intersection nowhere left of that point.
OscillationList FindOscillations(std::span<const CurvePoint> hodograph, std::span<const CurvePoint> curve);

// A point of the frequency-pulse modulator's table: -1/N at the amplitude factor z.
struct PulseTablePoint {
    double x;
    double y;
    double z;
};

// The rank of table row `row`; 0 for the rows that carry none.
int PulseTableRank(int row);

// Every table point within sqrt(0.001) of a hodograph point, with A = quantumWidth z.
OscillationList FindPulseOscillations(std::span<const CurvePoint> hodograph, std::span<const PulseTablePoint> table,
                                      double quantumWidth);

}  // namespace mivo
