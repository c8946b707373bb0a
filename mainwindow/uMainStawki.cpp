/*
 * Describes the rate-set editor and its printout, and names the vehicle kinds from the dictionary.
 * NameRateColumns writes each name it finds to both the register's grid column and the matching
 * label in fStawki, so the two agree. It runs its queries one after another on the shared
 * myDataBase->mySQL.
 */
#include "mainwindow/uMainStawki.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uErrorLog.h"
#include "editors/uStawki.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/DBGrid.h"

#include <QLabel>

namespace {

QList<TprintLine> RateSetLines() {
    QList<TprintLine> lines{{"Od kiedy obowiązują stawki:", "FDataOd"},
                            {"Stawki w PLN w zależności od rodzaju pojazdu:", {}},
                            {"Poniżej 900 cm3:", "FLW900"},
                            {"Powyżej 900 cm3:", "FGT900"},
                            TprintLine::Captioned("Motocykl", "FMotocykl"),
                            TprintLine::Captioned("Motorower", "FMotorower")};
    // Label and field names are built from the kind number: 5 gives "lab5" with "rodz5", and 20
    // ends the run, adding sixteen lines.
    for (int kind = 5; kind <= 20; ++kind)
        lines << TprintLine::Captioned("lab" + QString::number(kind), "rodz" + QString::number(kind));
    return lines;
}

} // namespace

const TrecordEditor RateSetEditor =
    EditorOf<fStawki>({.Printout = {"Informacje dotyczące stawek we wskazanym okresie", RateSetLines()}});

// Kinds 3 and 4 by their keys, the kinds from 5 on by the column number in UZUP1.
void NameRateColumns(TfMain& Main) {
    ui::DBGrid* grid = Main.GridOf(RegisterOf("SlStawki"));
    engine::Query& query = myDataBase->mySQL;
    const QString table = DictionaryTableName();
    try {
        // The key serves twice, as the KOD searched for and as the grid column to rename.
        for (const auto& [key, label] : {std::pair{3, fStawki->Motocykl}, {4, fStawki->Motorower}}) {
            query.close();
            query.setSql(QStringLiteral("SELECT OPIS FROM ") + table +
                         QStringLiteral(" WHERE IDSLOWNIK = 'RDPOJ' AND KOD = ") + QString::number(key));
            query.open();
            // Without a dictionary row the column and label keep the text they had.
            if (!query.isEmpty()) {
                const QString name = query.field(0).asString();
                grid->setColumnTitle(key, name);
                label->setText(name);
            }
        }
        query.close();
        query.setSql(QStringLiteral("SELECT OPIS,UZUP1 FROM ") + table +
                     QStringLiteral(" WHERE IDSLOWNIK = 'RDPOJ' AND KOD > 4 ORDER BY UZUP1"));
        query.open();
        for (; !query.eof(); query.next()) {
            bool number = false;
            const int column = query.field(1).asString().trimmed().toInt(&number);
            // An empty or non-numeric UZUP1, or one outside the dialog's own kinds, is skipped, so
            // lab() gets only numbers in that range. With two rows for one number, the later one
            // wins.
            if (!number || column < TfStawki::FirstOwnKind || column > TfStawki::LastOwnKind)
                continue;
            const QString name = query.field(0).asString();
            grid->setColumnTitle(column, name);
            fStawki->lab(column)->setText(name);
        }
        query.close();
    } catch (const engine::EngineError& e) {
        // Closed before the error is shown, so the shared query is not left open; names set before
        // the failure stay.
        query.close();
        ShowDatabaseError(e, true, 3102);
    }
}

void LoadRateSetDialog(TfMain& Main) {
    LoadRecordDialog(Main, RegisterOf("SlStawki"));
}
