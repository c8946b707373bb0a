#pragma once

#include "core/uPlainDialog.h"

#include <QList>

enum class TcheckKind : quint8;

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
namespace ui {
class SpeedButton;
}

// The options: every setting of ProgramConfig that a person may change, and the list of user reports
// (raporty.cfg). Save writes both files; Cancel, Esc and the close box discard every change.
class TfOpcjeProgramu : public TplainDialog {
    Q_OBJECT
public:
    TfOpcjeProgramu();

    QTabWidget* opcjeTab;
    QWidget* ogolne;
    QWidget* SprawdzanieTerminy;
    QWidget* sprawdzaniePrzebiegi;
    QWidget* Raporty;
    QWidget* RaportyPrywatneTab;

    // Ogólne
    QCheckBox* PokazujPoradeDnia;
    QCheckBox* pytajPrzedZamknieciem;
    QCheckBox* sprawdzajTerminy;
    QCheckBox* sprawdzajNotatki;
    QCheckBox* pytajPrzedKasowaniem;
    QCheckBox* poleInneJestLiczba;
    QCheckBox* sprawdzajPrzebieg;
    QCheckBox* sprawdzajMagazyn;
    // Sprawdzanie terminów
    QCheckBox* cbOC;
    QCheckBox* cbAC;
    QCheckBox* cbPRZEG;
    QCheckBox* cbPRZEGW;
    // then the registers' date checks, then:
    QSpinBox* dataPrzed;
    QSpinBox* dataPo;
    // Sprawdzanie wg przebiegu
    QCheckBox* cbLICZPRZEG;
    QCheckBox* cbLICZGWAR;
    // then the registers' odometer checks, then:
    QSpinBox* kmOd;
    QSpinBox* kmDo;
    // The boxes of the registers' checks on both pages, each named by its key (TcheckOption::Key).
    QList<QCheckBox*> RegisterChecks;
    // Raporty
    QCheckBox* cbRapZaakceptowal;
    QCheckBox* cbRapWystawil;
    QCheckBox* cbRapData;
    QCheckBox* cbRapFirma; // never shown: it keeps the stored value
    // Raporty Indywidualne: one "file name , display name" a line.
    QPlainTextEdit* raportyPrywatneDef;

    ui::SpeedButton* SpeedButton1; // "  &Zapisz   "
    ui::SpeedButton* SpeedButton2; // "  &Anuluj   "

    // The controls from the settings and the report list; the first page in view.
    void FormShow();
    // Save: the report list and the settings written, the dialog closed. A report line whose file name
    // is not one plain name is refused with a message and nothing is written.
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void addRegisterChecks(QWidget* Page, TcheckKind Kind);
};

extern TfOpcjeProgramu* fOpcjeProgramu;
