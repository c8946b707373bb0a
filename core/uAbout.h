#pragma once

#include "core/uPlainDialog.h"

class QLabel;
namespace ui {
class SpeedButton;
}

// The About box: the program's icon, the product name, the version, the home page and the support address.
// The main window fills wersja, urlMain and email from the settings before showing it; the last two open in
// the desktop's web browser and mail program.
class TfAbout : public TplainDialog {
    Q_OBJECT
public:
    TfAbout();

    QLabel* logo; // the program's icon
    QLabel* nazwa;
    QLabel* Label1; // "wersja"
    QLabel* wersja;
    QLabel* Label2; // "Zapraszamy na:"
    QLabel* urlMain;
    QLabel* email;
    ui::SpeedButton* SpeedButton2; // OK

    void urlMainClick();
    void emailClick();
    void SpeedButton2Click();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

extern TfAbout* fAbout;

// A mail link to Address; with a subject, "?subject=" + Subject + "&body=" + Body follow, both already in
// URL form (blanks as "%20").
QString MailtoLink(const QString& Address, const QString& Subject = {}, const QString& Body = {});
