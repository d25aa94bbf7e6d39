// Rendering parts into images through the QPainter canvas.
#include "shell/part_picture.h"

#include "model/part_registry.h"
#include "shell/qt_canvas.h"

#include <QPainter>

namespace mivo {

QImage PartPicture(const Part& part, int size, const Rect& partRect) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    QtCanvas canvas(painter);
    part.Draw(partRect, canvas);
    return image;
}

QImage PaletteIcon(TypeCode type) {
    const auto part = CreatePart(type);
    if (!part) return {};
    return PartPicture(*part, 41, {0, 0, 38, 38});
}

}  // namespace mivo
