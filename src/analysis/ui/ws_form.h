// The window "Передаточная функция W(S)" (TWSForm): W(s) of a chosen contour as a typeset formula in
// polynomial or factored form, copied as text or picture and printed.
#pragma once

#include "widgets/print_dialog.h"
#include "widgets/printable_window.h"

#include <QImage>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace mivo {

class ContourLists;
class ResultHost;

class TWSForm : public QWidget, public PrintSource, public PrintableWindow {
    Q_OBJECT
public:
    // The view type comes from the settings ("W(S)", "Type").
    explicit TWSForm(ResultHost& host, QWidget* parent = nullptr);

    // "Вывести": W(s) of the chosen contour in the chosen form; false when the points are the same or
    // the derivation failed (its fault is shown in the error window).
    bool Output();
    // 0 polynomial form, 1 factored form; kept in the settings.
    int viewType() const;
    void SetViewType(int type);

    void Print() override;
    bool CanPrint() const override { return !text_.isEmpty(); }
    void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) override;
    void CopyText();
    void CopyPicture();

    // The text of the last output and its picture.
    const QString& formulaText() const { return text_; }
    const QImage& formulaPicture() const { return picture_; }

    ContourLists* contour() const { return contour_; }
    QRadioButton* polynomialButton() const { return polynomial_; }
    QRadioButton* factoredButton() const { return factored_; }
    QPushButton* outputButton() const { return output_; }
    QPushButton* printButton() const { return print_; }
    QMenu* contextMenu() const { return menu_; }

signals:
    // A formula was put out: the window can now be printed.
    void formulaShown();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Render();

    ResultHost& host_;
    QScrollArea* scroll_;
    QLabel* formula_;
    ContourLists* contour_;
    QRadioButton* polynomial_;
    QRadioButton* factored_;
    QLabel* polynomialPicture_;
    QLabel* factoredPicture_;
    QPushButton* output_;
    QPushButton* print_;
    QMenu* menu_;
    QList<QAction*> outputActions_;
    QString text_;
    QImage picture_;
};

}  // namespace mivo
