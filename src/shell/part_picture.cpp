// Rendering parts into images through the QPainter canvas.
#include "shell/part_picture.h"

#include "model/part_registry.h"
#include "widgets/qt_canvas.h"

#include <QPainter>
#include <QPixmap>

namespace mivo {

// Draws a part on a white image through QtCanvas. The device pixel ratio is set before painting,
// so coordinates stay in logical pixels: size 41 at ratio 2 gives 82 by 82 device pixels with an
// unchanged partRect.
QImage PartPicture(const Part& part, int size, const Rect& partRect, qreal pixelRatio) {
    QImage image(QSize(size, size) * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    QtCanvas canvas(painter);
    part.Draw(partRect, canvas);
    return image;
}

QIcon PaletteIcon(TypeCode type) {
    // The part is only needed for drawing; an unknown type yields an empty icon.
    const auto part = CreatePart(type);
    if (!part) return {};
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(QPixmap::fromImage(PartPicture(*part, 41, {0, 0, 38, 38}, ratio)));
    return icon;
}

}  // namespace mivo
