// The database dialog's window: its pages and their navigation, the hidden way to the data module's window
// and the first-run entry points.

#include "core/uWskazBaze.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDataBaseWindow.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uInstallSettings.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "core/uTabele.h"
#include "core/uTutorial1.h"
#include "platform/engine/EngineError.h"
#include "platform/os/Folders.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Host.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <openssl/crypto.h>

#include <utility>

// Runs the modal window in which a database is created or chosen and its companies are managed.
// The constructor builds a stack of pages, and showEvent calls FormShow, which looks up the
// registered database and goes back to the menu page. Button clicks pass through Press, which
// refuses a second handler while one is running. dalejClick reads CurrentRoot afresh and acts on
// the visible page: on the menu page OpenOptionPage prepares the chosen page, on the others the
// step itself runs. The rename and delete pages share one company query, which must be opened by
// LoadCompanyList before a company can be picked. Closing goes through done, which drops the list
// and the passwords.
TfWskazBaze* fWskazBaze = nullptr;

namespace {

// Length limit of both boxes on the add page and of the new-name box on the rename page. The
// folder boxes are made without it and pass 0 instead.
constexpr int CompanyNameLength = 50;

// Compared by digest, so the time taken does not tell how much of the code was right.
bool IsAccessCode(const QString& Typed) {
    // Read from the settings on each call, so a changed code counts at the next attempt without a
    // restart.
    QString code;
    try {
        code = ReadInstallSettings().TemplatePassword;
    } catch (const InstallSettingsError& e) {
        // Settings that cannot be read refuse whatever was typed; the reason goes to the log and
        // the user sees no message.
        LogDatabaseError(e, 3111);
        return false;
    }
    const QByteArray a = QCryptographicHash::hash(Typed.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256);
    // Both digests are SHA-256 and so 32 bytes long, whatever was typed. That is why the size of
    // one is enough for both, and CRYPTO_memcmp needs operands of equal length.
    return CRYPTO_memcmp(a.constData(), b.constData(), std::size_t(a.size())) == 0;
}

// A failed read is logged and gives an empty string instead of an exception, so the constructor
// that calls this can still finish the dialog.
QString AdminPasswordSetting() {
    try {
        return ReadInstallSettings().AdminPassword;
    } catch (const InstallSettingsError& e) {
        LogDatabaseError(e, 3112);
        return {};
    }
}

QLabel* AddLabel(QWidget* Page, QVBoxLayout* Layout, const QString& Name, const QString& Text,
                 bool Bold = false) {
    QLabel* label = ui::namedLabel(Page, Name, Text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (Bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    Layout->addWidget(label);
    return label;
}

// Takes a plain QLayout, not a vertical one, because AddFolderRow passes a horizontal row and the
// other callers pass the layout of the page.
QLineEdit* AddEdit(QWidget* Page, QLayout* Layout, const QString& Name, int MaxLength = 0) {
    QLineEdit* edit = ui::namedLineEdit(Page, Name, MaxLength);
    Layout->addWidget(edit);
    return edit;
}

// Shown on a grey ground, so that it does not look like a box to type into.
void MakeReadOnly(QLineEdit* Edit) {
    Edit->setReadOnly(true);
    QPalette palette = Edit->palette();
    palette.setColor(QPalette::Base, QColor(232, 232, 238));
    Edit->setPalette(palette);
}

// A folder box with the button that opens the folder chooser; read-only where another box takes a typed
// path.
QLineEdit* AddFolderRow(QWidget* Page, QVBoxLayout* Layout, const QString& Name, ui::SpeedButton*& Button,
                        bool Typed) {
    auto* row = new QHBoxLayout;
    QLineEdit* edit = AddEdit(Page, row, Name);
    if (!Typed)
        MakeReadOnly(edit);
    // The button's name is derived from the box: "DBDir" gives "DBDirWybierz", the same as the
    // member that receives it. Button is a reference to that member, and the constructor later
    // reads the member to connect the click.
    Button = ui::namedSpeedButton(Page, Name + QStringLiteral("Wybierz"), QStringLiteral("&Wybierz..."));
    row->addWidget(Button);
    Layout->addLayout(row);
    return edit;
}

// A page of the page control, its heading first; FinishPage adds it to the control.
QVBoxLayout* StartPage(QStackedWidget* Tab, QWidget*& Page, const QString& Name, const QString& HeadingName,
                       const QString& Heading) {
    // Page is a reference to one of the TS members, so the new widget is stored there. dalejClick
    // compares the current page with these pointers to decide which step to run.
    Page = new QWidget(Tab);
    Page->setObjectName(Name);
    auto* layout = new QVBoxLayout(Page);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    AddLabel(Page, layout, HeadingName, Heading, true);
    layout->addSpacing(6);
    return layout;
}

void FinishPage(QStackedWidget* Tab, QWidget* Page, QVBoxLayout* Layout) {
    // The stretch takes up the spare height, which keeps the rows together at the top of the page.
    // It has to come after the last row.
    Layout->addStretch();
    Tab->addWidget(Page);
}

// The company list of the rename and delete pages with the read-only folder of the company picked.
ui::DBLookupComboBox* AddCompanyPicker(QWidget* Page, QVBoxLayout* Layout, const QString& Name,
                                       engine::DataSource* Source, const QString& LabelName) {
    AddLabel(Page, Layout, LabelName, QStringLiteral("Firma:"));
    auto* combo = new ui::DBLookupComboBox(Page);
    combo->setObjectName(Name);
    // The list shows NAZWA but is keyed by DIR, so currentText gives the company's name and
    // keyValue its folder. The two CloseUp handlers depend on this split.
    combo->setListSource(Source);
    combo->setKeyField(QStringLiteral("DIR"));
    combo->setListField(QStringLiteral("NAZWA"));
    Layout->addWidget(combo);
    Layout->addSpacing(6);
    return combo;
}

QLineEdit* AddCompanyFolder(QWidget* Page, QVBoxLayout* Layout, const QString& Name,
                            const QString& LabelName) {
    AddLabel(Page, Layout, LabelName, QStringLiteral("Katalog z danymi firmy:"));
    QLineEdit* edit = AddEdit(Page, Layout, Name);
    MakeReadOnly(edit);
    return edit;
}

// The picture strip at the left: stacked discs of a database on a blue ground.
QPixmap StripPicture(QSize Size) {
    QPixmap picture(Size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, Size.height());
    ground.setColorAt(0, QColor(30, 60, 120));
    ground.setColorAt(1, QColor(90, 140, 200));
    painter.fillRect(picture.rect(), ground);
    const QRectF disc(Size.width() / 2.0 - 40, 0, 80, 24);
    painter.setPen(QPen(QColor(20, 40, 80), 1.5));
    // Drawn from the lowest disc upwards, with tops at 188, 154 and 120. A disc's lower edge
    // reaches 54 below its top while the next one starts 34 below, so each higher disc must be
    // painted over the one beneath it.
    for (int i = 2; i >= 0; --i) {
        const double top = 120 + i * 34;
        painter.setBrush(QColor(210, 225, 245));
        painter.drawRect(QRectF(disc.left(), top + 12, disc.width(), 30));
        painter.drawEllipse(disc.translated(0, top + 30));
        // A second body without an outline hides the upper half of the bottom ellipse's line and
        // the horizontal edges of the first rectangle. It is inset by 0.8 because half of the 1.5
        // pen lies inside the edge, so the side lines stay visible.
        painter.setPen(Qt::NoPen);
        painter.drawRect(QRectF(disc.left() + 0.8, top + 12, disc.width() - 1.6, 30));
        painter.setPen(QPen(QColor(20, 40, 80), 1.5));
        painter.setBrush(QColor(240, 245, 255));
        painter.drawEllipse(disc.translated(0, top));
    }
    return picture;
}

QIcon HelpIcon() {
    QPixmap picture(22, 22);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 60, 140), 1));
    painter.setBrush(QColor(60, 120, 210));
    painter.drawEllipse(QRectF(1.5, 1.5, 19, 19));
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(picture);
}

} // namespace

// -------------------------------------------------------------------------------------------------------
// Form

TfWskazBaze::TfWskazBaze()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      TemplateFolder(os::programDir() + QStringLiteral("/data")), tab(new QStackedWidget(this)),
      systemOP(new TFileOperation(this)) {
    setObjectName(QStringLiteral("fWskazBaze"));
    setWindowTitle(QStringLiteral("Baza danych"));
    setFixedSize(620, 400);
    ui::setBackgroundColor(*this, ui::DialogColor);
    if (TableNames.isEmpty())
        InitTableNames();

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(0, 0, 140, 400);
    picture->setPixmap(StripPicture(picture->size()));
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setGeometry(8, 8, 17, 17);
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(8, 375, 17, 17);
    // The frames have no border and lie on the picture strip; they are created after the picture,
    // so they stack above it and get the mouse. Their double clicks are noticed only through this
    // event filter.
    for (QFrame* panel : {Panel4, Panel3}) {
        panel->setFrameShape(QFrame::NoFrame);
        panel->installEventFilter(this);
    }

    tab->setObjectName(QStringLiteral("tab"));
    tab->setGeometry(150, 8, 462, 336);
    tab->setFrameShape(QFrame::StyledPanel);
    // The pages must be built before the buttons are connected below, because SpeedButton6 and the
    // two folder buttons are created by the page builders and their pointers have no value until
    // then. The menu page is added first and so is the stack's initial page.
    BuildMenuPage();
    BuildNewDatabasePage();
    BuildOpenDatabasePage();
    BuildAddCompanyPage();
    BuildRenameCompanyPage();
    BuildDeleteCompanyPage();

    SpeedButton1 = ui::namedSpeedButton(this, QStringLiteral("SpeedButton1"), QString());
    SpeedButton1->setIcon(HelpIcon());
    SpeedButton1->setIconSize(QSize(22, 22));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SpeedButton1->setToolTip(QStringLiteral("Pomoc"));
    SpeedButton1->setGeometry(150, 356, 30, 30);
    SpeedButton3 = ui::namedSpeedButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("&Logowanie"));
    SpeedButton3->setGeometry(186, 356, 100, 30);
    menu = ui::namedSpeedButton(this, QStringLiteral("menu"), QStringLiteral("<<  &Menu   "));
    menu->setGeometry(386, 356, 105, 30);
    dalej = ui::namedSpeedButton(this, QStringLiteral("dalej"), QString());
    dalej->setGeometry(497, 356, 115, 30);
    ui::markDefaultButton(*dalej);

    // Only the text is set here. The query is opened by LoadCompanyList, once the folder and the
    // password are known.
    DBFirmy.setSql(QStringList{QStringLiteral("SELECT * FROM firmy.DB"), QStringLiteral("ORDER BY NAZWA")});
    systemOP->setObjectName(QStringLiteral("systemOP"));
    Operations.SetOperation(systemOP);

    const std::pair<ui::SpeedButton*, void (TfWskazBaze::*)()> buttons[] = {
        {dalej, &TfWskazBaze::dalejClick},
        {menu, &TfWskazBaze::menuClick},
        {SpeedButton1, &TfWskazBaze::SpeedButton1Click},
        {SpeedButton3, &TfWskazBaze::SpeedButton3Click},
        {SpeedButton6, &TfWskazBaze::SpeedButton6Click},
        {DBDirWybierz, &TfWskazBaze::DBDirWybierzClick},
        {eDBDirWybierz, &TfWskazBaze::eDBDirWybierzClick},
    };
    // The handler is copied into the lambda by an init-capture, since the array is local to the
    // constructor and a structured binding cannot be captured by name before C++20. All seven
    // buttons go through Press, so none of them can start inside another's step.
    for (const auto& [button, handler] : buttons)
        connect(button, &QAbstractButton::clicked, this, [this, handler = handler] { Press(handler); });
    for (QRadioButton* option : {rbNowa, rbOtworz, rbNowaFirma, rbZmienNazwe, rbUsunFirme})
        connect(option, &QAbstractButton::clicked, this, &TfWskazBaze::rbNowaClick);
    // The two boxes form a chain: a folder set in eDBDir is copied to lokalizacja, and that change
    // in turn makes lokalizacjaChange decide whether dalej is enabled.
    connect(eDBDir, &QLineEdit::textChanged, this, &TfWskazBaze::eDBDirChange);
    connect(lokalizacja, &QLineEdit::textChanged, this, &TfWskazBaze::lokalizacjaChange);
    for (ui::DBLookupComboBox* combo : {cbFirmy1, cbFirmy2}) {
        const auto picked = combo == cbFirmy1 ? &TfWskazBaze::cbFirmy1CloseUp : &TfWskazBaze::cbFirmy2CloseUp;
        connect(combo, &ui::DBLookupComboBox::closeUp, this, picked);
        connect(combo, &ui::DBLookupComboBox::exited, this, picked);
        combo->installEventFilter(this); // a key released picks as well
    }

    // The texts of the two successes that name the initial ADMIN password quote the installation's.
    const QString admin = AdminPasswordSetting();
    // These texts are put together once, so they quote the password as it was when the dialog was
    // constructed. If the settings could not be read, the quotes around it are empty.
    SampleDatabaseText = Translate(
        QStringLiteral(
            "Zakładanie nowej bazy i przykładowej firmy zakończyło się sukcesem. Możesz zalogować się "
            "do nowej firmy podając użytkownika \"ADMIN\" i hasło \"%1\" (małe litery hasła). Hasło to "
            "będzie można zmienić w programie.")
            .arg(admin));
    EmptyDatabaseText =
        Translate(QStringLiteral("Założono nową bazę danych. W bazie brakuje jeszcze firmy. Dodaj "
                                 "teraz nową firmę do bazy danych."));
    AnotherCompanyQuestion =
        Translate(QStringLiteral("W bazie znajduje się już firma zawierająca przykładowe dane. "
                                 "Czy chcesz także dodać do bazy kolejną firmę?"));
    NewCompanyText = Translate(
        QStringLiteral(
            "Zakładanie nowej firmy zakończyło się sukcesem. Do nowej firmy można zalogować się podając "
            "użytkownika \"ADMIN\" i hasło \"%1\" (małe litery hasła). Hasło to będzie można zmienić "
            "w programie.")
            .arg(admin));

    // A starting suggestion. FormShow and OpenOptionPage do not set this box again, so a folder
    // chosen in one showing is still offered in the next.
    DBDir->setText(StripTrailingBackslash(os::commonDocumentsDir()));
}

void TfWskazBaze::BuildMenuPage() {
    // Built without StartPage because the heading here is infoBrakBazy, a label FormShow rewrites
    // at each showing. StartPage does not hand its heading label back.
    TS1 = new QWidget(tab);
    TS1->setObjectName(QStringLiteral("TS1"));
    auto* layout = new QVBoxLayout(TS1);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    infoBrakBazy = AddLabel(TS1, layout, QStringLiteral("infoBrakBazy"), QString(), true);
    layout->addSpacing(6);
    AddLabel(TS1, layout, QStringLiteral("Label1"), QStringLiteral("Obecna lokalizacja bazy danych:"));
    lokalizacja2 = AddLabel(TS1, layout, QStringLiteral("lokalizacja2"), QString(), true);
    layout->addSpacing(14);
    // Creates one option and appends it to the layout. The radio buttons share TS1 as parent,
    // which makes Qt treat them as one exclusive group, and OpenOptionPage relies on at most one
    // being checked.
    const auto option = [&](const char* name, const char* text) {
        auto* button = new QRadioButton(QString::fromUtf8(text), TS1);
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
        return button;
    };
    rbNowa = option("rbNowa", "Stwórz nową bazę danych");
    rbOtworz = option("rbOtworz", "Wskaż lokalizację istniejącej bazy danych");
    layout->addSpacing(8);
    rbNowaFirma = option("rbNowaFirma", "Dodaj nową firmę");
    rbZmienNazwe = option("rbZmienNazwe", "Zmień krótką nazwę firmy");
    rbUsunFirme = option("rbUsunFirme", "Usuń istniejącą firmę");
    FinishPage(tab, TS1, layout);
}

void TfWskazBaze::BuildNewDatabasePage() {
    QVBoxLayout* layout = StartPage(tab, TS2, QStringLiteral("TS2"), QStringLiteral("Label2"),
                                    QStringLiteral("Stwórz nową bazę danych"));
    AddLabel(TS2, layout, QStringLiteral("Label3"),
             QStringLiteral("Wskaż położenie plików nowej bazy danych"));
    DBDir = AddFolderRow(TS2, layout, QStringLiteral("DBDir"), DBDirWybierz, true);
    SpeedButton6 = ui::namedSpeedButton(TS2, QStringLiteral("SpeedButton6"),
                                        QStringLiteral("Stwórz nowy podkatalog w wybranej lokalizacji "));
    layout->addWidget(SpeedButton6, 0, Qt::AlignLeft);
    layout->addSpacing(14);
    cbDEMO = ui::namedCheckBox(TS2, QStringLiteral("cbDEMO"),
                               QStringLiteral("Do bazy dołącz także dane przykładowej firmy"));
    layout->addWidget(cbDEMO);
    FinishPage(tab, TS2, layout);
}

void TfWskazBaze::BuildOpenDatabasePage() {
    QVBoxLayout* layout = StartPage(tab, TS3, QStringLiteral("TS3"), QStringLiteral("Label4"),
                                    QStringLiteral("Wskaż lokalizację istniejącej bazy danych"));
    // This box only mirrors the folder chooser. The check for a usable database looks at
    // lokalizacja below, which receives both chosen and typed paths.
    eDBDir = AddFolderRow(TS3, layout, QStringLiteral("eDBDir"), eDBDirWybierz, false);
    QLabel* warning =
        AddLabel(TS3, layout, QStringLiteral("Label5"),
                 QStringLiteral("Uwaga: nie należy wskazywać podkatalogów poszczególnych firm. Należy "
                                "wskazać katalog zawierający katalogi z danymi firm"));
    QPalette palette = warning->palette();
    palette.setColor(QPalette::WindowText, QColor(150, 0, 0));
    warning->setPalette(palette);
    layout->addSpacing(14);
    AddLabel(TS3, layout, QStringLiteral("Label6"),
             QStringLiteral("Lub wprowadź ręcznie ścieżkę do bazy dancyh:"));
    lokalizacja = AddEdit(TS3, layout, QStringLiteral("lokalizacja"));
    lokalizacja->setPlaceholderText(QStringLiteral("<brak bazy>"));
    FinishPage(tab, TS3, layout);
}

void TfWskazBaze::BuildAddCompanyPage() {
    QVBoxLayout* layout = StartPage(tab, TS4, QStringLiteral("TS4"), QStringLiteral("Label7"),
                                    QStringLiteral("Dodaj nową firmę"));
    AddLabel(TS4, layout, QStringLiteral("Label8"),
             QStringLiteral("Krótka nazwa firmy (widoczna przy logowaniu):"));
    nowaFirmaNazwa = AddEdit(TS4, layout, QStringLiteral("nowaFirmaNazwa"), CompanyNameLength);
    layout->addSpacing(6);
    AddLabel(TS4, layout, QStringLiteral("Label9"), QStringLiteral("Nazwa katalogu z danymi firmy:"));
    nowaFirmaKatalog = AddEdit(TS4, layout, QStringLiteral("nowaFirmaKatalog"), CompanyNameLength);
    FinishPage(tab, TS4, layout);
}

void TfWskazBaze::BuildRenameCompanyPage() {
    QVBoxLayout* layout = StartPage(tab, TS5, QStringLiteral("TS5"), QStringLiteral("Label10"),
                                    QStringLiteral("Zmień krótką nazwę firmy"));
    // Both company pickers are fed by DSFirmy, so a single opening of DBFirmy fills the lists of
    // the rename and the delete page. Closing that query empties both.
    cbFirmy1 = AddCompanyPicker(TS5, layout, QStringLiteral("cbFirmy1"), &DSFirmy, QStringLiteral("Label11"));
    AddLabel(TS5, layout, QStringLiteral("Label12"), QStringLiteral("Nowa krótka nazwa firmy:"));
    zmienFirmaNazwa = AddEdit(TS5, layout, QStringLiteral("zmienFirmaNazwa"), CompanyNameLength);
    layout->addSpacing(6);
    zmienFirmaKatalog =
        AddCompanyFolder(TS5, layout, QStringLiteral("zmienFirmaKatalog"), QStringLiteral("Label13"));
    FinishPage(tab, TS5, layout);
}

void TfWskazBaze::BuildDeleteCompanyPage() {
    QVBoxLayout* layout = StartPage(tab, TS6, QStringLiteral("TS6"), QStringLiteral("Label14"),
                                    QStringLiteral("Usuń istniejącą firmę"));
    cbFirmy2 = AddCompanyPicker(TS6, layout, QStringLiteral("cbFirmy2"), &DSFirmy, QStringLiteral("Label15"));
    usunFirmaKatalog =
        AddCompanyFolder(TS6, layout, QStringLiteral("usunFirmaKatalog"), QStringLiteral("Label16"));
    FinishPage(tab, TS6, layout);
}

void TfWskazBaze::showEvent(QShowEvent* event) {
    ui::centreOnScreen(*this);
    QDialog::showEvent(event);
    // A window restored by the desktop is not a new showing.
    if (!event->spontaneous())
        FormShow();
}

void TfWskazBaze::done(int result) {
    // QDialog brings accept, reject, Esc and closing the window together in done, so the clean-up
    // here runs however the dialog ends, not just after SpeedButton3.
    FormClose();
    QDialog::done(result);
}

// The password of a database just created is for the add-company step of this showing only.
void TfWskazBaze::FormClose() {
    CloseCompanyList();
    PendingPassword.clear();
    SessionBaza.removeAllPasswords();
}

// Clicks queued while a step copies and re-keys reach the dialog when its next box opens: they must not
// start a second step inside the first.
void TfWskazBaze::Press(void (TfWskazBaze::*Handler)()) {
    if (StepRunning)
        return;
    // The guard restores the flag when the handler returns early or throws; a flag left set would
    // make the buttons and Enter dead for the rest of the dialog's life.
    const QScopedValueRollback<bool> running(StepRunning, true);
    (this->*Handler)();
}

// Enter runs the page's action, as "Dalej" does; Esc closes the dialog as usual.
void TfWskazBaze::keyPressEvent(QKeyEvent* event) {
    // Enter does not pass through the button, so its enabled state has to be tested by hand.
    // Without the test, Enter on the delete page would run DeleteCompany before a company had been
    // picked.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && dalej->isEnabled()) {
        event->accept();
        Press(&TfWskazBaze::dalejClick);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Watches without consuming: after its own handling the event still goes on to the base class and
// the widget. For the pickers the key release is used, because by then the combo box has dealt
// with the key press and its value is up to date.
bool TfWskazBaze::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Panel3)
            Panel3DblClick();
        else if (watched == Panel4)
            Panel4DblClick();
    } else if (event->type() == QEvent::KeyRelease) {
        if (watched == cbFirmy1)
            cbFirmy1CloseUp();
        else if (watched == cbFirmy2)
            cbFirmy2CloseUp();
    }
    return QDialog::eventFilter(watched, event);
}

// -------------------------------------------------------------------------------------------------------
// Pages

QString TfWskazBaze::FindCurrentRoot() {
    // An empty string stands for "no database", and callers test just that. DatabaseLocation is
    // read only after LocateDatabase has reported Found, since it is set by that call.
    return LocateDatabase(true) == TdatabaseLocation::Found ? StripTrailingBackslash(DatabaseLocation)
                                                            : QString();
}

void TfWskazBaze::SetNextCaption(const QString& Caption) {
    dalej->setText(Caption);
}

void TfWskazBaze::FormShow() {
    CurrentRoot = FindCurrentRoot();
    const bool found = !CurrentRoot.isEmpty();
    lokalizacja2->setText(found ? CurrentRoot : Translate(QStringLiteral("<brak bazy>")));
    tab->setCurrentWidget(TS1);
    // Checking the option from code emits no clicked signal, so rbNowaClick does not run; dalej is
    // therefore enabled explicitly on the next line. It may have been left disabled by the rename,
    // delete or open page.
    rbNowa->setChecked(true);
    dalej->setEnabled(true);
    SetNextCaption(QStringLiteral("  ") + Translate(QStringLiteral("&Dalej")) + QStringLiteral("   >>  "));
    menu->setEnabled(false);
    rbNowa->setEnabled(true);
    rbOtworz->setEnabled(true);
    infoBrakBazy->setText(
        Translate(found ? QStringLiteral("Baza danych istnieje")
                        : QStringLiteral("Z programem nie skojarzono do tej pory żadnej bazy danych.")));
    // Adding, renaming and deleting a company need an existing root folder, so these options are
    // offered only when one was found.
    for (QRadioButton* option : {rbNowaFirma, rbZmienNazwe, rbUsunFirme})
        option->setEnabled(found);
}

void TfWskazBaze::dalejClick() {
    // Enabled before the step runs, so that a step ending in FormShow can switch it off again for
    // the menu page.
    menu->setEnabled(true);
    // Looked up again at each press because an earlier step may have registered another database
    // since the dialog opened. The step methods can then take CurrentRoot as current.
    CurrentRoot = FindCurrentRoot();
    QWidget* page = tab->currentWidget();
    if (page == TS1)
        OpenOptionPage();
    else if (page == TS2)
        NewDatabase();
    else if (page == TS3)
        OpenDatabase();
    else if (page == TS4)
        AddCompany();
    else if (page == TS5)
        RenameCompany();
    else if (page == TS6)
        DeleteCompany();
}

void TfWskazBaze::OpenOptionPage() {
    const bool found = !CurrentRoot.isEmpty();
    if (rbNowa->isChecked()) {
        CloseCompanyList();
        // The question is asked only when there is a database to replace. Answering no returns
        // before the caption and page change, so the user stays on the menu page.
        if (found &&
            !AskQuestion(Translate(QStringLiteral(
                "Baza danych już istnieje. Czy chcesz stworzyć nową bazę? Obecna baza danych nie zostanie "
                "fizycznie usunięta i w każdej chwili będzie można otworzyć ją ponownie."))))
            return;
        SetNextCaption(QStringLiteral(" ") + Translate(QStringLiteral("Z&ałóż >>")));
        tab->setCurrentWidget(TS2);
        cbDEMO->setChecked(false);
        DBDir->setFocus();
    } else if (rbOtworz->isChecked()) {
        CloseCompanyList();
        if (found &&
            !AskQuestion(Translate(QStringLiteral(
                "Baza danych już istnieje. Czy chcesz skojarzyć z programem inną bazę? Obecna baza danych "
                "nie zostanie fizycznie usunięta i w każdej chwili będzie można otworzyć ją ponownie."))))
            return;
        // Starts from the registered database, but eDBDirChange below replaces it when a folder
        // was chosen on an earlier visit. With eDBDir empty, the current root stays.
        lokalizacja->setText(CurrentRoot);
        tab->setCurrentWidget(TS3);
        SetNextCaption(Translate(QStringLiteral("&Otwórz >>")));
        eDBDirChange();
        eDBDir->setFocus();
        // Called directly because setText with unchanged text emits no textChanged. If the box was
        // empty and stays empty, no signal comes, and dalej would remain enabled from the menu
        // page although there is no path.
        lokalizacjaChange();
    } else if (rbNowaFirma->isChecked()) {
        CloseCompanyList();
        nowaFirmaNazwa->clear();
        // This is real text and not a placeholder, so the box returns it until the user types a
        // folder name over it.
        nowaFirmaKatalog->setText(QStringLiteral("Podaj_tutaj_nazwe_katalogu"));
        dalej->setEnabled(true);
        SetNextCaption(QStringLiteral("  ") + Translate(QStringLiteral("Z&ałóż")) + QStringLiteral("  "));
        tab->setCurrentWidget(TS4);
        nowaFirmaNazwa->setFocus();
    } else if (rbZmienNazwe->isChecked()) {
        // Stays disabled until cbFirmy1CloseUp sees a picked company, which also unlocks the box
        // for the new name.
        dalej->setEnabled(false);
        SetNextCaption(QStringLiteral("  ") + Translate(QStringLiteral("Zm&ień")) + QStringLiteral("  "));
        tab->setCurrentWidget(TS5);
        zmienFirmaNazwa->clear();
        zmienFirmaKatalog->clear();
        zmienFirmaNazwa->setEnabled(false);
        LoadCompanyList(325);
        cbFirmy1->setFocus();
    } else if (rbUsunFirme->isChecked()) {
        // As on the rename page, nothing can be run until a company is picked; here
        // cbFirmy2CloseUp enables the button.
        dalej->setEnabled(false);
        SetNextCaption(QStringLiteral("  ") + Translate(QStringLiteral("&Usuń")) + QStringLiteral("     "));
        tab->setCurrentWidget(TS6);
        usunFirmaKatalog->clear();
        LoadCompanyList(326);
        cbFirmy2->setFocus();
    }
}

void TfWskazBaze::CloseCompanyList() {
    // The queries are closed before the database connection they run on.
    DBFirmy.close();
    mySQL.close();
    DatabaseBaza.close();
}

// Reconnecting would close the company list under the open page.
void TfWskazBaze::UseCurrentRoot() {
    const QStringList params{QStringLiteral("PATH=") + CurrentRoot};
    // The parameters are a single entry, so a root of /srv/baza gives "PATH=/srv/baza". They are
    // assigned only if that differs from what the connection already has.
    if (DatabaseBaza.params() != params)
        DatabaseBaza.setParams(params);
}

void TfWskazBaze::LoadCompanyList(int Code) {
    CloseCompanyList();
    UseCurrentRoot();
    try {
        // The session holds the password just for the opening. It is removed on success and on
        // failure alike, and after a failure already before the error is shown, so that it is not
        // kept while a message waits. Code is passed on to ShowDatabaseError: 325 from the rename
        // page, 326 from the delete page.
        SessionBaza.addPassword(ReadDbPasswordOf());
        DBFirmy.open();
    } catch (const engine::EngineError& e) {
        SessionBaza.removeAllPasswords();
        ShowDatabaseError(e, true, Code);
    }
    SessionBaza.removeAllPasswords();
    // Reached after a failed opening too. Clearing both keys keeps a company picked on an earlier
    // visit from looking picked now, when dalej is disabled and the folder box is empty.
    cbFirmy1->setKeyValue(QString());
    cbFirmy2->setKeyValue(QString());
}

void TfWskazBaze::menuClick() {
    CloseCompanyList();
    PendingPassword.clear();
    tab->setCurrentWidget(TS1);
    menu->setEnabled(false);
    dalej->setEnabled(true);
    // Does more than turn back the page: it looks the database up again, so that the shown
    // location and the available company options match what is registered now.
    FormShow();
}

void TfWskazBaze::SpeedButton3Click() {
    PendingPassword.clear();
    close();
}

void TfWskazBaze::SpeedButton1Click() {
    ui::host().execModal(*CreateForm(fTutorial1));
}

void TfWskazBaze::rbNowaClick() {
    dalej->setEnabled(true);
}

void TfWskazBaze::DBDirWybierzClick() {
    const QString folder = ui::host().existingDirectory(
        this, Translate(QStringLiteral("Wskaż położenie plików nowej bazy danych")), DBDir->text());
    // An empty result leaves the box as it was.
    if (!folder.isEmpty())
        DBDir->setText(StripTrailingBackslash(folder));
}

void TfWskazBaze::eDBDirWybierzClick() {
    const QString start = eDBDir->text().isEmpty() ? os::commonDocumentsDir() : eDBDir->text();
    const QString folder = ui::host().existingDirectory(
        this, Translate(QStringLiteral("Wskaż lokalizację istniejącej bazy danych")), start);
    if (!folder.isEmpty())
        eDBDir->setText(StripTrailingBackslash(folder));
}

void TfWskazBaze::eDBDirChange() {
    // The copy goes one way: a path typed into lokalizacja is not written back here. An empty
    // eDBDir is ignored, so that it does not wipe the current root OpenOptionPage has just put
    // there.
    if (!eDBDir->text().isEmpty())
        lokalizacja->setText(StripTrailingBackslash(eDBDir->text()));
}

void TfWskazBaze::lokalizacjaChange() {
    const QString root = StripTrailingBackslash(lokalizacja->text());
    // A folder counts as a database when it contains the company list table, which is also why a
    // single company's subfolder is not enough. The empty test comes first because an empty root
    // would turn into a path starting at "/", the root of the file system.
    dalej->setEnabled(!root.isEmpty() && QFileInfo::exists(root + QLatin1Char('/') + CompanyListTable));
}

void TfWskazBaze::SpeedButton6Click() {
    if (!promptForm->Execute(Translate(QStringLiteral("Wprowadź nazwę podkatalogu")),
                             Translate(QStringLiteral("Nazwa podkatalogu")),
                             Translate(QStringLiteral("Nowy katalog"))))
        return;
    const QString name = promptForm->wynik->text();
    const QString parent = StripTrailingBackslash(DBDir->text());
    // The checks run from left to right and mkdir comes last, so nothing is created after a failed
    // check. An empty parent has to be refused because QDir would take it as the current
    // directory. mkdir makes one level only and also fails when the folder already exists, which
    // ends in the same message.
    if (parent.isEmpty() || !IsPlainFileName(name) || !QDir(parent).mkdir(name)) {
        ShowMessage(
            QStringLiteral("Błąd"),
            Translate(QStringLiteral("Wystąpił błąd podczas zakładania katalogu. Prawdopodobną przyczyną "
                                     "błędu może być zła nazwa katalogu lub brak odpowiednich uprawnień.")));
        return;
    }
    DBDir->setText(QDir(parent).filePath(name));
}

void TfWskazBaze::cbFirmy1CloseUp() {
    // The page test is needed because this is also called when the picker is left or a key is
    // released, and must not enable dalej for a different page. Empty text means that no company
    // is picked.
    if (tab->currentWidget() != TS5 || cbFirmy1->currentText().isEmpty())
        return;
    dalej->setEnabled(true);
    // The old name is offered as the starting text for the new one. Each call writes it again,
    // replacing whatever is in the box.
    zmienFirmaNazwa->setText(cbFirmy1->currentText());
    zmienFirmaNazwa->setEnabled(true);
    zmienFirmaKatalog->setText(cbFirmy1->keyValue().toString());
}

void TfWskazBaze::cbFirmy2CloseUp() {
    if (tab->currentWidget() != TS6 || cbFirmy2->currentText().isEmpty())
        return;
    dalej->setEnabled(true);
    usunFirmaKatalog->setText(cbFirmy2->keyValue().toString());
}

// The hidden way to the data module's window: open-existing chosen, lower panel; new-database chosen,
// upper panel twice, then the access code.
void TfWskazBaze::Panel3DblClick() {
    // Moves only from stage 0 to 1; at a later stage a double click here changes nothing, so the
    // sequence cannot be set back from this panel.
    if (rbOtworz->isChecked() && HiddenStage == 0)
        HiddenStage = 1;
}

void TfWskazBaze::Panel4DblClick() {
    // Stage 2 is tested before the step that sets it, so one double click cannot both reach the
    // stage and ask for the code. For example: rbOtworz with Panel3 gives 1, rbNowa with Panel4
    // gives 2, and the next double click on Panel4 asks. The stage stays at 2 afterwards, so a
    // wrong code can be followed by another try.
    if (HiddenStage == 2) {
        const std::optional<QString> typed = AskMasked(QString(), QStringLiteral("->"));
        if (typed && IsAccessCode(*typed))
            CreateForm(fDataBaseWindow)->show();
    }
    if (rbNowa->isChecked() && HiddenStage == 1)
        HiddenStage = 2;
}

// -------------------------------------------------------------------------------------------------------
// The shared boxes

void TfWskazBaze::ShowMessage(const QString& Caption, const QString& Text) {
    // Translates the caption itself but shows Text as given, so callers pass Text already
    // translated.
    infoForm->ShowInfo(Translate(Caption), Text);
}

bool TfWskazBaze::AskQuestion(const QString& Text) {
    return questionForm->Ask(Translate(QStringLiteral("Pytanie")), Text);
}

std::optional<QString> TfWskazBaze::AskMasked(const QString& Caption, const QString& Prompt) {
    promptForm->PasswordMode = true;
    const bool ok = promptForm->Execute(Caption, Prompt, QString());
    const QString typed = promptForm->wynik->text();
    // Cleared before the result is tested, so the text of a cancelled prompt is removed as well.
    // The optional keeps a cancelled prompt apart from one confirmed with an empty answer.
    promptForm->wynik->clear();
    if (!ok)
        return std::nullopt;
    return typed;
}

// -------------------------------------------------------------------------------------------------------
// Entry points

bool ChooseDatabaseAtStartup() {
    CreateForm(myDataBase); // the dialog keeps the password and re-keys tables through the data module
    CreateForm(fWskazBaze);
    fWskazBaze->StartupMode = true;
    ui::host().execModal(*fWskazBaze);
    // Reset because fWskazBaze is a global that outlives this showing; left set, a later showing
    // would close after a step instead of returning to the menu.
    fWskazBaze->StartupMode = false;
    // The answer comes from a fresh lookup and not from how the dialog was closed. Closing it
    // without doing anything still gives true if a usable database is registered, and a finished
    // step gives false if the database cannot be found.
    return LocateDatabase(true) == TdatabaseLocation::Found;
}

bool RunFirstRun() {
    // Blocks until the first-run window is closed. Its result is not looked at, so the database
    // dialog follows in either case and alone decides what is returned.
    ui::host().execModal(*CreateForm(fTutorial1));
    return ChooseDatabaseAtStartup();
}
