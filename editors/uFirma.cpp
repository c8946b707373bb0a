/*
 * Builds the company dialog and tells the base which column of the firma table belongs to which
 * text field. The constructor adds the fields in tab order, the left half of the grid first, so
 * fNAZWA gets the focus on show unless FirstField is set. BindColumns ends the constructor because
 * it takes the pointers of the finished controls. SaveChecks refuses nothing, so Save sets
 * Accepted and closes even with blank fields.
 */
#include "editors/uFirma.h"

#include <QLineEdit>

// The constructor does not set this pointer, so the code that creates the dialog must assign it;
// until then it is null.
TfFirma* fFirma = nullptr;

TfFirma::TfFirma()
    : TeditorBase(QStringLiteral("fFirma"), QStringLiteral("Dane Firmy"),
                  QStringLiteral("Informacje o Firmie")) {
    // Passes 0 as the maximum length, which leaves the limit to BindColumns and the table's
    // layout. Labels are read as UTF-8 so that Polish letters would survive, while object names
    // are plain ASCII.
    const auto text = [this](const char* Name, const char* Label, int Column) {
        return AddText(QString::fromLatin1(Name), QString::fromUtf8(Label), 0, Column);
    };
    fNAZWA = text("fNAZWA", "Nazwa firmy", 0);
    fNIP = text("fNIP", "NIP", 0);
    fREGON = text("fREGON", "REGON", 0);
    fKOD = text("fKOD", "Kod pocztowy", 0);
    fMIASTO = text("fMIASTO", "Miasto", 0);
    fULICA = text("fULICA", "Ulica", 0);
    fNUMER = text("fNUMER", "Numer", 0);
    fTELEFON = text("fTELEFON", "Telefon", 0);
    fFAX = text("fFAX", "FAX", 0);
    fEMAIL = text("fEMAIL", "Email", 0);
    fWWW = text("fWWW", "WWW", 0);

    fBANK = text("fBANK", "Bank", 1);
    fROR = text("fROR", "Numer konta", 1);
    // The heading takes a row of its own below the account number, so the fields after it read as
    // the letter address. Their K names keep them apart from the main address with the same
    // labels.
    AddHeading(QStringLiteral("LAdresKorespondencyjny"), QStringLiteral("Adres korespondencyjny:"), 1);
    fKKOD = text("fKKOD", "Kod pocztowy", 1);
    fKMIASTO = text("fKMIASTO", "Miasto", 1);
    fKULICA = text("fKULICA", "Ulica", 1);
    fKNUMER = text("fKNUMER", "Numer", 1);
    fKTELEFON = text("fKTELEFON", "Telefon", 1);
    fKFAX = text("fKFAX", "FAX", 1);
    fKEMAIL = text("fKEMAIL", "Email", 1);
    fINNE = text("fINNE", "Inne", 1);
    // A field missing from this list would get no length limit and would not be among the
    // Bindings. The entries do not follow the tab order; each one names its column and control
    // explicitly.
    BindColumns(QStringLiteral("firma"),
                {{.Column = QStringLiteral("NAZWA"), .Kind = TbindingKind::Text, .Control = fNAZWA},
                 {.Column = QStringLiteral("KOD"), .Kind = TbindingKind::Text, .Control = fKOD},
                 {.Column = QStringLiteral("MIASTO"), .Kind = TbindingKind::Text, .Control = fMIASTO},
                 {.Column = QStringLiteral("ULICA"), .Kind = TbindingKind::Text, .Control = fULICA},
                 {.Column = QStringLiteral("NUMER"), .Kind = TbindingKind::Text, .Control = fNUMER},
                 {.Column = QStringLiteral("NIP"), .Kind = TbindingKind::Text, .Control = fNIP},
                 {.Column = QStringLiteral("REGON"), .Kind = TbindingKind::Text, .Control = fREGON},
                 {.Column = QStringLiteral("BANK"), .Kind = TbindingKind::Text, .Control = fBANK},
                 {.Column = QStringLiteral("ROR"), .Kind = TbindingKind::Text, .Control = fROR},
                 {.Column = QStringLiteral("TELEFON"), .Kind = TbindingKind::Text, .Control = fTELEFON},
                 {.Column = QStringLiteral("FAX"), .Kind = TbindingKind::Text, .Control = fFAX},
                 {.Column = QStringLiteral("EMAIL"), .Kind = TbindingKind::Text, .Control = fEMAIL},
                 {.Column = QStringLiteral("WWW"), .Kind = TbindingKind::Text, .Control = fWWW},
                 {.Column = QStringLiteral("KKOD"), .Kind = TbindingKind::Text, .Control = fKKOD},
                 {.Column = QStringLiteral("KMIASTO"), .Kind = TbindingKind::Text, .Control = fKMIASTO},
                 {.Column = QStringLiteral("KULICA"), .Kind = TbindingKind::Text, .Control = fKULICA},
                 {.Column = QStringLiteral("KNUMER"), .Kind = TbindingKind::Text, .Control = fKNUMER},
                 {.Column = QStringLiteral("KTELEFON"), .Kind = TbindingKind::Text, .Control = fKTELEFON},
                 {.Column = QStringLiteral("KFAX"), .Kind = TbindingKind::Text, .Control = fKFAX},
                 {.Column = QStringLiteral("KEMAIL"), .Kind = TbindingKind::Text, .Control = fKEMAIL},
                 {.Column = QStringLiteral("INNE"), .Kind = TbindingKind::Text, .Control = fINNE}});
}
