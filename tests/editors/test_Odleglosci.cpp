/*
 * Runs the distance window against three known rows of odleglosci.DB and checks what it shows,
 * copies and hands over. The window is used in two ways: on its own through execModal, and through
 * TakeRoute, which writes the chosen pair into a caller's combo box when OK is pressed. Both calls
 * block until the window closes, so each test first registers its steps with host.expectDialog and
 * only then opens the window. The checks after the call read the state the form keeps, such as
 * Cancelled and the two chosen towns.
 */
#include "EditorFixture.h"

#include "editors/uOdleglosci.h"
#include "platform/engine/Query.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "support/ScriptedHost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

class OdlegosciTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The old rows go first, so a lookup can only hit the three pairs inserted here. Each pair
        // is stored in one direction, and one distance has a fraction (82.5) so that the number
        // format is exercised too.
        engine::Query places(&dm->DatabaseMain);
        places.setSql(QStringLiteral("DELETE FROM odleglosci.DB"));
        places.execSql();
        places.setSql(
            QStringLiteral("INSERT INTO odleglosci.DB (M1, M2, KM) VALUES ('Radom', 'Kielce', 82.5),"
                           " ('Radom', 'Warszawa', 104), ('Łódź', 'Warszawa', 135)"));
        places.execSql();
        form = std::make_unique<TfOdleglosci>();
        // The global only borrows the form that the unique_ptr owns, which is why TearDown has to
        // reset both.
        fOdleglosci = form.get();
    }

    void TearDown() override {
        // The global is cleared before the form dies, so it never points at a destroyed window.
        // The form in turn goes before the base fixture is torn down.
        fOdleglosci = nullptr;
        form.reset();
        EditorTest::TearDown();
    }

    void choose(const QString& From, const QString& To) {
        pick(form->Cz, From);
        pick(form->Cdo, To);
    }

    std::unique_ptr<TfOdleglosci> form;
};

TEST_F(OdlegosciTest, ThePairIsLookedUpAsChosen) {
    struct Tcase {
        const char* From;
        const char* To;
        const char* Km;
    };
    // Radom - Warszawa comes twice, the second time right after a pair that gives 0, so a miss
    // must not stick. It is also the last case, which fixes the clipboard text expected below at
    // 104.
    const Tcase cases[] = {
        {"Radom", "Warszawa", "104"},
        {"Radom", "Kielce", "82.5"},
        // Stored only the other way round: not found.
        {"Łódź", "Kielce", "0"},
        {"Radom", "Warszawa", "104"},
    };
    host.expectDialog(QStringLiteral("fOdleglosci"), [&](QDialog& dialog) {
        EXPECT_TRUE(dm->DBM1.active());
        EXPECT_FALSE(form->CancelBtn->isVisible()) << "shown on its own the window has no Cancel";
        for (const Tcase& c : cases) {
            SCOPED_TRACE(std::string(c.From) + " - " + c.To);
            choose(QString::fromUtf8(c.From), QString::fromUtf8(c.To));
            // The same distance is shown twice: wynik carries the unit, while cboard holds the
            // bare number, which is the text that SpeedButton2 copies.
            EXPECT_EQ(form->wynik->text(), number(c.Km) + QStringLiteral(" km"));
            EXPECT_EQ(form->cboard->text(), number(c.Km));
        }
        host.clickButton(dialog, QStringLiteral("SpeedButton2"));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("104"));
        host.clickButton(dialog, QStringLiteral("SpeedButton1"));
    });
    ui::host().execModal(*form);
    EXPECT_FALSE(form->Cancelled);
}

TEST_F(OdlegosciTest, AnEditorTakesTheRouteOnOkOnly) {
    QComboBox route;
    route.setEditable(true);
    // This text marks the untouched state: after a cancelled showing it must still be there.
    route.setEditText(QStringLiteral("typed"));

    // Cancel, and Esc in a town box with its list closed, hand nothing over.
    for (const char* leave : {"CancelBtn", "Esc"}) {
        SCOPED_TRACE(leave);
        host.expectDialog(QStringLiteral("fOdleglosci"), [&](QDialog& dialog) {
            EXPECT_TRUE(form->CancelBtn->isVisible());
            choose(QStringLiteral("Radom"), QStringLiteral("Kielce"));
            if (QString::fromLatin1(leave) == QStringLiteral("Esc")) {
                // With its list dropped down Esc only closes the list.
                form->Cdo->showPopup();
                // The open list is a window of its own, so Esc is sent to that window and not to
                // the dialog. Events are then processed, so that the closing has taken effect
                // before the dialog is checked.
                ui::ScriptedHost::pressKey(*form->Cdo->view()->window(), Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_TRUE(dialog.isVisible());
                // Focus returns to the town box, so the second Esc starts from a box whose list is
                // closed, and this one must cancel the dialog.
                form->Cdo->setFocus();
                ui::ScriptedHost::pressKey(dialog, Qt::Key_Escape);
            } else {
                host.clickButton(dialog, QStringLiteral("CancelBtn"));
            }
        });
        form->TakeRoute(route);
        EXPECT_TRUE(form->Cancelled);
        EXPECT_EQ(route.currentText(), QStringLiteral("typed"));
        // Once the dialog is closed isVisible would be false for each of its children. isHidden
        // tells whether the button itself was hidden, so it is the check that proves something
        // here.
        EXPECT_TRUE(form->CancelBtn->isHidden()) << "closing hides Cancel again";
    }

    // OK: the pair as shown in the two boxes; Enter in a box runs the lookup.
    host.expectDialog(QStringLiteral("fOdleglosci"), [&](QDialog& dialog) {
        EXPECT_EQ(form->Cz->currentText(), QStringLiteral("Radom")) << "the choices stay between showings";
        // Only the destination is set, because Radom must have stayed from the earlier showings.
        // The last pair chosen there was Radom - Kielce, so the 104 has to come from a new lookup
        // started by Enter.
        form->Cdo->setKeyValue(QStringLiteral("Warszawa"));
        form->Cdo->setFocus();
        ui::ScriptedHost::pressKey(dialog, Qt::Key_Return);
        EXPECT_EQ(form->cboard->text(), QStringLiteral("104"));
        host.clickButton(dialog, QStringLiteral("SpeedButton1"));
    });
    form->TakeRoute(route);
    EXPECT_EQ(route.currentText(), QStringLiteral("Z: Radom, DO: Warszawa"));

    // OK without towns still hands a route over: the distance text is never empty.
    form->Cz->setKeyValue(QString());
    form->Cdo->setKeyValue(QString());
    host.expectDialog(QStringLiteral("fOdleglosci"),
                      [&](QDialog& dialog) { host.clickButton(dialog, QStringLiteral("SpeedButton1")); });
    form->TakeRoute(route);
    EXPECT_EQ(route.currentText(), QStringLiteral("Z: , DO: "));
}

TEST_F(OdlegosciTest, Screenshot) {
    if (qEnvironmentVariable("DROVANA_SHOTS").isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    // The form is not run modally in this test, so both lookup datasets are opened by hand before
    // the keys are set.
    dm->DBM1.open();
    dm->DBM2.open();
    form->Cz->setKeyValue(QStringLiteral("Łódź"));
    form->Cdo->setKeyValue(QStringLiteral("Warszawa"));
    // The handler is called directly, since setting the keys in code does not go through closing
    // the list.
    form->CdoCloseUp();
    saveShot(*form);
}
