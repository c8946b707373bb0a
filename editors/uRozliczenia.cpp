/*
 * Extends the shared work-document editor with hours worked and an hourly rate, both bound to
 * columns after the document's own. Choosing a vehicle looks up its row in the lookup's data set
 * and copies that vehicle's rate into the rate field. Before saving, both numbers are normalised
 * and the shared document checks decide the outcome.
 */
#include "editors/uRozliczenia.h"

#include "core/uErrorLog.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/Query.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"

TfRozliczenia* fRozliczenia = nullptr;

namespace {
constexpr int SettlementNumberLength = 18;
}

TfRozliczenia::TfRozliczenia()
    : TworkDocumentEditor(
          {QStringLiteral("fRozliczenia"), QStringLiteral("Edytuj informacje o rozliczeniu"),
           QStringLiteral("Edytuj informacje o rozliczeniach"), QStringLiteral("Numer dokumentu"),
           QStringLiteral("Numer dokumentu rozliczeniowego"),
           QStringLiteral("Rozliczenie za pracę w terminie od"),
           QStringLiteral("Rozliczenie za pracę w terminie do"),
           QStringLiteral("Pracownik związany z rozliczeniem"),
           QStringLiteral("Kontrahent związany z rozliczeniem"), QStringLiteral("Opis rozliczenia"),
           QStringLiteral("Nie podano numeru dokumentu rozliczeniowego")}) {
    fGODZINY = AddNumber(QStringLiteral("fGODZINY"), QStringLiteral("Ilość przepracowanych godzin"),
                         TnumberFormat::Money, SettlementNumberLength);
    fGODZINY->setToolTip(QStringLiteral("Ilość przepracowanych godzin przez wskazany pojazd"));
    fSTAWKA = AddNumber(QStringLiteral("fSTAWKA"), QStringLiteral("Stawka"), TnumberFormat::Money,
                        SettlementNumberLength);
    fSTAWKA->setToolTip(QStringLiteral("Stawka za godzinę (w PLN)"));
    BindColumns(
        QStringLiteral("rozliczenia"),
        DocumentBindings() +
            Tbindings{
                {.Column = QStringLiteral("GODZINY"), .Kind = TbindingKind::Number, .Control = fGODZINY},
                {.Column = QStringLiteral("STAWKA"), .Kind = TbindingKind::Number, .Control = fSTAWKA}});
    // Both closing the list and leaving the field fetch the rate, so a vehicle chosen without
    // opening the list is covered too. Leaving the field again also replaces a rate typed by hand.
    connect(fIDPOJAZDU, &ui::DBLookupComboBox::closeUp, this, &TfRozliczenia::fIDPOJAZDUCloseUp);
    connect(fIDPOJAZDU, &ui::DBLookupComboBox::exited, this, &TfRozliczenia::fIDPOJAZDUCloseUp);
}

void TfRozliczenia::fIDPOJAZDUCloseUp() {
    if (fIDPOJAZDU->currentIndex() < 0 || !fIDPOJAZDU->listSource())
        return;
    try {
        engine::Query* vehicles = fIDPOJAZDU->listSource()->dataSet();
        // A successful locate makes the chosen vehicle the current row, which the STAWKA field
        // below is then read from; when no row matches, the rate stays as it was.
        if (!vehicles || !vehicles->locate(fIDPOJAZDU->keyField(), fIDPOJAZDU->keyValue()))
            return;
        const engine::Field& rate = vehicles->fieldByName(QStringLiteral("STAWKA"));
        // A vehicle without a rate clears the field, so the rate of the vehicle chosen before does
        // not linger.
        fSTAWKA->setText(rate.isNull()
                             ? QString()
                             : ui::NumberEdit::generalForm(rate.asFloat(), fSTAWKA->decimalSeparator()));
    } catch (const engine::EngineError& e) {
        // The error ends here, since an exception must not escape from a slot into Qt's event
        // handling; the rate is left unfilled and editing goes on.
        LogDatabaseError(e, 3105);
    }
}

bool TfRozliczenia::SaveChecks() {
    // The results of both calls are ignored, so only CheckDocument can refuse the save.
    NormalizeNumber(fGODZINY, true);
    NormalizeNumber(fSTAWKA, true);
    return CheckDocument();
}
