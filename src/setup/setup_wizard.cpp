// The wizard's pages and buttons; what it decides comes from the installer's rules in setup/logic.
#include "setup/setup_wizard.h"

#include "platform/file_io.h"
#include "setup/cab_not_found_dialog.h"
#include "setup/copy_form.h"
#include "setup/logic/desktop_files.h"
#include "setup/logic/unattended.h"
#include "setup/logic/wizard_rules.h"
#include "setup/setup_messages.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

namespace mivo::setup {
namespace {

// Builds the wizard's pages in one stack and drives the run from them. The constructor first
// settles the folder, menu group and archive, because the pages are filled from these values. The
// buttons go through Move to ShowPage, and reaching the work page queues RunWork. That method
// gathers the edited fields into choice_, makes a plan and carries it out under the copy form,
// then shows the finish page or the one PageAfterFailure names. members_ and installed_ describe
// the chosen archive and folder, so they are read again before planning.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QLabel* Text(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Fixed at creation: a later setText does not change it, so labels with changing text are
    // given a name of their own.
    label->setAccessibleName(text);
    return label;
}

// A page's title on one line in bold.
QLabel* Title(const QString& text, int pixelSize, QWidget* parent) {
    auto* label = Text(text, parent);
    label->setWordWrap(false);
    QFont bold = label->font();
    bold.setPixelSize(pixelSize);
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A slide: the diagonal gradient of warm colours with one text in its middle.
class SlideWidget : public QWidget {
public:
    SlideWidget(const QString& text, QWidget* parent) : QWidget(parent), text_(text) { setAccessibleName(text); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int w = width();
        // The lines lean left by half the width, so their upper ends must run to one and a half
        // widths to cover the lower right corner. The minimum of 1 keeps the divisions below valid
        // at zero width.
        const int a = std::max(1, w * 3 / 2);
        for (int b = 0; b <= a; ++b) {
            // Two pixels wide, so that neighbouring slanted lines leave no gaps.
            painter.setPen(QPen(QColor(255, std::min(255, b * 384 / a + 64), std::min(255, b * 96 / a + 128)), 2));
            painter.drawLine(b, 0, b - w / 2, height());
        }
        QFont font = painter.font();
        font.setPixelSize(16);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(32, 0, 96));
        painter.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, text_);
    }

private:
    QString text_;
};

// Each entry becomes one page of the stack, so the number of texts must agree with the range
// kFirstSlidePage to kLastSlidePage.
const char* const kSlides[] = {
    "Программный комплекс \"Mivo\" позволяет Вам моделировать любые системы автоматического управления: "
    "одноконтурные и многоконтурные, линейные и нелинейные, импульсные, СПС, а также с применением нейросети и "
    "механизма нечеткой логики.",
    "Используя \"Mivo\" вы можете построить ЛАЧХ/ФЧХ или годограф любого контура Вашей системы, а также вывести его "
    "передаточную функцию или исследовать устойчивость критерием В.М. Попова.",
    "Наличие блока синтеза позволит Вам решать ОЗД, а также упрощать структуру или синтезировать ее по передаточной "
    "функции. Блок программирования позволит Вам генерировать тексты программ на различный языках "
    "программирования, что позволяет Вам легко программировать микропроцессоры или создавать собственные "
    "моделирующие системы.",
};

}  // namespace

TSetupWizard::TSetupWizard(const std::string& programFolder, DesktopPlaces places)
    : places_(std::move(places)),
      programFolder_(programFolder),
      pages_(new QStackedWidget(this)),
      back_(new QPushButton(QStringLiteral("<< Назад"), this)),
      next_(new QPushButton(QStringLiteral("Далее >>"), this)),
      exit_(new QPushButton(QStringLiteral("Выход"), this)),
      buttonRow_(new QWidget(this)) {
    setWindowTitle(QStringLiteral("Установка/удаление \"Mivo 3.1\""));
    setAccessibleName(windowTitle());

    // Start: the typical set, or what an installation found by its own entry holds.
    choice_.installDir = DefaultInstallDir();
    choice_.menuGroup = std::string(kMenuGroups[0]);
    // An installation found here replaces the default folder and changes the starting check marks.
    // groupKnown_ is set only if its desktop entry also yields a menu group; otherwise the first
    // of kMenuGroups stays.
    if (const auto found = FindInstallation(programFolder_, places_)) {
        alreadyInstalled_ = true;
        choice_.installDir = *found;
        const auto entry = ReadWholeFile(places_.dataHome + "/applications/" + std::string(kDesktopFileName), 1 << 16);
        if (const auto group = entry ? MenuGroupOfEntry(std::string(entry->begin(), entry->end())) : std::nullopt) {
            choice_.menuGroup = *group;
            groupKnown_ = true;
        }
    }
    // Needs the final installDir, since the archive is looked up from what that folder holds.
    // ReadArchive must follow at once: the components page shows sizes from members_ as it is
    // built.
    choice_.archive = DefaultArchive(ReadInstallTree(choice_.installDir), programFolder_);
    ReadArchive();

    // The order of these calls is the page numbering: ShowPage and the slide handler use the page
    // constants directly as stack indexes. The empty widget holds the place between the group page
    // and the slides.
    pages_->addWidget(MakeWelcomePage());
    pages_->addWidget(MakeComponentsPage());
    pages_->addWidget(MakeFolderPage());
    pages_->addWidget(MakeGroupPage());
    pages_->addWidget(new QWidget(this));
    for (const char* slide : kSlides) pages_->addWidget(MakeSlide(QString::fromUtf8(slide)));
    pages_->addWidget(MakeFinishPage());
    // Has to wait until the components page has made its list. Starting from the installed set
    // keeps the present components checked, so an untouched list does not ask for their removal.
    SetChecked(alreadyInstalled_ ? installed_ : kTypicalSet);

    for (QPushButton* button : {back_, next_, exit_}) {
        button->setAccessibleName(button->text());
        // Without this a dialog button becomes the default when it gets the focus. Enter is meant
        // to press "Далее >>" until the finish page hands that role to the exit button.
        button->setAutoDefault(false);
    }
    next_->setDefault(true);
    connect(back_, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { Move(+1); });
    connect(exit_, &QPushButton::clicked, this, &TSetupWizard::Exit);
    auto* row = new QHBoxLayout(buttonRow_);
    row->setContentsMargins(11, 0, 11, 11);
    row->addStretch();
    row->addWidget(back_);
    row->addWidget(next_);
    row->addSpacing(16);
    row->addWidget(exit_);
    // The slides fill the window; the other pages keep their own margins.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttonRow_);
    resize(600, 420);
    // Only the horizontal position is set, and only if there is a screen; y stays as it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center().x() - width() / 2, y());
    }
    ShowPage(kWelcomePage);
}

// Reloads both lists together, because installed_ is worked out from members_ and the folder. An
// archive that cannot be listed leaves members_ empty, which RunWork takes as a failure if the
// archive is needed.
void TSetupWizard::ReadArchive() {
    const auto listed = ListArchive(choice_.archive);
    members_ = listed ? *listed : std::vector<ArchiveMember>{};
    installed_ = InstalledComponents(members_, ReadInstallTree(choice_.installDir));
}

QWidget* TSetupWizard::MakeWelcomePage() {
    auto* page = new QWidget(this);
    auto* title = Title(QStringLiteral("Mivo 3.1"), 28, page);
    auto* notice =
        Text(QStringLiteral("© Разработчики Mivo, <a href=\"mailto:mivo@localhost\">mivo@localhost</a>"), page);
    // Replaces the name set by Text, which would contain the link's markup.
    notice->setAccessibleName(QStringLiteral("© Разработчики Mivo"));
    notice->setTextFormat(Qt::RichText);
    connect(notice, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addWidget(Text(QStringLiteral("Установка или удаление компанентов программного комплекса"), page));
    layout->addWidget(notice);
    layout->addSpacing(16);
    layout->addWidget(Text(QStringLiteral("Благодарим Вас за то, что Вы выбрали программный комплекс \"Mivo\" для "
                                          "моделирования и исследования систем автоматического управления. Для "
                                          "продолжения нажмите \"Далее\"."),
                           page));
    layout->addStretch();
    return page;
}

QWidget* TSetupWizard::MakeComponentsPage() {
    auto* page = new QWidget(this);
    components_ = new QListWidget(page);
    components_->setAccessibleName(QStringLiteral("Компоненты"));
    // Rows follow kComponents, and Checked, SetChecked and ShowComponent use the row number as the
    // component index. Sorting or inserting rows would break that match.
    for (const Component& component : kComponents) {
        auto* item = new QListWidgetItem(Q(component.name), components_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Connected after the items are filled, so setting their first check state does not reach
    // ComponentChanged while the labels below are still missing.
    connect(components_, &QListWidget::itemChanged, this, &TSetupWizard::ComponentChanged);
    connect(components_, &QListWidget::currentRowChanged, this, &TSetupWizard::ShowComponent);
    reinstall_ = new QCheckBox(QStringLiteral("Переустановить уже установленные компоненты"), page);
    reinstall_->setAccessibleName(reinstall_->text());
    description_ = Text(QString(), page);
    description_->setAccessibleName(QStringLiteral("Описание"));
    space_ = Text(QString(), page);
    space_->setAccessibleName(QStringLiteral("Необходимое дисковое пространство"));

    auto* sets = new QVBoxLayout;
    const std::pair<const char*, ComponentSet> kSets[] = {{"Минимальная установка", kMinimalSet},
                                                          {"Типичная установка", kTypicalSet},
                                                          {"Полная установка", kFullSet},
                                                          {"Удалить все", kNoneSet}};
    for (const auto& [text, set] : kSets) {
        auto* button = new QPushButton(QString::fromUtf8(text), page);
        button->setAccessibleName(button->text());
        button->setAutoDefault(false);
        // The set is copied into the handler, because kSets is gone by the time a button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, set = set] { SetChecked(set); });
        sets->addWidget(button);
    }
    sets->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(components_, 1);
    middle->addLayout(sets);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Text(QStringLiteral("Отметьте модули, которые Вы хотите установить на Ваш компьютер, и "
                                          "снимите галочку с тех модулей, которые Вы хотите удалить с Вашего "
                                          "компьютера:"),
                           page));
    layout->addLayout(middle, 1);
    layout->addWidget(reinstall_);
    layout->addWidget(description_);
    layout->addWidget(space_);
    // Comes last because it triggers ShowComponent, which uses the check box and both labels made
    // above.
    components_->setCurrentRow(0);
    return page;
}

QWidget* TSetupWizard::MakeFolderPage() {
    auto* page = new QWidget(this);
    folder_ = new QLineEdit(QString::fromStdString(choice_.installDir), page);
    folder_->setMaxLength(255);
    folder_->setAccessibleName(QStringLiteral("Директория установки"));
    folders_ = new QFileSystemModel(page);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QStringLiteral("/"));
    tree_ = new QTreeView(page);
    tree_->setModel(folders_);
    // Column 0 holds the folder's name; the model's other columns are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->header()->hide();
    tree_->setAccessibleName(QStringLiteral("Дерево директорий"));
    // textEdited reports typing only. The setText in FolderChosen therefore does not come back
    // here and move the tree's selection.
    connect(folder_, &QLineEdit::textEdited, this, &TSetupWizard::FolderTyped);
    // Called by hand to open the tree at the starting folder; it needs folders_ and tree_ to be
    // ready.
    FolderTyped(folder_->text());
    connect(tree_, &QTreeView::clicked, this, &TSetupWizard::FolderChosen);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Text(QStringLiteral("Укажите директорию, в которую следует установить \"Mivo\":"), page));
    layout->addWidget(folder_);
    layout->addWidget(tree_, 1);
    return page;
}

QWidget* TSetupWizard::MakeGroupPage() {
    auto* page = new QWidget(this);
    group_ = new QLineEdit(QString::fromStdString(choice_.menuGroup), page);
    group_->setAccessibleName(QStringLiteral("Папка в главном меню"));
    groups_ = new QListWidget(page);
    groups_->setAccessibleName(QStringLiteral("Папки главного меню"));
    // Row 0 belongs to the text in the edit field and follows each keystroke, so the list must
    // keep at least this row. The loop skips the same name to avoid showing it twice at the start.
    groups_->addItem(group_->text());
    for (const std::string_view group : kMenuGroups) {
        if (Q(group) != group_->text()) groups_->addItem(Q(group));
    }
    connect(group_, &QLineEdit::textEdited, this, [this](const QString& text) { groups_->item(0)->setText(text); });
    connect(groups_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { group_->setText(item->text()); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Text(QStringLiteral("Выберите имя папки в главном меню Windows, в которую будут размещны "
                                          "яклычки для запуска \"Mivo\"."),
                           page));
    layout->addWidget(group_);
    layout->addWidget(groups_, 1);
    return page;
}

QWidget* TSetupWizard::MakeFinishPage() {
    auto* page = new QWidget(this);
    auto* title = Title(QStringLiteral("Установка завершена. Спасибо!"), 20, page);
    finish_ = Text(QString(), page);
    // The text comes later, when the layout has settled: room for three lines kept from the start.
    finish_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    finish_->setMinimumHeight(finish_->fontMetrics().lineSpacing() * 3);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addWidget(finish_);
    layout->addStretch();
    return page;
}

QWidget* TSetupWizard::MakeSlide(const QString& text) { return new SlideWidget(text, this); }

ComponentSet TSetupWizard::Checked() const {
    ComponentSet set{};
    for (int i = 0; i < kComponentCount; ++i) set[i] = components_->item(i)->checkState() == Qt::Checked;
    return set;
}

// Sets all the marks as one change. updating_ silences ComponentChanged meanwhile, so "Удалить
// все" brings no warning about the programs and the sizes are worked out once, at the end.
void TSetupWizard::SetChecked(const ComponentSet& set) {
    updating_ = true;
    for (int i = 0; i < kComponentCount; ++i) components_->item(i)->setCheckState(set[i] ? Qt::Checked : Qt::Unchecked);
    updating_ = false;
    ShowComponent();
}

void TSetupWizard::ComponentChanged(QListWidgetItem* item) {
    if (updating_) return;
    // The warning comes only when the user clears the mark by hand, and the mark stays cleared.
    if (components_->row(item) == kProgramsComponent && item->checkState() == Qt::Unchecked) {
        Warn(this, QStringLiteral("Внимание"), QStringLiteral("Без программных модулей \"Mivo\" не будет работать!"));
    }
    ShowComponent();
}

// Refreshes everything that depends on the marks or the current row. The description gives the
// size of the current component alone, checked or not, while the space line covers all checked
// ones.
void TSetupWizard::ShowComponent() {
    const ComponentSet checked = Checked();
    reinstall_->setEnabled(std::find(checked.begin(), checked.end(), true) != checked.end());
    // currentRow is -1 when no row is current; the first component is described then.
    const int row = std::max(0, components_->currentRow());
    ComponentSet one{};
    one[row] = true;
    description_->setText(Q(kComponents[row].description) + " " + Q(FormatMegabytes(CheckedSize(members_, one))));
    space_->setText(Q(RequiredSpaceText(CheckedSize(members_, checked))));
}

void TSetupWizard::FolderTyped(const QString& text) {
    // Up to two characters, such as "/" or "/o", leave the tree where it is.
    if (text.size() <= 2) return;
    // A half-typed path shows its nearest existing folder. A path that cannot be examined counts
    // as no folder instead of throwing.
    const std::string shown = LongestExistingFolder(text.toStdString(), [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_directory(path, ec);
    });
    const QModelIndex index = folders_->index(QString::fromStdString(shown));
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
}

void TSetupWizard::FolderChosen() {
    const QString path = folders_->filePath(tree_->currentIndex());
    // The path is empty when the tree has no current folder, and the typed text is then kept.
    if (!path.isEmpty()) folder_->setText(QString::fromStdString(FolderForChoice(path.toStdString())));
}

// The step is -1 or +1, but NextPage picks the target from the two flags as well, so the route is
// not tied to neighbouring page numbers.
void TSetupWizard::Move(int step) { ShowPage(NextPage(page_, step, alreadyInstalled_, groupKnown_)); }

void TSetupWizard::ShowPage(int page) {
    page_ = page;
    pages_->setCurrentIndex(page);
    back_->setEnabled(page != kWelcomePage);
    // Nothing leads back from here: only the exit button stays enabled, and it becomes the
    // default. The text relies on choice_.checked, which RunWork fills before the work starts.
    if (page == kFinishPage) {
        finish_->setText(Q(FinishText(choice_.checked[kProgramsComponent])));
        exit_->setText(QStringLiteral("Готово!"));
        exit_->setAccessibleName(exit_->text());
        exit_->setDefault(true);
        back_->setEnabled(false);
        next_->setEnabled(false);
    }
    // Queued so that the page switch and the button's click handler finish first. RunWork blocks
    // in dialogs and calls ShowPage itself, so a direct call would nest them.
    if (page == kWorkPage) QMetaObject::invokeMethod(this, &TSetupWizard::RunWork, Qt::QueuedConnection);
}

// Asks for the archive until it is there; false when the user gave up.
bool TSetupWizard::FindArchive() {
    std::error_code ec;
    while (!std::filesystem::is_regular_file(choice_.archive, ec)) {
        TCabNotFoundDlg dialog(QString::fromStdString(choice_.archive), this);
        const bool retry = dialog.exec() == QDialog::Accepted;
        // The path is taken even when the dialog was rejected. If the user then answers "Нет" to
        // stopping, the loop tests that path, and a file found there lets the work go on.
        choice_.archive = dialog.CabPath().toStdString();
        if (!retry && AskYesNo(this, QStringLiteral("Внимание"), QStringLiteral("Прервать установку?"))) return false;
    }
    // The path may have changed in the dialog, so the old member list no longer applies.
    ReadArchive();
    return true;
}

// Does the whole run, from reading the fields to choosing the next page. The buttons are hidden
// meanwhile, so every way out must show and enable them again, either through back or just before
// the finish page.
void TSetupWizard::RunWork() {
    buttonRow_->setEnabled(false);
    buttonRow_->hide();
    // Trailing slashes are then cut, so "/opt/mivo//" becomes "/opt/mivo", while a lone "/" is
    // kept.
    choice_.installDir = folder_->text().toStdString();
    while (choice_.installDir.size() > 1 && choice_.installDir.back() == '/') choice_.installDir.pop_back();
    choice_.checked = Checked();
    choice_.reinstall = reinstall_->isChecked();
    choice_.menuGroup = group_->text().toStdString();
    const auto back = [this] {
        buttonRow_->show();
        buttonRow_->setEnabled(true);
        ShowPage(PageAfterFailure(alreadyInstalled_, groupKnown_));
    };
    // The folder may have been edited since the archive was read, so the installed set is worked
    // out again before NeedsArchive compares it with the marks.
    installed_ = InstalledComponents(members_, ReadInstallTree(choice_.installDir));
    if (NeedsArchive(choice_, installed_)) {
        if (!FindArchive()) return back();
        // A regular file may still fail to list, or list nothing; either way there is nothing to
        // unpack.
        if (members_.empty()) {
            Warn(this, QStringLiteral("Установка"), QStringLiteral("Ошибка при запуске утилиты gcab!"));
            return back();
        }
    }
    // Planned only now, because FindArchive may have replaced members_ and the archive path. The
    // folder is read again for its present state.
    const Plan plan = PlanWork(choice_, members_, ReadInstallTree(choice_.installDir));
    TCopyForm copy(choice_, plan, places_, this);
    connect(&copy, &TCopyForm::NextSlide, this, [this] {
        // Switches the stack without ShowPage, so page_ stays at the work page and the buttons are
        // not touched.
        pages_->setCurrentIndex(kFirstSlidePage + slide_);
        // Wraps after the last slide: over three pages slide_ goes 0, 1, 2, 0. It is not reset
        // here, so a repeated run continues with the next slide.
        slide_ = (slide_ + 1) % (kLastSlidePage - kFirstSlidePage + 1);
    });
    copy.exec();
    QStringList messages;
    for (const std::string& message : copy.Report().messages) messages << QString::fromStdString(message);
    // Shown before completed is tested, since a finished run can have messages too.
    if (!messages.isEmpty()) Warn(this, QStringLiteral("Установка"), messages.join('\n'));
    if (!copy.Report().completed) return back();
    buttonRow_->show();
    buttonRow_->setEnabled(true);
    ShowPage(kFinishPage);
}

// Asks first on each page but the last. Refusing leaves the wizard open where it was; agreeing
// closes it with accept, and main does not look at the result.
void TSetupWizard::Exit() {
    if (page_ == kFinishPage || AskYesNo(this, QStringLiteral("Выход"),
                                         QStringLiteral("Прервать установку программного комплекса \"Mivo 3.1\"?"))) {
        accept();
    }
}

// Escape and the window's close button arrive here, so they get the same question as the exit
// button. Calling QDialog's reject instead would close without asking.
void TSetupWizard::reject() { Exit(); }

}  // namespace mivo::setup
