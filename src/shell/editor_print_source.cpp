// The pictures of the editor's cells for the print dialog.
#include "shell/editor_print_source.h"

#include "shell/grid_picture.h"
#include "shell/mdi_child.h"

#include <QPainter>

#include <optional>

namespace mivo {
namespace {

// Serves the print dialog's requests, which come in pairs: one asks for the size of an area, the
// other for its drawing. Both requests of a pair map to the same area here, and the legend maps to
// none. PrintPicture then turns the area into a cell region and renders it.
std::optional<PictureArea> AreaOf(PrintRequest request) {
    switch (request) {
    case PrintRequest::Visible:
    case PrintRequest::VisibleRect: return PictureArea::Visible;
    case PrintRequest::All:
    case PrintRequest::AllRect: return PictureArea::All;
    case PrintRequest::Selection:
    case PrintRequest::SelectionRect: return PictureArea::Selection;
    case PrintRequest::Legend: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void EditorPrintSource::PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) {
    const auto area = AreaOf(request);
    if (!area) return;
    const std::optional<CellRegion> region = editor_.PictureRegion(*area);
    if (!region) return;
    // The picture is rendered even when just its size is wanted, so both answers come from the
    // same calculation. Three columns by two rows at 41 pixels report 123 by 82.
    const QImage picture = SchemaPicture(editor_.schema(), *region);
    if (request == PrintRequest::VisibleRect || request == PrintRequest::AllRect ||
        request == PrintRequest::SelectionRect) {
        rect = picture.rect();
        return;
    }
    // Drawing into a rectangle scales the picture to the caller's size.
    painter.drawImage(rect, picture);
}

}  // namespace mivo
