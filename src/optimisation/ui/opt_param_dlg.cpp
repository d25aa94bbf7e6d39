// The settings dialog: the pages, the weights kept per criterion and the checks of "Ok".
#include "optimisation/ui/opt_param_dlg.h"

#include "model/number_text.h"
#include "model/user_interface.h"
#include "optimisation/optimisation_state.h"
#include "optimisation/run_rules.h"
#include "optimisation/ui/settings_link.h"
#include "widgets/dialog_parts.h"
#include "widgets/help_window.h"
#include "widgets/logic/settings.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

namespace mivo {
namespace {

// Edits the shared optimisationSettings on two tabs, one for the criterion with its weights and
// one for the search method with its fields. The constructor fills both from the current settings.
// The criteria share three sliders, so when the row changes StoreWeights saves them for the
// criterion being left before ShowWeights loads the next one's, with shownCriterion_ recording
// whose weights they hold. accept saves the choices, reads the fields of the selected method,
// passes the settings on to workbenchSettings and closes the dialog unless a field is bad.
constexpr int kHelpContext = 9900;
constexpr const char* kBadValue = "Недопустимое значение параметра!";

QString Shown(double v) { return QString::fromStdString(FormatNumber(v)); }

// The range is set before the value because a spin box cuts a value to the range it has at that
// moment, 0 to 99 by default: 1000 iterations set first would end up as 99. A stored setting
// outside lower..upper is shown as the nearest bound.
QSpinBox* Spin(QFormLayout* form, const QString& label, int lower, int upper, int value) {
    auto* spin = new QSpinBox;
    spin->setRange(lower, upper);
    spin->setValue(value);
    spin->setAccessibleName(label);
    form->addRow(label, spin);
    return spin;
}

QLineEdit* Edit(QFormLayout* form, const QString& label, const QString& text) {
    auto* edit = new QLineEdit(text);
    edit->setAccessibleName(label);
    form->addRow(label, edit);
    return edit;
}

// A method's page: its fields, then "По умолчанию" at the bottom right.
QWidget* MethodPage(QFormLayout*& form, QPushButton*& defaults) {
    // Both reference parameters are outputs and are overwritten for each page, so the caller must
    // add its fields and connect the button before asking for the next page.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    form = new QFormLayout;
    layout->addLayout(form);
    layout->addStretch();
    defaults = new QPushButton(QStringLiteral("По умолчанию"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(defaults);
    layout->addLayout(row);
    return page;
}

// Up to five characters before a "%" that cannot be deleted or moved.
class PercentValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // The length counts the sign: "12.34%" has six characters and passes, "123.45%" has seven
        // and does not. Invalid, unlike Intermediate, makes the edit refuse the keystroke at once.
        // Digits are not checked, so "ab%" passes here and is left to ReadInitialStepText in
        // accept.
        return input.endsWith(u'%') && input.count(u'%') == 1 && input.size() <= 6 ? Acceptable : Invalid;
    }
};

void Fail(QLineEdit* edit, bool showMessage) {
    if (showMessage) CurrentUserInterface().ShowMessage(kBadValue, MessageKind::Error);
    edit->setFocus();
}

// An accuracy: a number of at least 1e-10.
bool ReadAccuracy(QLineEdit* edit, double& target) {
    // The number is read into a local copy, so target changes only after both checks have passed.
    double value = target;
    if (!ReadNumberInto(edit->text().toStdString(), value)) return Fail(edit, false), false;
    // Written as a negated >= so that a NaN, for which >= is false, is refused too.
    if (!(value >= kSmallestTime)) return Fail(edit, true), false;
    target = value;
    return true;
}

}  // namespace

TOptParamDlg::TOptParamDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Параметры оптимизации"));
    pages_ = new QTabWidget;
    pages_->setAccessibleName(QStringLiteral("Параметры оптимизации"));
    // The criterion page has to be added first, because RemoveCriterionPage takes it away by index
    // 0.
    pages_->addTab(BuildCriterionPage(), QStringLiteral("Критерий"));
    pages_->addTab(BuildMethodPage(), QStringLiteral("Метод"));

    QHBoxLayout* buttons = AcceptCancelRow(*this, QStringLiteral("Ok"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
}

QWidget* TOptParamDlg::BuildCriterionPage() {
    auto* page = new QWidget;
    criterion_ = new QListWidget;
    criterion_->addItems({QStringLiteral("Интегрально-квадратичный"),
                          QStringLiteral("Интеграл.-квадратич. с первой производной"),
                          QStringLiteral("Интеграл-квадратчич со второй производной")});
    criterion_->setAccessibleName(QStringLiteral("Критерий"));
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < weights_.size(); ++i) {
        weightLabels_[i] = new QLabel;
        weightLabels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        weights_[i] = new QSlider(Qt::Horizontal);
        weights_[i]->setRange(1, 100);
        weights_[i]->setTickInterval(10);
        weights_[i]->setTickPosition(QSlider::TicksBelow);
        weights_[i]->setMinimumWidth(180);
        // The page keeps its height whichever criterion is shown.
        for (QWidget* w : {static_cast<QWidget*>(weightLabels_[i]), static_cast<QWidget*>(weights_[i])}) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
        grid->addWidget(weightLabels_[i], static_cast<int>(i), 0);
        grid->addWidget(weights_[i], static_cast<int>(i), 1);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(criterion_);
    layout->addLayout(grid);
    // Row heights can be asked for only once the items are in. With 18-pixel rows and a 1-pixel
    // frame the height is 3 * 18 + 2 + 4 = 60 pixels.
    criterion_->setFixedHeight(criterion_->sizeHintForRow(0) * 3 + 2 * criterion_->frameWidth() + 4);

    const int current = std::clamp(optimisationSettings.criterion, 0, 2);
    criterion_->setCurrentRow(current);
    ShowWeights(current);
    // Connected after the first selection, so building the page stores nothing. StoreWeights must
    // run before ShowWeights, which overwrites the sliders and shownCriterion_; in the other order
    // the edited weights of the criterion being left would be lost. A row of -1 means that nothing
    // is selected.
    connect(criterion_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        StoreWeights();
        ShowWeights(row);
    });
    return page;
}

QWidget* TOptParamDlg::BuildMethodPage() {
    const OptimisationSettings& s = optimisationSettings;
    auto* page = new QWidget;
    method_ = new QListWidget;
    method_->addItems({QStringLiteral("Равномерный зонд"), QStringLiteral("Покоординатный спуск"),
                       QStringLiteral("Градиентный спуск")});
    method_->setAccessibleName(QStringLiteral("Метод"));
    method_->setFixedHeight(method_->sizeHintForRow(0) * 3 + 2 * method_->frameWidth() + 4);
    methodPages_ = new QStackedWidget;

    QFormLayout* form = nullptr;
    QPushButton* defaults = nullptr;
    // The pages are added in the order of the rows in method_, since the row number serves
    // directly as the page index.
    methodPages_->addWidget(MethodPage(form, defaults));
    zondCount_ = Spin(form, QStringLiteral("Кол-во разбиений по каждой координате:"), 3, 1000, s.ZondCount);
    zondIters_ = Spin(form, QStringLiteral("Кол-во итераций:"), 1, 100, s.ZondIterCount);
    // The defaults go only into the controls; accept carries them into the settings.
    connect(defaults, &QPushButton::clicked, this, [this] {
        zondCount_->setValue(5);
        zondIters_->setValue(3);
    });

    methodPages_->addWidget(MethodPage(form, defaults));
    speedDown_ = Spin(form, QStringLiteral("Кол-во разбиений при одномерном поиске:"), 4, 10000, s.SpeedDown);
    speedDownIters_ = Spin(form, QStringLiteral("Кол-во итераций многомерной оптимиз.:"), 3, 10000, s.SpeedDownIters);
    speedDownSingleIters_ =
        Spin(form, QStringLiteral("Кол-во итераций одномерной оптимиз.:"), 2, 1000, s.SpeedDownSingleIters);
    speedDownEps_ = Edit(form, QStringLiteral("Точность:"), Shown(s.SpeedDownEps));
    connect(defaults, &QPushButton::clicked, this, [this] {
        speedDown_->setValue(5);
        speedDownIters_->setValue(50);
        speedDownSingleIters_->setValue(4);
        speedDownEps_->setText(QStringLiteral("1E-4"));
    });

    methodPages_->addWidget(MethodPage(form, defaults));
    gradDownIters_ = Spin(form, QStringLiteral("Макс. кол-во итераций:"), 10, 100000, s.GradDownIters);
    gradDownVolum_ = Edit(form, QStringLiteral("Начальный шаг (в % от диапазона):"),
                          QString::fromStdString(InitialStepText(s.GradDownVolum)));
    gradDownVolum_->setValidator(new PercentValidator(gradDownVolum_));
    gradDownEps_ = Edit(form, QStringLiteral("Точность:"), Shown(s.GradDownEps));
    connect(defaults, &QPushButton::clicked, this, [this] {
        gradDownIters_->setValue(1000);
        gradDownVolum_->setText(QStringLiteral("5%"));
        gradDownEps_->setText(QStringLiteral("1E-6"));
    });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(method_);
    layout->addWidget(methodPages_);
    // Connected before the row is set, so that the initial selection also brings up the matching
    // page.
    connect(method_, &QListWidget::currentRowChanged, methodPages_, &QStackedWidget::setCurrentIndex);
    method_->setCurrentRow(std::clamp(s.method, 0, 2));
    return page;
}

void TOptParamDlg::RemoveCriterionPage() {
    // On a second call the method page would be at index 0 and would be removed instead, so the
    // flag stops it.
    if (!hasCriterionPage_) return;
    hasCriterionPage_ = false;
    QWidget* page = pages_->widget(0);
    pages_->removeTab(0);
    // removeTab only detaches the page, so it is deleted here. criterion_ and the sliders go with
    // it, which is why accept tests hasCriterionPage_ before using them.
    page->deleteLater();
}

void TOptParamDlg::ShowWeights(int criterion) {
    static const QString kCaptions[] = {QStringLiteral("Вес ошибки:"), QStringLiteral("Вес производной ошибки:"),
                                        QStringLiteral("Вес второй производной оишбки:")};
    shownCriterion_ = criterion;
    const OptimisationSettings& s = optimisationSettings;
    // The number of sliders in use: 2 filled from weights1, 3 filled from weights2, or 0 when the
    // criterion has no weights. With 2, the sliders 0 and 1 are shown and loaded, while slider 2
    // is hidden and keeps its old value.
    const int shown = criterion == kWithFirstDerivative ? 2 : criterion == kWithSecondDerivative ? 3 : 0;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        weightLabels_[k]->setText(kCaptions[i]);
        weights_[k]->setAccessibleName(kCaptions[i]);
        weightLabels_[k]->setVisible(i < shown);
        weights_[k]->setVisible(i < shown);
        if (i < shown) weights_[k]->setValue(shown == 2 ? s.weights1[k] : s.weights2[k]);
    }
}

void TOptParamDlg::StoreWeights() {
    OptimisationSettings& s = optimisationSettings;
    // shownCriterion_ is tested and not the list's current row: during a row change the list is
    // already on the new criterion while the sliders still hold the weights of the old one.
    if (shownCriterion_ == kWithFirstDerivative) {
        s.weights1 = {weights_[0]->value(), weights_[1]->value()};
    } else if (shownCriterion_ == kWithSecondDerivative) {
        s.weights2 = {weights_[0]->value(), weights_[1]->value(), weights_[2]->value()};
    }
    GiveOptimisationSettings(s, workbenchSettings);
}

void TOptParamDlg::accept() {
    OptimisationSettings& s = optimisationSettings;
    if (hasCriterionPage_) {
        StoreWeights();
        s.criterion = criterion_->currentRow();
    }
    s.method = method_->currentRow();
    // The controls are taken over in order, so those before a bad field are kept even when it stays open.
    const auto take = [this, &s] {
        // Only the selected method's fields are read, so a bad accuracy on a hidden page does not
        // hold up "Ok".
        switch (s.method) {
        case kUniformProbe:
            s.ZondCount = zondCount_->value();
            s.ZondIterCount = zondIters_->value();
            return true;
        case kCoordinateDescent:
            s.SpeedDown = speedDown_->value();
            s.SpeedDownIters = speedDownIters_->value();
            s.SpeedDownSingleIters = speedDownSingleIters_->value();
            return ReadAccuracy(speedDownEps_, s.SpeedDownEps);
        default: {
            // The step is read first: if it is bad, the iteration count and the accuracy are not
            // taken. If only the accuracy is bad, the step and the count are already stored.
            const std::optional<double> volum = ReadInitialStepText(gradDownVolum_->text().toStdString());
            if (!volum) return Fail(gradDownVolum_, true), false;
            s.GradDownVolum = *volum;
            s.GradDownIters = gradDownIters_->value();
            return ReadAccuracy(gradDownEps_, s.GradDownEps);
        }
        }
    };
    const bool taken = take();
    // Passed on even after a bad field, because the settings before it have already been changed.
    GiveOptimisationSettings(s, workbenchSettings);
    if (taken) QDialog::accept();
}

void TOptParamDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(kHelpContext);
    QDialog::keyPressEvent(event);
}

}  // namespace mivo
