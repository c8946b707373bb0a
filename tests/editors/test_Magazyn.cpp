/*
 * Exercises the stock item dialog: its tab order, the check of the name on Save and the repair of
 * unreadable quantities. The fixture needs no lookups, and the Save cases are run by the shared
 * expectSaveCases on one form, whose fields keep the result of the last case for the checks after
 * it.
 */
#include "EditorFixture.h"

#include "editors/uMagazyn.h"
#include "platform/ui/NumberEdit.h"

#include <QLineEdit>

class MagazynTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        form = std::make_unique<TfMagazyn>();
    }
    void TearDown() override {
        // Destroyed before the base class takes down the environment in which the form was made.
        form.reset();
        EditorTest::TearDown();
    }

    std::unique_ptr<TfMagazyn> form;
};

TEST_F(MagazynTest, ControlsInTheirTabOrder) {
    EXPECT_EQ(tabOrder(*form), (QStringList{"fCZESC", "fILOSC", "fPRZYPOMNIJ", "fUWAGI"}));
    EXPECT_EQ(form->fCZESC->maxLength(), 100);
}

TEST_F(MagazynTest, SaveChecksTheNameAndFixesTheQuantities) {
    const auto valid = [](TfMagazyn& f) {
        f.fCZESC->setText(QStringLiteral("Olej silnikowy 5W30"));
        f.fILOSC->setText(number("12.00"));
        f.fPRZYPOMNIJ->setText(number("2.00"));
    };
    expectSaveCases<TfMagazyn>(
        *form, valid,
        {
            {"valid", [](TfMagazyn&) {}, nullptr, nullptr},
            {"no name before a bad quantity",
             [](TfMagazyn& f) {
                 // With both fields spoilt only the name is complained about; a bad quantity is
                 // never refused, as the last case shows.
                 f.fCZESC->clear();
                 f.fILOSC->setText(QStringLiteral("abc"));
             },
             "Nie podano nazwy zasobu. Popraw pole", "fCZESC"},
            {"a name of blanks", [](TfMagazyn& f) { f.fCZESC->setText(QStringLiteral("   ")); },
             "Nie podano nazwy zasobu. Popraw pole", "fCZESC"},
            {"quantities of abc and nothing",
             [](TfMagazyn& f) {
                 // Keep this case last: the two checks after the table read what its Save left
                 // behind, "abc" and an empty field both turned into 0.00.
                 f.fILOSC->setText(QStringLiteral("abc"));
                 f.fPRZYPOMNIJ->clear();
             },
             nullptr, nullptr},
        });
    EXPECT_EQ(form->fILOSC->text(), number("0.00"));
    EXPECT_EQ(form->fPRZYPOMNIJ->text(), number("0.00"));
}

TEST_F(MagazynTest, Screenshot) {
    form->fCZESC->setText(QStringLiteral("Filtr powietrza AP 139/2"));
    form->fILOSC->setText(number("6.00"));
    form->fPRZYPOMNIJ->setText(number("2.00"));
    form->fUWAGI->setText(QStringLiteral("Półka B-3"));
    // Returns false when no picture was taken for want of a folder, and the test then counts as
    // skipped.
    if (!screenshot(*form))
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
}
