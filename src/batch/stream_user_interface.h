// The batch command's answer to the core's messages and questions: text on a stream, "Нет" to questions.
#pragma once

#include "model/user_interface.h"

#include <ostream>

namespace mivo::batch {

class BatchProject;

// Installed for its lifetime as the core's user interface.
class StreamUserInterface : public UserInterface {
public:
    // Once it is read: an analysis fault then names the macro body file it lies in.
    const BatchProject* project = nullptr;

    explicit StreamUserInterface(std::ostream& err) : err_(err) { previous_ = SetUserInterface(this); }
    ~StreamUserInterface() override { SetUserInterface(previous_); }
    StreamUserInterface(const StreamUserInterface&) = delete;
    StreamUserInterface& operator=(const StreamUserInterface&) = delete;

    void ShowMessage(std::string_view text, MessageKind) override { err_ << "mivo-batch: " << text << '\n'; }
    bool AskYesNo(std::string_view question) override {
        err_ << "mivo-batch: " << question << " — Нет\n";
        return false;
    }
    void ShowAnalysisError(const ModelFault& fault) override;

private:
    std::ostream& err_;
    UserInterface* previous_;
};

}  // namespace mivo::batch
