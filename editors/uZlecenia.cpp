/*
 * Builds the work-order dialog by handing its texts to the shared work-document editor, adding one
 * tick box and leaving the Save checks to the base class.
 */
#include "editors/uZlecenia.h"

#include "platform/ui/NamedWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>

TfZlecenia* fZlecenia = nullptr;

// The texts are matched by position: the empty fifth one is NumberHint, and dropping it would
// shift every later text by one.
TfZlecenia::TfZlecenia()
    : TworkDocumentEditor({QStringLiteral("fZlecenia"), QStringLiteral("Edytuj Zlecenie"),
                           QStringLiteral("Edytuj zlecenie"), QStringLiteral("Numer zlecenia"), QString(),
                           QStringLiteral("Zlecenie na dzień od"), QStringLiteral("Zlecenie na dzień do"),
                           QStringLiteral("Pracownik, dla którego wystawiono zlecenie"),
                           QStringLiteral("Kontrahent, dla którego wystawiono zlecenie"),
                           QStringLiteral("Opis zlecenia"), QStringLiteral("Nie podano numeru zlecenia")}) {
    // Not in the binding list below, so the tick is not bound to a column of zlecenia.
    dodajDoRozliczen = ui::namedCheckBox(this, QStringLiteral("dodajDoRozliczen"),
                                         QStringLiteral("Dodaj powyższe dane do rozliczeń"));
    BottomRow->addWidget(dodajDoRozliczen);
    BindColumns(QStringLiteral("zlecenia"), DocumentBindings());
}

bool TfZlecenia::SaveChecks() {
    return CheckDocument();
}
