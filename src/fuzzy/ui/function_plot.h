// A plot of one fuzzy variable's membership functions: the editing look (white or silver, the current
// function red with its points) and the debugger's (black, green functions, the output shapes in yellow).
#pragma once

#include "fuzzy/editor_rules.h"
#include "fuzzy/inference.h"

#include <QWidget>

namespace mivo {

struct FunctionPlotContent {
    const FuzzyModel* model = nullptr;
    std::size_t variable = 0;
    double from = -1.2, to = 1.2;
    int currentFunction = -1;                      // index into the model's functions, -1 for none
    const AccumulatorList* accumulated = nullptr;  // the debugger's shapes
    bool bold = true;
    bool monochrome = false;
};

void DrawEditingPlot(QPainter& painter, const QRect& rect, const FunctionPlotContent& content);
void DrawDebuggerPlot(QPainter& painter, const QRect& rect, const FunctionPlotContent& content);

class FunctionPlot : public QWidget {
    Q_OBJECT
public:
    enum class Look { Editing, Debugger };

    FunctionPlot(Look look, QWidget* parent = nullptr);

    FunctionPlotContent& content() { return content_; }
    const FunctionPlotContent& content() const { return content_; }
    PlotMapping Mapping() const;

signals:
    void pressed(QPoint position);
    void dragged(QPoint position);
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Look look_;
    FunctionPlotContent content_;
    bool pressed_ = false;
};

}  // namespace mivo
