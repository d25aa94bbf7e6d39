// The dialog in which the user types the W(s) of a structure to synthesise.
#pragma once

#include "analysis/rational_function.h"

#include <QDialog>

class QLineEdit;

namespace mivo {

// "Синтез структуры": one W(s) edit; "Синтез" closes the dialog only on a text that parses. The text
// is kept for the next opening however the dialog closes.
class TEditWSDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEditWSDlg(QWidget* parent = nullptr);
    ~TEditWSDlg() override;

    // The fraction of the accepted text.
    const RationalFunction& transfer() const { return transfer_; }

    void accept() override;

private:
    QLineEdit* edit_;
    RationalFunction transfer_;
    static inline QString keptText_;
};

}  // namespace mivo
