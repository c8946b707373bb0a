// Users and rights: accounts added, edited and deleted through their windows, the rights page.

#include "test_DataBaseFixture.h"

#include "core/uPasswordDigest.h"
#include "core/uQuestionForm.h"
#include "core/uRegisterData.h"
#include "core/uUserEdit.h"
#include "core/uUserzy.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <algorithm>
#include <functional>

// Drives the users window against the test database. A test first registers on host the steps for
// each window to come, then clicks the button that opens it. When the click returns, the outcome
// is read back from the tables userzy and uprawnienia or from the widgets.
class UserzyTest : public DataBaseTest {
protected:
    void SetUp() override {
        DataBaseTest::SetUp();
        CreateForm(questionForm);
        CreateForm(fUserEdit);
        CreateForm(fUserzy);
        LoggedUserName = QStringLiteral("ADMIN");
    }

    void TearDown() override {
        LoggedUserName.clear();
        DataBaseTest::TearDown();
    }

    // Shows the users window; steps act on it, and it is closed afterwards.
    void showUsers(const std::function<void(TfUserzy&)>& steps) {
        // Registered before execModal, which returns only once the window is closed. The lambda
        // therefore runs while showUsers is still active, and capturing steps by reference holds.
        host.expectDialog(QStringLiteral("fUserzy"), [&](QDialog& d) {
            steps(*fUserzy);
            d.close();
        });
        ui::host().execModal(*fUserzy);
    }

    // The account dialog as the next window: fills it and presses Save.
    void expectAccount(const QString& name, const QString& description, const QString& pass1,
                       const QString& pass2) {
        // The texts are captured by value because the lambda runs when a later click opens the
        // dialog, after expectAccount has returned.
        host.expectDialog(QStringLiteral("fUserEdit"), [this, name, description, pass1, pass2](QDialog&) {
            // The name field is disabled while an existing account is edited, so callers may then
            // pass an empty name.
            if (fUserEdit->fNAZWA->isEnabled())
                fUserEdit->fNAZWA->setText(name);
            fUserEdit->fOPIS->setText(description);
            fUserEdit->fHASLO->setText(pass1);
            fUserEdit->fHASLO2->setText(pass2);
            host.clickButton(*fUserEdit, QStringLiteral("SpeedButton1"));
        });
    }

    // The information box as the next window; its text is kept in lastInfo.
    void expectInfo() {
        host.expectDialog(QStringLiteral("infoForm"), [this](QDialog& d) {
            // lastInfo holds only the text of the latest box, so compare it before another one is
            // shown.
            lastInfo = infoForm->napis1->text();
            d.close();
        });
    }

    void expectYes() {
        host.expectDialog(QStringLiteral("questionForm"), [this](QDialog&) {
            host.clickButton(*questionForm, QStringLiteral("SpeedButton1"));
        });
    }

    // Makes the named account the current record, on which the edit and delete buttons then act.
    // If the name is not found, ASSERT_TRUE leaves only this helper; the test carries on.
    void choose(TfUserzy& users, const QString& name) {
        users.PageControl1->setCurrentWidget(users.TabSheet1);
        ASSERT_TRUE(dm->DBFUserzy.locate(QStringLiteral("NAZWA"), name));
    }

    // The query sets no order, so the numbers are sorted after conversion, which puts 2 before 10.
    // Duplicates are kept: a right stored twice makes the comparison with an expected list fail.
    QList<int> rightsOf(const QString& name) {
        QList<int> rights;
        for (const QString& r :
             column(QStringLiteral("SELECT UPR FROM uprawnienia WHERE NAZWA = '%1'").arg(name)))
            rights << r.toInt();
        std::sort(rights.begin(), rights.end());
        return rights;
    }

    QString passwordOf(const QString& name) {
        return column(QStringLiteral("SELECT HASLO FROM userzy WHERE NAZWA = '%1'").arg(name)).value(0);
    }

    static QList<int> everyRightButAdministration() {
        QList<int> rights;
        for (int n = Right::Administration + 1; n < Right::Count; ++n)
            rights << n;
        return rights;
    }

    QString lastInfo;
};

// Follows one name through being added, having rights switched, a deletion that fails, one that
// succeeds, and being added again. Each stage builds on the rows left by the one before.
TEST_F(UserzyTest, DeletedAccountTakesItsRightsAndANewOneInheritsNothing) {
    showUsers([&](TfUserzy& users) {
        expectAccount(QStringLiteral("JAN"), QStringLiteral("Jan Kowalski"), QStringLiteral("tajne"),
                      QStringLiteral("tajne"));
        host.clickButton(users, QStringLiteral("SBDodaj"));
        EXPECT_EQ(rightsOf(QStringLiteral("JAN")), everyRightButAdministration());
        EXPECT_TRUE(matchesPasswordDigest(passwordOf(QStringLiteral("JAN")), QStringLiteral("tajne")));

        // Each click is stored at once.
        choose(users, QStringLiteral("JAN"));
        users.PageControl1->setCurrentWidget(users.TabSheet2);
        EXPECT_EQ(users.UserID->currentText(), QStringLiteral("JAN"));
        EXPECT_FALSE(users.cb[0]->isChecked());
        EXPECT_TRUE(users.cb[41]->isChecked());
        // Box numbers are right numbers: switching 0 on adds a row with UPR 0, switching 41 off
        // removes the row with 41.
        users.cb[0]->click();
        users.cb[41]->click();
        QList<int> changed = everyRightButAdministration();
        changed.removeOne(41);
        changed.prepend(0);
        EXPECT_EQ(rightsOf(QStringLiteral("JAN")), changed);

        // The rights cannot go: neither does the account.
        dm->DatabaseFirma.attachTables({QStringLiteral("uprawnienia")});
        // RAISE(ABORT) makes SQLite reject a DELETE that hits a row of this table, and JAN still
        // has rows in it. The trigger name is qualified by its schema, so the table is attached
        // first.
        dm->DatabaseFirma.exec(QStringLiteral("CREATE TRIGGER uprawnienia.blokada BEFORE DELETE ON "
                                              "uprawnienia BEGIN SELECT RAISE(ABORT, 'blokada'); END"));
        choose(users, QStringLiteral("JAN"));
        // Two windows are due, in this order: the question, then the message about the failure.
        expectYes();
        expectInfo();
        host.clickButton(users, QStringLiteral("SBUsun"));
        // Account and rights must survive together, with both clicks above still in effect; a
        // half-done deletion would separate them.
        EXPECT_EQ(column(QStringLiteral("SELECT NAZWA FROM userzy WHERE NAZWA = 'JAN'")).size(), 1);
        EXPECT_EQ(rightsOf(QStringLiteral("JAN")), changed);
        dm->DatabaseFirma.attachTables({QStringLiteral("uprawnienia")});
        dm->DatabaseFirma.exec(QStringLiteral("DROP TRIGGER uprawnienia.blokada"));

        choose(users, QStringLiteral("JAN"));
        expectYes();
        host.clickButton(users, QStringLiteral("SBUsun"));
        EXPECT_TRUE(column(QStringLiteral("SELECT NAZWA FROM userzy WHERE NAZWA = 'JAN'")).isEmpty());
        EXPECT_TRUE(rightsOf(QStringLiteral("JAN")).isEmpty());
        // -1 is Qt's index for no selection: the rights page no longer points at the deleted name.
        EXPECT_EQ(users.UserID->currentIndex(), -1);

        // A row an older release left behind does not reach the new account either.
        exec(QStringLiteral("INSERT INTO uprawnienia (NAZWA, UPR) VALUES ('JAN', '0')"));
        expectAccount(QStringLiteral("JAN"), QString(), QStringLiteral("inne"), QStringLiteral("inne"));
        host.clickButton(users, QStringLiteral("SBDodaj"));
        // Had the leftover row been kept, rightsOf would start with 0 and the new JAN would hold
        // an extra right.
        EXPECT_EQ(rightsOf(QStringLiteral("JAN")), everyRightButAdministration());
    });
}

TEST_F(UserzyTest, AdminAndTheLoggedInUserCannotBeDeleted) {
    exec(QStringLiteral("INSERT INTO userzy (NAZWA, HASLO, OPIS) VALUES ('EWA', 'x', '')"));
    // Must differ from ADMIN, or one account would fall under both rules and the second message
    // could not be told apart.
    LoggedUserName = QStringLiteral("EWA");
    showUsers([&](TfUserzy& users) {
        choose(users, QStringLiteral("ADMIN"));
        // Only the message is registered, no question: the refusal comes before any confirmation
        // is asked for.
        expectInfo();
        host.clickButton(users, QStringLiteral("SBUsun"));
        EXPECT_EQ(lastInfo, QStringLiteral("Nie można usunąć konta ADMIN"));

        choose(users, QStringLiteral("EWA"));
        expectInfo();
        host.clickButton(users, QStringLiteral("SBUsun"));
        EXPECT_EQ(lastInfo, QStringLiteral("Nie można usunąć konta dla zalogowanego użytkownika."));
        EXPECT_EQ(column(QStringLiteral("SELECT NAZWA FROM userzy ORDER BY NAZWA")),
                  (QStringList{QStringLiteral("ADMIN"), QStringLiteral("EWA")}));

        // ADMIN holds everything, and its boxes cannot be changed.
        choose(users, QStringLiteral("ADMIN"));
        users.PageControl1->setCurrentWidget(users.TabSheet2);
        for (QCheckBox* box : users.cb) {
            EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        }
    });
}

// Covers both uses of the dialog: adding requires a password, while editing with both fields empty
// leaves the stored one alone.
TEST_F(UserzyTest, PasswordsMustBeTypedTwiceAlike) {
    showUsers([&](TfUserzy& users) {
        host.expectDialog(QStringLiteral("fUserEdit"), [&](QDialog&) {
            fUserEdit->fNAZWA->setFocus();
            // Keys are sent instead of calling setText, so the field's handling of typed input
            // takes part: piotr arrives as PIOTR.
            ui::ScriptedHost::typeText(*fUserEdit, QStringLiteral("piotr"));
            EXPECT_EQ(fUserEdit->fNAZWA->text(), QStringLiteral("PIOTR"));
            // The rows are tried one after another in the same open dialog. The middle one has
            // three characters but is refused as too short: the blanks around it do not count.
            const struct {
                const char* First;
                const char* Second;
                QString Refusal;
            } refused[] = {
                {"", "", QStringLiteral("Nie wprowadzono hasła. Popraw pole")},
                {" a ", " a ",
                 QStringLiteral("Hasło zbyt krótkie. Powinno składać się conajmniej z trzech znaków. "
                                "Popraw pole")},
                {"tajne", "tajny",
                 QStringLiteral("Wprowadzone hasło jest inne od ponownie wprowadzonego. Popraw pole")},
            };
            for (const auto& r : refused) {
                fUserEdit->fHASLO->setText(QString::fromUtf8(r.First));
                fUserEdit->fHASLO2->setText(QString::fromUtf8(r.Second));
                expectInfo();
                host.clickButton(*fUserEdit, QStringLiteral("SpeedButton1"));
                EXPECT_EQ(lastInfo, r.Refusal);
                EXPECT_TRUE(fUserEdit->isVisible());
                EXPECT_FALSE(fUserEdit->Accepted);
            }
            // fHASLO still holds tajne from the last refused row, so correcting the repetition is
            // enough to save.
            fUserEdit->fHASLO2->setText(QStringLiteral("tajne"));
            host.clickButton(*fUserEdit, QStringLiteral("SpeedButton1"));
        });
        host.clickButton(users, QStringLiteral("SBDodaj"));
        const QString stored = passwordOf(QStringLiteral("PIOTR"));
        EXPECT_TRUE(matchesPasswordDigest(stored, QStringLiteral("tajne")));

        // A name that exists: the dialog comes back with what was typed.
        expectAccount(QStringLiteral("PIOTR"), QStringLiteral("drugi"), QStringLiteral("abcd"),
                      QStringLiteral("abcd"));
        // One click leads through three windows, registered in the order they appear: the filled
        // dialog, this message, the dialog again.
        expectInfo();
        host.expectDialog(QStringLiteral("fUserEdit"), [&](QDialog&) {
            EXPECT_EQ(fUserEdit->fOPIS->text(), QStringLiteral("drugi"));
            host.clickButton(*fUserEdit, QStringLiteral("SpeedButton2"));
        });
        host.clickButton(users, QStringLiteral("SBDodaj"));
        EXPECT_EQ(lastInfo, QStringLiteral("Istnieje już użytkownik o podanej nazwie"));

        // Editing without a password keeps the stored one; a typed one must match its repetition.
        choose(users, QStringLiteral("PIOTR"));
        expectAccount(QString(), QStringLiteral("Piotr Nowak"), QString(), QString());
        host.clickButton(users, QStringLiteral("SBEdytuj"));
        EXPECT_EQ(passwordOf(QStringLiteral("PIOTR")), stored);
        EXPECT_EQ(column(QStringLiteral("SELECT OPIS FROM userzy WHERE NAZWA = 'PIOTR'")),
                  QStringList{QStringLiteral("Piotr Nowak")});
        choose(users, QStringLiteral("PIOTR"));
        host.expectDialog(QStringLiteral("fUserEdit"), [&](QDialog&) {
            EXPECT_FALSE(fUserEdit->fNAZWA->isEnabled());
            // Filling only the repetition already counts as changing the password, so the empty
            // first field is refused. With nowe in both, the second click saves.
            fUserEdit->fHASLO2->setText(QStringLiteral("nowe"));
            expectInfo();
            host.clickButton(*fUserEdit, QStringLiteral("SpeedButton1"));
            fUserEdit->fHASLO->setText(QStringLiteral("nowe"));
            host.clickButton(*fUserEdit, QStringLiteral("SpeedButton1"));
        });
        host.clickButton(users, QStringLiteral("SBEdytuj"));
        EXPECT_EQ(lastInfo, QStringLiteral("Nie wprowadzono hasła. Popraw pole"));
        EXPECT_TRUE(matchesPasswordDigest(passwordOf(QStringLiteral("PIOTR")), QStringLiteral("nowe")));
    });
}

// The rows keep their order and label names (the translation file finds them by name), and each register's
// boxes stand on its row.
TEST_F(UserzyTest, RightsPageShowsTheRowsInTheirOrderWithTheirBoxes) {
    const QStringList expected{
        "Pojazdy",   "Przejazdy",      "Koszty",     "Karty drogowe",   "Zużycie paliwa",    "Wyposażenie",
        "Dokumenty", "Karty paliwowe", "Terminarz",  "Opony",           "Rozliczenia",       "Zlecenia",
        "Raporty",   "Biblioteka",     "Stawki",     "Dane Firmy",      "Kartoteka osobowa", "Przebiegi",
        "Szkody",    "Naprawy",        "Ceny paliw", "Magazyn zasobów", "Harmonogram"};
    // Label1 to Label3 head the page and the columns.
    QStringList rows;
    // The 23 captions are Label4 to Label26, so a row inserted in the middle shifts the names
    // after it and breaks this comparison.
    for (int n = 4; n < 4 + expected.size(); ++n)
        rows << fUserzy->findChild<QLabel*>(QStringLiteral("Label%1").arg(n))->text();
    EXPECT_EQ(rows, expected);

    // indexOf gives -1 for a widget that is not placed directly in that grid, so the window's
    // grids are asked in turn until one holds it; only the row is returned.
    const auto rowOf = [](QWidget* w) {
        for (QGridLayout* grid : fUserzy->findChildren<QGridLayout*>()) {
            const int at = grid->indexOf(w);
            if (at >= 0) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
                return row;
            }
        }
        return -1;
    };
    for (const TregisterData& r : RegisterData()) {
        if (!r.Rights.Caption)
            continue;
        SCOPED_TRACE(r.Rights.Caption);
        QLabel* caption = nullptr;
        for (QLabel* label : fUserzy->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(r.Rights.Caption))
                caption = label;
        ASSERT_NE(caption, nullptr);
        // ViewRight and ModifyRight serve directly as indexes into cb; both boxes must share the
        // caption's grid row.
        EXPECT_EQ(rowOf(fUserzy->cb[r.ViewRight]), rowOf(caption));
        EXPECT_EQ(rowOf(fUserzy->cb[r.ModifyRight]), rowOf(caption));
    }
}

// However many rights there are, their rows stand in a scrolled area above the Ok button, never on it, and
// every right has its box there.
TEST_F(UserzyTest, TheRightsRowsScrollAboveTheOkButton) {
    showUsers([&](TfUserzy& users) {
        users.PageControl1->setCurrentWidget(users.TabSheet2);
        // Geometry is read below, so pending show and layout events have to be handled first.
        QApplication::processEvents();
        auto* scroll = users.findChild<QScrollArea*>(QStringLiteral("RightsScroll"));
        ASSERT_NE(scroll, nullptr);
        for (int n = Right::Administration + 1; n < TfUserzy::RightBoxCount; ++n)
            EXPECT_TRUE(scroll->widget()->isAncestorOf(users.cb[n])) << n;
        // Both rectangles are converted to coordinates of the window, since positions relative to
        // different parents cannot be compared.
        const QRect ok(users.SpeedButton1->mapTo(&users, QPoint()), users.SpeedButton1->size());
        const QRect rows(scroll->mapTo(&users, QPoint()), scroll->size());
        EXPECT_FALSE(rows.intersects(ok));
        EXPECT_TRUE(users.rect().contains(ok));
        if (const QString folder = qEnvironmentVariable("DROVANA_SHOTS"); !folder.isEmpty()) {
            EXPECT_TRUE(users.grab().save(folder + QStringLiteral("/fUserzy-uprawnienia.png")));
        }
    });
}
