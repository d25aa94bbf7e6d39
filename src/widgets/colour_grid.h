// The small tool window "Цвет": a grid of the sixteen standard colours, opened next to a colour button.
#pragma once

#include "model/canvas.h"

#include <QDialog>
#include <QToolButton>

#include <array>

namespace mivo {

// The sixteen colours in the grid's order, four a row.
const std::array<Colour, 16>& StandardColours();

class TColourGrid : public QDialog {
    Q_OBJECT
public:
    explicit TColourGrid(Colour current, QWidget* parent = nullptr);

    // The colour under the selection.
    Colour selected() const { return StandardColours()[static_cast<std::size_t>(selection_)]; }
    int selection() const { return selection_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int selection_ = 0;
};

// A button that shows its colour and lets the user pick another from the grid.
class ColourButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColourButton(Colour colour, QWidget* parent = nullptr);
    Colour colour() const { return colour_; }
    void SetColour(Colour colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Pick();
    Colour colour_;
};

}  // namespace mivo
