// The picture of the fuzzy block on the variables page: a connection on each side, the output side's
// arrow pointing out; a click in a side's band makes it the output side.
#pragma once

#include <QWidget>

#include <optional>

namespace mivo {

class BlockSidesPicture : public QWidget {
    Q_OBJECT
public:
    explicit BlockSidesPicture(QWidget* parent = nullptr);

    int outputSide() const { return outputSide_; }
    void SetOutputSide(int side);
    // The side (0 top, 1 left, 2 bottom, 3 right) whose 40-pixel band holds the point, if any.
    std::optional<int> SideAt(QPoint point) const;

signals:
    void outputSideChanged(int side);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int outputSide_ = 3;
};

}  // namespace mivo
