/*
 * Builds the editor for a stock item and checks its input before a save. The constructor creates
 * the fields and binds each of them to a column of magazyn; SaveChecks then insists on a name and
 * normalises the two quantities.
 */
#include "editors/uMagazyn.h"

#include "platform/ui/NumberEdit.h"

#include <QLineEdit>

TfMagazyn* fMagazyn = nullptr;

TfMagazyn::TfMagazyn()
    : TeditorBase(QStringLiteral("fMagazyn"), QStringLiteral("Magazyn zasobów"),
                  QStringLiteral("Magazyn zasobów (części, paliw)")) {
    fCZESC = AddText(QStringLiteral("fCZESC"), QStringLiteral("Nazwa zasobu"), 0);
    fCZESC->setToolTip(QStringLiteral("Nazwa zasobu (np. nazwa paliwa, nazwa i symbol części)"));
    fILOSC = AddNumber(QStringLiteral("fILOSC"), QStringLiteral("Ilość - stan magazynowy"),
                       TnumberFormat::Money, 18);
    fPRZYPOMNIJ = AddNumber(QStringLiteral("fPRZYPOMNIJ"), QStringLiteral("Przypomnij przy stanie"),
                            TnumberFormat::Money, 18);
    fPRZYPOMNIJ->setToolTip(
        QStringLiteral("Przypomnij o braku zasobu gdy ich ilość osiągnie podaną w polu wartość"));
    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"), 0);
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));
    // All four controls must exist by this point, since the list copies their pointers.
    BindColumns(
        QStringLiteral("magazyn"),
        {{.Column = QStringLiteral("CZESC"), .Kind = TbindingKind::Text, .Control = fCZESC},
         {.Column = QStringLiteral("ILOSC"), .Kind = TbindingKind::Number, .Control = fILOSC},
         {.Column = QStringLiteral("PRZYPOMNIJ"), .Kind = TbindingKind::Number, .Control = fPRZYPOMNIJ},
         {.Column = QStringLiteral("UWAGI"), .Kind = TbindingKind::Text, .Control = fUWAGI}});
}

bool TfMagazyn::SaveChecks() {
    // Comes first, so a refusal leaves both quantities exactly as typed.
    if (!CheckNotBlank(fCZESC, QStringLiteral("Nie podano nazwy zasobu. Popraw pole")))
        return false;
    // The two numbers are not compared with each other: a stock of 2 with a reminder level of 5 is
    // accepted.
    NormalizeNumber(fILOSC);
    NormalizeNumber(fPRZYPOMNIJ);
    return true;
}
