// The messages and questions the core must put to the user; the windows, the batch command and the
// tests each answer them in their own way.
#pragma once

#include "model/error_state.h"

#include <string>
#include <string_view>

namespace mivo {

enum class MessageKind { Information, Warning, Error };

class UserInterface {
public:
    virtual ~UserInterface() = default;

    virtual void ShowMessage(std::string_view text, MessageKind kind) = 0;
    // A message whose window caption the sender chooses (plug-in libraries name theirs); front ends
    // that have no caption to show keep the default, a plain message.
    virtual void ShowCaptionedMessage(std::string_view caption, std::string_view text, MessageKind kind) {
        (void)caption;
        ShowMessage(text, kind);
    }
    // True for "Да".
    virtual bool AskYesNo(std::string_view question) = 0;
    // The error window of an analysis: the message of the fault's code, shown with the editor of the
    // fault's schema brought forward and, when the fault has one, its cell selected.
    virtual void ShowAnalysisError(const ModelFault& fault) = 0;
};

// Prints to stderr and answers every question "Нет"; stands in until a front end installs its own.
class ConsoleUserInterface : public UserInterface {
public:
    void ShowMessage(std::string_view text, MessageKind kind) override;
    bool AskYesNo(std::string_view question) override;
    void ShowAnalysisError(const ModelFault& fault) override;
};

// The interface the core talks to; never empty.
UserInterface& CurrentUserInterface();
// Installs `ui` (nullptr restores the console one) and returns the previous one.
UserInterface* SetUserInterface(UserInterface* ui);

// Reads `text` into `target`; on failure shows "Неверный числовой формат!" and leaves `target` as it was.
bool ReadNumberInto(std::string_view text, double& target);

// True when lower <= value <= upper; otherwise shows "Недопустимое значение параметра!".
bool CheckValue(double value, double lower, double upper);

}  // namespace mivo
