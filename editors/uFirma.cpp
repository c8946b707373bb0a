#include "editors/uFirma.h"

#include <QLineEdit>

TfFirma* fFirma = nullptr;

TfFirma::TfFirma()
    : TeditorBase(QStringLiteral("fFirma"), QStringLiteral("Dane Firmy"),
                  QStringLiteral("Informacje o Firmie")) {
    const auto text = [this](const char* Name, const char* Label, int MaxLength, int Column) {
        return AddText(QString::fromLatin1(Name), QString::fromUtf8(Label), MaxLength, Column);
    };
    fNAZWA = text("fNAZWA", "Nazwa firmy", 254, 0);
    fNIP = text("fNIP", "NIP", 13, 0);
    fREGON = text("fREGON", "REGON", 9, 0);
    fKOD = text("fKOD", "Kod pocztowy", 10, 0);
    fMIASTO = text("fMIASTO", "Miasto", 40, 0);
    fULICA = text("fULICA", "Ulica", 80, 0);
    fNUMER = text("fNUMER", "Numer", 10, 0);
    fTELEFON = text("fTELEFON", "Telefon", 100, 0);
    fFAX = text("fFAX", "FAX", 100, 0);
    fEMAIL = text("fEMAIL", "Email", 100, 0);
    fWWW = text("fWWW", "WWW", 100, 0);

    fBANK = text("fBANK", "Bank", 100, 1);
    fROR = text("fROR", "Numer konta", 30, 1);
    AddHeading(QStringLiteral("LAdresKorespondencyjny"), QStringLiteral("Adres korespondencyjny:"), 1);
    fKKOD = text("fKKOD", "Kod pocztowy", 10, 1);
    fKMIASTO = text("fKMIASTO", "Miasto", 40, 1);
    fKULICA = text("fKULICA", "Ulica", 80, 1);
    fKNUMER = text("fKNUMER", "Numer", 10, 1);
    fKTELEFON = text("fKTELEFON", "Telefon", 100, 1);
    fKFAX = text("fKFAX", "FAX", 100, 1);
    fKEMAIL = text("fKEMAIL", "Email", 100, 1);
    fINNE = text("fINNE", "Inne", 254, 1);
}

QList<QPair<QString, QLineEdit*>> TfFirma::ColumnFields() const {
    QList<QPair<QString, QLineEdit*>> fields;
    for (QLineEdit* field :
         {fNAZWA, fKOD, fMIASTO, fULICA,   fNUMER,  fNIP,    fREGON,    fBANK, fROR,    fTELEFON, fFAX,
          fEMAIL, fWWW, fKKOD,   fKMIASTO, fKULICA, fKNUMER, fKTELEFON, fKFAX, fKEMAIL, fINNE})
        fields.append({field->objectName().mid(1), field});
    return fields;
}
