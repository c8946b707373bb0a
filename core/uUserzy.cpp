/*
 * Shows the accounts of the open company and their numbered rights, and writes changes to both
 * tables as they are made. A showing starts on the users page with a freshly read list; turning to
 * the rights page takes over the grid's current account and loads its stored rights into the
 * boxes. From then on a click on a box goes through SetRight at once, while Loading marks the
 * changes that the window makes itself. Adding and editing share the fUserEdit dialog, and adding
 * and deleting write the account and its rights in one transaction.
 */
#include "core/uUserzy.h"

#include "core/uRights.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uPasswordDigest.h"
#include "core/uQuestionForm.h"
#include "core/uRegisterData.h"
#include "core/uResourceTranslator.h"
#include "core/uUserEdit.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Host.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

TfUserzy* fUserzy = nullptr;

namespace {

// Compared exactly, case included. This account is shown with all boxes ticked and locked, without
// reading its rows, and it cannot be deleted.
const QString AdminAccount = QStringLiteral("ADMIN");
// Adding and deleting an account write to both of these tables, so both are named to the
// transaction.
const QStringList AccountTables{QStringLiteral("userzy.DB"), QStringLiteral("uprawnienia.DB")};
// A new account holds every right but administration.
constexpr int FirstGrantedRight = 1;

// A row of the rights table: the right to view and the right to change (-1: none).
struct TrightRow {
    QString Caption;
    int Read;
    int Write;
    int Position;
};

// The registers' rows in their order, and the reports' row, which has no register, after the work orders.
QList<TrightRow> RightRows() {
    // The reports' row goes in first, and the stable sort keeps rows of equal position in their
    // order of insertion. With registers at 11, 12 and 13 the result is 11, reports (12), register
    // 12, register 13.
    QList<TrightRow> rows{{QStringLiteral("Raporty"), Right::Reports, -1, TfUserzy::ReportsRowPosition}};
    for (const TregisterData& r : RegisterData())
        if (r.Rights.Caption)
            rows.append({QString::fromUtf8(r.Rights.Caption), r.ViewRight, r.ModifyRight, r.Rights.Position});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TrightRow& a, const TrightRow& b) { return a.Position < b.Position; });
    return rows;
}
// The column "Dostęp": rights that stand alone.
struct TsingleRight {
    const char* Caption;
    int Number;
};
constexpr TsingleRight SingleRights[] = {
    {"Opcje programu", Right::Options},          {"Sprawdzanie terminów i magazynu", Right::DeadlineCheck},
    {"Tabela odległości", Right::DistanceTable}, {"Notatnik", Right::Notes},
    {"Uruchamianie dodatków", Right::RunAddOns}, {"Instalowanie dodatków", Right::InstallAddOns},
    {"Planowanie podróży", Right::TripPlanning},
};
// Never shown: the timetable page and trip planning do not exist.
constexpr int NeverShownRights[] = {Right::TimetableView, Right::TimetableModify, Right::TripPlanning};
// Hidden at every showing: granted only with a new account.
constexpr int NewAccountOnlyRights[] = {Right::DistanceTable, Right::RunAddOns, Right::InstallAddOns};

// Guards the indexes into cb and RightLabel, which both have Right::Count elements. It also turns
// away the -1 that stands for a missing right.
constexpr bool IsRight(int Number) {
    return Number >= 0 && Number < Right::Count;
}
// Number takes the right's number out of an element, so one check serves both the plain number
// lists and the captioned rights.
template <typename T, std::size_t N, typename NumberOf>
constexpr bool AllRights(const T (&Rights)[N], NumberOf Number) {
    for (const T& r : Rights)
        if (!IsRight(Number(r)))
            return false;
    return true;
}
constexpr int Itself(int Number) {
    return Number;
}
// The numbers in these lists index cb and RightLabel with no check at run time, so a number out of
// range has to stop the build here.
static_assert(AllRights(SingleRights, [](const TsingleRight& s) { return s.Number; }));
static_assert(AllRights(NeverShownRights, Itself) && AllRights(NewAccountOnlyRights, Itself));

// The engine's error, or the failure of the password digest (no random bytes).
void ShowWriteError(const std::runtime_error& e, int Code) {
    if (const auto* engineError = dynamic_cast<const engine::EngineError*>(&e))
        ShowDatabaseError(*engineError, true, Code);
    else
        ShowDatabaseError(QString::fromUtf8(e.what()), true, Code);
}

// The page's buttons keep at least their designed size when the row is laid out.
ui::SpeedButton* addButton(QWidget* parent, const QString& name, const QString& caption) {
    ui::SpeedButton* button = ui::namedSpeedButton(parent, name, caption);
    button->setMinimumSize(89, 30);
    return button;
}

} // namespace

TfUserzy::TfUserzy()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      PageControl1(new QTabWidget(this)) {
    setObjectName(QStringLiteral("fUserzy"));
    setWindowTitle(QStringLiteral("Zarządzanie użytkownikami"));
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = BuildUsersPage();
    TabSheet2 = BuildRightsPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("Użytkownicy"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Uprawnienia"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageControl1);
    // Connected only after both pages are in, because adding the first tab already emits
    // currentChanged.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfUserzy::PageControl1Change);
    // Has to follow BuildRightsPage, which creates the boxes and fills RightLabel; ShowRight uses
    // both without a check.
    for (int n : NeverShownRights)
        ShowRight(n, false);
    setFixedSize(560, 540);
}

QWidget* TfUserzy::BuildUsersPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    UserzyGRID = new ui::DBGrid(page);
    UserzyGRID->setObjectName(QStringLiteral("UserzyGRID"));
    UserzyGRID->setColumns({{QStringLiteral("NAZWA"), QStringLiteral("ID Użytkownika"), 160},
                            {QStringLiteral("OPIS"), QStringLiteral("Opis"), 330}});
    UserzyGRID->horizontalHeader()->setStretchLastSection(true);
    SBDodaj = addButton(page, QStringLiteral("SBDodaj"), QStringLiteral("Dodaj"));
    SBEdytuj = addButton(page, QStringLiteral("SBEdytuj"), QStringLiteral("Edytuj"));
    SBUsun = addButton(page, QStringLiteral("SBUsun"), QStringLiteral("Usuń"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Dodajpozycje1 = ui::namedMenuAction(PopupMenu1, QStringLiteral("Dodajpozycje1"),
                                        QStringLiteral("Dodaj pozycję"), Qt::Key_Insert);
    Edytujpozycje1 = ui::namedMenuAction(PopupMenu1, QStringLiteral("Edytujpozycje1"),
                                         QStringLiteral("Edytuj pozycję"), Qt::Key_F2);
    Usunpozycje1 = ui::namedMenuAction(PopupMenu1, QStringLiteral("Usunpozycje1"),
                                       QStringLiteral("Usuń pozycję"), Qt::Key_Delete);
    // Actions that sit only in a popup menu do not react to their keys. Adding them to the grid as
    // well makes Insert, F2 and Delete work while the menu is closed.
    UserzyGRID->addActions(PopupMenu1->actions());
    UserzyGRID->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the grid the requested position is in viewport coordinates, so it
    // is mapped from the viewport. Mapping from the grid itself would shift the menu by the header
    // and frame.
    connect(UserzyGRID, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(UserzyGRID->viewport()->mapToGlobal(at)); });

    connect(SBDodaj, &QAbstractButton::clicked, this, &TfUserzy::SBDodajClick);
    connect(SBEdytuj, &QAbstractButton::clicked, this, &TfUserzy::SBEdytujClick);
    connect(SBUsun, &QAbstractButton::clicked, this, &TfUserzy::SBUsunClick);
    connect(Dodajpozycje1, &QAction::triggered, this, &TfUserzy::SBDodajClick);
    connect(Edytujpozycje1, &QAction::triggered, this, &TfUserzy::SBEdytujClick);
    connect(Usunpozycje1, &QAction::triggered, this, &TfUserzy::SBUsunClick);
    connect(UserzyGRID, &QAbstractItemView::doubleClicked, this, &TfUserzy::SBEdytujClick);
    connect(UserzyGRID, &ui::DBGrid::enterPressed, this, &TfUserzy::SBEdytujClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SBDodaj);
    buttons->addWidget(SBEdytuj);
    buttons->addWidget(SBUsun);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(UserzyGRID);
    layout->addLayout(buttons);
    return page;
}

QWidget* TfUserzy::BuildRightsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    // Object names follow the order of the calls: the first label made becomes Label1, the next
    // Label2 and so on. A label added in between renames those after it.
    int labelNumber = 1;
    auto label = [&](const QString& caption) {
        auto* l = new QLabel(caption, page);
        l->setObjectName(QStringLiteral("Label%1").arg(labelNumber++));
        return l;
    };
    Label1 = label(QStringLiteral("Uprawnienia dla:"));
    UserID = new ui::DBLookupComboBox(page);
    UserID->setObjectName(QStringLiteral("UserID"));
    UserID->setMinimumWidth(200);
    // The name is both the key and the text shown, so the key value can be used directly as the
    // NAZWA of the rights rows.
    UserID->setKeyField(QStringLiteral("NAZWA"));
    UserID->setListField(QStringLiteral("NAZWA"));
    connect(UserID, &ui::DBLookupComboBox::closeUp, this, &TfUserzy::UserIDCloseUp);

    // All boxes are made before any row is laid out, since the loops below pick them by right
    // number and not in sequence. The handler listens to toggled, which also fires when code
    // changes a box; that is why cbClick needs the Loading flag.
    for (int n = 0; n < RightBoxCount; ++n) {
        cb[n] = new QCheckBox(page);
        cb[n]->setObjectName(QStringLiteral("cb%1").arg(n));
        connect(cb[n], &QCheckBox::toggled, this, [this, n](bool checked) { cbClick(n, checked); });
    }
    // Right 0 is administration. Its box carries its own text and stands above the scrolled rows,
    // so RightLabel[0] stays null and ShowRight must not be called with 0.
    cb[0]->setText(QStringLiteral("Użytkownik posiada uprawnienia administratora"));

    auto* table = new QGridLayout;
    table->setVerticalSpacing(1);
    table->setHorizontalSpacing(10);
    table->addWidget(label(QStringLiteral("Odczyt")), 0, 1, Qt::AlignCenter);
    table->addWidget(label(QStringLiteral("Zapis")), 0, 2, Qt::AlignCenter);
    int row = 1;
    for (const TrightRow& r : RightRows()) {
        QLabel* caption = label(r.Caption);
        table->addWidget(caption, row, 0);
        // The right to view goes to column 1 and the right to change to column 2. The reports' row
        // has Write = -1, so it gets a single box in column 1.
        for (int n : {r.Read, r.Write}) {
            // A register's right out of range has no box (the register data's tests name it).
            if (!IsRight(n))
                continue;
            // The view and change boxes of a row share one caption, so both of their entries point
            // to the same label.
            RightLabel[n] = caption;
            table->addWidget(cb[n], row, n == r.Read ? 1 : 2, Qt::AlignCenter);
        }
        ++row;
    }
    // A column of its own, so that hidden rights leave no gaps.
    auto* access = new QGridLayout;
    access->setVerticalSpacing(1);
    access->setHorizontalSpacing(10);
    access->addWidget(label(QStringLiteral("Dostęp")), 0, 1, Qt::AlignCenter);
    row = 1;
    for (const TsingleRight& s : SingleRights) {
        QLabel* caption = label(QString::fromUtf8(s.Caption));
        RightLabel[s.Number] = caption;
        access->addWidget(caption, row, 0);
        access->addWidget(cb[s.Number], row, 1, Qt::AlignCenter);
        ++row;
    }
    // The header takes row 0 and the seven single rights rows 1 to 7, so row is 8 here, the first
    // free one. It takes up the spare height and keeps the rows together at the top when the other
    // column is taller.
    access->setRowStretch(row, 1);
    // The rows scroll when there are more than the window holds, so none stands on the Ok button.
    auto* rights = new QWidget;
    rights->setObjectName(QStringLiteral("RightRows"));
    auto* columns = new QHBoxLayout;
    columns->addLayout(table);
    columns->addSpacing(30);
    columns->addLayout(access);
    columns->addStretch();
    auto* rowsLayout = new QVBoxLayout(rights);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->addLayout(columns);
    rowsLayout->addStretch();
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("RightsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the width of the scroll area, which matters because the
    // horizontal scroll bar is switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(rights);
    // The page shows through, as it did before the rows scrolled.
    scroll->viewport()->setAutoFillBackground(false);
    rights->setAutoFillBackground(false);

    SpeedButton1 = addButton(page, QStringLiteral("SpeedButton1"), QStringLiteral("  &Ok   "));
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfUserzy::SpeedButton1Click);

    auto* chooser = new QHBoxLayout;
    chooser->addWidget(Label1);
    chooser->addWidget(UserID);
    chooser->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(chooser);
    layout->addWidget(cb[0]);
    // The stretch factor gives the spare height to the rows, while the chooser, the administrator
    // box and the Ok button keep their own height.
    layout->addWidget(scroll, 1);
    layout->addLayout(bottom);
    return page;
}

// Hides the caption together with the box. Because a row's two rights share one caption, hiding
// only one of them would leave the other box without its text, so such a pair has to be hidden
// together. The right needs an entry in RightLabel.
void TfUserzy::ShowRight(int Right, bool Visible) {
    cb[Right]->setVisible(Visible);
    RightLabel[Right]->setVisible(Visible);
}

void TfUserzy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::centreOnScreen(*this);
    FormShow();
}

// Runs at every showing, so nothing of the previous visit remains: no user is chosen, the boxes
// are empty and locked, and the users page is in front.
void TfUserzy::FormShow() {
    // The data module is made after the dialogs.
    UserzyGRID->setDataSource(&myDataBase->DSUserzy);
    UserID->setListSource(&myDataBase->DSUserzy);
    UserID->setKeyValue(QString());
    // The boxes stay disabled until an account is loaded, as a click needs a chosen user to write
    // for.
    SetBoxes(false, false);
    PageControl1->setCurrentWidget(TabSheet1);
    ReopenList(QString());
    for (int n : NewAccountOnlyRights)
        ShowRight(n, false);
}

// Clearing Loading at the end is unconditional. A caller that wants to go on setting boxes
// silently must raise the flag after this call, not before it.
void TfUserzy::SetBoxes(bool Checked, bool Enabled) {
    Loading = true;
    for (QCheckBox* box : cb) {
        box->setChecked(Checked);
        box->setEnabled(Enabled);
    }
    Loading = false;
}

// Closing and opening runs the query again, which is how written changes reach the grid and the
// chooser, both fed from DSUserzy. An empty name leaves the list where opening puts it.
void TfUserzy::ReopenList(const QString& Name) {
    engine::Query& list = myDataBase->DBFUserzy;
    try {
        list.close();
        list.open();
        if (!Name.isEmpty())
            list.locate(QStringLiteral("NAZWA"), Name);
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 210);
    }
}

QString TfUserzy::CurrentUser() {
    engine::Query& list = myDataBase->DBFUserzy;
    return list.isEmpty() ? QString() : list.fieldByName(QStringLiteral("NAZWA")).asString();
}

// The selected index decides, not the key: a key value with no entry selected counts as no user.
QString TfUserzy::ChosenUser() const {
    return UserID->currentIndex() < 0 ? QString() : UserID->keyValue().toString();
}

// Moving back to the users page needs no work, as the rights have already been written click by
// click.
void TfUserzy::PageControl1Change() {
    if (PageControl1->currentWidget() != TabSheet2)
        return;
    UserID->setKeyValue(CurrentUser());
    // Called directly, because the handler is otherwise tied to the list's closeUp signal and here
    // the key is set from code.
    UserIDCloseUp();
}

void TfUserzy::UserIDCloseUp() {
    const QString name = ChosenUser();
    if (name.isEmpty())
        return;
    if (name == AdminAccount) {
        // The administrator's boxes are all ticked and locked without reading the table, so no
        // click can write a row for this account.
        SetBoxes(true, false);
        return;
    }
    // Starts from empty boxes, since the loop below only ticks; otherwise rights of the user shown
    // before would remain.
    SetBoxes(false, true);
    // Raised only now because SetBoxes has just lowered it. Without it each tick set below would
    // run cbClick and go back to the table through SetRight.
    Loading = true;
    try {
        for (const int n : myDataBase->StoredRights(name))
            if (n < RightBoxCount)
                cb[n]->setChecked(true);
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 210);
    }
    // Stands after the handler so that it is also reached when reading fails with an engine error;
    // otherwise later clicks would be ignored.
    Loading = false;
}

// Turns a click into a write for the chosen user. The right's number travels as text, because UPR
// is filled with SetText.
void TfUserzy::cbClick(int Right, bool Granted) {
    if (Loading)
        return;
    // A box that could not be written goes back, so it always shows what is stored.
    if (!SetRight(QString::number(Right), ChosenUser(), Granted)) {
        // Putting the box back emits toggled again. If inserting right 5 failed, unticking it
        // would otherwise call SetRight(5, user, false) and try a delete as well.
        Loading = true;
        cb[Right]->setChecked(!Granted);
        Loading = false;
    }
}

bool TfUserzy::SetRight(const QString& Right, const QString& User, bool Granted) {
    try {
        if (Granted) {
            // Looks for the row first, so granting a right that is already stored adds no second
            // row and still counts as success.
            engine::Query& find = myDataBase->DBFFindRights;
            find.close();
            find.paramByName(QStringLiteral("PARAM0")).setAsString(User);
            find.paramByName(QStringLiteral("PARAM1")).setAsString(Right);
            find.open();
            const bool stored = !find.isEmpty();
            // The answer is kept in stored, so the query can be closed before the insert runs.
            find.close();
            if (!stored) {
                TwriteStatement& insert = myDataBase->DBFInsertRights;
                insert.SetText(QStringLiteral("NAZWA"), User);
                insert.SetText(QStringLiteral("UPR"), Right);
                insert.Run();
            }
        } else {
            TwriteStatement& remove = myDataBase->DBFDeleteRights;
            remove.SetKeyText(QStringLiteral("NAZWA"), User);
            remove.SetKeyText(QStringLiteral("UPR"), Right);
            remove.Run();
        }
        return true;
    } catch (const engine::EngineError& e) {
        // The error only goes to the log; what the user sees is cbClick turning the box back.
        LogDatabaseError(e, 396);
        return false;
    }
}

void TfUserzy::SBDodajClick() {
    fUserEdit->fNAZWA->setEnabled(true);
    // Cleared once, before the loop. When the name is already taken, the dialog opens again with
    // what was typed, and only the name has to be changed.
    for (QLineEdit* field : {fUserEdit->fNAZWA, fUserEdit->fOPIS, fUserEdit->fHASLO, fUserEdit->fHASLO2})
        field->clear();
    // The loop repeats only for a name that is already taken. Cancelling, a failed write and a
    // finished account all leave it.
    for (;;) {
        ui::host().execModal(*fUserEdit);
        if (!fUserEdit->Accepted)
            break;
        const QString name = fUserEdit->fNAZWA->text();
        if (myDataBase->RecordExistsText(name, QStringLiteral("userzy"), QStringLiteral("NAZWA"))) {
            infoForm->ShowInfo(Translate(QStringLiteral("Uwaga")),
                               Translate(QStringLiteral("Istnieje już użytkownik o podanej nazwie")));
            continue;
        }
        // The account and its rights in one go; rights rows left behind under this name are dropped, so
        // the new account holds exactly the rights it is given.
        try {
            engine::Transaction transaction(myDataBase->DatabaseFirma, AccountTables);
            TwriteStatement& dropRights = myDataBase->DBFDeleteAllRights;
            dropRights.SetKeyText(QStringLiteral("NAZWA"), name);
            dropRights.Run();
            TwriteStatement& insert = myDataBase->Statement(QStringLiteral("DBFInsertUserzy"));
            insert.SetText(QStringLiteral("NAZWA"), name);
            insert.SetText(QStringLiteral("HASLO"), makePasswordDigest(fUserEdit->fHASLO->text()));
            insert.SetText(QStringLiteral("OPIS"), fUserEdit->fOPIS->text());
            insert.Run();
            TwriteStatement& grant = myDataBase->DBFInsertRights;
            // Starts at 1, so right 0 is left out, and runs through RightBoxCount - 1, including
            // rights whose boxes are hidden. Both values are set again on each turn because Run()
            // forgets them afterwards.
            for (int n = FirstGrantedRight; n < RightBoxCount; ++n) {
                grant.SetText(QStringLiteral("NAZWA"), name);
                grant.SetText(QStringLiteral("UPR"), QString::number(n));
                grant.Run();
            }
            // Comes last, so an exception from any statement above skips it.
            transaction.commit();
        } catch (const std::runtime_error& e) {
            ShowWriteError(e, 203);
            break;
        }
        ReopenList(name);
        break;
    }
    // The dialog object is shared and outlives this call, so the typed passwords are removed on
    // every path out of the loop.
    fUserEdit->fHASLO->clear();
    fUserEdit->fHASLO2->clear();
}

void TfUserzy::SBEdytujClick() {
    const QString name = CurrentUser();
    if (name.isEmpty())
        return;
    // The name is the key of the account and of its rights rows, so it is shown but cannot be
    // edited.
    fUserEdit->fNAZWA->setEnabled(false);
    fUserEdit->fNAZWA->setText(name);
    fUserEdit->fOPIS->setText(myDataBase->DBFUserzy.fieldByName(QStringLiteral("OPIS")).asString());
    // The password fields open empty, and leaving them empty means the password is kept.
    fUserEdit->fHASLO->clear();
    fUserEdit->fHASLO2->clear();
    ui::host().execModal(*fUserEdit);
    if (fUserEdit->Accepted) {
        try {
            QString stored;
            const QString typed = fUserEdit->fHASLO->text();
            // The update always writes HASLO, and Run() refuses a statement with a value missing.
            // With no new password the stored value is therefore fetched and written back
            // unchanged.
            if (typed.isEmpty()) {
                // The row as it is now: another login may have rewritten the password meanwhile.
                engine::Query& account = myDataBase->DBFUser;
                account.close();
                account.paramByName(QStringLiteral("PARAM0")).setAsString(name);
                account.open();
                if (!account.isEmpty())
                    stored = account.fieldByName(QStringLiteral("HASLO")).asString();
                account.close();
            } else {
                stored = makePasswordDigest(typed);
            }
            TwriteStatement& update = myDataBase->Statement(QStringLiteral("DBFUpdateUserzy"));
            update.SetText(QStringLiteral("HASLO"), stored);
            update.SetText(QStringLiteral("OPIS"), fUserEdit->fOPIS->text());
            update.SetKeyText(QStringLiteral("NAZWA"), name);
            update.Run();
        } catch (const std::runtime_error& e) {
            ShowWriteError(e, 202);
        }
        // Also runs after a failed update, so the grid shows what the table holds, and the same
        // account becomes current again.
        ReopenList(name);
    }
    fUserEdit->fHASLO->clear();
    fUserEdit->fHASLO2->clear();
}

void TfUserzy::SBUsunClick() {
    const QString name = CurrentUser();
    if (name.isEmpty())
        return;
    // An account marked SUPERVISOR is refused as well as the one named ADMIN. These refusals come
    // before the question, so the user is not asked about a deletion that cannot happen.
    const bool supervisor = myDataBase->DBFUserzy.fieldByName(QStringLiteral("SUPERVISOR")).asBoolean();
    if (supervisor || name == AdminAccount) {
        infoForm->ShowInfo(Translate(QStringLiteral("Uwaga")),
                           Translate(QStringLiteral("Nie można usunąć konta ADMIN")));
        return;
    }
    if (name == LoggedUserName) {
        infoForm->ShowInfo(Translate(QStringLiteral("Uwaga")),
                           Translate(QStringLiteral("Nie można usunąć konta dla zalogowanego użytkownika.")));
        return;
    }
    if (!questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                           Translate(QStringLiteral("Czy usunąć wskazanego użytkownika?"))))
        return;
    // The account and its rights go together or not at all, so that a later account of the same name
    // inherits nothing.
    int code = 204;
    try {
        engine::Transaction transaction(myDataBase->DatabaseFirma, AccountTables);
        TwriteStatement& account = myDataBase->Statement(QStringLiteral("DBFDeleteUserzy"));
        account.SetKeyText(QStringLiteral("NAZWA"), name);
        account.Run();
        // The code tells which step failed: an error while deleting the rights is reported as 205,
        // one while deleting the account or committing as 204.
        code = 205;
        TwriteStatement& rights = myDataBase->DBFDeleteAllRights;
        rights.SetKeyText(QStringLiteral("NAZWA"), name);
        rights.Run();
        code = 204;
        transaction.commit();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, code);
    }
    // The chooser may still hold the deleted name, so it is emptied before the list is read again.
    UserID->setKeyValue(QString());
    ReopenList(QString());
}

// Only closes the window; there is nothing left to save, since each box was written when it was
// clicked.
void TfUserzy::SpeedButton1Click() {
    close();
}
