/*
 * Builds the editor for a cost record and guards what the user may enter in it. The constructor
 * creates the controls in two columns, adds the follow-on choice to the bottom row, connects the
 * signals and binds the controls to the columns of koszty. After that the form reacts to events:
 * picking a cost kind sets the VAT tick, typing a fuel quantity sets the fuel tick, and the
 * follow-on target shows or hides the fuel kind. VatMarks is shared state that must stay parallel
 * to the items of fRODZWYD. SaveChecks normalises the numbers first, then refuses at the first
 * field that fails.
 */
#include "editors/uKoszty.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uProgramConfig.h"
#include "editors/uAmountChain.h"
#include "editors/uBiblioteka.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

// Null until code elsewhere assigns it; the constructor does not register the new form here.
TfKoszty* fKoszty = nullptr;

namespace {

// Shared by the amount rows, the fuel quantity and the odometer, so changing it alters all of
// those fields together.
constexpr int CostNumberLength = 18;

// A key that edits the text of a line edit: a character, or deleting, cutting or pasting.
bool editsText(const QKeyEvent& Key) {
    // Arrow and function keys carry no text and so do not count as editing. Tab does carry a text,
    // so it is excluded by name, which keeps focus movement working. The shortcuts are tested
    // separately because a key such as Delete or a paste combination need not carry a text on
    // every platform.
    return (!Key.text().isEmpty() && Key.key() != Qt::Key_Tab && Key.key() != Qt::Key_Backtab) ||
           Key.matches(QKeySequence::Paste) || Key.matches(QKeySequence::Cut) ||
           Key.matches(QKeySequence::Delete) || Key.key() == Qt::Key_Backspace;
}

} // namespace

// The order of the calls matters: it sets the order of the rows, and several helpers take a
// control made earlier. BindColumns comes last because its list copies the control pointers, which
// must all be set by then.
TfKoszty::TfKoszty()
    : TeditorBase(QStringLiteral("fKoszty"), QStringLiteral("Koszt"),
                  QStringLiteral("Informacje o koszcie")) {
    // --- what was bought, when, for which vehicle, and for how much
    fDATA = AddDate(QStringLiteral("fDATA"), QStringLiteral("DTPDATA"),
                    QStringLiteral("Data powstania kosztu"), true, FirstColumn);
    fNRREJ = AddLookup(QStringLiteral("fNRREJ"), QStringLiteral("Wskaż pojazd"), &TmyDataBase::DSnrrej,
                       QStringLiteral("IDPOJAZD"), QStringLiteral("NRREJ"), FirstColumn);
    // An optional link to a road card. SpeedButton7 clears it, and its binding below uses -1 for
    // no card, unlike fCK and fRODZAJPLAT, which use 0.
    fIDDROGOWA = AddLookup(QStringLiteral("fIDDROGOWA"), QStringLiteral("Koszt z karty drogowej"),
                           &TmyDataBase::DSDrogowe, QStringLiteral("IDDROGOWA"), QStringLiteral("NRKARTY"),
                           FirstColumn);
    SpeedButton7 = AddClearButton(fIDDROGOWA, QStringLiteral("SpeedButton7"),
                                  QStringLiteral("Nie wskazuj żadnej karty drogowej"));
    // This call names no dictionary; the items come from reloadRODZWYD, which reads RDWYD.
    fRODZWYD =
        AddDictionaryCombo(QStringLiteral("fRODZWYD"), QStringLiteral("Rodzaj wydatku"), 0, FirstColumn);
    // The callback refreshes two things: the kinds together with their VAT marks, and the lookup
    // of VAT rates behind stawkaVAT. Dropping the second call would leave the rate list as it was
    // before the dictionary was opened.
    OpenSlowniki1 =
        AddDictionaryButton(fRODZWYD, QStringLiteral("OpenSlowniki1"), QStringLiteral("RDWYD"), [this] {
            reloadRODZWYD();
            myDataBase->RefreshVatRateLookup();
        });
    fNAZWATOWAR = AddText(QStringLiteral("fNAZWATOWAR"), QStringLiteral("Nazwa towaru"), 0, FirstColumn);
    // Fills in the four control pointers passed to it and returns the chain that ties them
    // together. SaveChecks later hands that chain to CheckAmountFields, so Amounts must be kept.
    Amounts = AddAmountRows(
        fWARTNETTO, stawkaVAT, fWARTVAT, fWARTBRUTTO,
        {QStringLiteral("fWARTNETTO"), QStringLiteral("fWARTVAT"), QStringLiteral("fWARTBRUTTO")},
        CostNumberLength, FirstColumn);
    fCZYVAT = AddCheck(QStringLiteral("fCZYVAT"), QStringLiteral("Czy księgować VAT?"), FirstColumn);
    fCZYVAT->setToolTip(QStringLiteral("Zaznacz to pole jeśli VAT dla tego wydatku ma być księgowany"));

    // --- how it was paid and who is behind it
    fIDKARTY =
        AddLookup(QStringLiteral("fIDKARTY"), QStringLiteral("Karta paliwowa"), &TmyDataBase::DSKartyPaliwowe,
                  QStringLiteral("IDKARTY"), QStringLiteral("OPIS"), SecondColumn);
    SpeedButton2 = AddClearButton(fIDKARTY, QStringLiteral("SpeedButton2"),
                                  QStringLiteral("Nie wskazuj żadnej karty paliwowej"));
    fISFUEL = AddCheck(QStringLiteral("fISFUEL"), QStringLiteral("Dotyczy zakupu paliwa"), SecondColumn);
    fISFUEL->setToolTip(QStringLiteral("Zaznacz to pole jeśli koszt dotyczy zakupu paliwa"));
    fFUEL = AddNumber(QStringLiteral("fFUEL"), QStringLiteral("Ilość paliwa"), TnumberFormat::Money,
                      CostNumberLength, SecondColumn);
    AddNote(fFUEL, QStringLiteral("LLitrow"), QStringLiteral("Litrów"));
    fCK = AddLookup(QStringLiteral("fCK"), QStringLiteral("CK"), &TmyDataBase::DSCK, QStringLiteral("KOD"),
                    QStringLiteral("OPIS"), SecondColumn);
    fCK->setToolTip(QStringLiteral("Centrum Kosztów (Miejsce powstawania kosztów)"));
    SetKeyRole(fCK, TkeyRole::None);
    OpenSlowniki2 = AddDictionaryButton(fCK, QStringLiteral("OpenSlowniki2"), QStringLiteral("CKKOD"),
                                        [] { myDataBase->RefreshCostCentreLookup(); });
    SpeedButton5 = AddClearButton(fCK, QStringLiteral("SpeedButton5"),
                                  QStringLiteral("Nie wskazuj żadnego centrum kosztowego"));
    // Takes the vehicle lookup, so fNRREJ has to exist already. It also sets SpeedButton3, the
    // button that clears the driver.
    fIDKIEROWCY = AddDriverLookup(fNRREJ, QStringLiteral("SpeedButton3"), SpeedButton3, SecondColumn);

    // --- the cost document itself
    LDokument = AddHeading(QStringLiteral("LDokument"), QStringLiteral("Dokument kosztowy:"), SecondColumn);
    fDATAWYSTAW = AddDate(QStringLiteral("fDATAWYSTAW"), QStringLiteral("DTPDATAWYSTAW"),
                          QStringLiteral("Data wystawienia"), false, SecondColumn);
    fDATAWYSTAW->setToolTip(QStringLiteral("Data wystawienia dokumenty kosztowego"));
    fNRDOKUMENT = AddText(QStringLiteral("fNRDOKUMENT"), QStringLiteral("Numer dokumentu"), 0, SecondColumn);
    fNRDOKUMENT->setToolTip(QStringLiteral("Numer dokumentu / faktury"));
    fRODZAJPLAT = AddLookup(QStringLiteral("fRODZAJPLAT"), QStringLiteral("Rodzaj płatności"),
                            &TmyDataBase::DSRodzajPlatnosci, QStringLiteral("KOD"), QStringLiteral("OPIS"),
                            SecondColumn);
    SpeedButton1 = AddClearButton(fRODZAJPLAT, QStringLiteral("SpeedButton1"),
                                  QStringLiteral("Nie wskazuj żadnego rodzaju płatności"));
    fLICZNIK = AddNumber(QStringLiteral("fLICZNIK"), QStringLiteral("Stan licznika w trakcie zakupu"),
                         TnumberFormat::Money, CostNumberLength, SecondColumn);
    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Ilość towaru / inne"), 0, SecondColumn);
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));

    // --- the follow-on choice, left of the buttons
    dodaj = ui::namedCheckBox(this, QStringLiteral("dodaj"), QStringLiteral("Dodaj powyższe dane do"));
    dodaj->setToolTip(QStringLiteral("Dodaj powyższe dane do wskazanego rejestru z listy obok"));
    dodajDo = new QComboBox(this);
    dodajDo->setObjectName(QStringLiteral("dodajDo"));
    // The order must match TfollowOn, because dodajDoChange compares the current index with its
    // enumerators: index 3, for example, is both the fourth text here and ToFuelLogKm. Insert or
    // move an item only together with the enum.
    dodajDo->addItems({QStringLiteral("rejestru napraw"), QStringLiteral("zużycia paliwa - ciągłe"),
                       QStringLiteral("rejestr opon"), QStringLiteral("zużycia paliwa - km"),
                       QStringLiteral("zużycia paliwa - mth")});
    dodajDo->setToolTip(QStringLiteral("Wskaż rejestr docelowy, do którego dodać dane"));
    rPaliwaLabel = new QLabel(QStringLiteral("Rodzaj paliwa:"), this);
    rPaliwaLabel->setObjectName(QStringLiteral("rPaliwaLabel"));
    rPaliwaCombo = new QComboBox(this);
    rPaliwaCombo->setObjectName(QStringLiteral("rPaliwaCombo"));
    rPaliwaCombo->addItems({QStringLiteral("Paliwo płynne"), QStringLiteral("Gaz LPG")});
    // Hidden by hand because the combo starts at index 0, the repairs, and dodajDoChange is
    // connected only later, so it does not run for that first selection.
    rPaliwaLabel->hide();
    rPaliwaCombo->hide();
    for (QWidget* control : {static_cast<QWidget*>(dodaj), static_cast<QWidget*>(dodajDo),
                             static_cast<QWidget*>(rPaliwaLabel), static_cast<QWidget*>(rPaliwaCombo)})
        BottomRow->addWidget(control);
    // The label is left out of this list because it takes no keyboard input.
    for (QWidget* control :
         {static_cast<QWidget*>(dodaj), static_cast<QWidget*>(dodajDo), static_cast<QWidget*>(rPaliwaCombo)})
        SetKeyRole(control, TkeyRole::SaveCancel);

    // The activated signal comes only from a choice by the user. Setting the kind from code
    // therefore leaves the VAT tick alone, and a stored CZYVAT is not overridden when a record is
    // loaded.
    connect(fRODZWYD, &QComboBox::activated, this, &TfKoszty::fRODZWYDChange);
    // Unlike activated, textChanged also fires when code sets the text, which is why fFUELChange
    // has to ask Filling() first.
    connect(fFUEL, &QLineEdit::textChanged, this, &TfKoszty::fFUELChange);
    connect(dodajDo, &QComboBox::currentIndexChanged, this, &TfKoszty::dodajDoChange);
    // One entry for each stored column. The VAT rate stawkaVAT and the controls of the bottom row
    // are absent, so their values are not part of the bound record. A new field needs both a
    // control above and an entry here.
    BindColumns(
        QStringLiteral("koszty"),
        {{.Column = QStringLiteral("IDPOJAZD"), .Kind = TbindingKind::Key, .Control = fNRREJ},
         {.Column = QStringLiteral("DATA"), .Kind = TbindingKind::Date, .Control = fDATA},
         {.Column = QStringLiteral("RODZWYD"), .Kind = TbindingKind::DictionaryText, .Control = fRODZWYD},
         {.Column = QStringLiteral("NAZWATOWAR"), .Kind = TbindingKind::Text, .Control = fNAZWATOWAR},
         {.Column = QStringLiteral("NRDOKUMENT"), .Kind = TbindingKind::Text, .Control = fNRDOKUMENT},
         {.Column = QStringLiteral("WARTNETTO"), .Kind = TbindingKind::Number, .Control = fWARTNETTO},
         {.Column = QStringLiteral("WARTVAT"), .Kind = TbindingKind::Number, .Control = fWARTVAT},
         {.Column = QStringLiteral("WARTBRUTTO"), .Kind = TbindingKind::Number, .Control = fWARTBRUTTO},
         {.Column = QStringLiteral("UWAGI"), .Kind = TbindingKind::Text, .Control = fUWAGI},
         {.Column = QStringLiteral("CZYVAT"),
          .Kind = TbindingKind::Flag,
          .Control = fCZYVAT,
          .Unticked = QStringLiteral("N")},
         {.Column = QStringLiteral("DATAWYSTAW"), .Kind = TbindingKind::Date, .Control = fDATAWYSTAW},
         {.Column = QStringLiteral("RODZAJPLAT"),
          .Kind = TbindingKind::Key,
          .Control = fRODZAJPLAT,
          .None = 0},
         {.Column = QStringLiteral("IDKARTY"), .Kind = TbindingKind::TextKey, .Control = fIDKARTY},
         {.Column = QStringLiteral("LICZNIK"), .Kind = TbindingKind::Number, .Control = fLICZNIK},
         {.Column = QStringLiteral("IDKIEROWCY"), .Kind = TbindingKind::TextKey, .Control = fIDKIEROWCY},
         {.Column = QStringLiteral("ISFUEL"), .Kind = TbindingKind::Flag, .Control = fISFUEL},
         {.Column = QStringLiteral("FUEL"),
          .Kind = TbindingKind::Number,
          .Control = fFUEL,
          .Null = QStringLiteral("0")},
         {.Column = QStringLiteral("CK"), .Kind = TbindingKind::Key, .Control = fCK, .None = 0, .Null = 0},
         {.Column = QStringLiteral("IDDROGOWA"),
          .Kind = TbindingKind::Key,
          .Control = fIDDROGOWA,
          .None = -1,
          .Null = -1}});
}

void TfKoszty::FormShow() {
    // The setting is read again at each showing, so a change to RodzajKosztuRO takes effect the
    // next time the form opens.
    TeditorBase::FormShow();
    // With the kind read-only its edit menu goes too, so nothing can be pasted into it.
    fRODZWYD->lineEdit()->setContextMenuPolicy(ProgramConfig.RodzajKosztuRO ? Qt::PreventContextMenu
                                                                            : Qt::DefaultContextMenu);
}

void TfKoszty::reloadRODZWYD() {
    // Passing VatMarks lets the items and their marks be refilled in one go. If only one of them
    // were reloaded, fRODZWYDChange would pair a kind with the mark of another.
    ReloadDictionaryCombo(fRODZWYD, QStringLiteral("RDWYD"), &VatMarks);
}

void TfKoszty::dodajDoChange() {
    // Indexes 1, 3 and 4 are fuel logs and show the fuel kind; repairs (0), tyres (2) and no
    // selection (-1) hide it.
    const int target = dodajDo->currentIndex();
    const bool fuelLog = target == ToFuelLog || target == ToFuelLogKm || target == ToFuelLogMth;
    rPaliwaLabel->setVisible(fuelLog);
    rPaliwaCombo->setVisible(fuelLog);
}

// A kind picked from the list decides whether its VAT is booked; a typed text changes nothing.
void TfKoszty::fRODZWYDChange(int Index) {
    // An index outside VatMarks, such as -1 or any index while the list is still empty, leaves the
    // tick as it is.
    if (Index >= 0 && Index < VatMarks.size())
        fCZYVAT->setChecked(CostKindBooksVat(VatMarks.at(Index)));
}

void TfKoszty::fFUELChange() {
    // While the form is being filled, the stored ISFUEL has to stand, even if it disagrees with
    // the quantity.
    if (Filling())
        return;
    bool number = false;
    // There are three outcomes: text that does not read as a number unticks the box, a quantity
    // above zero such as 12.5 ticks it, and zero or less leaves it unchanged. A user can thus tick
    // the box by hand with the quantity at 0.
    const double quantity = fFUEL->value(&number);
    if (!number)
        fISFUEL->setChecked(false);
    else if (quantity > 0)
        fISFUEL->setChecked(true);
}

bool TfKoszty::eventFilter(QObject* Watched, QEvent* Event) {
    // With the setting on and the list closed, a cost kind can only be picked, not typed.
    if (Watched == fRODZWYD && Event->type() == QEvent::KeyPress && ProgramConfig.RodzajKosztuRO &&
        !fRODZWYD->view()->isVisible()) {
        const auto& key = *static_cast<QKeyEvent*>(Event);
        // Enter and Esc usually carry a control character as their text, so editsText would count
        // them as typing. They are let through for the base class to handle.
        const bool enterOrEsc =
            key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Escape;
        // Returning true swallows the key before the combo sees it. Keys that do not edit, such as
        // the arrows, go on and can still change the selection.
        if (!enterOrEsc && editsText(key))
            return true;
    }
    return TeditorBase::eventFilter(Watched, Event);
}

bool TfKoszty::SaveChecks() {
    // Both run before any check, so these fields are normalised even when the save is then
    // refused.
    NormalizeNumber(fLICZNIK);
    NormalizeNumber(fFUEL);
    // The conditions stop at the first failure, so the user gets one message at a time: with a bad
    // cost date and no vehicle, only the date is reported.
    if (!CheckRequiredDate(fDATA, QStringLiteral("Niepoprawny format daty powstania kosztu. Popraw pole")) ||
        !CheckLookup(fNRREJ, QStringLiteral("Nie wskazano pojazdu. Popraw pole")) ||
        !CheckOptionalDate(
            fDATAWYSTAW,
            QStringLiteral("Niepoprawny format daty wystawienia dokumentu kosztowego. Popraw pole")))
        return false;
    // The odometer is a number by now: this only writes it in its general form.
    CheckNumber(fLICZNIK, QString());
    if (!CheckAmountFields(*Amounts))
        return false;
    // Only the success of the parse matters; the quantity itself is thrown away and the remark is
    // stored as typed. This check applies only with poleInneJestLiczba switched on.
    double quantity = 0;
    if (ProgramConfig.poleInneJestLiczba && !ParseLeadingNumber(fUWAGI->text(), quantity))
        return Refuse(
            QStringLiteral("Pole \"Ilość towaru / inne\" powinno w pierwszych znakach zawierać liczbę"),
            fUWAGI);
    return true;
}
