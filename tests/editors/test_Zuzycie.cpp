/*
 * Tests the three refuelling dialogs behind TfuelLogEditor: the order in which their common Save
 * checks the fields, and the distance that TfZuzycieKm works out from the odometer. fillValid
 * brings a dialog to a state that Save accepts, and each case then spoils one or two fields. The
 * distance test puts an earlier entry into the zuzyciekm table, presses SpeedButton1 and reads the
 * result from fBAK, the field whose meaning differs between the dialogs.
 */
#include "EditorFixture.h"

#include "editors/uZuzycie.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>

class ZuzycieTest : public EditorTest {
protected:
    // Writes all four fields that Save checks, so a case starts clean whatever the one before it
    // left. The fill scope covers the writes and ends with the function.
    static void fillValid(TfuelLogEditor& Form) {
        const TeditorBase::TfillScope filling(Form);
        Form.FDATA->setText(dateText(QStringLiteral("15-03-2024")));
        Form.fBAK->setText(number("12.00"));
        Form.fTANKOWANIE->setText(number("40.00"));
        Form.fLICZNIK->setText(number("1530.00"));
    }
};

// The three dialogs share one Save; only the message about the first quantity names what it holds.
TEST_F(ZuzycieTest, SaveChecksInTheirOrder) {
    // The checks run date, fBAK, fTANKOWANIE, fLICZNIK. The first three refusals spoil two fields
    // each, and the message must be about the earlier one.
    TfZuzycie continuous;
    TfZuzycieKm perDistance;
    TfZuzycieMth perHour;
    const std::pair<TfuelLogEditor*, const char*> dialogs[] = {
        {&continuous, "Niepoprawny stan baku przed tankowaniem"},
        {&perDistance, "Niepoprawna ilość przejechanych kilometrów"},
        {&perHour, "Niepoprawna ilość przepracowanych godzin"},
    };
    // Builds a case action from a pointer to member. The inner lambda copies the member pointer
    // and the text pointer, so it stays usable after spoil returns, as long as the text itself
    // lives on; a literal does.
    const auto spoil = [](ui::NumberEdit* TfuelLogEditor::*Field, const char* Text) {
        return [Field, Text](TfuelLogEditor& f) { (f.*Field)->setText(QString::fromLatin1(Text)); };
    };
    for (const auto& [dialog, firstMessage] : dialogs) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        checkSaveCases<TfuelLogEditor>(
            *dialog, [dialog] { fillValid(*dialog); },
            {
                {"valid", [](TfuelLogEditor&) {}, nullptr, nullptr},
                {"date before the numbers",
                 [](TfuelLogEditor& f) {
                     f.FDATA->setText(dateText(QStringLiteral("01-01-1899")));
                     f.fBAK->setText(QStringLiteral("abc"));
                 },
                 "Niepoprawny format daty. Popraw pole", "FDATA"},
                {"first before second",
                 [](TfuelLogEditor& f) {
                     // A number followed by a letter is refused whole, not read as 1.
                     f.fBAK->setText(QStringLiteral("1x"));
                     f.fTANKOWANIE->setText(QStringLiteral("abc"));
                 },
                 firstMessage, "fBAK"},
                {"second before odometer",
                 [](TfuelLogEditor& f) {
                     f.fTANKOWANIE->setText(QStringLiteral("abc"));
                     f.fLICZNIK->setText(QStringLiteral("abc"));
                 },
                 "Niepoprawna ilość zatankowanego paliwa", "fTANKOWANIE"},
                {"odometer with two separators", spoil(&TfuelLogEditor::fLICZNIK, "1,530,00"),
                 "Niepoprawny stan licznika", "fLICZNIK"},
            });
    }
    // All three blank with a valid date: saved as three zeros; the numbers in their general form.
    fillValid(continuous);
    // Blank differs from unreadable: abc is refused in these fields, while an empty field is saved
    // as zero.
    continuous.fBAK->clear();
    continuous.fTANKOWANIE->clear();
    continuous.fLICZNIK->clear();
    saveOnce(continuous, false);
    ASSERT_TRUE(continuous.Accepted);
    // Save rewrites the text without fixed decimals, so zero shows as 0 and the 40.00 from
    // fillValid shows as 40 below.
    for (ui::NumberEdit* n : {continuous.fBAK, continuous.fTANKOWANIE, continuous.fLICZNIK})
        EXPECT_EQ(n->text(), QStringLiteral("0"));
    fillValid(perHour);
    saveOnce(perHour, false);
    EXPECT_EQ(perHour.fTANKOWANIE->text(), QStringLiteral("40"));
}

TEST_F(ZuzycieTest, TheDistanceFromTheOdometerAndTheEntryBefore) {
    dm->Param(QStringLiteral("FuelLogKmParam")).VehicleFilter.clear();
    // The one earlier entry: 1 January 2024, odometer 100. The expected distances below are
    // measured from it.
    exec(QStringLiteral("INSERT INTO zuzyciekm (DATA, IDPOJAZD, PRZEBIEG, TANKOWANIE, LICZNIK)"
                        " VALUES (20240101, 1, 0, 0, 100)"));
    TfZuzycieKm form;
    struct Tcase {
        const char* Date;     // nullptr: blank
        const char* Odometer; // nullptr: blank
        const char* Notice;   // nullptr: computed
        const char* Focus;
        const char* Distance;
    };
    // With both fields blank the odometer is asked for first. On 15 March the result is 530 - 100
    // = 430. On 1 January the stored entry has the same date and so is not an earlier one, which
    // leaves the full 530. A reading of 60 gives 60 - 100 = -40, which is shown as it is and not
    // cut to zero.
    const Tcase cases[] = {
        {nullptr, nullptr,
         "Aby obliczyć ilość przejechanych kilometrów należy podać stan licznika w trakcie tankowania. "
         "Uzupełnij "
         "pole.",
         "fLICZNIK", "7"},
        {nullptr, "530",
         "Aby obliczyć ilość przejechanych kilometrów należy podać date tankowania. Uzupełnij pole.", "FDATA",
         "7"},
        {"15-03-2024", "530", nullptr, nullptr, "430.00"},
        {"01-01-2024", "530", nullptr, nullptr, "530.00"},
        {"15-03-2024", "60", nullptr, nullptr, "-40.00"},
    };
    for (const Tcase& c : cases) {
        SCOPED_TRACE(std::string(c.Date ? c.Date : "blank") + " " + (c.Odometer ? c.Odometer : "blank"));
        form.FDATA->setText(c.Date ? dateText(QString::fromLatin1(c.Date)) : EmptyDateText);
        form.fLICZNIK->setText(c.Odometer ? QString::fromLatin1(c.Odometer) : QString());
        // 7 is a marker: if it is still there afterwards, the button wrote nothing.
        form.fBAK->setText(QStringLiteral("7"));
        // The handler is registered first because execModal returns only after the dialog has been
        // closed, which the handler does with SpeedButton6.
        host.expectDialog(QStringLiteral("fZuzycieKm"), [&](QDialog& dialog) {
            if (c.Notice) {
                EXPECT_EQ(infoShownBy([&] { host.clickButton(dialog, QStringLiteral("SpeedButton1")); }),
                          QStringLiteral("Informacja: ") + QString::fromUtf8(c.Notice));
                EXPECT_EQ(dialog.focusWidget()->objectName(), QString::fromLatin1(c.Focus));
            } else {
                host.clickButton(dialog, QStringLiteral("SpeedButton1"));
            }
            host.clickButton(dialog, QStringLiteral("SpeedButton6"));
        });
        ui::host().execModal(form);
        EXPECT_EQ(form.fBAK->text(), number(c.Distance));
    }
    // A failing read writes nothing: the odometer is not taken for the distance.
    dm->DatabaseFirma.releaseFiles();
    // The table's files are released before the file is deleted; without the table the button's
    // read has to fail.
    ASSERT_TRUE(QFile::remove(company + QStringLiteral("/zuzyciekm.DB")));
    form.FDATA->setText(dateText(QStringLiteral("15-03-2024")));
    form.fLICZNIK->setText(QStringLiteral("530"));
    form.fBAK->setText(QStringLiteral("7"));
    host.expectDialog(QStringLiteral("fZuzycieKm"), [&](QDialog& dialog) {
        // The engine's error first, then the editor's own word on the field.
        QStringList shown;
        // Both boxes open during the single click below, so both handlers must be waiting before
        // it.
        for (int box = 0; box < 2; ++box)
            host.expectDialog(QStringLiteral("infoForm"), [&](QDialog& info) {
                shown << info.windowTitle() + QStringLiteral(": ") +
                             static_cast<TinfoForm&>(info).napis1->text();
                info.close();
            });
        host.clickButton(dialog, QStringLiteral("SpeedButton1"));
        // Checked before indexing, since shown[1] needs both boxes to have appeared.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Błąd bazy danych: Wystąpił nieoczekiwany błąd.")))
            << shown[0].toStdString();
        EXPECT_EQ(shown[1], QStringLiteral("Uwaga: Niepoprawny stan licznika. Popraw pole."));
        EXPECT_EQ(dialog.focusWidget()->objectName(), QStringLiteral("fLICZNIK"));
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
    ui::host().execModal(form);
    // Had the failed read been treated as finding no earlier entry, this would be 530, as in the 1
    // January case.
    EXPECT_EQ(form.fBAK->text(), QStringLiteral("7"));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("181827")));
}

TEST_F(ZuzycieTest, Screenshots) {
    // Tested before any form is built, so a run without a picture folder does no work here.
    if (qEnvironmentVariable("DROVANA_SHOTS").isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    TfZuzycie continuous;
    TfZuzycieKm perDistance;
    TfZuzycieMth perHour;
    // The list type is spelled out because pointers to three different classes give no common type
    // to deduce.
    for (TfuelLogEditor* form : std::initializer_list<TfuelLogEditor*>{&continuous, &perDistance, &perHour}) {
        fillValid(*form);
        form->dodajDoKosztow->setChecked(true);
        saveShot(*form);
    }
}
