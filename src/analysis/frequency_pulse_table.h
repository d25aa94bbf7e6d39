// The frequency-pulse modulator's built-in table of -1/N points, by rank of the cycle.
#pragma once

#include <span>

#include "analysis/oscillations.h"

namespace mivo {

// 474 rows (x, y) = -1/N at the amplitude factor z, the integral's amplitude in quanta; the rows are
// grouped by rank as PulseTableRank reads them. The values are one period of the modulator's
// quantised integral in closed form, except ten reference rows the table has always carried
// (tools/fim_table/make_fim_table.py writes them and says why).
std::span<const PulseTablePoint> FrequencyPulseTable();

}  // namespace mivo
