// The button row, the captioned field and the view point list of the dialogs.
#include "widgets/dialog_parts.h"

#include "model/schema.h"
#include "model/view_point.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

// Builds small groups of widgets that a dialog places in its own layouts. They are created without
// a parent, so they belong to the caller until a layout installed on a widget takes them over.
// MakeDialogButtons wires the cancel button alone, and AcceptCancelRow adds the accept connection
// to the same row.
DialogButtons MakeDialogButtons(QDialog& dialog, const QString& mainText, const QString& cancelText) {
    DialogButtons buttons{new QPushButton(mainText), new QPushButton(cancelText), new QHBoxLayout};
    buttons.main->setDefault(true);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The stretch comes first and takes the spare width, which pushes both buttons to the right.
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.main);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

QHBoxLayout* AcceptCancelRow(QDialog& dialog, const QString& acceptText) {
    const DialogButtons buttons = MakeDialogButtons(dialog, acceptText, QStringLiteral("Отмена"));
    QObject::connect(buttons.main, &QPushButton::clicked, &dialog, &QDialog::accept);
    return buttons.row;
}

QVBoxLayout* Captioned(const QString& caption, QWidget* field) {
    auto* column = new QVBoxLayout;
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    column->addWidget(label);
    column->addWidget(field);
    return column;
}

QListWidget* ViewPointList(const Schema& schema, const QString& prefix, const QString& accessibleName) {
    auto* list = new QListWidget;
    list->setAccessibleName(accessibleName);
    for (int i = 0; i < kViewPointCount; ++i) {
        if (!schema.viewPoints[static_cast<std::size_t>(i)].marked) continue;
        auto* row = new QListWidgetItem(prefix + QChar(ViewPointLetter(i)), list);
        // Unmarked points get no row, so row numbers and point indices differ: with points 0 and 2
        // marked, row 1 is point 2. The index is therefore stored in the row for ViewPointOfRow.
        row->setData(Qt::UserRole, i);
    }
    return list;
}

int ViewPointOfRow(const QListWidgetItem& row) { return row.data(Qt::UserRole).toInt(); }

}  // namespace mivo
