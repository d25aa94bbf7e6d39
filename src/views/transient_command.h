// The command "Переходный процесс" (F9) on a schema editor: the preparation of every analysis, the
// setup dialog and a new transient window.
#pragma once

class QMdiArea;

namespace mivo {

class TMDIChild;
class ThtForm;

// Compiles the editor's schema, orders it, checks it for algebraic loops and chooses the step (a fault
// is shown in the error window and ends the command), then asks the setup dialog; cancelling it
// releases the macro body copies. On OK a new window runs the study: inside `area` when given (as a
// sub-window that closes with it), a window of its own otherwise; either way the editor closes it
// before any change of the schema. Returns the window, or nullptr when the command ended without one.
ThtForm* StartTransientResponse(TMDIChild& editor, QMdiArea* area = nullptr);

}  // namespace mivo
