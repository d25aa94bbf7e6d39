// The print dialog: its controls, the placement on the preview and the print job.
#include "widgets/print_dialog.h"

#include "model/canvas.h"
#include "model/user_interface.h"
#include "platform/output_file.h"
#include "widgets/help_window.h"
#include "widgets/logic/settings.h"
#include "widgets/sheet_preview.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivo {

namespace {
// Lets the user place a picture on a sheet preview, choose what to print and where, and runs the
// job on a printer or into a PDF file. The constructor fills the controls from the offer and from
// printChoices, and Print writes the choices back before it draws. Layout and NaturalRect supply
// the sizes that the placement arithmetic needs. Both kinds of output end in PrintOn, which has
// the offer's source paint the picture and, when chosen, the legend.
const char* const kHelpProperty = "mivoHelpContext";
constexpr int kMaxTitle = 64;

// The number is kept as a dynamic property of the widget, where keyPressEvent finds it when F1 is
// pressed.
void SetHelp(QWidget* widget, int context) { widget->setProperty(kHelpProperty, context); }
}  // namespace

// Defined here, where QPrinter is a complete type, because std::unique_ptr needs that to delete
// printer_.
TForm5::~TForm5() = default;

TForm5::TForm5(const PrintOffer& offer, QWidget* parent)
    : QDialog(parent), offer_(offer), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowTitle(QStringLiteral("Настройка печати"));

    auto* placementBox = new QGroupBox(QStringLiteral("Расположение"));
    preview_ = new SheetPreview;
    fullPage_ = new QPushButton(QStringLiteral("На всю страницу"));
    proportional_ = new QPushButton(QStringLiteral("Пропорционально"));
    auto* placementLayout = new QVBoxLayout(placementBox);
    placementLayout->addWidget(preview_, 0, Qt::AlignHCenter);
    placementLayout->addWidget(fullPage_);
    placementLayout->addWidget(proportional_);

    auto* objectBox = new QGroupBox(QStringLiteral("Объект печати"));
    visible_ = new QRadioButton(QStringLiteral("Только видимую часть"));
    all_ = new QRadioButton(QStringLiteral("Все"));
    selection_ = new QRadioButton(QStringLiteral("Выделенную часть"));
    auto* objectLayout = new QVBoxLayout(objectBox);
    for (QRadioButton* b : {visible_, all_, selection_}) objectLayout->addWidget(b);

    landscape_ = new QCheckBox(QStringLiteral("Печать вертикально"));
    legend_ = new QCheckBox(QStringLiteral("Аннотация для графиков"));
    blackWhite_ = new QCheckBox(QStringLiteral("Черно-белая картинка"));

    printers_ = new QComboBox;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) printers_->addItem(info.printerName());
    // The PDF entry must stay the last one: pdfChosen recognises it by its position, not by its
    // text.
    printers_->addItem(QStringLiteral("Файл PDF"));
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    // findText gives -1 for a default printer that is not in the list, and the max turns that into
    // the first entry. With no printers at all, entry 0 is the PDF file.
    printers_->setCurrentIndex(defaultPrinter.isEmpty() ? 0 : std::max(0, printers_->findText(defaultPrinter)));
    setup_ = new QPushButton(QStringLiteral("Настройка"));
    pdfFile_ = new QLineEdit;
    pdfFile_->setAccessibleName(QStringLiteral("Файл"));
    browse_ = new QPushButton(QStringLiteral("..."));
    copies_ = new QSpinBox;
    copies_->setRange(1, 100000);
    copies_->setValue(1);
    copies_->setAccessibleName(QStringLiteral("Кол-во копий"));
    print_ = new QPushButton(QStringLiteral("Печать"));
    print_->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Закрыть"));

    auto* right = new QGridLayout;
    right->addWidget(objectBox, 0, 0, 1, 3);
    right->addWidget(landscape_, 1, 0, 1, 3);
    right->addWidget(legend_, 2, 0, 1, 3);
    right->addWidget(blackWhite_, 3, 0, 1, 3);
    right->addWidget(new QLabel(QStringLiteral("Печать на принтере:")), 4, 0, 1, 3);
    right->addWidget(printers_, 5, 0, 1, 2);
    right->addWidget(setup_, 5, 2);
    right->addWidget(new QLabel(QStringLiteral("Файл:")), 6, 0);
    right->addWidget(pdfFile_, 6, 1);
    right->addWidget(browse_, 6, 2);
    right->addWidget(new QLabel(QStringLiteral("Кол-во копий:")), 7, 0);
    right->addWidget(copies_, 7, 1, 1, 2);
    right->setRowStretch(8, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(close);
    right->addLayout(buttons, 9, 0, 1, 3);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(placementBox, 0, Qt::AlignTop);
    layout->addLayout(right);
    SetHelpContexts();
    SetHelp(placementBox, 112);
    SetHelp(objectBox, 501);

    // Opening: the request's choices, falling back to the visible part when a choice is not offered.
    fullPage_->setEnabled(offer_.resizable);
    proportional_->setEnabled(offer_.resizable);
    all_->setEnabled(offer_.allowAll);
    selection_->setEnabled(offer_.allowSelection);
    // The stored number is used only if this offer allows it: a remembered 2 without
    // allowSelection becomes 0, the visible part, so a disabled button is never the checked one.
    const int object =
        (printChoices.printObject == 1 && offer_.allowAll) || (printChoices.printObject == 2 && offer_.allowSelection)
            ? printChoices.printObject
            : 0;
    (object == 1 ? all_ : object == 2 ? selection_ : visible_)->setChecked(true);
    landscape_->setChecked(printChoices.printLandscape);
    legend_->setEnabled(offer_.allowLegend);
    legend_->setChecked(offer_.allowLegend && printChoices.printLegend);
    blackWhite_->setEnabled(offer_.allowMonochrome);
    // The setting tells whether the printer has colour, so the box shows its opposite; Print turns
    // it round again when storing it.
    blackWhite_->setChecked(offer_.allowMonochrome && !workbenchSettings.colourPrinter);
    preview_->SetPlacement(printChoices.placement);
    preview_->SetLayout(Layout());
    if (offer_.resizable) ApplyProportions();
    // The signals are connected further down, so choosing the entry above has not run this handler
    // yet. The call gives printer_ its name and sets the state of the PDF controls.
    ChoosePrinter();

    connect(fullPage_, &QPushButton::clicked, this, [this] { preview_->SetPlacement(FullPage(Layout())); });
    connect(proportional_, &QPushButton::clicked, this, &TForm5::ApplyProportions);
    for (QRadioButton* b : {visible_, all_, selection_})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (offer_.resizable) ApplyProportions();
        });
    // toggled, unlike clicked, also fires on setChecked, so an orientation taken over by
    // PrinterSetup reaches the preview and printChoices too.
    connect(landscape_, &QCheckBox::toggled, this, &TForm5::ChooseOrientation);
    connect(printers_, &QComboBox::currentIndexChanged, this, &TForm5::ChoosePrinter);
    connect(setup_, &QPushButton::clicked, this, &TForm5::PrinterSetup);
    connect(browse_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Печать в файл PDF"), pdfFile_->text(),
                                                          QStringLiteral("Файл PDF (*.pdf)"));
        if (!path.isEmpty()) pdfFile_->setText(path);
    });
    connect(print_, &QPushButton::clicked, this, &TForm5::Print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the opening placement is set, so that setting up the dialog does not write
    // to printChoices through this handler.
    connect(preview_, &SheetPreview::placementChanged, this,
            [this] { printChoices.placement = preview_->placement(); });
}

void TForm5::SetHelpContexts() {
    SetHelp(preview_, 112);
    SetHelp(fullPage_, 100);
    SetHelp(proportional_, 101);
    SetHelp(visible_, 102);
    SetHelp(all_, 103);
    SetHelp(selection_, 104);
    SetHelp(landscape_, 105);
    SetHelp(legend_, 106);
    SetHelp(blackWhite_, 107);
    SetHelp(printers_, 108);
    SetHelp(setup_, 109);
    SetHelp(copies_, 110);
    SetHelp(print_, 111);
}

void TForm5::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F1) return QDialog::keyPressEvent(event);
    // The search climbs from the focused widget through its parents, so a control without a number
    // of its own takes that of its group box. If none is found, or nothing has the focus, the
    // general number 112 is shown.
    for (QWidget* w = focusWidget(); w; w = w->parentWidget()) {
        const QVariant context = w->property(kHelpProperty);
        if (context.isValid()) return ShowHelp(context.toInt());
    }
    ShowHelp(112);
}

// With two printers the list holds three entries and index 2 is the PDF file.
bool TForm5::pdfChosen() const { return printers_->currentIndex() == printers_->count() - 1; }

void TForm5::ChoosePrinter() {
    if (!pdfChosen()) {
        // A PDF job leaves printer_ in PdfFormat, so going back to a real printer has to restore
        // the native format.
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(printers_->currentText());
    }
    setup_->setEnabled(!pdfChosen());
    pdfFile_->setEnabled(pdfChosen());
    browse_->setEnabled(pdfChosen());
    preview_->update();
}

void TForm5::ChooseOrientation() {
    printChoices.printLandscape = landscape_->isChecked();
    preview_->SetLayout(Layout());
}

SheetLayout TForm5::Layout() const {
    SheetLayout layout;
    layout.landscape = landscape_->isChecked();
    layout.resizable = offer_.resizable;
    // A resizable picture needs no natural size here, so the source is asked only for a fixed one.
    // ApplyLimits takes that size as the rectangle's width and height.
    if (!layout.resizable) {
        const QRect natural = NaturalRect(PrintRequest::VisibleRect);
        layout.naturalWidth = natural.width();
        layout.naturalHeight = natural.height();
    }
    return layout;
}

// The source reports the size by changing the rectangle passed to it. Without a source the
// rectangle stays empty, with width and height 0, and Proportional then applies nothing but the
// limits.
QRect TForm5::NaturalRect(PrintRequest request) const {
    QRect rect;
    if (offer_.source) {
        // Asking for a size draws nothing: any painter will do.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        offer_.source->PrintPicture(painter, request, rect);
    }
    return rect;
}

// The numbers serve two purposes: they are stored in printChoices.printObject and cast to
// PrintRequest, so they must keep matching that enumeration.
int TForm5::ChosenObject() const { return all_->isChecked() ? 1 : selection_->isChecked() ? 2 : 0; }

void TForm5::ApplyProportions() {
    // Adding 3 turns the request that draws an object into the one that asks for its size: 0, 1
    // and 2 become 3, 4 and 5. The cast relies on PrintRequest listing both groups in the same
    // order.
    const QRect natural = NaturalRect(static_cast<PrintRequest>(3 + ChosenObject()));
    preview_->SetPlacement(Proportional(preview_->placement(), natural.width(), natural.height(), Layout()));
}

void TForm5::PrinterSetup() {
    if (pdfChosen()) return;
    QPageSetupDialog dialog(printer_.get(), this);
    // Print sets the orientation from the check box, so a choice made in the page dialog would be
    // lost if it were not copied there.
    if (dialog.exec() == QDialog::Accepted)
        landscape_->setChecked(printer_->pageLayout().orientation() == QPageLayout::Landscape);
}

// Prepares printer_, stores the choices and runs the job. False means that the user gave no file
// name or that the job failed; only a failure shows a message.
bool TForm5::Print() {
    QPrinter& printer = *printer_;
    if (pdfChosen()) {
        QString path = pdfFile_->text();
        if (path.isEmpty())
            path = QFileDialog::getSaveFileName(this, QStringLiteral("Печать в файл PDF"), QString(),
                                                QStringLiteral("Файл PDF (*.pdf)"));
        // Leaving here, before anything is stored, keeps the earlier choices when the file dialog
        // is cancelled.
        if (path.isEmpty()) return false;
        pdfFile_->setText(path);
        printer.setOutputFormat(QPrinter::PdfFormat);
    }
    // The orientation and the title must be set before the job starts, because PrintToPdf copies
    // the page layout and the document name from printer_.
    printer.setPageOrientation(landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(copies_->value());
    printer.setDocName(offer_.title.left(kMaxTitle));

    printChoices.printObject = ChosenObject();
    printChoices.printLandscape = landscape_->isChecked();
    // A disabled box says nothing about the user's wish, so its state must not replace the stored
    // setting. The same holds for the legend below.
    if (blackWhite_->isEnabled()) workbenchSettings.colourPrinter = !blackWhite_->isChecked();
    if (legend_->isEnabled()) printChoices.printLegend = legend_->isChecked();
    if (pdfChosen() ? PrintToPdf(pdfFile_->text()) : PrintOn(printer)) return true;
    CurrentUserInterface().ShowMessage(pdfChosen() ? "Ошибка в записи файла!" : "Ошибка печати!", MessageKind::Error);
    return false;
}

// The document is made in memory and saved by the output writer: a failed job keeps the old file, and a
// device or pipe named as the file is written, not replaced.
bool TForm5::PrintToPdf(const QString& path) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    // The writer gets the printer's resolution and page layout before painting begins, since
    // PrintOn works out the page's pixel size from them.
    writer.setResolution(printer_->resolution());
    writer.setPageLayout(printer_->pageLayout());
    writer.setTitle(printer_->docName());
    writer.setCreator(printer_->creator());
    // PrintOn has to come first: its painter.end() completes the document in the buffer, and if it
    // fails, && keeps the output file from being touched. The view refers to the buffer's own
    // bytes, so pdf must outlive the call.
    return PrintOn(writer) && WriteOutputFile(path.toStdString(), std::string_view(pdf.data().constData(), pdf.size()));
}

// Draws on whatever paged device it is given, a QPrinter or the PDF writer. False without a source
// or when painting cannot begin or end properly.
bool TForm5::PrintOn(QPagedPaintDevice& printer) {
    QPainter painter;
    if (!offer_.source || !painter.begin(&printer)) return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
    // The preview rectangle is scaled to the page's paintable pixels: on a portrait page 990 x
    // 1400, the placement 43, 6, 142, 70 becomes 0, 0, 990, 640.
    const Rect mapped = MapToPrinter(preview_->placement(), landscape_->isChecked(), page.width(), page.height());
    QRect target(mapped.left, mapped.top, mapped.Width(), mapped.Height());

    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // This flag is not local to the job, so it is set just for the drawing and cleared before the
    // function ends; left on, it would carry over to later drawing.
    monochrome = blackWhite_->isEnabled() && blackWhite_->isChecked();
    if (offer_.resizable) {
        // The clip keeps a resizable picture inside its rectangle. The restore after drawing lifts
        // it again, because the legend lies below that rectangle and would otherwise be cut away.
        painter.save();
        painter.setClipRect(target);
    }
    offer_.source->PrintPicture(painter, static_cast<PrintRequest>(ChosenObject()), target);
    if (offer_.resizable) painter.restore();
    if (legend_->isEnabled() && legend_->isChecked()) {
        // The font is measured on the output device, not on the screen, because the same 10 points
        // take far more pixels at a printer's resolution.
        const int textHeight = QFontMetrics(font, &printer).height();
        // QRect::bottom() is the last row inside the rectangle, so the + 1 puts the legend
        // directly below: a picture with top 0 and height 640 has bottom 639, and the legend
        // starts at 640.
        QRect legendRect(target.left(), target.bottom() + 1, target.width(), 4 * textHeight);
        offer_.source->PrintPicture(painter, PrintRequest::Legend, legendRect);
    }
    monochrome = false;
    return painter.end();
}

}  // namespace mivo
