// Pieces that dialogs build alike: their button row, a field under its caption and the list of the
// marked view points.
#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace mivo {

class Schema;

struct DialogButtons {
    QPushButton* main;    // the default button; the dialog connects what it does
    QPushButton* cancel;  // rejects the dialog
    QHBoxLayout* row;     // both at the right
};
DialogButtons MakeDialogButtons(QDialog& dialog, const QString& mainText, const QString& cancelText);
// The same row whose main button accepts the dialog through its accept(), which may refuse, beside "Отмена".
QHBoxLayout* AcceptCancelRow(QDialog& dialog, const QString& acceptText);

// A label above `field`, the field's buddy.
QVBoxLayout* Captioned(const QString& caption, QWidget* field);

// One row `prefix` + letter per marked view point, in letter order, named `accessibleName`.
QListWidget* ViewPointList(const Schema& schema, const QString& prefix, const QString& accessibleName);
// The view point of a row of such a list (0 = A).
int ViewPointOfRow(const QListWidgetItem& row);

}  // namespace mivo
