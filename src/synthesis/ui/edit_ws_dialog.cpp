// The W(s) entry: the parse, its message with the caret where the text stops reading, the kept text.
#include "synthesis/ui/edit_ws_dialog.h"

#include "analysis/transfer_function_parser.h"
#include "model/user_interface.h"
#include "widgets/dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

TEditWSDlg::TEditWSDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Синтез структуры"));
    auto* text =
        new QLabel(QStringLiteral("Используя операции + - * / ^( ), а также оператор s, запишите "
                                  "передаточную функцию W(s) синтезируемой системы:"));
    text->setWordWrap(true);
    edit_ = new QLineEdit(keptText_);
    edit_->setAccessibleName(QStringLiteral("W(S)="));
    edit_->setMaxLength(static_cast<int>(kMaxTransferFunctionText));
    auto* label = new QLabel(QStringLiteral("W(S)="));
    label->setBuddy(edit_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edit_, 1);

    const DialogButtons buttons = MakeDialogButtons(*this, QStringLiteral("Синтез"), QStringLiteral("Отмена"));
    connect(buttons.main, &QPushButton::clicked, this, &TEditWSDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addLayout(buttons.row);
    setMinimumWidth(420);
}

void TEditWSDlg::accept() {
    const QByteArray typed = edit_->text().toUtf8();
    ParsedTransferFunction parsed = ParseTransferFunction(std::string_view(typed.constData(), typed.size()));
    if (parsed.status != ParseStatus::ok) {
        CurrentUserInterface().ShowMessage(ParseStatusMessage(parsed.status), MessageKind::Error);
        edit_->setFocus();
        // The fault is a byte index of the UTF-8 text; the caret counts characters.
        edit_->setCursorPosition(
            static_cast<int>(QString::fromUtf8(typed.left(static_cast<int>(parsed.faultAt))).size()));
        return;
    }
    transfer_ = std::move(parsed.value);
    QDialog::accept();
}

// However the dialog ends, the text is offered at the next opening.
TEditWSDlg::~TEditWSDlg() { keptText_ = edit_->text(); }

}  // namespace mivo
