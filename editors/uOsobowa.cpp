#include "editors/uOsobowa.h"

#include <QLineEdit>

TfOsobowa* fOsobowa = nullptr;

TfOsobowa::TfOsobowa()
    : TeditorBase(QStringLiteral("fOsobowa"), QStringLiteral("Kartoteka osobowa"),
                  QStringLiteral("Kartoteka osobowa")) {
    fNREW = AddText(QStringLiteral("fNREW"), QStringLiteral("Numer ewidencyjny"), 15);
    fNREW->setToolTip(QStringLiteral("Numer ewidencyjny"));
    fNAZWISKO = AddText(QStringLiteral("fNAZWISKO"), QStringLiteral("Nazwisko"), 50);
    fIMIE = AddText(QStringLiteral("fIMIE"), QStringLiteral("Imię"), 30);
    fADRES = AddText(QStringLiteral("fADRES"), QStringLiteral("Adres"), 50);
    fADRES->setToolTip(QStringLiteral("Adres zamieszkania"));
    fNUMER = AddText(QStringLiteral("fNUMER"), QStringLiteral("Numer domu"), 10);
    fMIASTO = AddText(QStringLiteral("fMIASTO"), QStringLiteral("Miasto"), 50);
    fKOD = AddText(QStringLiteral("fKOD"), QStringLiteral("Kod pocztowy"), 10);
    fKRAJ = AddText(QStringLiteral("fKRAJ"), QStringLiteral("Kraj"), 30);
    fTELEFON = AddText(QStringLiteral("fTELEFON"), QStringLiteral("Telefon (-y)"), 100);
    // Room for a few numbers; the other fields take the same width.
    fTELEFON->setMinimumWidth(320);
    fKONTAKT = AddText(QStringLiteral("fKONTAKT"), QStringLiteral("Adres kontaktowy"), 254);
    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"), 254);
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));
}

bool TfOsobowa::SaveChecks() {
    if (!CheckNotBlank(fNREW, QStringLiteral("Nie wprowadzono numeru ewidencyjnego. Popraw pole")) ||
        !CheckNotBlank(fNAZWISKO, QStringLiteral("Nie wprowadzono nazwiska. Popraw pole")))
        return false;
    // The number is the key other tables refer to: blanks around it would make a second, different key.
    fNREW->setText(fNREW->text().trimmed());
    return true;
}
