// Controls made with the accessible name the user sees, and the UTF-8 texts of the core as QStrings.
#pragma once

#include <QPushButton>
#include <QString>

#include <string_view>

namespace mivo {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A control of type W under `parent`, named `name` for assistive technology.
template <typename W>
W* Named(const QString& name, QWidget* parent) {
    auto* control = new W(parent);
    control->setAccessibleName(name);
    return control;
}

// A push button whose text is also its accessible name.
inline QPushButton* NamedButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    return button;
}

}  // namespace mivo
