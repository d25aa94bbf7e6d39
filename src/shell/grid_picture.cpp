// Drawing areas of a schema into one image.
#include "shell/grid_picture.h"

#include "model/schema.h"
#include "shell/logic/schema_edits.h"
#include "shell/part_picture.h"

#include <QPainter>

#include <algorithm>

namespace mivo {

// Finds the occupied part of a schema and renders a region of cells as an image. The bounding
// rectangle grows cell by cell over the whole field, and the picture is composed from separately
// drawn squares scaled to one common cell size.
std::optional<CellRegion> OccupiedCells(const Schema& schema) {
    std::optional<CellRegion> area;
    for (int col = 0; col < kFieldSize; ++col)
        for (int row = 0; row < kFieldSize; ++row) {
            if (!schema.At(col, row)) continue;
            if (!area) area = CellRegion{col, row, col, row};
            area->col1 = std::min(area->col1, col);
            area->row1 = std::min(area->row1, row);
            area->col2 = std::max(area->col2, col);
            area->row2 = std::max(area->row2, row);
        }
    return area;
}

QImage SchemaPicture(const Schema& schema, const CellRegion& region) {
    // Puts the corners in order, so that the counts below are positive and the loops run forward.
    const CellRegion area = region.Normalised();
    const int cols = area.col2 - area.col1 + 1;
    const int rows = area.row2 - area.row1 + 1;
    // The longer side sets the cell size: 99 cells give 4096 / 99 = 41 pixels, while 200 give 20.
    // The lower bound keeps a cell from shrinking to nothing.
    const int cell = std::clamp(kMaxPicturePixels / std::max(cols, rows), 1, 41);
    QImage picture(cols * cell, rows * cell, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = area.row1; row <= area.row2; ++row)
        for (int col = area.col1; col <= area.col2; ++col) {
            const Part* part = schema.At(col, row);
            if (!part) continue;
            QImage square = PartPicture(*part, 41, {0, 0, 40, 40});
            // The view point's letter is drawn on the full 41-pixel square, so it shrinks together
            // with the part.
            if (const int point = PointOnCell(schema, col, row); point >= 0) {
                QPainter letter(&square);
                QFont font = letter.font();
                font.setPixelSize(10);
                letter.setFont(font);
                letter.setPen(Qt::black);
                // drawText takes the baseline, so adding the ascent puts the top of the text line
                // at 2.
                letter.drawText(25, 2 + letter.fontMetrics().ascent(), QString(QChar(ViewPointLetter(point))));
            }
            painter.drawImage(QRect((col - area.col1) * cell, (row - area.row1) * cell, cell, cell), square);
        }
    return picture;
}

}  // namespace mivo
