// The controls of a window that a screen reader finds without a name, listed so a failure says where they are.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace mivo::testing {

namespace accessible_names_detail {

// The workbench's own widgets that take the mouse or the keys: a user acts on them, so they need a name too.
inline constexpr const char* kActedOnWidgets[] = {
    "mivo::PlotArea",          "mivo::ZoomBar",        "mivo::SchemaGrid",      "mivo::FunctionPlot",
    "mivo::BlockSidesPicture", "mivo::NetworkPicture", "mivo::ActivationCells", "mivo::SheetPreview",
};

inline bool IsControl(const QWidget& widget) {
    if (qobject_cast<const QScrollBar*>(&widget)) return false;
    if (qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
        qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
        qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
        qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget))
        return true;
    for (const char* className : kActedOnWidgets)
        if (widget.inherits(className)) return true;
    return false;
}

// Parts a compound Qt widget makes for itself (a spin box's line edit, a view's editors, a tab bar's
// scroll buttons, Qt's "qt_" helpers such as a tool bar's extension button): the reader sees the whole.
inline bool IsInnerPart(const QWidget& widget, const QWidget& root) {
    if (widget.objectName().startsWith(QLatin1String("qt_"))) return true;
    for (const QWidget* above = widget.parentWidget(); above && above != &root; above = above->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(above) || qobject_cast<const QComboBox*>(above) ||
            qobject_cast<const QAbstractItemView*>(above) || qobject_cast<const QTabBar*>(above) ||
            qobject_cast<const QTextEdit*>(above) || qobject_cast<const QPlainTextEdit*>(above) ||
            qobject_cast<const QScrollBar*>(above))
            return true;
    return false;
}

// A control its window has no use for now: one it hides itself (a fifth plot for four variables), or a
// disabled one whose caption label stands blank (a row kept in place with nothing in it). Controls on a
// page or tab not yet opened are hidden with their page, not by themselves: they count.
inline bool IsSpare(const QWidget& widget) {
    if (widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide)) return true;
    if (widget.isEnabled() || !widget.parentWidget()) return false;
    for (const QLabel* label : widget.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == &widget && label->text().isEmpty()) return true;
    return false;
}

inline QString ReaderName(QWidget& widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// Where `widget` is as a person would describe it: its tool tip, the last label made before it among its
// siblings (else the first after), the group box it sits in and the window's title.
inline QString Whereabouts(const QWidget& widget) {
    QString nearLabel;
    if (const QWidget* parent = widget.parentWidget()) {
        bool passed = false;
        for (const QObject* sibling : parent->children()) {
            if (sibling == &widget) {
                passed = true;
                if (!nearLabel.isEmpty()) break;
                continue;
            }
            if (const auto* label = qobject_cast<const QLabel*>(sibling); label && !label->text().isEmpty()) {
                nearLabel = label->text();
                if (passed) break;
            }
        }
    }
    QString group;
    for (const QWidget* above = widget.parentWidget(); above && group.isEmpty(); above = above->parentWidget())
        if (const auto* box = qobject_cast<const QGroupBox*>(above)) group = box->title();
    QString place;
    if (!widget.toolTip().isEmpty()) place += QStringLiteral(" with tool tip \"%1\"").arg(widget.toolTip());
    if (!nearLabel.isEmpty()) place += QStringLiteral(" near \"%1\"").arg(nearLabel);
    if (!group.isEmpty()) place += QStringLiteral(" in \"%1\"").arg(group);
    return place + QStringLiteral(" of \"%1\"").arg(widget.window()->windowTitle());
}

}  // namespace accessible_names_detail

// Every control under `root` whose accessible name is empty, and every tab without a text; each as class,
// object name and whereabouts. The window need not be shown: all its pages and tabs count, spare
// controls it hides do not.
inline QStringList UnnamedControls(QWidget& root) {
    using namespace accessible_names_detail;
    QStringList unnamed;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (IsInnerPart(*widget, root)) continue;
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->tabText(tab).trimmed().isEmpty())
                    unnamed << QStringLiteral("tab %1 of QTabBar '%2'%3")
                                   .arg(tab)
                                   .arg(tabs->objectName(), Whereabouts(*tabs));
            continue;
        }
        if (!IsControl(*widget) || IsSpare(*widget) || !ReaderName(*widget).isEmpty()) continue;
        unnamed << QStringLiteral("%1 '%2'%3")
                       .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                            Whereabouts(*widget));
    }
    return unnamed;
}

}  // namespace mivo::testing
