/*
 * Checks the trip dialog on the fixture's data: which refusal a save gives first, how a picked
 * route fills in the distance, and how the purpose and route lists are rebuilt. SetUp refreshes
 * the vehicle and driver lookups, builds the form and then loads both lists, so a test starts with
 * filled controls. The save cases start from fillValid and spoil one or two fields. The route test
 * works inside a running modal dialog, as it depends on picking, typing and focus.
 */
#include "EditorFixture.h"

#include "editors/uPrzejazdy.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QFocusEvent>
#include <QLineEdit>

class PrzejazdyTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        dm->RefreshRegistrationLookup();
        dm->RefreshDriverLookup();
        form = std::make_unique<TfPrzejazdy>();
        form->reloadCEL();
        form->reloadTRASA();
    }

    // Gives a state that saves without a refusal. The vehicle key is read from the first lookup
    // record instead of being written as a constant, so it does not depend on the ids in the
    // sample data. The fill scope lives until the function returns and covers all the assignments.
    void fillValid() {
        const TeditorBase::TfillScope filling(*form);
        form->fDATA->setText(dateText(QStringLiteral("15-03-2024")));
        dm->DBFnrrej.first();
        form->fNRREJ->setKeyValue(dm->DBFnrrej.fieldByName(QStringLiteral("IDPOJAZD")).value());
        form->fODLEGLOSC->setText(QStringLiteral("104"));
    }

    std::unique_ptr<TfPrzejazdy> form;
};

TEST_F(PrzejazdyTest, SaveChecksInTheirOrder) {
    // Makes a spoiler that changes just the distance. The inner lambda keeps the bare pointer,
    // which is fine for string literals because they outlive the case list.
    const auto distance = [](const char* Text) {
        return [Text](TfPrzejazdy& f) { f.fODLEGLOSC->setText(QString::fromLatin1(Text)); };
    };
    // A null message means the save must be accepted. Cases that break two fields at once fix the
    // order: with a blank date and no vehicle the date is reported, with no vehicle and a blank
    // distance the vehicle is, so the distance comes last.
    checkSaveCases<TfPrzejazdy>(
        *form, [this] { fillValid(); },
        {
            {"valid", [](TfPrzejazdy&) {}, nullptr, nullptr},
            {"31 February", [](TfPrzejazdy& f) { f.fDATA->setText(dateText(QStringLiteral("31-02-2005"))); },
             "Niepoprawny format daty wyjazdu. Popraw pole", "fDATA"},
            {"blank date before no vehicle",
             [](TfPrzejazdy& f) {
                 f.fDATA->setText(EmptyDateText);
                 f.fNRREJ->setKeyValue(QString());
             },
             "Niepoprawny format daty wyjazdu. Popraw pole", "fDATA"},
            {"no vehicle before a blank distance",
             [](TfPrzejazdy& f) {
                 f.fNRREJ->setKeyValue(QString());
                 f.fODLEGLOSC->clear();
             },
             "Nie wskazano pojazdu. Popraw pole", "fNRREJ"},
            {"blank distance is not taken as 0", distance("  "),
             "Nie wprowadzono długości trasy. Popraw pole", "fODLEGLOSC"},
            {"no number", distance("abc"), "Niepoprawna długość trasy. Popraw pole", "fODLEGLOSC"},
            {"zero", distance("0"), "Niepoprawna długość trasy. Popraw pole", "fODLEGLOSC"},
            {"negative", distance("-3,5"), "Niepoprawna długość trasy. Popraw pole", "fODLEGLOSC"},
            {"a fraction", distance("0.5"), nullptr, nullptr},
        });
    // Handed over in its general form.
    fillValid();
    // The trailing zero must go on saving: 12.50 comes back as 12.5. The false passed to saveOnce
    // says that no refusal is expected.
    form->fODLEGLOSC->setText(QStringLiteral("12.50"));
    saveOnce(*form, false);
    EXPECT_EQ(form->fODLEGLOSC->text(), number("12.5"));
}

TEST_F(PrzejazdyTest, APickedRouteBringsItsLengthAsStored) {
    host.expectDialog(QStringLiteral("fPrzejazdy"), [&](QDialog& dialog) {
        EXPECT_TRUE(form->TabelaOdleglosci->isHidden()) << "a trip's route is not taken from the table";
        // A value unlike the stored 104 shows that picking the route overwrites what was there.
        form->fODLEGLOSC->setText(QStringLiteral("7"));
        pick(form->fTRASA, QStringLiteral("Warszawa - Radom"));
        EXPECT_EQ(form->fODLEGLOSC->text(), QStringLiteral("104"));
        // The picked length appears first as the raw text 104 and gets its two decimals when the
        // field loses focus. sendEvent delivers the event at once, so the result can be read on
        // the next line.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(form->fODLEGLOSC, &out);
        EXPECT_EQ(form->fODLEGLOSC->text(), number("104.00"));
        // A route typed by hand leaves the distance as it was.
        form->fTRASA->setFocus();
        // Selecting the text first makes the typing replace the picked route instead of adding to
        // it.
        form->fTRASA->lineEdit()->selectAll();
        ui::ScriptedHost::typeText(dialog, QStringLiteral("Radom - Skaryszew"));
        EXPECT_EQ(form->fODLEGLOSC->text(), number("104.00"));
        // No driver is the key 0.
        host.clickButton(dialog, QStringLiteral("SpeedButton1"));
        EXPECT_EQ(form->fIDKIEROWCY->keyValue(), QVariant(0));
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
    ui::host().execModal(*form);
    EXPECT_EQ(form->fTRASA->currentText(), QStringLiteral("Radom - Skaryszew"));
}

TEST_F(PrzejazdyTest, APurposeStoredTwiceIsOfferedOnce) {
    exec(QStringLiteral(
        "INSERT INTO slowniki (IDSLOWNIK, OPIS, UZUP1, UZUP2) VALUES ('CELWY', 'Szkolenie', '', '')"));
    // Text set before the reload shows that rebuilding the list keeps what the user has typed.
    form->fCELWYJAZDU->setEditText(QStringLiteral("typed"));
    form->reloadCEL();
    int times = 0;
    for (int i = 0; i < form->fCELWYJAZDU->count(); ++i)
        times += form->fCELWYJAZDU->itemText(i) == QStringLiteral("Szkolenie");
    EXPECT_EQ(times, 1);
    EXPECT_EQ(form->fCELWYJAZDU->currentText(), QStringLiteral("typed"));
    // The route lengths follow the routes.
    ASSERT_EQ(form->RouteLengths.size(), form->fTRASA->count());
    EXPECT_EQ(form->RouteLengths.at(form->fTRASA->findText(QStringLiteral("Radom - Kielce"))),
              QStringLiteral("82"));
}

TEST_F(PrzejazdyTest, Screenshot) {
    if (qEnvironmentVariable("DROVANA_SHOTS").isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    fillValid();
    form->fCELWYJAZDU->setEditText(QStringLiteral("Spotkanie z klientem"));
    form->fTRASA->setEditText(QStringLiteral("Warszawa - Radom"));
    // fieldByName reads the current record, so the cursor is put on the first driver before the
    // key is taken.
    dm->DBFKiero.first();
    form->fIDKIEROWCY->setKeyValue(dm->DBFKiero.fieldByName(QStringLiteral("NREW")).value());
    form->fUWAGI->setText(QStringLiteral("Powrót tego samego dnia"));
    saveShot(*form);
}
