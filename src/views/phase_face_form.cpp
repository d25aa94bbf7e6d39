// The phase portrait window: its controls, the running of pages and the picture.
#include "views/phase_face_form.h"

#include "model/canvas.h"
#include "model/number_text.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/user_interface.h"
#include "views/tpf_setup_dlg.h"
#include "widgets/busy_area.h"
#include "widgets/logic/settings.h"
#include "widgets/plot/nice_step.h"
#include "widgets/plot/zoom_bar_model.h"
#include "widgets/plot_area.h"
#include "widgets/zoom_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace mivo {
namespace {

// Runs a study page by page and draws its samples as a curve of one signal against another or
// against its derivative. full_ is the range of the whole picture and view_ the part on the
// screen: the zoom bars turn into view_, and a new page or accepted properties set view_ back to
// full_. The screen, the clipboard and the printer share Draw and differ in the range, the
// rectangle and the monochrome flag they give it.
constexpr int kHelpContext = 420;
// Grid values nearer to zero than this count as the axis, because a computed grid value can miss 0
// by a rounding error.
constexpr double kAxisValue = 1e-15;
const QRect kNaturalPicture(0, 0, 1000, 600);

QString Shown(double v) { return QString::fromStdString(FormatNumber(v)).left(20); }

QPoint ToQPoint(Point p) { return {p.x, p.y}; }

}  // namespace

TPhaseFaceForm::TPhaseFaceForm(Schema& schema, QWidget* parent)
    : PagedStudyWindow(kHelpContext, parent),
      run_(std::make_unique<PhaseRun>(schema, phaseXPoint, phaseYPoint, endTime)) {
    setWindowTitle(QStringLiteral("Фазовый портрет"));
    // Closing deletes the form, so it has to live on the heap and must not be used afterwards. The
    // base class refuses to close during a page, which keeps run_ alive until the page returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(250, 250);
    // Order matters: BuildLayout reads the points from run_ and creates the bars that
    // ComputeRanges then places. The menu actions must exist before the first page, since
    // EnableCommands touches them.
    BuildLayout();
    BuildMenu();
    ComputeRanges();
    resize(560, 480);
}

TPhaseFaceForm::~TPhaseFaceForm() = default;

void TPhaseFaceForm::BuildLayout() {
    next_ = ToolButton(QStringLiteral("Далее"), QStringLiteral("Продолжить строить график далее"));
    properties_ = ToolButton(QStringLiteral("Св-ва"), QStringLiteral("Свойства графика"));
    print_ = ToolButton(QStringLiteral("Печать"), QStringLiteral("Печать графика на принтере"));
    QHBoxLayout* tools = ToolRow({next_, properties_, print_});

    plot_ = new PlotArea;
    plot_->setAccessibleName(QStringLiteral("Фазовый портрет"));
    plot_->setContextMenuPolicy(Qt::CustomContextMenu);
    xBar_ = new ZoomBar(Qt::Horizontal);
    xBar_->setAccessibleName(QStringLiteral("Диапазон абсциссы"));
    yBar_ = new ZoomBar(Qt::Vertical);
    yBar_->setAccessibleName(QStringLiteral("Диапазон ординаты"));
    auto* plotGrid = new QGridLayout;
    plotGrid->setSpacing(0);
    plotGrid->addWidget(plot_, 0, 0);
    plotGrid->addWidget(yBar_, 0, 1);
    plotGrid->addWidget(xBar_, 1, 0);

    auto* statusBar = new QHBoxLayout;
    statusBar->setSpacing(2);
    const QChar x = ViewPointLetter(run_->xPoint);
    // Panels 1 and 3 start empty and are filled by ShowReadout. Against a derivative the
    // ordinate's caption is "d" followed by the abscissa's letter.
    const std::array<QString, 5> texts = {
        QString(x), QString(),
        run_->yPoint == kDerivativeAxis ? QStringLiteral("d") + x : QString(ViewPointLetter(run_->yPoint)), QString(),
        QString()};
    const std::array<int, 5> widths = {30, 70, 30, 70, 50};
    for (std::size_t i = 0; i < status_.size(); ++i) {
        status_[i] = new QLabel(texts[i]);
        status_[i]->setFrameShape(QFrame::Panel);
        status_[i]->setFrameShadow(QFrame::Sunken);
        status_[i]->setMinimumWidth(widths[i]);
        statusBar->addWidget(status_[i], i == 4 ? 1 : 0);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(tools);
    layout->addLayout(plotGrid, 1);
    layout->addLayout(statusBar);

    connect(next_, &QPushButton::clicked, this, &TPhaseFaceForm::NextPage);
    connect(properties_, &QPushButton::clicked, this, &TPhaseFaceForm::OpenProperties);
    connect(print_, &QPushButton::clicked, this, &TPhaseFaceForm::Print);
    connect(busyArea(), &BusyArea::stopRequested, this, [this] { run_->RequestAbort(); });
    connect(xBar_, &ZoomBar::rangeChanged, this, &TPhaseFaceForm::BarsMoved);
    connect(yBar_, &ZoomBar::rangeChanged, this, &TPhaseFaceForm::BarsMoved);
    connect(plot_, &PlotArea::readout, this, &TPhaseFaceForm::ShowReadout);
    // A resize during a page needs no redraw here, because RunOnePage ends with one at the size
    // the plot has by then.
    connect(plot_, &PlotArea::resized, this, [this] {
        if (!busy()) Redraw();
    });
    connect(plot_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { menu_->popup(plot_->mapToGlobal(at)); });
}

void TPhaseFaceForm::BuildMenu() {
    menu_ = new QMenu(this);
    propertiesItem_ = menu_->addAction(QStringLiteral("&Свойства"), this, &TPhaseFaceForm::OpenProperties);
    // Flips the setting itself and does not read the item's check mark. The setting is shared with
    // other code, so the mark is refreshed from it each time the menu is about to show.
    boldItem_ = menu_->addAction(QStringLiteral("Жирные графики"), this, [this] {
        workbenchSettings.boldCurves = !workbenchSettings.boldCurves;
        Redraw();
    });
    boldItem_->setCheckable(true);
    nextItem_ = menu_->addAction(QStringLiteral("&Далее..."), this, &TPhaseFaceForm::NextPage);
    copyMenu_ = menu_->addMenu(QStringLiteral("&Копировать как рисунок..."));
    copyMenu_->addAction(QStringLiteral("В&есь график"), this, [this] { CopyPicture(true); });
    copyMenu_->addAction(QStringLiteral("&Видимую часть"), this, [this] { CopyPicture(false); });
    menu_->addAction(QStringLiteral("Сохранить в текстовый файл"), this, &TPhaseFaceForm::SaveWithDialog);
    printItem_ = menu_->addAction(QStringLiteral("&Печать"), this, &TPhaseFaceForm::Print);
    connect(menu_, &QMenu::aboutToShow, this, [this] { boldItem_->setChecked(workbenchSettings.boldCurves); });
}

void TPhaseFaceForm::EnableCommands(bool enabled) {
    // The bars are switched off as well because BarsMoved has no busy test of its own; it would
    // change view_ and redraw in the middle of a page.
    for (QWidget* w : std::initializer_list<QWidget*>{next_, properties_, print_, xBar_, yBar_}) w->setEnabled(enabled);
    // A submenu is disabled through the action that stands for it in the parent menu.
    for (QAction* a : {propertiesItem_, boldItem_, nextItem_, copyMenu_->menuAction(), printItem_})
        a->setEnabled(enabled);
}

void TPhaseFaceForm::RunOnePage() {
    run_->RunPage([this](int percent) { return busyArea()->Pump(percent); });
    // Without autoscale full_ stays as ComputeRanges set it; with it the range is found anew from
    // the samples the study now holds.
    if (autoScale_) full_ = ComputePhaseRanges(run_->samples, true, full_);
    // A zoom made before this page is dropped, and PlaceBars has to follow so that the bars agree
    // with the view.
    view_ = full_;
    PlaceBars();
    Redraw();
}

void TPhaseFaceForm::ComputeRanges() {
    const WorkbenchSettings& s = workbenchSettings;
    // The window keeps its own copy, so a later change of the shared setting has no effect on its
    // pages until its own properties are accepted.
    autoScale_ = s.phaseAutoscale;
    full_ = ComputePhaseRanges(run_->samples, autoScale_, {s.phaseMinX, s.phaseMaxX, s.phaseMinY, s.phaseMaxY});
    view_ = full_;
    PlaceBars();
}

// The inverse of BarsMoved: expresses view_ relative to full_, so both must be set first. The two
// axes use different conversions, and each must stay paired with its counterpart in BarsMoved.
void TPhaseFaceForm::PlaceBars() {
    const BarEnds x = BarOfTimeRange(view_.minX, view_.maxX, full_.minX, full_.maxX);
    xBar_->SetEnds(x.low, x.high);
    const BarEnds y = BarOfValueRange(view_.minY, view_.maxY, full_.minY, full_.maxY);
    yBar_->SetEnds(y.low, y.high);
}

void TPhaseFaceForm::BarsMoved() {
    // The view is worked out from full_ and the bar ends, not from the previous view, so errors do
    // not add up over many moves. The bars already stand where the user put them and are not
    // placed again.
    const VisibleRange x = TimeRangeOf(xBar_->model().low(), xBar_->model().high(), full_.minX, full_.maxX);
    const VisibleRange y = ValueRangeOf(yBar_->model().low(), yBar_->model().high(), full_.minY, full_.maxY);
    view_ = {x.from, x.to, y.from, y.to};
    Redraw();
}

void TPhaseFaceForm::OpenProperties() {
    if (busy()) return;
    WorkbenchSettings& s = workbenchSettings;
    // The visible range goes into the settings before the dialog opens, and ComputeRanges reads
    // them back after OK. With autoscale off and the limits left alone, the zoomed part thus
    // becomes the new full range.
    s.phaseMinX = view_.minX;
    s.phaseMaxX = view_.maxX;
    s.phaseMinY = view_.minY;
    s.phaseMaxY = view_.maxY;
    TpfSetupDlg dialog(run_->schema, SetupMode::Reopened, run_->xPoint, run_->yPoint, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The study is not run again; the samples at hand are given new ranges and drawn once more.
    ComputeRanges();
    Redraw();
}

void TPhaseFaceForm::ShowReadout(QPoint at) {
    // Must describe the same rectangle as the one Draw builds for the screen, or the values shown
    // would not match the curve under the pointer.
    const PhaseView view{view_, {0, 0, plot_->width(), plot_->height()}};
    status_[1]->setText(Shown(view.XAt(at.x())));
    status_[3]->setText(Shown(view.YAt(at.y())));
}

void TPhaseFaceForm::Draw(QPainter& painter, const QRect& rect, const PhaseRanges& range) const {
    // QRect::right() is left + width - 1, so 1 is added to get the outer edge: a plot 560 wide has
    // right() 559 and edge 560.
    const PhaseView view{range, {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}};
    const int left = rect.left(), top = rect.top(), right = rect.right() + 1, bottom = rect.bottom() + 1;
    painter.save();
    // Several lines below run past the rectangle on purpose, such as those to bottom + 15; the
    // clip cuts them off. Save and restore hand the caller's painter back unchanged, which matters
    // when printing.
    painter.setClipRect(rect);
    painter.fillRect(rect, Qt::white);
    QFont small(QStringLiteral("Sans Serif"));
    small.setPixelSize(9);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    // The width of a digit serves as the measure for thick lines: the horizontal axis and bold
    // curves take it whole, the vertical axis two thirds of it.
    const int unit = metrics.horizontalAdvance(QLatin1Char('1'));
    const QColor silver(192, 192, 192);
    const QColor green = monochrome ? QColor(Qt::black) : QColor(0, 128, 0);

    for (double x : GridValues(range.minX, range.maxX, 1)) {
        const int px = view.PixelOf(x, 0).x;
        if (std::fabs(x) < kAxisValue) {
            // With unit 5 the pen is 10 / 3 = 3 wide; with unit 1 the division gives 0, which max
            // raises to 1.
            painter.setPen(QPen(green, std::max(1, 2 * unit / 3)));
            painter.drawLine(px, bottom + 15, px, top + 10);
            painter.drawLine(px, top + 10, px - 3, top + 15);
            painter.drawLine(px, top + 10, px + 3, top + 15);
            painter.setPen(silver);
            // The axis ends at its arrow tip, and the rest of the line up to the edge continues as
            // an ordinary grid line.
            painter.drawLine(px, top + 9, px, top);
        } else {
            painter.setPen(silver);
            painter.drawLine(px, bottom + 15, px, top);
        }
        const QString label = Shown(x);
        painter.setPen(Qt::black);
        // Centred on its grid line: a label 12 wide starts 6 to the left. The baseline is raised
        // by the descent to keep the whole text above the bottom edge.
        painter.drawText(px - metrics.horizontalAdvance(label) / 2, bottom - metrics.descent(), label);
    }
    for (double y : GridValues(range.minY, range.maxY, 1)) {
        const int py = view.PixelOf(0, y).y;
        if (std::fabs(y) < kAxisValue) {
            painter.setPen(QPen(green, unit));
            painter.drawLine(left, py, right - 5, py);
            painter.drawLine(right - 5, py, right - 10, py - 3);
            painter.drawLine(right - 5, py, right - 10, py + 3);
            painter.setPen(silver);
            painter.drawLine(right - 4, py, right, py);
        } else {
            painter.setPen(silver);
            painter.drawLine(left, py, right, py);
        }
        painter.setPen(Qt::black);
        painter.drawText(left + 2, py - 2 - metrics.descent(), Shown(y));
    }

    // The trace is made in the pixels of this rectangle, so it is computed for each drawing and
    // not kept. It comes after the grid in order to lie on top of it.
    const PhaseTrace trace = TracePhase(run_->samples, view);
    const QColor curve = monochrome ? QColor(Qt::black) : QColor(Qt::red);
    QPolygon line;
    for (const Point& p : trace.line) line << ToQPoint(p);
    painter.setPen(QPen(curve, workbenchSettings.boldCurves ? unit : 1));
    painter.drawPolyline(line);
    // The arrowheads keep a thin pen even when the curve is bold.
    painter.setPen(QPen(curve, 1));
    for (const PhaseArrow& a : trace.arrows) {
        painter.drawLine(ToQPoint(a.tip), ToQPoint(a.left));
        painter.drawLine(ToQPoint(a.tip), ToQPoint(a.right));
    }
    painter.restore();
}

void TPhaseFaceForm::Redraw() {
    // A plot area without width or height would give a null image that cannot be painted on; 0 by
    // 300 becomes 1 by 300.
    QImage image(plot_->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&image);
    Draw(painter, image.rect(), view_);
    // The painter has to let go of the image before it is moved away.
    painter.end();
    plot_->SetPicture(std::move(image));
}

QImage TPhaseFaceForm::Picture(bool whole) {
    QImage image(plot_->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&image);
    Draw(painter, image.rect(), whole ? full_ : view_);
    return image;
}

void TPhaseFaceForm::CopyPicture(bool whole) {
    if (busy()) return;
    // Draw reads this flag, so it is set just for this picture and cleared again before the next
    // screen drawing. It turns the axes and the curve black; the grid stays silver.
    monochrome = workbenchSettings.blackWhiteClipboard;
    const QImage picture = Picture(whole);
    monochrome = false;
    QApplication::clipboard()->setImage(picture);
}

void TPhaseFaceForm::Print() {
    if (busy()) return;
    PrintOffer offer;
    offer.source = this;
    offer.title = QStringLiteral("Фазовый портрет");
    TForm5 dialog(offer, this);
    dialog.exec();
}

void TPhaseFaceForm::PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) {
    // The two Rect requests only report a size through rect, and the other two draw into the rect
    // they are given. Draw fits any rectangle, so one natural size of 1000 by 600 serves the
    // visible and the whole range.
    switch (request) {
    case PrintRequest::VisibleRect:
    case PrintRequest::AllRect: rect = kNaturalPicture; break;
    case PrintRequest::Visible: Draw(painter, rect, view_); break;
    case PrintRequest::All: Draw(painter, rect, full_); break;
    default: break;
    }
}

bool TPhaseFaceForm::SavePairs(const QString& path) {
    // The failure is reported to the user here, which is why SaveWithDialog can ignore the result.
    if (SavePhaseText(run_->samples, path.toStdString())) return true;
    CurrentUserInterface().ShowMessage("Ошибка в записи файла!", MessageKind::Error);
    return false;
}

void TPhaseFaceForm::SaveWithDialog() {
    QFileDialog dialog(this, QStringLiteral("Сохранить фазовый портрет"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Текстовый файл для MATHCAD (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The empty check protects the front() call below, which needs at least one file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SavePairs(dialog.selectedFiles().front());
}

}  // namespace mivo
