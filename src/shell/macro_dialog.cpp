// The macro dialog.
#include "shell/macro_dialog.h"

#include "model/macro_block.h"
#include "model/schema_resolver.h"
#include "shell/logic/program_state.h"
#include "shell/prompts.h"
#include "widgets/help_window.h"
#include "widgets/logic/help_topics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

// Edits the name and the body file of a macro block, held by reference, so the block must outlive
// the dialog. The constructor copies the block's two strings into the edits, OpenBody and Browse
// work on the file edit's text, and only accept writes back, so cancelling leaves the block as it
// was. The button that opens the body follows the file edit and is disabled while that is empty.
TMacroDlg::TMacroDlg(MacroBlock& block, QWidget* parent)
    : QDialog(parent),
      block_(block),
      name_(new QLineEdit(this)),
      file_(new QLineEdit(this)),
      openBody_(new QPushButton(QStringLiteral("Открыть тело"), this)) {
    setWindowTitle(QStringLiteral("Макровставка"));
    name_->setText(QString::fromStdString(block.macroName));
    name_->setToolTip(QStringLiteral("Имя, которое записывает в сетке схемы"));
    name_->setMaximumWidth(80);
    name_->setAccessibleName(QStringLiteral("Имя"));
    file_->setText(QString::fromStdString(block.bodyName));
    file_->setMinimumWidth(280);
    file_->setAccessibleName(QStringLiteral("Имя файла (*.mv)"));
    openBody_->setToolTip(QStringLiteral("Открыть указанный файл"));
    auto* browse = new QPushButton(QStringLiteral("Обзор"), this);
    browse->setToolTip(QStringLiteral("Выбор файла из списка"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Имя:"), this), 0, 0);
    fields->addWidget(name_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Имя файла (*.mv):"), this), 1, 0);
    fields->addWidget(file_, 1, 1);
    fields->addWidget(browse, 1, 2);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openBody_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    const auto enableOpen = [this] { openBody_->setEnabled(!file_->text().isEmpty()); };
    // Called once by hand: the text was set before the connection below, so no textChanged will
    // come for it.
    enableOpen();
    connect(file_, &QLineEdit::textChanged, this, enableOpen);
    connect(openBody_, &QPushButton::clicked, this, &TMacroDlg::OpenBody);
    connect(browse, &QPushButton::clicked, this, &TMacroDlg::Browse);
    connect(ok, &QPushButton::clicked, this, &TMacroDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TMacroDlg::reject);
}

void TMacroDlg::OpenBody() {
    // The test repeats the button's rule because OpenBody is public. The text of the edit counts,
    // not the block's stored name, so a name can be tried before OK.
    if (!file_->text().isEmpty()) CurrentSchemaResolver().FindOrOpenSchema(file_->text().toStdString());
}

void TMacroDlg::Browse() {
    const auto path = CurrentPrompts().OpenProjectName(this, file_->text());
    // Without a path the edit keeps its text; otherwise setText emits textChanged, which brings
    // the open button up to date.
    if (path) file_->setText(QString::fromStdString(ShortenByBaseFolder(path->toStdString(), baseFolder)));
}

void TMacroDlg::accept() {
    // Cut while still a QString, so the limit counts UTF-16 units: five Cyrillic letters stay
    // whole although they take ten bytes in UTF-8. A cut after the conversion could split a
    // letter.
    block_.macroName = name_->text().left(static_cast<qsizetype>(MacroBlock::kNameCapacity)).toStdString();
    block_.bodyName = file_->text().left(static_cast<qsizetype>(MacroBlock::kBodyNameCapacity)).toStdString();
    QDialog::accept();
}

void TMacroDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp(kHelpMacroDialog);
        return;
    }
    // The other keys must reach QDialog, which handles Enter and Escape.
    QDialog::keyPressEvent(event);
}

}  // namespace mivo
