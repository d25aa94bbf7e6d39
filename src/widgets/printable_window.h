// What the main window's print command asks of the active window: every window that can be printed
// says so by deriving from this, so the command needs no list of window classes.
#pragma once

namespace mivo {

class PrintableWindow {
public:
    // Opens the print dialog for what the window shows.
    virtual void Print() = 0;
    // False while the window has nothing to print yet.
    virtual bool CanPrint() const { return true; }

protected:
    ~PrintableWindow() = default;
};

}  // namespace mivo
