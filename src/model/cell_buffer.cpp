// Copying, deleting and pasting rectangular regions of a schema through part payloads.
#include "model/cell_buffer.h"

#include "model/part_registry.h"
#include "model/schema.h"

#include <algorithm>

namespace mivo {

// Copies, clears and pastes blocks of cells by turning their parts into a byte stream and back.
// Copying and deleting first order and clip the region, while pasting tests whether the stored
// block fits. The stream has no cell positions, so pasting must visit cells in the same row-by-row
// order in which they were saved.
CellRegion CellRegion::Normalised() const {
    auto clip = [](int v) { return std::clamp(v, 0, kFieldSize - 1); };
    return {clip(std::min(col1, col2)), clip(std::min(row1, row2)), clip(std::max(col1, col2)),
            clip(std::max(row1, row2))};
}

bool CellRegion::Contains(int col, int row) const { return col >= col1 && col <= col2 && row >= row1 && row <= row2; }

namespace {

void UnmarkPointsInside(Schema& schema, const CellRegion& region) {
    for (auto& point : schema.viewPoints)
        if (point.marked == 1 && region.Contains(point.col, point.row)) point.marked = 0;
}

void SaveRegion(const Schema& schema, const CellRegion& r, ByteWriter& out) {
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col) {
            const Part* part = schema.At(col, row);
            if (!part) {
                out.U16(kEmptyCellCode);
                continue;
            }
            // The type code goes before the payload because pasting must create the part before
            // that part can load its own data.
            out.U16(part->typeCode);
            part->Save(out);
        }
}

}  // namespace

void CellBuffer::CopyRegion(const Schema& schema, const CellRegion& region) {
    const CellRegion r = region.Normalised();
    ByteWriter measure(false);
    SaveRegion(schema, r, measure);
    ByteWriter copy(true);
    SaveRegion(schema, r, copy);
    data_ = copy.TakeBytes();
    // Holds the distance to the last column, not the width: columns 3 to 5 give 2.
    lastCol_ = static_cast<std::uint16_t>(r.col2 - r.col1);
    lastRow_ = static_cast<std::uint16_t>(r.row2 - r.row1);
    hasData_ = true;
}

bool CellBuffer::CanPaste(int col, int row) const {
    // With a distance of 2, the last column that fits is kFieldSize - 3.
    return hasData_ && col >= 0 && row >= 0 && col + lastCol_ < kFieldSize && row + lastRow_ < kFieldSize;
}

void CellBuffer::PasteRegion(Schema& schema, int col, int row) const {
    if (!CanPaste(col, row)) return;
    UnmarkPointsInside(schema, {col, row, col + lastCol_, row + lastRow_});
    ByteReader in(data_);
    for (int r = row; r <= row + lastRow_; ++r)
        for (int c = col; c <= col + lastCol_; ++c) {
            const std::uint16_t code = in.U16();
            std::unique_ptr<Part> part;
            if (in.ok() && code != kEmptyCellCode) {
                part = CreatePart(code);
                if (part) part->Load(in);
                // A part whose data ran out is dropped. The reader stays failed, so this cell and
                // the remaining ones are put as empty.
                if (!in.ok()) part.reset();
            }
            schema.Put(c, r, std::move(part));
        }
}

void DeleteRegion(Schema& schema, const CellRegion& region) {
    const CellRegion r = region.Normalised();
    UnmarkPointsInside(schema, r);
    for (int col = r.col1; col <= r.col2; ++col)
        for (int row = r.row1; row <= r.row2; ++row) schema.Put(col, row, nullptr);
}

}  // namespace mivo
