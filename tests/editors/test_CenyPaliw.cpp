/*
 * Drives the fuel price editor through the shared editor fixture. Each test gets a new form with
 * its lookups loaded, fills it with values that Save accepts, then spoils some fields and checks
 * which message and which field answer. Save order goes through checkSaveCases, rewritten numbers
 * through saveOnce, and focus through a modal run steered by the scripted host.
 */
#include "EditorFixture.h"

#include "editors/uCenyPaliw.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"

#include <QComboBox>
#include <QLineEdit>

class CenyPaliwTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // fillValid takes its key from the first fuel kind row, so the rows have to be loaded
        // before a test fills the form.
        dm->RefreshFuelKindLookup();
        form = std::make_unique<TfCenyPaliw>();
        form->reloadMIEJSCE();
    }

    void fillValid() {
        const TeditorBase::TfillScope filling(*form);
        form->fDATA->setText(dateText(QStringLiteral("15-03-2024")));
        dm->DBFRodzajPaliwa.first();
        form->fRODZAJPALIWA->setKeyValue(dm->DBFRodzajPaliwa.fieldByName(QStringLiteral("KOD")).value());
        form->fMIEJSCE->setEditText(QStringLiteral("Stacja przy trasie, nie ze słownika"));
        form->fBRUTTO->setText(QStringLiteral("6,49"));
    }

    std::unique_ptr<TfCenyPaliw> form;
};

TEST_F(CenyPaliwTest, SaveChecksInTheirOrder) {
    checkSaveCases<TfCenyPaliw>(
        *form, [this] { fillValid(); },
        {
            {"valid", [](TfCenyPaliw&) {}, nullptr, nullptr},
            {"a price that is no number never refuses",
             [](TfCenyPaliw& f) { f.fBRUTTO->setText(QStringLiteral("abc")); }, nullptr, nullptr},
            {"fuel kind before the date",
             [](TfCenyPaliw& f) {
                 // Both fields are spoiled at once and only the fuel kind is reported, which pins
                 // the order of the two checks.
                 f.fRODZAJPALIWA->setKeyValue(QString());
                 f.fDATA->setText(EmptyDateText);
             },
             "Nie wskazano rodzaju paliwa. Popraw pole", "fRODZAJPALIWA"},
            {"date", [](TfCenyPaliw& f) { f.fDATA->setText(dateText(QStringLiteral("32-01-2024"))); },
             "Niepoprawny format daty od. Popraw pole", "fDATA"},
        });
    // No number reaches the main window as "0"; a number in the field's format.
    for (const auto& [typed, handed] : {std::pair{"abc", "0"}, std::pair{"6.5", "6.50"}}) {
        // Refilling each round keeps the text of the previous round out of the next one.
        fillValid();
        form->fBRUTTO->setText(QString::fromLatin1(typed));
        saveOnce(*form, false);
        EXPECT_EQ(form->fBRUTTO->text(), number(handed));
    }
}

TEST_F(CenyPaliwTest, TheDateTakesTheFocusUnselected) {
    fillValid();
    // The steps are registered first because execModal blocks until the button click closes the
    // dialog.
    host.expectDialog(QStringLiteral("fCenyPaliw"), [&](QDialog& dialog) {
        EXPECT_EQ(dialog.focusWidget(), form->fDATA);
        EXPECT_FALSE(form->fDATA->hasSelectedText());
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
    ui::host().execModal(*form);
    EXPECT_GT(form->fMIEJSCE->count(), 0) << "the filling stations of the dictionary";
}

TEST_F(CenyPaliwTest, Screenshot) {
    if (qEnvironmentVariable("DROVANA_SHOTS").isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    fillValid();
    saveShot(*form);
}
