// The widgets of the main window: section row, toolbar, pages, filter panel, menus and status bar.

#include "mainwindow/uMain.h"

#include "mainwindow/uMainRaporty.h"
#include "mainwindow/uMainWykresy.h"
#include "mainwindow/uRegister.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Colours of the window (class-library numbers, 0x00BBGGRR).
constexpr quint32 NavigationColor = 0x00684A2E; // the section row and the page-button columns
// Red sits in the lowest byte, the reverse of Qt's own 0xRRGGBB: this value is red 0xEA, green
// 0xEE, blue 0xF4, a very light blue-grey. Read the other way round it would be tinted towards
// red.
constexpr quint32 ToolbarColor = 0x00F4EEEA;
// Decimal, in the same byte order: 13680832 is 0x00D0C0C0, so red 192, green 192 and blue 208.
constexpr quint32 FilterPanelColor = 13680832;

// Returns the widget it was given, with its own type kept, so a new expression can be named and
// stored in one step. The names are more than labels: FindControl looks controls up by them, so a
// changed name still compiles but is no longer found at run time.
template <class Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A list to choose from, not to type in. Qt selects the first item when items go into an empty
// combo, so a filled list starts at index 0; one built with no items stays at index -1 until it is
// filled.
QComboBox* DropDownList(const char* name, const QStringList& items, QWidget* parent) {
    auto* combo = Named(new QComboBox(parent), name);
    combo->addItems(items);
    return combo;
}

// keyField is the column whose value the control holds and listField the one it shows: filtrCK,
// made with KOD and OPIS, shows OPIS and gives back KOD. No data source is set here.
ui::DBLookupComboBox* Lookup(const char* name, const char* keyField, const char* listField, QWidget* parent) {
    auto* lookup = Named(new ui::DBLookupComboBox(parent), name);
    lookup->setKeyField(QString::fromLatin1(keyField));
    lookup->setListField(QString::fromLatin1(listField));
    lookup->setMinimumWidth(220);
    return lookup;
}

// A page's index in the stack is its place in the order of the calls, and the first one added is
// the one shown until another is chosen.
QWidget* Page(const char* name, QStackedWidget* stack) {
    auto* page = Named(new QWidget(stack), name);
    stack->addWidget(page);
    return page;
}

QWidget* Tab(const char* name, const QString& caption, QTabWidget* tabs) {
    auto* page = Named(new QWidget(tabs), name);
    tabs->addTab(page, caption);
    return page;
}

// Installs the layout on the page, so it may be called once for each page: Qt refuses a second
// layout on a widget that has one. Callers add to the layout it returns.
QVBoxLayout* Column(QWidget* page, int margin = 6) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(6);
    return layout;
}

QFrame* Panel(const char* name, QWidget* parent, quint32 color) {
    auto* panel = Named(new QFrame(parent), name);
    ui::setBackgroundColor(*panel, color);
    return panel;
}

// Index 0 stands for every month, which makes the index equal the month's number: March is at 3,
// December at 12. An item put in or taken out of the middle would shift every month after it.
QStringList MonthItems() {
    return {QStringLiteral("(Wszystkie)"), QStringLiteral("Styczeń"),     QStringLiteral("Luty"),
            QStringLiteral("Marzec"),      QStringLiteral("Kwiecień"),    QStringLiteral("Maj"),
            QStringLiteral("Czerwiec"),    QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"),
            QStringLiteral("Wrzesień"),    QStringLiteral("Październik"), QStringLiteral("Listopad"),
            QStringLiteral("Grudzień")};
}

// One list serves the fuel-log pages, the reports and the charts, and the cost register copies a
// chosen fuel kind to the report page by index. The order is therefore fixed: 0 is liquid fuel, 1
// is LPG.
QStringList FuelKindItems() {
    return {QStringLiteral("Paliwo płynne"), QStringLiteral("Gaz LPG")};
}

// The picture of the start page: the program's name over a road in the evening.
QPixmap StartPicture(const QString& tagline) {
    QPixmap picture(420, 260);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, picture.height());
    // The same red 46, green 74, blue 104 as NavigationColor, written in Qt's order, so the top of
    // the sky matches the section row.
    sky.setColorAt(0, QColor(46, 74, 104));
    sky.setColorAt(1, QColor(132, 160, 196));
    p.fillRect(picture.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 64, 72));
    // A trapezoid that widens towards the viewer: 80 pixels across at y 150, from 170 to 250, and
    // the full 420 at the bottom edge. Both edges are centred on x 210.
    const QPointF road[] = {{170, 150}, {250, 150}, {420, 260}, {0, 260}};
    p.drawPolygon(road, 4);
    p.setBrush(QColor(238, 224, 120));
    for (int i = 0; i < 4; ++i) {
        // Each dash of the centre line is lower, longer and wider than the one before, for
        // perspective: the first is 3 by 8 at y 160, the last 9 by 20 at y 238, ending at 258,
        // just inside the picture. Half the width taken from 210 keeps each one centred.
        const double y = 160 + i * 26, h = 8 + i * 4, w = 3 + i * 2;
        p.drawRect(QRectF(210 - w / 2, y, w, h));
    }
    // Text is drawn with the pen, which was switched off for the shapes; without this the title
    // would not appear.
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 28, picture.width(), 50), Qt::AlignCenter, QStringLiteral("Drovana"));
    QFont small = p.font();
    small.setPointSize(12);
    small.setBold(false);
    p.setFont(small);
    p.drawText(QRect(0, 80, picture.width(), 30), Qt::AlignCenter, tagline);
    return picture;
}

QFrame* PicturePanel(const char* name, const QString& tagline, QWidget* parent) {
    auto* panel = Named(new QFrame(parent), name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* image = new QLabel(panel);
    image->setObjectName(panel->objectName() + QStringLiteral("Picture"));
    image->setPixmap(StartPicture(tagline));
    layout->addWidget(image);
    return panel;
}

QLabel* Logo(const char* name, const QString& text, QWidget* parent) {
    auto* logo = ui::namedLabel(parent, name, text);
    QFont font = logo->font();
    font.setPointSize(font.pointSize() + 5);
    font.setBold(true);
    font.setItalic(true);
    logo->setFont(font);
    logo->setMinimumWidth(124);
    logo->setAlignment(Qt::AlignCenter);
    QPalette pal = logo->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    logo->setPalette(pal);
    return logo;
}

// A section's registers in the order of their positions.
QList<const Tregister*> RegistersIn(Tsection Section) {
    // The pointers lead to the entries of Registers() themselves, not to copies, so they last as
    // long as that list stays unchanged.
    QList<const Tregister*> registers;
    for (const Tregister& r : Registers())
        if (r.Section == Section)
            registers.append(&r);
    // Callers insert at Position one after another, which works out only in ascending order: with
    // positions that differ, each insertion lands in its final place and a later one doesn't push
    // an earlier one down. Equal positions keep the table's order in this list, but inserted into
    // a button list the later of the two ends up in front.
    std::stable_sort(registers.begin(), registers.end(),
                     [](const Tregister* a, const Tregister* b) { return a->Position < b->Position; });
    return registers;
}

} // namespace

// Builds the whole window in a fixed order, since steps use pointers that earlier ones stored: the
// page stack before its pages, the pages and menus before the chart and report controls, and the
// navigation connected once the buttons, pages and menus are there.
void TfMain::BuildLayout() {
    setObjectName(QStringLiteral("fMain"));
    // The application's title: Qt adds it to a title that does not end with it.
    setWindowTitle(QStringLiteral("Drovana "));
    resize(1180, 760);

    // The grids come first, because the register pages lay out the grids they find in ControlsOf;
    // without one FillRegisterPage would leave a plain page empty.
    BuildGrids();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildSectionRow());
    layout->addWidget(BuildToolbar());
    // Made empty and placed here, between the toolbar and the filter panel; BuildPages puts the
    // pages in later. The stretch of 1 gives the pages all the height the rows above and below
    // don't need.
    FPages.zakladki = Named(new QStackedWidget(central), "zakladki");
    layout->addWidget(FPages.zakladki, 1);
    layout->addWidget(BuildFilterPanel());
    setCentralWidget(central);

    BuildPages();
    BuildMenus();
    BuildChartControls(*this);
    BuildReportControls(*this);
    BuildPopupMenu();
    BuildStatusBar();
    ConnectNavigation();
    HighlightNavButton(nullptr);
}

QWidget* TfMain::BuildSectionRow() {
    FSectionRow.Panel5 = Panel("Panel5", this, NavigationColor);
    auto* row = new QHBoxLayout(FSectionRow.Panel5);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(4);
    FSectionRow.Brenvalix_Logo = Logo("Brenvalix_Logo", QStringLiteral("Brenvalix"), FSectionRow.Panel5);
    FSectionRow.Brenvalix_Logo_En =
        Logo("Brenvalix_Logo_En", QStringLiteral("Brenvalix"), FSectionRow.Panel5);
    FSectionRow.Brenvalix_Logo_En->hide();
    row->addWidget(FSectionRow.Brenvalix_Logo);
    row->addWidget(FSectionRow.Brenvalix_Logo_En);
    FSectionRow.SBStart = ui::namedSpeedButton(FSectionRow.Panel5, "SBStart", QStringLiteral("Start"));
    FSectionRow.SBFinansowe =
        ui::namedSpeedButton(FSectionRow.Panel5, "SBFinansowe", QStringLiteral("Finanse"));
    FSectionRow.SBPaliwa = ui::namedSpeedButton(FSectionRow.Panel5, "SBPaliwa", QStringLiteral("Paliwa"));
    FSectionRow.SBCzas = ui::namedSpeedButton(FSectionRow.Panel5, "SBCzas", QStringLiteral("Czas"));
    FSectionRow.SBRejestry =
        ui::namedSpeedButton(FSectionRow.Panel5, "SBRejestry", QStringLiteral("Rejestry"));
    FSectionRow.SBRaporty = ui::namedSpeedButton(FSectionRow.Panel5, "SBRaporty", QStringLiteral("Raporty"));
    FSectionRow.SBWykresy = ui::namedSpeedButton(FSectionRow.Panel5, "SBWykresy", QStringLiteral("Wykresy"));
    FSectionRow.SBSlowniki =
        ui::namedSpeedButton(FSectionRow.Panel5, "SBSlowniki", QStringLiteral("Słowniki"));
    QList<ui::SpeedButton*> buttons{FSectionRow.SBStart,   FSectionRow.SBFinansowe, FSectionRow.SBPaliwa,
                                    FSectionRow.SBCzas,    FSectionRow.SBRejestry,  FSectionRow.SBRaporty,
                                    FSectionRow.SBWykresy, FSectionRow.SBSlowniki};
    // A register that is a section of its own has its button in this row.
    for (const Tregister* r : RegistersIn(Tsection::Own)) {
        ControlsOf(*r).Button = ui::namedSpeedButton(FSectionRow.Panel5, QString::fromLatin1(r->ButtonName),
                                                     QString::fromUtf8(r->Caption));
        // Position is an index in this list, which starts with eight buttons, and must not go past
        // its end: a register at 3 lands between SBPaliwa and SBCzas, and each one inserted makes
        // the list one longer for the next.
        buttons.insert(r->Position, ControlsOf(*r).Button);
    }
    // Assigned here and added to in BuildRegisterPages, so this row has to be built before the
    // pages; the other way round the section buttons would be lost from the list.
    FNavigationButtons = buttons;
    for (ui::SpeedButton* b : buttons) {
        QFont font = b->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 1);
        b->setFont(font);
        b->setMinimumSize(84, 38);
        row->addWidget(b);
    }
    row->addStretch(1);
    return FSectionRow.Panel5;
}

QWidget* TfMain::BuildToolbar() {
    FToolbar.Panel16 = Panel("Panel16", this, ToolbarColor);
    FToolbar.Panel16->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(FToolbar.Panel16);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(2);
    FToolbar.SBPodglad = ui::namedSpeedButton(FToolbar.Panel16, "SBPodglad", QStringLiteral("Podgląd"),
                                              QStringLiteral("Podgląd danych"));
    FToolbar.SBDodaj = ui::namedSpeedButton(FToolbar.Panel16, "SBDodaj", QStringLiteral("Dodaj"));
    FToolbar.SBEdytuj = ui::namedSpeedButton(FToolbar.Panel16, "SBEdytuj", QStringLiteral("Edytuj"));
    FToolbar.SBUsun = ui::namedSpeedButton(FToolbar.Panel16, "SBUsun", QStringLiteral("Usuń"));
    FToolbar.SBKopiuj = ui::namedSpeedButton(FToolbar.Panel16, "SBKopiuj", QStringLiteral("Kopiuj"));
    FToolbar.SBSzukaj = ui::namedSpeedButton(FToolbar.Panel16, "SBSzukaj", QStringLiteral("Szukaj"));
    FToolbar.SBcsv = ui::namedSpeedButton(FToolbar.Panel16, "SBcsv", QStringLiteral("do CSV"),
                                          QStringLiteral("Zapisz tabelę do arkusza CSV"));
    FToolbar.SBDrukuj = ui::namedSpeedButton(FToolbar.Panel16, "SBDrukuj", QStringLiteral("Drukuj"),
                                             QStringLiteral("Drukuj wskazaną pozycję"));
    FToolbar.SBFiszka = ui::namedSpeedButton(FToolbar.Panel16, "SBFiszka", QStringLiteral("Fiszka"),
                                             QStringLiteral("Fiszka z notatkami tymczasowymi"));
    FToolbar.SBSuma = ui::namedSpeedButton(FToolbar.Panel16, "SBSuma", QStringLiteral("Przelicz sumy  "));
    FToolbar.SBSuma->setToolTip(QStringLiteral("Sumuj kolumny tabeli"));
    // The eight record buttons stand on the left; the stretch after them pushes SBFiszka and
    // SBSuma to the right edge.
    for (ui::SpeedButton* b : {FToolbar.SBPodglad, FToolbar.SBDodaj, FToolbar.SBEdytuj, FToolbar.SBUsun,
                               FToolbar.SBKopiuj, FToolbar.SBSzukaj, FToolbar.SBcsv, FToolbar.SBDrukuj})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(FToolbar.SBFiszka);
    row->addWidget(FToolbar.SBSuma);
    // All ten buttons were made with Panel16 as parent, so the search also finds the two on the
    // right, which the loop above leaves out.
    for (ui::SpeedButton* b : FToolbar.Panel16->findChildren<ui::SpeedButton*>())
        b->setMinimumSize(72, 28);
    return FToolbar.Panel16;
}

// Lays out two rows of a grid: lFirma and lUzytkownik in column 0, captions in 1, year, month and
// period in 2, and the vehicle's caption and list in 3 and 4.
QWidget* TfMain::BuildFilterPanel() {
    FFilters.Panel6 = Panel("Panel6", this, FilterPanelColor);
    FFilters.Panel6->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(FFilters.Panel6);
    grid->setContentsMargins(8, 5, 8, 5);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    FFilters.lFirma = ui::namedLabel(FFilters.Panel6, "lFirma", QString());
    QFont bold = FFilters.lFirma->font();
    bold.setBold(true);
    FFilters.lFirma->setFont(bold);
    FFilters.lUzytkownik = ui::namedLabel(FFilters.Panel6, "lUzytkownik", QString());
    // Long names are cut rather than widening the window.
    for (QLabel* label : {FFilters.lFirma, FFilters.lUzytkownik})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(FFilters.lFirma, 0, 0);
    grid->addWidget(FFilters.lUzytkownik, 1, 0);
    // The one column with stretch, so spare width goes to the names on the left and the filters
    // keep their size at the right. The Ignored width policy of the labels lets this column shrink
    // too.
    grid->setColumnStretch(0, 1);

    const QString enterHint = QStringLiteral("Pokaż dane na rok... Wybór zatwierdź klawiszem ENTER");
    FFilters.lDaneDla = ui::namedLabel(FFilters.Panel6, "lDaneDla", QStringLiteral("Dane dla:"));
    FFilters.CBcurrentYear = DropDownList("CBcurrentYear", {QStringLiteral("(Wszystkie)")}, FFilters.Panel6);
    FFilters.CBCurrentMonth = DropDownList("CBCurrentMonth", MonthItems(), FFilters.Panel6);
    FFilters.CBcurrentYear->setToolTip(enterHint);
    FFilters.CBCurrentMonth->setToolTip(enterHint);
    FFilters.CBcurrentYear->setMinimumWidth(100);
    FFilters.CBCurrentMonth->setMinimumWidth(120);
    auto* months = new QHBoxLayout;
    months->addWidget(FFilters.CBcurrentYear);
    months->addWidget(FFilters.CBCurrentMonth);
    months->addStretch(1);
    grid->addWidget(FFilters.lDaneDla, 0, 1, Qt::AlignRight);
    grid->addLayout(months, 0, 2);

    FFilters.lDaneZOkresu =
        ui::namedLabel(FFilters.Panel6, "lDaneZOkresu", QStringLiteral("Dane z okresu (od-do):"));
    FFilters.filtrOd = Named(new ui::MaskedDateEdit(FFilters.Panel6), "filtrOd");
    FFilters.DTPFiltrOd = Named(new ui::DateTextPicker(FFilters.Panel6), "DTPFiltrOd");
    FFilters.filtrDo = Named(new ui::MaskedDateEdit(FFilters.Panel6), "filtrDo");
    FFilters.DTPFiltrDo = Named(new ui::DateTextPicker(FFilters.Panel6), "DTPFiltrDo");
    FFilters.DTPFiltrOd->setEdit(FFilters.filtrOd);
    FFilters.DTPFiltrDo->setEdit(FFilters.filtrDo);
    // Room for one digit more than a full day, month and year, plus 16 pixels, measured in the
    // edit's own font so that a larger font doesn't cut the date.
    for (ui::MaskedDateEdit* edit : {FFilters.filtrOd, FFilters.filtrDo})
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    auto* period = new QHBoxLayout;
    period->setSpacing(2);
    // The casts give both elements one type; a braced list of two different pointer types would
    // not compile in a range-based for.
    for (QWidget* w : {static_cast<QWidget*>(FFilters.filtrOd), static_cast<QWidget*>(FFilters.DTPFiltrOd)})
        period->addWidget(w);
    period->addSpacing(8);
    for (QWidget* w : {static_cast<QWidget*>(FFilters.filtrDo), static_cast<QWidget*>(FFilters.DTPFiltrDo)})
        period->addWidget(w);
    period->addStretch(1);
    grid->addWidget(FFilters.lDaneZOkresu, 1, 1, Qt::AlignRight);
    grid->addLayout(period, 1, 2);

    FFilters.lDaneDlaPojazdu =
        ui::namedLabel(FFilters.Panel6, "lDaneDlaPojazdu", QStringLiteral("Dane dla pojazdu:"));
    FFilters.CBPojazd = DropDownList("CBPojazd", {}, FFilters.Panel6);
    FFilters.CBPojazd->setMinimumWidth(150);
    FFilters.lPojazd = ui::namedLabel(FFilters.Panel6, "lPojazd", QStringLiteral("-"));
    grid->addWidget(FFilters.lDaneDlaPojazdu, 0, 3, Qt::AlignRight);
    grid->addWidget(FFilters.CBPojazd, 0, 4);
    grid->addWidget(FFilters.lPojazd, 1, 4);
    grid->setColumnMinimumWidth(3, 20);
    return FFilters.Panel6;
}

// Splits a section page in two: a column of buttons 190 pixels wide on the left and an inner stack
// on the right. The stack is returned and the start page comes back through the StartPage
// reference; the caller adds the register pages to the stack, after the start page.
QStackedWidget* TfMain::BuildSectionPage(QWidget* Page, const QString& InnerName, const QString& StartName,
                                         QWidget*& StartPage, const QString& StartText,
                                         const QList<ui::SpeedButton*>& Buttons) {
    auto* row = new QHBoxLayout(Page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Panel takes a plain C string, so it gets an empty name and the real one is put together
    // after it: tabCzas gives tabCzasButtons.
    auto* column = Panel("", Page, NavigationColor);
    column->setObjectName(Page->objectName() + QStringLiteral("Buttons"));
    column->setFixedWidth(190);
    auto* buttons = new QVBoxLayout(column);
    buttons->setContentsMargins(6, 8, 6, 8);
    buttons->setSpacing(4);
    for (ui::SpeedButton* b : Buttons) {
        b->setParent(column);
        b->setMinimumHeight(34);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    row->addWidget(column);

    auto* inner = new QStackedWidget(Page);
    inner->setObjectName(InnerName);
    row->addWidget(inner, 1);
    StartPage = new QWidget(inner);
    StartPage->setObjectName(StartName);
    // Added first, so it has index 0 and its hint shows until a register's page is picked.
    inner->addWidget(StartPage);
    auto* layout = Column(StartPage);
    auto* hint = new QLabel(StartText, StartPage);
    hint->setObjectName(StartName + QStringLiteral("Label"));
    hint->setAlignment(Qt::AlignCenter);
    QFont font = hint->font();
    font.setPointSize(font.pointSize() + 3);
    hint->setFont(font);
    layout->addWidget(hint);
    return inner;
}

// First makes all the empty top-level pages, then fills them. The two passes matter: the section
// table in BuildRegisterPages copies the page pointers, which therefore have to be set before it
// runs.
void TfMain::BuildPages() {
    FPages.start = Page("start", FPages.zakladki);
    // A register that is a section of its own has its page here.
    for (const Tregister* r : RegistersIn(Tsection::Own))
        ControlsOf(*r).Page = Page(r->PageName, FPages.zakladki);
    FPages.Raporty = Page("Raporty", FPages.zakladki);
    FPages.Slowniki = Page("Slowniki", FPages.zakladki);
    FPages.tabRejestry = Page("tabRejestry", FPages.zakladki);
    FPages.tabPaliwa = Page("tabPaliwa", FPages.zakladki);
    FPages.tabCzas = Page("tabCzas", FPages.zakladki);
    FPages.tabFinansowe = Page("tabFinansowe", FPages.zakladki);
    FPages.wykresy = Page("wykresy", FPages.zakladki);

    BuildStartPage();
    for (const Tregister* r : RegistersIn(Tsection::Own))
        FillRegisterPage(*r);
    BuildRegisterPages();
    BuildReportsPage();
    BuildChartsPage();
}

// Three cases: a register with its own FillPage method builds the page itself and gets the grid to
// place; one with just a grid gets it alone in a column; one with neither keeps an empty page.
// FillPage wins when both are there.
void TfMain::FillRegisterPage(const Tregister& Register) {
    const TregisterControls& c = ControlsOf(Register);
    if (Register.FillPage)
        (this->*Register.FillPage)(c.Page, c.Grid);
    else if (c.Grid)
        Column(c.Page)->addWidget(c.Grid);
}

void TfMain::BuildRegisterPages() {
    const QString pickHint = QStringLiteral("Aby edytować kliknij właściwą ikonę po lewo");
    // One row for each section with its own column of buttons. InnerPage and StartPage are
    // references to the FPages members, so a value stored through them reaches the window even
    // though the rows are const.
    struct Tsections {
        Tsection Section;
        QWidget* Page;
        const char* Inner;
        const char* Start;
        QStackedWidget*& InnerPage;
        QWidget*& StartPage;
        QString Hint;
    };
    const Tsections sections[] = {
        {Tsection::Finances, FPages.tabFinansowe, "I4Zakladki", "I4Start", FPages.I4Zakladki, FPages.I4Start,
         pickHint},
        {Tsection::Fuels, FPages.tabPaliwa, "I2Zakladki", "I2Start", FPages.I2Zakladki, FPages.I2Start,
         pickHint},
        {Tsection::Time, FPages.tabCzas, "I3Zakladki", "I3Start", FPages.I3Zakladki, FPages.I3Start,
         pickHint},
        {Tsection::Registers, FPages.tabRejestry, "I1Zakladki", "I1Start", FPages.I1Zakladki, FPages.I1Start,
         pickHint},
        {Tsection::Dictionaries, FPages.Slowniki, "SlZakladki", "SlStart", FPages.SlZakladki, FPages.SlStart,
         QStringLiteral("Aby edytować słownik kliknij właściwą ikonę po lewo")},
    };
    for (const Tsections& s : sections) {
        // The dictionary library is the first of its section and shows no register.
        const bool library = s.Section == Tsection::Dictionaries;
        QList<ui::SpeedButton*> buttons;
        // This button takes index 0, so the positions of the dictionaries count it: a dictionary
        // at Position 1 comes right below it.
        if (library) {
            FPages.SBBiblioteka = ui::namedSpeedButton(this, "SBBiblioteka", QStringLiteral("Biblioteka"));
            buttons.append(FPages.SBBiblioteka);
        }
        // The buttons come before the pages because BuildSectionPage takes the finished list; the
        // register pages wait for the second loop, when the inner stack exists.
        for (const Tregister* r : RegistersIn(s.Section)) {
            TregisterControls& c = ControlsOf(*r);
            c.Button =
                ui::namedSpeedButton(this, QString::fromLatin1(r->ButtonName), QString::fromUtf8(r->Caption));
            // The same ascending insertion as in the section row. In a section without the library
            // the list starts empty, so positions have to run from 0 without gaps: 0 and then 2
            // would insert past the end.
            buttons.insert(r->Position, c.Button);
        }
        FNavigationButtons += buttons;
        // Assigning s.InnerPage also sets the matching FPages member, FPages.SlZakladki for the
        // dictionaries, which the library page uses right after.
        s.InnerPage = BuildSectionPage(s.Page, QString::fromLatin1(s.Inner), QString::fromLatin1(s.Start),
                                       s.StartPage, s.Hint, buttons);
        if (library)
            FPages.SlBiblioteka = Page("SlBiblioteka", FPages.SlZakladki);
        for (const Tregister* r : RegistersIn(s.Section)) {
            ControlsOf(*r).Page = Page(r->PageName, s.InnerPage);
            FillRegisterPage(*r);
            // Only the button is hidden. The page, the grid and the place in the list stay, so the
            // other registers' positions still hold and code that reads ControlsOf finds the same
            // pointers as for a visible register.
            if (r->Hidden)
                ControlsOf(*r).Button->hide();
        }
    }
}

// The cost list with three filters above it. They have a second use: DefaultCostDialog finds them
// by these object names and fills a new cost from them. A lookup counts there only with its box
// ticked; unticked, filtrDROGOWA and filtrCK give key 0 whatever they show.
void TfMain::FillCostPage(QWidget* Page, ui::DBGrid* Grid) {
    auto* layout = Column(Page);
    auto* filters = new QHBoxLayout;
    FCostFilters.filtrIsFuel = ui::namedCheckBox(Page, "filtrIsFuel", QStringLiteral("Tylko paliwa"));
    FCostFilters.filtrIsCK = ui::namedCheckBox(Page, "filtrIsCK", QStringLiteral("CK"));
    FCostFilters.filtrCK = Lookup("filtrCK", "KOD", "OPIS", Page);
    FCostFilters.filtrIsDROGOWA = ui::namedCheckBox(Page, "filtrIsDROGOWA", QStringLiteral("Karta drog."));
    FCostFilters.filtrDROGOWA = Lookup("filtrDROGOWA", "IDDROGOWA", "NRKARTY", Page);
    filters->addWidget(FCostFilters.filtrIsFuel);
    filters->addSpacing(16);
    filters->addWidget(FCostFilters.filtrIsCK);
    filters->addWidget(FCostFilters.filtrCK);
    filters->addSpacing(16);
    filters->addWidget(FCostFilters.filtrIsDROGOWA);
    filters->addWidget(FCostFilters.filtrDROGOWA);
    filters->addStretch(1);
    layout->addLayout(filters);
    layout->addWidget(Grid);
}

// Builds the page shared by the three fuel logs: the head with fuel kind, vehicle and norm, the
// grid, and the foot with the average and the period. Labels is a copy, so its members have to
// refer to the caller's FFuelLogs variables for the assignments here to reach them. Names follows
// the order in which the widgets are made: kind, vehicle, norm from, norm to, average, from, to.
void TfMain::FillFuelPage(QWidget* Page, ui::DBGrid* Grid, const char* Prefix, TfuelLabels Labels,
                          const std::array<const char*, 7>& Names, const QString& Unit) {
    QWidget* page = Page;
    TfuelLabels& l = Labels;
    const auto& names = Names;
    auto* layout = Column(page);
    auto* head = new QGridLayout;
    head->setHorizontalSpacing(8);
    // Names the fixed captions from the prefix, so the three pages don't share a name: zuzycieKm
    // and NormaLabel give zuzycieKmNormaLabel. The joined bytes live until the call ends, long
    // enough for namedLabel to read them.
    auto caption = [&](const char* suffix, const QString& text) {
        return ui::namedLabel(page, (QByteArray(Prefix) + suffix).constData(), text);
    };
    l.Kind = DropDownList(names[0], FuelKindItems(), page);
    l.Vehicle = ui::namedLabel(page, names[1], QString());
    QFont bold = l.Vehicle->font();
    bold.setBold(true);
    l.Vehicle->setFont(bold);
    l.NormFrom = ui::namedLabel(page, names[2], QString());
    l.NormTo = ui::namedLabel(page, names[3], QString());
    head->addWidget(caption("RodzajLabel", QStringLiteral("Rodzaj paliwa:")), 0, 0);
    head->addWidget(l.Kind, 0, 1);
    head->addWidget(caption("PojazdLabel", QStringLiteral("Pojazd:")), 0, 2);
    head->addWidget(l.Vehicle, 0, 3);
    head->addWidget(caption("NormaLabel", QStringLiteral("Norma zużycia od:")), 0, 4);
    head->addWidget(l.NormFrom, 0, 5);
    head->addWidget(caption("NormaDoLabel", QStringLiteral("do:")), 0, 6);
    head->addWidget(l.NormTo, 0, 7);
    // Column 8 is empty and takes the spare width, which keeps the captions and values together on
    // the left.
    head->setColumnStretch(8, 1);
    head->setColumnMinimumWidth(3, 160);
    head->setColumnMinimumWidth(5, 50);
    layout->addLayout(head);
    layout->addWidget(Grid, 1);
    auto* foot = new QHBoxLayout;
    l.Average = ui::namedLabel(page, names[4], QString());
    l.Average->setFont(bold);
    l.From = ui::namedLabel(page, names[5], QString());
    l.To = ui::namedLabel(page, names[6], QString());
    foot->addWidget(caption("SredniaLabel", QStringLiteral("Średnie zużycie:")));
    foot->addWidget(l.Average);
    foot->addWidget(caption("JednostkaLabel", Unit));
    foot->addSpacing(24);
    foot->addWidget(caption("OkresLabel", QStringLiteral("Dane z okresu od:")));
    foot->addWidget(l.From);
    foot->addWidget(caption("OkresDoLabel", QStringLiteral("do:")));
    foot->addWidget(l.To);
    foot->addStretch(1);
    layout->addLayout(foot);
}

// The variables and the names have to stand in the same order, and each name equals its
// variable's; a swapped pair would compile and put, say, the upper norm where the lower belongs.
void TfMain::FillFuelLogPage(QWidget* Page, ui::DBGrid* Grid) {
    FillFuelPage(Page, Grid, "zuzycie",
                 {FFuelLogs.rodzajPaliwa, FFuelLogs.PojazdZuzycie, FFuelLogs.zuzycieNormaOd,
                  FFuelLogs.zuzycieNormaDo, FFuelLogs.srZuzycie, FFuelLogs.zuzycieOd, FFuelLogs.zuzycieDo},
                 {"rodzajPaliwa", "PojazdZuzycie", "zuzycieNormaOd", "zuzycieNormaDo", "srZuzycie",
                  "zuzycieOd", "zuzycieDo"},
                 QStringLiteral("litrów / 100 km"));
}

// Mind the capital Z of ZuzycieKmDo, unlike its neighbour zuzycieKmOd: object names are
// case-sensitive, so a search for the lower-case form finds nothing.
void TfMain::FillFuelLogKmPage(QWidget* Page, ui::DBGrid* Grid) {
    FillFuelPage(Page, Grid, "zuzycieKm",
                 {FFuelLogs.rodzajPaliwaKm, FFuelLogs.PojazdZuzycieKm, FFuelLogs.zuzycieKmNormaOd,
                  FFuelLogs.zuzycieKmNormaDo, FFuelLogs.srZuzycieKm, FFuelLogs.zuzycieKmOd,
                  FFuelLogs.ZuzycieKmDo},
                 {"rodzajPaliwaKm", "PojazdZuzycieKm", "zuzycieKmNormaOd", "zuzycieKmNormaDo", "srZuzycieKm",
                  "zuzycieKmOd", "ZuzycieKmDo"},
                 QStringLiteral("litrów / 100 km"));
}

// Consumption here is per working hour, not per distance, hence the other unit. The vehicle's name
// starts in lower case, pojazdZuzycieMth, where the two other logs have PojazdZuzycie and
// PojazdZuzycieKm.
void TfMain::FillFuelLogMthPage(QWidget* Page, ui::DBGrid* Grid) {
    FillFuelPage(Page, Grid, "zuzycieMth",
                 {FFuelLogs.rodzajPaliwaMth, FFuelLogs.pojazdZuzycieMth, FFuelLogs.zuzycieMthNormaOd,
                  FFuelLogs.zuzycieMthNormaDo, FFuelLogs.srZuzycieMth, FFuelLogs.zuzycieMthOd,
                  FFuelLogs.zuzycieMthDo},
                 {"rodzajPaliwaMth", "pojazdZuzycieMth", "zuzycieMthNormaOd", "zuzycieMthNormaDo",
                  "srZuzycieMth", "zuzycieMthOd", "zuzycieMthDo"},
                 QStringLiteral("litrów / godzinę"));
}

void TfMain::BuildStartPage() {
    auto* row = new QHBoxLayout(FPages.start);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(16);
    auto* notes = new QVBoxLayout;
    FStartPage.lNotatnik = ui::namedLabel(FPages.start, "lNotatnik", QStringLiteral("Podręczny notatnik:"));
    FStartPage.podrecznyNotatnik = Named(new QPlainTextEdit(FPages.start), "podrecznyNotatnik");
    notes->addWidget(FStartPage.lNotatnik);
    notes->addWidget(FStartPage.podrecznyNotatnik, 1);
    row->addLayout(notes, 1);
    auto* pictures = new QVBoxLayout;
    FStartPage.panelImg_PL =
        PicturePanel("panelImg_PL", QStringLiteral("Rejestr floty pojazdów"), FPages.start);
    FStartPage.panelImg_EN =
        PicturePanel("panelImg_EN", QStringLiteral("Rejestr floty pojazdów"), FPages.start);
    // Two picture panels share one place: the hidden one takes no room, so showing one and hiding
    // the other swaps them without a new layout.
    FStartPage.panelImg_EN->hide();
    pictures->addWidget(FStartPage.panelImg_PL);
    pictures->addWidget(FStartPage.panelImg_EN);
    pictures->addStretch(1);
    row->addLayout(pictures);
}

void TfMain::BuildReportsPage() {
    auto* layout = Column(FPages.Raporty);
    FReportsPage.RaportyTab = Named(new QTabWidget(FPages.Raporty), "RaportyTab");
    // The tabs stand in the order of these calls, not of their numbers: Tab5 is third, at index 2,
    // and Tab4 last, at index 5. Code that goes by index has to follow this order.
    FReportsPage.Tab1 = Tab("Tab1", QStringLiteral("Raporty wg pojazdów"), FReportsPage.RaportyTab);
    FReportsPage.Tab2 = Tab("Tab2", QStringLiteral("Raporty wg kierowców"), FReportsPage.RaportyTab);
    FReportsPage.Tab5 = Tab("Tab5", QStringLiteral("Karty drogowe"), FReportsPage.RaportyTab);
    FReportsPage.Tab3 = Tab("Tab3", QStringLiteral("Pozostałe raporty 1"), FReportsPage.RaportyTab);
    FReportsPage.Tab6 = Tab("Tab6", QStringLiteral("Pozostałe raporty 2"), FReportsPage.RaportyTab);
    FReportsPage.Tab4 = Tab("Tab4", QStringLiteral("Raporty Indywidualne"), FReportsPage.RaportyTab);
    layout->addWidget(FReportsPage.RaportyTab, 1);

    // Each tab: its choices in a form at the top; the report buttons join below them.
    auto form = [](QWidget* tab) {
        // Gives the tab its layout and returns just the form. The form is the first item of the
        // column and the stretch the last, so the choices stay at the top.
        auto* column = Column(tab, 10);
        auto* fields = new QFormLayout;
        fields->setLabelAlignment(Qt::AlignRight);
        fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        column->addLayout(fields);
        column->addStretch(1);
        return fields;
    };
    QFormLayout* f1 = form(FReportsPage.Tab1);
    // The cost register sets this list by name and index when a saved cost goes on to a fuel log,
    // so it needs the same items in the same order as the cost dialog's fuel kinds.
    FReportsPage.rodzajPaliwaRaport = DropDownList("rodzajPaliwaRaport", FuelKindItems(), FReportsPage.Tab1);
    f1->addRow(ui::namedLabel(FReportsPage.Tab1, "lRodzajPaliwaRaport", QStringLiteral("Rodzaj paliwa:")),
               FReportsPage.rodzajPaliwaRaport);

    QFormLayout* f2 = form(FReportsPage.Tab2);
    FReportsPage.fIDKIEROWCY = Lookup("fIDKIEROWCY", "NREW", "NAZWISKO", FReportsPage.Tab2);
    f2->addRow(ui::namedLabel(FReportsPage.Tab2, "lKierowcaRaport", QStringLiteral("Kierowca:")),
               FReportsPage.fIDKIEROWCY);

    QFormLayout* f5 = form(FReportsPage.Tab5);
    FReportsPage.filtrRaportDrogowa = Lookup("filtrRaportDrogowa", "IDDROGOWA", "NRKARTY", FReportsPage.Tab5);
    FReportsPage.filtrRaportIsCk =
        ui::namedCheckBox(FReportsPage.Tab5, "filtrRaportIsCk", QStringLiteral("Dla CK:"));
    FReportsPage.filtrRaportCk = Lookup("filtrRaportCk", "KOD", "OPIS", FReportsPage.Tab5);
    f5->addRow(ui::namedLabel(FReportsPage.Tab5, "lKartaDrogowaRaport", QStringLiteral("Karta drogowa:")),
               FReportsPage.filtrRaportDrogowa);
    f5->addRow(FReportsPage.filtrRaportIsCk, FReportsPage.filtrRaportCk);

    QFormLayout* f3 = form(FReportsPage.Tab3);
    FReportsPage.fIDKARTY = Lookup("fIDKARTY", "IDKARTY", "OPIS", FReportsPage.Tab3);
    FReportsPage.RapNrZlecenia = Named(new QComboBox(FReportsPage.Tab3), "RapNrZlecenia");
    FReportsPage.RapNrZlecenia->setEditable(true);
    FReportsPage.RapNrZlecenia->setMinimumWidth(220);
    FReportsPage.rapZlecTresc = Named(new QPlainTextEdit(FReportsPage.Tab3), "rapZlecTresc");
    FReportsPage.rapZlecTresc->setFixedSize(520, 160);
    f3->addRow(ui::namedLabel(FReportsPage.Tab3, "lKartaPaliwowaRaport", QStringLiteral("Karta paliwowa:")),
               FReportsPage.fIDKARTY);
    f3->addRow(ui::namedLabel(FReportsPage.Tab3, "lNrZleceniaRaport", QStringLiteral("Nr zlecenia:")),
               FReportsPage.RapNrZlecenia);
    f3->addRow(ui::namedLabel(FReportsPage.Tab3, "lTrescZlecenia", QStringLiteral("Treść zlecenia")),
               FReportsPage.rapZlecTresc);

    QFormLayout* f6 = form(FReportsPage.Tab6);
    FReportsPage.filtrRaportPaliwo =
        ui::namedCheckBox(FReportsPage.Tab6, "filtrRaportPaliwo", QStringLiteral("Wskazane paliwo"));
    FReportsPage.filtrPaliwoTyp = Lookup("filtrPaliwoTyp", "KOD", "OPIS", FReportsPage.Tab6);
    f6->addRow(FReportsPage.filtrRaportPaliwo, FReportsPage.filtrPaliwoTyp);

    QFormLayout* f4 = form(FReportsPage.Tab4);
    FReportsPage.CBraportyPrywatne = DropDownList("CBraportyPrywatne", {}, FReportsPage.Tab4);
    FReportsPage.CBraportyPrywatne->setMinimumWidth(260);
    FReportsPage.urlMain = ui::namedLabel(FReportsPage.Tab4, "urlMain", QString());
    FReportsPage.urlMain->setCursor(Qt::PointingHandCursor);
    QPalette link = FReportsPage.urlMain->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 192));
    FReportsPage.urlMain->setPalette(link);
    f4->addRow(ui::namedLabel(FReportsPage.Tab4, "lRaportyPrywatne", QStringLiteral("Raport:")),
               FReportsPage.CBraportyPrywatne);
    FReportsPage.SpeedButton18 =
        ui::namedSpeedButton(FReportsPage.Tab4, "SpeedButton18", QStringLiteral("Otwórz wskazany raport"));
    f4->addRow(QString(), FReportsPage.SpeedButton18);
    f4->addRow(QString(), FReportsPage.urlMain);

    // On the page, not on a tab, so the report date and the progress stay in view whichever tab is
    // open.
    FReportsPage.Panel17 = Panel("Panel17", FPages.Raporty, FilterPanelColor);
    auto* strip = new QHBoxLayout(FReportsPage.Panel17);
    strip->setContentsMargins(8, 4, 8, 4);
    FReportsPage.dataNaRaporcie =
        ui::namedCheckBox(FReportsPage.Panel17, "dataNaRaporcie", QStringLiteral("Data wystawienia:"));
    FReportsPage.dataRap = Named(new ui::MaskedDateEdit(FReportsPage.Panel17), "dataRap");
    FReportsPage.DTPDataRap = Named(new ui::DateTextPicker(FReportsPage.Panel17), "DTPDataRap");
    FReportsPage.DTPDataRap->setEdit(FReportsPage.dataRap);
    FReportsPage.dataRap->setFixedWidth(
        FReportsPage.dataRap->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    FReportsPage.pleaseWait =
        ui::namedLabel(FReportsPage.Panel17, "pleaseWait", QStringLiteral("Proszę czekać..."));
    FReportsPage.Progress = Named(new QProgressBar(FReportsPage.Panel17), "Progress");
    // Out of sight until a long calculation starts; ShowBusy finds both by name and shows them for
    // the yearly statement.
    FReportsPage.pleaseWait->hide();
    FReportsPage.Progress->hide();
    strip->addWidget(FReportsPage.dataNaRaporcie);
    strip->addWidget(FReportsPage.dataRap);
    strip->addWidget(FReportsPage.DTPDataRap);
    strip->addSpacing(24);
    strip->addWidget(FReportsPage.pleaseWait);
    strip->addWidget(FReportsPage.Progress);
    strip->addStretch(1);
    layout->addWidget(FReportsPage.Panel17);
}

void TfMain::BuildChartsPage() {
    auto* layout = Column(FPages.wykresy);
    FCharts.WykresyTab = Named(new QTabWidget(FPages.wykresy), "WykresyTab");
    layout->addWidget(FCharts.WykresyTab);
    FCharts.TabWykres1 = Tab("TabWykres1", QStringLiteral("Zmiana cen paliw"), FCharts.WykresyTab);
    FCharts.TabWykres2 = Tab("TabWykres2", QStringLiteral("Zużycie paliwa ciągłe"), FCharts.WykresyTab);
    FCharts.TabWykres3 = Tab("TabWykres3", QStringLiteral("Zużycie paliwa - km"), FCharts.WykresyTab);
    FCharts.TabWykres4 = Tab("TabWykres4", QStringLiteral("Zużycie paliwa - Mth"), FCharts.WykresyTab);
    FCharts.TabWykres5 = Tab("TabWykres5", QStringLiteral("      Przebieg      "), FCharts.WykresyTab);
    FCharts.TabWykres6 = Tab("TabWykres6", QStringLiteral("      Koszty      "), FCharts.WykresyTab);

    // Each tab: the plot takes the first place of its row, the choices stand in a column on the right.
    auto choices = [](QWidget* tab) {
        // The stretch stands before the column of choices and pushes it to the right edge; a plot
        // inserted in front of it at index 0 leaves the choices in place.
        auto* row = new QHBoxLayout(tab);
        row->setContentsMargins(6, 6, 6, 6);
        row->addStretch(1);
        auto* fields = new QFormLayout;
        fields->setLabelAlignment(Qt::AlignRight);
        fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        auto* column = new QVBoxLayout;
        column->addLayout(fields);
        column->addStretch(1);
        row->addLayout(column);
        return fields;
    };
    // Each tab's combos are named by its prefix: year "Rok", month "Miesiac", fuel kind "RDPaliwa".
    struct TchartChoices {
        QWidget* Tab;
        const char* Prefix;
        // Pointers to the FCharts variables, so that null can mean the tab has no such list; the
        // references used for the register sections could not leave one out.
        QComboBox** Year;
        QComboBox** Month;
        QComboBox** Fuel;
    };
    const TchartChoices charts[] = {
        {FCharts.TabWykres1, "cenyPaliw", &FCharts.cenyPaliwRok, &FCharts.cenyPaliwMiesiac, nullptr},
        {FCharts.TabWykres2, "zuzycieCiagle", &FCharts.zuzycieCiagleRok, &FCharts.zuzycieCiagleMiesiac,
         &FCharts.zuzycieCiagleRDPaliwa},
        {FCharts.TabWykres3, "zuzycieKm", &FCharts.zuzycieKmRok, &FCharts.zuzycieKmMiesiac,
         &FCharts.zuzycieKmRDPaliwa},
        {FCharts.TabWykres4, "zuzycieMth", &FCharts.zuzycieMthRok, &FCharts.zuzycieMthMiesiac,
         &FCharts.zuzycieMthRDPaliwa},
        {FCharts.TabWykres5, "przebieg", &FCharts.przebiegRok, nullptr, nullptr},
        {FCharts.TabWykres6, "koszty", &FCharts.kosztyRok, nullptr, nullptr},
    };
    for (const TchartChoices& c : charts) {
        QFormLayout* fields = choices(c.Tab);
        // Makes one combo, stores it in the window's variable and adds its row, or does nothing
        // for a null. For przebieg and Rok the combo is przebiegRok and its caption lprzebiegRok.
        const auto add = [&](QComboBox** combo, const char* suffix, const QString& caption,
                             const QStringList& items) {
            if (!combo)
                return;
            const QByteArray name = QByteArray(c.Prefix) + suffix;
            *combo = DropDownList(name.constData(), items, c.Tab);
            fields->addRow(ui::namedLabel(c.Tab, ("l" + name).constData(), caption), *combo);
        };
        // Years start as an empty list, with nothing selected; the months have the entry for all
        // at index 0. The suffixes complete the object names, so that each combo is called the
        // same as its variable.
        add(c.Year, "Rok", QStringLiteral("Rok:"), {});
        add(c.Month, "Miesiac", QStringLiteral("Miesiąc:"), MonthItems());
        add(c.Fuel, "RDPaliwa", QStringLiteral("Rodzaj paliwa:"), FuelKindItems());
    }
}

// Makes the menus and their items with names and shortcuts; nothing is connected here. Items are
// added in screen order, so the place of a call is the place of its item, except for the
// registers, which are inserted by Position.
void TfMain::BuildMenus() {
    FMenus.menu = Named(new QMenuBar(this), "menu");
    setMenuBar(FMenus.menu);
    // The parent is either the menu bar or another menu, and each has its own addMenu. What is not
    // a bar is cast to QMenu without a check, so no other kind of widget may be passed.
    auto submenu = [](QWidget* parent, const char* name, const QString& title) {
        auto* m = Named(new QMenu(title, parent), name);
        if (auto* bar = qobject_cast<QMenuBar*>(parent))
            bar->addMenu(m);
        else
            static_cast<QMenu*>(parent)->addMenu(m);
        return m;
    };
    auto item = [](QMenu* m, const char* name, const QString& caption, const QKeySequence& keys = {}) {
        QAction* action = Named(m->addAction(caption), name);
        action->setShortcut(keys);
        return action;
    };

    FMenus.Dane1 = submenu(FMenus.menu, "Dane1", QStringLiteral("&Dane"));
    FMenus.Opcje1 = item(FMenus.Dane1, "Opcje1", QStringLiteral("Opcje"));
    FMenus.Wyloguj1 = item(FMenus.Dane1, "Wyloguj1", QStringLiteral("Wyloguj się..."));
    FMenus.Zakocz1 = item(FMenus.Dane1, "Zakocz1", QStringLiteral("Zakończ"));

    FMenus.Edycja1 = submenu(FMenus.menu, "Edycja1", QStringLiteral("&Edycja"));
    FMenus.Podgld1 = item(FMenus.Edycja1, "Podgld1", QStringLiteral("Podgląd"));
    FMenus.Dodaj1 = item(FMenus.Edycja1, "Dodaj1", QStringLiteral("Dodaj"));
    FMenus.Edytuj1 = item(FMenus.Edycja1, "Edytuj1", QStringLiteral("Edytuj"));
    FMenus.usun1 = item(FMenus.Edycja1, "usun1", QStringLiteral("Kasuj"));
    FMenus.Kopiuj1 = item(FMenus.Edycja1, "Kopiuj1", QStringLiteral("Kopiuj"));
    FMenus.Drukuj1 = item(FMenus.Edycja1, "Drukuj1", QStringLiteral("Drukuj"));
    FMenus.ZapiszdoCSV1 = item(FMenus.Edycja1, "ZapiszdoCSV1", QStringLiteral("Zapisz do CSV"));
    FMenus.Szukaj1 =
        item(FMenus.Edycja1, "Szukaj1", QStringLiteral("Szukaj"), QKeySequence(Qt::CTRL | Qt::Key_F));

    FMenus.Narzdzia1 = submenu(FMenus.menu, "Narzdzia1", QStringLiteral("&Narzędzia"));
    FMenus.sprawdzajTermin1 = item(FMenus.Narzdzia1, "sprawdzajTermin1", QStringLiteral("Sprawdź terminy"));
    FMenus.SprawdzMagazyn1 =
        item(FMenus.Narzdzia1, "SprawdzMagazyn1", QStringLiteral("Sprawdź stany magazynowe"));
    FMenus.odleglosci1 = item(FMenus.Narzdzia1, "odleglosci1", QStringLiteral("Tabela odległości"));
    FMenus.Notatnik1 = item(FMenus.Narzdzia1, "Notatnik1", QStringLiteral("Notatnik"));

    FMenus.Dodatki1 = submenu(FMenus.menu, "Dodatki1", QStringLiteral("D&odatki"));
    FMenus.instalujDodatki1 = item(FMenus.Dodatki1, "instalujDodatki1", QStringLiteral("Zainstaluj dodatek"));
    // Sixteen empty slots, tool0 to tool15, kept hidden so that the menu shows no blank items; a
    // slot needs a text and setVisible(true) before it appears.
    for (int slot = 0; slot < 16; ++slot) {
        FMenus.tools[slot] = FMenus.Dodatki1->addAction(QString());
        FMenus.tools[slot]->setObjectName(QStringLiteral("tool") + QString::number(slot));
        FMenus.tools[slot]->setVisible(false);
    }

    FMenus.Administracja1 = submenu(FMenus.menu, "Administracja1", QStringLiteral("&Administracja"));
    FMenus.Administracjakontami1 =
        item(FMenus.Administracja1, "Administracjakontami1", QStringLiteral("Zarządzanie użytkownikami"));
    FMenus.Administracjasystemem1 =
        item(FMenus.Administracja1, "Administracjasystemem1", QStringLiteral("Administracja bazą danych"));
    FMenus.Archiwizacjabazy1 =
        item(FMenus.Administracja1, "Archiwizacjabazy1", QStringLiteral("Archiwizacja bazy danych"));
    FMenus.ImportKosztow1 =
        item(FMenus.Administracja1, "ImportKosztow1", QStringLiteral("Import kosztów z arkusza .CSV"));
    FMenus.ImportZuzycia1 = item(FMenus.Administracja1, "ImportZuzycia1",
                                 QStringLiteral("Import taknowania (ciągłe) z arkusza .CSV"));
    FMenus.ImportZuzyciaKm1 = item(FMenus.Administracja1, "ImportZuzyciaKm1",
                                   QStringLiteral("Import tankowania Km z arkusza .CSV"));
    FMenus.ImportZuzyciaMth1 = item(FMenus.Administracja1, "ImportZuzyciaMth1",
                                    QStringLiteral("Import tankowania Mth z arkusza .CSV"));

    FMenus.Widok1 = submenu(FMenus.menu, "Widok1", QStringLiteral("&Widok"));
    // Each register's menu item, in its section's menu at its position.
    auto registerItems = [this](QMenu* m, Tsection Section) {
        for (const Tregister* r : RegistersIn(Section)) {
            // The menu owns the action as its parent; insertAction alone would not take it over. A
            // register without MenuCaption uses the caption of its button.
            QAction* action =
                Named(new QAction(QString::fromUtf8(r->MenuCaption ? r->MenuCaption : r->Caption), m),
                      r->MenuItemName);
            if (r->Shortcut)
                action->setShortcut(QKeySequence::fromString(QString::fromLatin1(r->Shortcut)));
            // value() gives null for a position past the last item, and inserting before null
            // appends. In the empty Finansowe1 menu a register at 0 is therefore appended, and so
            // is the next at 1. A Position that is too high just puts the item last, where the
            // button lists need a valid index.
            m->insertAction(m->actions().value(r->Position), action);
            action->setVisible(!r->Hidden);
            ControlsOf(*r).MenuItem = action;
        }
    };
    FMenus.Wstp1 = item(FMenus.Widok1, "Wstp1", QStringLiteral("Wstęp"));
    // Called while the menu holds just Wstp1, so registers with a Position of 1 or more come
    // between it and Finansowe1, however high the number. Moved below the submenus, the same call
    // would mix them in among those.
    registerItems(FMenus.Widok1, Tsection::Own);
    FMenus.Finansowe1 = submenu(FMenus.Widok1, "Finansowe1", QStringLiteral("Finansowe"));
    registerItems(FMenus.Finansowe1, Tsection::Finances);
    FMenus.Paliwa1 = submenu(FMenus.Widok1, "Paliwa1", QStringLiteral("Paliwa"));
    registerItems(FMenus.Paliwa1, Tsection::Fuels);
    FMenus.Czas1 = submenu(FMenus.Widok1, "Czas1", QStringLiteral("Czas"));
    registerItems(FMenus.Czas1, Tsection::Time);
    FMenus.Rejestry1 = submenu(FMenus.Widok1, "Rejestry1", QStringLiteral("Rejestry"));
    registerItems(FMenus.Rejestry1, Tsection::Registers);
    FMenus.Raporty1 = submenu(FMenus.Widok1, "Raporty1", QStringLiteral("Raporty wg pojazdów"));
    FMenus.Raporty2 = submenu(FMenus.Widok1, "Raporty2", QStringLiteral("Raporty wg kierowców"));
    FMenus.Kartydrogowe2 = submenu(FMenus.Widok1, "Kartydrogowe2", QStringLiteral("Karty drogowe"));
    FMenus.Raporty3 = submenu(FMenus.Widok1, "Raporty3", QStringLiteral("Pozostałe raporty 1"));
    FMenus.Pozostaeraporty21 =
        submenu(FMenus.Widok1, "Pozostaeraporty21", QStringLiteral("Pozostałe raporty 2"));
    FMenus.Raporty4 = submenu(FMenus.Widok1, "Raporty4", QStringLiteral("Indywidualne"));
    FMenus.Wykresy1 = submenu(FMenus.Widok1, "Wykresy1", QStringLiteral("Wykresy"));
    FMenus.Sowniki1 = submenu(FMenus.Widok1, "Sowniki1", QStringLiteral("Słowniki"));
    // Before the register items, so that it is item 0 here as its button is in the section's
    // column, and one Position serves both.
    FMenus.Biblioteka1 = item(FMenus.Sowniki1, "Biblioteka1", QStringLiteral("Biblioteka"),
                              QKeySequence(Qt::CTRL | Qt::Key_F1));
    registerItems(FMenus.Sowniki1, Tsection::Dictionaries);

    FMenus.Pomoc1 = submenu(FMenus.menu, "Pomoc1", QStringLiteral("Pomo&c"));
    FMenus.Pomoc2 = item(FMenus.Pomoc1, "Pomoc2", QStringLiteral("Pomoc"), QKeySequence(Qt::Key_F1));
    FMenus.PomocTechniczna1 =
        item(FMenus.Pomoc1, "PomocTechniczna1", QStringLiteral("Pomoc techniczna via Internet"));
    FMenus.Poradadnia1 = item(FMenus.Pomoc1, "Poradadnia1", QStringLiteral("Porada dnia"));
    FMenus.Aktualizacja1 =
        item(FMenus.Pomoc1, "Aktualizacja1", QStringLiteral("Sprawdź aktualizację programu"));
    FMenus.Wiadomosci1 = item(FMenus.Pomoc1, "Wiadomosci1", QStringLiteral("Pokaż najświeższe wiadomości"));
    FMenus.Oprogramie1 = item(FMenus.Pomoc1, "Oprogramie1", QStringLiteral("O prog&ramie"));
}

// One menu serves all the list grids: the same actions go into the pop-up and into each grid from
// ListGrids, so a change to an action, such as disabling it, shows everywhere at once. The grids
// have to exist by now.
void TfMain::BuildPopupMenu() {
    FPopupMenu.PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    auto item = [this](const char* name, const QString& caption, const QKeySequence& keys) {
        QAction* action = Named(FPopupMenu.PopupMenu1->addAction(caption), name);
        action->setShortcut(keys);
        // The keys work in whichever grid has the focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    FPopupMenu.Podgld2 = item("Podgld2", QStringLiteral("Podgląd"), QKeySequence(Qt::CTRL | Qt::Key_O));
    FPopupMenu.Dodaj2 = item("Dodaj2", QStringLiteral("Dodaj pozycję"), QKeySequence(Qt::Key_Insert));
    FPopupMenu.edytuj2 = item("edytuj2", QStringLiteral("Edytuj pozycję"), QKeySequence(Qt::Key_F2));
    FPopupMenu.Usun2 = item("Usun2", QStringLiteral("Usuń pozycję"), QKeySequence(Qt::Key_Delete));
    FPopupMenu.kopiuj2 =
        item("kopiuj2", QStringLiteral("Kopiuj pozycję"), QKeySequence(Qt::CTRL | Qt::Key_C));
    FPopupMenu.Drukujpozycj1 =
        item("Drukujpozycj1", QStringLiteral("Drukuj pozycję"), QKeySequence(Qt::CTRL | Qt::Key_P));
    FPopupMenu.ZapiszdoCSV2 =
        Named(FPopupMenu.PopupMenu1->addAction(QStringLiteral("Zapisz do CSV")), "ZapiszdoCSV2");

    for (ui::DBGrid* grid : ListGrids()) {
        // A widget shortcut fires only on a widget that carries the action, so without this
        // Insert, F2 and Delete would not reach these actions from the grid.
        grid->addActions(FPopupMenu.PopupMenu1->actions());
        // customContextMenuRequested is emitted only under this policy; with the default one the
        // grid would handle the right click itself.
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            // For a scroll area Qt gives this point in the viewport's coordinates, not the
            // widget's; mapping from the grid itself would shift the menu by the size of the frame
            // and headers. popup() returns at once and doesn't wait for a choice.
            FPopupMenu.PopupMenu1->popup(grid->viewport()->mapToGlobal(at));
        });
    }
}

void TfMain::BuildStatusBar() {
    FStatusBar.StatusBar = Named(new QStatusBar(this), "StatusBar");
    setStatusBar(FStatusBar.StatusBar);
    FStatusBar.StatusBar->setSizeGripEnabled(true);
    // A width above 0 is a minimum for a panel that doesn't stretch; 0 marks the one that takes
    // the rest of the bar. So the first two panels are at least 70 and 150 pixels wide, and the
    // third fills what remains.
    const int widths[] = {70, 150, 0};
    for (int i = 0; i < 3; ++i) {
        FStatusBar.StatusPanels[i] = new QLabel(FStatusBar.StatusBar);
        FStatusBar.StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel") + QString::number(i));
        FStatusBar.StatusPanels[i]->setFrameShape(QFrame::StyledPanel);
        FStatusBar.StatusPanels[i]->setContentsMargins(4, 0, 4, 0);
        if (widths[i] > 0)
            FStatusBar.StatusPanels[i]->setMinimumWidth(widths[i]);
        FStatusBar.StatusBar->addWidget(FStatusBar.StatusPanels[i], widths[i] > 0 ? 0 : 1);
    }
    FStatusBar.StatusPanels[0]->setAlignment(Qt::AlignCenter);
}
