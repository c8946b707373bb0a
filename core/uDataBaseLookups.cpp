// Lookups of the editors, the distance, login and rights statements, the totals over a list, and the
// rights of the logged-in user.

#include "core/uDataBase.h"

#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "platform/engine/EngineError.h"

#include <QComboBox>
#include <algorithm>

namespace {

// The entries of one dictionary in key order.
QStringList DictionaryLookup(const QString& Code) {
    // Code is pasted between the quotes of the statement, so it must not contain a quote itself;
    // the calls below pass fixed literals.
    return {QStringLiteral("SELECT KOD, OPIS FROM slowniki.DB"),
            QStringLiteral("WHERE IDSLOWNIK = '%1'").arg(Code), QStringLiteral("ORDER BY KOD")};
}

// Closes and opens the lookup so that its statement runs again and picks up rows changed since the
// last time. An engine error ends here: it is shown with Code and not passed on, so a caller of
// the Refresh methods is not told that the reload failed.
void Reopen(engine::Query& Lookup, int Code) {
    try {
        Lookup.close();
        Lookup.open();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, Code);
    }
}

} // namespace

// Only sets the statement texts and one display handler; no lookup is opened here. It has to run
// before the Refresh methods and StoredRights, which open these queries without setting any SQL.
void TmyDataBase::InitLookups() {
    DBFnrrej.setSql(
        QStringLiteral("SELECT IDPOJAZD, NRREJ, IDKIEROWCY,STAWKA FROM pojazdy.DB ORDER BY NRREJ"));
    // The built text takes over the name NAZWISKO, so that field yields for example "Nowak Jan (ID
    // 12)", where the number tells drivers of the same name apart.
    DBFKiero.setSql(QStringList{
        QStringLiteral("SELECT (NAZWISKO||' '||IMIE||' (ID '||NREW||')') AS NAZWISKO, NREW FROM osobowa.DB"),
        QStringLiteral("ORDER BY NAZWISKO")});
    DBFKartyPaliwowe.setSql(
        QStringLiteral("SELECT IDKARTY,(IDKARTY||' '||NAZWA) AS OPIS FROM kpaliwowe.DB ORDER BY IDKARTY"));
    DBFDrogowe.setSql(QStringList{QStringLiteral("SELECT IDDROGOWA,NRKARTY FROM kartydrogowe.DB"),
                                  QStringLiteral("ORDER BY NRKARTY")});
    DBFRodzajPoj.setSql(DictionaryLookup(QStringLiteral("RDPOJ")));
    DBFRodzajWyd.setSql(DictionaryLookup(QStringLiteral("RDWYD")));
    DBFRozmiarOpon.setSql(DictionaryLookup(QStringLiteral("ROZOP")));
    DBFRodzajOpon.setSql(DictionaryLookup(QStringLiteral("RODOP")));
    DBFRodzajPrac.setSql(DictionaryLookup(QStringLiteral("RPRAC")));
    DBFRodzajTerminu.setSql(DictionaryLookup(QStringLiteral("RTERM")));
    DBFNrFloty.setSql(DictionaryLookup(QStringLiteral("FLOTA")));
    DBFCK.setSql(DictionaryLookup(QStringLiteral("CKKOD")));
    DBFRodzajPaliwa.setSql(DictionaryLookup(QStringLiteral("RDPAL")));
    // Written out because DictionaryLookup sorts by KOD, while this list goes by its description.
    DBFRodzajPlatnosci.setSql(QStringList{QStringLiteral("SELECT KOD,OPIS FROM slowniki.DB"),
                                          QStringLiteral("WHERE IDSLOWNIK = 'RDPLA'"),
                                          QStringLiteral("ORDER BY OPIS")});
    DBFStawkiVAT.setSql(QStringList{QStringLiteral("SELECT OPIS FROM slowniki.DB"),
                                    QStringLiteral("WHERE IDSLOWNIK = 'STVAT'"),
                                    QStringLiteral("ORDER BY OPIS DESC")});
    // A rate shows with the locale's decimal separator whichever one it was stored with.
    DBFStawkiVAT.setGetTextHandler(QStringLiteral("OPIS"), [this](const engine::Field& Rate, QString& Text) {
        // Text is compared by length because Money2GetText may leave it as it was; the stored
        // string is then appended unformatted, so an entry it does not format still shows.
        const qsizetype before = Text.size();
        Money2GetText(Rate, Text);
        if (Text.size() == before)
            Rate.appendString(Text);
    });
    DBFKontrahent.setSql(DictionaryLookup(QStringLiteral("KONTR")));
    DBFTypZadania.setSql(DictionaryLookup(QStringLiteral("TYPZA")));
    DBFMiejsce.setSql(DictionaryLookup(QStringLiteral("PMIEJ")));
    DBFCzesc.setSql(DictionaryLookup(QStringLiteral("CZESC")));

    DBM1.setSql(QStringLiteral("SELECT M1 FROM odleglosci.DB GROUP BY M1"));
    DBM2.setSql(QStringLiteral("SELECT M2 FROM odleglosci.DB GROUP BY M2"));
    // Looks in one direction only: a row with M1 = A and M2 = B answers for A, B but not for B, A.
    SQLWynik.setSql(QStringList{QStringLiteral("SELECT KM FROM odleglosci.DB WHERE"),
                                QStringLiteral("M1 = :param0 AND m2 = :param1")});

    DBFUserzy.setSql(QStringLiteral("SELECT * from userzy.DB ORDER BY NAZWA"));
    // DBFUser and DBFLogin share one statement but are separate queries, so each keeps its own
    // parameter and rows.
    DBFUser.setSql(
        QStringList{QStringLiteral("SELECT * FROM"), QStringLiteral("userzy.DB WHERE NAZWA=:PARAM0")});
    DBFLogin.setSql(
        QStringList{QStringLiteral("SELECT * FROM"), QStringLiteral("userzy.DB WHERE NAZWA=:PARAM0")});
    DBFRights.setSql(QStringLiteral("SELECT * FROM uprawnienia.DB WHERE NAZWA=:PARAM0"));
    DBFFindRights.setSql(QStringLiteral("SELECT * FROM uprawnienia.DB WHERE NAZWA=:PARAM0 AND UPR=:PARAM1"));
}

// Totals count and sum over the list's own rows (its statement up to the fragments), so that every
// fragment of the list names the same columns here and filters the same rows.
QString TmyDataBase::TotalsOver(const engine::Query& List, const QString& Aggregates) const {
    // ListShapes is keyed by the address of the query object, so a copy of a list would not be
    // found. A list without an entry, or without fragments, is taken whole.
    const auto shape = ListShapes.constFind(&List);
    const int head = shape == ListShapes.constEnd() || shape->FragmentLines.isEmpty()
                         ? int(List.sql().size())
                         : shape->FragmentLines.first();
    // With the lines "SELECT A", "FROM X" and a first fragment at index 2, COUNT(*) gives SELECT
    // COUNT(*) FROM (SELECT A FROM X) AS T WHERE 1 = 1. The condition that always holds lets
    // further ones follow with AND. Both texts go into one arg call, so a %1 inside the list's SQL
    // is not replaced.
    return QStringLiteral("SELECT %1 FROM (%2) AS T WHERE 1 = 1")
        .arg(Aggregates, List.sql().mid(0, head).join(QLatin1Char(' ')).trimmed());
}

// --- lookups

void TmyDataBase::RefreshRegistrationLookup() {
    // The number differs from one Refresh method to the next, so a reported error tells which
    // lookup failed.
    Reopen(DBFnrrej, 45);
}

void TmyDataBase::RefreshDriverLookup() {
    Reopen(DBFKiero, 47);
}

void TmyDataBase::RefreshFuelCardLookup() {
    Reopen(DBFKartyPaliwowe, 81);
}

void TmyDataBase::RefreshRoadCardLookup() {
    Reopen(DBFDrogowe, 141202);
}

void TmyDataBase::RefreshVehicleKindLookup() {
    Reopen(DBFRodzajPoj, 46);
}

void TmyDataBase::RefreshCostKindLookup() {
    Reopen(DBFRodzajWyd, 181800);
}

void TmyDataBase::RefreshTyreSizeLookup() {
    Reopen(DBFRozmiarOpon, 55100);
}

void TmyDataBase::RefreshTyreKindLookup() {
    Reopen(DBFRodzajOpon, 55101);
}

void TmyDataBase::RefreshWorkKindLookup() {
    Reopen(DBFRodzajPrac, 56101);
}

void TmyDataBase::RefreshScheduleKindLookup() {
    Reopen(DBFRodzajTerminu, 55046);
}

void TmyDataBase::RefreshFleetLookup() {
    Reopen(DBFNrFloty, 111901);
}

void TmyDataBase::RefreshCostCentreLookup() {
    Reopen(DBFCK, 122111);
}

void TmyDataBase::RefreshFuelKindLookup() {
    Reopen(DBFRodzajPaliwa, 121910);
}

void TmyDataBase::RefreshPaymentKindLookup() {
    Reopen(DBFRodzajPlatnosci, 80);
}

void TmyDataBase::RefreshVatRateLookup() {
    Reopen(DBFStawkiVAT, 70);
}

// --- contractors

void TmyDataBase::FillContractorCombo(QStringList& Items) {
    Items.clear();
    try {
        engine::Query contractors(&DatabaseFirma);
        contractors.setSql(
            QStringLiteral("SELECT OPIS FROM slowniki.DB WHERE IDSLOWNIK = 'KONTR' ORDER BY OPIS"));
        contractors.open();
        QStringList names;
        for (int row = 0; row < contractors.recordCount(); ++row)
            names << contractors.value(row, 0).toString();
        // Handed over only after all rows are read: an error on the way leaves Items empty, not
        // half filled.
        Items = names;
    } catch (const engine::EngineError& e) {
        // The combo box then simply offers nothing.
        LogDatabaseError(e, 395);
    }
}

void TmyDataBase::FillContractorCombo(QComboBox* Combo) {
    if (!Combo)
        return;
    // Read before clear(), which would lose it.
    const QString shown = Combo->currentText();
    QStringList names;
    FillContractorCombo(names);
    Combo->clear();
    Combo->addItems(names);
    if (Combo->isEditable()) {
        // An editable box takes text that is not among its entries, so nothing has to be added to
        // the list.
        Combo->setEditText(shown);
        return;
    }
    // A contractor deleted meanwhile stays as the one entry outside the list, so that it is not lost.
    if (!shown.isEmpty() && Combo->findText(shown) < 0)
        Combo->addItem(shown);
    // Qt selects the first entry when an empty box is filled. With nothing shown before, findText
    // normally gives -1, which clears that selection so that no contractor is picked unasked.
    Combo->setCurrentIndex(Combo->findText(shown));
}

// --- rights

QList<int> TmyDataBase::StoredRights(const QString& UserName) {
    // Closed first so that the statement runs again for this name. Engine errors pass to the
    // caller.
    DBFRights.close();
    DBFRights.paramByName(QStringLiteral("PARAM0")).setAsString(UserName);
    DBFRights.open();
    QList<int> rights;
    for (DBFRights.first(); !DBFRights.eof(); DBFRights.next()) {
        bool isNumber = false;
        const int right = DBFRights.fieldByName(QStringLiteral("UPR")).asString().trimmed().toInt(&isNumber);
        // LoadUserRights uses these numbers as indexes into UserRights, so text, negative numbers
        // and anything from UserRightCount up are skipped; " 3 " counts as 3, "x" is dropped.
        if (isNumber && right >= 0 && right < UserRightCount)
            rights << right;
    }
    return rights;
}

void TmyDataBase::LoadUserRights() {
    // Login names are stored in upper case; only the exact name is the administrator.
    const bool admin = LoggedUserName == QLatin1String("ADMIN");
    // Sets all rights for the administrator and clears them for anyone else, so none remain from a
    // user logged in earlier.
    std::fill(std::begin(UserRights), std::end(UserRights), admin);
    if (admin)
        return;
    try {
        // StoredRights returns its complete list before the first right is granted, so a failed
        // read leaves the user with none.
        for (const int right : StoredRights(LoggedUserName))
            UserRights[right] = true;
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 221);
    }
}
