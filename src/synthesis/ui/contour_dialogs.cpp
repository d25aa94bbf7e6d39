// The contour lists, their check and the time constant of the regulator dialog.
#include "synthesis/ui/contour_dialogs.h"

#include "model/number_text.h"
#include "model/user_interface.h"
#include "synthesis/structure_commands.h"
#include "widgets/contour_lists.h"
#include "widgets/dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

namespace {

// Builds two modal forms that ask for a contour between two view points, the second also asking
// for a time constant. The base constructor fills the lists, connects OK to accept and leaves an
// empty extras layout, to which the derived constructor adds its field afterwards. Accept closes
// the dialog only when the virtual Accepts agrees, so a variant extends the check and not the
// closing.
QLabel* Text(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

}  // namespace

TStructEasyDlg::TStructEasyDlg(const Schema& schema, QWidget* parent)
    : TStructEasyDlg(schema, QStringLiteral("Упрощение структуры"),
                     QStringLiteral("Укажите две точки, между которыми находится упрощаемый контур:"), parent) {}

TStructEasyDlg::TStructEasyDlg(const Schema& schema, const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    contour_ = new ContourLists(this);
    contour_->Fill(schema, ContourLists::Preselect::FirstRows, 0, 1);

    const DialogButtons buttons = MakeDialogButtons(*this, QStringLiteral("OK"), QStringLiteral("Отмена"));
    connect(buttons.main, &QPushButton::clicked, this, &TStructEasyDlg::accept);

    extras_ = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text(text));
    layout->addWidget(contour_);
    // This layout stays empty in the plain dialog; its place here keeps a variant's fields between
    // the contour lists and the buttons.
    layout->addLayout(extras_);
    layout->addLayout(buttons.row);
    setMinimumWidth(360);
}

int TStructEasyDlg::start() const { return contour_->start(); }
int TStructEasyDlg::end() const { return contour_->end(); }

void TStructEasyDlg::accept() {
    if (Accepts()) QDialog::accept();
}

bool TStructEasyDlg::Accepts() {
    // The order matters: the two points are compared only once both lists have a chosen row.
    return contour_->bothChosen() && contour_->CheckDistinct("Начало и конец контура не должны совпадать.");
}

TSyntezDlg::TSyntezDlg(const Schema& schema, QWidget* parent)
    : TStructEasyDlg(schema, QStringLiteral("Синтез регулятора"),
                     QStringLiteral("Укажите две точки, между которыми находится объект управления:"), parent) {
    // The field starts from the value last accepted, 0.1 at first, since the member is static and
    // outlives each dialog.
    time_ = new QLineEdit(QString::fromStdString(FormatNumber(rememberedTime_)));
    time_->setAccessibleName(QStringLiteral("t:"));
    auto* label = new QLabel(QStringLiteral("t:"));
    label->setBuddy(time_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(time_, 1);
    extras()->addWidget(Text(QStringLiteral(
        "Вместе с регулятором переходный процесс в системе будет апериодическим с постоянной времени t:")));
    extras()->addLayout(row);
}

bool TSyntezDlg::Accepts() {
    // The contour is checked first, so a fault in the time is reported only for a valid contour.
    if (!TStructEasyDlg::Accepts()) return false;
    const RegulatorTimeReading reading = ReadRegulatorTime(time_->text().toStdString());
    if (!reading.fault.empty()) {
        CurrentUserInterface().ShowMessage(reading.fault, MessageKind::Error);
        time_->setFocus();
        return false;
    }
    // Stored only after both checks pass; a refused or cancelled entry leaves the earlier value
    // for t() and for the next opening.
    rememberedTime_ = reading.t;
    return true;
}

}  // namespace mivo
