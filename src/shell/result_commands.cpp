// The result windows behind the main window's commands.
#include "shell/result_commands.h"

#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "views/about_box.h"
#include "views/tht_form.h"
#include "views/transient_command.h"
#include "widgets/printable_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace mivo {
namespace {

// Registers the main window's handlers for the transient response, the about box and printing. The
// callbacks hold the form by reference and look up the active subwindow when they run, so nothing
// here remembers a result window. This helper yields null when no subwindow is active.
QWidget* ActiveWindow(const TMainForm& form) {
    QMdiSubWindow* window = form.mdiArea()->activeSubWindow();
    return window ? window->widget() : nullptr;
}

}  // namespace

void InstallResultCommands(TMainForm& form) {
    form.InstallAnalysis(TMainForm::Analysis::Transient, [&form](TMDIChild* editor) {
        if (!editor) return;
        // Both the view and its frame may be null here; only a view that sits in a subwindow is
        // fitted.
        if (ThtForm* view = StartTransientResponse(*editor, form.mdiArea()))
            if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget())) form.FitToArea(frame);
    });
    form.InstallAbout([&form] {
        TAboutBox box(&form);
        box.exec();
    });
    form.InstallPrint(
        [&form] {
            // The cast gives null for no window and for one that cannot print, so both callbacks
            // treat these cases alike.
            auto* window = dynamic_cast<PrintableWindow*>(ActiveWindow(form));
            if (window && window->CanPrint()) window->Print();
        },
        [&form] {
            const auto* window = dynamic_cast<PrintableWindow*>(ActiveWindow(form));
            return window && window->CanPrint();
        });
}

}  // namespace mivo
