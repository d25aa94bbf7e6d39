// The small picture of the sheet in the print dialog, on which the user moves and sizes the placement.
#pragma once

#include "widgets/plot/print_placement.h"

#include <QWidget>

namespace mivo {

class SheetPreview : public QWidget {
    Q_OBJECT
public:
    explicit SheetPreview(QWidget* parent = nullptr);

    const Placement& placement() const { return placement_; }
    void SetPlacement(const Placement& placement);
    const SheetLayout& layout() const { return layout_; }
    // A new orientation or natural size: the limits are applied again.
    void SetLayout(const SheetLayout& layout);

signals:
    void placementChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowHitCursor(Grip grip);

    Placement placement_;
    SheetLayout layout_;
    Grip drag_ = Grip::None;
    Point moveOffset_;
};

}  // namespace mivo
