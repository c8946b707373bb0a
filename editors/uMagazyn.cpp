#include "editors/uMagazyn.h"

#include "platform/ui/NumberEdit.h"

#include <QLineEdit>

TfMagazyn* fMagazyn = nullptr;

namespace {

const QString Table = QStringLiteral("magazyn");

} // namespace

TfMagazyn::TfMagazyn()
    : TeditorBase(QStringLiteral("fMagazyn"), QStringLiteral("Magazyn zasobów"),
                  QStringLiteral("Magazyn zasobów (części, paliw)")) {
    fCZESC = AddText(QStringLiteral("fCZESC"), QStringLiteral("Nazwa zasobu"),
                     TextColumnWidth(Table, QStringLiteral("CZESC")));
    fCZESC->setToolTip(QStringLiteral("Nazwa zasobu (np. nazwa paliwa, nazwa i symbol części)"));
    fILOSC = AddNumber(QStringLiteral("fILOSC"), QStringLiteral("Ilość - stan magazynowy"),
                       TnumberFormat::Money, 18);
    fPRZYPOMNIJ = AddNumber(QStringLiteral("fPRZYPOMNIJ"), QStringLiteral("Przypomnij przy stanie"),
                            TnumberFormat::Money, 18);
    fPRZYPOMNIJ->setToolTip(
        QStringLiteral("Przypomnij o braku zasobu gdy ich ilość osiągnie podaną w polu wartość"));
    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"),
                     TextColumnWidth(Table, QStringLiteral("UWAGI")));
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));
}

bool TfMagazyn::SaveChecks() {
    if (!CheckNotBlank(fCZESC, QStringLiteral("Nie podano nazwy zasobu. Popraw pole")))
        return false;
    NormalizeNumber(fILOSC);
    NormalizeNumber(fPRZYPOMNIJ);
    return true;
}
