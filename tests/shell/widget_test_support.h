// Helpers of the widget tests: scripted prompts, mouse gestures on a grid, a private settings folder.
#pragma once

#include "shell/logic/connection_line.h"
#include "shell/prompts.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <optional>
#include <vector>

namespace mivo {

class SchemaGrid;
class TMainForm;

namespace testing {

// Answers every prompt from its queue; an empty queue, or a null string in it, answers "Отмена".
class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts() { previous_ = SetPrompts(this); }
    ~ScriptedPrompts() override { SetPrompts(previous_); }

    std::deque<Answer> answers;
    std::deque<QString> fileNames;
    std::deque<QString> texts;
    std::vector<QString> questions;

    Answer AskYesNoCancel(QWidget*, const QString& question) override;
    std::optional<QString> OpenProjectName(QWidget*, const QString& preset) override;
    std::optional<QString> SaveProjectName(QWidget*, const QString& preset) override;
    std::optional<QString> InputText(QWidget*, const QString&, const QString&, const QString& preset, int) override;

    std::vector<QString> presets;

private:
    static std::optional<QString> Next(std::deque<QString>& queue);
    Prompts* previous_;
};

// Mouse gestures on the cells of a grid, as the viewport receives them.
void PressCell(SchemaGrid& grid, CellPosition cell, Qt::MouseButton button);
void MoveToCell(SchemaGrid& grid, CellPosition cell, Qt::MouseButtons buttons);
void ReleaseCell(SchemaGrid& grid, CellPosition cell, Qt::MouseButton button);
void DoubleClickCell(SchemaGrid& grid, CellPosition cell);
// Press on `from`, move in steps to `to`, release there.
void DragCells(SchemaGrid& grid, CellPosition from, CellPosition to, Qt::MouseButton button);

// The bytes of a file, empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// The folder of the sample projects.
QString ExamplesFolder();

}  // namespace testing
}  // namespace mivo
