/*
 * Runs a modal window over the dictionary table: the user picks a dictionary, and its entries can
 * be added, copied, edited or deleted, while vehicle kinds are renamed on a page of their own. The
 * selector's index ties it together, since one number picks the row of Dictionaries, the stacked
 * page and the grid. CBSlownikChange turns that number into the SQL of the DBFSlowniki query. The
 * entry handlers read the current record from that query, pass it through the shared dialog
 * fEditBibliotekaAll, run a statement and reopen the query. The vehicle page skips all this and
 * works directly through mySQL.
 */
#include "editors/uBiblioteka.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "core/uRights.h"
#include "editors/uEditBibliotekaAll.h"
#include "platform/engine/Database.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>

TfBiblioteka* fBiblioteka = nullptr;

namespace {

// One dictionary of the selector: its text, code, grid titles and the entry dialog's caption and label.
struct Tdictionary {
    const char* Selector;
    // Value of IDSLOWNIK that marks this dictionary's rows in the shared table. It also ends the
    // grid's object name, as in DBGridTRASY.
    const char* Code;
    const char* Title;
    const char* ExtraTitle; // title of the UZUP1 column; nullptr where UZUP1 is not shown
    const char* Caption;
    const char* Label;
};

// In selector order; the vehicle kinds have a page of their own and no entry dialog.
const Tdictionary Dictionaries[TfBiblioteka::DictionaryCount] = {
    {"Cele wyjazdów", "CELWY", "Cel wyjazdu", nullptr, "Edytuj cel wyjazdu", "Cel wyjazdu"},
    {"Rodzaje wydatków", "RDWYD", "Rodzaj wydatku", "Odliczyć VAT?", "Edytuj rodzaj wydatku",
     "Rodzaj wydatku"},
    {"Trasy", "TRASY", "Trasa", "długość (w km)", "Edytuj informacje o trasie", "Trasa"},
    {"Stawki VAT", "STVAT", "Stawka VAT (w procentach % )", nullptr, "Edytuj stawkę VAT", "Stawka VAT"},
    {"Rodzaje dokumentów", "RDDOK", "Rodzaje dokumentów", nullptr, "Edytuj rodzaj dokumentu",
     "Rodzaj dokumentu"},
    {"Rodzaje wyposażenia", "RDWYP", "Rodzaje wyposażenia", nullptr, "Edytuj rodzaj wyposażenia",
     "Rodzaj wyposażenia"},
    {"Rodzaje pojazdów", "RDPOJ", nullptr, nullptr, nullptr, nullptr},
    {"Rodzaje terminów", "RTERM", "Rodzaje terminów", nullptr, "Edytuj rodzaj terminu", "Rodzaj terminu"},
    {"Rodzaje prac", "RPRAC", "Rodzaje prac zleconych / wykonywanych", nullptr,
     "Edytuj rodzaj prac wykonywanych / zleconych", "Rodzaj prac"},
    {"Kontrahenci", "KONTR", "Słownik kontrahentów", nullptr, "Edytuj dane kontrahenta", "Dane kontrahenta"},
    {"Rodzaje opon", "RODOP", "Rodzaje opon (sezon)", nullptr, "Edytuj rodzaj opon (Sezon)", "Rodzaj opon"},
    {"Rozmiary opon", "ROZOP", "Rozmiary opon", nullptr, "Edytuj rozmiar opon", "Rozmiar opon"},
    {"Rodzaje napraw", "RDNAP", "Rodzaje napraw", nullptr, "Edytuj rodzaj naprawy", "Rodzaj naprawy"},
    {"Numer floty", "FLOTA", "Numery floty", nullptr, "Edytuj numer Floty", "Numer floty"},
    {"Centra kosztów", "CKKOD", "Centra kosztów (CK)", nullptr, "Edytuj nazwę/numer Centrum Kosztów (CK)",
     "Centrum Kosztów"},
    {"Typy zadań", "TYPZA", "Typy zadań w harmonogramie", nullptr, "Edytuj typ zadania", "Typ zadania"},
    {"Rodzaje paliw", "RDPAL", "Rodzaje Paliw", nullptr, "Edytuj nazwę rodzaju paliwa", "Rodzaj Paliwa"},
    {"Stacje paliw", "PMIEJ", "Stacje paliw / Lokalizacje", nullptr,
     "Edytuj nazwę stacji paliw / Lokalizację", "Stacja Paliw"},
};

// These positions must match the rows of Dictionaries: 1 is RDWYD, 2 is TRASY and 3 is STVAT.
// Inserting a row above them means renumbering them, and VehicleKindsPosition in the header as
// well.
constexpr int CostKindsPosition = 1;
constexpr int RoutesPosition = 2;
constexpr int VatRatesPosition = 3;
// Kinds in this range live in the list rodz at index kind - 5, so kind 5 is rodz[0] and kind 20 is
// rodz[15].
constexpr int FirstNamedKind = 5; // rodz5
constexpr int LastNamedKind = 20;

const QString VehicleKinds = QStringLiteral("RDPOJ");

// Looked up at each call, so the SQL uses the table name that is set at that moment.
QString DictionaryTable() {
    return TableNames.value(1);
}

QLineEdit* addKindEdit(QWidget* parent, const QString& name, const QRect& geometry) {
    QLineEdit* edit = ui::namedLineEdit(parent, name, 50);
    edit->setGeometry(geometry);
    return edit;
}

} // namespace

// The comparison is exact, case included, and a text other than the two accepted forms reads as
// unticked.
bool CostKindBooksVat(const QString& Stored) {
    return Stored == Translate(QStringLiteral("Tak")) || Stored == QLatin1String("YES");
}

// Writes only the translated words, so an entry stored as "YES" comes back from a saved edit as
// the translated "Tak".
QString CostKindVatFlag(bool Ticked) {
    return Translate(Ticked ? QStringLiteral("Tak") : QStringLiteral("Nie"));
}

// Gives an empty text outside 0 to 17, so -1 (nothing selected) and 18 do not read past the table.
QString TfBiblioteka::DictionaryCode(int Position) {
    return Position >= 0 && Position < DictionaryCount ? QString::fromLatin1(Dictionaries[Position].Code)
                                                       : QString();
}

// Members are initialised in the header's order, so PopupMenu1 must stay declared before the four
// actions created on it. ZapamietajButton starts as null and gets its value when the loop below
// builds the vehicle page.
TfBiblioteka::TfBiblioteka()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      CBSlownik(new QComboBox(this)), BlZakladki(new QStackedWidget(this)), ZapamietajButton(nullptr),
      DodajButton(ui::namedSpeedButton(this, QStringLiteral("DodajButton"), QStringLiteral("Dodaj"),
                                       {12, 436, 89, 30})),
      EdytujButton(ui::namedSpeedButton(this, QStringLiteral("EdytujButton"), QStringLiteral("Edytuj"),
                                        {105, 436, 89, 30})),
      UsunButton(ui::namedSpeedButton(this, QStringLiteral("UsunButton"), QStringLiteral("Usuń"),
                                      {198, 436, 89, 30})),
      KopiujButton(ui::namedSpeedButton(this, QStringLiteral("KopiujButton"), QStringLiteral("Kopiuj"),
                                        {291, 436, 89, 30})),
      ZamknijButton(ui::namedSpeedButton(this, QStringLiteral("ZamknijButton"),
                                         QStringLiteral("Zamknij to okno"), {498, 436, 130, 30})),
      PopupMenu1(new QMenu(this)),
      Dodajpozycje1(ui::namedMenuAction(PopupMenu1, QStringLiteral("Dodajpozycje1"),
                                        QStringLiteral("Dodaj pozycję"), Qt::Key_Insert)),
      EdytujPozycje1(ui::namedMenuAction(PopupMenu1, QStringLiteral("EdytujPozycje1"),
                                         QStringLiteral("Edytuj pozycję"), Qt::Key_F2)),
      UsunPozycje1(ui::namedMenuAction(PopupMenu1, QStringLiteral("UsunPozycje1"),
                                       QStringLiteral("Usuń pozycję"), Qt::Key_Delete)),
      KopiujPozycje1(ui::namedMenuAction(PopupMenu1, QStringLiteral("KopiujPozycje1"),
                                         QStringLiteral("Kopiuj pozycję"),
                                         QKeySequence(Qt::CTRL | Qt::Key_C))) {
    setObjectName(QStringLiteral("fBiblioteka"));
    setWindowTitle(QStringLiteral("Biblioteka"));
    setFixedSize(640, 478);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    CBSlownik->setObjectName(QStringLiteral("CBSlownik"));
    CBSlownik->setGeometry(12, 12, 300, 24);
    CBSlownik->setMaxVisibleItems(DictionaryCount);
    BlZakladki->setObjectName(QStringLiteral("BlZakladki"));
    BlZakladki->setGeometry(12, 46, 616, 380);
    // Each pass adds one selector item, one page and one entry of DictionaryGrids, which keeps the
    // three indexes equal.
    for (int position = 0; position < DictionaryCount; ++position) {
        const Tdictionary& d = Dictionaries[position];
        CBSlownik->addItem(QString::fromUtf8(d.Selector));
        if (position == VehicleKindsPosition) {
            BlZakladki->addWidget(BuildVehicleKindPage());
            // The null entry holds the place of the page without a grid. Without it the grid of
            // position 7 would sit at index 6, and each later one would be off by one too.
            DictionaryGrids.append(nullptr);
            continue;
        }
        auto* grid = new ui::DBGrid(BlZakladki);
        grid->setObjectName(QStringLiteral("DBGrid") + QString::fromLatin1(d.Code));
        // Both layouts fill the same width: one column of 580, or 440 for OPIS plus 140 for UZUP1.
        QList<ui::GridColumn> columns{
            {QStringLiteral("OPIS"), QString::fromUtf8(d.Title), d.ExtraTitle ? 440 : 580}};
        if (d.ExtraTitle)
            columns.append({QStringLiteral("UZUP1"), QString::fromUtf8(d.ExtraTitle), 140});
        grid->setColumns(columns);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The grid and the menu share the same action objects, so disabling one in
        // EnableEntryCommands turns off both the menu item and its shortcut.
        grid->addActions(PopupMenu1->actions());
        // For a scroll area such as a grid, Qt reports this point in viewport coordinates, hence
        // the mapping through viewport() and not through the grid itself.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint& at) { PopupMenu1->popup(grid->viewport()->mapToGlobal(at)); });
        // Double click and Enter reach the handler without passing a button or menu item, so its
        // own check of rights and of an empty list is what stops them.
        connect(grid, &QAbstractItemView::doubleClicked, this, &TfBiblioteka::EdytujButtonClick);
        connect(grid, &ui::DBGrid::enterPressed, this, &TfBiblioteka::EdytujButtonClick);
        BlZakladki->addWidget(grid);
        DictionaryGrids.append(grid);
    }

    // Connected after the loop because adding the first item already changes the index. While the
    // window is hidden a change is ignored, so a position set by Execute is loaded once, by
    // FormShow.
    connect(CBSlownik, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            CBSlownikChange();
    });
    CBSlownik->installEventFilter(this);
    connect(DodajButton, &QAbstractButton::clicked, this, &TfBiblioteka::DodajButtonClick);
    connect(EdytujButton, &QAbstractButton::clicked, this, &TfBiblioteka::EdytujButtonClick);
    connect(UsunButton, &QAbstractButton::clicked, this, &TfBiblioteka::UsunButtonClick);
    connect(KopiujButton, &QAbstractButton::clicked, this, &TfBiblioteka::KopiujButtonClick);
    connect(ZamknijButton, &QAbstractButton::clicked, this, &TfBiblioteka::ZamknijButtonClick);
    connect(Dodajpozycje1, &QAction::triggered, this, &TfBiblioteka::DodajButtonClick);
    connect(EdytujPozycje1, &QAction::triggered, this, &TfBiblioteka::EdytujButtonClick);
    connect(UsunPozycje1, &QAction::triggered, this, &TfBiblioteka::UsunButtonClick);
    connect(KopiujPozycje1, &QAction::triggered, this, &TfBiblioteka::KopiujButtonClick);
}

// Kinds 1 and 2 are fixed labels, 3 and 4 have named fields, and 5 to 20 go into rodz. Must run
// once only, as it appends to rodz and sets the field pointers that loading and saving use.
QWidget* TfBiblioteka::BuildVehicleKindPage() {
    auto* page = new QWidget(BlZakladki);
    page->setObjectName(QStringLiteral("TabRDPOJ"));
    const auto number = [page](int kind, int left, int top) {
        ui::namedLabel(page, QStringLiteral("LNumer%1").arg(kind), QStringLiteral("%1.").arg(kind),
                       {left, top + 3, 24, 16});
    };
    number(1, 8, 8);
    ui::namedLabel(page, QStringLiteral("LRodzaj1"), QStringLiteral("Samochód osobowy"), {34, 11, 260, 16});
    number(2, 8, 34);
    ui::namedLabel(page, QStringLiteral("LRodzaj2"), QStringLiteral("Samochód ciężarowy"), {34, 37, 260, 16});
    number(3, 8, 60);
    rodzajMotocykl = addKindEdit(page, QStringLiteral("rodzajMotocykl"), {34, 60, 260, 22});
    ui::namedLabel(page, QStringLiteral("LMotocykl"), QStringLiteral("(wartość domyślna: Motocykl)"),
                   {302, 63, 300, 16});
    number(4, 8, 88);
    rodzajMotorower = addKindEdit(page, QStringLiteral("rodzajMotorower"), {34, 88, 260, 22});
    ui::namedLabel(page, QStringLiteral("LMotorower"), QStringLiteral("(wartość domyślna: Motorower)"),
                   {302, 91, 300, 16});
    ui::namedLabel(page, QStringLiteral("LPozostale"), QStringLiteral("Pozostałe rodzaje:"),
                   {8, 122, 300, 16});
    // (20 - 5 + 1) / 2 gives 8 rows in each of the two columns. The halves come out equal only
    // while the number of kinds is even.
    constexpr int perColumn = (LastNamedKind - FirstNamedKind + 1) / 2;
    for (int kind = FirstNamedKind; kind <= LastNamedKind; ++kind) {
        const int slot = kind - FirstNamedKind;
        const int left = slot < perColumn ? 8 : 312;
        // Kind 14 has slot 9, so it falls in the right column at left 312, and its top is 144 + (9
        // % 8) * 26 = 170.
        const int top = 144 + (slot % perColumn) * 26;
        number(kind, left, top);
        // Appending in rising order is what makes the index kind - FirstNamedKind valid in
        // LoadVehicleKinds and ZapamietajButtonClick.
        rodz.append(addKindEdit(page, QStringLiteral("rodz%1").arg(kind), {left + 26, top, 260, 22}));
    }
    ZapamietajButton = ui::namedSpeedButton(page, QStringLiteral("ZapamietajButton"),
                                            QStringLiteral("&Zapamiętaj zmiany"), {446, 352, 160, 26});
    connect(ZapamietajButton, &QAbstractButton::clicked, this, &TfBiblioteka::ZapamietajButtonClick);
    return page;
}

bool TfBiblioteka::Execute(int Position) {
    if (!TmyDataBase::UserRights[Right::DictionariesView])
        return false;
    // A position outside the table leaves the selector where it was, which is how the default of
    // -1 keeps the last dictionary.
    if (Position >= 0 && Position < DictionaryCount)
        CBSlownik->setCurrentIndex(Position);
    ui::host().execModal(*this);
    // True says that the window was opened, not that an entry was changed.
    return true;
}

void TfBiblioteka::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Skipping them avoids moving the window and reloading the dictionary in the middle
    // of work.
    if (!event->spontaneous()) {
        ui::centreOnScreen(*this);
        FormShow();
    }
}

void TfBiblioteka::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A hide caused by the window system must not close the query, because the matching show event
    // does not reload it.
    if (!event->spontaneous())
        FormClose();
}

void TfBiblioteka::FormShow() {
    // Loads on each opening, since FormClose closed the query and setting the selector to the
    // index it already has sends no signal.
    CBSlownikChange();
}

void TfBiblioteka::FormClose() {
    if (myDataBase)
        myDataBase->Query(QStringLiteral("DBFSlowniki")).close();
}

// Enter in the selector reloads the current dictionary even when the index has not changed.
// Returning true keeps the key from going on to the dialog.
bool TfBiblioteka::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CBSlownik && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CBSlownikChange();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The vehicle page is excluded because it has no grid record to act on and its row of Dictionaries
// has no caption or label for the entry dialog. The handlers call this again themselves, as not
// all of them are reached through a disabled control.
bool TfBiblioteka::CanChangeEntries() const {
    return TmyDataBase::UserRights[Right::DictionariesModify] &&
           CBSlownik->currentIndex() != VehicleKindsPosition;
}

// The buttons and menu items follow the rights, so a user without right 19 never sees them enabled.
void TfBiblioteka::EnableEntryCommands() {
    const bool enabled = CanChangeEntries();
    for (ui::SpeedButton* button : {DodajButton, EdytujButton, UsunButton, KopiujButton})
        button->setEnabled(enabled);
    for (QAction* item : {Dodajpozycje1, EdytujPozycje1, UsunPozycje1, KopiujPozycje1})
        item->setEnabled(enabled);
    // Depends on the right alone: this button belongs to the vehicle page, where CanChangeEntries
    // is false.
    ZapamietajButton->setEnabled(TmyDataBase::UserRights[Right::DictionariesModify]);
}

// Called by FormShow, by a change of the selector and by Enter in it. The order matters: commands
// and page first, then the data sources, then the query.
void TfBiblioteka::CBSlownikChange() {
    const int position = CBSlownik->currentIndex();
    // An index of -1 would read outside DictionaryGrids, and without the data module there is
    // nothing to query.
    if (position < 0 || !myDataBase)
        return;
    EnableEntryCommands();
    BlZakladki->setCurrentIndex(position);
    // Only the visible grid follows the dictionary query.
    for (ui::DBGrid* grid : DictionaryGrids)
        if (grid)
            grid->setDataSource(grid == DictionaryGrids[position]
                                    ? &myDataBase->Source(QStringLiteral("DSSlowniki"))
                                    : nullptr);
    // The entry of DictionaryGrids here is null, so the loop above has detached every grid, and
    // the dictionary query is left alone.
    if (position == VehicleKindsPosition) {
        LoadVehicleKinds();
        return;
    }
    const QString code = DictionaryCode(position);
    // For position 3 this selects the rows with IDSLOWNIK = 'STVAT' ordered by OPIS DESC. The text
    // stays in DictionarySql, so a later OpenDictionary after an insert, update or delete shows
    // the same dictionary. KOD and UZUP1 must stay in the column list because the entry handlers
    // read them.
    myDataBase->DictionarySql =
        TDictionarySql{QStringLiteral("KOD, OPIS, UZUP1, UZUP2"), DictionaryTable(),
                       QStringLiteral("IDSLOWNIK = '%1'").arg(code),
                       position == VatRatesPosition ? QStringLiteral("OPIS DESC") : QStringLiteral("OPIS")};
    myDataBase->OpenDictionary();
    DictionaryGrids[position]->setFocus();
}

// Clears the fields first, so a kind without a row shows as empty and does not keep the text of an
// earlier load.
void TfBiblioteka::LoadVehicleKinds() {
    rodzajMotocykl->clear();
    rodzajMotorower->clear();
    for (QLineEdit* edit : rodz)
        edit->clear();
    engine::Query& q = myDataBase->mySQL;
    try {
        q.close();
        q.setSql(
            QStringLiteral("SELECT KOD, OPIS, UZUP1 FROM %1 WHERE IDSLOWNIK = :CODE").arg(DictionaryTable()));
        q.paramByName(QStringLiteral("CODE")).setAsString(VehicleKinds);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const qint64 key = q.fieldByName(QStringLiteral("KOD")).asInteger();
            const QString text = q.fieldByName(QStringLiteral("OPIS")).asString();
            // Kinds 3 and 4 are recognised by their key KOD. Rows with a higher key carry their
            // kind number as text in UZUP1: key 27 with UZUP1 "12" fills rodz[7]. Keys 1 and 2 are
            // passed over, as their names are fixed labels.
            if (key == 3) {
                rodzajMotocykl->setText(text);
            } else if (key == 4) {
                rodzajMotorower->setText(text);
            } else if (key > 4) {
                bool number = false;
                const int kind = q.fieldByName(QStringLiteral("UZUP1")).asString().toInt(&number);
                // Text that is not a number, or a number outside 5 to 20, is skipped, as it would
                // index outside rodz.
                if (number && kind >= FirstNamedKind && kind <= LastNamedKind)
                    rodz[kind - FirstNamedKind]->setText(text);
            }
        }
        q.close();
    } catch (const engine::EngineError& e) {
        // mySQL belongs to the data module and is used by the save below as well, so it is closed
        // on the failing path too.
        q.close();
        ShowDatabaseError(e, true, 3100);
    }
}

// Writes 18 names, changed or not: two matched by key and sixteen by kind number. It uses UPDATE
// only, so it renames rows that exist and adds none.
void TfBiblioteka::ZapamietajButtonClick() {
    if (!TmyDataBase::UserRights[Right::DictionariesModify])
        return;
    if (!questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                           Translate(QStringLiteral("Czy napewno zapamiętać zmiany?"))))
        return;
    engine::Query& q = myDataBase->mySQL;
    try {
        // All names or none: a failure half-way must not leave some kinds renamed.
        engine::Transaction transaction(myDataBase->DatabaseFirma, {DictionaryTable()});
        q.close();
        q.setSql(QStringLiteral("UPDATE %1 SET OPIS = :PARAM0 WHERE IDSLOWNIK = :CODE AND KOD = :KEY")
                     .arg(DictionaryTable()));
        // Matched by KOD, the same way LoadVehicleKinds recognises these two kinds. The two sides
        // must change together.
        const std::pair<int, QLineEdit*> fixedKeys[] = {{3, rodzajMotocykl}, {4, rodzajMotorower}};
        for (const auto& [key, edit] : fixedKeys) {
            q.paramByName(QStringLiteral("PARAM0")).setAsString(edit->text());
            q.paramByName(QStringLiteral("CODE")).setAsString(VehicleKinds);
            q.paramByName(QStringLiteral("KEY")).setAsInteger(key);
            q.execSql();
        }
        q.setSql(QStringLiteral("UPDATE %1 SET OPIS = :PARAM0 WHERE IDSLOWNIK = :CODE AND UZUP1 = :PARAM1")
                     .arg(DictionaryTable()));
        for (int kind = FirstNamedKind; kind <= LastNamedKind; ++kind) {
            q.paramByName(QStringLiteral("PARAM0")).setAsString(rodz[kind - FirstNamedKind]->text());
            q.paramByName(QStringLiteral("CODE")).setAsString(VehicleKinds);
            // UZUP1 is a text column here, so the kind is passed as text: the field rodz[7]
            // updates the row where UZUP1 is "12".
            q.paramByName(QStringLiteral("PARAM1")).setAsString(QString::number(kind));
            q.execSql();
        }
        // Reached only after all updates have run. An EngineError jumps past it, and the
        // transaction object is destroyed uncommitted before the handler reports the error.
        transaction.commit();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 3101);
    }
}

// Needs a dictionary position other than the vehicle kinds, which its callers ensure through
// CanChangeEntries. It must run before the dialog is shown and before FillEntryStatement, which
// relies on the code set here.
void TfBiblioteka::SetUpEntryDialog() {
    TfEditBibliotekaAll& d = *fEditBibliotekaAll;
    const int position = CBSlownik->currentIndex();
    const Tdictionary& dictionary = Dictionaries[position];
    d.LOpisPola2->setText(Translate(QStringLiteral("Długość trasy")));
    // The one dialog serves all dictionaries, so the optional fields left from the previous use
    // are hidden before the ones needed now are shown. The casts give the list a single element
    // type.
    for (QWidget* w : {static_cast<QWidget*>(d.LOpisPola2), static_cast<QWidget*>(d.FUzup1),
                       static_cast<QWidget*>(d.czyVAT), static_cast<QWidget*>(d.LKilometry),
                       static_cast<QWidget*>(d.LProcenty)})
        w->hide();
    d.setWindowTitle(Translate(QString::fromUtf8(dictionary.Caption)));
    d.LOpisPola1->setText(Translate(QString::fromUtf8(dictionary.Label)));
    if (position == CostKindsPosition) {
        d.czyVAT->show();
    } else if (position == RoutesPosition) {
        d.LOpisPola2->show();
        d.FUzup1->show();
        d.LKilometry->show();
    } else if (position == VatRatesPosition) {
        d.LProcenty->show();
    }
    // The dialog reads this code to decide whether OPIS must be a VAT rate, and FillEntryStatement
    // stores it as IDSLOWNIK.
    d.DictionaryCode = DictionaryCode(position);
}

void TfBiblioteka::FillEntryStatement(TwriteStatement& Statement) {
    const TfEditBibliotekaAll& d = *fEditBibliotekaAll;
    Statement.SetText(QStringLiteral("IDSLOWNIK"), d.DictionaryCode);
    Statement.SetText(QStringLiteral("OPIS"), d.FOpis->text());
    // UZUP1 holds the VAT flag for cost kinds and the text of FUzup1 for the rest, even where that
    // field is hidden. Editing such an entry therefore writes back the UZUP1 that was loaded, and
    // a new one gets an empty text.
    Statement.SetText(QStringLiteral("UZUP1"), d.DictionaryCode == DictionaryCode(CostKindsPosition)
                                                   ? CostKindVatFlag(d.czyVAT->isChecked())
                                                   : d.FUzup1->text());
    Statement.SetText(QStringLiteral("UZUP2"), QString());
}

// Reopening loses the current record, and a changed OPIS can move the entry in the sort order, so
// it is found again by key.
void TfBiblioteka::ReopenAt(qint64 Key) {
    myDataBase->OpenDictionary();
    myDataBase->Locate(QStringLiteral("DBFSlowniki"), Key);
}

void TfBiblioteka::DodajButtonClick() {
    if (!CanChangeEntries())
        return;
    TfEditBibliotekaAll& d = *fEditBibliotekaAll;
    engine::Query& list = myDataBase->Query(QStringLiteral("DBFSlowniki"));
    // Copy differs from Add only in starting from the current record. Saving is the same, so a
    // copy becomes a new row with its own key.
    if (CopyMode) {
        const QString extra = list.fieldByName(QStringLiteral("UZUP1")).asString();
        d.FOpis->setText(list.fieldByName(QStringLiteral("OPIS")).asString());
        d.FUzup1->setText(extra);
        if (CBSlownik->currentIndex() == CostKindsPosition)
            d.czyVAT->setChecked(CostKindBooksVat(extra));
    } else {
        d.FOpis->clear();
        d.FUzup1->clear();
        // A new cost kind starts as booking VAT. For other dictionaries the box is hidden and its
        // state is not stored.
        d.czyVAT->setChecked(true);
    }
    SetUpEntryDialog();
    ui::host().execModal(d);
    // The dialog resets Accepted when it is shown, so closing it without saving ends here and
    // nothing is written.
    if (!d.Accepted)
        return;
    try {
        FillEntryStatement(myDataBase->Statement(QStringLiteral("DBFInsertSlowniki")));
        myDataBase->Statement(QStringLiteral("DBFInsertSlowniki")).Run();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 50);
        return;
    }
    // Selects the new entry in the grid by the key of the row just inserted.
    ReopenAt(myDataBase->Statement(QStringLiteral("DBFInsertSlowniki")).lastInsertKey());
}

// The empty check belongs here because DodajButtonClick reads the current record in copy mode,
// while a plain Add must work on an empty dictionary. The rights are checked there.
void TfBiblioteka::KopiujButtonClick() {
    if (!myDataBase || myDataBase->Query(QStringLiteral("DBFSlowniki")).isEmpty())
        return;
    CopyMode = true;
    DodajButtonClick();
    // Cleared once the dialog is done, so that the next plain Add starts with blank fields.
    CopyMode = false;
}

void TfBiblioteka::EdytujButtonClick() {
    if (!CanChangeEntries() || myDataBase->Query(QStringLiteral("DBFSlowniki")).isEmpty())
        return;
    TfEditBibliotekaAll& d = *fEditBibliotekaAll;
    engine::Query& list = myDataBase->Query(QStringLiteral("DBFSlowniki"));
    // Read before the dialog opens, since the key is needed twice afterwards: to address the
    // update and to find the entry again.
    const qint64 key = list.fieldByName(QStringLiteral("KOD")).asInteger();
    const QString extra = list.fieldByName(QStringLiteral("UZUP1")).asString();
    d.FOpis->setText(list.fieldByName(QStringLiteral("OPIS")).asString());
    d.FUzup1->setText(extra);
    SetUpEntryDialog();
    if (CBSlownik->currentIndex() == CostKindsPosition)
        d.czyVAT->setChecked(CostKindBooksVat(extra));
    // This class never sets the flag back, so after the first route edit the dialog also checks
    // lengths typed for added and copied routes.
    if (CBSlownik->currentIndex() == RoutesPosition)
        d.CheckRouteLength = true;
    ui::host().execModal(d);
    if (!d.Accepted)
        return;
    try {
        FillEntryStatement(myDataBase->Statement(QStringLiteral("DBFUpdateSlowniki")));
        // FillEntryStatement sets only the columns, so the key that picks the row has to be added
        // before Run.
        myDataBase->Statement(QStringLiteral("DBFUpdateSlowniki")).SetKeyInt(QStringLiteral("KOD"), key);
        myDataBase->Statement(QStringLiteral("DBFUpdateSlowniki")).Run();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 52);
        return;
    }
    ReopenAt(key);
}

void TfBiblioteka::UsunButtonClick() {
    if (!CanChangeEntries() || myDataBase->Query(QStringLiteral("DBFSlowniki")).isEmpty())
        return;
    const qint64 key =
        myDataBase->Query(QStringLiteral("DBFSlowniki")).fieldByName(QStringLiteral("KOD")).asInteger();
    // With the setting off, the short-circuit skips the question and the entry is deleted at once.
    if (ProgramConfig.pytajPrzedKasowaniem &&
        !questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                           Translate(QStringLiteral("Czy napewno usunąć zaznaczoną pozycję?"))))
        return;
    try {
        myDataBase->Statement(QStringLiteral("DBFDeleteSlowniki")).SetKeyInt(QStringLiteral("KOD"), key);
        myDataBase->Statement(QStringLiteral("DBFDeleteSlowniki")).Run();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 51);
        return;
    }
    // Reopened without Locate, because the key that was current no longer exists.
    myDataBase->OpenDictionary();
}

void TfBiblioteka::ZamknijButtonClick() {
    // Closing hides the window, and the hide event then closes the query through FormClose.
    close();
}
