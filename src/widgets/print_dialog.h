// The shared print dialog "Настройка печати" (TForm5): printer, orientation, object, copies and the
// placement of the picture on the sheet; the window that prints draws, the dialog only places.
#pragma once

#include "widgets/plot/print_placement.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QPushButton;
class QRadioButton;
class QRect;
class QSpinBox;

namespace mivo {

class SheetPreview;

enum class PrintRequest {
    Visible = 0,
    All = 1,
    Selection = 2,
    VisibleRect = 3,
    AllRect = 4,
    SelectionRect = 5,
    Legend = 6
};

// A window that can print: it draws a request into a rectangle of the painter, or reports in `rect`
// the natural rectangle of what a request 3 to 5 names. Requests it does not support are ignored.
class PrintSource {
public:
    virtual ~PrintSource() = default;
    virtual void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) = 0;
};

// What the printing window offers; set by it before it opens the dialog.
struct PrintOffer {
    PrintSource* source = nullptr;
    QString title;  // the job's document name, at most 64 characters
    bool allowAll = true;
    bool allowSelection = false;
    bool allowLegend = false;
    bool allowMonochrome = true;
    bool resizable = true;
};

// The choices kept while the program runs; black and white follows the "Color Printer" setting.
struct PrintChoices {
    int printObject = 0;  // 0 visible part, 1 all, 2 selection
    bool printLandscape = false;
    bool printLegend = true;
    Placement placement;
};
inline PrintChoices printChoices;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(const PrintOffer& offer, QWidget* parent = nullptr);
    ~TForm5() override;

    // The printer list: the installed printers, then a PDF file, which is always there.
    QComboBox* printerList() const { return printers_; }
    // The PDF file to print into when that entry is chosen; asked for when empty.
    QLineEdit* pdfFileEdit() const { return pdfFile_; }
    QPushButton* printButton() const { return print_; }
    SheetPreview* preview() const { return preview_; }

    // Prints the picture as the dialog is set; false (after a message) when the job could not be done.
    bool Print();

    // Draws the job on a printer that has been set up (or a PDF writer set like it), as "Печать" does;
    // false when the printer could not take it.
    bool PrintOn(QPagedPaintDevice& printer);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pdfChosen() const;
    bool PrintToPdf(const QString& path);
    void ChoosePrinter();
    void ChooseOrientation();
    void ApplyProportions();
    void PrinterSetup();
    SheetLayout Layout() const;
    QRect NaturalRect(PrintRequest request) const;
    int ChosenObject() const;
    void SetHelpContexts();

    PrintOffer offer_;
    // The chosen printer with what its setup dialog set.
    std::unique_ptr<QPrinter> printer_;
    SheetPreview* preview_;
    QPushButton* fullPage_;
    QPushButton* proportional_;
    QRadioButton* visible_;
    QRadioButton* all_;
    QRadioButton* selection_;
    QCheckBox* landscape_;
    QCheckBox* legend_;
    QCheckBox* blackWhite_;
    QComboBox* printers_;
    QPushButton* setup_;
    QLineEdit* pdfFile_;
    QPushButton* browse_;
    QSpinBox* copies_;
    QPushButton* print_;
};

}  // namespace mivo
