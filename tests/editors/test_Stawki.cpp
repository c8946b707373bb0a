/*
 * Tests the rates editor, which has a start date, four fixed vehicle kinds and a run of numbered
 * own kinds. Unlike a modal test, the window is simply shown in SetUp, so focus and selection can
 * be read directly after a call. Saving goes through SpeedButton4Click or the Enter key, and
 * infoShownBy returns the message that the action brings up. blankSet gives a state that saves,
 * and the tests then spoil single fields of it.
 */
#include "editors/uStawki.h"

#include "editors/EditorFixture.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

namespace {

// Expected values are written with a point and turned into the locale's decimal sign here, so the
// tests hold in any locale: 0.8358 becomes 0,8358 where the comma is used.
QString point(QString Text) {
    return Text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

class StawkiTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        editor = std::make_unique<TfStawki>();
        editor->show();
        // Pending events are handled so that the window is up and its focus settled before a test
        // looks at it.
        QApplication::processEvents();
    }
    void TearDown() override {
        editor.reset();
        EditorTest::TearDown();
    }

    // The four fixed kinds come first, then the own kinds with both end numbers included, so loops
    // over this list reach every rate field named here.
    QList<ui::NumberEdit*> rates() const {
        QList<ui::NumberEdit*> all{editor->FLW900, editor->FGT900, editor->FMotocykl, editor->FMotorower};
        for (int kind = TfStawki::FirstOwnKind; kind <= TfStawki::LastOwnKind; ++kind)
            all.append(editor->rodz(kind));
        return all;
    }

    // A valid date and every rate blank.
    void blankSet() {
        editor->FDataOd->setText(dateText(QStringLiteral("01-01-2024")));
        for (ui::NumberEdit* rate : rates())
            rate->clear();
    }

    std::unique_ptr<TfStawki> editor;
};

TEST_F(StawkiTest, FrameAndNames) {
    EXPECT_EQ(editor->windowTitle(), "Stawki");
    EXPECT_EQ(editor->HeaderText->text(), "Stawki");
    EXPECT_EQ(editor->focusWidget(), editor->FDataOd);
    EXPECT_NE(editor->findChild<QWidget*>("DTPicker"), nullptr);
    for (int kind = TfStawki::FirstOwnKind; kind <= TfStawki::LastOwnKind; ++kind) {
        const QString number = QString::number(kind);
        // The lookup by object name must return the very same field as the accessor, so the names
        // and the numbering cannot drift apart. A fresh label shows its number and a dot, such as
        // "7.".
        EXPECT_EQ(editor->findChild<ui::NumberEdit*>("rodz" + number), editor->rodz(kind));
        EXPECT_EQ(editor->findChild<QLabel*>("lab" + number)->text(), number + ".");
    }
    EXPECT_EQ(editor->findChild<QLabel*>("Motocykl"), editor->Motocykl);
    EXPECT_EQ(editor->findChild<QLabel*>("Motorower"), editor->Motorower);
}

TEST_F(StawkiTest, BlankRatesAreSavedAsZero) {
    blankSet();
    // Blank is accepted and written as a plain "0", not as 0.0000.
    editor->SpeedButton4Click();
    ASSERT_TRUE(editor->Accepted);
    for (ui::NumberEdit* rate : rates())
        EXPECT_EQ(rate->text(), "0") << rate->objectName().toStdString();
}

TEST_F(StawkiTest, RatesKeepFourDecimals) {
    // Leaving the field rounds to four decimals, so 0.83586 becomes 0.8359, and a typed comma is
    // read as the decimal sign. Text that is no number turns into 0.0000 here, whereas a save with
    // such text still in the field is refused.
    for (const auto& [typed, shown] :
         {std::pair{"0,8358", "0.8358"}, {"0.83586", "0.8359"}, {"abc", "0.0000"}}) {
        editor->rodz(9)->setText(QString::fromLatin1(typed));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(editor->rodz(9), &out);
        EXPECT_EQ(editor->rodz(9)->text(), point(QString::fromLatin1(shown))) << typed;
    }
}

TEST_F(StawkiTest, ChecksInTheirOrder) {
    struct Case {
        ui::NumberEdit* TfStawki::*rate;
        const char* refusal;
    };
    const Case fixedKinds[] = {
        {&TfStawki::FLW900, "Niepoprawna wartość stawki dla pojazdów poniżej 900 cm3"},
        {&TfStawki::FGT900, "Niepoprawna wartość stawki dla pojazdów powyżej 900 cm3"},
        {&TfStawki::FMotocykl, "Niepoprawna wartość stawki dla Motocykli"},
        {&TfStawki::FMotorower, "Niepoprawna wartość stawki dla Motorowerów"},
    };
    // Each of the four refuses its own text with its field selected, also while every later one is wrong.
    for (size_t i = 0; i < std::size(fixedKinds); ++i) {
        blankSet();
        // In the first round all four fixed kinds and own kind 5 are wrong, in the last just
        // FMotorower and kind 5. The message must still name field i, which proves the order of
        // the checks.
        for (size_t later = i; later < std::size(fixedKinds); ++later)
            (editor.get()->*fixedKinds[later].rate)->setText(QStringLiteral("abc"));
        editor->rodz(5)->setText(QStringLiteral("abc"));
        ui::NumberEdit* field = editor.get()->*fixedKinds[i].rate;
        EXPECT_EQ(infoShownBy([&] { editor->SpeedButton4Click(); }),
                  QStringLiteral("Uwaga: ") + QString::fromUtf8(fixedKinds[i].refusal));
        EXPECT_EQ(editor->focusWidget(), field);
        EXPECT_EQ(field->selectedText(), "abc");
        EXPECT_FALSE(editor->Accepted);
    }

    // An own kind names the caption its label has now; Enter in the field saves.
    blankSet();
    // The caption is changed after the window was built, so the message must read the label at the
    // time of the check.
    editor->lab(7)->setText(QStringLiteral("Ciągnik"));
    editor->rodz(7)->setFocus();
    editor->rodz(7)->setText(QStringLiteral("abc"));
    EXPECT_EQ(infoShownBy([&] { ui::ScriptedHost::pressKey(*editor, Qt::Key_Return); }),
              "Uwaga: Niepoprawna wartość stawki dla Ciągnik");
    EXPECT_EQ(editor->focusWidget(), editor->rodz(7));
    EXPECT_EQ(editor->rodz(7)->selectedText(), "abc");

    // The date comes first.
    editor->FDataOd->setText(dateText(QStringLiteral("31-12-1899")));
    EXPECT_EQ(infoShownBy([&] { editor->SpeedButton4Click(); }),
              "Uwaga: Niepoprawny format daty. Popraw pole");
    EXPECT_EQ(editor->focusWidget(), editor->FDataOd);

    // Passing rates are written in their general form.
    blankSet();
    editor->FLW900->setText(point(QStringLiteral("0.8358")));
    // Saving drops trailing zeros: 1,50 becomes 1.5 in the locale's form, and 0.8358 stays as it
    // is. The four fixed decimals belong to leaving a field, not to saving.
    editor->rodz(20)->setText(QStringLiteral("1,50"));
    editor->SpeedButton4Click();
    EXPECT_TRUE(editor->Accepted);
    EXPECT_EQ(editor->FLW900->text(), point(QStringLiteral("0.8358")));
    EXPECT_EQ(editor->rodz(20)->text(), point(QStringLiteral("1.5")));
}
