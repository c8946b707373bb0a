/*
 * Creates the purpose and route rows with their dictionary buttons and refills both lists from the
 * dictionary. Refilling the routes also refills RouteLengths, through which a derived editor finds
 * the length of a picked route.
 */
#include "editors/uPurposeRoute.h"

#include "editors/uOdleglosci.h"

#include <QComboBox>

void TpurposeRouteEditor::AddPurposeAndRoute() {
    fCELWYJAZDU = AddDictionaryCombo(QStringLiteral("fCELWYJAZDU"), QStringLiteral("Cel wyjazdu"), 100);
    OpenSlowniki1 =
        AddDictionaryButton(fCELWYJAZDU, QStringLiteral("OpenSlowniki1"), QStringLiteral("CELWY"), [this] {
            reloadCEL();
            reloadTRASA();
        });
    fTRASA = AddDictionaryCombo(QStringLiteral("fTRASA"), QStringLiteral("Trasa"), 100);
    OpenSlowniki2 =
        AddDictionaryButton(fTRASA, QStringLiteral("OpenSlowniki2"), QStringLiteral("TRASY"), [this] {
            reloadTRASA();
            reloadCEL();
        });
    TabelaOdleglosci = AddDistanceTableButton(fTRASA, PickRouteFromDistanceTable);
}

void TpurposeRouteEditor::reloadCEL() {
    ReloadDictionaryCombo(fCELWYJAZDU, QStringLiteral("CELWY"), nullptr, true);
}

void TpurposeRouteEditor::reloadTRASA() {
    // Passing RouteLengths here keeps the texts and the lengths in step by index.
    ReloadDictionaryCombo(fTRASA, QStringLiteral("TRASY"), &RouteLengths);
}
