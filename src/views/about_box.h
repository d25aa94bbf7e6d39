// The about box "О программе" (TAboutBox): the program's name, version, makers and two links.
#pragma once

#include <QDialog>

class QLabel;

namespace mivo {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The labels that open the mail client and the web site when clicked.
    QLabel* mailLink() const { return mail_; }
    QLabel* siteLink() const { return site_; }

private:
    QLabel* mail_;
    QLabel* site_;
};

// The addresses the two links open, through the desktop's handlers and never through a shell.
QString AboutMailAddress();
QString AboutSiteAddress();

}  // namespace mivo
