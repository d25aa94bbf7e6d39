// The graph editor window and its field-size dialog.
#include "widgets/nl_editor_form.h"

#include "model/canvas.h"
#include "model/number_text.h"
#include "model/user_interface.h"
#include "widgets/cursors.h"
#include "widgets/help_window.h"
#include "widgets/logic/settings.h"
#include "widgets/plot/nice_step.h"
#include "widgets/zoom_bar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace mivo {
namespace {

// Lets the user draw and edit a curve, held as a table of points, with the mouse. GraphArea turns
// mouse events into pixel positions for Press, MoveTo and Release, which change the table
// according to the mode and request a repaint. Draw paints the table for the screen, the clipboard
// and the printer alike. Two ranges steer the picture: the field is the whole working area, and
// the view is the part of it chosen with the zoom bars. In a read-only window the editing methods
// return without touching the table.
constexpr double kAxisValue = 1e-14;

// A shape added here needs a case in ToolShapeIcon, whose switch has no default: without one the
// button would get an empty, transparent picture.
enum class ToolShape { Draw, Move, Insert, Delete, MirrorOrigin, MirrorAxis, Field, New, Save, Load, Copy, Paste };

// The tool buttons' pictures, drawn so that they look alike on every desktop.
QIcon ToolShapeIcon(ToolShape shape) {
    // The coordinates below are laid out in this 20 by 20 square, which is also the icon size that
    // AddTool sets.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    const auto polyline = [&p](std::initializer_list<QPointF> points) {
        p.drawPolyline(std::data(points), static_cast<int>(points.size()));
    };
    switch (shape) {
    case ToolShape::Draw: polyline({{2, 17}, {7, 8}, {12, 12}, {18, 3}}); break;
    case ToolShape::Move:
        polyline({{10, 2}, {10, 18}});
        polyline({{2, 10}, {18, 10}});
        p.fillRect(QRectF(7, 7, 6, 6), Qt::black);
        break;
    case ToolShape::Insert:
        polyline({{2, 16}, {10, 6}, {18, 16}});
        p.fillRect(QRectF(7, 3, 6, 6), Qt::red);
        break;
    case ToolShape::Delete:
        polyline({{2, 16}, {18, 16}});
        polyline({{5, 4}, {15, 14}});
        polyline({{15, 4}, {5, 14}});
        break;
    case ToolShape::MirrorOrigin:
        p.setPen(QPen(Qt::gray, 1));
        polyline({{10, 1}, {10, 19}});
        polyline({{1, 10}, {19, 10}});
        p.setPen(QPen(Qt::red, 1.5));
        polyline({{2, 18}, {6, 12}, {14, 8}, {18, 2}});
        break;
    case ToolShape::MirrorAxis:
        p.setPen(QPen(Qt::gray, 1));
        polyline({{10, 1}, {10, 19}});
        p.setPen(QPen(Qt::red, 1.5));
        polyline({{2, 3}, {6, 12}, {10, 16}, {14, 12}, {18, 3}});
        break;
    case ToolShape::Field:
        p.drawRect(QRectF(3, 3, 14, 14));
        polyline({{6, 10}, {14, 10}});
        polyline({{10, 6}, {10, 14}});
        break;
    case ToolShape::New: polyline({{5, 2}, {12, 2}, {16, 6}, {16, 18}, {5, 18}, {5, 2}}); break;
    case ToolShape::Save:
        p.drawRect(QRectF(3, 3, 14, 14));
        p.fillRect(QRectF(6, 3, 8, 5), Qt::black);
        break;
    case ToolShape::Load: polyline({{2, 16}, {2, 6}, {8, 6}, {10, 8}, {18, 8}, {18, 16}, {2, 16}}); break;
    case ToolShape::Copy:
        p.drawRect(QRectF(3, 3, 9, 11));
        p.drawRect(QRectF(8, 7, 9, 11));
        break;
    case ToolShape::Paste:
        p.drawRect(QRectF(4, 4, 12, 14));
        p.fillRect(QRectF(7, 2, 6, 4), Qt::black);
        break;
    }
    // The painter must finish before the pixmap is copied into the icon and converted to an image,
    // and it would otherwise stay active until the function returns.
    p.end();
    QIcon icon(pixmap);
    // The platform's own greying leaves black strokes dark; a disabled tool must look so.
    QImage grey = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Replaces the colour of the pixels but keeps their alpha, so the background stays transparent
    // and the smoothed edges stay soft. Red strokes turn grey as well.
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            grey.setPixelColor(x, y, QColor(160, 160, 160, grey.pixelColor(x, y).alpha()));
    icon.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    return icon;
}

QCursor ModeCursor(GraphMode mode) {
    switch (mode) {
    case GraphMode::Draw: return ProgramCursor(CursorName::Pen);
    case GraphMode::Move: return ProgramCursor(CursorName::Move);
    case GraphMode::Insert: return ProgramCursor(CursorName::Finger);
    case GraphMode::Delete: return ProgramCursor(CursorName::Knife);
    }
    return {};
}

// Text for the grid labels and the position boxes, cut to at most 20 characters. The field-size
// dialog calls FormatNumber itself, so its edits start from the uncut text.
QString Number(double value) { return QString::fromStdString(FormatNumber(value)).left(20); }

}  // namespace

// The drawing area: paints the editor's picture and hands the mouse to it.
class GraphArea : public QWidget {
public:
    explicit GraphArea(TnlEditorForm& form) : QWidget(&form), form_(form) {
        // Without tracking, moves would arrive only while a button is held, and the position shown
        // in the status row would not follow a free mouse.
        setMouseTracking(true);
        setMinimumSize(200, 150);
        // This policy makes the widget emit customContextMenuRequested, which the form connects to
        // its menu.
        setContextMenuPolicy(Qt::CustomContextMenu);
        setAccessibleName(QStringLiteral("График"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The point squares are an editing aid, so a read-only window is painted without them, as
        // are printed and copied pictures.
        form_.Draw(painter, rect(), form_.view_, !form_.readOnly());
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) form_.Press(At(event));
    }
    void mouseMoveEvent(QMouseEvent* event) override { form_.MoveTo(At(event)); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A drag ends with the left button that began it; releasing another button meanwhile
        // leaves it running.
        if (event->button() == Qt::LeftButton) form_.Release();
    }

private:
    // The position is relative to the area and rounded to whole pixels, the same coordinates that
    // PixelView converts.
    static PixelPoint At(QMouseEvent* event) {
        const QPoint p = event->position().toPoint();
        return {p.x(), p.y()};
    }

    TnlEditorForm& form_;
};

// Creates the panel, the plot and the status row, then the connections and the menu, and fits the
// field last. FitField and RefreshCommands use the bars, the area, the buttons and the menu items,
// so they must stay at the end.
TnlEditorForm::TnlEditorForm(PointTable table, GraphUse use, QWidget* parent)
    : QDialog(parent), table_(std::move(table)), use_(use) {
    switch (use_) {
    case GraphUse::Nonlinearity: setWindowTitle(QStringLiteral("\"Нелинейность\" пользователя")); break;
    case GraphUse::TimeSignal: setWindowTitle(QStringLiteral("Генератор сигнала пользователя")); break;
    case GraphUse::Display:
        setWindowTitle(QStringLiteral("Входо-выходная хар-ка"));
        // Replaces the dialog flags, so the display becomes an ordinary window that can be
        // minimised and maximised.
        setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        // The window deletes itself when closed, so in this use it must be created with new, and a
        // plain pointer to it is invalid afterwards.
        setAttribute(Qt::WA_DeleteOnClose);
        break;
    }
    setSizeGripEnabled(true);

    auto* panel = new QWidget(this);
    auto* tools = new QGridLayout(panel);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    const std::array<QString, 4> modeHints = {QStringLiteral("Рисование"), QStringLiteral("Перенос точки"),
                                              QStringLiteral("Вставить точку, разбив линию"),
                                              QStringLiteral("\"Срезать\" (удалить) точку")};
    const std::array<ToolShape, 4> modeShapes = {ToolShape::Draw, ToolShape::Move, ToolShape::Insert,
                                                 ToolShape::Delete};
    // The grid row being filled, shared by the loop, `place` and the grid box. The loop moves on
    // after an odd index, so the four modes take rows 0 and 1 and `place` goes on at row 2.
    int row = 0;
    for (std::size_t i = 0; i < modes_.size(); ++i) {
        QToolButton* button = AddTool(panel, modeHints[i], true);
        button->setIcon(ToolShapeIcon(modeShapes[i]));
        button->setCheckable(true);
        // Auto-exclusive buttons under one parent act as a group: checking one mode unchecks the
        // one before.
        button->setAutoExclusive(true);
        // The index doubles as the GraphMode value, so the hints and shapes above must keep the
        // order of that enumeration.
        connect(button, &QToolButton::clicked, this, [this, i] { SetMode(static_cast<GraphMode>(i)); });
        modes_[i] = button;
        tools->addWidget(button, row, static_cast<int>(i % 2));
        if (i % 2) ++row;
    }
    modes_[0]->setChecked(true);
    // Column 1 closes the row, so the calls must alternate between columns 0 and 1. The eight
    // buttons placed this way fill rows 2 to 5.
    const auto place = [&](QToolButton* button, ToolShape shape, int column) {
        button->setIcon(ToolShapeIcon(shape));
        tools->addWidget(button, row, column);
        if (column) ++row;
    };
    QToolButton* mirrorOrigin = AddTool(
        panel, QStringLiteral("Создать вторую половину график, отразив существующую относительно начала координат"),
        true);
    place(mirrorOrigin, ToolShape::MirrorOrigin, 0);
    QToolButton* mirrorAxis = AddTool(
        panel, QStringLiteral("Создать вторую половину графика, отразив существующую относительно оси ординат"), true);
    place(mirrorAxis, ToolShape::MirrorAxis, 1);
    QToolButton* fieldButton = AddTool(panel, QStringLiteral("Размер рабочего поля"), false);
    place(fieldButton, ToolShape::Field, 0);
    new_ = AddTool(panel, QStringLiteral("Новый график"), true);
    place(new_, ToolShape::New, 1);
    QToolButton* save = AddTool(panel, QStringLiteral("Сохранить график"), false);
    place(save, ToolShape::Save, 0);
    QToolButton* load = AddTool(panel, QStringLiteral("Загрузить график"), true);
    place(load, ToolShape::Load, 1);
    copy_ = AddTool(panel, QStringLiteral("Копировать в буфер обмена"), false);
    place(copy_, ToolShape::Copy, 0);
    paste_ = AddTool(panel, QStringLiteral("Вставить из буфера обмена"), true);
    place(paste_, ToolShape::Paste, 1);
    grid_ = new QCheckBox(QStringLiteral("Сетка"), panel);
    grid_->setToolTip(QStringLiteral("Использовать сетку"));
    grid_->setAccessibleName(QStringLiteral("Сетка"));
    grid_->setChecked(workbenchSettings.fuzzyGrid);
    tools->addWidget(grid_, row++, 0, 1, 2);
    // After the check box in row 6, `row` is 7. This empty row takes the spare height and keeps
    // the tools together at the top.
    tools->setRowStretch(row, 1);

    area_ = new GraphArea(*this);
    area_->setCursor(ModeCursor(mode_));
    hBar_ = new ZoomBar(Qt::Horizontal, this);
    hBar_->setAccessibleName(QStringLiteral("Горизонтальный диапазон"));
    vBar_ = new ZoomBar(Qt::Vertical, this);
    vBar_->setAccessibleName(QStringLiteral("Вертикальный диапазон"));

    auto* plot = new QGridLayout;
    plot->setSpacing(0);
    plot->addWidget(area_, 0, 0);
    plot->addWidget(vBar_, 0, 1);
    plot->addWidget(hBar_, 1, 0);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(panel);
    body->addLayout(plot, 1);

    auto* statusBar = new QHBoxLayout;
    statusBar->setSpacing(2);
    // Captions stand at even indices and values at odd ones: ShowPosition writes the abscissa to
    // box 1 and the ordinate to box 3. Box 4 stays empty and takes the largest share of the width.
    const std::array<QString, 5> panels = {timeAxis() ? QStringLiteral("t:") : QStringLiteral("X:"), QString(),
                                           QStringLiteral("Y:"), QString(), QString()};
    const std::array<int, 5> stretch = {0, 2, 0, 2, 3};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        status_[i] = new QLabel(panels[i], this);
        status_[i]->setFrameShape(QFrame::Panel);
        status_[i]->setFrameShadow(QFrame::Sunken);
        status_[i]->setMinimumWidth(i % 2 ? 90 : 24);
        statusBar->addWidget(status_[i], stretch[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addLayout(statusBar);
    setMinimumSize(400 + panel->sizeHint().width(), 300);
    resize(620, 480);

    connect(mirrorOrigin, &QToolButton::clicked, this, &TnlEditorForm::MirrorAboutOrigin);
    connect(mirrorAxis, &QToolButton::clicked, this, &TnlEditorForm::MirrorAboutAxis);
    connect(fieldButton, &QToolButton::clicked, this, &TnlEditorForm::EditField);
    connect(new_, &QToolButton::clicked, this, &TnlEditorForm::NewGraph);
    connect(save, &QToolButton::clicked, this, &TnlEditorForm::SaveWithDialog);
    connect(load, &QToolButton::clicked, this, &TnlEditorForm::LoadWithDialog);
    connect(copy_, &QToolButton::clicked, this, &TnlEditorForm::CopyGraph);
    connect(paste_, &QToolButton::clicked, this, &TnlEditorForm::PasteGraph);
    // The choice goes into the shared settings, so the next editor opens with it and it is written
    // to the settings file.
    connect(grid_, &QCheckBox::toggled, this, [](bool on) { workbenchSettings.fuzzyGrid = on; });
    connect(hBar_, &ZoomBar::rangeChanged, this, &TnlEditorForm::BarsMoved);
    connect(vBar_, &ZoomBar::rangeChanged, this, &TnlEditorForm::BarsMoved);
    BuildMenu();
    connect(area_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        // The bold setting is shared by the whole program and may have changed since the last
        // refresh, so the items are brought up to date before the menu opens.
        RefreshCommands();
        menu_->popup(area_->mapToGlobal(at));
    });
    FitField();
    RefreshCommands();
}

// `editing` marks a tool that changes the table; it is disabled in a read-only window. Saving,
// copying and the field size pass false and stay available there.
QToolButton* TnlEditorForm::AddTool(QWidget* panel, const QString& hint, bool editing) {
    auto* button = new QToolButton(panel);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(workbenchSettings.flatButtons);
    button->setIconSize(QSize(20, 20));
    button->setEnabled(!editing || !readOnly());
    return button;
}

void TnlEditorForm::BuildMenu() {
    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("&Размер поля"), this, &TnlEditorForm::EditField);
    newItem_ = menu_->addAction(QStringLiteral("&Новый график"), this, &TnlEditorForm::NewGraph);
    copyItem_ = menu_->addAction(QStringLiteral("&Копировать"), this, &TnlEditorForm::CopyGraph);
    pasteItem_ = menu_->addAction(QStringLiteral("&Вставить"), this, &TnlEditorForm::PasteGraph);
    QMenu* picture = menu_->addMenu(QStringLiteral("Копировать как к&артинку"));
    picture->addAction(QStringLiteral("Все &поле"), this, [this] { CopyPicture(true); });
    picture->addAction(QStringLiteral("Только &видимую часть"), this, [this] { CopyPicture(false); });
    menu_->addAction(QStringLiteral("&Печать"), this, &TnlEditorForm::Print);
    // Flips the stored setting rather than following the item's check mark; RefreshCommands sets
    // the mark from the setting before the menu is shown.
    boldItem_ = menu_->addAction(QStringLiteral("&Жирные графики"), this, [this] {
        workbenchSettings.boldCurves = !workbenchSettings.boldCurves;
        area_->update();
    });
    boldItem_->setCheckable(true);
}

// The menu items copy their state from the tool buttons, so both ways to a command agree. Pasting
// also needs a graph copied earlier.
void TnlEditorForm::RefreshCommands() {
    new_->setEnabled(!readOnly());
    paste_->setEnabled(!readOnly() && graphClipboard.has_value());
    newItem_->setEnabled(new_->isEnabled());
    copyItem_->setEnabled(copy_->isEnabled());
    pasteItem_->setEnabled(paste_->isEnabled());
    boldItem_->setChecked(workbenchSettings.boldCurves);
}

QWidget* TnlEditorForm::drawingArea() const { return area_; }

void TnlEditorForm::SetMode(GraphMode mode) {
    if (readOnly()) return;
    mode_ = mode;
    // Needed when the mode is set from code rather than by a click. setChecked does not emit
    // clicked, so this does not call SetMode again.
    modes_[static_cast<std::size_t>(mode)]->setChecked(true);
    area_->setCursor(ModeCursor(mode));
}

// A new field cancels the zoom: the view becomes the whole field, and the bars go to their full
// range to agree with it. With the old ends left in place, the next bar movement would start from
// a zoom that is no longer shown.
void TnlEditorForm::SetField(const FieldRange& field) {
    field_ = field;
    view_ = field;
    hBar_->SetEnds(0, kZoomScale);
    vBar_->SetEnds(0, kZoomScale);
    area_->update();
}

// The qualified name reaches the free function that computes a range from the table; unqualified,
// the name would find this member instead.
void TnlEditorForm::FitField() { SetField(mivo::FitField(table_, timeAxis())); }

// Either bar's signal leads here and both bars are read. The view is computed from the field and
// not from the previous view, so rounding does not build up over many movements.
void TnlEditorForm::BarsMoved() {
    view_ =
        VisiblePart(field_, hBar_->model().low(), hBar_->model().high(), vBar_->model().low(), vBar_->model().high());
    area_->update();
}

// Built afresh for each use, so a resize or zoom counts at once. It has the range and size that
// paintEvent gives to Draw, which makes the search for a point under the mouse agree with the
// picture.
GraphView TnlEditorForm::PixelView() const { return {view_, area_->width(), area_->height()}; }

// Returns the graph point under a pixel and puts its place on the screen into `pixel`. With the
// grid on, both are those of the snapped point; SnapToGrid gets the visible extents, not those of
// the field.
TablePoint TnlEditorForm::Snapped(PixelPoint at, PixelPoint& pixel) const {
    const GraphView view = PixelView();
    TablePoint p = view.PointAt(at.column, at.row);
    pixel = at;
    if (grid_->isChecked()) {
        p = {SnapToGrid(p.x, view_.xMax - view_.xMin), SnapToGrid(p.y, view_.yMax - view_.yMin)};
        pixel = view.PixelOf(p);
    }
    return p;
}

void TnlEditorForm::ShowPosition(TablePoint p) {
    status_[1]->setText(Number(p.x));
    status_[3]->setText(Number(p.y));
}

// Draw, Move and Insert differ in how they choose the point to drag; its coordinates are then set
// in one place, by the MoveTo at the end. A negative `dragged_` means that nothing is being
// dragged.
void TnlEditorForm::Press(PixelPoint at) {
    if (readOnly()) return;
    const GraphView view = PixelView();
    auto& points = table_.points;
    switch (mode_) {
    case GraphMode::Draw:
        // The new point goes to the end of the table, so drawing continues the curve from its last
        // point. Its empty coordinates are replaced by MoveTo below.
        points.push_back({});
        dragged_ = static_cast<int>(points.size()) - 1;
        break;
    // A negative result, when no point is near enough, leaves nothing to drag.
    case GraphMode::Move: dragged_ = PointNear(table_, view, at); break;
    case GraphMode::Insert: {
        const int index = InsertionIndex(table_, view, at);
        // The new point takes the index found and the later ones move up: with three points and
        // index 1, the former points 1 and 2 become 2 and 3. A negative index inserts nothing.
        if (index >= 0) points.insert(points.begin() + index, TablePoint{});
        dragged_ = index;
        break;
    }
    case GraphMode::Delete: {
        const int index = PointNear(table_, view, at);
        // Deleting starts no drag, so this case returns before the MoveTo below.
        if (index >= 0) points.erase(points.begin() + index);
        area_->update();
        return;
    }
    }
    // The dragged point goes under the mouse at once.
    if (dragged_ >= 0) MoveTo(at);
}

// Runs for moves with and without a drag: the position is shown in both cases, and the table
// changes only during a drag.
void TnlEditorForm::MoveTo(PixelPoint at) {
    PixelPoint pixel;
    const TablePoint p = Snapped(at, pixel);
    ShowPosition(p);
    if (dragged_ < 0) return;
    table_.points[static_cast<std::size_t>(dragged_)] = p;
    area_->update();
}

void TnlEditorForm::Release() {
    dragged_ = -1;
    area_->update();
}

void TnlEditorForm::MirrorAboutOrigin() {
    if (readOnly()) return;
    table_ = MirroredAboutOrigin(table_);
    area_->update();
}

void TnlEditorForm::MirrorAboutAxis() {
    if (readOnly()) return;
    table_ = MirroredAboutAxis(table_);
    area_->update();
}

void TnlEditorForm::NewGraph() {
    // The read-only test comes first, so the question is not asked where the answer could have no
    // effect. The field and the zoom stay as they were for the next curve.
    if (readOnly() || !CurrentUserInterface().AskYesNo("Удалить текущий график?")) return;
    table_.points.clear();
    area_->update();
}

bool TnlEditorForm::SaveTo(const QString& path) {
    if (SaveGraphFile(table_, path.toStdString())) return true;
    CurrentUserInterface().ShowMessage("Ошибка в записи файла!", MessageKind::Error);
    return false;
}

bool TnlEditorForm::LoadFrom(const QString& path) {
    if (readOnly()) return false;
    const bool read = LoadGraphFile(path.toStdString(), table_);
    if (!read) CurrentUserInterface().ShowMessage("Ошибка в чтении файла!", MessageKind::Error);
    // LoadGraphFile fills `table_` in place, and the field is fitted whether or not it succeeded,
    // so the range matches what the table then holds.
    FitField();
    return read;
}

void TnlEditorForm::SaveWithDialog() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить \"нелинейность\""));
    // The path is empty when the user cancels.
    if (!path.isEmpty()) SaveTo(path);
}

void TnlEditorForm::LoadWithDialog() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Загрузить \"нелинейность\""));
    if (!path.isEmpty()) LoadFrom(path);
}

void TnlEditorForm::CopyGraph() {
    // This holds the points themselves for PasteGraph, apart from the system clipboard that
    // CopyPicture fills. It works in a read-only window too.
    graphClipboard = table_;
    RefreshCommands();
}

void TnlEditorForm::PasteGraph() {
    if (readOnly() || !graphClipboard) return;
    table_ = *graphClipboard;
    FitField();
}

void TnlEditorForm::EditField() {
    TRangesDlg dialog(field_, timeAxis(), this);
    // Accepting also resets the zoom through SetField; cancelling leaves the field and the view
    // alone.
    if (dialog.exec() == QDialog::Accepted) SetField(dialog.field());
}

void TnlEditorForm::Print() {
    PrintOffer offer;
    offer.source = this;
    offer.title = QStringLiteral("График \"нелинейности\"");
    TForm5 dialog(offer, this);
    dialog.exec();
}

// `rect` has two roles: the painting requests read it as the target area, while the two Rect
// requests paint nothing and return a 600 by 600 square through it. Other requests change nothing.
void TnlEditorForm::PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) {
    switch (request) {
    case PrintRequest::Visible: Draw(painter, rect, view_, false); break;
    case PrintRequest::All: Draw(painter, rect, field_, false); break;
    case PrintRequest::VisibleRect:
    case PrintRequest::AllRect: rect = QRect(0, 0, 600, 600); break;
    default: break;
    }
}

QImage TnlEditorForm::Picture(bool wholeField) {
    // The whole field is copied at a fixed 400 by 400, the visible part at the size it has on the
    // screen. The pixels of a new image are undefined until Draw fills the rectangle with white.
    QImage image(wholeField ? QSize(400, 400) : area_->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    Draw(painter, image.rect(), wholeField ? field_ : view_, false);
    return image;
}

void TnlEditorForm::CopyPicture(bool wholeField) {
    monochrome = workbenchSettings.blackWhiteClipboard;
    const QImage picture = Picture(wholeField);
    // Draw reads this flag for its colours, so it is cleared right after the picture is made; left
    // set, the next repaint of the window would lose its colours as well.
    monochrome = false;
    QApplication::clipboard()->setImage(picture);
}

// Paints `range` stretched over `rect`, from back to front: background, grid and axes with labels,
// curve, squares. The painter belongs to the caller, so its state is saved first and restored at
// the end.
void TnlEditorForm::Draw(QPainter& painter, const QRect& rect, const FieldRange& range, bool squares) const {
    painter.save();
    painter.setClipRect(rect);
    // From here on coordinates count from the corner of `rect`. The clip is set before this
    // because it is given in the caller's coordinates; set afterwards, it would be shifted twice.
    painter.translate(rect.topLeft());
    const int w = rect.width();
    const int h = rect.height();
    painter.fillRect(QRect(0, 0, w, h), Qt::white);
    const GraphView view{range, w, h};

    QFont small(QStringLiteral("Sans Serif"));
    small.setPixelSize(9);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    // The width of a digit in the small font sets the line widths. With a unit of 5 the axes are 5
    // * 2 / 3 = 3 pixels wide and a bold curve 5; max keeps the axis pen at 1 or more.
    const int unit = metrics.horizontalAdvance(QLatin1Char('1'));
    const QColor axisColour = monochrome ? QColor(Qt::black) : QColor(0, 128, 0);
    const QPen gridPen(QColor(192, 192, 192));
    const QPen axisPen(axisColour, std::max(1, unit * 2 / 3));
    QFont italic(QStringLiteral("Sans Serif"));
    italic.setPixelSize(13);
    italic.setItalic(true);

    for (double x : GridValues(range.xMin, range.xMax)) {
        const int column = view.PixelOf({x, 0}).column;
        // A grid value computed in floating point may miss zero by a tiny remainder, so a value
        // this close to it counts as the axis.
        const bool axis = std::fabs(x) < kAxisValue;
        painter.setPen(axis ? axisPen : gridPen);
        if (axis) {
            // The axis stops 5 pixels below the top edge, where the two short strokes form its
            // arrow head.
            painter.drawLine(column, h, column, 5);
            painter.drawLine(column, 5, column - 3, 10);
            painter.drawLine(column, 5, column + 3, 10);
            painter.setFont(italic);
            painter.drawText(column + 5, 5 + QFontMetrics(italic).ascent(), QStringLiteral("y"));
            painter.setFont(small);
        } else {
            // Ordinary grid lines end 20 pixels above the bottom edge, which leaves a strip for
            // the labels.
            painter.drawLine(column, h - 20, column, 0);
        }
        const QString label = Number(x);
        painter.setPen(Qt::black);
        // The label is centred on its line, and its baseline is raised by the descent so that the
        // lower parts of the characters stay inside the picture.
        painter.drawText(column - metrics.horizontalAdvance(label) / 2, h - metrics.descent(), label);
    }
    for (double y : GridValues(range.yMin, range.yMax)) {
        const int row = view.PixelOf({0, y}).row;
        const bool axis = std::fabs(y) < kAxisValue;
        painter.setPen(axis ? axisPen : gridPen);
        if (axis) {
            painter.drawLine(0, row, w - 5, row);
            painter.drawLine(w - 5, row, w - 10, row - 3);
            painter.drawLine(w - 5, row, w - 10, row + 3);
            painter.setFont(italic);
            const QString name = timeAxis() ? QStringLiteral("t") : QStringLiteral("x");
            painter.drawText(w - 5 - QFontMetrics(italic).horizontalAdvance(name) - 8, row - 5, name);
            painter.setFont(small);
        } else {
            painter.drawLine(0, row, w, row);
        }
        painter.setPen(Qt::black);
        painter.drawText(2, row - 2, Number(y));
    }

    QPolygon line;
    // Points are joined in table order, without sorting. Those outside `range` are kept too: the
    // clip cuts the lines at the edge, so a segment leading out of the view is still drawn up to
    // it.
    for (const TablePoint& p : table_.points) {
        const PixelPoint pixel = view.PixelOf(p);
        line << QPoint(pixel.column, pixel.row);
    }
    painter.setPen(QPen(monochrome ? QColor(Qt::black) : QColor(Qt::red), workbenchSettings.boldCurves ? unit : 1));
    painter.drawPolyline(line);
    // Painted after the curve so that the squares lie on top of it; they are 8 pixels wide and
    // centred on the points.
    if (squares)
        for (const QPoint& p : line) painter.fillRect(QRect(p.x() - 4, p.y() - 4, 8, 8), Qt::black);
    painter.restore();
}

void TnlEditorForm::keyPressEvent(QKeyEvent* event) {
    // Read-only is tested first, so a read-only window gets topic 712 even with a time axis. F1 is
    // handled here and not passed on to QDialog.
    if (event->key() == Qt::Key_F1) return ShowHelp(readOnly() ? 712 : timeAxis() ? 711 : 710);
    QDialog::keyPressEvent(event);
}

// The edits stand in the order x min, y min, x max, y max, and accept relies on it: a maximum lies
// two places after its minimum.
TRangesDlg::TRangesDlg(const FieldRange& field, bool timeAxis, QWidget* parent)
    : QDialog(parent), field_(field), timeAxis_(timeAxis) {
    setWindowTitle(QStringLiteral("Размеры поля"));
    const QString x = timeAxis ? QStringLiteral("t") : QStringLiteral("X");
    const std::array<QString, 4> labels = {x + QStringLiteral(" min:"), QStringLiteral("Y min:"),
                                           x + QStringLiteral(" max:"), QStringLiteral("Y max:")};
    const std::array<double, 4> values = {timeAxis ? 0.0 : field.xMin, field.yMin, field.xMax, field.yMax};
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        auto* label = new QLabel(labels[i], this);
        edits_[i] = new QLineEdit(QString::fromStdString(FormatNumber(values[i])), this);
        edits_[i]->setAccessibleName(labels[i]);
        label->setBuddy(edits_[i]);
        // Fills column by column, with a label and its edit side by side: for i = 3 the label goes
        // to row 1, column 2 and the edit to column 3.
        const int column = static_cast<int>(i / 2) * 2;
        grid->addWidget(label, static_cast<int>(i % 2), column);
        grid->addWidget(edits_[i], static_cast<int>(i % 2), column + 1);
    }
    // A time axis starts at 0, so its minimum is shown but cannot be edited.
    edits_[0]->setEnabled(!timeAxis);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    for (QPushButton* b : {ok, cancel}) b->setAccessibleName(b->text());
    connect(ok, &QPushButton::clicked, this, &TRangesDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TRangesDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

// Reads the edits first and compares them afterwards. On a failure it returns with the focus on
// the edit concerned; the dialog stays open and `field_` keeps its old values, because both are
// settled only at the end.
void TRangesDlg::accept() {
    std::array<double, 4> read = {field_.xMin, field_.yMin, field_.xMax, field_.yMax};
    if (timeAxis_) read[0] = 0.0;
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        if (timeAxis_ && i == 0) continue;
        if (!ReadNumberInto(edits_[i]->text().toStdString(), read[i])) {
            edits_[i]->setFocus();
            return;
        }
    }
    for (std::size_t axis = 0; axis < 2; ++axis) {
        // Pairs x max with x min, then y max with y min. Equal values are refused too, since the
        // range would have no extent to draw.
        if (read[axis + 2] > read[axis]) continue;
        CurrentUserInterface().ShowMessage("Недопустимое значение параметра!", MessageKind::Error);
        edits_[axis + 2]->setFocus();
        return;
    }
    // The edits' order changes here to x min, x max, y min, y max: the entries -2, -1, 2, 1 become
    // {-2, 2, -1, 1}.
    field_ = {read[0], read[2], read[1], read[3]};
    QDialog::accept();
}

void TRangesDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(timeAxis_ ? 703 : 702);
    QDialog::keyPressEvent(event);
}

}  // namespace mivo
