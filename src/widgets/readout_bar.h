// The status bar of a plot window: the time under the mouse and, per recorded point, a colour
// swatch and the value of its scale at the mouse height.
#pragma once

#include "model/canvas.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

namespace mivo {

class ReadoutBar : public QWidget {
    Q_OBJECT
public:
    struct Panel {
        char letter;
        Colour colour;
        QString value;
    };

    explicit ReadoutBar(QWidget* parent = nullptr);

    void SetPanels(std::vector<Panel> panels);
    void SetTime(const QString& time);
    void SetValue(std::size_t panel, const QString& value);
    const std::vector<Panel>& panels() const { return panels_; }
    QString timeText() const { return time_; }
    // The text of a point's panel: five blanks, its letter, a colon and the value.
    static QString PanelText(const Panel& panel);
    // `font` made narrower, then smaller (to two thirds at most), until `text` fits `width` pixels: the
    // panels keep their widths whatever the screen's font.
    static QFont FittedFont(const QFont& font, const QString& text, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString time_;
    std::vector<Panel> panels_;
};

}  // namespace mivo
