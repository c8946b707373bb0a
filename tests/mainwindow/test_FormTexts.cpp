// The design texts of the forms through the translation file: written by the dumper, read back at a session
// start, and left alone without a file.

#include "MainWindowFixture.h"

#include "core/uResourceTranslator.h"
#include "platform/os/IniFile.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {

// What the dumper writes and a translation file may change, with the text the window shows for it.
struct TformText {
    // Entry name in the TfMain section: a component name, a position for one item or column, and
    // the property, as in CBCurrentMonth.1.item.
    const char* Key;
    // The text as the dumper stores it, which can differ from what is shown: Przelicz~sumy~~
    // appears on the button with a space for each tilde.
    const char* Design;
    const char* Translated;
    // Looks its widget up by name on every call, so the same row works on the window made after
    // the first one is destroyed.
    std::function<QString(const TfMain&)> Shown;
};

// Positions in the keys count from 0 like Qt's own, so CBCurrentMonth.1.item is read back with
// itemText(1). A tab page is keyed by its own name instead: Tab1 is page 0 of RaportyTab.
const TformText Texts[] = {
    {"SBStart.caption", "Start", "Home",
     [](const TfMain& w) { return w.findChild<ui::SpeedButton*>(QStringLiteral("SBStart"))->text(); }},
    {"SBSuma.caption", "Przelicz~sumy~~", "Totals",
     [](const TfMain& w) { return w.findChild<ui::SpeedButton*>(QStringLiteral("SBSuma"))->text(); }},
    {"Dodaj1.caption", "Dodaj", "Add",
     [](const TfMain& w) { return w.findChild<QAction*>(QStringLiteral("Dodaj1"))->text(); }},
    {"Widok1.caption", "&Widok", "&View",
     [](const TfMain& w) { return w.findChild<QMenu*>(QStringLiteral("Widok1"))->title(); }},
    {"Usun2.caption", "Usuń pozycję", "Delete item",
     [](const TfMain& w) { return w.findChild<QAction*>(QStringLiteral("Usun2"))->text(); }},
    {"lNotatnik.caption", "Podręczny notatnik:", "Notepad:",
     [](const TfMain& w) { return w.findChild<QLabel*>(QStringLiteral("lNotatnik"))->text(); }},
    {"CBCurrentMonth.1.item", "Styczeń", "January",
     [](const TfMain& w) { return w.findChild<QComboBox*>(QStringLiteral("CBCurrentMonth"))->itemText(1); }},
    {"Tab1.caption", "Raporty wg pojazdów", "By vehicle",
     [](const TfMain& w) { return w.findChild<QTabWidget*>(QStringLiteral("RaportyTab"))->tabText(0); }},
    {"filtrIsFuel.text", "Tylko paliwa", "Fuel only",
     [](const TfMain& w) { return w.findChild<QCheckBox*>(QStringLiteral("filtrIsFuel"))->text(); }},
    {"PojazdyGrid.1.caption", "Nr Rej.", "Reg. no.",
     [](const TfMain& w) {
         return w.findChild<ui::DBGrid*>("PojazdyGrid")->model()->headerData(1, Qt::Horizontal).toString();
     }},
};

} // namespace

// The window's own translator reads english.ini of the program-data folder when the window is made.
using FormTextTest = MainWindowTest;

TEST_F(FormTextTest, DumpedTextsComeBackChangedAtTheNextSessionStart) {
    window->GenerateResourceForForm();
    {
        // The block ends this IniFile before the next window is made and reads the same file.
        os::IniFile file(TranslationFileName());
        for (const TformText& t : Texts) {
            // The default is empty and no Design is, so an entry the dumper left out fails here.
            // The check must come before the write below, which replaces the dumped text.
            EXPECT_EQ(file.readString(QStringLiteral("TfMain"), QString::fromLatin1(t.Key), {}),
                      QString::fromUtf8(t.Design))
                << t.Key;
            file.writeString(QStringLiteral("TfMain"), QString::fromLatin1(t.Key),
                             QString::fromUtf8(t.Translated));
        }
    }

    // Destroyed first, because assigning the new window directly would construct it while the old
    // one still exists.
    window.reset();
    window = std::make_unique<TfMain>();
    window->LoadResourceForForm();
    for (const TformText& t : Texts)
        EXPECT_EQ(t.Shown(*window), QString::fromUtf8(t.Translated)) << t.Key;
    // SBPojazdy has no row in Texts, so its entry was not changed and the button must keep its
    // design text.
    EXPECT_EQ(window->findChild<ui::SpeedButton*>("SBPojazdy")->text(), QStringLiteral("Pojazdy"));
}

TEST_F(FormTextTest, WithoutATranslationFileEveryFormKeepsItsDesignTexts) {
    window->LoadResourceForForm();
    // Checked after the load, so it also shows that loading does not create the file.
    EXPECT_FALSE(QFile::exists(TranslationFileName()));
    // The two trailing spaces belong to the design text, and the comparison is exact.
    EXPECT_EQ(window->findChild<ui::SpeedButton*>(QStringLiteral("SBSuma"))->text(),
              QStringLiteral("Przelicz sumy  "));
    EXPECT_EQ(
        window->findChild<ui::DBGrid*>("PojazdyGrid")->model()->headerData(1, Qt::Horizontal).toString(),
        QStringLiteral("Nr Rej."));
    // Item 1 is January and item 12 December, so an item's position equals its month number.
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBCurrentMonth"))->itemText(12),
              QStringLiteral("Grudzień"));
}

TEST_F(FormTextTest, ToolbarButtonsCarryTheirHints) {
    const std::pair<ui::SpeedButton*, const char*> hints[] = {
        {window->findChild<ui::SpeedButton*>(QStringLiteral("SBPodglad")), "Podgląd danych"},
        {window->findChild<ui::SpeedButton*>(QStringLiteral("SBcsv")), "Zapisz tabelę do arkusza CSV"},
        {window->findChild<ui::SpeedButton*>(QStringLiteral("SBDrukuj")), "Drukuj wskazaną pozycję"},
        {window->findChild<ui::SpeedButton*>(QStringLiteral("SBFiszka")), "Fiszka z notatkami tymczasowymi"},
        {window->findChild<ui::SpeedButton*>(QStringLiteral("SBSuma")), "Sumuj kolumny tabeli"},
    };
    for (const auto& [button, hint] : hints)
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint)) << button->objectName().toStdString();
}
