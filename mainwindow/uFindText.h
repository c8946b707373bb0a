#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window's find dialog: a text and a find-next button. It stays open beside the list and always
// searches downwards; the match-case box is shown ticked and cannot be changed.
class TFindText : public QDialog {
    Q_OBJECT
public:
    explicit TFindText(QWidget* parent);

    QLabel* lSzukaj;
    QLineEdit* eSzukaj;
    QCheckBox* cbWielkosc;
    QPushButton* bZnajdz;
    QPushButton* bAnuluj;

    QString FindText() const;
    // Shows the dialog without waiting, in front, with its text selected for typing over.
    void Execute();

signals:
    // Find-next was pressed.
    void Find();
};
