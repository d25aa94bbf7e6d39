// A user interface for tests: keeps every message and answers questions from a script.
#pragma once

#include "model/user_interface.h"

#include <deque>
#include <string>
#include <vector>

namespace mivo::testing {

class ScriptedUserInterface : public UserInterface {
public:
    ScriptedUserInterface() { previous_ = SetUserInterface(this); }
    ~ScriptedUserInterface() override { SetUserInterface(previous_); }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<bool> answers;  // popped per question; "Нет" once it runs out
    std::vector<ModelFault> analysisErrors;

    void ShowMessage(std::string_view text, MessageKind) override { messages.emplace_back(text); }
    bool AskYesNo(std::string_view question) override {
        questions.emplace_back(question);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowAnalysisError(const ModelFault& fault) override { analysisErrors.push_back(fault); }

private:
    UserInterface* previous_;
};

}  // namespace mivo::testing
