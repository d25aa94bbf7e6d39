// The schema: a 200 x 200 field of parts with its run settings and view points.
#pragma once

#include "model/part.h"
#include "model/view_point.h"

#include <array>
#include <memory>
#include <vector>

namespace mivo {

class MacroBlock;

inline constexpr int kFieldSize = 200;

inline bool InField(int col, int row) { return col >= 0 && col < kFieldSize && row >= 0 && row < kFieldSize; }

class Schema {
public:
    // An empty field, step 0.01 with the automatic step on, default view points; its own origin.
    Schema();
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;
    ~Schema();

    // The part in a cell, or nullptr for an empty cell or one outside the field.
    Part* At(int col, int row) const;
    // Puts `part` into the cell, destroying what was there.
    void Put(int col, int row, std::unique_ptr<Part> part);
    std::unique_ptr<Part> Take(int col, int row);
    // The macro blocks in the cells, column by column and within a column row by row, so that the
    // studies that rewire them need not visit every cell.
    const std::vector<MacroBlock*>& MacroBlocks() const { return macroBlocks_; }

    Block* head = nullptr;  // evaluation list of the last compile
    std::uint8_t modified = 0;
    double step = 0.01;
    std::uint8_t autoStep = 1;
    std::array<ViewPoint, kViewPointCount> viewPoints = DefaultViewPoints();
    Schema* origin = this;  // the schema of the editor window this one is, or is a copy of
    std::uint8_t hasNonlinear = 0;
    std::uint8_t hasPulse = 0;

    // Feeds every line that no block drives. Each schema compiled at the top level has its own, so the
    // evaluation lists of different schemas never share a link.
    Block& ZeroSource();

private:
    static std::size_t Index(int col, int row) {
        return static_cast<std::size_t>(col) * kFieldSize + static_cast<std::size_t>(row);
    }

    // Keeps MacroBlocks() in step with a cell that is about to hold `part` instead of what it holds.
    void Replacing(std::size_t index, const Part* part);

    std::vector<std::unique_ptr<Part>> cells_;
    std::vector<MacroBlock*> macroBlocks_;
    std::vector<std::size_t> macroCells_;  // the cell index of each of macroBlocks_, ascending
    std::unique_ptr<Block> zeroSource_;
};

std::unique_ptr<Schema> NewSchema();

// A private deep copy made through each part's payload; `autoStep` 1, not modified, nothing compiled.
std::unique_ptr<Schema> CopySchema(const Schema& source);

// Destroys every part and sets all view point records to zero bytes.
void ClearSchema(Schema& schema);

// A copy of `part` made through its payload; empty if its type cannot be made or the payload is unreadable.
std::unique_ptr<Part> ClonePart(const Part& part);

}  // namespace mivo
