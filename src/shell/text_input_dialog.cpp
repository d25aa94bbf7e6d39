// The input box.
#include "shell/text_input_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

// Builds a modal-style prompt with one line edit and OK and Cancel buttons; the caller runs it and
// then reads text(). The widgets are children of the dialog, which deletes them.
TextInputDialog::TextInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& preset,
                                 int maxLength)
    : QDialog(parent), edit_(new QLineEdit(this)) {
    setWindowTitle(title);
    edit_->setMaxLength(maxLength);
    edit_->setText(preset.left(maxLength));
    // With the preset selected, the first key typed replaces it.
    edit_->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(edit_);
    layout->addWidget(caption);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

// Returns the edit's content whether the dialog was accepted or cancelled, so the caller must
// check the result first.
QString TextInputDialog::text() const { return edit_->text(); }

}  // namespace mivo
