/*
 * Lets an administrator empty a chosen set of data, pack the company's tables, and open or clear
 * the program's error log. FormCreate builds ClearList and fills the combo box from it in the same
 * order. The clear button finds the chosen entry again by its caption, and ClearEntry picks the
 * way of emptying by the entry's kind. The destructive clearing actions ask first, and the outcome
 * is told through the shared information form.
 */
#include "core/uAdministracjaBaza.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uQuestionForm.h"
#include "core/uRegisterData.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/Host.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

TfAdministracjaBaza* fAdministracjaBaza = nullptr;

namespace {

// The cast relies on the page having a QVBoxLayout, so a page with another layout must not be
// passed.
void addToPage(QWidget* Page, QWidget* Control) {
    static_cast<QVBoxLayout*>(Page->layout())->addWidget(Control);
}

// Translates the text itself, so callers pass the untranslated wording.
void tell(const QString& Text) {
    infoForm->ShowInfo(Translate(QStringLiteral("Informacja")), Translate(Text));
}

} // namespace

TfAdministracjaBaza::TfAdministracjaBaza()
    : TplainDialog(QStringLiteral("fAdministracjaBaza"), QStringLiteral("Administracja bazą danych"),
                   QStringLiteral("Administracja bazą danych")) {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    zarz = NewPage(QStringLiteral("zarz"));
    pack = NewPage(QStringLiteral("pack"));
    log = NewPage(QStringLiteral("log"));
    PageControl1->addTab(zarz, QStringLiteral("Zarządzanie zbiorami"));
    PageControl1->addTab(pack, QStringLiteral("Optymalizacja bazy"));
    PageControl1->addTab(log, QStringLiteral("Log błędów"));

    tabela = new QComboBox(zarz);
    tabela->setObjectName(QStringLiteral("tabela"));
    tabela->setMinimumWidth(320);
    SpeedButton4 =
        ui::namedSpeedButton(zarz, QStringLiteral("SpeedButton4"), QStringLiteral("Wyczyść zbiór"));
    SpeedButton6 = ui::namedSpeedButton(pack, QStringLiteral("SpeedButton6"),
                                        QStringLiteral("&Optymalizuj zbiory bazy danych"));
    SpeedButton5 = ui::namedSpeedButton(log, QStringLiteral("SpeedButton5"),
                                        QStringLiteral("&Otwórz log błędów programu"));
    SpeedButton3 = ui::namedSpeedButton(log, QStringLiteral("SpeedButton3"),
                                        QStringLiteral("&Czyść log błędów programu"));
    for (ui::SpeedButton* button : {SpeedButton4, SpeedButton6, SpeedButton5, SpeedButton3})
        button->setFixedSize(260, 30);
    addToPage(zarz, tabela);
    addToPage(zarz, SpeedButton4);
    addToPage(pack, SpeedButton6);
    addToPage(log, SpeedButton5);
    addToPage(log, SpeedButton3);
    // The stretch comes after the controls and takes up the spare height, keeping them at the top
    // of each page.
    for (QWidget* page : {zarz, pack, log})
        static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
    AddBody(PageControl1, 1);
    SpeedButton1 = AddButton(QStringLiteral("SpeedButton1"), QStringLiteral("  &Ok   "), 89, true);
    setMinimumSize(420, 280);

    connect(SpeedButton4, &QAbstractButton::clicked, this, &TfAdministracjaBaza::SpeedButton4Click);
    connect(SpeedButton6, &QAbstractButton::clicked, this, &TfAdministracjaBaza::SpeedButton6Click);
    connect(SpeedButton5, &QAbstractButton::clicked, this, &TfAdministracjaBaza::SpeedButton5Click);
    connect(SpeedButton3, &QAbstractButton::clicked, this, &TfAdministracjaBaza::SpeedButton3Click);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfAdministracjaBaza::SpeedButton1Click);
    // Comes last because it fills tabela, which must exist by then.
    FormCreate();
}

void TfAdministracjaBaza::FormCreate() {
    using K = TclearKind;
    // The position serves only for sorting and is not kept in ClearList.
    struct Tplaced {
        TclearEntry Entry;
        int Position;
    };
    // The registers in their order, the company data after the rates, then the dictionaries.
    QList<Tplaced> entries{
        {{{QStringLiteral("firma.DB")}, Translate(QStringLiteral("Dane Firmy")), K::Company},
         CompanyEntryPosition}};
    // A register without a caption is not offered for clearing. One that lists no tables of its
    // own for it is cleared through its single Table.
    for (const TregisterData& r : RegisterData())
        if (r.Clear.Caption)
            entries.append({{r.Clear.Tables.isEmpty() ? QStringList{r.Table} : r.Clear.Tables,
                             Translate(QString::fromUtf8(r.Clear.Caption)), K::Table},
                            r.Clear.Position});
    // The sort is stable, so entries with equal positions keep the order in which they were added:
    // positions 2, 1, 2 of A, B, C come out as B, A, C. The company entry was added first and so
    // precedes a register of the same position.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Tplaced& a, const Tplaced& b) { return a.Position < b.Position; });
    // Emptied first, as is the combo box below, so that running this again does not double the
    // entries.
    ClearList.clear();
    for (const Tplaced& placed : std::as_const(entries))
        ClearList.append(placed.Entry);
    // Dictionaries are appended after the sort and thus stay at the end, in the order of the
    // calls. Targets holds the dictionary's code here, not a table name. The caption is read as
    // UTF-8 because of its Polish letters.
    const auto dictionary = [this](const char* Caption, const char* Code) {
        ClearList.append({{QString::fromLatin1(Code)}, Translate(QString::fromUtf8(Caption)), K::Dictionary});
    };
    dictionary("Słowniki -> Cele wyjazdów", "CELWY");
    dictionary("Słowniki -> Rodzaje wydatków", "RDWYD");
    dictionary("Słowniki -> Trasy", "TRASY");
    dictionary("Słowniki -> Stawki VAT", "STVAT");
    dictionary("Słowniki -> Rodzaje dokumentów", "RDDOK");
    dictionary("Słowniki -> Rodzaje wyposażenia", "RDWYP");
    dictionary("Słowniki -> Rodzaje terminów", "RTERM");
    dictionary("Słowniki -> Rodzaje prac", "RPRAC");
    dictionary("Słowniki -> Kontrahenci", "KONTR");
    dictionary("Słowniki -> Rodzaje opon", "RODOP");
    dictionary("Słowniki -> Rozmiary opon", "ROZOP");
    dictionary("Słowniki -> Numer Floty", "FLOTA");
    dictionary("Słowniki -> Centra Kosztów", "CKKOD");
    dictionary("Słowniki -> Typy zadań", "TYPZA");
    dictionary("Słowniki -> Rodzaje paliw", "RDPAL");
    dictionary("Słowniki -> Stacje paliw", "PMIEJ");
    tabela->clear();
    for (const TclearEntry& entry : std::as_const(ClearList))
        tabela->addItem(entry.Caption);
}

// The selection is reset on showing rather than on creation, so a reopened dialog does not still
// point at the set chosen last time.
void TfAdministracjaBaza::showEvent(QShowEvent* Event) {
    TplainDialog::showEvent(Event);
    FormShow();
}

void TfAdministracjaBaza::FormShow() {
    tabela->setCurrentIndex(0);
    PageControl1->setCurrentWidget(zarz);
}

// Returns false after reporting the error here, so the caller adds no message of its own. Only
// engine errors are caught; other exceptions pass through.
bool TfAdministracjaBaza::ClearEntry(const TclearEntry& Entry) {
    try {
        switch (Entry.Kind) {
        case TclearKind::Table: {
            // One transaction spans all tables of the entry, and commit is reached only when each
            // has been emptied. A failure at the second of two tables therefore leaves the first
            // one's clearing uncommitted.
            engine::Transaction transaction(myDataBase->DatabaseFirma, Entry.Targets);
            for (const QString& table : Entry.Targets) {
                // The same table object serves every table, so its name must be set before each
                // call.
                myDataBase->emptyTable.setTableName(table);
                myDataBase->emptyTable.emptyTable();
            }
            transaction.commit();
            break;
        }
        case TclearKind::Company:
            myDataBase->emptyFirma.Run();
            break;
        case TclearKind::Dictionary:
            // The code must be set before Run, since it is what limits the clearing to one
            // dictionary.
            myDataBase->emptySlownik.SetKeyText(QStringLiteral("IDSLOWNIK"), Entry.Targets.constFirst());
            myDataBase->emptySlownik.Run();
            break;
        }
        return true;
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 300);
        return false;
    }
}

// Nothing is touched until the question has been answered with yes.
void TfAdministracjaBaza::SpeedButton4Click() {
    if (!questionForm->Ask(
            Translate(QStringLiteral("Pytanie")),
            Translate(QStringLiteral("Czy napewno trwale usunąć wszystkie dane z zaznaczonej "
                                     "tabeli? Upewnij się, czy w tej chwili nikt nie pracuje na "
                                     "bazie."))))
        return;
    // The caption is the key, so captions must differ: with two alike, the first entry would be
    // cleared whichever was chosen.
    for (const TclearEntry& entry : std::as_const(ClearList))
        if (entry.Caption == tabela->currentText()) {
            // The caption was translated when the list was built, so it is joined here to the
            // translated ending instead of going through tell, which would translate the whole
            // sentence.
            if (ClearEntry(entry))
                infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                                   entry.Caption + QLatin1Char(' ') +
                                       Translate(QStringLiteral("został wyczyszczony.")));
            return;
        }
}

// Stops at the first table that cannot be packed: later ones are not tried, earlier ones stay
// packed. The password is read once for all tables.
bool TfAdministracjaBaza::PackCompanyTables() {
    const QString password = ReadDbPasswordOf();
    for (const QString& table : TableNames)
        if (!myDataBase->PackTable(myDataBase->CompanyDatabasePath, table, password))
            return false;
    return true;
}

// Packing runs while the message is being chosen, so the user hears nothing before it has ended.
// One failed table is enough for the second message.
void TfAdministracjaBaza::SpeedButton6Click() {
    tell(PackCompanyTables()
             ? QStringLiteral("Optymalizacja zakończyła się powodzeniem")
             : QStringLiteral("Nie wszystkie tabele udało się zoptymalizować. Upewnij się czy "
                              "żaden z użytkowników nie pracuje z bazą danych i spróbuj "
                              "ponownie."));
}

void TfAdministracjaBaza::SpeedButton5Click() {
    // A missing log file is the normal state before any error was logged, so it is told as an
    // empty log and not opened.
    if (!QFileInfo::exists(ErrorLogFileName())) {
        tell(QStringLiteral("Log błędów jest pusty"));
        return;
    }
    OpenDocumentOrTell(ErrorLogFileName());
}

void TfAdministracjaBaza::SpeedButton3Click() {
    if (!questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                           Translate(QStringLiteral("Czy wyczyścić log błędów programu?"))))
        return;
    // A log that cannot be written (no folder yet) is left as it is without a word.
    if (ClearErrorLog())
        tell(QStringLiteral("Log błędów programu został wyczyszczony."));
}

void TfAdministracjaBaza::SpeedButton1Click() {
    close();
}
