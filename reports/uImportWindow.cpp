/*
 * Runs the dialog shared by the CSV imports, from loading a sheet to saving its result. LoadFile
 * reads a file into sheet_, ShowSheet copies it into the grid and FillMappingCombos offers its
 * columns. zweryfikujClick hands sheet_, the mapping and the options to the TcsvImport, which
 * keeps a verdict per row; rozpocznijClick has it write the rows that passed, and zapiszClick
 * saves sheet and verdicts. The buttons enforce that order: a new sheet, or a change that reaches
 * cb1Change, turns import and saving off until the next verification.
 */
#include "reports/uImportWindow.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "platform/ui/Host.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

namespace {

const QString CsvFilter = QStringLiteral("Arkusz .CSV (*.csv);;Wszystkie pliki (*)");

QComboBox* namedCombo(QWidget* parent, const QString& name, const QStringList& items, bool editable) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    combo->addItems(items);
    return combo;
}

// The grid lays out a cell's whole text at every paint, and a column shows far less than this anyway.
constexpr qsizetype ShownCellChars = 1000;

QString ShownCell(const QString& cell) {
    return cell.size() > ShownCellChars ? cell.left(ShownCellChars) + QChar(0x2026) : cell;
}

QLabel* captioned(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy) {
    QLabel* label = ui::namedLabel(parent, name, caption);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Creates the shared controls and their connections but lays nothing out. The layout needs the
// subclass's virtual methods, which a call from this constructor would not reach, so BuildForm
// waits for the subclass's constructor.
TfImportWindow::TfImportWindow(const QString& name, const QString& caption, const QString& header)
    : naglowek(ui::namedLabel(this, QStringLiteral("naglowek"), header)),
      separator(
          namedCombo(this, QStringLiteral("separator"), {QStringLiteral(";"), QStringLiteral(",")}, true)),
      formatDaty(namedCombo(
          this, QStringLiteral("formatDaty"),
          {QStringLiteral("DD-MM-RRRR"), QStringLiteral("RRRR-MM-DD"), QStringLiteral("RRRRMMDD")}, false)),
      pominPierwszy(
          ui::namedCheckBox(this, QStringLiteral("pominPierwszy"), QStringLiteral("Pomiń pierwszy wiersz"))),
      nieCzysc(ui::namedCheckBox(this, QStringLiteral("nieCzysc"),
                                 QStringLiteral("Nie czyść ustawień po wczytaniu .CSV"))),
      CSV(new QTableWidget(this)), SpeedButton1(ui::namedSpeedButton(this, QStringLiteral("SpeedButton1"),
                                                                     QStringLiteral("Załaduj &arkusz .CSV"))),
      zweryfikuj(ui::namedSpeedButton(this, QStringLiteral("zweryfikuj"), QStringLiteral("Zw&eryfikuj"))),
      rozpocznij(
          ui::namedSpeedButton(this, QStringLiteral("rozpocznij"), QStringLiteral("&Rozpocznij import"))),
      zapisz(ui::namedSpeedButton(this, QStringLiteral("zapisz"), QStringLiteral("Zapisz &wynik w .CSV"))),
      SpeedButton6(ui::namedSpeedButton(this, QStringLiteral("SpeedButton6"), QStringLiteral("&Zamknij"))) {
    setObjectName(name);
    setWindowTitle(caption);
    separator->lineEdit()->setMaxLength(1);
    nieCzysc->setChecked(true);
    CSV->setObjectName(QStringLiteral("CSV"));
    CSV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CSV->horizontalHeader()->setDefaultSectionSize(100);
    CSV->verticalHeader()->hide();
    QFont bold = naglowek->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    naglowek->setFont(bold);

    connect(SpeedButton1, &QToolButton::clicked, this, &TfImportWindow::SpeedButton1Click);
    connect(zweryfikuj, &QToolButton::clicked, this, &TfImportWindow::zweryfikujClick);
    connect(rozpocznij, &QToolButton::clicked, this, &TfImportWindow::rozpocznijClick);
    connect(zapisz, &QToolButton::clicked, this, &TfImportWindow::zapiszClick);
    connect(SpeedButton6, &QToolButton::clicked, this, &QDialog::reject);
    AsksForVerification(formatDaty);
    // clicked fires when the person clicks but not on setChecked, so the reset in FormShow does
    // not run cb1Change.
    connect(pominPierwszy, &QCheckBox::clicked, this, &TfImportWindow::cb1Change);
}

// Must run once, from a subclass constructor that has already created its option controls and set
// what FieldLabels and FixedChoices read. The caller passes a new layout without a parent;
// addLayout below hands it to the window's layout, which then owns it.
void TfImportWindow::BuildForm(QHBoxLayout* options) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(naglowek);
    options->insertWidget(
        0, captioned(this, QStringLiteral("Lseparator"), QStringLiteral("Separator kolumn"), separator));
    options->insertWidget(1, separator);
    options->insertWidget(
        2, captioned(this, QStringLiteral("LformatDaty"), QStringLiteral("Format daty"), formatDaty));
    options->insertWidget(3, formatDaty);
    AddOptions(options);
    options->addStretch();
    layout->addLayout(options);
    auto* checks = new QHBoxLayout;
    checks->addWidget(pominPierwszy);
    checks->addWidget(nieCzysc);
    checks->addStretch();
    layout->addLayout(checks);
    layout->addWidget(
        ui::namedLabel(this, QStringLiteral("Lobraz"), QStringLiteral("Obraz załadowanego arkusza:")));
    layout->addWidget(CSV, 1);

    auto* mapping = new QGridLayout;
    const QStringList labels = FieldLabels();
    for (int i = 0; i < labels.size(); ++i) {
        const QString name = QStringLiteral("cb%1").arg(i + 1);
        auto* combo = namedCombo(this, name, {}, false);
        combo->setMinimumWidth(130);
        // The position in Mapping is the field number that FixedChoices, MappingColumns and the
        // import use, so the combos must follow the order of the labels.
        Mapping << combo;
        QString text = labels.at(i);
        if (i < 2 || (i == 2 && FixedChoices(i).isEmpty()))
            text += QStringLiteral(" *)");
        // Fills two label-and-combo pairs of columns from top to bottom, the left one taking the
        // odd label. With 7 labels the left holds 4: i = 5 gives row 1 and grid column 2, with its
        // combo in column 3.
        const int row = i % ((labels.size() + 1) / 2);
        const int column = i / ((labels.size() + 1) / 2) * 2;
        mapping->addWidget(captioned(this, QStringLiteral("L") + name, text, combo), row, column);
        mapping->addWidget(combo, row, column + 1);
        connect(combo, &QComboBox::currentIndexChanged, this, &TfImportWindow::cb1Change);
    }
    layout->addLayout(mapping);
    layout->addWidget(
        ui::namedLabel(this, QStringLiteral("Lwymagane"), QStringLiteral("*) Informacje wymagane")));
    auto* buttons = new QHBoxLayout;
    for (ui::SpeedButton* button : {SpeedButton1, zweryfikuj, rozpocznij, zapisz})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(SpeedButton6);
    layout->addLayout(buttons);
    resize(900, 640);
}

// currentTextChanged covers both a picked item and text typed into an editable combo. The
// separator is not connected this way, because it takes effect only when a file is loaded.
void TfImportWindow::AsksForVerification(QComboBox* combo) {
    connect(combo, &QComboBox::currentTextChanged, this, &TfImportWindow::cb1Change);
}

// Makes the import on first use and keeps it, because it holds the verified rows between
// verification, import and saving. Returns null as long as myDataBase is null, which MakeImport
// would dereference, so the click handlers check the result.
TcsvImport* TfImportWindow::Import() {
    if (!import_ && myDataBase)
        import_ = MakeImport();
    return import_.get();
}

void TfImportWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Resets the form at each showing until a file has been loaded; after that, reopening the window
// leaves the sheet, mapping and options as they were.
void TfImportWindow::FormShow() {
    if (FileLoaded)
        return;
    zweryfikuj->setEnabled(false);
    rozpocznij->setEnabled(false);
    zapisz->setEnabled(false);
    separator->setCurrentIndex(0);
    formatDaty->setCurrentIndex(0);
    ResetOptions();
    pominPierwszy->setChecked(false);
    ClearSheet();
    FillMappingCombos(0);
}

// Leaves a grid of one empty cell. One column is also how cb1Change tells that no sheet is there,
// since ShowSheet gives a loaded one at least two.
void TfImportWindow::ClearSheet() {
    sheet_ = {};
    CSV->clear();
    CSV->setRowCount(1);
    CSV->setColumnCount(1);
}

QStringList TfImportWindow::FixedChoices(int) const {
    return {};
}

// Offers the fixed choices, or a single placeholder item, followed by the sheet's columns, and
// selects the first item. MappingColumns decodes exactly this order, so the two must change
// together.
void TfImportWindow::FillMappingCombos(int columns) {
    mappedColumns_ = columns;
    for (int i = 0; i < Mapping.size(); ++i) {
        QComboBox* combo = Mapping.at(i);
        // Without the blocker, refilling a combo would run cb1Change and alter the buttons, which
        // the callers set themselves.
        const QSignalBlocker blocker(combo);
        combo->clear();
        QStringList fixed = FixedChoices(i);
        for (QString& item : fixed)
            item = Translate(item);
        combo->addItems(fixed.isEmpty() ? QStringList{Translate(QStringLiteral("Brak danych"))} : fixed);
        for (int c = 1; c <= columns; ++c)
            combo->addItem(Translate(QStringLiteral("Kolumna #")) + QString::number(c));
        combo->setCurrentIndex(0);
    }
}

// Turns combo positions into the codes TcsvImport expects. Without fixed choices, index 0 becomes
// -1 and index 3 becomes column 2. With two fixed choices, indexes 0 and 1 become -2 and -3, and
// index 2 becomes column 0.
QList<int> TfImportWindow::MappingColumns() const {
    QList<int> columns;
    for (int i = 0; i < Mapping.size(); ++i) {
        const int fixed = int(FixedChoices(i).size());
        const int index = Mapping.at(i)->currentIndex();
        if (fixed == 0)
            columns << (index <= 0 ? -1 : index - 1);
        else
            columns << (index < fixed ? -2 - index : index - fixed);
    }
    return columns;
}

// The verdicts no longer match the inputs once one of them changes, so importing and saving are
// locked until the sheet is verified again.
void TfImportWindow::cb1Change() {
    zweryfikuj->setEnabled(CSV->columnCount() > 1);
    rozpocznij->setEnabled(false);
    zapisz->setEnabled(false);
}

void TfImportWindow::SpeedButton1Click() {
    const QString file =
        ui::host().openFileName(this, Translate(QStringLiteral("Otwórz arkusz .CSV")), QString(), CsvFilter);
    if (!file.isEmpty())
        LoadFile(file);
}

void TfImportWindow::LoadFile(const QString& FileName) {
    // Off first, so every early return leaves them off. The import still holds the verdicts of the
    // former sheet, which must not be written or saved with a new one.
    zweryfikuj->setEnabled(false);
    rozpocznij->setEnabled(false);
    zapisz->setEnabled(false);
    if (separator->currentText().isEmpty()) {
        infoForm->ShowInfo(Translate(QStringLiteral("Błąd")),
                           Translate(QStringLiteral("Niepoprawny separator kolumn!")));
        return;
    }
    try {
        TcsvSheet sheet;
        QString error;
        switch (ReadCsvFile(FileName, separator->currentText().at(0), sheet, error)) {
        case TcsvRead::Read:
            break;
        // sheet_ is untouched here, so the sheet loaded before stays on view; a refused file, by
        // contrast, clears it.
        case TcsvRead::NotOpened:
            ShowDatabaseError(
                Translate(QStringLiteral("Błąd podczas otwierania pliku. Jeśli plik otwarty jest w innym "
                                         "programie (Np. MS Excel), zamknij go i spróbuj załadować go "
                                         "ponownie.")) +
                    QLatin1Char(' ') + error,
                true, 809);
            return;
        case TcsvRead::Refused:
            RefuseSheet(error);
            return;
        }
        // The mapping survives only if a file was loaded before, the box is ticked and the new
        // sheet is as wide as the combos' lists; with another width a combo could point to a
        // column the sheet lacks.
        const bool keepMapping = FileLoaded && nieCzysc->isChecked() && sheet.Columns == mappedColumns_;
        sheet_ = std::move(sheet);
        ShowSheet();
        if (!keepMapping)
            FillMappingCombos(sheet_.Columns);
    } catch (const std::bad_alloc&) {
        // Memory may run out after sheet_ was replaced and the grid partly filled, so this takes
        // the same path as a refused file, which empties both.
        RefuseSheet(Translate(QStringLiteral("brak pamięci na arkusz")));
        return;
    }
    zweryfikuj->setEnabled(true);
    FileLoaded = true;
}

void TfImportWindow::RefuseSheet(const QString& why) {
    // Nothing of the file stays, so nothing of it can be verified or imported.
    ClearSheet();
    ShowDatabaseError(
        Translate(QStringLiteral("Niepoprawny format arkusza .CSV")) + QStringLiteral(": ") + why, true, 802);
}

// Grid rows keep the sheet's row numbers, which ShowRowStates relies on, and two columns follow
// the data for status and remark: a sheet of 5 columns puts them at indexes 5 and 6. A short row
// leaves its last cells without an item.
void TfImportWindow::ShowSheet() {
    const int columns = sheet_.Columns;
    // The rows go first: the grid keeps its cells row by row, so a column count changed under many rows
    // moves the cells after it once for every row.
    CSV->setRowCount(0);
    CSV->clear();
    CSV->setColumnCount(columns + 2);
    CSV->setRowCount(int(sheet_.Rows.size()));
    QStringList headers;
    for (int c = 1; c <= columns; ++c)
        headers << Translate(QStringLiteral("Kolumna #")) + QString::number(c);
    headers << Translate(QStringLiteral("Zaimportowano?")) << Translate(QStringLiteral("Uwagi"));
    CSV->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < sheet_.Rows.size(); ++r) {
        const QStringList& row = sheet_.Rows.at(r);
        for (int c = 0; c < row.size(); ++c)
            CSV->setItem(r, c, new QTableWidgetItem(ShownCell(row.at(c))));
    }
    for (int c = 0; c < columns; ++c)
        CSV->setColumnWidth(c, 100);
    // The status column is as wide as its title at least.
    CSV->resizeColumnToContents(columns);
    CSV->setColumnWidth(columns, std::max(100, CSV->columnWidth(columns)));
    CSV->setColumnWidth(columns + 1, 200);
}

// Row r of the import belongs to row r of the grid, a skipped header line included. The import
// must exist already; both callers check that before they get here.
void TfImportWindow::ShowRowStates() {
    TcsvImport* import = Import();
    const int columns = sheet_.Columns;
    for (int r = 0; r < import->Rows().size() && r < CSV->rowCount(); ++r) {
        const TimportRow& row = import->Rows().at(r);
        CSV->setItem(r, columns, new QTableWidgetItem(Translate(row.Status)));
        CSV->setItem(r, columns + 1, new QTableWidgetItem(row.Remark));
    }
}

void TfImportWindow::zweryfikujClick() {
    TcsvImport* import = Import();
    if (!import)
        return;
    const int firstRow = pominPierwszy->isChecked() ? 1 : 0;
    if (!TcsvImport::HasDataRows(sheet_, firstRow)) {
        // Nothing to verify and nothing to import.
        rozpocznij->setEnabled(false);
        zapisz->setEnabled(false);
        infoForm->ShowInfo(Translate(QStringLiteral("Uwaga")),
                           Translate(QStringLiteral("Arkusz .CSV nie zawiera wierszy do zaimportowania.")));
        return;
    }
    // Verification stays off until an input changes, a file is loaded or an import has run. Import
    // is allowed even when rows fail, since only the rows that passed are written.
    zweryfikuj->setEnabled(false);
    rozpocznij->setEnabled(true);
    zapisz->setEnabled(true);
    ApplyOptions(*import);
    import->SetDateLayout(formatDaty->currentText());
    HasErrors = import->Verify(sheet_, firstRow, MappingColumns());
    ShowRowStates();
    if (HasErrors)
        infoForm->ShowInfo(
            Translate(QStringLiteral("Uwaga")),
            Translate(QStringLiteral("Wykryto błędy weryfikacji danych. Sprawdź komentarz w kolumnie "
                                     "po prawo w tabeli .CSV")));
    else
        infoForm->ShowInfo(
            Translate(QStringLiteral("Informacja")),
            Translate(QStringLiteral("Nie wykryto problemów. Arkusz .CSV wydaje się być poprawny.")));
}

void TfImportWindow::rozpocznijClick() {
    TcsvImport* import = Import();
    if (!import)
        return;
    const QString question =
        Translate(QStringLiteral("Zalecamy wykonanie archiwizacji bazy danych przed dokonaniem importu.")) +
        QLatin1Char(' ') +
        Translate(HasErrors ? QStringLiteral(
                                  "W zweryfikowanym arkuszu wykryto błędy. Czy kontynuować import danych z "
                                  "pominięciem usterek?")
                            : QStringLiteral("Czy kontynuować import danych?"));
    if (!questionForm->Ask(Translate(QStringLiteral("Uwaga")), question))
        return;
    // Read again because not every option asks for a new verification: in the fuel imports, the
    // choice between summing and skipping an existing day can still change up to this point.
    ApplyOptions(*import);
    const int added = import->Import();
    ShowRowStates();
    QString summary = Translate(QStringLiteral("Operacja zakończona"));
    if (import->ImportHadErrors())
        summary += QLatin1Char(' ') +
                   Translate(QStringLiteral("Podczas importu pojawiły się błędy. Prosze sprawdzić "
                                            "ich opis w tabeli .CSV"));
    summary += QStringLiteral(". ");
    // When another user holds a table, nothing was written; the reason then stands before the
    // count of added rows.
    if (!import->ImportInUse().isEmpty())
        summary += import->ImportInUse() + QLatin1Char(' ');
    summary += Translate(QStringLiteral("Dodano wierszy:")) + QLatin1Char(' ') + QString::number(added) +
               QLatin1Char('.');
    // The rows are in: importing them again takes a new verification.
    rozpocznij->setEnabled(false);
    zweryfikuj->setEnabled(true);
    infoForm->ShowInfo(Translate(QStringLiteral("Informacja")), summary);
}

void TfImportWindow::zapiszClick() {
    const QString file = ui::host().saveFileName(
        this, Translate(QStringLiteral("Zapisz wyniku importu do arkusza .CSV")), QString(), CsvFilter);
    if (file.isEmpty() || !Import())
        return;
    // Built from sheet_ and not from the grid, whose long cells ShownCell cuts to 1000 characters
    // and an ellipsis.
    const bool saved = GridToCsv(Import()->ResultGrid(sheet_), file);
    infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                       Translate(saved ? QStringLiteral("Arkusz wynikowy zapisano.")
                                       : QStringLiteral("Wystąpił błąd podczas zapisu arkusza wynikowego.")));
}
