// Printing to PDF, the sheet preview and the about box.
#include "print_dialog_test.h"

#include "model/run_state.h"
#include "shell/mdi_child.h"
#include "support/verify_named.h"
#include "views/about_box.h"
#include "views/tht_form.h"
#include "views/tht_setup_dlg.h"
#include "views/transient_command.h"
#include "views_test_support.h"
#include "widgets/logic/settings.h"
#include "widgets/print_dialog.h"
#include "widgets/sheet_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace mivo {

namespace {

// Returns the window once its first page is finished, or null when no window opens or 20 s pass.
// The dialog's acceptance is arranged first because StartTransientResponse brings the dialog up
// itself; the spy can come after, since the page finishes later, from the event loop.
ThtForm* StartLoop(TMDIChild& editor) {
    testing::DrawFirstOrderLoop(editor, true);
    testing::WhenModal<ThtSetupDlg>([](ThtSetupDlg* dialog) { dialog->accept(); });
    ThtForm* form = StartTransientResponse(editor);
    if (!form) return nullptr;
    QSignalSpy done(form, &ThtForm::pageDone);
    return done.wait(20000) ? form : nullptr;
}

// The offer keeps a pointer to the window, so the window must outlive the dialog built from it.
PrintOffer TransientOffer(ThtForm& form) {
    PrintOffer offer;
    offer.source = &form;
    offer.title = QStringLiteral("Переходный процесс");
    offer.allowLegend = true;
    return offer;
}

// Prints through the dialog's "Печать" into a PDF file and returns its page descriptions.
QByteArray PrintToPdf(TForm5& dialog, const QString& path) {
    // The PDF entry is the last one, after whatever printers the machine has, so count - 1 finds
    // it everywhere.
    dialog.printerList()->setCurrentIndex(dialog.printerList()->count() - 1);
    dialog.pdfFileEdit()->setText(path);
    // The file is read right after the click, which relies on printing being finished when the
    // click returns.
    QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
    return testing::PdfContent(path);
}

// Colour operators of a PDF page: "r g b RG" strokes and "r g b rg" fills.
bool HasColour(const QByteArray& content, const char* rgb, bool stroke) {
    // RG and rg set an RGB colour; SCN and scn set one in the current colour space, so either form
    // counts.
    return content.contains(QByteArray(rgb) + (stroke ? " RG" : " rg")) ||
           content.contains(QByteArray(rgb) + (stroke ? " SCN" : " scn"));
}

}  // namespace

// Qt Test runs this before each test function. The settings, print choices and end time are
// globals that the tests and dialogs change, so without the reset a test would depend on those
// before it.
void PrintDialogTest::init() {
    workbenchSettings = WorkbenchSettings{};
    workbenchSettings.colourPrinter = true;
    printChoices = PrintChoices{};
    endTime = 10.0;
}

// Strokes and fills tell the two parts of the page apart: a red stroke comes from a curve, a red
// fill from the legend.
void PrintDialogTest::printsTheTransientWindowToPdfWithItsLegend() {
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    ThtForm* form = StartLoop(editor);
    QVERIFY(form);
    TForm5 dialog(TransientOffer(*form));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройка печати"));
    testing::VerifyNamed(dialog);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("h.pdf"));
    const QByteArray content = PrintToPdf(dialog, path);
    QVERIFY(QFileInfo(path).size() > 1000);
    QVERIFY(!content.isEmpty());
    // The curves of A (red), B (green) and C (blue) as strokes, the legend's swatches as fills.
    QVERIFY(HasColour(content, "1 0 0", true));
    QVERIFY(HasColour(content, "0 0 1", true));
    QVERIFY(HasColour(content, "1 0 0", false));
    QVERIFY(HasColour(content, "0 0 1", false));
    // The curve is a path of many segments, not a handful.
    QVERIFY(content.count(" l\n") > 300);

    // Without the legend, no swatches.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("Аннотация для графиков")) box->setChecked(false);
    // A second file from the same dialog, so the first print cannot be mistaken for this one.
    const QByteArray plain = PrintToPdf(dialog, folder.filePath(QStringLiteral("plain.pdf")));
    QVERIFY(HasColour(plain, "1 0 0", true));
    // The red stroke is still there, so the missing fill means that the legend went and not the
    // whole picture.
    QVERIFY(!HasColour(plain, "1 0 0", false));
    // The box's state has reached the shared printChoices, which outlives this dialog.
    QVERIFY(!printChoices.printLegend);
}

void PrintDialogTest::blackAndWhitePrintsHaveNoColour() {
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    ThtForm* form = StartLoop(editor);
    QVERIFY(form);
    workbenchSettings.colourPrinter = false;  // "Черно-белая картинка" checked
    TForm5 dialog(TransientOffer(*form));
    QTemporaryDir folder;
    const QByteArray content = PrintToPdf(dialog, folder.filePath(QStringLiteral("bw.pdf")));
    // The checks below look for absent colours and would pass on an empty page.
    QVERIFY(!content.isEmpty());
    QVERIFY(!HasColour(content, "1 0 0", true));
    QVERIFY(!HasColour(content, "0 0 1", true));
    // Drawing goes black while this global is set, so a print that left it on would also blacken
    // what is drawn later.
    QVERIFY(!monochrome);
}

void PrintDialogTest::previewGesturesMoveAndSizeThePlacement() {
    SheetPreview preview;
    preview.SetLayout({false, true, 0, 0});
    preview.SetPlacement({60, 20, 120, 80});
    // The press falls on the placement's own corner, (60, 20). Events built by hand give exact
    // positions and button states without showing the widget.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 20), QPointF(), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&preview, &press);
    // A move has no button that caused it; the held left button is in the second argument, and the
    // release below has them the other way round.
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&preview, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), QPointF(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&preview, &release);
    // The drag asks for (0, 0) but the corner stops at (43, 6), 17 and 14 pixels from where it
    // began; the last two numbers stay as they were.
    QCOMPARE(preview.placement(), (Placement{43, 6, 120, 80}));

    // The picture of the sheet: blue around, white printable area, green placement.
    const QImage shot = preview.grab().toImage();
    QCOMPARE(shot.pixelColor(2, 2), QColor(0, 0, 255));
    QCOMPARE(shot.pixelColor(130, 120), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(80, 50), QColor(0, 128, 0));

    // Landscape: "На всю страницу" fills the wide sheet.
    printChoices = PrintChoices{};
    TForm5 dialog(PrintOffer{});
    // The orientation is set before the button is clicked, because the full-page placement depends
    // on it.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("Печать вертикально")) box->setChecked(true);
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("На всю страницу")) button->click();
    // The preview and the stored choices must agree.
    QCOMPARE(dialog.preview()->placement(), (Placement{7, 33, 168, 127}));
    QCOMPARE(printChoices.placement, (Placement{7, 33, 168, 127}));
    QVERIFY(printChoices.printLandscape);
}

void PrintDialogTest::choicesNotOfferedFallBackToTheVisiblePart() {
    printChoices.printObject = 2;  // a selection printed from an editor before
    PrintOffer offer;
    offer.allowSelection = false;
    // The stored choice of 2 has to be in place before this line, as the dialog picks its radio
    // button while it is built.
    TForm5 dialog(offer);
    for (QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
        if (button->text() == QStringLiteral("Только видимую часть")) QVERIFY(button->isChecked());
        if (button->text() == QStringLiteral("Выделенную часть")) QVERIFY(!button->isEnabled());
    }
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("Аннотация для графиков")) QVERIFY(!box->isEnabled());
    // The PDF entry is always there, so printing works without installed printers.
    QCOMPARE(dialog.printerList()->itemText(dialog.printerList()->count() - 1), QStringLiteral("Файл PDF"));
}

void PrintDialogTest::aboutBoxLinksOpenThroughTheDesktop() {
    // Qt calls the handler by name, so OpenUrl has to stay a slot taking a QUrl. Without the
    // handlers the clicks would start a real mail program and browser.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "OpenUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
    testing::VerifyNamed(box);
    QVERIFY(box.mailLink()->toolTip().contains(QLatin1Char('@')));
    QTest::mouseClick(box.mailLink(), Qt::LeftButton);
    QTest::mouseClick(box.siteLink(), Qt::LeftButton);
    // The handlers go before the URLs are compared, because a failing QCOMPARE returns at once and
    // would skip their removal.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // init() does not clear openedUrls, so the exact count relies on no other test opening links.
    // The order is that of the clicks.
    QCOMPARE(openedUrls.size(), std::size_t{2});
    QCOMPARE(openedUrls[0], QUrl(QStringLiteral("mailto:") + AboutMailAddress()));
    QCOMPARE(openedUrls[1], QUrl(AboutSiteAddress()));
    bool versionShown = false;
    for (QLabel* label : box.findChildren<QLabel*>())
        versionShown = versionShown || label->text() == QStringLiteral("Версия 3.110 beta 8.11.2001");
    QVERIFY(versionShown);
}

}  // namespace mivo
