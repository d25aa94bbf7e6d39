// The transient window: its controls, its commands and the running of pages.
#include "views/tht_form.h"

#include "model/schema.h"
#include "model/transient_run.h"
#include "model/user_interface.h"
#include "views/plot/curve_export.h"
#include "views/tht_setup_dlg.h"
#include "widgets/busy_area.h"
#include "widgets/clipboard_picture.h"
#include "widgets/logic/settings.h"
#include "widgets/plot_area.h"
#include "widgets/readout_bar.h"
#include "widgets/text_file_dialog.h"
#include "widgets/zoom_bar.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo {

namespace {
// Runs a transient study page by page in a window and offers commands on its recorded curves. The
// run holds the samples and the visible time, while scales_ holds the visible values; the drawing,
// the zoom bars and the readout all work from these two. Each page ends in AfterSettings, as does
// an accepted setup dialog: it applies the settings again, places the bars and redraws. A page
// handles input while it runs, so commands are disabled or turn back while busy() holds.
constexpr int kHelpContext = 27400;
}  // namespace

// The order matters: the plot's accessible name is taken from the title, BuildMenu asks the run
// which points are recorded, and ApplySettings fills the readout that BuildLayout creates.
ThtForm::ThtForm(Schema& schema, QWidget* parent)
    : PagedStudyWindow(kHelpContext, parent), run_(std::make_unique<TransientRun>(schema)) {
    setWindowTitle(QStringLiteral("Переходный процесс"));
    // Closing deletes the window and the run with it, so the window has to be created with new and
    // pointers to it end at the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(300, 100);
    BuildLayout();
    BuildMenu();
    ApplySettings();
    scales_.viewMin = run_->commonMin;
    scales_.viewMax = run_->commonMax;
    resize(640, 420);
}

// Defined here because the header only declares TransientRun, and unique_ptr needs the complete
// type to delete it.
ThtForm::~ThtForm() = default;

QPushButton* ThtForm::cancelButton() const { return busyArea()->cancelButton(); }

void ThtForm::BuildLayout() {
    next_ = ToolButton(QStringLiteral("Далее"), QStringLiteral("Продолжить далее строить график"));
    properties_ = ToolButton(QStringLiteral("Св-ва"), QStringLiteral("Свойства графиков"));
    print_ = ToolButton(QStringLiteral("Печать"), QStringLiteral("Печать графиков"));
    QHBoxLayout* tools = ToolRow({next_, properties_, print_});

    plot_ = new PlotArea;
    plot_->setAccessibleName(windowTitle());
    valueBar_ = new ZoomBar(Qt::Vertical);
    valueBar_->setAccessibleName(QStringLiteral("Диапазон значений"));
    timeBar_ = new ZoomBar(Qt::Horizontal);
    timeBar_->setAccessibleName(QStringLiteral("Диапазон времени"));
    cornerNext_ = ToolButton(QStringLiteral("»"), QStringLiteral("Далее"));
    cornerNext_->setFixedSize(16, 16);
    auto* plotGrid = new QGridLayout;
    plotGrid->setSpacing(0);
    plotGrid->addWidget(plot_, 0, 0);
    plotGrid->addWidget(valueBar_, 0, 1);
    plotGrid->addWidget(timeBar_, 1, 0);
    plotGrid->addWidget(cornerNext_, 1, 1);
    readout_ = new ReadoutBar;

    // The widgets were made without a parent; adding the nested layouts to this one hands them to
    // the window, which then owns them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(tools);
    layout->addLayout(plotGrid, 1);
    layout->addWidget(readout_);

    connect(next_, &QPushButton::clicked, this, &ThtForm::NextPage);
    connect(cornerNext_, &QPushButton::clicked, this, &ThtForm::NextPage);
    connect(properties_, &QPushButton::clicked, this, &ThtForm::OpenProperties);
    connect(print_, &QPushButton::clicked, this, &ThtForm::Print);
    // The click comes in while the page is still running further up the call stack, so it is only
    // passed on to the run.
    connect(busyArea(), &BusyArea::stopRequested, this, [this] { run_->RequestAbort(); });
    connect(busyArea(), &BusyArea::progressed, this, &ThtForm::progressed);
    connect(timeBar_, &ZoomBar::rangeChanged, this, &ThtForm::TimeBarMoved);
    connect(valueBar_, &ZoomBar::rangeChanged, this, &ThtForm::ValueBarMoved);
    connect(plot_, &PlotArea::readout, this, &ThtForm::ShowReadout);
    // No redraw in the middle of a page: the page's own Redraw comes at its end and takes the
    // plot's size at that time.
    connect(plot_, &PlotArea::resized, this, [this] {
        if (!busy()) Redraw();
    });
    connect(plot_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { menu_->popup(plot_->mapToGlobal(at)); });
}

void ThtForm::BuildMenu() {
    menu_ = new QMenu(this);
    propertiesItem_ = menu_->addAction(QStringLiteral("&Свойства"), this, &ThtForm::OpenProperties);
    boldItem_ = menu_->addAction(QStringLiteral("&Жирные графики"), this, &ThtForm::ToggleBoldCurves);
    boldItem_->setCheckable(true);
    nextItem_ = menu_->addAction(QStringLiteral("&Далее..."), this, &ThtForm::NextPage);
    copyMenu_ = menu_->addMenu(QStringLiteral("Копировать как картинку..."));
    copyMenu_->addAction(QStringLiteral("В&есь график"), this, [this] { CopyPicture(SceneRange::Whole); });
    copyMenu_->addAction(QStringLiteral("&Видимую часть"), this, [this] { CopyPicture(SceneRange::Visible); });
    QMenu* save = menu_->addMenu(QStringLiteral("Сохранить в тектовый файл"));
    // The loop fills exportItems_, so kViewPointCount must not exceed its 12 places. Each action
    // captures its own i by value.
    for (int i = 0; i < kViewPointCount; ++i)
        exportItems_[static_cast<std::size_t>(i)] = save->addAction(
            QStringLiteral("График &") + QChar(ViewPointLetter(i)), this, [this, i] { SaveCurveWithDialog(i); });
    printItem_ = menu_->addAction(QStringLiteral("&Печать..."), this, &ThtForm::Print);
    // The bold switch lives in the shared settings, so its check mark is brought up to date each
    // time the menu opens; the click then flips both together.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        boldItem_->setChecked(workbenchSettings.boldCurves);
        RefreshExportItems();
    });
    RefreshExportItems();
}

void ThtForm::RefreshExportItems() {
    // Each item names its own point: it stays on that point's samples whatever is shown since.
    for (int i = 0; i < kViewPointCount; ++i)
        exportItems_[static_cast<std::size_t>(i)]->setEnabled(!busy() && RecordedPosition(*run_, i) >= 0);
}

// The export items ignore `enabled` and ask busy() instead, so busy() must already have its new
// value when this is called.
void ThtForm::EnableCommands(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{next_, properties_, print_, cornerNext_, timeBar_, valueBar_})
        w->setEnabled(enabled);
    for (QAction* a : {propertiesItem_, boldItem_, nextItem_, copyMenu_->menuAction(), printItem_})
        a->setEnabled(enabled);
    RefreshExportItems();
}

// Serves both the calculation and the drawing of a page; for the drawing, false means stop.
bool ThtForm::Pump(int percent) { return busyArea()->Pump(percent); }

// With a step of 0.01, a view of -0.4..-0.1 leaves -0.1 after t = 0, less than a step, so the view
// is reset to the whole graph. A view of 4..6 is kept and gives a page 2 long.
void ThtForm::RunOnePage() {
    // A page lasts as long as the visible time from t = 0 on; a view zoomed into the left margin would
    // make it empty, and then the page takes the whole graph's length.
    if (run_->segmentEnd - std::max(run_->segmentStart, 0.0) < run_->step()) {
        run_->segmentStart = run_->leftMargin;
        run_->segmentEnd = run_->t;
    }
    const WorkbenchSettings& s = workbenchSettings;
    run_->RunSegment([this](int percent) { return Pump(percent); }, {s.transientAutoScale, s.transientSingleScale});
    // New samples can widen the extremes, so the scales are worked out again, also after a stopped
    // run.
    AfterSettings();
}

void ThtForm::ApplySettings() {
    const WorkbenchSettings& s = workbenchSettings;
    scales_ = ApplyScaleSettings(*run_, {s.transientAutoScale, s.transientSingleScale, s.transientMin, s.transientMax});
    std::vector<ReadoutBar::Panel> panels;
    // One panel per recorded point, hidden ones included, in the run's order: ShowReadout
    // addresses the panels by that position.
    for (std::uint8_t index : run_->points)
        panels.push_back({ViewPointLetter(index), run_->schema.viewPoints[index].colour, QString()});
    readout_->SetPanels(std::move(panels));
}

void ThtForm::AfterSettings() {
    ApplySettings();
    // Ends any zoom in value; the visible time range is left as it was.
    scales_.viewMin = run_->commonMin;
    scales_.viewMax = run_->commonMax;
    PlaceBars();
    Redraw();
}

void ThtForm::OpenProperties() {
    if (busy()) return;
    // One bit per view point: recorded points 0 and 2 give 1 | 4 = 5. The dialog uses it to lock
    // the rows that have no samples.
    PointSet recorded = 0;
    for (std::uint8_t index : run_->points) recorded |= static_cast<PointSet>(1u << index);
    ThtSetupDlg dialog(run_->schema, SetupMode::Reopened, recorded, this);
    // On OK the dialog has already stored its values in the settings and the schema, so they only
    // need applying.
    if (dialog.exec() == QDialog::Accepted) AfterSettings();
}

void ThtForm::Print() {
    if (busy()) return;
    PrintOffer offer;
    offer.source = this;
    offer.title = QStringLiteral("Переходный процесс");
    offer.allowLegend = true;
    TForm5 dialog(offer, this);
    dialog.exec();
}

bool ThtForm::SaveCurve(int index, const QString& path) {
    // TrackOf wants the position among the recorded points, not the view point's index.
    const int position = RecordedPosition(*run_, index);
    if (position < 0) return false;
    if (SaveCurveText(TrackOf(*run_, static_cast<std::size_t>(position)), path.toStdString())) return true;
    CurrentUserInterface().ShowMessage("Ошибка в записи файла!", MessageKind::Error);
    return false;
}

// Has no busy check of its own, as its menu items are disabled during a page. An empty path means
// that no file was chosen.
void ThtForm::SaveCurveWithDialog(int index) {
    const QString path = AskTextFileToSave(this, QStringLiteral("Сохранить переходный процесс"));
    if (!path.isEmpty()) SaveCurve(index, path);
}

void ThtForm::CopyPicture(SceneRange range) {
    if (busy()) return;
    CopyPictureToClipboard([&] { return Picture(range); });
}

// Changes the setting shared by the program, but redraws only this window.
void ThtForm::ToggleBoldCurves() {
    workbenchSettings.boldCurves = !workbenchSettings.boldCurves;
    Redraw();
}

}  // namespace mivo
