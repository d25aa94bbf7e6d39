// Building and solving the system of equations of a signal-flow graph.
#include "analysis/transfer_matrix.h"

#include <cassert>

namespace mivo {

TransferMatrix::TransferMatrix(int size)
    : size_(size), cells_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size + 1), ConstantFraction(0.0L)) {
    for (int c = 0; c < size; ++c) SetCell(c, c, ConstantFraction(-1.0L));
}

std::size_t TransferMatrix::Index(int row, int col) const {
    assert(row >= 0 && row <= size_ && col >= 0 && col < size_);
    return static_cast<std::size_t>(row) + static_cast<std::size_t>(col) * static_cast<std::size_t>(size_ + 1);
}

bool TransferMatrix::AddToCell(int row, int col, const RationalFunction& x) {
    auto sum = AddFractions(GetCell(row, col), x);
    if (!sum) return false;
    SetCell(row, col, std::move(*sum));
    return true;
}

TransferMatrix NewTransferMatrix(int size) { return TransferMatrix(size); }

namespace {

// Without pivoting a zero pivot cannot be worked around: elimination by it would drop an equation.
bool HasZeroPivot(const TransferMatrix& m, int c) { return IsZeroFraction(m.GetCell(c, c)); }

// Equation d := equation d - equation c * cell(c, d) / cell(c, c), which clears the unknown y_c from d.
// Rows where equation c has no term keep their fraction as it is: scaling the whole of equation d
// instead would multiply every one of its fractions by the factor, and without a common divisor
// their degrees would grow with each elimination until nested loops of a few dozen blocks overflow.
bool EliminateFromColumn(TransferMatrix& m, int c, int d) {
    if (HasZeroPivot(m, c)) return false;
    const auto factor = DivideFractions(m.GetCell(c, d), m.GetCell(c, c));
    if (!factor) return false;
    m.SetCell(c, d, ConstantFraction(0.0L));
    for (int g = c + 1; g <= m.Size(); ++g) {
        if (IsZeroFraction(m.GetCell(g, c))) continue;
        const auto scaled = MultiplyFractions(m.GetCell(g, c), *factor);
        if (!scaled) return false;
        auto difference = SubtractFractions(m.GetCell(g, d), *scaled);
        if (!difference) return false;
        m.SetCell(g, d, std::move(*difference));
    }
    return true;
}

// y_i = (rhs_i - sum over c > i of cell(c, i) * y_c) / cell(i, i), with y_c already in row n.
bool SubstituteBack(TransferMatrix& m, int i) {
    const int n = m.Size();
    RationalFunction known = ConstantFraction(0.0L);
    for (int c = i + 1; c < n; ++c) {
        const auto term = MultiplyFractions(m.GetCell(c, i), m.GetCell(n, c));
        if (!term) return false;
        auto sum = AddFractions(known, *term);
        if (!sum) return false;
        known = std::move(*sum);
    }
    if (HasZeroPivot(m, i)) return false;
    const auto rest = SubtractFractions(m.GetCell(n, i), known);
    if (!rest) return false;
    auto solution = DivideFractions(*rest, m.GetCell(i, i));
    if (!solution) return false;
    m.SetCell(n, i, std::move(*solution));
    return true;
}

}  // namespace

bool SolveTransferMatrix(TransferMatrix& m, int lowest) {
    const int n = m.Size();
    for (int c = 0; c + 1 < n; ++c)
        for (int d = c + 1; d < n; ++d)
            if (!IsZeroFraction(m.GetCell(c, d)) && !EliminateFromColumn(m, c, d)) return false;
    for (int i = n - 1; i >= lowest; --i)
        if (!SubstituteBack(m, i)) return false;
    return true;
}

}  // namespace mivo
