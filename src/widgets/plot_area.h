// The plot area of a result window: shows the picture the window drew and reports the mouse.
#pragma once

#include <QImage>
#include <QWidget>

namespace mivo {

class PlotArea : public QWidget {
    Q_OBJECT
public:
    explicit PlotArea(QWidget* parent = nullptr);

    void SetPicture(QImage picture);
    const QImage& picture() const { return picture_; }

signals:
    // The left button pressed or dragged at `at`.
    void readout(QPoint at);
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture_;
};

}  // namespace mivo
