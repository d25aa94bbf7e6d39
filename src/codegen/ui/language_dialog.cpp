// The language dialog: its lists and fields, the address edit's typing rules and one generation.
#include "codegen/ui/language_dialog.h"

#include "codegen/code_choices.h"
#include "codegen/controller_generator.h"
#include "model/number_text.h"
#include "model/schema.h"
#include "model/user_interface.h"
#include "platform/output_file.h"
#include "widgets/dialog_parts.h"
#include "widgets/help_window.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

namespace {

// Turns the user's choices into a controller source file. The constructor builds and connects the
// widgets; a change of the language row runs ShowLanguage, which fits the settings to that
// language, and key presses in the address edit pass through eventFilter and TidyAddress. Generate
// then reads the widgets into CodeFields, has them checked, asks for a file, generates the text
// and writes it. The accepted tick and base addresses are static, so the next dialog starts from
// them, while the file name belongs to one dialog object.
constexpr int kHelpContext = 30;

// Several points may be chosen in each list.
QListWidget* PointList(const Schema& schema, const QString& name) {
    QListWidget* list = ViewPointList(schema, QStringLiteral("точка "), name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(100, 150);
    return list;
}

}  // namespace

TLanguageDlg::TLanguageDlg(Schema& schema, QWidget* parent) : QDialog(parent), schema_(schema) {
    setWindowTitle(QStringLiteral("Генерация текста программы"));

    inputs_ = PointList(schema, QStringLiteral("Входы:"));
    outputs_ = PointList(schema, QStringLiteral("Выходы:"));
    // The current rows only: nothing is selected until the user selects it.
    inputs_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // The outputs start on the second row, so the two lists do not both start on the first; with
    // fewer than two rows this falls back to row 0.
    outputs_->setCurrentRow(outputs_->count() >= 2 ? 1 : 0, QItemSelectionModel::NoUpdate);
    auto* contour = new QGroupBox(QStringLiteral("Программируемый контур"));
    auto* lists = new QHBoxLayout(contour);
    lists->addLayout(Captioned(QStringLiteral("Входы:"), inputs_));
    lists->addLayout(Captioned(QStringLiteral("Выходы:"), outputs_));

    languages_ = new QListWidget;
    languages_->setAccessibleName(QStringLiteral("Язык:"));
    // The order of these rows must match the values of CodeLanguage and the entries of keptBases_:
    // language() casts the row number, so row 4 (Asm51) also picks keptBases_[4].
    languages_->addItems({QStringLiteral("Pascal"), QStringLiteral("C++"), QStringLiteral("QBasic"),
                          QStringLiteral("Assembler 80x86"), QStringLiteral("Asm51"), QStringLiteral("Asm96"),
                          QStringLiteral("DEC")});
    languages_->setCurrentRow(0);
    languages_->setMinimumHeight(130);
    tick_ = new QLineEdit(QString::fromStdString(FormatNumber(keptTick_)));
    tick_->setAccessibleName(QStringLiteral("Шаг времени (сек):"));
    is386_ = new QCheckBox(QStringLiteral("80386 и выше"));
    is386_->setAccessibleName(is386_->text());
    addressLabel_ = new QLabel(QStringLiteral("Адрес в IRAM блока переменных:"));
    address_ = new QLineEdit;
    address_->setAccessibleName(addressLabel_->text());
    address_->installEventFilter(this);
    addressLabel_->setBuddy(address_);
    auto* tickLabel = new QLabel(QStringLiteral("Шаг времени (сек):"));
    tickLabel->setBuddy(tick_);
    auto* languageBox = new QGroupBox(QStringLiteral("Язык:"));
    auto* languageLayout = new QVBoxLayout(languageBox);
    languageLayout->addWidget(languages_);
    languageLayout->addWidget(tickLabel);
    languageLayout->addWidget(tick_);
    languageLayout->addWidget(is386_);
    languageLayout->addWidget(addressLabel_);
    languageLayout->addWidget(address_);
    languageLayout->addStretch();

    const DialogButtons buttons = MakeDialogButtons(*this, QStringLiteral("Генерация"), QStringLiteral("Закрыть"));

    auto* groups = new QHBoxLayout;
    groups->addWidget(contour);
    groups->addWidget(languageBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons.row);
    // The dialog follows the size its layout asks for, so it shrinks or grows when ShowLanguage
    // hides or shows fields.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons.main, &QPushButton::clicked, this, &TLanguageDlg::Generate);
    connect(languages_, &QListWidget::currentRowChanged, this, &TLanguageDlg::ShowLanguage);
    // textEdited is not emitted by setText, so the rewrite inside TidyAddress does not call it
    // again. A paste, which skips the character check of eventFilter, still gets tidied this way.
    connect(address_, &QLineEdit::textEdited, this, &TLanguageDlg::TidyAddress);
    // Row 0 was made current before the signal was connected, so the first adjustment has to be
    // called by hand.
    ShowLanguage();
}

// currentRow() is -1 when no row is current; that counts as the first language.
CodeLanguage TLanguageDlg::language() const { return static_cast<CodeLanguage>(std::max(0, languages_->currentRow())); }

// Replaces the address text with the base kept for the chosen language. An address typed but not
// yet accepted by Generate is lost when the row changes.
void TLanguageDlg::ShowLanguage() {
    const CodeLanguage chosen = language();
    is386_->setVisible(chosen == CodeLanguage::Asm86);
    const bool hasBase = HasVariableBlock(chosen);
    addressLabel_->setVisible(hasBase);
    address_->setVisible(hasBase);
    if (!hasBase) return;
    // The limit goes first: setText cuts its text to the current maximum length, so a longer base
    // would be clipped by the limit of the previous language.
    address_->setMaxLength(VariableBaseLength(chosen));
    address_->setText(QString::fromStdString(VariableBaseText(keptBases_[static_cast<std::size_t>(chosen)], chosen)));
}

void TLanguageDlg::TidyAddress() {
    // setText moves the caret to the end, so its position is saved here and put back after the
    // rewrite.
    const int caret = address_->cursorPosition();
    address_->setText(QString::fromStdString(WithBaseSuffix(address_->text().toStdString(), language())));
    address_->setCursorPosition(caret);
}

// Returning true swallows the key, returning false lets the line edit handle it as usual.
bool TLanguageDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched != address_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without a character (arrows, Delete, Enter) keep their meaning; characters are filtered.
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || !text.at(0).isPrint()) return false;
    // A character outside Latin-1, such as a Cyrillic letter, arrives at VariableBaseKey as 0. The
    // character inserted below is the one returned, which need not be the one typed.
    const auto accepted = text.size() == 1 ? VariableBaseKey(text.at(0).toLatin1()) : std::nullopt;
    if (accepted) {
        address_->insert(QString(QChar(*accepted)));
        TidyAddress();
    }
    return true;
}

void TLanguageDlg::keyPressEvent(QKeyEvent* event) {
    // Shift+F1 is left to QDialog, as are the other keys, among them Escape, which closes the
    // dialog.
    if (event->key() == Qt::Key_F1 && !(event->modifiers() & Qt::ShiftModifier)) return ShowHelp(kHelpContext);
    QDialog::keyPressEvent(event);
}

// The points come in row order, whatever order the user selected them in.
std::vector<int> TLanguageDlg::SelectedPoints(const QListWidget* list) const {
    std::vector<int> points;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected()) points.push_back(ViewPointOfRow(*list->item(row)));
    return points;
}

void TLanguageDlg::Generate() {
    const CodeLanguage chosen = language();
    const CodeFields fields{SelectedPoints(inputs_),     SelectedPoints(outputs_),       chosen,
                            tick_->text().toStdString(), address_->text().toStdString(), is386_->isChecked()};
    CodeFieldsCheck check = CheckCodeFields(fields);
    // Accepted values are kept before the message is looked at, so a good tick survives a bad
    // address, and both survive a cancelled file dialog.
    if (check.tick) keptTick_ = *check.tick;
    if (check.request.base) keptBases_[static_cast<std::size_t>(chosen)] = *check.request.base;
    if (!check.message.empty()) {
        CurrentUserInterface().ShowMessage(check.message, MessageKind::Error);
        if (check.focus == CodeField::Tick) tick_->setFocus();
        if (check.focus == CodeField::Base) address_->setFocus();
        return;
    }

    const QString extension = QString::fromUtf8(LanguageExtension(chosen));
    QFileDialog files(this, QStringLiteral("Сохранить программу как..."));
    files.setAcceptMode(QFileDialog::AcceptSave);  // asks before overwriting
    files.setFileMode(QFileDialog::AnyFile);
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Writable);  // no read-only files
    files.setNameFilters({QStringLiteral("Файлы (*.%1)").arg(extension), QStringLiteral("Все файлы (*.*)")});
    files.setDefaultSuffix(extension);
    // The folder of the last file; its name with the language's extension.
    files.setDirectory(QFileInfo(fileName_).absolutePath());
    // The name is set after the folder so that it stands in that folder. At first fileName_ is the
    // relative "Default", whose absolute path is the current working directory.
    files.selectFile(QString::fromStdString(OfferedCodeFileName(fileName_.toStdString(), chosen)));
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return;
    // Remembered before the generation, so the next attempt offers this file again even if this
    // one fails.
    fileName_ = files.selectedFiles().front();

    check.request.fileName = fileName_.toStdString();
    const GeneratedCode code = GenerateControllerCode(schema_, check.request);
    // A fault ends the run before anything is written, so the chosen file stays as it was; the
    // messages below do not prevent writing.
    if (code.fault) {
        CurrentUserInterface().ShowAnalysisError(code.fault);
        return;
    }
    for (const std::string& message : code.messages) CurrentUserInterface().ShowMessage(message, MessageKind::Error);
    // A generation that stopped leaves in the file what it wrote up to there.
    if (!WriteOutputFile(check.request.fileName, code.text)) {
        CurrentUserInterface().ShowMessage("Ошибка в записи файла!", MessageKind::Error);
        return;
    }
    for (const std::string& warning : code.warnings) CurrentUserInterface().ShowMessage(warning, MessageKind::Warning);
}

}  // namespace mivo
