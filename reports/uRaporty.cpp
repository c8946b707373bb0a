/*
 * Feeds the list reports: data sets walk the data module's queries, and callbacks answer the
 * engine when a template asks for a variable. The constructor does the wiring from two tables; the
 * work then happens in the callbacks. A name is looked up in the report's own chain first and then
 * in GetCommonValue, which the yearly statement also calls. PageNumber and RunningSums belong to
 * the module and not to one report, so a data set restarts them when it goes to its first row, the
 * sums as far as its table entry says.
 */
#include "reports/uRaporty.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uProgramConfig.h"
#include "core/uResourceTranslator.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "reports/uRaportyZmienne.h"

#include <QCheckBox>
#include <QLabel>
#include <algorithm>

// Callers that can run without the module test this for null, as TfKsiegowanie does.
TDMRaporty* DMRaporty = nullptr;

namespace {

// A user data set walks one list query of the data module as it stands; its first row clears the
// first SumsCleared running sums.
struct DataSetBinding {
    // A member pointer, so the table can be constant and the constructor applies it to its own
    // object with this->*.
    report::UserDataSet TDMRaporty::*DataSet;
    const char* List; // the data module's list query by name
    // Counted from RunningSums[1]: 6 clears entries 1 to 6, 2 clears entries 1 and 2, and 0 lets
    // the sums run on.
    int SumsCleared;
};

// Several data sets can name one list: frUserDataset2, 11, 12 and 35 all walk DBFKoszty. They
// share that query's cursor, so moving one moves the others.
const DataSetBinding DataSetBindings[] = {
    {&TDMRaporty::frUserDataset1, "DBFZuzycie", 6},      {&TDMRaporty::frUserDataset2, "DBFKoszty", 6},
    {&TDMRaporty::frUserDataset3, "DBFPrzejazdy", 6},    {&TDMRaporty::frUserDataset4, "DBFNaprawy", 6},
    {&TDMRaporty::frUserDataset5, "DBFwyposazenie", 6},  {&TDMRaporty::frUserDataset6, "DBFDokumenty", 6},
    {&TDMRaporty::frUserDataset7, "DBFKpaliwowe", 6},    {&TDMRaporty::frUserDataset8, "DBFosobowa", 6},
    {&TDMRaporty::frUserDataset9, "DBFKierujacy", 6},    {&TDMRaporty::frUserDataset10, "DBFpojazdy", 6},
    {&TDMRaporty::frUserDataset11, "DBFKoszty", 6},      {&TDMRaporty::frUserDataset12, "DBFKoszty", 6},
    {&TDMRaporty::frUserDataset13, "DBFPrzejazdy", 6},   {&TDMRaporty::frUserDataset14, "DBFNaprawy", 6},
    {&TDMRaporty::frUserDataset15, "DBFTerminarz", 6},   {&TDMRaporty::frUserDataset16, "DBFOpony", 6},
    {&TDMRaporty::frUserDataset17, "DBFRozliczenia", 6}, {&TDMRaporty::frUserDataset18, "DBFZlecenia", 6},
    {&TDMRaporty::frUserDataset19, "DBFTerminarz", 6},   {&TDMRaporty::frUserDataset20, "DBFRozliczenia", 6},
    {&TDMRaporty::frUserDataset21, "DBFZlecenia", 6},    {&TDMRaporty::frUserDataset22, "DBFZuzycieKm", 6},
    {&TDMRaporty::frUserDataset23, "DBFZuzycieMth", 6},  {&TDMRaporty::frUserDataset24, "DBFPrzebiegi", 6},
    {&TDMRaporty::frUserDataset25, "DBFSzkody", 6},      {&TDMRaporty::frUserDataset26, "DBFSzkody", 6},
    {&TDMRaporty::frUserDataset27, "DBFSzkody", 6},      {&TDMRaporty::frUserDataset32, "DBFKosztPaliwa", 6},
    {&TDMRaporty::frUserDataset34, "DBFKDrogowe", 6},    {&TDMRaporty::frUserDataset35, "DBFKoszty", 6},
    {&TDMRaporty::frUserDataset36, "DBFCenyPaliw", 2},   {&TDMRaporty::frUserDataset37, "DBFMagazyn", 0},
};

// Each report component with the data set its templates name; every component but the road-card print
// counts pages.
struct ReportBinding {
    report::Report TDMRaporty::*Report;
    // One set may serve several reports, as frUserDataset18 does for frReport18, 25, 33 and
    // frDrukujPozycje.
    report::UserDataSet TDMRaporty::*DataSet;
    bool CountsPages;
};

// From frReport22 on, which uses frUserDataset15, the numbers of report and data set can differ,
// so take the pairs from here. A component that is not listed gets no data set, buttons or
// variables from the constructor.
const ReportBinding ReportBindings[] = {
    {&TDMRaporty::frReport1, &TDMRaporty::frUserDataset1, true},
    {&TDMRaporty::frReport2, &TDMRaporty::frUserDataset2, true},
    {&TDMRaporty::frReport3, &TDMRaporty::frUserDataset3, true},
    {&TDMRaporty::frReport4, &TDMRaporty::frUserDataset4, true},
    {&TDMRaporty::frReport5, &TDMRaporty::frUserDataset5, true},
    {&TDMRaporty::frReport6, &TDMRaporty::frUserDataset6, true},
    {&TDMRaporty::frReport7, &TDMRaporty::frUserDataset7, true},
    {&TDMRaporty::frReport8, &TDMRaporty::frUserDataset8, true},
    {&TDMRaporty::frReport9, &TDMRaporty::frUserDataset9, true},
    {&TDMRaporty::frReport10, &TDMRaporty::frUserDataset10, true},
    {&TDMRaporty::frReport11, &TDMRaporty::frUserDataset11, true},
    {&TDMRaporty::frReport12, &TDMRaporty::frUserDataset12, true},
    {&TDMRaporty::frReport13, &TDMRaporty::frUserDataset13, true},
    {&TDMRaporty::frReport14, &TDMRaporty::frUserDataset14, true},
    {&TDMRaporty::frReport15, &TDMRaporty::frUserDataset15, true},
    {&TDMRaporty::frReport16, &TDMRaporty::frUserDataset16, true},
    {&TDMRaporty::frReport17, &TDMRaporty::frUserDataset17, true},
    {&TDMRaporty::frReport18, &TDMRaporty::frUserDataset18, true},
    {&TDMRaporty::frReport19, &TDMRaporty::frUserDataset19, true},
    {&TDMRaporty::frReport20, &TDMRaporty::frUserDataset20, true},
    {&TDMRaporty::frReport21, &TDMRaporty::frUserDataset21, true},
    {&TDMRaporty::frReport22, &TDMRaporty::frUserDataset15, true},
    {&TDMRaporty::frReport23, &TDMRaporty::frUserDataset16, true},
    {&TDMRaporty::frReport24, &TDMRaporty::frUserDataset17, true},
    {&TDMRaporty::frReport25, &TDMRaporty::frUserDataset18, true},
    {&TDMRaporty::frReport26, &TDMRaporty::frUserDataset22, true},
    {&TDMRaporty::frReport27, &TDMRaporty::frUserDataset23, true},
    {&TDMRaporty::frReport28, &TDMRaporty::frUserDataset24, true},
    {&TDMRaporty::frReport29, &TDMRaporty::frUserDataset25, true},
    {&TDMRaporty::frReport30, &TDMRaporty::frUserDataset26, true},
    {&TDMRaporty::frReport31, &TDMRaporty::frUserDataset27, true},
    {&TDMRaporty::frReport32, &TDMRaporty::frUserDataset32, true},
    {&TDMRaporty::frReport33, &TDMRaporty::frUserDataset18, false},
    {&TDMRaporty::frReport34, &TDMRaporty::frUserDataset34, true},
    {&TDMRaporty::frReport35, &TDMRaporty::frUserDataset35, true},
    {&TDMRaporty::frReport36, &TDMRaporty::frUserDataset36, true},
    {&TDMRaporty::frReport37, &TDMRaporty::frUserDataset37, true},
    {&TDMRaporty::frDrukujPozycje, &TDMRaporty::frUserDataset18, true},
};

QString VehicleField(const char* Name) {
    // Reads the record DBFpojazdy stands on at the moment of printing. An exception passes through
    // to GetCommonValue, which catches it.
    return myDataBase->Query(QStringLiteral("DBFpojazdy")).fieldByName(QString::fromLatin1(Name)).asString();
}

// 21 underscores, a carriage return and the word: a signature line with its caption under it.
QString SignatureWithCaption(const QString& Word) {
    return QString(21, QLatin1Char('_')) + QLatin1Char('\r') + Translate(Word);
}

// The period of the filters in force; empty unless both bounds are set.
QString PeriodLine() {
    if (ReportDateFrom <= 0 || ReportDateTo <= 0)
        return {};
    // Padding to eight digits puts the year at positions 0 to 3, the month at 4 and 5 and the day
    // at 6 and 7.
    const QString from = QString::number(ReportDateFrom).rightJustified(8, QLatin1Char('0'));
    const QString to = QString::number(ReportDateTo).rightJustified(8, QLatin1Char('0'));
    // Month 00 to month 13 means a whole year: 20240000 to 20241300 prints 2024. This test has to
    // come first, because 20241300 also ends in 00 and would otherwise print as a month.
    if (to.mid(4, 2) == QLatin1String("13") && from.mid(4, 2) == QLatin1String("00"))
        return Translate(QStringLiteral("Dane z roku:")) + QLatin1Char(' ') + to.left(4);
    // An upper bound with day 00 marks a whole month, named by the month of the lower bound and
    // the year of the upper: 20241200 to 20241300 prints 12-2024.
    if (to.mid(6, 2) == QLatin1String("00"))
        return Translate(QStringLiteral("Dane z miesiąca:")) + QLatin1Char(' ') + from.mid(4, 2) +
               QLatin1Char('-') + to.left(4);
    return Translate(QStringLiteral("Dane z okresu:")) + QLatin1Char(' ') +
           DateIntToText(ReportDateFrom, true) + QStringLiteral(" - ") + DateIntToText(ReportDateTo, true);
}

} // namespace

// Wires the data sets, then the reports. The callbacks hold this, so the module has to stay in
// place as long as a report can run.
TDMRaporty::TDMRaporty() {
    for (const DataSetBinding& b : DataSetBindings) {
        report::UserDataSet& dataSet = this->*b.DataSet;
        const QString list = QString::fromLatin1(b.List);
        const int cleared = b.SumsCleared;
        // The name of the list is captured, not the query. Each call looks it up through
        // myDataBase, so the data module need not exist yet when this constructor runs.
        dataSet.onCheckEof = [list](bool& Eof) { Eof = myDataBase->Query(list).eof(); };
        // Going to the first row begins a new run; without the reset a second preview would add to
        // the sums of the first. The fill starts at index 1 because a Sum of 0 means no running
        // sum.
        dataSet.onFirst = [this, list, cleared] {
            PageNumber = 1;
            std::fill(RunningSums.begin() + 1, RunningSums.begin() + 1 + cleared, 0.0);
            myDataBase->Query(list).first();
        };
        dataSet.onNext = [list] { myDataBase->Query(list).next(); };
    }
    for (const ReportBinding& b : ReportBindings) {
        report::Report& component = this->*b.Report;
        component.addDataSet(this->*b.DataSet);
        component.previewButtons = {report::PreviewButton::Zoom, report::PreviewButton::Print,
                                    report::PreviewButton::Find, report::PreviewButton::Exit};
        // This count is what STRONA prints. A report that does not count pages leaves the number
        // as it was.
        if (b.CountsPages)
            component.onBeginPage = [this](int) { ++PageNumber; };
        // Used for a report without a chain of its own. It is static because the callback keeps
        // the pointer after the constructor has ended; the chains in ReportChains() have to last
        // as long for the same reason.
        static const TReportChain none;
        const auto own = std::find_if(ReportChains().begin(), ReportChains().end(),
                                      [&](const auto& entry) { return entry.first == b.Report; });
        const TReportChain* chain = own == ReportChains().end() ? &none : &own->second;
        // The engine's own page number and count pass through; the report's own names come before the
        // shared ones. A value that adds to a running sum adds what was printed.
        component.onGetValue = [this, chain](const QString& ParName, QString& ParValue) {
            // Has to come before the lookups, as GetCommonValue would clear the number the engine
            // filled in.
            if (ParName == report::Report::pageNumberName || ParName == report::Report::totalPagesName)
                return;
            // The first entry of that name ends the search, so a chain can replace a shared
            // variable by using its name.
            for (const TReportVariable& v : *chain) {
                if (v.Name != ParName)
                    continue;
                ParValue = v.Value(*this);
                double printed = 0;
                // Parsing the printed text back makes a total agree with the rounded figures above
                // it: 12.346 printed with two decimals adds 12.35. Text that does not read as a
                // number adds nothing. Each request adds, so a name the template uses twice on a
                // row counts twice.
                if (v.Sum > 0 && ReadPrintedNumber(ParValue, printed))
                    RunningSums[size_t(v.Sum)] += printed;
                return;
            }
            GetCommonValue(ParName, ParValue);
        };
    }
}

// Reads the source of a shared variable at the moment of the call: the vehicle record, the
// controls in MainControls, ProgramConfig or the module's own state.
void TDMRaporty::GetCommonValue(const QString& ParName, QString& Value) {
    // Cleared first, so an unknown name or a failed read prints blank and not the value passed in.
    Value.clear();
    // The controls are held as pointers that may be null; each branch tests the ones it reads and
    // otherwise gives an empty text.
    const TReportPageControls& c = MainControls;
    try {
        // NRREJ joins the fields NRREJ and MARKA with a comma. WYSTAWIL and ZAAKCEPTOWAL are blank
        // when their ProgramConfig switch is off, WYSTAWIONO when its box is not ticked, and
        // CURRENTNRREJ when no vehicle text is set.
        if (ParName == QLatin1String("NRREJ"))
            Value = VehicleField("NRREJ") + QStringLiteral(", ") + VehicleField("MARKA");
        else if (ParName == QLatin1String("POJEMNOSC"))
            Value = VehicleField("POJEMNOSC") + QLatin1Char(' ') + Translate(QStringLiteral("cm3"));
        else if (ParName == QLatin1String("NORMAOD"))
            Value = VehicleField("NORMAOD");
        else if (ParName == QLatin1String("NORMADO"))
            Value = VehicleField("NORMADO");
        else if (ParName == QLatin1String("FIRMA"))
            Value = c.lFirma ? c.lFirma->text() : QString();
        else if (ParName == QLatin1String("KIERODANE"))
            Value = c.fIDKIEROWCY ? c.fIDKIEROWCY->currentText() : QString();
        else if (ParName == QLatin1String("NRKARTYPALIWOWEJ"))
            Value = c.fIDKARTY ? c.fIDKARTY->keyValue().toString() : QString();
        else if (ParName == QLatin1String("WYSTAWIL"))
            Value =
                ProgramConfig.cbRapWystawil ? SignatureWithCaption(QStringLiteral("Wystawił")) : QString();
        else if (ParName == QLatin1String("ZAAKCEPTOWAL"))
            Value = ProgramConfig.cbRapZaakceptowal ? SignatureWithCaption(QStringLiteral("Zaakceptował"))
                                                    : QString();
        else if (ParName == QLatin1String("WYSTAWIONO"))
            Value = c.dataNaRaporcie && c.dataRap && c.dataNaRaporcie->isChecked()
                        ? Translate(QStringLiteral("Wystawiono")) + QLatin1Char(' ') + c.dataRap->text()
                        : QString();
        else if (ParName == QLatin1String("WLASCICIEL"))
            Value = VehicleField("NREW");
        else if (ParName == QLatin1String("CURRENTNRREJ"))
            Value = CurrentVehicleText.trimmed().isEmpty() ? QString()
                                                           : Translate(QStringLiteral("Wybrany pojazd:")) +
                                                                 QLatin1Char(' ') + CurrentVehicleText;
        else if (ParName == QLatin1String("CURRENTDATE"))
            Value = PeriodLine();
        else if (ParName == QLatin1String("STRONA"))
            Value = QString::number(PageNumber);
    } catch (const std::exception& e) {
        // A closed list or a missing field prints what was built, which is nothing.
        LogDatabaseError(e, 3109);
    }
}
