// The report windows of a hodograph.
#include "analysis/ui/godo_reports.h"

#include "analysis/closed_loop_report.h"
#include "analysis/popov.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

// Shows finished analysis results as plain text, in a modal list of report lines and in a floating
// window with the three texts of the Popov criterion. Both constructors copy their texts into
// labels, so the result passed in need not outlive the call, and a shown window does not follow
// later changes to it. TForm7 also keeps its lines in lines_, in display order, and sets the first
// in bold as a heading.
TForm7::TForm7(const ClosedLoopReport& report, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("О замкнутой системе"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    for (const std::string& line : ClosedLoopReportLines(report)) {
        lines_.append(QString::fromStdString(line));
        auto* label = new QLabel(lines_.back(), this);
        label->setAccessibleName(label->text());
        if (lines_.size() == 1) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        layout->addWidget(label);
    }
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

// A separate tool window that stays above the others, so the verdict remains readable beside the
// plot. Its three texts arrive ready-made in the result; nothing is evaluated here.
TPopovWnd::TPopovWnd(const PopovResult& result, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Критерий Попова"));
    setAccessibleName(windowTitle());
    setAutoFillBackground(true);
    // Only the background role of this window's own palette changes, to the tooltip colour of the
    // current theme.
    QPalette info = palette();
    info.setColor(QPalette::Window, info.color(QPalette::ToolTipBase));
    setPalette(info);
    const QString captions[3] = {QStringLiteral("Нелинейность:"), QStringLiteral("Прямая Попова:"),
                                 QStringLiteral("Вывод:")};
    const std::string texts[3] = {result.nonlinearityText, result.lineText, result.conclusionText};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(captions[i], this);
        results_[static_cast<std::size_t>(i)] = new QLabel(QString::fromStdString(texts[i]), this);
        QLabel* text = results_[static_cast<std::size_t>(i)];
        text->setStyleSheet(QStringLiteral("color: red"));
        text->setAccessibleName(text->text());
        caption->setAccessibleName(caption->text());
        grid->addWidget(caption, i, 0);
        grid->addWidget(text, i, 1);
    }
}

}  // namespace mivo
