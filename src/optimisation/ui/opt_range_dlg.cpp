// The range dialog: the bounds are read and checked before the entry takes them.
#include "optimisation/ui/opt_range_dlg.h"

#include "model/number_text.h"
#include "model/user_interface.h"
#include "optimisation/opt_item.h"
#include "widgets/dialog_parts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo {

// Edits the bounds and the scale of one OptItem, with the present value of its target shown for
// reference. The constructor copies the entry into the controls, and accept reads them into local
// variables, checks them and only then writes to the entry. The dialog holds a reference, so the
// entry must outlive it, and item.target must point to a value.
TOptRangeDlg::TOptRangeDlg(OptItem& item, const QString& caption, QWidget* parent) : QDialog(parent), item_(item) {
    setWindowTitle(caption);

    auto* valueBox = new QGroupBox(QStringLiteral("Текущее значение"));
    current_ = new QLabel(QString::fromStdString(FormatNumber(*item.target)));
    current_->setAlignment(Qt::AlignCenter);
    current_->setAccessibleName(QStringLiteral("Текущее значение"));
    (new QVBoxLayout(valueBox))->addWidget(current_);

    lower_ = new QLineEdit(QString::fromStdString(FormatNumber(item.lower)));
    lower_->setAccessibleName(QStringLiteral("Нижняя граница:"));
    upper_ = new QLineEdit(QString::fromStdString(FormatNumber(item.upper)));
    upper_->setAccessibleName(QStringLiteral("Верхняя граница:"));
    type_ = new QComboBox;
    type_->addItems({QStringLiteral("(−∞; +∞)"), QStringLiteral("(0; +∞)")});
    type_->setCurrentIndex(item.rangeType == kLogRange ? 1 : 0);
    type_->setAccessibleName(QStringLiteral("Тип параметра:"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Нижняя граница:"), lower_);
    fields->addRow(QStringLiteral("Верхняя граница:"), upper_);
    fields->addRow(QStringLiteral("Тип параметра:"), type_);

    QHBoxLayout* buttons = AcceptCancelRow(*this, QStringLiteral("OK"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(valueBox);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TOptRangeDlg::accept() {
    double lower = item_.lower, upper = item_.upper;
    // Text that cannot be read only moves the focus here; the entry stays as it was.
    if (!ReadNumberInto(lower_->text().toStdString(), lower)) {
        lower_->setFocus();
        return;
    }
    if (!ReadNumberInto(upper_->text().toStdString(), upper)) {
        upper_->setFocus();
        return;
    }
    // Equal bounds are refused as well: 5 and 5 leave nothing to search, while 5 and 6 pass.
    if (lower >= upper) {
        CurrentUserInterface().ShowMessage("Недопустимое значение параметра!", MessageKind::Error);
        upper_->setFocus();
        return;
    }
    // All checks are behind, so the scale and both bounds change together or not at all. Index 1
    // is the "(0; +∞)" row, as in the constructor.
    item_.rangeType = type_->currentIndex() == 1 ? kLogRange : kLinearRange;
    item_.lower = lower;
    item_.upper = upper;
    QDialog::accept();
}

}  // namespace mivo
