// Message boxes whose buttons carry the program's own texts, not Qt's stock ones.
#include "setup/setup_messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace mivo::setup {

// Builds modal boxes from custom buttons, since standard ones would bring Qt's own captions. Each
// call blocks until the box closes.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    yes->setAccessibleName(yes->text());
    no->setAccessibleName(no->text());
    box.setDefaultButton(yes);
    box.exec();
    // Anything but a press of "Да" gives false. Escape counts as "Нет", the box's single NoRole
    // button.
    return box.clickedButton() == yes;
}

void Warn(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setAccessibleName(ok->text());
    box.exec();
}

}  // namespace mivo::setup
