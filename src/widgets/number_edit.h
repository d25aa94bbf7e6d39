// The number fields of setup dialogs: shown in the shared number form, read with its messages.
#pragma once

#include <QString>

class QLineEdit;

namespace mivo {

QString ShownNumber(double v);

// An edit holding `v`, as wide as a number needs.
QLineEdit* NumberEdit(double v);

// Reads an edit; a bad number shows "Неверный числовой формат!" and the edit takes the focus.
bool ReadEdit(QLineEdit* edit, double& value);

// "Недопустимое значение параметра!" about the edit, which takes the focus; always false.
bool RefuseEdit(QLineEdit* edit);

}  // namespace mivo
