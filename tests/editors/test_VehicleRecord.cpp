/*
 * Exercises the three editors derived from TvehicleRecordForm through their shared base: tab
 * order, length limits, what Save accepts or refuses, and where the kind lists come from. valid()
 * supplies a filled state that Save accepts, and expectSaveCases receives it with a table whose
 * entries each spoil that state. An entry names the expected message and field, or two nulls when
 * Save has to pass. A field that an editor lacks is a null pointer in the base, so code running
 * over several editors tests the pointer before using it.
 */
#include "EditorFixture.h"

#include "editors/uDokumenty.h"
#include "editors/uPrzebiegi.h"
#include "editors/uWyposazenie.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"

#include <QComboBox>
#include <QLineEdit>

// The document, equipment and odometer-reading editors: one form over three descriptions.
class VehicleRecordTest : public EditorTest {
protected:
    // The registration lookup is refreshed here, before a test body builds a form and valid() sets
    // a vehicle key in fNRREJ.
    void SetUp() override {
        EditorTest::SetUp();
        dm->RefreshRegistrationLookup();
    }

    // The fields every one of them has, as Save accepts them.
    std::function<void(TvehicleRecordForm&)> valid() {
        // The lambda captures this for currentVehicle(), so it must not outlive the fixture. A
        // blank expiry date counts as valid, and the reading editor has no fTERMIN at all, hence
        // the check. The odometer fields are left as they are, which lets a test read them after
        // its last case.
        return [this](TvehicleRecordForm& f) {
            f.fDATA->setText(dateText(QStringLiteral("10-05-2024")));
            f.fNRREJ->setKeyValue(currentVehicle());
            if (f.fTERMIN)
                f.fTERMIN->setText(EmptyDateText);
        };
    }
};

// The lists are compared whole, so a field that is added, dropped, renamed or moved in the tab
// order fails here.
TEST_F(VehicleRecordTest, EachFormHasItsFieldsInTheirTabOrder) {
    TfDokumenty documents;
    TfWyposazenie equipment;
    TfPrzebiegi readings;
    EXPECT_EQ(tabOrder(documents), (QStringList{"fDATA", "fNRREJ", "fTERMIN", "fLICZTERM", "fRODZAJ",
                                                "fNAZWA", "fNUMER", "fOPIS", "fUWAGI"}));
    EXPECT_EQ(tabOrder(equipment), (QStringList{"fDATA", "fNRREJ", "fTERMIN", "fLICZTERM", "fRODZAJ", "fOPIS",
                                                "fLICZNIK", "fUWAGI"}));
    EXPECT_EQ(tabOrder(readings), (QStringList{"fDATA", "fNRREJ", "fLICZNIK", "fUWAGI"}));
    EXPECT_EQ(documents.fNUMER->maxLength(), 30);
    EXPECT_EQ(documents.fRODZAJ->lineEdit()->maxLength(), 100);
    // The limit on fLICZNIK belongs to the individual editor: 18 characters here, 15 in the
    // reading editor.
    EXPECT_EQ(equipment.fLICZNIK->maxLength(), 18);
    EXPECT_EQ(readings.fLICZNIK->maxLength(), 15);
    EXPECT_EQ(readings.windowTitle(), QStringLiteral("Bieżący przebieg"));
}

// Cases with two faults at once pin the order of the checks: document date, then expiry date, then
// vehicle. Swapping two checks in Save would change which message appears.
TEST_F(VehicleRecordTest, DocumentSave) {
    TfDokumenty form;
    expectSaveCases<TvehicleRecordForm>(
        form, valid(),
        {
            {"no expiry date and no odometer reading", [](TvehicleRecordForm& f) { f.fLICZTERM->clear(); },
             nullptr, nullptr},
            {"an odometer reading of abc",
             [](TvehicleRecordForm& f) { f.fLICZTERM->setText(QStringLiteral("abc")); }, nullptr, nullptr},
            {"no date before a bad expiry date",
             [](TvehicleRecordForm& f) {
                 // Both dates are bad here, a blank one and one with month 13, and only the
                 // document date may be reported.
                 f.fDATA->setText(EmptyDateText);
                 f.fTERMIN->setText(dateText(QStringLiteral("01-13-2005")));
             },
             "Niepoprawny format daty dokumentu. Popraw pole", "fDATA"},
            {"a bad expiry date before no vehicle",
             [](TvehicleRecordForm& f) {
                 // 1 January 1899 is a real calendar day, yet it is refused, so Save also limits
                 // how old a date may be.
                 f.fTERMIN->setText(dateText(QStringLiteral("01-01-1899")));
                 f.fNRREJ->setKeyValue(QString());
             },
             "Niepoprawny format terminu ważności dokumentu. Popraw pole", "fTERMIN"},
            {"no vehicle", [](TvehicleRecordForm& f) { f.fNRREJ->setKeyValue(QString()); },
             "Nie wskazano pojazdu. Popraw pole", "fNRREJ"},
        });
    // Text that is no number does not stop this Save; it becomes zero with two decimals. valid()
    // never writes fLICZTERM, so the value is still there after the later cases.
    EXPECT_EQ(form.fLICZTERM->text(), number("0.00"));
}

// The same order of checks as for documents, but with the equipment editor's own wording for both
// dates.
TEST_F(VehicleRecordTest, EquipmentSave) {
    TfWyposazenie form;
    expectSaveCases<TvehicleRecordForm>(
        form, valid(),
        {
            {"valid", [](TvehicleRecordForm&) {}, nullptr, nullptr},
            {"no date", [](TvehicleRecordForm& f) { f.fDATA->setText(EmptyDateText); },
             "Niepoprawny format daty montażu elementu wyposażenia. Popraw pole", "fDATA"},
            {"a bad expiry date",
             [](TvehicleRecordForm& f) { f.fTERMIN->setText(dateText(QStringLiteral("12-  -2024"))); },
             "Niepoprawny format terminu ważności elementu wyposażenia. Popraw pole", "fTERMIN"},
            {"no vehicle", [](TvehicleRecordForm& f) { f.fNRREJ->setKeyValue(QString()); },
             "Nie wskazano pojazdu. Popraw pole", "fNRREJ"},
            {"odometers of abc",
             [](TvehicleRecordForm& f) {
                 // Neither odometer field is written by valid(), so the checks after the table can
                 // still see what Save turned abc into.
                 f.fLICZNIK->setText(QStringLiteral("abc"));
                 f.fLICZTERM->setText(QStringLiteral("abc"));
             },
             nullptr, nullptr},
        });
    EXPECT_EQ(form.fLICZNIK->text(), number("0.00"));
    EXPECT_EQ(form.fLICZTERM->text(), number("0.00"));
}

// This editor has no expiry date, so only the date and the vehicle can be refused; a reading of
// abc is saved as zero.
TEST_F(VehicleRecordTest, OdometerReadingSave) {
    TfPrzebiegi form;
    expectSaveCases<TvehicleRecordForm>(
        form, valid(),
        {
            {"a reading of abc", [](TvehicleRecordForm& f) { f.fLICZNIK->setText(QStringLiteral("abc")); },
             nullptr, nullptr},
            {"day 0 before no vehicle",
             [](TvehicleRecordForm& f) {
                 // Day 00 must be refused as a date, and before the missing vehicle is noticed.
                 f.fDATA->setText(dateText(QStringLiteral("00-05-2024")));
                 f.fNRREJ->setKeyValue(QString());
             },
             "Niepoprawny format daty. Popraw pole", "fDATA"},
            {"no vehicle", [](TvehicleRecordForm& f) { f.fNRREJ->setKeyValue(QString()); },
             "Nie wskazano pojazdu. Popraw pole", "fNRREJ"},
        });
    EXPECT_EQ(form.fLICZNIK->text(), number("0.00"));
}

// Leaving the odometer target keeps a text that is no number in the document editor only.
TEST_F(VehicleRecordTest, LeavingTheOdometerTarget) {
    TfDokumenty documents;
    TfWyposazenie equipment;
    const struct {
        TvehicleRecordForm* Form;
        const char* Left;
    } cases[] = {{&documents, "abc"}, {&equipment, "0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Form->objectName().toStdString());
        shown(*c.Form, [&](QDialog& dialog) {
            // Focus has to move between real widgets, so this runs while the form is open. The
            // text is set with the focus in the field, and moving on to fOPIS then triggers
            // whatever the editor does on leaving.
            c.Form->fLICZTERM->setFocus();
            c.Form->fLICZTERM->setText(QStringLiteral("abc"));
            c.Form->fOPIS->setFocus();
            EXPECT_EQ(c.Form->fLICZTERM->text(), number(c.Left));
            // SpeedButton6 is Cancel; it closes the form without a Save.
            host.clickButton(dialog, QStringLiteral("SpeedButton6"));
        });
    }
}

TEST_F(VehicleRecordTest, KindsComeFromTheirDictionary) {
    TfDokumenty documents;
    TfWyposazenie equipment;
    documents.reloadRodzajDokumentow();
    equipment.reloadRodzajWypos();
    EXPECT_GE(documents.fRODZAJ->findText(QStringLiteral("Polisa OC")), 0);
    // findText gives -1 for a missing entry, so this demands that the document kind is absent. The
    // count below keeps that from passing merely because the list is empty.
    EXPECT_LT(equipment.fRODZAJ->findText(QStringLiteral("Polisa OC")), 0);
    EXPECT_GT(equipment.fRODZAJ->count(), 0);
}

TEST_F(VehicleRecordTest, Screenshots) {
    TfDokumenty documents;
    TfWyposazenie equipment;
    TfPrzebiegi readings;
    // The kinds are loaded first because the loop selects index 1, which needs at least two
    // entries in the list.
    documents.reloadRodzajDokumentow();
    equipment.reloadRodzajWypos();
    for (TvehicleRecordForm* form :
         {static_cast<TvehicleRecordForm*>(&documents), static_cast<TvehicleRecordForm*>(&equipment),
          static_cast<TvehicleRecordForm*>(&readings)}) {
        // The scope lasts until the end of the iteration, so it covers each write to the form in
        // the loop.
        const TeditorBase::TfillScope filling(*form);
        valid()(*form);
        // valid() blanks the expiry date, so the date for the picture has to be written after it.
        if (form->fTERMIN)
            form->fTERMIN->setText(dateText(QStringLiteral("09-05-2025")));
        if (form->fLICZTERM)
            form->fLICZTERM->setText(number("150000.00"));
        if (form->fRODZAJ)
            form->fRODZAJ->setCurrentIndex(1);
        if (form->fOPIS)
            form->fOPIS->setText(QStringLiteral("Zakres ubezpieczenia: pełny"));
        if (form->fLICZNIK)
            form->fLICZNIK->setText(number("98450.00"));
        form->fUWAGI->setText(QStringLiteral("Oryginał w biurze"));
    }
    // These two fields are set outside the loop because the code reaches them through TfDokumenty,
    // not through the shared base.
    documents.fNAZWA->setText(QStringLiteral("Polisa OC/AC \"Żubr\""));
    documents.fNUMER->setText(QStringLiteral("PL-2024/5531"));
    // GTEST_SKIP returns from the test, so the first picture that cannot be saved ends the loop.
    for (TeditorBase* form : {static_cast<TeditorBase*>(&documents), static_cast<TeditorBase*>(&equipment),
                              static_cast<TeditorBase*>(&readings)})
        if (!screenshot(*form))
            GTEST_SKIP() << "DROVANA_SHOTS names no folder";
}
