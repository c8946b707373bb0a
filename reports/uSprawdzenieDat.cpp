/*
 * Collects reminders into three read-only text lists: expiring dates, odometer targets and low
 * stock. RunChecks is the entry point: it runs the requested checks, and each one fills the list
 * on its own tab and tells whether it found anything. That answer decides whether the window opens
 * when the caller wants to see it only for finds. Program settings choose the time and distance
 * windows, and together with the register descriptions they choose the queries. A database error
 * in one check is reported, and the lines gathered so far are still shown. The window can also
 * save the list of the current tab to a text file.
 */
#include "reports/uSprawdzenieDat.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uProgramConfig.h"
#include "core/uRegisterData.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/EngineError.h"
#include "platform/os/Clock.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/Host.h"
#include "platform/ui/LinesView.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

TfSprawdzenieDat* fSprawdzenieDat = nullptr;

namespace {

// Packs a date into decimal digits, so that comparing the integers compares the dates: 5 March
// 2024 becomes 2024 * 10000 + 3 * 100 + 5 = 20240305.
int DateInt(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// "0.00" with the locale's decimal separator, as the rest of the program writes amounts.
QString AmountText(double value) {
    return ui::NumberEdit::format(value, 2, QLocale().decimalPoint().at(0));
}

// The page becomes the parent of both the list and the layout, so neither needs separate deletion.
// The constructor calls this from its initialiser list, so the page must already exist by then.
ui::LinesView* memo(QWidget* page, const QString& name) {
    auto* edit = new ui::LinesView(page);
    edit->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(edit);
    return edit;
}

// The lines a check found; a large company's checks find many thousands, held compactly.
bool ShowLines(ui::LinesView& Memo, ui::TextLines Lines) {
    // Taken before the placeholder line goes in, so that "nothing found" text does not count as a
    // find for RunChecks.
    const bool found = !Lines.isEmpty();
    if (!found)
        Lines.append(Translate(QStringLiteral("Niczego nie znaleziono")));
    Memo.setLines(std::move(Lines));
    return found;
}

// Opens a query over the deadline or odometer window; the caller reads its rows.
void OpenWith(engine::Query& query, const QList<QPair<const char*, QVariant>>& values) {
    // Closed first because the same query object is opened again and again with new values, once
    // per vehicle in the odometer check. The parameters must be set before it opens.
    query.close();
    for (const auto& [name, value] : values)
        query.paramByName(QLatin1String(name)).setValue(value);
    query.open();
}

} // namespace

// Members are initialised in the order the header declares them, not in the order written here.
// The three pages have to stay declared before the three lists, because memo() builds each list
// inside its page.
TfSprawdzenieDat::TfSprawdzenieDat()
    : QWidget(nullptr, Qt::Tool),
      Label1(ui::namedLabel(this, QStringLiteral("Label1"),
                            QStringLiteral("Wkrótce upłynie bądź już upłynął termin dla:"))),
      zakladki(new QTabWidget(this)), daty(new QWidget), przebiegi(new QWidget), magazyn(new QWidget),
      output1(memo(daty, QStringLiteral("output1"))), output2(memo(przebiegi, QStringLiteral("output2"))),
      output3(memo(magazyn, QStringLiteral("output3"))),
      cbTop(ui::namedCheckBox(this, QStringLiteral("cbTop"), QStringLiteral("Okno zawsze na wierzchu"))),
      SpeedButton4(ui::namedSpeedButton(this, QStringLiteral("SpeedButton4"),
                                        QStringLiteral("     &Ok      "), QStringLiteral("Zamknij okno"))),
      SBcsv(ui::namedSpeedButton(this, QStringLiteral("SBcsv"), QStringLiteral("Zapisz do ..."),
                                 QStringLiteral("Zapisz tabelę do arkusza CSV"))) {
    setObjectName(QStringLiteral("fSprawdzenieDat"));
    setWindowTitle(QStringLiteral("Sprawdzenie terminów"));
    zakladki->setObjectName(QStringLiteral("zakladki"));
    daty->setObjectName(QStringLiteral("daty"));
    przebiegi->setObjectName(QStringLiteral("przebiegi"));
    magazyn->setObjectName(QStringLiteral("magazyn"));
    // The pages were created without a parent; adding them to the tab widget hands over their
    // ownership.
    zakladki->addTab(daty, QStringLiteral("Sprawdzanie wg dat"));
    zakladki->addTab(przebiegi, QStringLiteral("Sprawdzanie wg przebiegu"));
    zakladki->addTab(magazyn, QStringLiteral("Sprawdzanie stanów magazynowych"));
    // Key presses go to the focused list and not to the window, so the lists are watched for
    // Escape in eventFilter.
    for (ui::LinesView* edit : {output1, output2, output3})
        edit->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(zakladki, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbTop);
    bottom->addStretch();
    bottom->addWidget(SBcsv);
    bottom->addWidget(SpeedButton4);
    layout->addLayout(bottom);
    resize(640, 420);
    ui::centreWhenFirstShown(*this);

    connect(SpeedButton4, &QToolButton::clicked, this, &TfSprawdzenieDat::SpeedButton4Click);
    connect(SBcsv, &QToolButton::clicked, this, &TfSprawdzenieDat::SBcsvClick);
    // Connected to clicked, which a program's own setChecked does not emit, so cbTopClick runs for
    // the user's clicks alone.
    connect(cbTop, &QCheckBox::clicked, this, &TfSprawdzenieDat::cbTopClick);
}

// Runs the requested checks in a fixed order: warehouse, odometer, dates. Each one brings its tab
// to the front, so the last one run is the tab the user sees; with all three requested that is the
// dates tab. A call that requests nothing leaves the window as it was.
void TfSprawdzenieDat::RunChecks(bool ByDates, bool ByMileage, bool Warehouse, bool OnlyWhenFound) {
    if (!ByDates && !ByMileage && !Warehouse)
        return;
    bool nothingFound = true;
    // Tabs from an earlier run would otherwise stay visible with old results. Their lists keep the
    // old text, but remain out of sight until their check runs again.
    for (int i = 0; i < zakladki->count(); ++i)
        zakladki->setTabVisible(i, false);
    const auto run = [&](bool (TfSprawdzenieDat::*check)(), QWidget* page) {
        // The check stands on the left of && on purpose: with the operands swapped, the first find
        // would make the condition false and the later checks would be skipped.
        nothingFound = !(this->*check)() && nothingFound;
        zakladki->setTabVisible(zakladki->indexOf(page), true);
        zakladki->setCurrentWidget(page);
    };
    if (Warehouse)
        run(&TfSprawdzenieDat::CheckWarehouse, magazyn);
    if (ByMileage)
        run(&TfSprawdzenieDat::CheckMileage, przebiegi);
    if (ByDates)
        run(&TfSprawdzenieDat::CheckDates, daty);
    // The lists and tabs are already updated here; only showing and activating the window is left
    // out.
    if (OnlyWhenFound && nothingFound)
        return;
    show();
    raise();
    activateWindow();
}

// Builds one list of switched-on checks, the vehicle's own dates first and the registers' after
// them, then runs them in that order with the same two date bounds. The output is therefore
// grouped by check, not sorted by date across checks.
bool TfSprawdzenieDat::CheckDates() {
    const QDate today = os::today();
    // The upper bound looks ahead: with dataWsteczna at 14, 20 December 2024 gives 20250103.
    // Adding days to the date before packing it is what carries the month and year over correctly.
    const int upper = DateInt(today.addDays(ProgramConfig.dataWsteczna));
    // Zero means no lower limit, since 0 lies below any packed date. Otherwise the bound is one
    // day further back than the setting: 7 on 20 December 2024 goes back 8 days, to 20241212.
    const int lower =
        ProgramConfig.dataWstecznaMin == 0 ? 0 : DateInt(today.addDays(-(ProgramConfig.dataWstecznaMin + 1)));
    ui::TextLines lines;
    // The vehicle's own dates, then the registers'.
    const auto vehicleDate = [](const char* Query, const char* Column, const char* Words, int Code) {
        // No Line function is set here, so the loop below composes the text from Words and
        // Columns.
        return TdateCheck{.Query = QString::fromLatin1(Query),
                          .Column = Column,
                          .Words = Words,
                          .Columns = {QStringLiteral("NRREJ"), QStringLiteral("MARKA")},
                          .Code = Code};
    };
    QList<QPair<bool, TdateCheck>> checks{
        {ProgramConfig.cbOC,
         vehicleDate("DBFdatyPojazd1", "DATAOC", "Ważność ubezpieczenia OC dla pojazdu", 190)},
        {ProgramConfig.cbAC,
         vehicleDate("DBFdatyPojazd2", "DATAAC", "Ważność ubezpieczenia AC dla pojazdu", 191)},
        {ProgramConfig.cbPRZEG,
         vehicleDate("DBFdatyPojazd3", "DATAPRZE", "Przegląd techniczny dla pojazdu", 193)},
        {ProgramConfig.cbPRZEGW,
         vehicleDate("DBFdatyPojazd4", "DATAPRZEGW", "Przegląd gwarancyjny dla pojazdu", 194)},
    };
    for (const TregisterData* r : CheckedRegisters())
        if (r->Dates.Option.Key)
            checks.append({ProgramConfig.RegisterCheck(QString::fromLatin1(r->Dates.Option.Key)), r->Dates});
    TmyDataBase& dm = *myDataBase;
    for (const auto& [on, check] : checks) {
        if (!on)
            continue;
        // The try sits inside the loop so that a failing query is reported under its own code and
        // the remaining checks still run. Lines already read from the failing one are kept.
        try {
            engine::Query& q = dm.Query(check.Query);
            OpenWith(q, {{"UPPER", upper}, {"LOWER", lower}});
            for (q.first(); !q.eof(); q.next()) {
                // A check with its own Line function writes the whole text of the row; the general
                // form of date, words and column values is then not used.
                if (check.Line) {
                    lines.append(check.Line(q));
                    continue;
                }
                QStringList values;
                for (const QString& column : check.Columns)
                    values << q.fieldByName(column).asString();
                lines.append(
                    DateIntToText(int(q.fieldByName(QLatin1String(check.Column)).asInteger()), true) +
                    QLatin1Char(' ') + Translate(QString::fromUtf8(check.Words)) + QLatin1Char(' ') +
                    values.join(QStringLiteral(", ")));
            }
            q.close();
        } catch (const engine::EngineError& e) {
            ShowDatabaseError(e, true, check.Code);
        }
    }
    return ShowLines(*output1, std::move(lines));
}

// Walks the current odometer readings vehicle by vehicle. The two inspection targets kept with the
// vehicle are compared here in memory, while the registers' targets are selected by their own
// queries, which receive the same before and after margins.
bool TfSprawdzenieDat::CheckMileage() {
    TmyDataBase& dm = *myDataBase;
    // The extra 0.01 makes the strict comparison below include the exact margin: with kmOd 1000
    // and a target of 50000 the limit is 48999.99, so a reading of 49000 already counts.
    const double before = ProgramConfig.kmOd + 0.01;
    // Zero means that a passed target is reported however far back it lies; the large number
    // stands in for no limit.
    const double after = ProgramConfig.kmDo == 0 ? 9999999.0 : ProgramConfig.kmDo;
    ui::TextLines lines;
    // True when the reading lies from kmOd before the target to kmDo after it. For a target of
    // 50000 with kmOd 1000 and kmDo 500 that is 49000 to 50500. A target of zero or less means
    // none is set.
    const auto reached = [&](double target, double current) {
        return target > 0 && target - before < current && current <= target + after;
    };
    QList<const TodometerCheck*> kinds;
    for (const TregisterData* r : CheckedRegisters())
        if (r->Odometer.Option.Key &&
            ProgramConfig.RegisterCheck(QString::fromLatin1(r->Odometer.Option.Key)))
            kinds << &r->Odometer;
    // Most rows have no odometer target: a vehicle without one in a table needs no query there. When the
    // vehicles cannot be read, every vehicle is asked, and the kind's own query tells its error.
    QList<std::optional<QSet<qint64>>> withTargets(kinds.size());
    for (qsizetype k = 0; k < kinds.size(); ++k) {
        try {
            engine::Query targets(&dm.DatabaseFirma);
            targets.setSql(kinds[k]->Targets);
            targets.open();
            QSet<qint64> vehicles;
            for (int row = 0; row < targets.recordCount(); ++row)
                vehicles.insert(targets.value(row, 0).toLongLong());
            // Stored only after the whole result has been read. If reading fails halfway, the
            // entry stays empty and the vehicles are all queried, whereas a partial set would
            // silently skip some of them.
            withTargets[k] = vehicles;
        } catch (const engine::EngineError&) {
        }
    }
    engine::Query& current = dm.Query(QStringLiteral("DBFAktualnyPrzebieg"));
    try {
        current.close();
        current.open();
        for (current.first(); !current.eof(); current.next()) {
            const qint64 vehicle = current.field(0).asInteger();
            const double reading = current.field(1).asFloat();
            QString label;
            double inspection = 0, warranty = 0;
            try {
                engine::Query& v = dm.mySQL;
                // The shared query may still be open from the previous vehicle, because the two
                // continue statements below leave without closing it.
                v.close();
                v.setSql(QStringLiteral("SELECT STATUS, NRREJ, MARKA, LICZPRZEG, LICZGWAR FROM pojazdy.DB "
                                        "WHERE IDPOJAZD = :VEHICLE"));
                v.paramByName(QStringLiteral("VEHICLE")).setAsInteger(vehicle);
                v.open();
                // A vehicle that is not found, or whose STATUS is not 0, is left out completely:
                // the register kinds are not asked about it either.
                if (v.isEmpty())
                    continue;
                if (v.field(0).asInteger() != 0)
                    continue;
                label = v.field(1).asString() + QLatin1Char(' ') + v.field(2).asString();
                inspection = v.field(3).asFloat();
                warranty = v.field(4).asFloat();
                v.close();
            } catch (const engine::EngineError& e) {
                // Read failures count as no targets; the kinds below still run.
                LogDatabaseError(e, 3110);
            }
            const QString head =
                label + QLatin1Char(',') + Translate(QStringLiteral("przeb.:")) + AmountText(reading);
            // Adds one find as three lines: the vehicle with its reading, the indented target, and
            // a blank separator. The vehicle line is repeated for each target, so every block can
            // be read alone.
            const auto target = [&](const QString& words, double value, const QString& tail) {
                lines.append(head);
                lines.append(QStringLiteral("  ") + words + QLatin1Char(' ') + AmountText(value) + tail);
                lines.append(QString());
            };
            if (reached(inspection, reading))
                target(Translate(QStringLiteral("Termin przeglądu technicznego po przebiegu")), inspection,
                       {});
            if (reached(warranty, reading))
                target(Translate(QStringLiteral("Termin przeglądu gwarancyjnego po przebiegu")), warranty,
                       {});
            for (qsizetype k = 0; k < kinds.size(); ++k) {
                const TodometerCheck& kind = *kinds[k];
                // Skips the query only when the set was read and lacks this vehicle; an empty
                // optional means unknown and lets the query run.
                if (withTargets[k] && !withTargets[k]->contains(vehicle))
                    continue;
                try {
                    engine::Query& q = dm.Query(kind.Query);
                    OpenWith(
                        q,
                        {{"CURRENT", reading}, {"BEFORE", before}, {"AFTER", after}, {"VEHICLE", vehicle}});
                    for (q.first(); !q.eof(); q.next()) {
                        const QString date =
                            kind.DateColumn
                                ? QStringLiteral(" (") +
                                      DateIntToText(
                                          int(q.fieldByName(QLatin1String(kind.DateColumn)).asInteger()),
                                          true) +
                                      QLatin1Char(')')
                                : QString();
                        target(Translate(QString::fromUtf8(kind.Words)),
                               q.fieldByName(QStringLiteral("LICZTERM")).asFloat(), date);
                    }
                    q.close();
                } catch (const engine::EngineError& e) {
                    ShowDatabaseError(e, true, kind.Code);
                }
            }
        }
    } catch (const engine::EngineError& e) {
        // An error in the walk itself ends it, but the lines of the vehicles already done are
        // still shown below.
        ShowDatabaseError(e, true, 331934);
    }
    current.close();
    return ShowLines(*output2, std::move(lines));
}

bool TfSprawdzenieDat::CheckWarehouse() {
    ui::TextLines lines;
    try {
        myDataBase->OpenList(QStringLiteral("DBFMagazyn"));
        engine::Query& stock = myDataBase->Query(QStringLiteral("DBFMagazyn"));
        // The stock page's grid follows the walk once, at its end.
        stock.disableControls();
        // Turns the controls back on however the block is left, including by an exception;
        // otherwise the grid would stay disconnected from the data.
        const auto follow = qScopeGuard([&] { stock.enableControls(); });
        for (stock.first(); !stock.eof(); stock.next()) {
            const double quantity = stock.fieldByName(QStringLiteral("ILOSC")).asFloat();
            // A quantity equal to the reminder level counts as low: at level 5, a stock of 5 is
            // listed and 5.01 is not.
            if (quantity > stock.fieldByName(QStringLiteral("PRZYPOMNIJ")).asFloat())
                continue;
            // The heading waits for the first low item. Added up front, it would make the list
            // non-empty and ShowLines would report a find when there is none.
            if (lines.isEmpty())
                lines.append(Translate(QStringLiteral("Niski stan magazynowy następujących części:")));
            lines.append(stock.fieldByName(QStringLiteral("CZESC")).asString() + QStringLiteral(" (") +
                         Translate(QStringLiteral("Ilość")) + QStringLiteral(" = ") + AmountText(quantity) +
                         QLatin1Char(')'));
        }
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 151923);
    }
    return ShowLines(*output3, std::move(lines));
}

ui::LinesView* TfSprawdzenieDat::ShownMemo() const {
    // The warehouse list is the fallback for any page other than the first two.
    QWidget* page = zakladki->currentWidget();
    return page == daty ? output1 : page == przebiegi ? output2 : output3;
}

void TfSprawdzenieDat::SpeedButton4Click() {
    hide();
}

void TfSprawdzenieDat::SBcsvClick() {
    QWidget* page = zakladki->currentWidget();
    const QString proposed = Translate(page == daty        ? QStringLiteral("przypomnienie-daty.txt")
                                       : page == przebiegi ? QStringLiteral("przypomnienie-przebieg.txt")
                                                           : QStringLiteral("stany-magazynowe.txt"));
    const QString file =
        ui::host().saveFileName(this, Translate(QStringLiteral("Eksportuj dane do arkusza .CSV")), proposed,
                                Translate(QStringLiteral("Plik tekstowy (*.txt);;Wszystkie pliki (*)")));
    // An empty name means the user cancelled, so no message follows.
    if (file.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing file untouched.
    QSaveFile out(file);
    // Line ends become CR LF and the last line gets one too: the lines a and b are written as a,
    // CR LF, b, CR LF.
    const QString text = ShownMemo()->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n");
    // The chain stops at the first failing step, so commit is not reached after a failed open or
    // write.
    const bool saved = out.open(QIODevice::WriteOnly) && out.write(os::encodeText(text)) >= 0 && out.commit();
    infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                       saved ? Translate(QStringLiteral("Dane zostały zapisane w pliku:")) +
                                   QLatin1Char(' ') + file
                             : Translate(QStringLiteral("Zapisywanie danych nie powiodło się")));
}

void TfSprawdzenieDat::cbTopClick() {
    // Read before the flag changes, because Qt hides a visible window when its flags are set. It
    // is then shown again, while a window that was hidden stays hidden.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, cbTop->isChecked());
    if (visible)
        show();
}

void TfSprawdzenieDat::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus on the current list lets the keyboard scroll it at once and brings Escape to the event
    // filter.
    ShownMemo()->setFocus();
}

bool TfSprawdzenieDat::eventFilter(QObject* watched, QEvent* event) {
    // The cast is valid only after the type test, so the order of the two conditions matters.
    // Returning true keeps the list from handling the key as well.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
