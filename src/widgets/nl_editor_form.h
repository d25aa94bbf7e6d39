// The graph editor TnlEditorForm: draws and edits the point table of a user nonlinearity or a function
// generator, or shows a measured characteristic read-only; with its field-size dialog TRangesDlg.
#pragma once

#include "widgets/plot/graph_field.h"
#include "widgets/print_dialog.h"
#include "widgets/printable_window.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace mivo {

class ZoomBar;

// The one copy of a point table that every graph editor window shares; empty until something is copied.
inline std::optional<PointTable> graphClipboard;

enum class GraphMode { Draw = 0, Move = 1, Insert = 2, Delete = 3 };

enum class GraphUse {
    Nonlinearity,  // a user nonlinearity's table, editable
    TimeSignal,    // a function generator's table over time, editable
    Display,       // a measured characteristic, read-only
};

class GraphArea;

class TnlEditorForm : public QDialog, public PrintSource, public PrintableWindow {
    Q_OBJECT
public:
    TnlEditorForm(PointTable table, GraphUse use, QWidget* parent = nullptr);

    const PointTable& table() const { return table_; }
    bool readOnly() const { return use_ == GraphUse::Display; }
    bool timeAxis() const { return use_ == GraphUse::TimeSignal; }
    GraphMode mode() const { return mode_; }
    void SetMode(GraphMode mode);
    const FieldRange& field() const { return field_; }
    const FieldRange& view() const { return view_; }
    // The whole field shown and both range bars reset.
    void SetField(const FieldRange& field);
    // The field fitted to the table.
    void FitField();

    // The drawing area's mapping between the view and its pixels.
    GraphView PixelView() const;
    // A press, a move and a release of the left button at a pixel of the drawing area.
    void Press(PixelPoint at);
    void MoveTo(PixelPoint at);
    void Release();

    void MirrorAboutOrigin();
    void MirrorAboutAxis();
    // "Новый график": asks first.
    void NewGraph();
    // The text file of the table; false after the message when it fails (a failed load keeps what it read).
    bool SaveTo(const QString& path);
    bool LoadFrom(const QString& path);
    void CopyGraph();
    void PasteGraph();
    // "Размер поля": the field-size dialog.
    void EditField();
    void Print() override;
    void PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) override;
    // The picture of the whole field (400 x 400) or of the visible part (the drawing area's size).
    QImage Picture(bool wholeField);
    void CopyPicture(bool wholeField);

    ZoomBar* horizontalBar() const { return hBar_; }
    ZoomBar* verticalBar() const { return vBar_; }
    QWidget* drawingArea() const;
    QCheckBox* gridBox() const { return grid_; }
    QToolButton* modeButton(GraphMode mode) const { return modes_[static_cast<std::size_t>(mode)]; }
    QToolButton* pasteButton() const { return paste_; }
    QMenu* contextMenu() const { return menu_; }
    // The status bar's panels: "X:" (or "t:"), x, "Y:", y and an empty one.
    QLabel* statusPanel(int index) const { return status_[static_cast<std::size_t>(index)]; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class GraphArea;
    QToolButton* AddTool(QWidget* panel, const QString& hint, bool editing);
    void BuildMenu();
    void BarsMoved();
    void RefreshCommands();
    void ShowPosition(TablePoint p);
    // The mouse position, rounded to the grid when it is on, in the view and in pixels.
    TablePoint Snapped(PixelPoint at, PixelPoint& pixel) const;
    void Draw(QPainter& painter, const QRect& rect, const FieldRange& range, bool squares) const;
    void SaveWithDialog();
    void LoadWithDialog();

    PointTable table_;
    GraphUse use_;
    GraphMode mode_ = GraphMode::Draw;
    FieldRange field_;
    FieldRange view_;
    int dragged_ = -1;

    GraphArea* area_;
    ZoomBar* hBar_;
    ZoomBar* vBar_;
    QCheckBox* grid_;
    std::array<QToolButton*, 4> modes_{};
    QToolButton* new_;
    QToolButton* copy_;
    QToolButton* paste_;
    QMenu* menu_ = nullptr;
    QAction* newItem_ = nullptr;
    QAction* copyItem_ = nullptr;
    QAction* pasteItem_ = nullptr;
    QAction* boldItem_ = nullptr;
    std::array<QLabel*, 5> status_{};
};

// "Размеры поля": the four ends of the field; in time-axis mode t min stays 0.
class TRangesDlg : public QDialog {
    Q_OBJECT
public:
    TRangesDlg(const FieldRange& field, bool timeAxis, QWidget* parent = nullptr);

    const FieldRange& field() const { return field_; }
    QLineEdit* edit(int index) const { return edits_[static_cast<std::size_t>(index)]; }

    // Reads the edits in the order X min, Y min, X max, Y max; closes with OK when all are valid.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    FieldRange field_;
    bool timeAxis_;
    // X min, Y min, X max, Y max.
    std::array<QLineEdit*, 4> edits_{};
};

}  // namespace mivo
