// Finding a dialog's controls as a user does: by the name they carry, or by a button's text.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace mivo::testing {

template <typename Widget>
Widget* Named(QWidget& parent, const QString& name) {
    for (Widget* widget : parent.findChildren<Widget*>())
        if (widget->accessibleName() == name) return widget;
    return nullptr;
}

inline QPushButton* ButtonWithText(QWidget& parent, const QString& text) {
    for (QPushButton* button : parent.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

}  // namespace mivo::testing
