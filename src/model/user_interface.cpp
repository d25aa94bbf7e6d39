// The program-wide user interface, its console stand-in, and the checks that speak through it.
#include "model/user_interface.h"

#include "model/number_text.h"

#include <iostream>

namespace mivo {
namespace {

// Routes the core's messages and questions to one replaceable interface. The pointer starts at the
// console object and falls back to it, so CurrentUserInterface can dereference it unchecked.
// ReadNumberInto and CheckValue report failures through whichever interface is installed at that
// moment.
ConsoleUserInterface consoleUserInterface;
UserInterface* currentUserInterface = &consoleUserInterface;

}  // namespace

void ConsoleUserInterface::ShowMessage(std::string_view text, MessageKind) { std::cerr << text << '\n'; }

bool ConsoleUserInterface::AskYesNo(std::string_view question) {
    std::cerr << question << " — Нет\n";
    return false;
}

void ConsoleUserInterface::ShowAnalysisError(const ModelFault& fault) { std::cerr << fault.Describe() << '\n'; }

UserInterface& CurrentUserInterface() { return *currentUserInterface; }

// The pointer is not owned: `ui` must outlive its time as the current interface. Passing the
// returned pointer back later restores the earlier one.
UserInterface* SetUserInterface(UserInterface* ui) {
    UserInterface* previous = currentUserInterface;
    currentUserInterface = ui ? ui : &consoleUserInterface;
    return previous;
}

bool ReadNumberInto(std::string_view text, double& target) {
    const auto value = ReadNumber(text);
    if (!value) {
        CurrentUserInterface().ShowMessage("Неверный числовой формат!", MessageKind::Error);
        return false;
    }
    target = *value;
    return true;
}

bool CheckValue(double value, double lower, double upper) {
    // NaN fails both comparisons and is therefore rejected too.
    if (value >= lower && value <= upper) return true;
    CurrentUserInterface().ShowMessage("Недопустимое значение параметра!", MessageKind::Error);
    return false;
}

}  // namespace mivo
