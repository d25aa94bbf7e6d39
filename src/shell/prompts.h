// The questions and choosers the windows put to the user beyond the core's messages: three-way
// questions, file names, short texts. The workbench answers with dialogs; widget
// tests install scripted answers.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace mivo {

enum class Answer { Yes, No, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual Answer AskYesNoCancel(QWidget* parent, const QString& question) = 0;
    // "Открыть проект с диска": an existing file, or nothing when cancelled.
    virtual std::optional<QString> OpenProjectName(QWidget* parent, const QString& preset) = 0;
    // "Сохранить проект на диск", with the overwrite prompt.
    virtual std::optional<QString> SaveProjectName(QWidget* parent, const QString& preset) = 0;
    // A one-line text of at most `maxLength` characters.
    virtual std::optional<QString> InputText(QWidget* parent, const QString& title, const QString& label,
                                             const QString& preset, int maxLength) = 0;
};

// The dialogs of the workbench.
class DialogPrompts : public Prompts {
public:
    Answer AskYesNoCancel(QWidget* parent, const QString& question) override;
    std::optional<QString> OpenProjectName(QWidget* parent, const QString& preset) override;
    std::optional<QString> SaveProjectName(QWidget* parent, const QString& preset) override;
    std::optional<QString> InputText(QWidget* parent, const QString& title, const QString& label, const QString& preset,
                                     int maxLength) override;
};

// The prompts in force; never empty.
Prompts& CurrentPrompts();
// Installs `prompts` (nullptr restores the dialogs) and returns the previous one.
Prompts* SetPrompts(Prompts* prompts);

}  // namespace mivo
