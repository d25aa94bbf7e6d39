// The fuzzy editor's small dialogs.
#include "fuzzy/ui/fuzzy_small_dialogs.h"

#include "fuzzy/fuzzy_model.h"
#include "model/number_text.h"
#include "model/user_interface.h"
#include "widgets/help_window.h"
#include "widgets/named_controls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {
namespace {

// Small modal dialogs of the fuzzy editor: naming a function, setting a variable's axis range, and
// reporting a compile without errors. The first two pick a variable from a list filled by
// FillVariableList, whose items carry the variable's slot index as data. Each accept override
// checks the input first and reaches QDialog::accept only when it passes, so a refused OK leaves
// the dialog open. The range dialog keeps one pair of edits for all variables, and shown_ says
// whose numbers they hold.
QPushButton* AddButton(QHBoxLayout& row, const QString& text, QDialog& dialog, void (QDialog::*slot)()) {
    QPushButton* button = NamedButton(text, &dialog);
    QObject::connect(button, &QPushButton::clicked, &dialog, slot);
    row.addWidget(button);
    return button;
}

}  // namespace

// Unnamed slots are skipped, so a row is not a slot index: with slot 0 unnamed and slots 1 and 2
// named, rows 0 and 1 carry 1 and 2. Callers must go through the item data. If `current` is
// unnamed, the combo box stays on its first row.
void FillVariableList(QComboBox& list, const FuzzyModel& model, int current) {
    list.clear();
    for (std::size_t i = 0; i < model.variables.size(); ++i) {
        if (model.variables[i].name.empty()) continue;
        list.addItem(QString::fromStdString(model.variables[i].name), static_cast<int>(i));
        if (static_cast<int>(i) == current) list.setCurrentIndex(list.count() - 1);
    }
}

TFuncNameDlg::TFuncNameDlg(const FuzzyModel& model, const QString& preset, int currentVariable, bool rename,
                           QWidget* parent)
    : QDialog(parent), model_(model) {
    setWindowTitle(rename ? QStringLiteral("Переименовать") : QStringLiteral("Новая функция"));
    name_ = Named<QLineEdit>(QStringLiteral("Имя функции:"), this);
    name_->setMaxLength(static_cast<int>(kNameLength));
    name_->setText(preset);
    variables_ = new QComboBox(this);
    variables_->setAccessibleName(QStringLiteral("По переменной:"));
    FillVariableList(*variables_, model, currentVariable);
    // A rename keeps the function on its variable; the disabled list still shows it and still
    // answers Variable().
    variables_->setEnabled(!rename);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Имя функции:"), name_);
    form->addRow(QStringLiteral("По переменной:"), variables_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = AddButton(*buttons, QStringLiteral("OK"), *this, &QDialog::accept);
    ok_->setDefault(true);
    AddButton(*buttons, QStringLiteral("Отмена"), *this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The preset was set before the connection exists, so the first state has to be worked out
    // here. While OK is disabled, Enter does not trigger it either.
    ok_->setEnabled(!preset.isEmpty());
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
}

QString TFuncNameDlg::Name() const { return name_->text(); }

// Without a named variable there is no current item and this yields 0; accept refuses that case by
// checking currentIndex.
int TFuncNameDlg::Variable() const { return variables_->currentData().toInt(); }

// The name's form is checked before its uniqueness, so only one message appears. Every refusal
// falls through to the last line, which returns the focus to the name; an empty variable list is
// refused without a message.
void TFuncNameDlg::accept() {
    const std::string name = name_->text().toStdString();
    if (!IsValidFuzzyName(name)) {
        CurrentUserInterface().ShowMessage(kInvalidNameMessage, MessageKind::Error);
    } else if (FunctionNameTaken(model_, name)) {
        CurrentUserInterface().ShowMessage(DuplicateFunctionMessage(name), MessageKind::Error);
    } else if (variables_->currentIndex() >= 0) {
        QDialog::accept();
        return;
    }
    name_->setFocus();
}

TFieldSizeDlg::TFieldSizeDlg(const FuzzyModel& model, std::array<AxisRange, kVariableSlots>& ranges,
                             int currentVariable, QWidget* parent)
    : QDialog(parent), ranges_(ranges) {
    setWindowTitle(QStringLiteral("Размер поля"));
    min_ = Named<QLineEdit>(QStringLiteral("min:"), this);
    max_ = Named<QLineEdit>(QStringLiteral("max:"), this);
    variables_ = new QComboBox(this);
    variables_->setAccessibleName(QStringLiteral("По переменной:"));
    FillVariableList(*variables_, model, currentVariable);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("min:"), min_);
    form->addRow(QStringLiteral("max:"), max_);
    form->addRow(QStringLiteral("По переменной:"), variables_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddButton(*buttons, QStringLiteral("OK"), *this, &QDialog::accept)->setDefault(true);
    AddButton(*buttons, QStringLiteral("Отмена"), *this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Filling the list changes its current index, so Choose is connected only after the edits hold
    // the first variable's numbers. Connected earlier, it would try to store edits that are still
    // empty.
    Show(variables_->currentData().toInt());
    connect(variables_, &QComboBox::currentIndexChanged, this, &TFieldSizeDlg::Choose);
}

void TFuncNameDlg::keyPressEvent(QKeyEvent* event) {
    // F1 ends here; other keys must reach QDialog, which handles Enter and Escape.
    if (event->key() == Qt::Key_F1) return ShowHelp(kHelpContext);
    QDialog::keyPressEvent(event);
}

void TFieldSizeDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(kHelpContext);
    QDialog::keyPressEvent(event);
}

// shown_ is set even for an index out of range; Store then accepts that index without touching
// ranges_.
void TFieldSizeDlg::Show(int variable) {
    shown_ = variable;
    if (variable < 0 || variable >= static_cast<int>(kVariableSlots)) return;
    min_->setText(QString::fromStdString(FormatNumber(ranges_[static_cast<std::size_t>(variable)].min)));
    max_->setText(QString::fromStdString(FormatNumber(ranges_[static_cast<std::size_t>(variable)].max)));
}

bool TFieldSizeDlg::Store(int variable) {
    if (variable < 0 || variable >= static_cast<int>(kVariableSlots)) return true;
    AxisRange& range = ranges_[static_cast<std::size_t>(variable)];
    // The comma expression puts the focus on the edit that did not read and returns false, which
    // makes the callers stay on this variable.
    if (!ReadNumberInto(min_->text().toStdString(), range.min)) return min_->setFocus(), false;
    if (!ReadNumberInto(max_->text().toStdString(), range.max)) return max_->setFocus(), false;
    return true;
}

// The combo box has already moved when this runs, while the edits still belong to shown_. Going
// from slot 0 to slot 2 therefore stores into range 0 first, and only then does Show load range 2
// and update shown_.
void TFieldSizeDlg::Choose(int row) {
    if (!Store(shown_)) {
        // Back to the variable whose edits did not read, without storing again.
        const QSignalBlocker blocker(variables_);
        // findData turns the slot index back into a row, as the two differ once a slot is unnamed.
        variables_->setCurrentIndex(variables_->findData(shown_));
        return;
    }
    Show(variables_->itemData(row).toInt());
}

void TFieldSizeDlg::accept() {
    // Other variables were stored when the list moved off them, so only the one on display
    // remains.
    if (Store(shown_)) QDialog::accept();
}

TNoErrorDlg::TNoErrorDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Проверено"));
    setAutoFillBackground(true);
    QPalette blue = palette();
    // Only the Window role is changed, on a copy of the dialog's palette, so the other colour
    // roles stay as they were.
    blue.setColor(QPalette::Window, Qt::blue);
    setPalette(blue);
    auto* text = new QLabel(QStringLiteral("Ошибок нет!"), this);
    QFont font = text->font();
    font.setPixelSize(19);
    font.setBold(true);
    font.setItalic(true);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("color: white;"));
    text->setAlignment(Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    // Equal stretches on both sides keep the single button centred.
    buttons->addStretch();
    AddButton(*buttons, QStringLiteral("Ok"), *this, &QDialog::accept)->setDefault(true);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 12);
    layout->addWidget(text);
    layout->addLayout(buttons);
}

}  // namespace mivo
