// The region buffer behind the editor's cut, copy and paste of rectangular blocks of cells.
#pragma once

#include <cstdint>
#include <vector>

namespace mivo {

class Schema;

// A rectangle of cells given by two opposite corners, in either order; parts outside the field are ignored.
struct CellRegion {
    int col1 = 0;
    int row1 = 0;
    int col2 = 0;
    int row2 = 0;

    // Corners ordered and clipped to the field.
    CellRegion Normalised() const;
    bool Contains(int col, int row) const;
};

class CellBuffer {
public:
    // Replaces the content with the region: per cell, row by row and within a row column by column,
    // a u16 type code and the part's payload, or kEmptyCellCode for an empty cell.
    void CopyRegion(const Schema& schema, const CellRegion& region);
    // True when there is content and it fits into the field with its top-left corner at (col, row).
    bool CanPaste(int col, int row) const;
    // Unmarks the view points inside the target, then replaces every target cell with a fresh part
    // made from the buffer. The content stays for further pastes.
    void PasteRegion(Schema& schema, int col, int row) const;

    bool HasData() const { return hasData_; }
    std::uint16_t lastCol() const { return lastCol_; }
    std::uint16_t lastRow() const { return lastRow_; }
    const std::vector<std::uint8_t>& data() const { return data_; }

private:
    std::uint16_t lastCol_ = 0;
    std::uint16_t lastRow_ = 0;
    bool hasData_ = false;
    std::vector<std::uint8_t> data_;
};

// The program's buffer, shared by all editor windows.
inline CellBuffer cellBuffer;

// Unmarks the view points inside the region and destroys its parts.
void DeleteRegion(Schema& schema, const CellRegion& region);

}  // namespace mivo
