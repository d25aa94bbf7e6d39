// The save dialog of the curves that windows write as text.
#pragma once

#include <QString>

class QWidget;

namespace mivo {

// The file chosen in a save dialog titled `title` for a text file (".txt" added when there is no
// ending); empty when cancelled.
QString AskTextFileToSave(QWidget* parent, const QString& title);

}  // namespace mivo
