/*
 * Drives the library window of dictionary entries against a real sample company database, with a
 * scripted host standing in for the user. A test queues what is to happen in a dialog first and
 * then presses the button that opens it, because the press returns only once that dialog has
 * closed. Changes go from the entry dialog through the data module into slowniki.DB. They are
 * checked in two ways: on the module's open DBFSlowniki query, which shows the row the window
 * stands on, and by a separate SELECT, which also works after the window has closed. The forms and
 * the data module are reached through global pointers, so each test sets these up and clears them
 * again.
 */
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "editors/uBiblioteka.h"
#include "editors/uEditBibliotekaAll.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "support/ScriptedHostTest.h"
#include "support/TemplateCompany.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStackedWidget>
#include <functional>
#include <memory>

namespace {

// These numbers are both the position handed to Execute and the index into DictionaryGrids, so
// they have to follow the order of the window's own list.
constexpr int CeleWyjazdow = 0;
constexpr int RodzajeWydatkow = 1;
constexpr int Trasy = 2;
constexpr int StawkiVat = 3;

// Expected numbers are built with the separator of the current locale, since the entry dialog
// writes them that way; "92" and "5" give "92.5" or "92,5".
QString decimalPoint() {
    return QLocale().decimalPoint();
}

} // namespace

// The sample company with the data module connected, fresh library windows and the rights of ADMIN.
class BibliotekaTest : public ScriptedHostTest {
protected:
    // The order matters: company files, password, locations, data module, then the forms that work
    // on it. Each object is owned by a member here, and the global pointer beside it only refers
    // to it.
    void SetUp() override {
        ScriptedHostTest::SetUp();
        const TemplateCompany::Database made =
            TemplateCompany::make(home() + QStringLiteral("/baza"), TemplateCompany::Kind::Demo);
        // The password has to be known to the session before ConnectCompany opens the tables.
        TmyDataBase::DefaultSession().addPassword(TemplateCompany::templatePassword());
        InitTableNames();
        // ConnectCompany takes no arguments, so the locations are put into the globals before it
        // is called.
        DatabaseLocation = made.folder;
        CompanyFolder = made.companyDir;
        dm = std::make_unique<TmyDataBase>();
        myDataBase = dm.get();
        dm->ConnectCompany();
        info = std::make_unique<TinfoForm>();
        infoForm = info.get();
        question = std::make_unique<TquestionForm>();
        questionForm = question.get();
        entry = std::make_unique<TfEditBibliotekaAll>();
        fEditBibliotekaAll = entry.get();
        library = std::make_unique<TfBiblioteka>();
        fBiblioteka = library.get();
        // ProgramConfig outlives a single test and one test switches this off, so every test
        // starts from the same value.
        ProgramConfig.pytajPrzedKasowaniem = true;
        logIn(QStringLiteral("ADMIN"), {});
    }

    // Takes things down in the reverse order. The globals are cleared before their objects go, so
    // none is left pointing at a destroyed form, and the data module goes after all the forms. The
    // session and the location texts are shared by the whole process and would otherwise leak into
    // the next test.
    void TearDown() override {
        fBiblioteka = nullptr;
        fEditBibliotekaAll = nullptr;
        questionForm = nullptr;
        infoForm = nullptr;
        library.reset();
        entry.reset();
        question.reset();
        info.reset();
        myDataBase = nullptr;
        dm.reset();
        TmyDataBase::DefaultSession().removeAllPasswords();
        LoggedUserName.clear();
        DatabaseLocation.clear();
        CompanyFolder.clear();
        ScriptedHostTest::TearDown();
    }

    // The user's rights as the login loads them from uprawnienia.DB.
    void logIn(const QString& user, const QStringList& rights) {
        // Rights are added to the table, not replaced. SetUp passes none for ADMIN, who can still
        // open the window and change entries.
        for (const QString& right : rights)
            exec(QStringLiteral("INSERT INTO uprawnienia.DB (NAZWA, UPR) VALUES ('%1', '%2')")
                     .arg(user, right));
        // LoadUserRights is not told the user, so the name must be set before the call.
        LoggedUserName = user;
        dm->LoadUserRights();
    }

    // Runs on the company database directly, past the library window and its checks.
    void exec(const QString& sql) {
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(sql);
        q.execSql();
    }

    // OPIS and UZUP1 of every entry of a dictionary, "OPIS|UZUP1", in key order.
    QStringList entries(const QString& code) {
        // A query of its own leaves the window's current row where it is. Key order puts new
        // entries last, so lists taken before and after a test can be compared position by
        // position.
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(QStringLiteral("SELECT OPIS, UZUP1 FROM slowniki.DB WHERE IDSLOWNIK = :C ORDER BY KOD"));
        q.paramByName(QStringLiteral("C")).setAsString(code);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out.append(q.field(0).asString() + QLatin1Char('|') + q.field(1).asString());
        return out;
    }

    // Stores a row without the entry dialog, so a test can have values the dialog would not write
    // itself. The returned key lets the caller find the row again with Locate.
    qint64 addEntry(const QString& code, const QString& text, const QString& extra) {
        TwriteStatement& s = dm->Statement(QStringLiteral("DBFInsertSlowniki"));
        s.SetText(QStringLiteral("IDSLOWNIK"), code);
        s.SetText(QStringLiteral("OPIS"), text);
        s.SetText(QStringLiteral("UZUP1"), extra);
        s.SetText(QStringLiteral("UZUP2"), QString());
        s.Run();
        return s.lastInsertKey();
    }

    // Opens the library on a dictionary, runs the steps in it and closes it with its close button.
    void inLibrary(int position, const std::function<void(TfBiblioteka&)>& steps) {
        // The steps must be queued before Execute, which returns only when the window is closed.
        // An expectation failing inside the steps does not stop the close button from being
        // pressed.
        host.expectDialog(QStringLiteral("fBiblioteka"), [this, steps](QDialog&) {
            steps(*library);
            host.clickButton(*library, QStringLiteral("ZamknijButton"));
        });
        // Execute returns true when the window was opened; a user without the right gets false.
        EXPECT_TRUE(library->Execute(position));
    }

    // The next entry dialog: fill runs on it, then Save is pressed.
    void expectEntry(const std::function<void(TfEditBibliotekaAll&)>& fill) {
        // fill is captured by value because it runs later, when the button opens the dialog and
        // this call has already returned.
        host.expectDialog(QStringLiteral("fEditBibliotekaAll"), [fill](QDialog& d) {
            auto& e = static_cast<TfEditBibliotekaAll&>(d);
            fill(e);
            e.SpeedButton4->click();
        });
    }

    // Save pressed in the entry dialog is refused with a message; the dialog stays open, nothing accepted.
    QString refusedSave(TfEditBibliotekaAll& e) {
        QString shown;
        // Called from within a fill step, so the box opens on top of the entry dialog. Capturing
        // by reference is sound here, as click() comes back only after the box has closed. Without
        // a box the returned text stays empty.
        host.expectDialog(QStringLiteral("infoForm"), [&shown](QDialog& box) {
            shown = box.windowTitle() + QStringLiteral(": ") + static_cast<TinfoForm&>(box).napis1->text();
            box.close();
        });
        e.SpeedButton4->click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_FALSE(e.Accepted);
        return shown;
    }

    // Must be called before the command that asks. SpeedButton1 confirms and SpeedButton2 refuses.
    void answerQuestion(bool yes) {
        host.expectDialog(QStringLiteral("questionForm"), [yes](QDialog& d) {
            auto& q = static_cast<TquestionForm&>(d);
            (yes ? q.SpeedButton1 : q.SpeedButton2)->click();
        });
    }

    // Reads the row the window stands on, so it is meaningful only while the library is open; the
    // query is closed together with the window.
    QString currentText() {
        return dm->Query(QStringLiteral("DBFSlowniki")).fieldByName(QStringLiteral("OPIS")).asString();
    }
    qint64 currentKey() {
        return dm->Query(QStringLiteral("DBFSlowniki")).fieldByName(QStringLiteral("KOD")).asInteger();
    }
    // Counted from 0 like recNo, so the two can be compared directly to see that grid and query
    // stand on the same row.
    int gridRow(int position) { return library->DictionaryGrids[position]->currentIndex().row(); }

    // Declared in the order of dependence: members are destroyed in reverse, so the data module
    // would outlive the forms even without the explicit resets.
    std::unique_ptr<TmyDataBase> dm;
    std::unique_ptr<TinfoForm> info;
    std::unique_ptr<TquestionForm> question;
    std::unique_ptr<TfEditBibliotekaAll> entry;
    std::unique_ptr<TfBiblioteka> library;
};

// Adds one entry, edits it, copies it and deletes both, so the dictionary must end exactly as it
// began. The quotes and the apostrophe in the text show that it reaches the table unchanged.
TEST_F(BibliotekaTest, AddEditAndDeleteLeaveTheListOnTheChangedRow) {
    const QStringList before = entries(QStringLiteral("CELWY"));
    inLibrary(CeleWyjazdow, [this](TfBiblioteka& b) {
        EXPECT_EQ(b.CBSlownik->currentText(), QStringLiteral("Cele wyjazdów"));
        EXPECT_EQ(b.BlZakladki->currentWidget(), b.DictionaryGrids[CeleWyjazdow]);

        expectEntry([](TfEditBibliotekaAll& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Edytuj cel wyjazdu"));
            EXPECT_EQ(e.LOpisPola1->text(), QStringLiteral("Cel wyjazdu"));
            EXPECT_TRUE(e.FOpis->text().isEmpty());
            EXPECT_TRUE(e.FUzup1->isHidden());
            EXPECT_TRUE(e.czyVAT->isHidden());
            e.FOpis->setText(QStringLiteral("Odbiór \"pilny\" z O'Hara"));
        });
        host.clickButton(b, QStringLiteral("DodajButton"));
        // The key identifies the entry from here on, since its text changes and its place in the
        // sorted list may change with it.
        const qint64 added = currentKey();
        EXPECT_EQ(currentText(), QStringLiteral("Odbiór \"pilny\" z O'Hara"));
        EXPECT_GT(dm->Query(QStringLiteral("DBFSlowniki")).recNo(),
                  0); // sorted into the middle, not simply the first row
        EXPECT_EQ(gridRow(CeleWyjazdow), dm->Query(QStringLiteral("DBFSlowniki")).recNo());

        expectEntry([](TfEditBibliotekaAll& e) {
            EXPECT_EQ(e.FOpis->text(), QStringLiteral("Odbiór \"pilny\" z O'Hara"));
            e.FOpis->setText(QStringLiteral("Wizyta w urzędzie"));
        });
        host.clickButton(b, QStringLiteral("EdytujButton"));
        // The same key proves that the row was updated in place, not deleted and inserted anew.
        EXPECT_EQ(currentKey(), added);
        EXPECT_EQ(currentText(), QStringLiteral("Wizyta w urzędzie"));
        EXPECT_EQ(gridRow(CeleWyjazdow), dm->Query(QStringLiteral("DBFSlowniki")).recNo());

        // Copy starts from the current row; the copy is a new entry.
        expectEntry(
            [](TfEditBibliotekaAll& e) { EXPECT_EQ(e.FOpis->text(), QStringLiteral("Wizyta w urzędzie")); });
        host.clickButton(b, QStringLiteral("KopiujButton"));
        // The copy has a key of its own and is now the current row, which is why the first
        // deletion below removes the copy and not the original.
        EXPECT_NE(currentKey(), added);
        EXPECT_FALSE(b.CopyMode);

        // Refused confirmation keeps the row; with confirmation off it goes at once.
        answerQuestion(false);
        host.clickButton(b, QStringLiteral("UsunButton"));
        ProgramConfig.pytajPrzedKasowaniem = false;
        // No answer is queued for this press: a question appearing here would be an unexpected
        // dialog.
        host.clickButton(b, QStringLiteral("UsunButton"));
        answerQuestion(true);
        ProgramConfig.pytajPrzedKasowaniem = true;
        // With the copy gone, the current row may be any neighbour, so the original is looked up
        // by key before it is deleted.
        dm->Locate(QStringLiteral("DBFSlowniki"), added);
        host.clickButton(b, QStringLiteral("UsunButton"));
    });
    EXPECT_EQ(entries(QStringLiteral("CELWY")), before);
    EXPECT_FALSE(dm->Query(QStringLiteral("DBFSlowniki")).active()); // closing the window closes the list
}

TEST_F(BibliotekaTest, CostKindFlagIsWrittenAndReadByTheYesRule) {
    // Written directly because the dialog stores "Tak" or "Nie", while this row needs the "YES"
    // spelling.
    const qint64 templateRow =
        addEntry(QStringLiteral("RDWYD"), QStringLiteral("Autostrada A2"), QStringLiteral("YES"));
    inLibrary(RodzajeWydatkow, [this, templateRow](TfBiblioteka& b) {
        EXPECT_EQ(b.DictionaryGrids[RodzajeWydatkow]->model()->headerData(1, Qt::Horizontal).toString(),
                  QStringLiteral("Odliczyć VAT?"));
        // A new kind starts ticked; unticked it is stored as "Nie".
        expectEntry([](TfEditBibliotekaAll& e) {
            EXPECT_FALSE(e.czyVAT->isHidden());
            EXPECT_TRUE(e.czyVAT->isChecked());
            e.FOpis->setText(QStringLiteral("Badania kierowcy"));
            e.czyVAT->setChecked(false);
        });
        host.clickButton(b, QStringLiteral("DodajButton"));
        EXPECT_EQ(dm->Query(QStringLiteral("DBFSlowniki")).fieldByName(QStringLiteral("UZUP1")).asString(),
                  QStringLiteral("Nie"));

        // A copy of an unticked kind starts unticked.
        expectEntry([](TfEditBibliotekaAll& e) {
            EXPECT_FALSE(e.czyVAT->isChecked());
            e.FOpis->setText(QStringLiteral("Badania okresowe"));
        });
        // Works on the kind just added, which is still the current row and holds "Nie".
        host.clickButton(b, QStringLiteral("KopiujButton"));

        // "YES" of the templates opens ticked; editing only the text keeps the flag.
        dm->Locate(QStringLiteral("DBFSlowniki"), templateRow);
        expectEntry([](TfEditBibliotekaAll& e) {
            EXPECT_TRUE(e.czyVAT->isChecked());
            e.FOpis->setText(QStringLiteral("Autostrada A4"));
        });
        host.clickButton(b, QStringLiteral("EdytujButton"));
    });
    const QStringList kinds = entries(QStringLiteral("RDWYD"));
    // In key order the last three are the row inserted before the window opened and then the two
    // added in it. The first now reads "Tak": saving wrote the tick back in the dialog's own
    // spelling, replacing "YES".
    EXPECT_EQ(kinds.mid(kinds.size() - 3),
              (QStringList{QStringLiteral("Autostrada A4|Tak"), QStringLiteral("Badania kierowcy|Nie"),
                           QStringLiteral("Badania okresowe|Nie")}));
    EXPECT_TRUE(CostKindBooksVat(QStringLiteral("Tak")));
    EXPECT_TRUE(CostKindBooksVat(QStringLiteral("YES")));
    // The comparison is case sensitive, and an empty flag counts as no.
    EXPECT_FALSE(CostKindBooksVat(QStringLiteral("tak")));
    EXPECT_FALSE(CostKindBooksVat(QString()));
}

// All steps share one opened window, because the length check depends on what was done in it
// earlier.
TEST_F(BibliotekaTest, RouteLengthIsCheckedOnlyFromTheFirstRouteEditOn) {
    inLibrary(Trasy, [this](TfBiblioteka& b) {
        // Before any route edit the length is stored as typed; "," becomes the decimal separator.
        expectEntry([](TfEditBibliotekaAll& e) {
            EXPECT_FALSE(e.FUzup1->isHidden());
            EXPECT_EQ(e.LOpisPola2->text(), QStringLiteral("Długość trasy"));
            e.FOpis->setText(QStringLiteral("Radom - Kielce bocznymi"));
            e.FUzup1->setFocus();
            // Typed key by key, since the comma is replaced while typing.
            ui::ScriptedHost::typeText(e, QStringLiteral("90,50"));
            e.FOpis->setFocus(); // leaving the field keeps the text as typed
            EXPECT_EQ(e.FUzup1->text(), QStringLiteral("90") + decimalPoint() + QStringLiteral("50"));
        });
        host.clickButton(b, QStringLiteral("DodajButton"));
        const qint64 route = currentKey();

        // An edit switches the check on: no number is refused, a number is stored in its shortest form.
        expectEntry([this](TfEditBibliotekaAll& e) {
            e.FUzup1->setText(QStringLiteral("około 90"));
            EXPECT_EQ(refusedSave(e), QStringLiteral("Uwaga: Niepoprawna wartość długości trasy"));
            // The refused text is left selected, so the next typing replaces it.
            EXPECT_EQ(e.FUzup1->selectedText(), QStringLiteral("około 90"));
            e.FUzup1->setText(QStringLiteral("92,50"));
        });
        host.clickButton(b, QStringLiteral("EdytujButton"));
        EXPECT_EQ(currentKey(), route);
        // "92,50" is read as a number and written back without the trailing zero, whereas the
        // unchecked "90,50" above kept its zero.
        EXPECT_EQ(dm->Query(QStringLiteral("DBFSlowniki")).fieldByName(QStringLiteral("UZUP1")).asString(),
                  QStringLiteral("92") + decimalPoint() + QStringLiteral("5"));

        // ... and stays on for later additions; an empty length is allowed.
        expectEntry([this](TfEditBibliotekaAll& e) {
            e.FOpis->setText(QStringLiteral("Objazd"));
            e.FUzup1->setText(QStringLiteral("x"));
            // The message is not compared here; refusedSave itself checks that the dialog stayed
            // open and accepted nothing, which shows that the check now applies to additions too.
            refusedSave(e);
            e.FUzup1->clear();
        });
        host.clickButton(b, QStringLiteral("DodajButton"));
    });
    EXPECT_TRUE(entries(QStringLiteral("TRASY")).contains(QStringLiteral("Objazd|")));
}

TEST_F(BibliotekaTest, VatRateIsANumberWithTwoDecimalsAndTheListRunsDownwards) {
    inLibrary(StawkiVat, [this](TfBiblioteka& b) {
        // The rates are ordered as texts, downwards: "8" is greater than "2", so "8.00" comes
        // before "23.00" and is the first current row.
        EXPECT_EQ(currentText(), QStringLiteral("8.00")); // "8.00" sorts above "23.00" as a text
        expectEntry([this](TfEditBibliotekaAll& e) {
            EXPECT_FALSE(e.LProcenty->isHidden());
            EXPECT_EQ(refusedSave(e), QStringLiteral("Uwaga: Nie wypełniono pola"));
            e.FOpis->setText(QStringLiteral("dwadzieścia"));
            EXPECT_EQ(refusedSave(e), QStringLiteral("Uwaga: Niewłaściwa stawka VAT"));
            e.FOpis->setText(QStringLiteral("7"));
        });
        host.clickButton(b, QStringLiteral("DodajButton"));
        // "7" is padded to two decimals, with the separator of the locale.
        EXPECT_EQ(currentText(), QStringLiteral("7") + decimalPoint() + QStringLiteral("00"));
    });
}

TEST_F(BibliotekaTest, VehicleKindPageRenamesTheExistingKindsOnly) {
    const QStringList before = entries(QStringLiteral("RDPOJ"));
    inLibrary(TfBiblioteka::VehicleKindsPosition, [this, &before](TfBiblioteka& b) {
        for (const char* name : {"DodajButton", "EdytujButton", "UsunButton", "KopiujButton"})
            EXPECT_FALSE(b.findChild<ui::SpeedButton*>(QString::fromLatin1(name))->isEnabled()) << name;
        EXPECT_FALSE(b.Dodajpozycje1->isEnabled());
        // The list counts from 0 in key order, so before[2] is the third kind; section cuts off
        // the part after "|" and leaves the name.
        EXPECT_EQ(b.rodzajMotocykl->text(), before[2].section(QLatin1Char('|'), 0, 0));
        EXPECT_EQ(b.rodz[0]->text(), before[4].section(QLatin1Char('|'), 0, 0));
        b.rodzajMotocykl->setText(QStringLiteral("Skuter"));
        // This field belongs to before[6], the entry whose UZUP1 is "7".
        b.findChild<QLineEdit*>(QStringLiteral("rodz7"))->setText(QStringLiteral("Naczepa chłodnia"));
        answerQuestion(false);
        host.clickButton(b, QStringLiteral("ZapamietajButton"));
        // A refused confirmation writes nothing but keeps the typed names in the fields, so the
        // second press saves them without retyping.
        EXPECT_EQ(entries(QStringLiteral("RDPOJ")), before);
        answerQuestion(true);
        host.clickButton(b, QStringLiteral("ZapamietajButton"));
    });
    QStringList expected = before;
    // Only the name changes; UZUP1 stays as it was, empty here and "7" below. The comparison of
    // the whole list also shows that no other kind was touched.
    expected[2] = QStringLiteral("Skuter|");
    expected[6] = QStringLiteral("Naczepa chłodnia|7");
    EXPECT_EQ(entries(QStringLiteral("RDPOJ")), expected);
    // The rate table still finds its base kind by UZUP1 "5".
    dm->LoadRateTable();
    EXPECT_EQ(dm->BaseVehicleKindCode, 5);
}

TEST_F(BibliotekaTest, RightsGateTheWindowAndItsCommands) {
    // Right "18" opens the window and "19" allows changes in it. "19" alone does not open it, so
    // for OLA the changes column is never reached.
    const struct {
        const char* user;
        QStringList rights;
        bool opens;
        bool changes;
    } cases[] = {
        {"JAN", {}, false, false},
        {"EWA", {"18"}, true, false},
        {"OLA", {"19"}, false, true},
        {"ADAM", {"18", "19"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        logIn(QString::fromLatin1(c.user), c.rights);
        if (!c.opens) {
            EXPECT_FALSE(library->Execute(CeleWyjazdow)); // no window: the scripted host would fail otherwise
            continue;
        }
        const QStringList before = entries(QStringLiteral("CELWY"));
        inLibrary(CeleWyjazdow, [&](TfBiblioteka& b) {
            for (const char* name : {"DodajButton", "EdytujButton", "UsunButton", "KopiujButton"})
                EXPECT_EQ(b.findChild<ui::SpeedButton*>(QString::fromLatin1(name))->isEnabled(), c.changes)
                    << name;
            // The menu actions have to follow the same right as the buttons, or a command would
            // stay reachable through the menu.
            for (QAction* item : {b.Dodajpozycje1, b.EdytujPozycje1, b.UsunPozycje1, b.KopiujPozycje1})
                EXPECT_EQ(item->isEnabled(), c.changes) << item->objectName().toStdString();
            if (!c.changes) {
                // Called directly, the commands still change nothing and show no dialog.
                b.DodajButtonClick();
                b.KopiujButtonClick();
                b.EdytujButtonClick();
                b.UsunButtonClick();
                // Changing the list's index turns to the vehicle kinds page, whose save button is
                // a separate command and needs its own check.
                b.CBSlownik->setCurrentIndex(TfBiblioteka::VehicleKindsPosition);
                EXPECT_FALSE(b.ZapamietajButton->isEnabled());
                b.ZapamietajButtonClick();
            } else {
                b.CBSlownik->setCurrentIndex(TfBiblioteka::VehicleKindsPosition);
                EXPECT_TRUE(b.ZapamietajButton->isEnabled());
            }
        });
        // Holds for users who may change entries as well, because for them the test only looks at
        // the buttons and presses none.
        EXPECT_EQ(entries(QStringLiteral("CELWY")), before);
    }
}
