// The linear system of a signal-flow graph over rational functions, solved by elimination on columns.
#pragma once

#include <vector>

#include "analysis/rational_function.h"

namespace mivo {

// n columns (one equation each) of n + 1 rows: row r of column c is the coefficient of y_r in
// equation c, and row n is the right-hand side, so column c reads  sum_r cell(r, c) * y_r = cell(n, c).
class TransferMatrix {
public:
    explicit TransferMatrix(int size);

    int Size() const { return size_; }
    const RationalFunction& GetCell(int row, int col) const { return cells_[Index(row, col)]; }
    void SetCell(int row, int col, RationalFunction x) { cells_[Index(row, col)] = std::move(x); }

    // Adds x to the cell, so that every input of a block contributes even when two come from one block.
    // False on a math fault (the cell is then unchanged).
    bool AddToCell(int row, int col, const RationalFunction& x);

private:
    std::size_t Index(int row, int col) const;

    int size_;
    std::vector<RationalFunction> cells_;  // cell (r, c) at r + c * (n + 1)
};

// Every cell zero except the diagonal cells (c, c), which are minus one.
TransferMatrix NewTransferMatrix(int size);

// Gaussian elimination without pivoting, then back substitution from the last unknown down to
// `lowest`: the solution y_c of every c >= lowest ends up in cell (n, c). False on a math fault (a
// zero pivot, overflow), which callers report as error code 18.
bool SolveTransferMatrix(TransferMatrix& m, int lowest = 0);

}  // namespace mivo
