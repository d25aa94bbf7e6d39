// The window that shows an analysis fault: its message in bold, "Ok" and "Помощь".
#pragma once

#include <QDialog>

namespace mivo {

class TForm1 : public QDialog {
    Q_OBJECT
public:
    TForm1(QWidget* parent, int errorCode);
};

}  // namespace mivo
