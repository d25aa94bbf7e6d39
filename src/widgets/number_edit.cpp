// The number fields of setup dialogs.
#include "widgets/number_edit.h"

#include "model/number_text.h"
#include "model/user_interface.h"

#include <QLineEdit>

namespace mivo {

// Turns numbers into line edits and reads them back; a failed read or a refusal focuses the
// offending edit and returns false.
QString ShownNumber(double v) { return QString::fromStdString(FormatNumber(v)); }

QLineEdit* NumberEdit(double v) {
    auto* edit = new QLineEdit(ShownNumber(v));
    edit->setMaximumWidth(110);
    return edit;
}

bool ReadEdit(QLineEdit* edit, double& value) {
    if (ReadNumberInto(edit->text().toStdString(), value)) return true;
    edit->setFocus();
    return false;
}

// The constant false lets a caller return the refusal directly as its own failure result.
bool RefuseEdit(QLineEdit* edit) {
    CurrentUserInterface().ShowMessage("Недопустимое значение параметра!", MessageKind::Error);
    edit->setFocus();
    return false;
}

}  // namespace mivo
