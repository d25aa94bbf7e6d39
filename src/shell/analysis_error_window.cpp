// The analysis fault window.
#include "shell/analysis_error_window.h"

#include "model/error_state.h"
#include "widgets/help_window.h"
#include "widgets/logic/help_topics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo {

// Builds a dialog from an error code: a critical icon beside the bold message, and below them a
// button that accepts and one that opens help. The code serves twice, first for the message text
// and later, on a click, for the help topic.
TForm1::TForm1(QWidget* parent, int errorCode) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ошибка"));
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    const std::string_view message = ErrorMessage(errorCode);
    // The view need not end in a zero byte, so its size is passed along with its data.
    auto* text = new QLabel(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())), this);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("message"));

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    auto* help = new QPushButton(QStringLiteral("Помощь"), this);
    ok->setDefault(true);
    // Both buttons are disabled before accept() so that neither can be clicked again while the
    // dialog closes.
    connect(ok, &QPushButton::clicked, this, [this, ok, help] {
        ok->setEnabled(false);
        help->setEnabled(false);
        accept();
    });
    // The code is captured by value because the click comes after the constructor's argument is
    // gone. The dialog stays open.
    connect(help, &QPushButton::clicked, this, [errorCode] { ShowHelp(ErrorHelpContext(errorCode)); });

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

}  // namespace mivo
