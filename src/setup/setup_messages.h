// The installer's message boxes with Russian buttons.
#pragma once

#include <QString>

class QWidget;

namespace mivo::setup {

// A question with "Да" and "Нет"; true for "Да".
bool AskYesNo(QWidget* parent, const QString& title, const QString& text);

// A warning with "OK".
void Warn(QWidget* parent, const QString& title, const QString& text);

}  // namespace mivo::setup
