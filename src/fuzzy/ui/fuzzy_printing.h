// Printing from the fuzzy editor: the membership plots and the rule text through the shared print dialog.
#pragma once

#include "fuzzy/ui/function_plot.h"
#include "widgets/print_dialog.h"

#include <QStringList>

#include <vector>

namespace mivo {

// Request 0: the plot of the current variable; request 1: one strip per named variable, each 5 pixels
// short of the next; requests 3 and 4 their natural sizes.
class FunctionsPrintSource : public PrintSource {
public:
    // `plots` holds the content of every named variable's plot; `current` indexes it (-1: none).
    FunctionsPrintSource(std::vector<FunctionPlotContent> plots, int current)
        : plots_(std::move(plots)), current_(current) {}
    void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) override;

private:
    std::vector<FunctionPlotContent> plots_;
    int current_;
};

// Request 1: every line; request 2: the lines the selection touches; requests 3 and 5 a rectangle as
// wide as the longest of them has characters and three units high per line.
class RulesPrintSource : public PrintSource {
public:
    RulesPrintSource(QStringList lines, int firstSelected, int lastSelected)
        : lines_(std::move(lines)), first_(firstSelected), last_(lastSelected) {}
    void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) override;

private:
    QStringList Chosen(PrintRequest request) const;

    QStringList lines_;
    int first_, last_;
};

// Opens the print dialog for `source` titled `title`, with its object choices named `visible` and
// `all` (an empty `visible` disables that choice and chooses "all").
void OpenPrintDialog(PrintSource& source, const QString& title, const QString& visible, const QString& all,
                     bool allowSelection, QWidget* parent);

}  // namespace mivo
