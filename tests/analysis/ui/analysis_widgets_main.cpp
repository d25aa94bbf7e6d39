// Runs the widget tests of the analysis windows, offscreen; with MIVO_SCREENSHOTS set the tests also
// leave pictures of the windows in that folder.
#include "blocks/block_library.h"
#include "frequency_windows_test.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    mivo::InstallBlockLibrary();
    mivo::FrequencyWindowsTest windows;
    return QTest::qExec(&windows, argc, argv) == 0 ? 0 : 1;
}
