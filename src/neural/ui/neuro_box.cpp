// The network editor: its structure page with the weight grid, its file, and training from the editor.
#include "neural/ui/neuro_box.h"

#include "model/compiler.h"
#include "model/number_text.h"
#include "model/run.h"
#include "model/schema.h"
#include "model/user_interface.h"
#include "neural/network_editing.h"
#include "neural/network_text_file.h"
#include "neural/network_training.h"
#include "neural/ui/network_picture.h"
#include "optimisation/optimisation_state.h"
#include "optimisation/simulation_criterion.h"
#include "widgets/file_request.h"
#include "widgets/logic/settings.h"
#include "widgets/named_controls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace mivo {
namespace {

// Lets the user edit the caller's network in place and train it inside its schema; there is no
// working copy that closing the dialog could discard. The structure commands change the network
// through free functions and then call Changed, which closes the weight grid, refits the picture
// and refreshes the buttons. The picture holds the selection, which the grid and the buttons read
// from it. EditWeights fills the grid and StoreWeights writes it back, both for the selected
// neuron. OpenTraining must succeed once before the training fields hold values; Train then checks
// them and runs the training through the progress chooser.
constexpr double kSmallestTime = 1e-8;
const QString kCaption = QStringLiteral("Нейросеть");

QString DefaultFile(QWidget* parent, const QString& title, bool save) {
    // The chosen filter is dropped: Save and Load use the same text format whichever one the user
    // picks.
    int filter = 0;
    return AskFileName(parent,
                       {title,
                        {QStringLiteral("Файлы нейросети (*.nnw)"), QStringLiteral("Все файлы (*.*)")},
                        QString(),
                        QStringLiteral("nnw"),
                        save},
                       filter);
}

std::optional<LayerChoice> DefaultLayer(QWidget* parent, const QString& title, LayerChoice preset, bool editable) {
    TLayerPropertyDlg dialog(title, preset, editable, parent);
    // Cancelling gives nothing, and AddLayer and ChangeLayer then leave the network as it was.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

// Runs `train` to its end inside this call, with the window on the stack. The monitor's callback
// refers to that window, so the monitor must not be kept after `train` returns.
void DefaultProgress(QWidget* parent, const std::function<void(RunMonitor&)>& train) {
    QProgressDialog window(QStringLiteral("Обучение нейросети..."), QStringLiteral("Прервать"), 0, 100, parent);
    window.setWindowTitle(kCaption);
    window.setWindowModality(Qt::WindowModal);
    // Without this the window waits for Qt's default delay before it appears, and short trainings
    // would show nothing to cancel.
    window.setMinimumDuration(0);
    window.setValue(0);
    RunMonitor monitor;
    monitor.progress = [&window](int percent) {
        // Stops at 99 because a QProgressDialog resets and hides itself on reaching its maximum,
        // here 100, while the training may still be running.
        window.setValue(std::clamp(percent, 0, 99));
        // Training runs on this thread, so a click on the cancel button is noticed only if events
        // are handled here, before wasCanceled is read.
        QApplication::processEvents();
        return !window.wasCanceled();
    };
    train(monitor);
}

// Reads a number edit; the message and the focus when it does not read or lies below `lowest`.
std::optional<double> ReadEdit(QLineEdit& edit, double lowest) {
    double value = 0;
    if (!ReadNumberInto(edit.text().toStdString(), value)) {
        edit.setFocus();
        return std::nullopt;
    }
    // Written as a negated comparison so that NaN is refused too: with `value < lowest` it would
    // pass. A `lowest` of minus infinity therefore lets through every value except NaN.
    if (!(value >= lowest)) {
        CurrentUserInterface().ShowMessage("Недопустимое значение параметра!", MessageKind::Error);
        edit.setFocus();
        return std::nullopt;
    }
    return value;
}

}  // namespace

TNeuroBox::TNeuroBox(NeuralNetwork& network, Schema& schema, QWidget* parent, Choosers choosers)
    : QDialog(parent), network_(network), schema_(schema), choosers_(std::move(choosers)) {
    // Fills in the choosers left empty, before the pages are built. searchSettings gets no
    // default: its absence is what makes BuildTrainingPage leave out its button.
    if (!choosers_.file) choosers_.file = DefaultFile;
    if (!choosers_.layer) choosers_.layer = DefaultLayer;
    if (!choosers_.progress) choosers_.progress = DefaultProgress;
    setWindowTitle(kCaption);
    setSizeGripEnabled(true);
    resize(640, 440);

    pages_ = new QTabWidget(this);
    // The tabs are added in the order of the Page enum, since the handler below compares tab
    // indexes with kStructurePage and kTrainingPage.
    pages_->addTab(BuildStructurePage(), QStringLiteral("Стуктура"));
    pages_->addTab(BuildTrainingPage(), QStringLiteral("Обучение"));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        // Going back to the structure page raises currentChanged again, but with an index that
        // fails the first test, so the handler does not loop.
        if (page == kTrainingPage && !OpenTraining()) pages_->setCurrentIndex(kStructurePage);
    });

    QPushButton* save = NamedButton(QStringLiteral("Сохранить"), this);
    QPushButton* load = NamedButton(QStringLiteral("Загрузить"), this);
    QPushButton* ok = NamedButton(QStringLiteral("OK"), this);
    connect(save, &QPushButton::clicked, this, &TNeuroBox::Save);
    connect(load, &QPushButton::clicked, this, &TNeuroBox::Load);
    connect(ok, &QPushButton::clicked, this, &TNeuroBox::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {save, load, ok}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    // Needs the picture and the buttons made by BuildStructurePage; with nothing selected yet it
    // disables the three commands that need a neuron.
    UpdateButtons();
}

// ---- structure ----

QWidget* TNeuroBox::BuildStructurePage() {
    auto* page = new QWidget;
    picture_ = new NetworkPicture(network_);
    scroll_ = new QScrollArea(page);
    // The picture is created without a parent; the scroll area takes ownership of it here.
    scroll_->setWidget(picture_);
    scroll_->setBackgroundRole(QPalette::Base);
    // A child of the picture, not of the page, so the grid scrolls with the neurons and
    // EditWeights can place it in picture coordinates.
    weights_ = new QTableWidget(picture_);
    weights_->setColumnCount(1);
    weights_->setAccessibleName(QStringLiteral("Веса нейрона"));
    weights_->horizontalHeader()->setStretchLastSection(true);
    weights_->hide();
    // Routes the grid's key presses through eventFilter, where Enter stores the weights.
    weights_->installEventFilter(this);

    auto* add = NamedButton(QStringLiteral("Добавить слой"), page);
    change_ = NamedButton(QStringLiteral("Изменить слой"), page);
    delete_ = NamedButton(QStringLiteral("Удалить слой"), page);
    weightButton_ = NamedButton(QStringLiteral("Веса нейрона"), page);
    connect(add, &QPushButton::clicked, this, &TNeuroBox::AddLayer);
    connect(change_, &QPushButton::clicked, this, &TNeuroBox::ChangeLayer);
    connect(delete_, &QPushButton::clicked, this, &TNeuroBox::DeleteLayer);
    connect(weightButton_, &QPushButton::clicked, this, &TNeuroBox::EditWeights);
    connect(picture_, &NetworkPicture::clicked, this, [this] {
        // The picture sends `clicked` before it moves the selection, so StoreWeights still writes
        // to the neuron the grid was opened for. After the move the values would go to another
        // neuron.
        if (weights_->isVisible() && StoreWeights()) weights_->hide();
    });
    connect(picture_, &NetworkPicture::selectionChanged, this, &TNeuroBox::UpdateButtons);
    connect(picture_, &NetworkPicture::doubleClicked, this, &TNeuroBox::ChangeLayer);

    picture_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        QMenu menu(this);
        QAction* change = menu.addAction(QStringLiteral("Изменить слой"), this, &TNeuroBox::ChangeLayer);
        menu.setDefaultAction(change);
        menu.addAction(QStringLiteral("Добавить слой"), this, &TNeuroBox::AddLayer);
        QAction* remove = menu.addAction(QStringLiteral("Удалить слой"), this, &TNeuroBox::DeleteLayer);
        QAction* weights = menu.addAction(QStringLiteral("Веса нейрона"), this, &TNeuroBox::EditWeights);
        menu.addAction(QStringLiteral("Удалить все слои"), this, &TNeuroBox::DeleteAllLayers);
        menu.addAction(QStringLiteral("Копировать как рисунок"), this, &TNeuroBox::CopyPicture);
        // The menu copies the state of the buttons, so UpdateButtons remains the one place that
        // decides which commands are available.
        change->setEnabled(change_->isEnabled());
        remove->setEnabled(delete_->isEnabled());
        weights->setEnabled(weightButton_->isEnabled());
        menu.exec(picture_->mapToGlobal(at));
    });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, change_, delete_, weightButton_}) buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(scroll_, 1);
    layout->addLayout(buttons);
    return page;
}

void TNeuroBox::UpdateButtons() {
    const auto& selection = picture_->selection();
    change_->setEnabled(selection.has_value());
    weightButton_->setEnabled(selection.has_value());
    // The last layer is the output layer and cannot be deleted: with 3 layers, 0 and 1 can go and
    // 2 stays. Adding 1 on the left avoids an unsigned wrap when there are no layers.
    delete_->setEnabled(selection && selection->layer + 1 < network_.layers.size());
}

// Must follow every change to the structure. The grid is closed without being stored, because its
// rows belong to the weights as they were laid out before the change. The selection is kept, so a
// caller that may have removed the selected layer has to clear it first.
void TNeuroBox::Changed() {
    weights_->hide();
    picture_->Fit(scroll_->viewport()->height());
    UpdateButtons();
}

void TNeuroBox::AddLayer() {
    if (const auto choice = choosers_.layer(this, QStringLiteral("Новый слой"), LastLayerChoice(), true)) {
        InsertHiddenLayer(network_, choice->neurons, choice->function);
        Changed();
    }
}

// Changes the selected layer's function and, for a hidden layer, its size. The output layer keeps
// its neuron count: the dialog gets it as not editable, and ResizeLayer is skipped whatever count
// comes back. A double click also leads here, so a missing selection is an ordinary case.
void TNeuroBox::ChangeLayer() {
    const auto selection = picture_->selection();
    if (!selection) return;
    NeuronLayer& layer = network_.layers[selection->layer];
    const bool output = selection->layer + 1 == network_.layers.size();
    const auto choice = choosers_.layer(this, QStringLiteral("Слой ") + QString::number(selection->layer),
                                        {layer.neuronCount, layer.function}, !output);
    if (!choice) return;
    layer.function = choice->function;
    if (!output) ResizeLayer(network_, selection->layer, choice->neurons);
    Changed();
}

void TNeuroBox::DeleteLayer() {
    const auto selection = picture_->selection();
    if (!selection || selection->layer + 1 >= network_.layers.size()) return;
    // The namespace is needed: inside the class the plain name means this member function, which
    // takes no arguments.
    mivo::DeleteLayer(network_, selection->layer);
    // Cleared before Changed, whose UpdateButtons reads the selection; the old place may now name
    // another layer or none.
    picture_->Select(std::nullopt);
    Changed();
}

void TNeuroBox::DeleteAllLayers() {
    if (!CurrentUserInterface().AskYesNo("Удалить все слой?")) return;
    KeepOnlyOutputLayer(network_);
    picture_->Select(std::nullopt);
    Changed();
}

// Opens the grid beside the selected neuron, one row for each of its weights, replacing whatever
// the grid showed before.
void TNeuroBox::EditWeights() {
    const auto selection = picture_->selection();
    if (!selection) return;
    const NeuronLayer& layer = network_.layers[selection->layer];
    const auto inputs = static_cast<std::size_t>(LayerInputs(network_, selection->layer));
    // A layer keeps its weights in one flat array, inputs + 1 for each neuron. With 3 inputs,
    // neuron 2 starts at 2 * 4 = 8 and its rows 0 to 3 show weights 8 to 11. StoreWeights has to
    // use the same formula.
    const std::size_t first = selection->neuron * (inputs + 1);
    // Keeps the grid from sending signals while it is being filled.
    const QSignalBlocker blocker(weights_);
    weights_->setRowCount(static_cast<int>(inputs + 1));
    weights_->setHorizontalHeaderLabels({QStringLiteral("Нейрон %1:%2").arg(selection->layer).arg(selection->neuron)});
    QStringList rows;
    for (std::size_t i = 0; i <= inputs; ++i) {
        rows << QString::number(i);
        // The table owns its items and deletes the one it replaces.
        weights_->setItem(static_cast<int>(i), 0,
                          new QTableWidgetItem(ToQString(FormatNumber(layer.weights[first + i]))));
    }
    weights_->setVerticalHeaderLabels(rows);
    const QRect square = picture_->NeuronRect(*selection);
    // Sits 6 pixels right of the neuron and never above the picture's top edge. The height grows
    // by 24 a row up to 260: 4 rows take 126, while 10 rows would need 270 and so scroll.
    weights_->setGeometry(square.right() + 6, std::max(0, square.top() - 20), 180,
                          std::min(260, 30 + 24 * static_cast<int>(inputs + 1)));
    weights_->show();
    weights_->setFocus();
    weights_->setCurrentCell(0, 0);
}

// Returns true when there is nothing to store, so callers can go on without asking whether the
// grid is open. Each value is read straight into the network, so when a row fails, the rows above
// it are already stored.
bool TNeuroBox::StoreWeights() {
    const auto selection = picture_->selection();
    if (!weights_->isVisible() || !selection) return true;
    NeuronLayer& layer = network_.layers[selection->layer];
    const auto inputs = static_cast<std::size_t>(LayerInputs(network_, selection->layer));
    const std::size_t first = selection->neuron * (inputs + 1);
    for (int row = 0; row < weights_->rowCount(); ++row) {
        const QTableWidgetItem* item = weights_->item(row, 0);
        if (!item ||
            !ReadNumberInto(item->text().toStdString(), layer.weights[first + static_cast<std::size_t>(row)])) {
            // Puts the user back on the row that did not read; the callers keep the grid open on
            // false.
            weights_->setCurrentCell(row, 0);
            weights_->setFocus();
            return false;
        }
    }
    return true;
}

void TNeuroBox::CopyPicture() {
    // A new QImage has undefined pixels, so the background of the copy comes from what Draw
    // paints.
    QImage image(picture_->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    picture_->Draw(painter, workbenchSettings.blackWhiteClipboard);
    // The painter must let go of the image before the clipboard receives it.
    painter.end();
    QGuiApplication::clipboard()->setImage(image);
}

void TNeuroBox::Save() {
    const QString path = choosers_.file(this, QStringLiteral("Сохранить нейросеть"), true);
    // An empty path means the user cancelled, which is not an error.
    if (!path.isEmpty() && !SaveNetworkText(network_, path.toStdString()))
        CurrentUserInterface().ShowMessage("Ошибка в сохранении файла!", MessageKind::Error);
}

void TNeuroBox::Load() {
    const QString path = choosers_.file(this, QStringLiteral("Загрузить нейросеть"), false);
    if (path.isEmpty()) return;
    if (!LoadNetworkText(network_, path.toStdString())) {
        // The network is left empty, as a file that does not match leaves it.
        ClearNetwork(network_);
        CurrentUserInterface().ShowMessage("Ошибка в загрузке файла!", MessageKind::Error);
    }
    // Done after success and failure alike: the selected place belonged to the previous network
    // and may not exist in this one.
    picture_->Select(std::nullopt);
    Changed();
}

bool TNeuroBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == weights_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (StoreWeights()) weights_->hide();
            // Enter is consumed even when a value did not read; passed on, it could press the
            // dialog's default button and close the editor.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TNeuroBox::accept() {
    // A value in the open grid that does not read keeps the dialog open.
    if (!StoreWeights()) return;
    QDialog::accept();
}

// ---- training ----

QWidget* TNeuroBox::BuildTrainingPage() {
    auto* page = new QWidget;
    min_ = Named<QLineEdit>(QStringLiteral("min:"), page);
    max_ = Named<QLineEdit>(QStringLiteral("max:"), page);
    horizon_ = Named<QLineEdit>(QStringLiteral("Время (сек):"), page);
    step_ = Named<QLineEdit>(QStringLiteral("Шаг расчета (сек):"), page);
    outputPoint_ = new QComboBox(page);
    outputPoint_->setAccessibleName(QStringLiteral("Точка выхода НС или объекта, управляемого ею:"));
    referencePoint_ = new QComboBox(page);
    referencePoint_->setAccessibleName(QStringLiteral("Точка эталонного сигнала:"));
    neurons_ = new QLabel(page);
    weightCount_ = new QLabel(page);
    auto* train = NamedButton(QStringLiteral("Обучение"), page);
    connect(train, &QPushButton::clicked, this, &TNeuroBox::Train);

    auto* range = new QFormLayout;
    range->addRow(QStringLiteral("min:"), min_);
    range->addRow(QStringLiteral("max:"), max_);
    auto* time = new QFormLayout;
    time->addRow(QStringLiteral("Время (сек):"), horizon_);
    time->addRow(QStringLiteral("Шаг расчета (сек):"), step_);
    auto* top = new QHBoxLayout;
    top->addLayout(range);
    top->addLayout(time);
    auto* points = new QGridLayout;
    points->addWidget(new QLabel(QStringLiteral("Точка выхода НС или объекта, управляемого ею:"), page), 0, 0);
    points->addWidget(new QLabel(QStringLiteral("Точка эталонного сигнала:"), page), 0, 1);
    points->addWidget(outputPoint_, 1, 0);
    points->addWidget(referencePoint_, 1, 1);
    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("Нейронов в сети:"), neurons_);
    totals->addRow(QStringLiteral("Весов в сети:"), weightCount_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(points);
    layout->addLayout(totals);
    layout->addStretch();
    auto* actions = new QHBoxLayout;
    actions->addWidget(train);
    if (choosers_.searchSettings) {
        auto* more = NamedButton(QStringLiteral("Дополнительно >>"), page);
        connect(more, &QPushButton::clicked, this, [this] { choosers_.searchSettings(this); });
        actions->addWidget(more);
    }
    actions->addStretch();
    layout->addLayout(actions);
    return page;
}

bool TNeuroBox::OpenTraining() {
    // The totals are refreshed on every opening, because layers may have changed since the last
    // one. The rest is filled once, so what the user typed survives a switch of pages.
    neurons_->setText(QString::number(NeuronTotal(network_)));
    weightCount_->setText(QString::number(WeightTotal(network_)));
    if (trainingPrepared_) return true;
    ModelFault fault = CompileForRun(schema_);
    // The step is chosen only for a schema that compiled, and before step_ shows schema_.step
    // below.
    if (!fault) fault = ChooseStep(schema_);
    if (fault) {
        CurrentUserInterface().ShowAnalysisError(fault);
        return false;
    }
    // Set only after success, so a schema with a fault is compiled again at the next opening.
    trainingPrepared_ = true;
    min_->setText(ToQString(FormatNumber(workbenchSettings.netMinWeight)));
    max_->setText(ToQString(FormatNumber(workbenchSettings.netMaxWeight)));
    horizon_->setText(ToQString(FormatNumber(trainingSettings.horizon)));
    step_->setText(ToQString(FormatNumber(schema_.step)));
    for (QComboBox* list : {outputPoint_, referencePoint_}) {
        list->clear();
        // Only placed points are listed, so a row number is not a point number; each row carries
        // its point index as data. With points 0 and 2 placed, rows 0 and 1 hold 0 and 2.
        for (int i = 0; i < kViewPointCount; ++i)
            if (IsPlaced(schema_.viewPoints[static_cast<std::size_t>(i)]))
                list->addItem(QStringLiteral("точка ") + QLatin1Char(ViewPointLetter(i)), i);
        const int last = list == outputPoint_ ? trainingSettings.outputPoint : trainingSettings.referencePoint;
        // findData gives -1 when the last used point is no longer placed, and the first row is
        // taken instead. An empty list stays without a current row, which Train checks.
        list->setCurrentIndex(std::max(0, list->findData(last)));
    }
    return true;
}

void TNeuroBox::Train() {
    if (!StoreWeights()) return;
    // Starts from a copy, so settings without a field on this page keep their values and a refusal
    // leaves the shared ones alone.
    TrainingSettings settings = trainingSettings;
    // The weight limits may be negative, so only NaN is refused here; CheckTraining judges the
    // settings together.
    const auto lower = ReadEdit(*min_, -std::numeric_limits<double>::infinity());
    if (!lower) return;
    const auto upper = ReadEdit(*max_, -std::numeric_limits<double>::infinity());
    if (!upper) return;
    const auto horizon = ReadEdit(*horizon_, kSmallestTime);
    if (!horizon) return;
    const auto step = ReadEdit(*step_, kSmallestTime);
    if (!step) return;
    if (outputPoint_->currentIndex() < 0 || referencePoint_->currentIndex() < 0) return;
    settings.minWeight = *lower;
    settings.maxWeight = *upper;
    settings.horizon = *horizon;
    settings.outputPoint = outputPoint_->currentData().toInt();
    settings.referencePoint = referencePoint_->currentData().toInt();
    const std::size_t weights = WeightTotal(network_);
    if (const std::string refusal = CheckTraining(settings, weights); !refusal.empty()) {
        CurrentUserInterface().ShowMessage(refusal, MessageKind::Error);
        // The text of the refusal decides where the focus goes, so it must match the message from
        // CheckTraining exactly. With other wording the focus would go to the reference list.
        if (refusal == "Недопустимое значение параметра!") {
            max_->setFocus();
        } else {
            referencePoint_->setFocus();
        }
        return;
    }
    if (const std::string question = ProbeCostQuestion(optimisationSettings, weights);
        !question.empty() && !CurrentUserInterface().AskYesNo(question))
        return;
    // Written only after every check and question has passed, so giving up earlier changes neither
    // the settings nor the schema.
    workbenchSettings.netMinWeight = settings.minWeight;
    workbenchSettings.netMaxWeight = settings.maxWeight;
    schema_.step = *step;
    schema_.autoStep = 0;

    std::string refusal;
    // TrainNetworks takes a list of networks; this one holds just the edited network, by pointer.
    NeuralNetwork* networks[] = {&network_};
    // The lambda refers to local variables and `refusal` is read right after, so a progress
    // chooser must finish running `train` before it returns.
    choosers_.progress(
        this, [&](RunMonitor& monitor) { refusal = TrainNetworks(schema_, networks, settings, monitor).refusal; });
    if (!refusal.empty()) CurrentUserInterface().ShowMessage(refusal, MessageKind::Error);
    // A repaint is enough here, without the refit that Changed does for a new structure.
    picture_->update();
}

}  // namespace mivo
