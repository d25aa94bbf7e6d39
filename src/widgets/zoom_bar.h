// A zoom bar: a two-ended range selector drawn as a raised stretch with grip chevrons.
#pragma once

#include "widgets/plot/zoom_bar_model.h"

#include <QWidget>

namespace mivo {

class ZoomBar : public QWidget {
    Q_OBJECT
public:
    explicit ZoomBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    const ZoomBarModel& model() const { return model_; }
    // Places the ends without signalling.
    void SetEnds(int low, int high);

signals:
    // The user moved an end.
    void rangeChanged(int low, int high);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int Along(const QPointF& position) const;
    int Length() const;

    Qt::Orientation orientation_;
    ZoomBarModel model_;
};

}  // namespace mivo
