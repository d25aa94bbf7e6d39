// The workbench's own answers to the prompts: Qt dialogs.
#include "shell/prompts.h"

#include "shell/text_input_dialog.h"

#include <QFileDialog>
#include <QMessageBox>

namespace mivo {
namespace {

// Routes the questions to the user through one replaceable Prompts object, which by default is the
// set of Qt dialogs here. Callers reach it through CurrentPrompts, and SetPrompts swaps it. Each
// file or text dialog returns nullopt when it is cancelled, so an empty optional means that the
// user gave no answer.
const QString kProjectFilter = QStringLiteral("Файлы Mivo (*.mv);;Все файлы (*)");

DialogPrompts dialogPrompts;
// Not owned: an installed object must outlive its use here, and SetPrompts never stores null.
Prompts* currentPrompts = &dialogPrompts;

QString PresetOrDefault(const QString& preset) { return preset.isEmpty() ? QStringLiteral("default.mv") : preset; }

}  // namespace

Answer DialogPrompts::AskYesNoCancel(QWidget* parent, const QString& question) {
    const auto button = QMessageBox::question(parent, QStringLiteral("Mivo 3.1"), question,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Whatever is neither Yes nor No counts as Cancel, including closing the box with Escape.
    return button == QMessageBox::Yes ? Answer::Yes : button == QMessageBox::No ? Answer::No : Answer::Cancel;
}

std::optional<QString> DialogPrompts::OpenProjectName(QWidget* parent, const QString& preset) {
    QFileDialog dialog(parent, QStringLiteral("Открыть проект с диска"), QString(), kProjectFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("mv"));
    dialog.selectFile(PresetOrDefault(preset));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> DialogPrompts::SaveProjectName(QWidget* parent, const QString& preset) {
    QFileDialog dialog(parent, QStringLiteral("Сохранить проект на диск"), QString(), kProjectFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Allows names that do not exist yet; the suffix set below turns "plant" into "plant.mv".
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("mv"));
    dialog.selectFile(PresetOrDefault(preset));
    // The list is checked as well, because front() on an empty list is undefined.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> DialogPrompts::InputText(QWidget* parent, const QString& title, const QString& label,
                                                const QString& preset, int maxLength) {
    TextInputDialog dialog(parent, title, label, preset, maxLength);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.text();
}

Prompts& CurrentPrompts() { return *currentPrompts; }

Prompts* SetPrompts(Prompts* prompts) {
    Prompts* previous = currentPrompts;
    // Null selects the dialogs, so the reference from CurrentPrompts is valid after any call. The
    // returned pointer can be passed back later to restore the earlier prompts.
    currentPrompts = prompts ? prompts : &dialogPrompts;
    return previous;
}

}  // namespace mivo
