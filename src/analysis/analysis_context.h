// The state every contour analysis shares: the schema and contour studied, W(s) with its zero-pole
// form and delay, and the nonlinear part of the contour.
#pragma once

#include <cstdint>
#include <optional>

#include "analysis/rational_function.h"
#include "analysis/zero_pole_form.h"

namespace mivo {

class Block;
class Schema;

// The fault of an analysis is the model's own fault state (`errorCode`, `errorCol`, `errorRow`,
// `errorSchema`), which the compile and every analysis step set.
struct AnalysisContext {
    Schema* schema = nullptr;  // the schema the command started on
    std::uint8_t start = 0;    // contour start and end: view point indexes (0 = A)
    std::uint8_t end = 1;
    std::uint8_t lastStart = 0;  // the contour used last, preselected by the frequency dialogs
    std::uint8_t lastEnd = 1;
    std::optional<RationalFunction> transfer;  // W(s) of the contour, without its delay
    ZeroPoleForm zeroPoleForm;
    Real delay = 0.0L;                 // total transport delay of the contour, seconds
    Block* nonlinearOutput = nullptr;  // the first nonlinear block met walking back from the end
    Block* nonlinearInput = nullptr;   // the block whose output feeds the nonlinear chain
    bool bringToFront = true;          // the preparation brings the schema's editor forward
    bool reopened = false;             // a setup dialog opened again from its result window: the contour is fixed
    bool accepted = false;             // the setup dialog closed with valid input
};

// The one context of the program.
inline AnalysisContext analysisContext;

// Forgets W(s), the zero-pole form and the nonlinear part.
void ClearAnalysisResults(AnalysisContext& context);

}  // namespace mivo
