// The Qt Test check that every control of a window carries the caption the user sees.
#pragma once

#include "support/accessible_names.h"

#include <QTest>

namespace mivo::testing {

// Fails the running Qt test with the list of the controls a screen reader finds without a name.
inline void VerifyNamed(QWidget& window) {
    const QStringList unnamed = UnnamedControls(window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
}

}  // namespace mivo::testing
