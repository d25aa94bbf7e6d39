// The input-output characteristic's dialog and command.
#include "synthesis/ui/io_characteristic_dialog.h"

#include "analysis/analysis_context.h"
#include "model/number_text.h"
#include "model/schema.h"
#include "model/user_interface.h"
#include "synthesis/io_characteristic.h"
#include "widgets/contour_lists.h"
#include "widgets/dialog_parts.h"
#include "widgets/nl_editor_form.h"
#include "widgets/result_host.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo {

// Asks for a contour and two sweep settings, measures the contour's characteristic and shows the
// resulting table in a graph window. The constructor fills its fields from the two global
// settings, and accept writes them back together with the chosen points. The command then runs the
// measurement from those stored values, so it depends on the dialog having been accepted first.
TInOutUnlDlg::TInOutUnlDlg(const Schema& schema, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Входо-выходная хар-ка"));
    auto* text = new QLabel(QStringLiteral("Укажите контур, входо-выходные характеристики которого надо построить:"));
    text->setWordWrap(true);
    contour_ = new ContourLists(this);
    contour_->Fill(schema, ContourLists::Preselect::FirstRows, 0, 1);

    xMax_ = new QLineEdit(QString::fromStdString(FormatNumber(ioCharacteristicXMax)));
    xMax_->setAccessibleName(QStringLiteral("X max:"));
    step_ = new QLineEdit(QString::fromStdString(FormatNumber(ioCharacteristicStep)));
    step_->setAccessibleName(QStringLiteral("Шаг:"));
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("X max:")), 0, 0);
    fields->addWidget(xMax_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Шаг:")), 1, 0);
    fields->addWidget(step_, 1, 1);

    QHBoxLayout* buttons = AcceptCancelRow(*this, QStringLiteral("OK"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(contour_);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The height hint is read last, when the layout already holds all its rows.
    resize(360, sizeHint().height());
}

QListWidget* TInOutUnlDlg::startList() const { return contour_->startList(); }
QListWidget* TInOutUnlDlg::endList() const { return contour_->endList(); }

// Everything is read into locals first, and the globals and points are written only when nothing
// can refuse any more. A bad step therefore leaves the earlier X max in force too.
void TInOutUnlDlg::accept() {
    if (!contour_->bothChosen() || !contour_->CheckDistinct("Начало и конец контура не должны совпадать.")) return;
    const int start = contour_->start();
    const int end = contour_->end();
    double xMax = ioCharacteristicXMax;
    double step = ioCharacteristicStep;
    if (!ReadNumberInto(xMax_->text().toStdString(), xMax)) return xMax_->setFocus();
    if (!ReadNumberInto(step_->text().toStdString(), step)) return step_->setFocus();
    // Small, zero and negative entries are raised to the lower bound instead of being refused: a
    // typed 0 or -5 becomes 0.001.
    ioCharacteristicXMax = std::max(xMax, kSmallestSweepValue);
    ioCharacteristicStep = std::max(step, kSmallestSweepValue);
    startPoint_ = start;
    endPoint_ = end;
    QDialog::accept();
}

TnlEditorForm* ShowIoCharacteristic(ResultHost& host, QMdiArea* area) {
    TInOutUnlDlg dialog(host.schema(), host.hostWidget());
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    // The step goes before X max here, the reverse of the dialog's order; both are doubles, so the
    // compiler would not notice a swap.
    const CharacteristicResult result = MeasureContourCharacteristic(
        host.schema(), dialog.start(), dialog.end(), ioCharacteristicStep, ioCharacteristicXMax, analysisContext);
    if (result.fault) return nullptr;
    // A sweep can end without a usable table even when the contour itself raised no fault, so its
    // status is tested separately and reported here.
    if (result.characteristic.status != SweepStatus::Ok) {
        CurrentUserInterface().ShowMessage(SweepStatusMessage(result.characteristic.status), MessageKind::Error);
        return nullptr;
    }
    // The window owns the table and does not depend on the schema, so the editor need not close it.
    auto* form = new TnlEditorForm(result.characteristic.table, GraphUse::Display);
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(form);
        // Closing the frame deletes it together with the form it holds, so a caller must not use
        // the returned pointer after that.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    } else {
        form->show();
    }
    return form;
}

}  // namespace mivo
