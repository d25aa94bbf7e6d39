// Runs the widget tests of the views, offscreen; with MIVO_SCREENSHOTS set it also leaves pictures of
// the windows in that folder.
#include "blocks/block_library.h"
#include "print_dialog_test.h"
#include "screenshots.h"
#include "transient_window_test.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    mivo::InstallBlockLibrary();
    int failures = 0;
    {
        mivo::TransientWindowTest transient;
        failures += QTest::qExec(&transient, argc, argv);
    }
    {
        mivo::PrintDialogTest print;
        failures += QTest::qExec(&print, argc, argv);
    }
    if (const QByteArray folder = qgetenv("MIVO_SCREENSHOTS"); !folder.isEmpty())
        mivo::testing::SaveScreenshots(QString::fromLocal8Bit(folder));
    return failures == 0 ? 0 : 1;
}
