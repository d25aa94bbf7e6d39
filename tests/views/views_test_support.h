// Helpers of the view widget tests: answering modal dialogs, a first-order loop in an editor, and the
// drawing operators of a PDF file's pages.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>

namespace mivo {

class TMDIChild;

namespace testing {

// Once the next modal dialog of type `Dialog` is open, `answer` gets it (nullptr when another is open).
template <typename Dialog>
void WhenModal(std::function<void(Dialog*)> answer) {
    QTimer::singleShot(0, [answer] { answer(qobject_cast<Dialog*>(QApplication::activeModalWidget())); });
}

// A step into a negative feedback loop round an aperiodic link (K = 1, T = 1), step 0.01: point A
// (red) at the link's output, 0.5 (1 - e^(-2t)); B at the summator's output; C (blue) at the step.
void DrawFirstOrderLoop(TMDIChild& editor, bool withBAndC);

// The expected response at A.
double FirstOrderLoopResponse(double t);

// The page descriptions of a PDF file: every stream, inflated where it is compressed.
QByteArray PdfContent(const QString& path);

}  // namespace testing
}  // namespace mivo
