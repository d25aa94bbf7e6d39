// The hodograph window.
#include "analysis/ui/godo_form.h"

#include "analysis/analysis_context.h"
#include "analysis/curve_export.h"
#include "analysis/popov.h"
#include "analysis/ui/godo_reports.h"
#include "model/canvas.h"
#include "model/number_text.h"
#include "model/user_interface.h"
#include "platform/output_file.h"
#include "views/plot/hodograph_picture.h"
#include "widgets/clipboard_picture.h"
#include "widgets/input_guard.h"
#include "widgets/logic/settings.h"
#include "widgets/plot/zoom_bar_model.h"
#include "widgets/plot_area.h"
#include "widgets/qt_canvas.h"
#include "widgets/text_file_dialog.h"
#include "widgets/zoom_bar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace mivo {
namespace {

// Runs the frequency study of one contour and shows its result as a zoomable picture that can be
// copied, exported and printed. The first show schedules Compute, which fills study_; after that
// the picture is redrawn from study_ whenever the bars, the plot size or the line style change,
// without a new study. The screen, the copies and the printer share Scene, so they show the same
// curves. busy_ marks a running study and computed_ a finished one, and most user actions check
// them before touching study_.
constexpr double kDegrees = 180.0 / std::numbers::pi;
// The size answered to a print request that asks for a rectangle instead of a drawing.
constexpr QSize kNaturalPicture(1000, 1000);
// Pending input is handled at most this often while the study runs.
constexpr int kPumpMilliseconds = 50;

QString Number(double v) { return QString::fromStdString(FormatNumber(v)); }

}  // namespace

// Only builds and connects the widgets. The curve export item starts disabled and the Popov labels
// hidden, because Compute alone knows whether there is anything for them to show.
TGodoForm::TGodoForm(Schema& schema, const GodoChoice& choice, QWidget* parent)
    : QWidget(parent),
      schema_(schema),
      choice_(choice),
      properties_(new QPushButton(QStringLiteral("Свойства"), this)),
      print_(new QPushButton(QStringLiteral("Печать"), this)),
      report_(new QPushButton(QStringLiteral("О системе"), this)),
      popovCaption_(new QLabel(QStringLiteral("Прямая Попова:"), this)),
      popovValue_(new QLabel(this)),
      busyArea_(new QWidget(this)),
      progress_(new QProgressBar(busyArea_)),
      plot_(new PlotArea(this)),
      reBar_(new ZoomBar(Qt::Horizontal, this)),
      imBar_(new ZoomBar(Qt::Vertical, this)),
      menu_(new QMenu(this)) {
    setWindowTitle(choice.request.popov ? QStringLiteral("Прямая Попова") : QStringLiteral("Годограф"));
    setAccessibleName(windowTitle());
    // An accepted close destroys the object, so code that closes the window must not touch its
    // members afterwards. A close ignored by closeEvent leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(320, 277);

    for (QPushButton* button : {properties_, print_, report_}) button->setAccessibleName(button->text());
    connect(properties_, &QPushButton::clicked, this, &TGodoForm::OpenProperties);
    connect(print_, &QPushButton::clicked, this, &TGodoForm::Print);
    connect(report_, &QPushButton::clicked, this, &TGodoForm::ShowReport);

    auto* locator = new QGroupBox(QStringLiteral("Локатор:"), this);
    locator->setAccessibleName(locator->title());
    auto* locatorGrid = new QGridLayout(locator);
    const QString names[4] = {QStringLiteral("Re:"), QStringLiteral("Im:"), QStringLiteral("A:"), QStringLiteral("φ:")};
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(names[i], locator);
        locator_[static_cast<std::size_t>(i)] = new QLabel(locator);
        locator_[static_cast<std::size_t>(i)]->setAccessibleName(names[i]);
        // Room for a long reading is reserved up front, so the column keeps its width while the
        // numbers change under the mouse.
        locator_[static_cast<std::size_t>(i)]->setMinimumWidth(
            fontMetrics().horizontalAdvance(QStringLiteral("-000.000000000°")) + 4);
        locatorGrid->addWidget(caption, i, 0);
        locatorGrid->addWidget(locator_[static_cast<std::size_t>(i)], i, 1);
    }
    popovCaption_->setAccessibleName(popovCaption_->text());
    popovValue_->setAccessibleName(popovCaption_->text());
    popovCaption_->hide();
    popovValue_->hide();

    auto* busyLabel = new QLabel(QStringLiteral("Расчет..."), busyArea_);
    progress_->setAccessibleName(busyLabel->text());
    progress_->setRange(0, 100);
    auto* busyLayout = new QVBoxLayout(busyArea_);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    busyLayout->addWidget(busyLabel);
    busyLayout->addWidget(progress_);
    busyArea_->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(properties_);
    left->addWidget(print_);
    left->addWidget(report_);
    left->addWidget(locator);
    left->addWidget(popovCaption_);
    left->addWidget(popovValue_);
    left->addWidget(busyArea_);
    left->addStretch();

    plot_->setAccessibleName(windowTitle());
    reBar_->setAccessibleName(QStringLiteral("Re"));
    imBar_->setAccessibleName(QStringLiteral("Im"));
    connect(plot_, &PlotArea::readout, this, &TGodoForm::Locate);
    // The picture is an image made for one plot size, so a resize needs a fresh drawing just as a
    // zoom does.
    connect(plot_, &PlotArea::resized, this, &TGodoForm::Redraw);
    connect(reBar_, &ZoomBar::rangeChanged, this, &TGodoForm::Redraw);
    connect(imBar_, &ZoomBar::rangeChanged, this, &TGodoForm::Redraw);
    auto* plotGrid = new QGridLayout;
    plotGrid->setSpacing(2);
    plotGrid->addWidget(plot_, 0, 0);
    plotGrid->addWidget(imBar_, 0, 1);
    plotGrid->addWidget(reBar_, 1, 0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(left);
    layout->addLayout(plotGrid, 1);

    propertiesItem_ = menu_->addAction(QStringLiteral("Свойства"), this, &TGodoForm::OpenProperties);
    boldItem_ = menu_->addAction(QStringLiteral("Жирные графики"), this, [this] {
        workbenchSettings.boldCurves = !workbenchSettings.boldCurves;
        Redraw();
    });
    boldItem_->setCheckable(true);
    // boldCurves is shared by all the windows, and another one may have switched it, so the tick
    // is read again each time the menu opens.
    connect(menu_, &QMenu::aboutToShow, this, [this] { boldItem_->setChecked(workbenchSettings.boldCurves); });
    QMenu* copy = menu_->addMenu(QStringLiteral("Копировать как картинку"));
    copy->addAction(QStringLiteral("Все"), this, [this] { CopyPicture(true); });
    copy->addAction(QStringLiteral("Видимую часть"), this, [this] { CopyPicture(false); });
    QMenu* save = menu_->addMenu(QStringLiteral("Сохранить в текстовый файл"));
    save->addAction(QStringLiteral("Годограф W(s)"), this, [this] { SaveWithDialog(false); });
    saveCurveItem_ = save->addAction(QStringLiteral("ЭККУ"), this, [this] { SaveWithDialog(true); });
    saveCurveItem_->setEnabled(false);
    menu_->addAction(QStringLiteral("Печать..."), this, &TGodoForm::Print);
}

// Defined here because the header only forward-declares InputGuard and TPopovWnd, while the
// unique_ptr members need the complete types to delete them.
TGodoForm::~TGodoForm() = default;

void TGodoForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window gets a show event each time it reappears; the flag keeps the study from being
    // scheduled again.
    if (started_) return;
    started_ = true;
    // Computed from the event loop once the window is on the screen, never inside a paint.
    QTimer::singleShot(0, this, [this] {
        if (!Compute()) CloseWindow();
    });
}

void TGodoForm::closeEvent(QCloseEvent* event) {
    // The study is still running further down the call stack, inside Compute, so the window must
    // not be destroyed now. The close becomes a cancel request, which the progress callback passes
    // on to the study; if Compute then returns false, the call scheduled by showEvent closes the
    // window.
    if (busy_) {
        cancelRequested_ = true;
        event->ignore();
        return;
    }
    if (popovWindow_) popovWindow_->close();
    event->accept();
}

void TGodoForm::CloseWindow() {
    // Inside an MDI area the frame has to go as well. Its close asks this widget in turn, so
    // closeEvent keeps its say.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
    else close();
}

// Keeps the flag, the enabled controls, the progress area and the input guard in step: the guard
// exists exactly while busy_ is true. Compute calls it in pairs, and the second call must come
// before any return that follows the study.
void TGodoForm::SetBusy(bool busy) {
    busy_ = busy;
    for (QWidget* w : std::initializer_list<QWidget*>{properties_, print_, report_, reBar_, imBar_})
        w->setEnabled(!busy);
    menu_->setEnabled(!busy);
    busyArea_->setVisible(busy);
    progress_->setValue(0);
    if (busy) guard_ = std::make_unique<InputGuard>(*this);
    else guard_.reset();
}

// Returns true at once when the study has already succeeded. After a fault computed_ stays false,
// so a later call runs the study again.
bool TGodoForm::Compute() {
    if (computed_) return true;
    // Events are handled during the study, so one of them may lead back here; a second study must
    // not start over the same study_.
    if (busy_) return false;
    SetBusy(true);
    // Cleared before the first round of events, so that a close handled in that round still counts
    // as a cancel.
    cancelRequested_ = false;
    // Lets the busy state appear before the study occupies the thread.
    QCoreApplication::processEvents();
    QElapsedTimer pumpClock;
    pumpClock.start();
    // Called by the study with its percentage; false asks it to stop. Events are handled only when
    // 50 ms have passed since the last round: with reports at 20, 40 and 60 ms, only the third one
    // handles them. A cancel can therefore be noticed only at a report that does so.
    const Progress progress = [this, &pumpClock](int percent) {
        progress_->setValue(percent);
        if (pumpClock.elapsed() >= kPumpMilliseconds) {
            QCoreApplication::processEvents();
            pumpClock.restart();
        }
        return !cancelRequested_;
    };
    analysisContext.bringToFront = false;
    const ModelFault fault = StudyHodograph(schema_, choice_.request, analysisContext, study_, progress);
    // Switched back before the fault check, so that a failed study does not leave the flag off.
    analysisContext.bringToFront = true;
    SetBusy(false);
    if (fault) return false;
    // Must be set before Redraw, since Draw returns a blank image while it is false.
    computed_ = true;
    if (!study_.message.empty()) CurrentUserInterface().ShowMessage(study_.message, MessageKind::Warning);
    saveCurveItem_->setEnabled(!study_.curve.empty());
    if (study_.popov) {
        // The label needs a line that was found, but the criterion window opens for every Popov
        // result, because its conclusion matters without a line too.
        if (study_.popov->lineFound) {
            popovValue_->setText(QStringLiteral("-1/k=") + Number(study_.popov->minusInverseK));
            popovCaption_->show();
            popovValue_->show();
        }
        popovWindow_ = std::make_unique<TPopovWnd>(*study_.popov, this);
        popovWindow_->show();
    }
    // The bars go first because Redraw takes the visible part from them.
    ResetBars();
    Redraw();
    emit studied();
    return true;
}

// Derived from study_.box and the bar positions on each call and never stored, so repeated zooming
// does not accumulate error and a new box takes effect at once.
PlotBox TGodoForm::visibleBox() const {
    const PlotBox& box = study_.box;
    const VisibleRange re = TimeRangeOf(reBar_->model().low(), reBar_->model().high(), box.reMin, box.reMax);
    const VisibleRange im = ValueRangeOf(imBar_->model().low(), imBar_->model().high(), box.imMin, box.imMax);
    return {re.from, re.to, im.from, im.to};
}

void TGodoForm::ResetBars() {
    reBar_->SetEnds(0, kZoomScale);
    imBar_->SetEnds(0, kZoomScale);
}

// Gathers what one drawing needs: `area` is the target rectangle in the canvas's units and `box`
// the part of the plane mapped onto it.
HodographScene TGodoForm::Scene(const Rect& area, const PlotBox& box) const {
    HodographScene scene;
    scene.area = area;
    scene.box = box;
    scene.hodograph = study_.hodograph.points;
    scene.showHodograph = choice_.showHodograph;
    scene.curve = study_.curve;
    scene.curveAsSquares = study_.pulseTable;
    // The point -1/k is passed only when the result lies in the sector, and the line's angle only
    // along with that point, so the picture never gets a line without its point.
    if (study_.popov && study_.popov->inSector) {
        scene.popovPoint = study_.popov->minusInverseK;
        if (study_.popov->lineFound) scene.popovAngle = study_.popov->lineAngle;
    }
    scene.bold = workbenchSettings.boldCurves;
    return scene;
}

QImage TGodoForm::Draw(QSize size, const PlotBox& box) const {
    // A plot not yet laid out may have no width or height, and a painter cannot work on an empty
    // image: 0 by 300 becomes 1 by 300.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!computed_) return image;
    QPainter painter(&image);
    QtCanvas canvas(painter);
    DrawHodographPicture(canvas, Scene({0, 0, image.width(), image.height()}, box));
    return image;
}

void TGodoForm::Redraw() { plot_->SetPicture(Draw(plot_->size(), visibleBox())); }

// Both variants have the pixel size of the plot on screen; `whole` only ignores the zoom bars.
QImage TGodoForm::Picture(bool whole) const { return Draw(plot_->size(), whole ? study_.box : visibleBox()); }

void TGodoForm::CopyPicture(bool whole) {
    CopyPictureToClipboard([&] { return Picture(whole); });
}

void TGodoForm::OpenProperties() {
    if (busy_ || !computed_) return;
    // The dialog writes into the object it is given, so it gets a copy; cancelling then leaves
    // choice_ as it was.
    GodoChoice edited = choice_;
    TGodoSetupDlg dialog(schema_, edited, true, this);
    if (dialog.exec() != QDialog::Accepted) return;
    choice_ = edited;
    // The Popov point takes part in the scaling under the same condition as in Scene, so a point
    // that is not drawn does not stretch the box.
    const double* popovPoint = study_.popov && study_.popov->inSector ? &study_.popov->minusInverseK : nullptr;
    study_.box = ScaleHodograph(choice_.request.autoscale, study_.hodograph.points, study_.curve, study_.pulseTable,
                                popovPoint, choice_.request.manualBox);
    // The old bar positions would select a different part of the new box, so the view starts again
    // from the whole.
    ResetBars();
    Redraw();
}

void TGodoForm::ShowReport() {
    if (busy_ || !computed_) return;
    // In the Popov mode the criterion window replaces the report. Closing it only hides it, since
    // popovWindow_ still owns it, so it can be shown again.
    if (popovWindow_) {
        popovWindow_->show();
        popovWindow_->raise();
        return;
    }
    if (!choice_.showHodograph || !study_.report) {
        CurrentUserInterface().ShowMessage("Без годографа линейной части сложно судить о системе.",
                                           MessageKind::Information);
        return;
    }
    TForm7 report(*study_.report, this);
    report.exec();
}

void TGodoForm::Locate(QPoint at) {
    // Built from the same plot size and visible box as the picture, so the reading matches the
    // point under the mouse.
    const PlaneMap map{{0, 0, plot_->width(), plot_->height()}, visibleBox()};
    const double re = map.ReAt(at.x()), im = map.ImAt(at.y());
    locator_[0]->setText(Number(re));
    locator_[1]->setText(Number(im));
    locator_[2]->setText(Number(std::hypot(re, im)));
    // The phase lies between -180 and 180 degrees and is not unwrapped along the curve: re = -1,
    // im = -1 gives A = 1.414 and -135°.
    locator_[3]->setText(Number(std::atan2(im, re) * kDegrees) + QStringLiteral("°"));
}

// Writes the computed points whatever the zoom, scaling or visibility of the curve.
bool TGodoForm::SaveCurve(bool curve, const QString& path) {
    const std::vector<CurvePoint>& points = curve ? study_.curve : study_.hodograph.points;
    if (WriteOutputFile(path.toStdString(), CurveExport(points))) return true;
    CurrentUserInterface().ShowMessage("Ошибка в записи файла!", MessageKind::Error);
    return false;
}

void TGodoForm::SaveWithDialog(bool curve) {
    const QString path =
        AskTextFileToSave(this, curve ? QStringLiteral("Сохранить ЭККУ") : QStringLiteral("Сохранить годограф"));
    if (!path.isEmpty()) SaveCurve(curve, path);
}

void TGodoForm::Print() {
    if (busy_ || !computed_) return;
    PrintOffer offer;
    offer.source = this;
    offer.title = windowTitle();
    TForm5 dialog(offer, this);
    dialog.exec();
}

// Serves two kinds of request: the Rect ones only store the natural size in `rect` and draw
// nothing, the others draw into the `rect` they are given. Any other request leaves both painter
// and rectangle alone.
void TGodoForm::PrintPicture(QPainter& painter, PrintRequest request, QRect& rect) {
    switch (request) {
    case PrintRequest::VisibleRect:
    case PrintRequest::AllRect: rect = QRect(QPoint(0, 0), kNaturalPicture); return;
    case PrintRequest::Visible:
    case PrintRequest::All: break;
    default: return;
    }
    // The painter belongs to the caller, so its state is put back after the drawing.
    painter.save();
    QtCanvas canvas(painter);
    // QRect::right() is the last pixel inside, while the scene's area ends one past it, as in
    // Draw: a rectangle 1000 wide from 0 has right() = 999 and is passed as 1000.
    DrawHodographPicture(canvas, Scene({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1},
                                       request == PrintRequest::All ? study_.box : visibleBox()));
    painter.restore();
}

void TGodoForm::contextMenuEvent(QContextMenuEvent* event) {
    if (!busy_) menu_->popup(event->globalPos());
}

}  // namespace mivo
