// The menu items that open the notes, the tip of the day and the options, and what the main window does
// after each closes.

#include "MainWindowFixture.h"

#include "core/uOpcjeProgramu.h"
#include "core/uProgramConfig.h"
#include "editors/uNotatki.h"
#include "editors/uPoradaDnia.h"
#include "platform/os/TextEncoding.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QStackedWidget>

// Owns the three windows the menu items open, so each test can set and read their fields directly
// through the members while the program reaches the same objects through its global pointers.
class MainToolsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        fNotatki = notes.get();
        fPoradaDnia = tip.get();
        fOpcjeProgramu = options.get();
    }
    void TearDown() override {
        // The forms live until the fixture object is destroyed, after TearDown, so the globals are
        // cleared here and none is left dangling.
        fNotatki = nullptr;
        fPoradaDnia = nullptr;
        fOpcjeProgramu = nullptr;
        // The settings are global and the tests change them, so the defaults are put back for the
        // next test.
        ProgramConfig = TconfigPP{};
        MainWindowTest::TearDown();
    }

    std::unique_ptr<TfNotatki> notes = std::make_unique<TfNotatki>();
    std::unique_ptr<TfPoradaDnia> tip = std::make_unique<TfPoradaDnia>();
    std::unique_ptr<TfOpcjeProgramu> options = std::make_unique<TfOpcjeProgramu>();
};

TEST_F(MainToolsTest, TheNotesAreWrittenWhenTheNotesWindowCloses) {
    host.expectDialog(QStringLiteral("fNotatki"), [&](QDialog& d) {
        // One press of "next" leads to the note kept at index 1, the one checked below.
        host.clickButton(d, QStringLiteral("next"));
        notes->notatka->setPlainText(QStringLiteral("Wymienić olej w WA 5287K"));
        host.clickButton(d, QStringLiteral("BitBtn1"));
    });
    window->findChild<QAction*>(QStringLiteral("Notatnik1"))->trigger();
    // Blanking the note in memory first means the text compared below can only come from what
    // LoadNotes reads back.
    dm->Notes[1] = {};
    dm->LoadNotes();
    EXPECT_EQ(dm->Notes[1].Text, QStringLiteral("Wymienić olej w WA 5287K"));
    EXPECT_EQ(dm->Notes[1].Date, EmptyDateText);
}

// From the menu the tip is shown even when the settings say not to show it at start; its box is written
// back to the settings file.
TEST_F(MainToolsTest, TheTipFromTheMenuIsAlwaysShownAndItsBoxSaved) {
    ProgramConfig.pokazujPoradeDnia = false;
    host.expectDialog(QStringLiteral("fPoradaDnia"), [&](QDialog& d) {
        // The box is the inverse of the setting: false shows as ticked, and unticking it gives
        // true, saved as 1.
        EXPECT_TRUE(tip->niePokazuj->isChecked());
        tip->niePokazuj->setChecked(false);
        host.clickButton(d, QStringLiteral("SpeedButton51"));
    });
    window->findChild<QAction*>(QStringLiteral("Poradadnia1"))->trigger();
    EXPECT_TRUE(ProgramConfig.pokazujPoradeDnia);
    EXPECT_TRUE(os::readTextFile(SettingsFileName()).contains(QStringLiteral("PokazujPoradeDnia=1")));
}

TEST_F(MainToolsTest, AfterTheOptionsTheReportDateBoxFollowsTheSetting) {
    window->OpenPage("IKoszty");
    // Starts opposite to the option chosen below, so the final unticked state shows a real change.
    window->findChild<QCheckBox*>(QStringLiteral("dataNaRaporcie"))->setChecked(true);
    host.expectDialog(QStringLiteral("fOpcjeProgramu"), [&](QDialog& d) {
        options->cbRapData->setChecked(false);
        host.clickButton(d, QStringLiteral("SpeedButton1"));
    });
    window->findChild<QAction*>(QStringLiteral("Opcje1"))->trigger();
    EXPECT_FALSE(ProgramConfig.cbRapData);
    EXPECT_FALSE(window->findChild<QCheckBox*>(QStringLiteral("dataNaRaporcie"))->isChecked());
    // The costs page was open before, so this also checks that closing the options leads back to
    // the start page.
    EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
              window->findChild<QWidget*>(QStringLiteral("start")));
}
