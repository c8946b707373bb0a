/*
 * Builds the trip editor row by row, binds its controls to the columns of the trips table and
 * checks them before saving. The purpose and route rows, with the list of route lengths, come from
 * the base class; choosing a route copies its length into the distance field.
 */
#include "editors/uPrzejazdy.h"

#include "core/uDataBase.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QLineEdit>

TfPrzejazdy* fPrzejazdy = nullptr;

TfPrzejazdy::TfPrzejazdy()
    : TpurposeRouteEditor(QStringLiteral("fPrzejazdy"), QStringLiteral("Przejazd"),
                          QStringLiteral("Informacje o trasie")) {
    fDATA = AddDate(QStringLiteral("fDATA"), QStringLiteral("DTPDATA"), QStringLiteral("Data wyjazdu"), true);
    fNRREJ = AddLookup(QStringLiteral("fNRREJ"), QStringLiteral("Wskaż pojazd"),
                       myDataBase ? &myDataBase->DSnrrej : nullptr, QStringLiteral("IDPOJAZD"),
                       QStringLiteral("NRREJ"));
    // This call creates fTRASA and TabelaOdleglosci, so it must stay ahead of the code that
    // connects the one and hides the other.
    AddPurposeAndRoute();
    fODLEGLOSC =
        AddNumber(QStringLiteral("fODLEGLOSC"), QStringLiteral("Długość trasy"), TnumberFormat::Money, 18);
    fODLEGLOSC->setToolTip(QStringLiteral("Długość trasy w kilometrach"));
    AddNote(fODLEGLOSC, QStringLiteral("LKm"), QStringLiteral("km"));
    fIDKIEROWCY = AddDriverLookup(QStringLiteral("fIDKIEROWCY"), myDataBase ? &myDataBase->DSKiero : nullptr,
                                  QStringLiteral("SpeedButton1"), 0);
    ConnectDefaultDriver(fNRREJ, fIDKIEROWCY);
    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"));
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));

    // The activated signal fires only on a user's choice, so loading a record does not replace its
    // stored length with the dictionary's.
    connect(fTRASA, &QComboBox::activated, this, &TfPrzejazdy::fTRASAChange);
    // The bindings hold the control pointers themselves, so each control must exist by now.
    BindColumns(
        QStringLiteral("przejazdy"),
        {{.Column = QStringLiteral("DATA"), .Kind = TbindingKind::Date, .Control = fDATA},
         {.Column = QStringLiteral("IDPOJAZD"), .Kind = TbindingKind::Key, .Control = fNRREJ},
         {.Column = QStringLiteral("CELWYJAZDU"),
          .Kind = TbindingKind::DictionaryText,
          .Control = fCELWYJAZDU},
         {.Column = QStringLiteral("TRASA"), .Kind = TbindingKind::DictionaryText, .Control = fTRASA},
         {.Column = QStringLiteral("ODLEGLOSC"),
          .Kind = TbindingKind::Number,
          .Control = fODLEGLOSC,
          .AsStored = true},
         {.Column = QStringLiteral("IDKIEROWCY"), .Kind = TbindingKind::TextKey, .Control = fIDKIEROWCY},
         {.Column = QStringLiteral("UWAGI"), .Kind = TbindingKind::Text, .Control = fUWAGI}});
}

void TfPrzejazdy::FormShow() {
    TabelaOdleglosci->hide();
    TeditorBase::FormShow();
}

// A route picked from the list brings its length as the dictionary holds it; a typed route changes
// nothing.
void TfPrzejazdy::fTRASAChange(int Index) {
    // One index serves both the list items and RouteLengths; the upper bound covers an item that
    // has no length.
    if (Index >= 0 && Index < RouteLengths.size())
        fODLEGLOSC->setText(RouteLengths.at(Index));
}

bool TfPrzejazdy::SaveChecks() {
    const QString badLength = QStringLiteral("Niepoprawna długość trasy. Popraw pole");
    // The chain stops at the first failed check, so later fields are not examined until the
    // earlier ones pass. The sign is tested last, after the text has passed as a number; a length
    // of 0 is turned down with the same message as a malformed one.
    return CheckRequiredDate(fDATA, QStringLiteral("Niepoprawny format daty wyjazdu. Popraw pole")) &&
           CheckLookup(fNRREJ, QStringLiteral("Nie wskazano pojazdu. Popraw pole")) &&
           CheckNotBlank(fODLEGLOSC, QStringLiteral("Nie wprowadzono długości trasy. Popraw pole")) &&
           CheckNumber(fODLEGLOSC, badLength) && (fODLEGLOSC->value() > 0 || Refuse(badLength, fODLEGLOSC));
}
