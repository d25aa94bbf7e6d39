// The commands "Переходный процесс" (F9) and "Фазовый портрет" (Shift+F9) on a schema editor: the
// preparation of every run, the setup dialog and a new result window.
#pragma once

class QMdiArea;

namespace mivo {

class ResultHost;
class ThtForm;
class TPhaseFaceForm;

// Compiles the host's schema, orders it, checks it for algebraic loops and chooses the step (a fault
// is shown in the error window and ends the command), then asks the setup dialog; cancelling it
// releases the macro body copies. On OK a new window runs the study: inside `area` when given (as a
// sub-window that closes with it), a window of its own otherwise; either way the host closes it
// before any change of the schema. Returns the window, or nullptr when the command ended without one.
ThtForm* StartTransientResponse(ResultHost& host, QMdiArea* area = nullptr);

// The same preparation, then the phase portrait's setup dialog and a phase portrait window.
TPhaseFaceForm* StartPhasePortrait(ResultHost& host, QMdiArea* area = nullptr);

}  // namespace mivo
