// Scripted prompts and synthetic mouse events.
#include "widget_test_support.h"

#include "shell/schema_grid.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>

namespace mivo::testing {

// The question is recorded before the queue is looked at, so a test can also check one it queued
// no answer for.
Answer ScriptedPrompts::AskYesNoCancel(QWidget*, const QString& question) {
    questions.push_back(question);
    if (answers.empty()) return Answer::Cancel;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

// A null entry is used up and counts as a cancelled prompt, while an empty but non-null string is
// passed on as a real answer.
std::optional<QString> ScriptedPrompts::Next(std::deque<QString>& queue) {
    if (queue.empty()) return std::nullopt;
    const QString next = queue.front();
    queue.pop_front();
    if (next.isNull()) return std::nullopt;
    return next;
}

// Opening and saving draw from the same queue, so names must be queued in the order the prompts
// appear.
std::optional<QString> ScriptedPrompts::OpenProjectName(QWidget*, const QString& preset) {
    presets.push_back(preset);
    return Next(fileNames);
}

std::optional<QString> ScriptedPrompts::SaveProjectName(QWidget*, const QString& preset) {
    presets.push_back(preset);
    return Next(fileNames);
}

std::optional<QString> ScriptedPrompts::InputText(QWidget*, const QString&, const QString&, const QString& preset,
                                                  int) {
    presets.push_back(preset);
    return Next(texts);
}

namespace {

// Sends the event to the centre of the cell. sendEvent delivers it directly, so the grid has
// handled it when this returns.
void Send(SchemaGrid& grid, QEvent::Type type, CellPosition cell, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* viewport = grid.viewport();
    const QPoint pos = grid.CellRect(cell).center();
    QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

}  // namespace

void PressCell(SchemaGrid& grid, CellPosition cell, Qt::MouseButton button) {
    Send(grid, QEvent::MouseButtonPress, cell, button, button);
}

void MoveToCell(SchemaGrid& grid, CellPosition cell, Qt::MouseButtons buttons) {
    // A move has no button of its own; the held ones go in `buttons`.
    Send(grid, QEvent::MouseMove, cell, Qt::NoButton, buttons);
}

void ReleaseCell(SchemaGrid& grid, CellPosition cell, Qt::MouseButton button) {
    // The last argument is the state after the event, when the button is no longer down.
    Send(grid, QEvent::MouseButtonRelease, cell, button, Qt::NoButton);
}

// Follows Qt's order, in which the double-click event takes the place of the second press.
void DoubleClickCell(SchemaGrid& grid, CellPosition cell) {
    PressCell(grid, cell, Qt::LeftButton);
    ReleaseCell(grid, cell, Qt::LeftButton);
    Send(grid, QEvent::MouseButtonDblClick, cell, Qt::LeftButton, Qt::LeftButton);
    ReleaseCell(grid, cell, Qt::LeftButton);
}

void DragCells(SchemaGrid& grid, CellPosition from, CellPosition to, Qt::MouseButton button) {
    PressCell(grid, from, button);
    const int steps = 4;
    // Multiplying before dividing keeps the integer steps even: from column 1 to 3 the moves hit
    // 1, 2, 2 and 3. The last step lands exactly on `to`.
    for (int i = 1; i <= steps; ++i)
        MoveToCell(grid, {from.col + (to.col - from.col) * i / steps, from.row + (to.row - from.row) * i / steps},
                   button);
    ReleaseCell(grid, to, button);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QString ExamplesFolder() { return QStringLiteral(MIVO_EXAMPLES_DIR); }

}  // namespace mivo::testing
