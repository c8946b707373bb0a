/*
 * Sums one vehicle's trip amounts and cost values by month, settles the two against each other,
 * and shows, prints or exports the result. The caller sets Year and runs PrepareTable, Calculate
 * and FillGrid in turn: list rows become whole grosze, then Values in zł, then cell texts. After
 * that the grid is the source: the yearly report, the voucher and the CSV export take their
 * amounts from its cells and the total labels, not from Values. The report engine pulls its data
 * through callbacks that move RowNo and ColNo and ask for variables by name.
 */
#include "reports/uKsiegowanie.h"

#include "core/UBXUtilities.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/EngineError.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/report/Translation.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/Host.h"
#include "platform/ui/Locale.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/uRaporty.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>

TfKsiegowanie* fKsiegowanie = nullptr;

namespace {

// Also the last grid row of a month: row 0 holds the titles, rows 1 to 12 the months. The type of
// Values in the class spells the same 12 out as a literal.
constexpr int Months = 12;
// At least; wider when the font or a translated title needs it.
constexpr int MonthColumnWidth = 59;
constexpr int ValueColumnWidth = 130;
// SizeColumns computes the grid's height from this value, so the row header has to use the same
// one or rows are cut off or leave a gap.
constexpr int RowHeight = 18;
// Calculate calls Advance 12 times after the trips and 12 times after the costs, and each call
// adds 10, so the gauge ends exactly at 2 * 12 * 10 = 240.
constexpr int GaugeSteps = 2 * Months * 10;
// ReadCompanyAddress fills its list up to this size. The pattern for FIRMA1 to FIRMA7 in
// frRaport2GetValue counts to the same seven and has to change with it.
constexpr int AddressLineCount = 7;

// In the order of Tcolumn: the title of grid column c stands at index c - 1.
const char* const ColumnTitles[] = {"Przebieg", "Eksploatacja", "Do zaksięgowania", "Nadwyżka z przebiegu",
                                    "Nadwyżka z eksploatacji"};

// Two decimals and no currency. The voucher and the export take this text from the cells, so the
// unit is added where a cell is painted or a total is written.
QString Amount(double Value) {
    return ui::NumberEdit::format(Value, 2, ui::decimalSeparator());
}

// The statement books in whole grosze, so a tie of the two sides is a tie.
qint64 Grosze(double Value) {
    // Rounding matters because a decimal amount is seldom exact in a double: 1.15 * 100 comes out
    // just under 115, and a plain cast would lose a grosz.
    return std::llround(Value * 100.0);
}

// One step of the gauge, then the message loop runs once so the gauge and the wait label repaint.
void Advance(QProgressBar& Gauge) {
    Gauge.setValue(Gauge.value() + 10);
    // This delivers waiting clicks and key presses as well as repaints, so other handlers can run
    // in the middle of Calculate.
    QCoreApplication::processEvents();
}

// The grid's controls follow no row while a list is walked.
class TcontrolsStill {
public:
    explicit TcontrolsStill(engine::Query& List) : list_(List) { list_.disableControls(); }
    // Runs on each way out of the scope, an exception from a field read included, so the controls
    // do not stay disabled.
    ~TcontrolsStill() { list_.enableControls(); }

private:
    engine::Query& list_;
};

using TmonthSums = std::array<double, Months>;

// The month (1 .. 12) a row of the year counts in. A month's dates YYYYMM01 .. YYYYMM31 lie strictly
// between YYYYMM00 and YYYYMM00 + 100, so a date of day 00 counts in none (0).
int MonthOf(qint64 Date) {
    // For 20240315 the day is 15 and the month 202403 % 100 = 3; 20240300 gives 0. The period
    // filter set in Calculate keeps the month at 12 or below, which the callers rely on when they
    // index an array with month - 1.
    return Date % 100 == 0 ? 0 : int(Date / 100 % 100);
}

// The trip amounts as the trip list shows them, by month; an amount that is no number does not count.
TmonthSums TripAmounts(TmyDataBase& Data) {
    // Expects the list to be open with the year's filter in force; Calculate sees to both. The
    // walk moves the query's own cursor and leaves it past the last row.
    engine::Query& trips = Data.Query(QStringLiteral("DBFPrzejazdy"));
    TmonthSums sums{};
    if (trips.isEmpty())
        return sums;
    const TcontrolsStill still(trips);
    // The loop relies on a field object following the query's current row, so one lookup per field
    // is enough.
    const engine::Field& amount = trips.fieldByName(QStringLiteral("KWOTA"));
    const engine::Field& date = trips.fieldByName(QStringLiteral("DATA"));
    for (trips.first(); !trips.eof(); trips.next()) {
        const int month = MonthOf(date.asInteger());
        bool ok = false;
        // Whatever TripAmountGetText does to the raw field becomes part of the sum. ok is a fresh
        // false for each row, so a failed parse cannot borrow the success of the row before.
        const double value = ui::parseNumber(Data.TripAmountGetText(amount), &ok);
        if (ok && month > 0)
            sums[month - 1] += value;
    }
    return sums;
}

// The gross value of a cost booked with VAT ("T"), the net value of any other, by month; a value that is
// no number does not count.
TmonthSums CostValues(const engine::Query& Costs) {
    // Reads by row and column number, so unlike TripAmounts it needs no cursor and no disabled
    // controls.
    const QStringList names = Costs.fieldNames();
    // Compares without regard to case; a name that is not among the fields gives -1.
    const auto column = [&names](const char* Name) {
        for (int c = 0; c < names.size(); ++c)
            if (names[c].compare(QLatin1String(Name), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    const int vat = column("CZYVAT"), gross = column("WARTBRUTTO"), net = column("WARTNETTO"),
              date = column("DATA");
    TmonthSums sums{};
    for (int row = 0; row < Costs.recordCount(); ++row) {
        const int month = MonthOf(Costs.value(row, date).toLongLong());
        const QVariant value =
            Costs.value(row, Costs.value(row, vat).toString() == QLatin1String("T") ? gross : net);
        bool ok = false;
        const double number = value.isNull() ? 0 : value.toDouble(&ok);
        if (ok && month > 0)
            sums[month - 1] += number;
    }
    return sums;
}

// The report's engine texts in the translation, its template from the program folder's raporty/, its
// memo texts translated, then the preview. A template that cannot be read goes to the caller.
void ShowTemplate(report::Report& Report, const QString& FileName, QWidget* Parent) {
    // Without a translator the engine gets the texts a fresh TfrTranslation holds. They are set
    // anew on each call, before the preview that shows them.
    TfrTranslation texts;
    if (ResourceTranslator)
        ResourceTranslator->CopyReportStrings(texts);
    report::setTranslation(texts);
    // Loading has to stand before TranslateReport, which works on the memos of the template just
    // loaded.
    Report.loadFromFile(os::programDir() + QStringLiteral("/raporty/") + FileName);
    if (ResourceTranslator)
        ResourceTranslator->TranslateReport(Report);
    Report.showReport(Parent);
}

// A report's variables by name; a name not in the list leaves the value as the engine passed it.
using Tvariables = std::initializer_list<std::pair<const char*, std::function<QString()>>>;
bool VariableValue(const Tvariables& Variables, const QString& Name, QString& Value) {
    // Only the function of the matching name is called, so the other entries of a table read
    // nothing. The result tells the caller whether to look elsewhere.
    for (const auto& [name, value] : Variables)
        if (Name == QLatin1String(name)) {
            Value = value();
            return true;
        }
    return false;
}

// 21 underscores, a carriage return and the word: a signature line with its caption under it.
QString SignatureLine(const QString& Word) {
    return QString(21, QLatin1Char('_')) + QLatin1Char('\r') + Translate(Word);
}

QLabel* Value(QWidget* Parent, const char* Name) {
    QLabel* label = ui::namedLabel(Parent, QString::fromLatin1(Name), QString());
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* Total(QWidget* Parent, const char* Name) {
    QLabel* label = Value(Parent, Name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// Builds the widgets, then ties the report callbacks and the buttons to the methods. The dialog
// has no parent widget, so no other window deletes it.
TfKsiegowanie::TfKsiegowanie()
    : QDialog(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Label7(ui::namedLabel(this, QStringLiteral("Label7"), QStringLiteral("NR REJESTRACYJNY"))),
      SGTabela(new QTableWidget(Months + 1, ColumnCount + 1, this)) {
    setObjectName(QStringLiteral("fKsiegowanie"));
    setWindowTitle(QStringLiteral("Zestawienie roczne kosztów eksploatacji i przejazdów"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Panel1"));
    frame->setFrameShape(QFrame::StyledPanel);
    rok = Value(frame, "rok");
    pojazd = Value(frame, "pojazd");
    wlasciciel = Value(frame, "wlasciciel");
    pojemnosc = Value(frame, "pojemnosc");
    firma = Value(frame, "firma");
    auto* header = new QGridLayout(frame);
    header->setHorizontalSpacing(8);
    header->addWidget(ui::namedLabel(frame, QStringLiteral("Label1"), QStringLiteral("Zestawienie na rok:")),
                      0, 0);
    header->addWidget(rok, 0, 1);
    header->addWidget(ui::namedLabel(frame, QStringLiteral("Label2"), QStringLiteral("Pojazd:")), 1, 0);
    header->addWidget(pojazd, 1, 1);
    header->addWidget(ui::namedLabel(frame, QStringLiteral("Label3"), QStringLiteral("Właściciel:")), 1, 2);
    header->addWidget(wlasciciel, 1, 3);
    header->addWidget(ui::namedLabel(frame, QStringLiteral("Label4"), QStringLiteral("Pojemność:")), 2, 0);
    header->addWidget(pojemnosc, 2, 1);
    header->addWidget(ui::namedLabel(frame, QStringLiteral("Label5"), QStringLiteral("Firma:")), 2, 2);
    header->addWidget(firma, 2, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    SGTabela->setObjectName(QStringLiteral("SGTabela"));
    SGTabela->horizontalHeader()->hide();
    SGTabela->verticalHeader()->hide();
    // The style's own minimum can be larger than RowHeight; lowering it first keeps the rows at
    // the 18 pixels SizeColumns counts on.
    SGTabela->verticalHeader()->setMinimumSectionSize(1);
    SGTabela->verticalHeader()->setDefaultSectionSize(RowHeight);
    SGTabela->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SGTabela->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SGTabela->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGTabela->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The reports and the export read the cells back, so an edit by hand would change what is
    // printed.
    SGTabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGTabela->setSelectionMode(QAbstractItemView::NoSelection);
    SGTabela->setFocusPolicy(Qt::NoFocus);
    ui::setDrawCell(*SGTabela,
                    [this](QPainter& Canvas, const QRect& Rect, int Col, int Row, const QString& Text) {
                        SGTabelaDrawCell(Canvas, Rect, Col, Row, Text);
                    });

    Suma1 = Total(this, "Suma1");
    suma2 = Total(this, "suma2");
    suma3 = Total(this, "suma3");
    suma4 = Total(this, "suma4");
    suma5 = Total(this, "suma5");
    auto* totals = new QHBoxLayout;
    // No spacing between the labels: together with the indent and the widths set in SizeColumns
    // this keeps each total under its column.
    totals->setSpacing(0);
    FTotalsIndent = new QWidget(this);
    totals->addWidget(FTotalsIndent);
    for (QLabel* label : {Suma1, suma2, suma3, suma4, suma5})
        totals->addWidget(label);
    totals->addStretch(1);

    SpeedButton3 = ui::namedSpeedButton(this, QStringLiteral("SpeedButton3"),
                                        QStringLiteral("Dowód wewnętrzny za &miesiąc:"));
    CBDWMiesiac = new QComboBox(this);
    CBDWMiesiac->setObjectName(QStringLiteral("CBDWMiesiac"));
    CBDWMiesiac->addItems(TBXUtilities().MonthNames);
    // Adding items to an empty combo box selects the first one. Index -1 leaves the month open,
    // and SpeedButton3Click then shows a message instead of a voucher.
    CBDWMiesiac->setCurrentIndex(-1);
    nrDowodu = ui::namedLineEdit(this, QStringLiteral("nrDowodu"));
    nrDowodu->setToolTip(QStringLiteral("Numer Dowodu Wewnętrznego"));
    dataRap = new ui::MaskedDateEdit(this);
    dataRap->setObjectName(QStringLiteral("dataRap"));
    dataRap->setFixedWidth(dataRap->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    DTPDataRap = new ui::DateTextPicker(this);
    DTPDataRap->setObjectName(QStringLiteral("DTPDataRap"));
    DTPDataRap->setEdit(dataRap);
    auto* voucher = new QHBoxLayout;
    voucher->addWidget(SpeedButton3);
    voucher->addWidget(CBDWMiesiac);
    voucher->addSpacing(12);
    voucher->addWidget(ui::namedLabel(this, QStringLiteral("Label8"), QStringLiteral("Numer dowodu:")));
    voucher->addWidget(nrDowodu);
    voucher->addSpacing(12);
    voucher->addWidget(
        ui::namedLabel(this, QStringLiteral("Label9"), QStringLiteral("Data wystawienia DW:")));
    voucher->addWidget(dataRap);
    voucher->addWidget(DTPDataRap);
    voucher->addStretch(1);

    SpeedButton1 = ui::namedSpeedButton(this, QStringLiteral("SpeedButton1"),
                                        QStringLiteral("Zestawienie &roczne") + QString(18, QLatin1Char(' ')),
                                        QStringLiteral("Drukuj zestawienie"));
    SBcsv = ui::namedSpeedButton(this, QStringLiteral("SBcsv"), QStringLiteral("do CSV"),
                                 QStringLiteral("Zapisz tabelę do arkusza CSV"));
    SpeedButton4 = ui::namedSpeedButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("&Zamknij"));
    QLabel* note =
        ui::namedLabel(this, QStringLiteral("Label10"),
                       QStringLiteral("Do zestawienia rocznego  dołączona zostanie data wystawienia "
                                      "wprowadzona na głównym oknie programu - ekran poprzedni."));
    note->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SBcsv);
    buttons->addWidget(note, 1);
    buttons->addWidget(SpeedButton4);

    auto* vehicle = new QHBoxLayout;
    vehicle->addWidget(ui::namedLabel(this, QStringLiteral("Label6"), QStringLiteral("Dla pojazdu:")));
    vehicle->addWidget(Label7);
    vehicle->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(vehicle);
    layout->addWidget(frame);
    layout->addWidget(SGTabela);
    layout->addLayout(totals);
    layout->addSpacing(6);
    layout->addLayout(voucher);
    layout->addLayout(buttons);
    // The window follows the layout's size and cannot be resized by hand, so it grows by itself
    // when SizeColumns widens the grid.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The yearly table is walked by month with frWiersz and by value column with frKolumna. The
    // voucher consists of single variables and gets no data set.
    frRaport.addDataSet(frWiersz);
    frRaport.addDataSet(frKolumna);
    frRaport.previewButtons = {report::PreviewButton::Zoom, report::PreviewButton::Print,
                               report::PreviewButton::Find, report::PreviewButton::Exit};
    // The dialog stays usable while the statement's preview is open; frRaport2 keeps the engine's
    // default.
    frRaport.modalPreview = false;
    frRaport.onGetValue = [this](const QString& Name, QString& Value) { frRaportGetValue(Name, Value); };
    frRaport2.previewButtons = {report::PreviewButton::Zoom, report::PreviewButton::Load,
                                report::PreviewButton::Save, report::PreviewButton::Print,
                                report::PreviewButton::Find, report::PreviewButton::Help,
                                report::PreviewButton::Exit};
    frRaport2.onGetValue = [this](const QString& Name, QString& Value) { frRaport2GetValue(Name, Value); };
    // RowNo runs from 1 to 12 and ColNo from 1 to 5, and the end is reported once a counter stands
    // one past, at 13 or 6. Both are grid coordinates that frRaportGetValue hands to Cell, so they
    // start at 1 to pass over the titles.
    frWiersz.onFirst = [this] { RowNo = 1; };
    frWiersz.onNext = [this] { ++RowNo; };
    frWiersz.onCheckEof = [this](bool& Eof) { Eof = RowNo > Months; };
    frKolumna.onFirst = [this] { ColNo = 1; };
    frKolumna.onNext = [this] { ++ColNo; };
    frKolumna.onCheckEof = [this](bool& Eof) { Eof = ColNo > ColumnCount; };

    // Has to come after the five totals and FTotalsIndent are made, because SizeColumns sets their
    // widths through the plain pointers.
    WriteTitles();
    connect(DTPDataRap, &ui::DateTextPicker::datePicked, this, &TfKsiegowanie::DTPDataRapChange);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfKsiegowanie::SpeedButton1Click);
    connect(SpeedButton3, &QAbstractButton::clicked, this, &TfKsiegowanie::SpeedButton3Click);
    connect(SBcsv, &QAbstractButton::clicked, this, &TfKsiegowanie::SBcsvClick);
    connect(SpeedButton4, &QAbstractButton::clicked, this, &TfKsiegowanie::SpeedButton4Click);
}

QString TfKsiegowanie::Cell(int Col, int Row) const {
    return ui::cellText(*SGTabela, Col, Row);
}

void TfKsiegowanie::SetCell(int Col, int Row, const QString& Text) {
    ui::setCellText(*SGTabela, Col, Row, Text);
}

QLabel* TfKsiegowanie::TotalLabel(int Column) const {
    // Grid columns count from 1, the array from 0: column 3 gives suma3. Column 0 and columns past
    // 5 give null, which frRaportGetValue tests for; the other callers pass 1 to 5.
    QLabel* const labels[] = {Suma1, suma2, suma3, suma4, suma5};
    return Column >= 1 && Column <= ColumnCount ? labels[Column - 1] : nullptr;
}

// Year has to be set before the call. Fills the header, zeroes Values and writes the titles again
// in the language now in force; the amount cells keep their old text until FillGrid.
void TfKsiegowanie::PrepareTable() {
    rok->setText(QString::number(Year));
    firma->setText(DMRaporty && DMRaporty->MainControls.lFirma ? DMRaporty->MainControls.lFirma->text()
                                                               : QString());
    // The header names the vehicle of the statement, never the design-time placeholder.
    Label7->clear();
    try {
        // No vehicle is searched for: the fields come from the record the list stands on after it
        // is opened.
        myDataBase->OpenList(QStringLiteral("DBFpojazdy"));
        engine::Query& vehicles = myDataBase->Query(QStringLiteral("DBFpojazdy"));
        const auto field = [&vehicles](const char* Name) {
            return vehicles.fieldByName(QString::fromLatin1(Name)).asString();
        };
        Label7->setText(field("NRREJ"));
        pojazd->setText(field("NRREJ") + QStringLiteral(", ") + field("MARKA"));
        pojemnosc->setText(field("POJEMNOSC") + QLatin1Char(' ') + Translate(QStringLiteral("cm3")));
        wlasciciel->setText(field("NREW"));
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 54);
    }
    // If Calculate later stops on a database error, Values holds these zeros and not the figures
    // of an earlier year.
    for (auto& column : Values)
        column.fill(0);
    WriteTitles();
}

void TfKsiegowanie::WriteTitles() {
    SetCell(0, 0, Translate(QStringLiteral("Miesiąc")));
    const QStringList months = TBXUtilities().MonthNames;
    for (int m = 1; m <= Months; ++m)
        SetCell(0, m, Translate(months[m - 1]));
    for (int c = 1; c <= ColumnCount; ++c)
        SetCell(c, 0, Translate(QString::fromUtf8(ColumnTitles[c - 1])));
    SizeColumns();
}

void TfKsiegowanie::SizeColumns() {
    const QFontMetrics metrics(SGTabela->font());
    // The blanks and the unit match what SGTabelaDrawCell paints around an amount.
    const QString widestAmount = QStringLiteral(" 0000000,00 zł ");
    int month = MonthColumnWidth, value = std::max(ValueColumnWidth, metrics.horizontalAdvance(widestAmount));
    // The blank in front is the one SGTabelaDrawCell draws; the 8 pixels cover its 2-pixel margin
    // on either side and leave some room.
    for (int r = 0; r <= Months; ++r)
        month = std::max(month, metrics.horizontalAdvance(QLatin1Char(' ') + Cell(0, r)) + 8);
    for (int c = 1; c <= ColumnCount; ++c)
        value = std::max(value, metrics.horizontalAdvance(Cell(c, 0)) + 10);
    SGTabela->setColumnWidth(0, month);
    // All value columns share the width of the one that needs most.
    for (int c = 1; c <= ColumnCount; ++c) {
        SGTabela->setColumnWidth(c, value);
        TotalLabel(c)->setFixedWidth(value);
    }
    const int frame = SGTabela->frameWidth();
    // With the least widths and a frame of 1 pixel this is 59 + 5 * 130 + 2 = 711 wide and 13 * 18
    // + 2 = 236 high. The grid shows every cell, which is why its scroll bars can be off.
    SGTabela->setFixedSize(month + ColumnCount * value + 2 * frame, (Months + 1) * RowHeight + 2 * frame);
    FTotalsIndent->setFixedWidth(month + frame);
}

// Reads both lists into month sums, then settles the months in order. Nothing is caught here: an
// EngineError from a list goes to the caller before Values or the totals are touched.
void TfKsiegowanie::Calculate(QProgressBar& Gauge) {
    Gauge.setMaximum(GaugeSteps);
    Gauge.setValue(0);
    TmyDataBase& data = *myDataBase;
    // Each list is read once for the whole year; a row counts in the month of its date.
    const QString period =
        QStringLiteral("AND DATA > %1 AND DATA < %2").arg(Year * 10000 + 100).arg(Year * 10000 + 1300);
    // For 2024 the filter reads AND DATA > 20240100 AND DATA < 20241300, so the whole year passes
    // and the neighbouring years do not. It is set before OpenList so that the opening uses it,
    // and it stays set when the method ends.
    data.Param(QStringLiteral("TripListParam")).PeriodFilter = period;
    data.OpenList(QStringLiteral("DBFPrzejazdy"));
    const TmonthSums tripSums = TripAmounts(data);
    // The trips are already summed; these steps just take the gauge from 0 to 120, and the costs
    // take it on to 240.
    for (int m = 1; m <= Months; ++m)
        Advance(Gauge);
    data.Param(QStringLiteral("CostListParam")).PeriodFilter = period;
    data.OpenList(QStringLiteral("DBFKoszty"));
    const TmonthSums costSums = CostValues(data.Query(QStringLiteral("DBFKoszty")));
    for (int m = 1; m <= Months; ++m)
        Advance(Gauge);

    // Whole grosze from here on, so a year of adding and subtracting leaves no rounding residue in
    // the carries.
    qint64 carryTrips = 0, carryCosts = 0, totalTrips = 0, totalCosts = 0, totalBook = 0;
    for (int m = 1; m <= Months; ++m) {
        const qint64 trips = Grosze(tripSums[m - 1]);
        const qint64 costs = Grosze(costSums[m - 1]);
        totalTrips += trips;
        totalCosts += costs;
        // What earlier months left over joins this month's figures. Say January has trips of
        // 100.00 and costs of 150.00: 100.00 is booked and 50.00 of cost is carried. February with
        // trips of 200.00 and costs of 80.00 then sets 200.00 against 130.00, books 130.00 and
        // carries 70.00 of allowance.
        const qint64 allowance = trips + carryTrips, spent = costs + carryCosts;
        const qint64 book = std::min(allowance, spent);
        // The booked amount equals the smaller side, so after each month at least one of the two
        // carries is 0.
        carryTrips = allowance - book;
        carryCosts = spent - book;
        totalBook += book;
        // In the order of Tcolumn, like the totals below; both are written out by position.
        const qint64 month[ColumnCount] = {trips, costs, book, carryTrips, carryCosts};
        for (int c = 0; c < ColumnCount; ++c)
            Values[c][m - 1] = month[c] / 100.0;
    }
    // The last two are the carries left after the twelfth month, not sums of their columns, since
    // an excess carried on for several months would be counted again each time. Trips of the year
    // equal what was booked plus the carried allowance: in the example 300.00 = 230.00 + 70.00.
    const qint64 totals[ColumnCount] = {totalTrips, totalCosts, totalBook, carryTrips, carryCosts};
    for (int c = 1; c <= ColumnCount; ++c)
        TotalLabel(c)->setText(Amount(totals[c - 1] / 100.0) + QLatin1Char(' ') +
                               Translate(QStringLiteral("zł")));
}

// Reports, voucher and export use these texts, so new Values reach them only through this step.
void TfKsiegowanie::FillGrid() {
    for (int c = 1; c <= ColumnCount; ++c)
        for (int m = 1; m <= Months; ++m)
            SetCell(c, m, Amount(Values[c - 1][m - 1]));
}

// The unit is painted and never stored: a cell holds a bare number, which the voucher can parse
// and the CSV file can take as it is.
void TfKsiegowanie::SGTabelaDrawCell(QPainter& Canvas, const QRect& Rect, int Col, int Row,
                                     const QString& Text) const {
    const QPalette& palette = SGTabela->palette();
    const bool fixed = Row == 0 || Col == 0;
    Canvas.fillRect(Rect, palette.color(fixed ? QPalette::Button : QPalette::Base));
    Canvas.setPen(Qt::black);
    Canvas.setFont(SGTabela->font());
    const QRect inner = Rect.adjusted(2, 0, -2, 0);
    if (Row == 0)
        Canvas.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, Text);
    else if (Col == 0)
        Canvas.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        QLatin1Char(' ') + Text);
    else
        Canvas.drawText(inner, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                        Text + QLatin1Char(' ') + Translate(QStringLiteral("zł")) + QLatin1Char(' '));
}

void TfKsiegowanie::FormShow() {
    // Only an empty mask gets today's date, so a date entered earlier survives closing and showing
    // the dialog again.
    if (dataRap->text() == EmptyDateText)
        dataRap->setText(os::today().toString(DateFormatText));
}

void TfKsiegowanie::DTPDataRapChange() {
    dataRap->setText(DTPDataRap->date().toString(DateFormatText));
}

void TfKsiegowanie::showEvent(QShowEvent* event) {
    FormShow();
    ui::centreOnScreen(*this);
    QDialog::showEvent(event);
}

void TfKsiegowanie::SpeedButton1Click() {
    // The engine asks back through frRaportGetValue for cells and labels, so the table has to be
    // filled by then.
    ShowTemplate(frRaport, QStringLiteral("zest_m.frf"), this);
}

void TfKsiegowanie::frRaportGetValue(const QString& ParName, QString& ParValue) {
    // The initializer list refers to an array that lives as long as this variable, so it must not
    // be stored or returned. Before and after a walk over the columns ColNo can be 0 or 6; Suma is
    // then empty.
    const Tvariables variables{
        {"WierszHeader", [this] { return Cell(0, RowNo); }},
        {"KolumnaHeader", [this] { return Cell(ColNo, 0); }},
        {"Cell", [this] { return Cell(ColNo, RowNo); }},
        {"Suma", [this] { return TotalLabel(ColNo) ? TotalLabel(ColNo)->text() : QString(); }},
        {"ROK", [this] { return rok->text(); }},
        {"NRREJ", [this] { return pojazd->text(); }},
        {"WLASCICIEL", [this] { return wlasciciel->text(); }},
        {"POJEMNOSC", [this] { return pojemnosc->text(); }},
        {"FIRMA", [this] { return firma->text(); }},
    };
    // Just these three names go on to the shared variables. GetCommonValue clears the value first,
    // so passing it any other name unknown here would blank what the engine supplied.
    if (!VariableValue(variables, ParName, ParValue) && DMRaporty &&
        (ParName == QLatin1String("WYSTAWIL") || ParName == QLatin1String("ZAAKCEPTOWAL") ||
         ParName == QLatin1String("WYSTAWIONO")))
        DMRaporty->GetCommonValue(ParName, ParValue);
}

void TfKsiegowanie::SpeedButton3Click() {
    // The combo box counts from 0 and the months of the grid from row 1, so index 0 becomes row 1
    // and no choice, index -1, becomes 0.
    const int month = CBDWMiesiac->currentIndex() + 1;
    if (month < 1) {
        infoForm->ShowInfo(
            Translate(QStringLiteral("Informacja")),
            Translate(QStringLiteral("Nie wskazano miesiąca, na który wygenerować Dowód Wewnętrzny")));
        return;
    }
    // Kept as the cell's text: WARTOSC prints it and SLOWNIE parses it, so the figure and the
    // words come from the same rounded amount.
    VoucherAmount = Cell(DoZaksiegowania, month);
    ReadCompanyAddress();
    ShowTemplate(frRaport2, QStringLiteral("dw_miesiac.frf"), this);
}

void TfKsiegowanie::ReadCompanyAddress() {
    // Emptied first, so that neither an unknown company nor an error leaves the address of the
    // voucher before.
    Town.clear();
    AddressLines.clear();
    engine::Query& company = myDataBase->mySQL;
    try {
        // The query belongs to the data module and may still be open from other use; it is closed
        // before its SQL is replaced, and again on both ways out.
        company.close();
        company.setSql(QStringLiteral("SELECT * FROM firma.DB WHERE IDFIRMA = ") +
                       QString::number(TmyDataBase::CurrentCompanyId));
        company.open();
        if (!company.isEmpty()) {
            const auto field = [&company](const char* Name) {
                return company.fieldByName(QString::fromLatin1(Name)).asString();
            };
            // Each field is read before a line is added, so a read that fails leaves AddressLines
            // empty and not half filled.
            const QString lines[] = {field("NAZWA"),
                                     field("ULICA") + QLatin1Char(' ') + field("NUMER"),
                                     field("KOD") + QLatin1Char(' ') + field("MIASTO"),
                                     field("NIP"),
                                     field("TELEFON"),
                                     field("FAX"),
                                     field("EMAIL")};
            // Blank lines drop out and later ones move up: with an empty NIP, TELEFON becomes the
            // fourth line and prints as FIRMA4. Two empty fields joined by a blank count as blank
            // too, thanks to trimmed().
            for (const QString& line : lines)
                if (!line.trimmed().isEmpty())
                    AddressLines << line;
            Town = field("MIASTO");
        }
        company.close();
    } catch (const engine::EngineError& e) {
        company.close();
        ShowDatabaseError(e, true, 1101);
    }
    while (AddressLines.size() < AddressLineCount)
        AddressLines << QString();
}

void TfKsiegowanie::frRaport2GetValue(const QString& ParName, QString& ParValue) {
    // Static, so the pattern is built once and not for each variable asked for. The anchors keep
    // out FIRMA on its own and FIRMA8.
    static const QRegularExpression addressLine(QStringLiteral("^FIRMA([1-7])$"));
    const QRegularExpressionMatch line = addressLine.match(ParName);
    if (line.hasMatch()) {
        // FIRMA1 is index 0. value() gives an empty string for an index outside the list.
        ParValue = AddressLines.value(line.captured(1).toInt() - 1);
        return;
    }
    // Unlike the yearly statement, the voucher prints both signature lines whatever ProgramConfig
    // says, and takes WYSTAWIONO from its own date field.
    const Tvariables variables{
        {"MIEJSCOWOSC", [this] { return Town; }},
        {"WYSTAWIONO", [this] { return dataRap->text(); }},
        {"NUMER", [this] { return nrDowodu->text(); }},
        {"WARTOSC", [this] { return VoucherAmount; }},
        {"SLOWNIE", [this] { return AmountInWords(ui::parseNumber(VoucherAmount)); }},
        {"MIESIAC", [this] { return CBDWMiesiac->currentText(); }},
        {"ROK", [this] { return rok->text(); }},
        {"NRREJ", [this] { return pojazd->text(); }},
        {"WYSTAWIL", [] { return SignatureLine(QStringLiteral("Wystawił")); }},
        {"ZAAKCEPTOWAL", [] { return SignatureLine(QStringLiteral("Zaakceptował")); }},
    };
    // The result is not needed: a name unknown here keeps the engine's value and is not looked up
    // in DMRaporty.
    VariableValue(variables, ParName, ParValue);
}

void TfKsiegowanie::SBcsvClick() {
    const QString file =
        ui::host().saveFileName(this, Translate(QStringLiteral("Eksportuj dane do arkusza .CSV")),
                                Translate(QStringLiteral("zestawienie.csv")),
                                Translate(QStringLiteral("Arkusz .CSV (*.csv);;Wszystkie pliki (*)")));
    // An empty name means the choice was cancelled: nothing is written and no message appears.
    if (file.isEmpty())
        return;
    // 13 rows of 6 texts, titles included. The yearly totals stand in labels and not in cells, so
    // they are not exported.
    QList<QStringList> table;
    for (int r = 0; r <= Months; ++r) {
        QStringList row;
        for (int c = 0; c <= ColumnCount; ++c)
            row << Cell(c, r);
        table << row;
    }
    infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                       Translate(GridToCsv(table, file)
                                     ? QStringLiteral("Eksport zakończony poprawnie")
                                     : QStringLiteral("Nie udało się wyeksportować danych")));
}

void TfKsiegowanie::SpeedButton4Click() {
    close();
}
