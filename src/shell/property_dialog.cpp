// The block properties dialog.
#include "shell/property_dialog.h"

#include "model/number_text.h"
#include "model/part.h"
#include "shell/logic/expression.h"
#include "shell/part_picture.h"
#include "widgets/help_window.h"
#include "widgets/logic/help_topics.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

// Edits a block's parameters as text, each with a flag for the optimiser, and writes them back
// only when every used field can be evaluated. The constructor fills the fields from the block,
// and accept reads them into local copies first. Row i stands for parameter i and for bit i of
// optMask throughout, so the two loops must keep the same order.
TPropertyDlg::TPropertyDlg(ParamBlock& block, QWidget* parent) : QDialog(parent), block_(block) {
    setWindowTitle(QStringLiteral("Свойства блока"));

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(PartPicture(block, 40, {1, 1, 39, 39})));
    picture->setFixedSize(42, 42);
    picture->setFrameShape(QFrame::Box);
    auto* name = new QLabel(QString::fromStdString(block.GetName()), this);
    name->setWordWrap(true);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* header = new QHBoxLayout;
    header->addWidget(picture);
    header->addWidget(name, 1);

    auto* rows = new QGridLayout;
    // There are always four rows, so the dialog keeps its layout; those past paramCount stay empty
    // and disabled.
    for (int i = 0; i < 4; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const bool used = i < block.paramCount;
        auto* caption = new QLabel(used ? QString::fromStdString(block.GetParamName(i)) : QString(), this);
        edits_[index] = new QLineEdit(this);
        edits_[index]->setMaxLength(30);
        caption->setBuddy(edits_[index]);  // the edit is known by its parameter's name
        checks_[index] = new QCheckBox(QStringLiteral("Оптимиз."), this);
        if (used) {
            edits_[index]->setText(QString::fromStdString(FormatNumber(block.params[index])));
            // The shift binds tighter than the mask: optMask 5 is binary 101 and checks rows 0 and
            // 2.
            checks_[index]->setChecked(block.optMask >> i & 1);
        }
        caption->setEnabled(used);
        edits_[index]->setEnabled(used);
        checks_[index]->setEnabled(used);
        rows->addWidget(caption, i, 0);
        rows->addWidget(edits_[index], i, 1);
        rows->addWidget(checks_[index], i, 2);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    auto* help = new QPushButton(QStringLiteral("Помощь по блоку"), this);
    help->setToolTip(QStringLiteral("Выводит помощь по данному блоку"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TPropertyDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TPropertyDlg::reject);
    // Copied so that the lambda holds a plain number and no reference to the block.
    const int type = block.typeCode;
    connect(help, &QPushButton::clicked, this, [type] { ShowHelp(BlockHelpContext(type)); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(rows);
    layout->addWidget(new QLabel(QStringLiteral("Возможно использовать + — * / ( )"), this));
    layout->addLayout(buttons);
    if (block.paramCount > 0) edits_[0]->setFocus();
}

void TPropertyDlg::accept() {
    // Starts from the present values, so entries past paramCount are written back unchanged.
    std::array<double, 4> values = block_.params;
    // Built from zero, so OK clears the bits of rows that the block does not use.
    std::uint8_t mask = 0;
    for (int i = 0; i < block_.paramCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (checks_[index]->isChecked()) mask |= static_cast<std::uint8_t>(1 << i);
        // Untouched fields are evaluated too, so each used value passes through its text form. The
        // first failure selects that field and returns before anything reaches the block, even if
        // earlier rows were valid; the dialog stays open.
        if (!EvaluateParameter(edits_[index]->text().toStdString(), values[index])) {
            edits_[index]->setFocus();
            edits_[index]->selectAll();
            return;
        }
    }
    // Values and flags are stored together, once all rows have passed.
    block_.params = values;
    block_.optMask = mask;
    QDialog::accept();
}

void TPropertyDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp(kHelpPropertiesDialog);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace mivo
