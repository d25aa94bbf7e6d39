// The print dialog printing a transient window to PDF, its placement gestures, and the about box.
#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

namespace mivo {

class PrintDialogTest : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> openedUrls;

public slots:
    void OpenUrl(const QUrl& url) { openedUrls.push_back(url); }

private slots:
    void init();
    void printsTheTransientWindowToPdfWithItsLegend();
    void blackAndWhitePrintsHaveNoColour();
    void previewGesturesMoveAndSizeThePlacement();
    void choicesNotOfferedFallBackToTheVisiblePart();
    void aboutBoxLinksOpenThroughTheDesktop();
};

}  // namespace mivo
