/*
 * Builds the editor of a person record and checks it before it is saved. The constructor makes the
 * text fields and BindColumns pairs each with its column of osobowa, all of them as plain text.
 * SaveChecks insists on a register number and a surname, then trims the number in the field
 * itself.
 */
#include "editors/uOsobowa.h"

#include <QLineEdit>

TfOsobowa* fOsobowa = nullptr;

TfOsobowa::TfOsobowa()
    : TeditorBase(QStringLiteral("fOsobowa"), QStringLiteral("Kartoteka osobowa"),
                  QStringLiteral("Kartoteka osobowa")) {
    fNREW = AddText(QStringLiteral("fNREW"), QStringLiteral("Numer ewidencyjny"));
    fNREW->setToolTip(QStringLiteral("Numer ewidencyjny"));
    fNAZWISKO = AddText(QStringLiteral("fNAZWISKO"), QStringLiteral("Nazwisko"));
    fIMIE = AddText(QStringLiteral("fIMIE"), QStringLiteral("Imię"));
    fADRES = AddText(QStringLiteral("fADRES"), QStringLiteral("Adres"));
    fADRES->setToolTip(QStringLiteral("Adres zamieszkania"));
    fNUMER = AddText(QStringLiteral("fNUMER"), QStringLiteral("Numer domu"));
    fMIASTO = AddText(QStringLiteral("fMIASTO"), QStringLiteral("Miasto"));
    fKOD = AddText(QStringLiteral("fKOD"), QStringLiteral("Kod pocztowy"));
    fKRAJ = AddText(QStringLiteral("fKRAJ"), QStringLiteral("Kraj"));
    fTELEFON = AddText(QStringLiteral("fTELEFON"), QStringLiteral("Telefon (-y)"));
    // Room for a few numbers; the other fields take the same width.
    fTELEFON->setMinimumWidth(320);
    fKONTAKT = AddText(QStringLiteral("fKONTAKT"), QStringLiteral("Adres kontaktowy"));
    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"));
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));
    // The entries hold the control pointers, so this call has to follow the AddText calls above.
    // Column and control are paired by name, not by position: KOD stands before MIASTO here
    // although the fields are made the other way round.
    BindColumns(QStringLiteral("osobowa"),
                {{.Column = QStringLiteral("NREW"), .Kind = TbindingKind::Text, .Control = fNREW},
                 {.Column = QStringLiteral("NAZWISKO"), .Kind = TbindingKind::Text, .Control = fNAZWISKO},
                 {.Column = QStringLiteral("IMIE"), .Kind = TbindingKind::Text, .Control = fIMIE},
                 {.Column = QStringLiteral("ADRES"), .Kind = TbindingKind::Text, .Control = fADRES},
                 {.Column = QStringLiteral("NUMER"), .Kind = TbindingKind::Text, .Control = fNUMER},
                 {.Column = QStringLiteral("KOD"), .Kind = TbindingKind::Text, .Control = fKOD},
                 {.Column = QStringLiteral("MIASTO"), .Kind = TbindingKind::Text, .Control = fMIASTO},
                 {.Column = QStringLiteral("KRAJ"), .Kind = TbindingKind::Text, .Control = fKRAJ},
                 {.Column = QStringLiteral("TELEFON"), .Kind = TbindingKind::Text, .Control = fTELEFON},
                 {.Column = QStringLiteral("KONTAKT"), .Kind = TbindingKind::Text, .Control = fKONTAKT},
                 {.Column = QStringLiteral("UWAGI"), .Kind = TbindingKind::Text, .Control = fUWAGI}});
}

bool TfOsobowa::SaveChecks() {
    // The number is checked first, and a blank one ends the test, so its message comes alone.
    // Trimming waits until both checks pass: a refused record keeps the text as typed, while an
    // accepted " 17 " becomes "17". The surname is checked but not trimmed.
    if (!CheckNotBlank(fNREW, QStringLiteral("Nie wprowadzono numeru ewidencyjnego. Popraw pole")) ||
        !CheckNotBlank(fNAZWISKO, QStringLiteral("Nie wprowadzono nazwiska. Popraw pole")))
        return false;
    // The number is the key other tables refer to: blanks around it would make a second, different key.
    fNREW->setText(fNREW->text().trimmed());
    return true;
}
