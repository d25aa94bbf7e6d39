// "OK" tries again, "Отмена" stops, "Обзор" picks the archive in a file dialog.
#include "setup/cab_not_found_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::setup {

// Asks what to do when the archive isn't found and keeps the path to try next. OK accepts with the
// path unchanged, while a file picked through Browse replaces the path and accepts too, so the
// caller reads CabPath() after any accepted result and tries again. Cancel rejects. The widgets
// are children of the dialog, which deletes them.
TCabNotFoundDlg::TCabNotFoundDlg(const QString& cabPath, QWidget* parent) : QDialog(parent), cabPath_(cabPath) {
    setWindowTitle(QStringLiteral("Архив не найден"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral("Вставьте дистрибутивный диск \"Mivo 3.1\" и нажмите OK. Для поиска "
                                           "дитрибутивных файлов нажмите \"Обзор\"."),
                            this);
    text->setWordWrap(true);
    text->setMinimumWidth(320);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    auto* browse = new QPushButton(QStringLiteral("Обзор"), this);
    for (QPushButton* button : {ok, cancel, browse}) button->setAccessibleName(button->text());
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &TCabNotFoundDlg::Browse);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

// Opens in the folder of the current path and offers only files named mivo.cab.
void TCabNotFoundDlg::Browse() {
    QFileDialog dialog(this, QStringLiteral("Поиск файла архива"), QFileInfo(cabPath_).absolutePath());
    dialog.setNameFilter(QStringLiteral("Архив mivo (mivo.cab)"));
    dialog.setDefaultSuffix(QStringLiteral("cab"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(QStringLiteral("mivo.cab"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Открыть"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    // Leaving the file dialog without a choice returns to this one, with the path as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The path is stored before accept() ends the dialog, so the caller never sees an accepted
    // result with the old path after a choice.
    cabPath_ = dialog.selectedFiles().front();
    accept();
}

}  // namespace mivo::setup
