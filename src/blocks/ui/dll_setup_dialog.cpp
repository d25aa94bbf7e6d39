// The user block's setup dialog: buttons over the block's library operations and the skeleton writers.
#include "blocks/ui/dll_setup_dialog.h"

#include "blocks/plugin_skeleton.h"
#include "blocks/user_dll_block.h"
#include "blocks/user_dll_details.h"
#include "widgets/caption_room.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace mivo {
namespace {

// Runs the setup dialog of a user block over the block itself: each button calls straight into
// `block_`, and Refresh then rereads the block to decide which buttons are enabled and what is
// shown. File names come from two replaceable functions, where an empty path means cancelled and
// ends the step before anything changes. Changes take effect as they are made, so closing the
// dialog has nothing to save or take back. The skeleton writers need only a path and work without
// a loaded library.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Plug-ins on this system are shared objects.
QString OpenLibraryDialog(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Загрузка DLL"), QString(),
                                        QStringLiteral("DLL-файлы (*.so)"));
}

// Built by hand rather than with the static call so that a default suffix can be set: a name typed
// without one gets "dpr" or "c". Cancelling gives an empty string, as the chooser contract asks.
QString SaveSkeletonDialog(QWidget* parent, bool pascal) {
    QFileDialog dialog(parent, QStringLiteral("Генерация скелета DLL"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before overwriting
    dialog.setDefaultSuffix(pascal ? QStringLiteral("dpr") : QStringLiteral("c"));
    dialog.setNameFilters({pascal ? QStringLiteral("Проекты Delphi (*.dpr)") : QStringLiteral("Проекты C++ (*.c)"),
                           QStringLiteral("Все файлы (*)")});
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

}  // namespace

// Keeps a reference to `block`, which must outlive the dialog.
TDLLSetupDlg::TDLLSetupDlg(UserDllBlock& block, QWidget* parent, FileChoosers choosers)
    : QDialog(parent), block_(block), choosers_(std::move(choosers)) {
    // Each missing chooser is filled in on its own, so a caller may replace just one of them.
    // Browse and GenerateSkeleton call them without testing for an empty function.
    if (!choosers_.openLibrary) choosers_.openLibrary = OpenLibraryDialog;
    if (!choosers_.saveSkeleton) choosers_.saveSkeleton = SaveSkeletonDialog;
    setObjectName(QStringLiteral("TDLLSetupDlg"));
    setWindowTitle(QStringLiteral("Настройка блока пользователя"));

    // Read-only because the name changes only through Browse, which also loads the library; typed
    // text would not reach the block.
    name_ = new QLineEdit;
    name_->setReadOnly(true);
    name_->setObjectName(QStringLiteral("name"));
    name_->setAccessibleName(QStringLiteral("DLL-файл"));
    auto* browse = new QPushButton(QStringLiteral("Обзор"));
    about_ = new QPushButton(QStringLiteral("О DLL"));
    properties_ = new QPushButton(QStringLiteral("Свойства"));
    details_ = new QPushButton(QStringLiteral("Подробно"));
    auto* skeleton = new QPushButton(QStringLiteral("Сгенерировать скелет DLL-файла"));
    skeleton->setToolTip(QStringLiteral("Генерация текста скелета DLL-библиотеки  на Delpi32 или на C++"));
    auto* menu = new QMenu(skeleton);
    // The two entries differ only in the flag, which picks both the file type offered and the
    // writer used.
    connect(menu->addAction(QStringLiteral("Delphi32")), &QAction::triggered, this, [this] { GenerateSkeleton(true); });
    connect(menu->addAction(QStringLiteral("C++")), &QAction::triggered, this, [this] { GenerateSkeleton(false); });
    skeleton->setMenu(menu);
    auto* ok = new QPushButton(QStringLiteral("Ok"));
    ok->setDefault(true);
    auto* help = new QPushButton(QStringLiteral("Помощь"));

    detailsText_ = new QPlainTextEdit;
    detailsText_->setReadOnly(true);
    detailsText_->setObjectName(QStringLiteral("details"));
    detailsText_->setAccessibleName(details_->text());  // what the button shows
    detailsText_->setMinimumHeight(200);
    detailsText_->hide();  // below the buttons until "Подробно"

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("DLL-файл:")));
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(browse);
    auto* buttons = new QGridLayout;
    buttons->addWidget(about_, 0, 0);
    buttons->addWidget(properties_, 0, 1);
    buttons->addWidget(details_, 0, 2);
    buttons->addWidget(skeleton, 1, 0, 1, 3);
    buttons->addWidget(ok, 2, 1);
    buttons->addWidget(help, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(buttons);
    layout->addWidget(detailsText_);
    // As wide as the caption needs: a fixed-size dialog would have the window manager cut it.
    layout->addItem(new QSpacerItem(CaptionRoom(*this), 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    layout->setSizeConstraint(QLayout::SetFixedSize);  // grows when the details show

    connect(browse, &QPushButton::clicked, this, &TDLLSetupDlg::Browse);
    connect(about_, &QPushButton::clicked, this, [this] { block_.CallAbout(); });
    connect(properties_, &QPushButton::clicked, this, [this] { block_.CallParam(); });
    connect(details_, &QPushButton::clicked, this, &TDLLSetupDlg::ShowDetails);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog opens no help itself; it only emits the topic, and whoever connected to the
    // signal shows it.
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { emit helpRequested(kHelpContext); });
    // Last, because it sets the name and the enabled state of widgets that must all exist by now.
    Refresh();
}

// The result of exec() is ignored: closing by Esc keeps whatever was done to the block, just as
// "Ok" does.
void TDLLSetupDlg::Edit(UserDllBlock& block, QWidget* parent, FileChoosers choosers) {
    TDLLSetupDlg dialog(block, parent, std::move(choosers));
    dialog.exec();
}

void TDLLSetupDlg::Refresh() {
    // The name stays in the block when its library did not load, so it is shown either way.
    name_->setText(FromUtf8(block_.LibraryName()));
    const bool loaded = block_.IsLoaded();
    about_->setEnabled(loaded);
    // The settings entry is optional in a library, so being loaded is not enough here.
    properties_->setEnabled(loaded && block_.HasEntry(kEntryOnParam));
    details_->setEnabled(loaded);
    // Details describe one particular library: without one they are hidden, and if they are open
    // they are written anew for the library now loaded. During construction nothing is visible
    // yet, so no details are gathered.
    if (!loaded) detailsText_->hide();
    else if (detailsText_->isVisible()) ShowDetails();
}

// Refresh runs after a failed load too, since the block's name and loaded state may both have
// changed. The about window comes last and only on success, when the dialog already shows the new
// library.
void TDLLSetupDlg::Browse() {
    const QString path = choosers_.openLibrary(this);
    if (path.isEmpty()) return;
    const bool loaded = block_.ChooseLibrary(path.toStdString());
    Refresh();
    if (loaded) block_.CallAbout();
}

// Gathers the text again at each call and never hides it: a second press updates the details
// rather than closing them.
void TDLLSetupDlg::ShowDetails() {
    detailsText_->setPlainText(FromUtf8(UserDllDetails(block_)));
    detailsText_->show();
}

// Leaves the block alone: the new source is neither loaded nor entered as its library.
void TDLLSetupDlg::GenerateSkeleton(bool pascal) {
    const QString path = choosers_.saveSkeleton(this, pascal);
    if (path.isEmpty()) return;
    const std::string file = path.toStdString();
    if (pascal) WritePascalSkeleton(file);
    else WriteCSkeleton(file);
}

}  // namespace mivo
