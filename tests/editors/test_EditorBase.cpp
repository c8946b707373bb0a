/*
 * Exercises the common editor base through a small probe dialog with a fixed chain of Save checks.
 * The fixture loads the lookups, builds the probe, fills it with values that pass and shows it;
 * the tests then change fields from code or by simulated keys and compare messages, focus, texts
 * and the accepted state. Modal tests register their steps before execModal, which blocks until
 * the dialog closes. Globals such as the library pointer, a user right and a table name are put
 * back by the test that changes them.
 */
#include "editors/EditorFixture.h"
#include "editors/uAmountChain.h"
#include "editors/uBiblioteka.h"
#include "editors/uEditorBase.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "support/TestDay.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// An editor with one field of each kind and Save steps in the usual order.
class TfProba : public TeditorBase {
public:
    // The lookups take their data sources from myDataBase, so the data module has to exist before
    // the probe is built. The object names given here are the ones that findChild and clickButton
    // search for later.
    TfProba() : TeditorBase(QStringLiteral("fProba"), QStringLiteral("Próba"), QStringLiteral("Informacje")) {
        fDATA = AddDate(QStringLiteral("fDATA"), QStringLiteral("DTPDATA"), QStringLiteral("Data"), true);
        fTERMIN = AddDate(QStringLiteral("fTERMIN"), QStringLiteral("DTPTERMIN"), QStringLiteral("Termin"));
        fNRREJ = AddLookup(QStringLiteral("fNRREJ"), QStringLiteral("Pojazd"), &myDataBase->DSnrrej,
                           QStringLiteral("IDPOJAZD"), QStringLiteral("NRREJ"));
        fIDKIEROWCY = AddLookup(QStringLiteral("fIDKIEROWCY"), QStringLiteral("Kierowca"),
                                &myDataBase->DSKiero, QStringLiteral("NREW"), QStringLiteral("NAZWISKO"));
        SpeedButton3 = AddClearButton(fIDKIEROWCY, QStringLiteral("SpeedButton3"),
                                      QStringLiteral("Nie wskazuj żadnego kierowcy"));
        fRODZWYD = AddDictionaryCombo(QStringLiteral("fRODZWYD"), QStringLiteral("Rodzaj"), 100);
        // The callback runs after the library dialog has closed and reads the RDWYD entries into
        // the combo again, so new entries show up without reopening the editor.
        OpenSlowniki1 =
            AddDictionaryButton(fRODZWYD, QStringLiteral("OpenSlowniki1"), QStringLiteral("RDWYD"),
                                [this] { ReloadDictionaryCombo(fRODZWYD, QStringLiteral("RDWYD")); });
        fWARTNETTO =
            AddNumber(QStringLiteral("fWARTNETTO"), QStringLiteral("Netto"), TnumberFormat::Money, 18);
        stawkaVAT = AddLookup(QStringLiteral("stawkaVAT"), QStringLiteral("Stawka VAT"),
                              &myDataBase->DSStawkiVAT, QStringLiteral("OPIS"), QStringLiteral("OPIS"));
        fWARTVAT = AddNumber(QStringLiteral("fWARTVAT"), QStringLiteral("VAT"), TnumberFormat::Money, 18);
        fWARTBRUTTO =
            AddNumber(QStringLiteral("fWARTBRUTTO"), QStringLiteral("Brutto"), TnumberFormat::Money, 18);
        fCK = AddLookup(QStringLiteral("fCK"), QStringLiteral("CK"), &myDataBase->DSCK, QStringLiteral("KOD"),
                        QStringLiteral("OPIS"));
        // With this role Enter and Esc in fCK neither save nor close; EnterAndEscPerControl
        // depends on it.
        SetKeyRole(fCK, TkeyRole::None);
        fLICZNIK = AddNumber(QStringLiteral("fLICZNIK"), QStringLiteral("Licznik"), TnumberFormat::Money, 18);
        fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"), 254, 1);
        fCZYVAT = AddCheck(QStringLiteral("fCZYVAT"), QStringLiteral("Czy księgować VAT?"), 1);
        // The chain ties the three amounts to the rate box, so all four have to exist by now. The
        // result is kept because SaveChecks passes it to CheckAmounts.
        Amounts = AddAmountChain(fWARTNETTO, fWARTVAT, fWARTBRUTTO, stawkaVAT);
        // Lets leaving the vehicle box fill an empty driver box; both boxes have to be created
        // before they are linked.
        ConnectDefaultDriver(fNRREJ, fIDKIEROWCY);
    }

    // Plain pointers handed out by the base's Add calls and kept so that the tests can reach the
    // controls; the probe itself never deletes them.
    ui::MaskedDateEdit* fDATA;
    ui::MaskedDateEdit* fTERMIN;
    ui::DBLookupComboBox* fNRREJ;
    ui::DBLookupComboBox* fIDKIEROWCY;
    ui::SpeedButton* SpeedButton3;
    QComboBox* fRODZWYD;
    ui::SpeedButton* OpenSlowniki1;
    ui::NumberEdit* fWARTNETTO;
    ui::DBLookupComboBox* stawkaVAT;
    ui::NumberEdit* fWARTVAT;
    ui::NumberEdit* fWARTBRUTTO;
    ui::DBLookupComboBox* fCK;
    ui::NumberEdit* fLICZNIK;
    QLineEdit* fUWAGI;
    QCheckBox* fCZYVAT;
    TamountChain* Amounts;

    using TeditorBase::ReloadDictionaryCombo;

protected:
    // The && chain stops at the first refusal, so one Save gives at most one of these messages and
    // the order decides which. NormalizeNumber stands outside the chain: it rewrites its field
    // even when a later check refuses, and it has no say in the result.
    bool SaveChecks() override {
        NormalizeNumber(fLICZNIK);
        // The extra true at the net field makes a refusal select the text as well as focus it; VAT
        // and gross are refused without a selection. CheckAmounts comes last because it adds up
        // texts that must already read as numbers.
        return CheckRequiredDate(fDATA, QStringLiteral("Niepoprawny format daty. Popraw pole")) &&
               CheckOptionalDate(fTERMIN, QStringLiteral("Niepoprawny format terminu. Popraw pole")) &&
               CheckNumber(fWARTNETTO, QStringLiteral("Niepoprawna wartość netto kosztu. Popraw pole"),
                           true) &&
               CheckNumber(fWARTVAT, QStringLiteral("Niepoprawna kwota VAT. Popraw pole")) &&
               CheckNumber(fWARTBRUTTO, QStringLiteral("Niepoprawna wartość brutto kosztu. Popraw pole")) &&
               CheckAmounts(*Amounts);
    }
};

// A key typed in that control, as a person types it there.
void press(QWidget* target, int key, const QString& text = {}) {
    // The key is sent to the window and not to the control, so the focus has to be set first. For
    // the list of an open combo, window() is the popup and not the dialog, which is how a test can
    // press Enter inside the list.
    target->setFocus();
    ui::ScriptedHost::pressKey(*target->window(), key, text);
}

// Delivers a focus-out event straight to the field, so its leaving code has run when sendEvent
// returns. The real focus does not move, and no other control gets a focus-in.
void leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

QString point() {
    return QLocale().decimalPoint();
}

// "23.00" with the separator of the number fields.
QString money(const char* text) {
    // Lets expected values be written with a point under any locale: "23.00" becomes "23,00" where
    // the comma is the separator. A text without a point, such as "0,5" or "abc", passes
    // unchanged.
    return QString::fromLatin1(text).replace(QLatin1Char('.'), point());
}

} // namespace

class EditorBaseTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        dm->RefreshVatRateLookup();
        dm->RefreshRegistrationLookup();
        dm->RefreshDriverLookup();
        dm->RefreshCostCentreLookup();
        editor = std::make_unique<TfProba>();
        // The fields are filled before the first show, since showing is what focuses the first
        // field and sets the pickers. processEvents then lets pending window work finish, so each
        // test starts from a settled dialog.
        valid();
        editor->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The editor was built on data sources of the data module, so it is destroyed before the
        // base class undoes its own set-up.
        editor.reset();
        EditorTest::TearDown();
    }

    // Every field as Save accepts it.
    void valid() {
        // Inside the scope the amount chain stays still, so the three amounts keep exactly what is
        // written. They agree, 100 + 23 = 123, and the blank fTERMIN passes because that date is
        // optional.
        TeditorBase::TfillScope filling(*editor);
        editor->fDATA->setText(dateText("01-02-2005"));
        editor->fTERMIN->setText(QString());
        editor->fWARTNETTO->setText("100");
        editor->fWARTVAT->setText("23");
        editor->fWARTBRUTTO->setText("123");
    }

    // Save, refused with that message (under "Uwaga") or, with none, accepted and closed.
    void expectSave(const QString& refusal) {
        // An accepted Save hides the editor, so it is shown again here and a test can call this
        // many times in a row. An empty refusal stands for an expected accept.
        editor->show();
        if (refusal.isEmpty()) {
            editor->SpeedButton4Click();
            EXPECT_TRUE(editor->Accepted);
            EXPECT_FALSE(editor->isVisible());
        } else {
            // Save runs inside infoShownBy, which returns the title and the text of the message as
            // one string. A refusal must also leave the editor open, so that the input can be
            // corrected.
            EXPECT_EQ(infoShownBy([&] { editor->SpeedButton4Click(); }), "Uwaga: " + refusal);
            EXPECT_FALSE(editor->Accepted);
            EXPECT_TRUE(editor->isVisible());
        }
    }

    std::unique_ptr<TfProba> editor;
};

TEST_F(EditorBaseTest, FrameAndNames) {
    EXPECT_EQ(editor->objectName(), "fProba");
    EXPECT_EQ(editor->windowTitle(), "Próba");
    EXPECT_TRUE(editor->windowFlags() & Qt::Tool);
    EXPECT_EQ(editor->HeaderText->text(), "Informacje");
    EXPECT_EQ(editor->SpeedButton4->text(), "&Zapisz");
    EXPECT_EQ(editor->SpeedButton4->toolTip(), "Zapisz zmiany");
    EXPECT_EQ(editor->SpeedButton6->text(), "&Anuluj");
    EXPECT_EQ(editor->SpeedButton6->toolTip(), "Anuluj zmiany");
    // Only the relative places are compared, Cancel to the right of Save and both below the body,
    // so another font or style does not break the test. SetUp has shown the editor, so the layout
    // is done.
    EXPECT_GT(editor->SpeedButton6->x(), editor->SpeedButton4->x());
    EXPECT_GT(editor->SpeedButton4->y(), editor->Body->y());
    // The probe never passes LfDATA, LfDATAFormat or LfUWAGI; the base makes these names itself
    // from the field names. findChild also searches nested children, so it does not matter which
    // panel holds a control.
    for (const char* name : {"fDATA", "DTPDATA", "LfDATA", "LfDATAFormat", "fNRREJ", "SpeedButton3",
                             "fRODZWYD", "OpenSlowniki1", "fUWAGI", "LfUWAGI", "fCZYVAT"})
        EXPECT_NE(editor->findChild<QWidget*>(name), nullptr) << name;
    auto* picker = editor->findChild<ui::DateTextPicker*>("DTPDATA");
    EXPECT_EQ(picker->toolTip(), "Wybierz datę z kalendarza");
    EXPECT_EQ(picker->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(editor->OpenSlowniki1->text(), "[...]");
    EXPECT_EQ(editor->OpenSlowniki1->toolTip(), "Edytuj słowniki");
    EXPECT_EQ(editor->DictionaryButtons, QList<ui::SpeedButton*>{editor->OpenSlowniki1});
    // Shown: the first field focused with its text selected, the pickers on their fields' dates (today
    // for a day the month lacks).
    EXPECT_EQ(editor->focusWidget(), editor->fDATA);
    EXPECT_TRUE(editor->fDATA->hasSelectedText());
    // The picker reads its field when the dialog is shown, and show on a visible window does
    // nothing, hence the hide before each change. 29 February exists in 2024 and reaches the
    // picker; 31 February 2005 does not exist, so the picker falls back to TestDay.
    editor->hide();
    editor->fDATA->setText(dateText("29-02-2024"));
    editor->show();
    EXPECT_EQ(picker->date(), QDate(2024, 2, 29));
    editor->hide();
    editor->fDATA->setText(dateText("31-02-2005"));
    editor->show();
    EXPECT_EQ(picker->date(), TestDay);
}

TEST_F(EditorBaseTest, DateRule) {
    struct Case {
        // The first two texts go into fDATA and fTERMIN. The third says which of them should
        // refuse, and is empty when Save should accept.
        const char* required;
        const char* optional;
        const char* refusal;
    };
    const QString requiredMessage = "Niepoprawny format daty. Popraw pole";
    const QString optionalMessage = "Niepoprawny format terminu. Popraw pole";
    // The years 1900 and 2099 are accepted at their outer days, and 1899 is refused. A blank
    // refuses only in the required field, but a half-filled optional date such as "12-  -2005"
    // counts as filled and is refused too. A day of one digit is also refused, so the text has to
    // be complete.
    for (const Case& c :
         {Case{"29-02-2024", "", ""}, Case{"01-01-1900", "31-12-2099", ""},
          Case{"31-02-2005", "", "required"}, Case{"01-01-2005", "31-11-2026", "optional"},
          Case{"01-13-2005", "", "required"}, Case{"00-01-2005", "", "required"},
          Case{"01-01-1899", "", "required"}, Case{"1-01-2005", "", "required"}, Case{"", "", "required"},
          Case{"01-01-2005", "12-  -2005", "optional"}, Case{"01-01-2005", "32-01-2005", "optional"}}) {
        SCOPED_TRACE(std::string(c.required) + " / " + c.optional);
        valid();
        editor->fDATA->setText(dateText(c.required));
        editor->fTERMIN->setText(dateText(c.optional));
        const std::string expected = c.refusal;
        expectSave(expected == "required"   ? requiredMessage
                   : expected == "optional" ? optionalMessage
                                            : QString());
        if (!expected.empty()) {
            // The message alone does not tell the user where to look, so a refusal must also put
            // the focus in the field it speaks of.
            EXPECT_EQ(editor->focusWidget(), expected == "required" ? editor->fDATA : editor->fTERMIN);
        }
    }
}

TEST_F(EditorBaseTest, NumberFields) {
    // At Save: blank becomes "0", "." and "," read alike, the general form is written back.
    for (const auto& [typed, saved] : {std::pair{"", "0"},
                                       {"12.5", "12.5"},
                                       {"12,5", "12.5"},
                                       {"12,50", "12.5"},
                                       {"0,0000", "0"},
                                       {"-3", "-3"},
                                       {"1234567.891", "1234567.891"}}) {
        SCOPED_TRACE(typed);
        valid();
        {
            // The same text goes into net and gross with VAT 0, so the amounts agree whatever the
            // value is, and only the reading and rewriting of numbers is tested. For "12,50" both
            // fields end as 12.5, without the trailing zero.
            TeditorBase::TfillScope filling(*editor);
            editor->fWARTNETTO->setText(typed);
            editor->fWARTVAT->setText("0");
            editor->fWARTBRUTTO->setText(typed);
        }
        expectSave({});
        EXPECT_EQ(editor->fWARTNETTO->text(), money(saved));
        EXPECT_EQ(editor->fWARTBRUTTO->text(), money(saved));
    }

    // Leaving a field writes the format; no number gives its zero.
    editor->show();
    // Leaving a field writes two decimals, unlike the general form that CheckNumber leaves at
    // Save: "12,5" becomes 12.50 here and 12.5 there.
    editor->fWARTVAT->setText("abc");
    leave(editor->fWARTVAT);
    EXPECT_EQ(editor->fWARTVAT->text(), money("0.00"));
    editor->fWARTVAT->setText("12,5");
    leave(editor->fWARTVAT);
    EXPECT_EQ(editor->fWARTVAT->text(), money("12.50"));

    // Enter in the field saves without leaving it: the text is refused, focused and, where the editor
    // asks for it, selected.
    valid();
    // The field has the focus before the text is written, so nothing leaves it between the typing
    // and Enter. A focus-out would turn "abc" into 0.00, and Save would then find a number and
    // have nothing to refuse.
    editor->fWARTNETTO->setFocus();
    editor->fWARTNETTO->setText("abc");
    const QString refusal = infoShownBy([&] { press(editor->fWARTNETTO, Qt::Key_Return); });
    EXPECT_EQ(refusal, "Uwaga: Niepoprawna wartość netto kosztu. Popraw pole");
    EXPECT_EQ(editor->fWARTNETTO->text(), "abc");
    EXPECT_EQ(editor->fWARTNETTO->selectedText(), "abc");
    EXPECT_FALSE(editor->Accepted);
    EXPECT_TRUE(editor->isVisible());
    valid();
    editor->fWARTVAT->setText("abc");
    EXPECT_EQ(infoShownBy([&] { press(editor->fWARTVAT, Qt::Key_Return); }),
              "Uwaga: Niepoprawna kwota VAT. Popraw pole");
    EXPECT_EQ(editor->focusWidget(), editor->fWARTVAT);
    EXPECT_FALSE(editor->fWARTVAT->hasSelectedText());

    // A step that only normalises never refuses.
    valid();
    // The result is 0.00 and not 0, because NormalizeNumber writes the format of the field while
    // CheckNumber writes the general form.
    editor->fLICZNIK->setText("abc");
    expectSave({});
    EXPECT_EQ(editor->fLICZNIK->text(), money("0.00"));

    // The general form has no exponent, so the number fields read it back.
    const QChar sep = point().front();
    // The cases cover what plain formatting of a double can get wrong: an exponent for very small
    // or large values, the binary noise of 0.1 + 0.2 (0.30000000000000004), and the minus sign of
    // a negative zero.
    EXPECT_EQ(ui::NumberEdit::generalForm(0.00001, sep), money("0.00001"));
    EXPECT_EQ(ui::NumberEdit::generalForm(1e20, sep), "100000000000000000000");
    EXPECT_EQ(ui::NumberEdit::generalForm(0.1 + 0.2, sep), money("0.3"));
    EXPECT_EQ(ui::NumberEdit::generalForm(-0.0, sep), "0");
}

TEST_F(EditorBaseTest, AmountCheckInHundredths) {
    struct Case {
        const char* net;
        const char* vat;
        const char* gross;
        bool agree;
    };
    // In hundredths, 10000 + 2300 is 12300, so a gross of 12301 is refused. 0.004 rounds to 0.
    // 21474836.47 is 2147483647 hundredths, the largest signed 32-bit value, so adding 1.00 fails
    // if the sum is kept in 32 bits. 1.005 has to round up to 101 although its double lies just
    // below the half.
    for (const Case& c : {Case{"100.00", "23.00", "123.00", true}, Case{"100.00", "23.00", "123.01", false},
                          Case{"0.004", "0", "0", true}, Case{"21474836.47", "1", "21474837.47", true},
                          Case{"1.005", "0", "1.01", true}, Case{"1e3", "0", "0", true}}) {
        SCOPED_TRACE(c.gross);
        valid();
        {
            TeditorBase::TfillScope filling(*editor);
            editor->fWARTNETTO->setText(money(c.net));
            editor->fWARTVAT->setText(money(c.vat));
            editor->fWARTBRUTTO->setText(money(c.gross));
        }
        if (QString(c.net) == "1e3") { // no number: the net field's own message comes first
            expectSave("Niepoprawna wartość netto kosztu. Popraw pole");
            continue;
        }
        expectSave(c.agree ? QString() : "Wprowadzone kwoty nie zgadzają się. Popraw pola");
        if (!c.agree) {
            // A mismatch has no single wrong field, so the focus goes to the first of the three
            // amounts.
            EXPECT_EQ(editor->focusWidget(), editor->fWARTNETTO);
        }
    }
}

TEST_F(EditorBaseTest, NetVatGrossChain) {
    editor->show();
    // Writes as a person would, with the focus in the field and outside any fill scope, so the
    // chain reacts at once and the other amounts can be checked on the next line.
    auto set = [&](ui::NumberEdit* field, const char* text) {
        field->setFocus();
        field->setText(money(text));
    };
    // Gross typed while VAT is 23: net follows when it would not fall below 0.
    set(editor->fWARTVAT, "23.00");
    set(editor->fWARTBRUTTO, "50.00");
    // 50 - 23 = 27 goes to net, and gross keeps what was typed.
    EXPECT_EQ(editor->fWARTNETTO->text(), money("27.00"));
    EXPECT_EQ(editor->fWARTBRUTTO->text(), money("50.00"));
    set(editor->fWARTBRUTTO, "10.00");
    // 10 - 23 would give -13, so net keeps the 27 of the step before and the amounts disagree for
    // now.
    EXPECT_EQ(editor->fWARTNETTO->text(), money("27.00"));
    // Net typed: gross follows; so does VAT typed.
    set(editor->fWARTNETTO, "40");
    // 40 + 23 = 63 replaces the gross of 10 left above, so typing net brings the three amounts
    // back into agreement. The VAT of 0,5 then gives 40 + 0.5 = 40.50.
    EXPECT_EQ(editor->fWARTBRUTTO->text(), money("63.00"));
    set(editor->fWARTVAT, "0,5");
    EXPECT_EQ(editor->fWARTBRUTTO->text(), money("40.50"));

    // The rate 23 on net 100: VAT 23, gross 123, and the rate box empty again.
    const int rate23 = editor->stawkaVAT->findText(money("23.00"));
    ASSERT_GE(rate23, 0);
    // Picks a row through the open list, because QComboBox tells a user's choice from an index set
    // by code. processEvents lets whatever the pick has queued finish before the checks.
    auto chooseRate = [&](int row) {
        editor->stawkaVAT->setFocus();
        editor->stawkaVAT->showPopup();
        editor->stawkaVAT->view()->setCurrentIndex(editor->stawkaVAT->model()->index(row, 0));
        press(editor->stawkaVAT->view(), Qt::Key_Return);
        QApplication::processEvents();
    };
    set(editor->fWARTNETTO, "100.00");
    set(editor->fWARTVAT, "0.00");
    chooseRate(rate23);
    EXPECT_EQ(editor->fWARTVAT->text(), money("23.00"));
    EXPECT_EQ(editor->fWARTBRUTTO->text(), money("123.00"));
    EXPECT_EQ(editor->stawkaVAT->currentIndex(), -1);
    EXPECT_EQ(editor->stawkaVAT->keyValue().toString(), "");
    EXPECT_FALSE(editor->stawkaVAT->view()->isVisible());

    // A rate with no number in the net field changes nothing; a key typed into an amount clears the rate.
    set(editor->fWARTNETTO, "abc");
    // Without a net amount there is nothing to compute, so VAT keeps its 23.00 and the rate stays
    // chosen instead of being emptied. That leaves the key press below a rate to clear.
    chooseRate(rate23);
    EXPECT_EQ(editor->fWARTNETTO->text(), "abc");
    EXPECT_EQ(editor->fWARTVAT->text(), money("23.00"));
    EXPECT_EQ(editor->stawkaVAT->currentIndex(), rate23);
    press(editor->fWARTNETTO, Qt::Key_1, "1");
    EXPECT_EQ(editor->stawkaVAT->currentIndex(), -1);

    // While the dialog is filled nothing follows.
    {
        // 5 + 1 is not 99, so the gross would change if the chain ran inside the scope. The checks
        // come after the scope has ended, which shows that its end does not recompute the amounts
        // either.
        TeditorBase::TfillScope filling(*editor);
        editor->fWARTNETTO->setText("5");
        editor->fWARTVAT->setText("1");
        editor->fWARTBRUTTO->setText("99");
    }
    EXPECT_EQ(editor->fWARTNETTO->text(), "5");
    EXPECT_EQ(editor->fWARTBRUTTO->text(), "99");
}

TEST_F(EditorBaseTest, EnterAndEscPerControl) {
    // These steps run inside the execModal call further down. Their order matters, since the last
    // Esc closes the dialog and no key could reach it afterwards.
    host.expectDialog("fProba", [&](QDialog& d) {
        // A dropped-down list takes Enter: it picks and does not save.
        editor->fNRREJ->setFocus();
        editor->fNRREJ->showPopup();
        editor->fNRREJ->view()->setCurrentIndex(editor->fNRREJ->model()->index(0, 0));
        press(editor->fNRREJ->view(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(editor->fNRREJ->keyValue().toString().isEmpty());
        // Where the editor says so, Enter and Esc do nothing.
        editor->fCK->setFocus();
        press(editor->fCK, Qt::Key_Escape);
        press(editor->fCK, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // Elsewhere Esc closes without accepting, also after a refused Save.
        editor->fDATA->setText("");
        editor->fUWAGI->setFocus();
        EXPECT_EQ(infoShownBy([&] { press(editor->fUWAGI, Qt::Key_Return); }),
                  "Uwaga: Niepoprawny format daty. Popraw pole");
        EXPECT_TRUE(d.isVisible());
        press(editor->fCZYVAT, Qt::Key_Escape);
    });
    // SetUp left the editor open without a modal loop, so it is hidden first and execModal shows
    // it afresh.
    editor->hide();
    EXPECT_EQ(ui::host().execModal(*editor), QDialog::Rejected);
    EXPECT_FALSE(editor->Accepted);

    // Shown again, Enter in a text field saves.
    valid();
    // The date emptied in the first run has been filled again by valid(), so this Enter gets
    // through the checks and ends the modal loop as accepted.
    host.expectDialog("fProba", [&](QDialog&) { press(editor->fUWAGI, Qt::Key_Return); });
    EXPECT_EQ(ui::host().execModal(*editor), QDialog::Accepted);
    EXPECT_TRUE(editor->Accepted);
    // Shown once more: Accepted starts False; Cancel keeps it so.
    host.expectDialog("fProba", [&](QDialog& d) {
        // It is the same editor object that was accepted a moment ago. If showing it did not reset
        // Accepted, a caller could take a cancelled edit for a saved one.
        EXPECT_FALSE(editor->Accepted);
        host.clickButton(d, "SpeedButton6");
    });
    ui::host().execModal(*editor);
    EXPECT_FALSE(editor->Accepted);
}

TEST_F(EditorBaseTest, LookupsDictionaryAndDriver) {
    // The vehicle's driver fills an empty driver box when the vehicle list closes or the box is left.
    engine::Query& vehicles = dm->DBFnrrej;
    int withDriver = -1;
    // break comes before next(), so the query stays on the row it found and the driver and vehicle
    // read below belong together. If no vehicle has a driver, withDriver stays -1 and the ASSERT
    // ends the test.
    for (vehicles.first(); !vehicles.eof(); vehicles.next())
        if (!vehicles.fieldByName("IDKIEROWCY").asString().isEmpty()) {
            withDriver = vehicles.recNo();
            break;
        }
    ASSERT_GE(withDriver, 0);
    const QString driver = vehicles.fieldByName("IDKIEROWCY").asString();
    const QVariant vehicle = vehicles.fieldByName("IDPOJAZD").value();
    // The driver box is emptied first because only an empty one is filled. Setting the vehicle key
    // is not the trigger tested here; the focus-out sent by leave is.
    editor->fIDKIEROWCY->setKeyValue(QString());
    editor->fNRREJ->setKeyValue(vehicle);
    leave(editor->fNRREJ);
    EXPECT_EQ(editor->fIDKIEROWCY->keyValue().toString(), driver);
    // A driver chosen already stays; the clear button chooses none.
    editor->SpeedButton3->click();
    EXPECT_EQ(editor->fIDKIEROWCY->keyValue().toString(), "");
    EXPECT_EQ(editor->fIDKIEROWCY->currentIndex(), -1);

    // The dictionary reload keeps the typed text; the dictionary button opens the library and reloads.
    editor->fRODZWYD->setEditText("coś wpisanego");
    QStringList marks;
    editor->ReloadDictionaryCombo(editor->fRODZWYD, "RDWYD", &marks);
    EXPECT_GT(editor->fRODZWYD->count(), 3);
    // There is one mark for each row of the combo. The size is used again below as the count that
    // the dictionary button's reload has to reach.
    EXPECT_EQ(marks.size(), editor->fRODZWYD->count());
    EXPECT_EQ(editor->fRODZWYD->currentText(), "coś wpisanego");
    EXPECT_EQ(editor->fRODZWYD->itemText(0) < editor->fRODZWYD->itemText(1), true);

    // The dictionary button: the library on that dictionary, then the editor's reload.
    TfBiblioteka library;
    // The dictionary button opens the library through this global pointer, so it is set before the
    // click and cleared before the local object is destroyed. The user right is static too, and is
    // switched on just for the click so that later tests do not inherit it.
    fBiblioteka = &library;
    TmyDataBase::UserRights[18] = true;
    // Emptying the combo makes the later count meaningful: rows can only be there again if the
    // reload ran after the library closed.
    editor->fRODZWYD->clear();
    host.expectDialog("fBiblioteka", [](QDialog& d) {
        EXPECT_EQ(static_cast<TfBiblioteka&>(d).CBSlownik->currentIndex(), 1); // "Rodzaje wydatków"
        d.close();
    });
    editor->OpenSlowniki1->click();
    TmyDataBase::UserRights[18] = false;
    fBiblioteka = nullptr;
    EXPECT_EQ(editor->fRODZWYD->count(), marks.size());

    // A failed reload keeps what was read and not the text.
    const QString table = TableNames[1];
    // A table that does not exist makes the reload fail before it reads a row, so the combo ends
    // up empty and loses its text. The name is global and is restored before the checks, so a
    // failed expectation cannot leave it changed.
    TableNames[1] = "brak_takiej_tabeli";
    editor->ReloadDictionaryCombo(editor->fRODZWYD, "RDWYD");
    TableNames[1] = table;
    EXPECT_EQ(editor->fRODZWYD->count(), 0);
    EXPECT_EQ(editor->fRODZWYD->currentText(), "");
}

TEST_F(EditorBaseTest, ReadOnlyViewAndBack) {
    // The probe has no such button of its own, so one is added under the object name that
    // SetDialogEditable looks for. Its parent Body deletes it.
    auto* distances = new ui::SpeedButton("Tabela", editor->Body);
    distances->setObjectName("TabelaOdleglosci");
    SetDialogEditable(*editor, false);
    EXPECT_TRUE(editor->fUWAGI->isReadOnly());
    EXPECT_TRUE(editor->fWARTNETTO->isReadOnly());
    EXPECT_TRUE(editor->fDATA->isReadOnly());
    EXPECT_TRUE(editor->fUWAGI->isEnabled()); // can still be selected and copied
    EXPECT_FALSE(editor->fNRREJ->isEnabled());
    EXPECT_FALSE(editor->fRODZWYD->isEnabled());
    EXPECT_FALSE(editor->fCZYVAT->isEnabled());
    EXPECT_FALSE(editor->findChild<QWidget*>("DTPDATA")->isEnabled());
    // isHidden reports whether the control itself was hidden, whatever the state of the window
    // around it. The casts give the list one common pointer type.
    for (QWidget* hidden :
         {static_cast<QWidget*>(editor->SpeedButton4), static_cast<QWidget*>(editor->SpeedButton3),
          static_cast<QWidget*>(editor->OpenSlowniki1), static_cast<QWidget*>(distances)})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(editor->SpeedButton6->isHidden());
    EXPECT_EQ(editor->SpeedButton6->text(), "&OK");
    EXPECT_EQ(editor->SpeedButton6->toolTip(), "Zamknij");
    // Enter in the view does not save; the button closes.
    press(editor->fUWAGI, Qt::Key_Return);
    EXPECT_FALSE(editor->Accepted);
    EXPECT_TRUE(editor->isVisible());

    SetDialogEditable(*editor, true);
    EXPECT_FALSE(editor->fUWAGI->isReadOnly());
    EXPECT_TRUE(editor->fNRREJ->isEnabled());
    EXPECT_TRUE(editor->fCZYVAT->isEnabled());
    EXPECT_FALSE(editor->SpeedButton4->isHidden());
    EXPECT_FALSE(editor->OpenSlowniki1->isHidden());
    EXPECT_EQ(editor->SpeedButton6->text(), "&Anuluj");
    EXPECT_EQ(editor->SpeedButton6->toolTip(), "Anuluj zmiany");
    // Unlike the Save and dictionary buttons, this one does not come back when editing is turned
    // on again.
    EXPECT_TRUE(distances->isHidden());
    // The combo's own edit follows the combo, not the edit rule.
    EXPECT_FALSE(editor->fRODZWYD->lineEdit()->isReadOnly());
}
