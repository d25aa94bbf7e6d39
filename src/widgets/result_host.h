// What a result window needs from the window whose schema it studies, so that it does not depend on
// the editor.
#pragma once

class QWidget;

namespace mivo {

class Schema;

class ResultHost {
public:
    // The schema studied; the result windows run its compiled state.
    virtual Schema& schema() = 0;
    // The parent of the dialogs a command opens on the way.
    virtual QWidget* hostWidget() = 0;
    // Takes a result window to close before any change of the schema, or with the host.
    virtual void AddResultWindow(QWidget* window) = 0;

protected:
    ~ResultHost() = default;
};

}  // namespace mivo
