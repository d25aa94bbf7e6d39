// The result windows behind the main window's commands, and the editor as something to print.
#include "shell/result_commands.h"

#include "shell/grid_picture.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/schema_grid.h"
#include "views/about_box.h"
#include "views/print_dialog.h"
#include "views/tht_form.h"
#include "views/transient_command.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

namespace mivo {
namespace {

// The editor's cells as the print dialog asks for them: the visible part, all of them or the selection.
class EditorPrintSource : public PrintSource {
public:
    explicit EditorPrintSource(TMDIChild& editor) : editor_(editor) {}

    void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) override {
        const auto area = AreaOf(request);
        if (!area) return;
        const std::optional<CellRegion> region = editor_.PictureRegion(*area);
        if (!region) return;
        const QImage picture = SchemaPicture(editor_.schema(), *region);
        if (request == PrintRequest::VisibleRect || request == PrintRequest::AllRect ||
            request == PrintRequest::SelectionRect) {
            rect = picture.rect();
            return;
        }
        painter.drawImage(rect, picture);
    }

private:
    static std::optional<PictureArea> AreaOf(PrintRequest request) {
        switch (request) {
        case PrintRequest::Visible:
        case PrintRequest::VisibleRect: return PictureArea::Visible;
        case PrintRequest::All:
        case PrintRequest::AllRect: return PictureArea::All;
        case PrintRequest::Selection:
        case PrintRequest::SelectionRect: return PictureArea::Selection;
        case PrintRequest::Legend: return std::nullopt;
        }
        return std::nullopt;
    }

    TMDIChild& editor_;
};

void PrintEditor(TMDIChild& editor) {
    EditorPrintSource source(editor);
    PrintOffer offer;
    offer.source = &source;
    offer.title = editor.caption().left(64);
    offer.allowSelection = editor.grid()->HasMultiCellSelection();
    TForm5 dialog(offer, &editor);
    dialog.exec();
}

QWidget* ActiveWindow(const TMainForm& form) {
    QMdiSubWindow* window = form.mdiArea()->activeSubWindow();
    return window ? window->widget() : nullptr;
}

}  // namespace

void InstallResultCommands(TMainForm& form) {
    form.InstallAnalysis(TMainForm::Analysis::Transient, [&form](TMDIChild* editor) {
        if (!editor) return;
        if (ThtForm* view = StartTransientResponse(*editor, form.mdiArea()))
            if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget())) form.FitToArea(frame);
    });
    form.InstallAbout([&form] {
        TAboutBox box(&form);
        box.exec();
    });
    TMDIChild::printHandler = PrintEditor;
    form.InstallPrint(
        [&form] {
            QWidget* window = ActiveWindow(form);
            if (auto* editor = qobject_cast<TMDIChild*>(window)) PrintEditor(*editor);
            else if (auto* transient = qobject_cast<ThtForm*>(window)) transient->Print();
        },
        [&form] {
            QWidget* window = ActiveWindow(form);
            return qobject_cast<TMDIChild*>(window) != nullptr || qobject_cast<ThtForm*>(window) != nullptr;
        });
}

}  // namespace mivo
