// The commands that work on the list in view as it stands: Delete, Search with its find dialog, the
// totals into the totals window and the CSV export.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "mainwindow/uFindText.h"
#include "mainwindow/uRegister.h"
#include "mainwindow/uSumy.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/Host.h"
#include "platform/ui/Locale.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QTableWidget>

namespace {

// The register of the list in view; nullptr when the page shows none.
const Tregister* ListRegisterOf(const TfMain& Main) {
    const Tregister* r = RegisterOfPage(Main, Main.VisiblePage());
    return r && !r->Data->List.Name.isEmpty() ? r : nullptr;
}

QStringList Words(const char* Text) {
    return QString::fromLatin1(Text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Only a to z become capitals: the search compares other letters as they are.
QString UpperAscii(QString Text) {
    for (QChar& c : Text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return Text;
}

// Holds the list still while a command walks it and lets it go on every way out.
class TcontrolsDisabled {
public:
    explicit TcontrolsDisabled(engine::Query& List) : list_(List) { list_.disableControls(); }
    ~TcontrolsDisabled() { list_.enableControls(); }
    TcontrolsDisabled(const TcontrolsDisabled&) = delete;
    TcontrolsDisabled& operator=(const TcontrolsDisabled&) = delete;

private:
    engine::Query& list_;
};

// Moves the list from its current row to the first row one of whose values holds Wanted (already upper
// case; an empty text is held by nothing); false, at the end of the list, when there is none.
bool FindFromCurrentRow(engine::Query& List, const QStringList& Searched, const QString& Wanted) {
    const TcontrolsDisabled still(List);
    for (; !List.eof(); List.next()) {
        if (Wanted.isEmpty())
            continue;
        for (const QString& value : Searched) {
            const bool shown = value.startsWith(QLatin1Char('@'));
            const engine::Field* field = List.findField(shown ? value.mid(1) : value);
            if (field && UpperAscii(shown ? field->displayText() : field->asString()).contains(Wanted))
                return true;
        }
    }
    return false;
}

QString Fixed2(double Value) {
    return ui::NumberEdit::format(Value, 2, ui::decimalSeparator());
}

// Fills the totals query's filter lines from the list's view state and opens it.
void OpenTotals(engine::Query& Query, const TqueryParam* Param, int Lines) {
    Query.close();
    if (Param) {
        const QString fragments[] = {Param->VehicleFilter,  Param->PeriodFilter,     Param->ReportFilter,
                                     Param->FuelOnlyFilter, Param->CostCentreFilter, Param->RoadCardFilter};
        for (int i = 0; i < Lines; ++i)
            Query.setLine(1 + i, fragments[i]);
        if (engine::Param* v = Query.findParam(QStringLiteral("VehicleValue")))
            v->setAsString(Param->VehicleValue);
        if (engine::Param* r = Query.findParam(QStringLiteral("ReportValue")))
            r->setAsString(Param->ReportValue);
    }
    Query.open();
}

// The sum of the amounts the trip list shows; an amount that is no number does not count.
double TripAmountSum() {
    engine::Query& trips = myDataBase->Query(QStringLiteral("DBFPrzejazdy"));
    double sum = 0;
    if (trips.isEmpty())
        return sum;
    const qint64 current = trips.fieldByName(QStringLiteral("IDPRZEJAZD")).asInteger();
    {
        const TcontrolsDisabled still(trips);
        for (trips.first(); !trips.eof(); trips.next()) {
            bool ok = false;
            const double amount = ui::parseNumber(
                myDataBase->TripAmountGetText(trips.fieldByName(QStringLiteral("KWOTA"))), &ok);
            if (ok)
                sum += amount;
        }
    }
    myDataBase->Locate(QStringLiteral("DBFPrzejazdy"), current);
    return sum;
}

// The distance between the first and the last odometer reading of the continuous fuel log.
double FuelLogDistance() {
    engine::Query& log = myDataBase->Query(QStringLiteral("DBFZuzycie"));
    if (log.isEmpty())
        return 0;
    const int date = int(log.fieldByName(QStringLiteral("DATA")).asInteger());
    const qint64 vehicle = log.fieldByName(QStringLiteral("IDPOJAZD")).asInteger();
    double distance = 0;
    {
        const TcontrolsDisabled still(log);
        log.last();
        distance = log.fieldByName(QStringLiteral("LICZNIK")).asFloat();
        log.first();
        distance -= log.fieldByName(QStringLiteral("LICZNIK")).asFloat();
    }
    myDataBase->LocateFuelLogEntry(date, vehicle);
    return distance;
}

} // namespace

void TfMain::InitCommands() {
    FindText = new TFindText(this);
    connect(FindText, &TFindText::Find, this, &TfMain::FindTextFind);
    connect(FToolbar.SBUsun, &QAbstractButton::clicked, this, &TfMain::SBUsunClick);
    connect(FToolbar.SBSzukaj, &QAbstractButton::clicked, this, &TfMain::SBSzukajClick);
    connect(FToolbar.SBSuma, &QAbstractButton::clicked, this, &TfMain::SBSumaClick);
    connect(FToolbar.SBcsv, &QAbstractButton::clicked, this, &TfMain::SBcsvClick);
}

// --- delete

void TfMain::SBUsunClick() {
    const Tregister* command = ListRegisterOf(*this);
    if (!command || command->Data->Writes.Delete.isEmpty())
        return;
    engine::Query& list = myDataBase->Query(command->Data->List.Name);
    if (list.isEmpty())
        return;
    bool deleted = false;
    if (!ProgramConfig.pytajPrzedKasowaniem ||
        questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                          Translate(QStringLiteral("Czy napewno usunąć zaznaczoną pozycję?")))) {
        TwriteStatement& statement = myDataBase->Statement(command->Data->Writes.Delete);
        try {
            for (const QString& key : command->Data->Writes.Key.split(QLatin1Char(','))) {
                const engine::Field& field = list.fieldByName(key);
                if (command->Data->TextKey)
                    statement.SetKeyText(key, field.asString());
                else
                    statement.SetKeyInt(key, field.asInteger());
            }
            statement.Run();
            deleted = true;
        } catch (const engine::EngineError& e) {
            ShowDatabaseError(e, true, command->DeleteCode);
        }
    }
    if (deleted) {
        myDataBase->OpenList(command->Data->List.Name);
        if (command->Summary)
            (this->*command->Summary)();
    }
    if (command->AfterDeleteQuestion)
        (this->*command->AfterDeleteQuestion)();
}

// --- search

void TfMain::SBSzukajClick() {
    if (const Tregister* command = ListRegisterOf(*this))
        myDataBase->Query(command->Data->List.Name).first();
    FFirstSearch = true;
    FindText->Execute();
}

void TfMain::FindTextFind() {
    const Tregister* command = ListRegisterOf(*this);
    if (!command)
        return;
    engine::Query& list = myDataBase->Query(command->Data->List.Name);
    if (list.eof())
        return;
    const bool failedBefore = list.fetchHasFailed(); // else the list tells it as it fails
    try {
        if (FFirstSearch)
            FFirstSearch = false;
        else
            list.next();
        if (FindFromCurrentRow(list, Words(command->Searched), UpperAscii(FindText->FindText())))
            return;
    } catch (const engine::EngineError& e) {
        // The rest of the list could not be read: no answer over a part of it.
        if (failedBefore)
            ShowDatabaseError(e, true, command->Data->List.Code);
        return;
    }
    list.first();
    infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                       Translate(QStringLiteral("Podany tekst nie został znaleziony lub dotarto do ostatniej "
                                                "pozycji tabeli. Spróbuj przeszukać listę od początku.")));
}

// --- totals

void TfMain::SBSumaClick() {
    fSumy->setWindowTitle(
        Translate(QStringLiteral("Włącz odpowiednią tabelę i ponownie kliknij \"Przelicz sumy\"")));
    fSumy->SetCell(0, 0, QString());
    fSumy->SetCell(0, 1, QString());
    fSumy->SumyGrid->setColumnCount(1);

    const Tregister* r = RegisterOfPage(*this, VisiblePage());
    const TregisterTotals* totals = r && r->Totals.Caption ? &r->Totals : nullptr;
    if (totals) {
        fSumy->setWindowTitle(Translate(QString::fromUtf8(totals->Caption)));
        const QStringList titles = QString::fromUtf8(totals->Titles).split(QLatin1Char('|'));
        fSumy->SumyGrid->setColumnCount(int(titles.size()));
        for (int column = 0; column < titles.size(); ++column) {
            fSumy->SetCell(column, 0, Translate(titles[column]));
            fSumy->SetCell(column, 1, QString());
        }
        engine::Query& query = myDataBase->Query(r->Data->Totals.Name);
        bool opened = false;
        try {
            OpenTotals(query, totals->Filtered ? &myDataBase->Param(r->Data->View.Name) : nullptr,
                       r->Data->Totals.FilterLines);
            fSumy->SetCell(0, 1, query.field(0).asString());
            for (int column = 1; column < query.fieldCount(); ++column)
                fSumy->SetCell(column, 1, Fixed2(query.field(column).asFloat()));
            opened = true;
        } catch (const engine::EngineError& e) {
            ShowDatabaseError(e, true, totals->Code);
        }
        if (opened && totals->Computed != TcomputedTotal::None) {
            const bool trips = totals->Computed == TcomputedTotal::TripAmounts;
            try {
                fSumy->SetCell(2, 1, Fixed2(trips ? TripAmountSum() : FuelLogDistance()));
            } catch (const engine::EngineError& e) {
                ShowDatabaseError(e, true, trips ? 290 : 291);
            }
        }
    }
    fSumy->show();
    fSumy->raise();
}

// --- CSV export

void TfMain::SBcsvClick() {
    const Tregister* command = ListRegisterOf(*this);
    if (!command || !GridOf(*command))
        return;
    const QString proposed = Translate(QStringLiteral("file_name")) + QStringLiteral(".csv");
    const QString file =
        ui::host().saveFileName(this, Translate(QStringLiteral("Eksportuj dane do arkusza .CSV")), proposed,
                                Translate(QStringLiteral("Arkusz .CSV (*.csv);;Wszystkie pliki (*)")));
    if (file.isEmpty())
        return;
    // The grid's own model holds the texts it shows; reading it leaves the list on its current row.
    const ui::DBGrid* grid = GridOf(*command);
    QAbstractItemModel* model = grid->model();
    while (model->canFetchMore({})) // the whole list, not only the rows read for the screen
        model->fetchMore({});
    // A list whose read failed holds only a part: that is no export, and the old file stays.
    const bool whole = !grid->query() || !grid->query()->fetchHasFailed();
    QList<int> columns;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            columns << c;
    // Row by row into the file, each cell's text written straight into it: a list of a million rows is never
    // held twice.
    const ui::QueryTableModel& texts = grid->tableModel();
    const auto row = [&](int Row, TcsvRow& Cells) {
        for (int c : columns)
            if (Row == 0)
                Cells.Cell(model->headerData(c, Qt::Horizontal).toString());
            else
                Cells.AppendCell([&](QString& Text) { texts.appendDisplayText(Row - 1, c, Text); });
    };
    if (whole && RowsToCsv(model->rowCount() + 1, row, file))
        infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                           Translate(QStringLiteral("Eksport zakończony poprawnie")));
    else
        infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                           Translate(QStringLiteral("Nie udało się wyeksportować danych")));
}
