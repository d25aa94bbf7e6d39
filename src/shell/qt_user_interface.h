// The core's messages and questions as message boxes.
#pragma once

#include "model/user_interface.h"

#include <functional>

namespace mivo {

class QtUserInterface : public UserInterface {
public:
    void ShowMessage(std::string_view text, MessageKind kind) override;
    void ShowCaptionedMessage(std::string_view caption, std::string_view text, MessageKind kind) override;
    // Asked with the title "внимание" and the buttons Yes and No.
    bool AskYesNo(std::string_view question) override;
    // Brings the fault's editor forward with `bringForward`, then shows the error window.
    void ShowAnalysisError(const ModelFault& fault) override;

    std::function<void(const ModelFault&)> bringForward;
};

}  // namespace mivo
