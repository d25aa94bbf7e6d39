// The parameter control dialog.
#include "shell/param_control_dialog.h"

#include "blocks/parameter_control.h"
#include "shell/part_picture.h"
#include "widgets/help_window.h"
#include "widgets/logic/help_topics.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo {

// Offers one radio button per parameter of the target block and, on OK, writes the chosen index
// and the target's cell into the control block. The position in choices_ is the parameter index,
// so the buttons must stay in parameter order. Nothing is written to the control block before
// accept, so cancelling leaves it as it was.
TParamCtrlDlg::TParamCtrlDlg(ParameterControl& control, ParamBlock& target, int col, int row, QWidget* parent)
    : QDialog(parent), control_(control), col_(col), row_(row) {
    setWindowTitle(QStringLiteral("Управление параметром"));
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(PartPicture(target, 40, {1, 1, 39, 39})));
    picture->setFrameShape(QFrame::Box);
    picture->setFixedSize(42, 42);

    auto* group = new QGroupBox(QStringLiteral("Каким параметром управлять?"), this);
    auto* groupLayout = new QVBoxLayout(group);
    for (int i = 0; i < target.paramCount; ++i) {
        auto* choice = new QRadioButton(QString::fromStdString(target.GetParamName(i)), group);
        choice->setChecked(i == control.paramIndex);
        groupLayout->addWidget(choice);
        choices_.push_back(choice);
    }
    // A stored index can exceed what this target has: index 3 on a block with two parameters
    // checks no button in the loop, so the first is taken.
    if (control.paramIndex >= choices_.size() && !choices_.empty()) choices_.front()->setChecked(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TParamCtrlDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TParamCtrlDlg::reject);
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(group, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void TParamCtrlDlg::accept() {
    // Radio buttons in one group exclude each other, so at most one index is stored; a control
    // block at (5, 3) records cell (4, 2). A target without parameters stores nothing, yet the
    // dialog closes.
    for (std::size_t i = 0; i < choices_.size(); ++i)
        if (choices_[i]->isChecked()) control_.SetTarget(col_ - 1, row_ - 1, static_cast<int>(i));
    QDialog::accept();
}

void TParamCtrlDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp(kHelpParameterControl);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace mivo
