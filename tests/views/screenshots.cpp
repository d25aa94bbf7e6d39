// Pictures of the views for a person to look at, written when MIVO_SCREENSHOTS names a folder.
#include "screenshots.h"

#include "model/run_state.h"
#include "shell/mdi_child.h"
#include "views/about_box.h"
#include "views/tht_form.h"
#include "views/tht_setup_dlg.h"
#include "views/transient_command.h"
#include "views_test_support.h"
#include "widgets/logic/settings.h"
#include "widgets/print_dialog.h"

#include <QDir>
#include <QSignalSpy>

namespace mivo::testing {

// Checks nothing, only writes files; if no study window opens, setup.png is the only picture.
void SaveScreenshots(const QString& folder) {
    QDir().mkpath(folder);
    workbenchSettings = WorkbenchSettings{};
    endTime = 10.0;
    TMDIChild editor(QStringLiteral("<без имени 1>"));
    DrawFirstOrderLoop(editor, true);
    {
        // The block destroys this dialog before StartTransientResponse opens its own, which is the
        // one to be accepted below.
        ThtSetupDlg setup(editor.schema(), SetupMode::FirstTime);
        setup.show();
        setup.grab().save(folder + QStringLiteral("/setup.png"));
    }
    WhenModal<ThtSetupDlg>([](ThtSetupDlg* dialog) { dialog->accept(); });
    ThtForm* form = StartTransientResponse(editor);
    if (!form) return;
    QSignalSpy done(form, &ThtForm::pageDone);
    done.wait(20000);
    form->grab().save(folder + QStringLiteral("/transient.png"));
    // Each curve on its own scale, over two pages.
    workbenchSettings.transientSingleScale = false;
    // No wait is needed here, unlike for the first page: NextPage returns when the page is done,
    // so the picture already shows it.
    form->NextPage();
    form->grab().save(folder + QStringLiteral("/transient-percent.png"));
    PrintOffer offer;
    offer.source = form;
    offer.allowLegend = true;
    // Shown without a modal loop, so it can be grabbed at once and nobody has to close it.
    TForm5 print(offer);
    print.show();
    print.grab().save(folder + QStringLiteral("/print.png"));
    TAboutBox about;
    about.show();
    about.grab().save(folder + QStringLiteral("/about.png"));
}

}  // namespace mivo::testing
