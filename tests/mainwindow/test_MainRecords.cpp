// The record command protocol on the sample company: dispatch, the dialog shown until it is accepted with
// a free key, the write with the new key, and the follow-ons.

#include "CompanySql.h"
#include "MainWindowFixture.h"

#include "core/uDataBase.h"
#include "editors/uOsobowa.h"
#include "editors/uPojazdy.h"
#include "editors/uStawki.h"
#include "platform/engine/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

class MainRecordsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        person = std::make_unique<TfOsobowa>();
        vehicle = std::make_unique<TfPojazdy>();
        fPojazdy = vehicle.get();
        rates = std::make_unique<TfStawki>();
        fStawki = rates.get();
    }
    void TearDown() override {
        fStawki = nullptr;
        rates.reset();
        fPojazdy = nullptr;
        vehicle.reset();
        person.reset();
        MainWindowTest::TearDown();
    }

    QVariantList row(const QString& sql) { return CompanySql::Row(dm->DatabaseFirma, sql); }

    // The person dialog filled with a number and a surname, saved, or cancelled.
    void expectPersonDialog(const QString& number, bool save = true) {
        host.expectDialog(QStringLiteral("fOsobowa"), [this, number, save](QDialog& d) {
            EXPECT_FALSE(person->Accepted);
            person->fNREW->setText(number);
            host.clickButton(d, save ? QStringLiteral("SpeedButton4") : QStringLiteral("SpeedButton6"));
        });
    }

    void expectInfo(const QString& caption, const QString& text) {
        host.expectDialog(QStringLiteral("infoForm"), [caption, text](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), caption);
            EXPECT_EQ(infoForm->napis1->text(), text);
            d.close();
        });
    }

    bool numberTaken() { return dm->RecordExistsText(person->fNREW->text(), "osobowa", "NREW"); }

    qint64 vehicles() { return CompanySql::Scalar(dm->DatabaseFirma, "SELECT COUNT(*) FROM pojazdy.DB"); }

    std::unique_ptr<TfOsobowa> person;
    std::unique_ptr<TfPojazdy> vehicle;
    std::unique_ptr<TfStawki> rates;
};

TEST_F(MainRecordsTest, DialogShownAgainUntilTheKeyIsFree) {
    const QString taken = row("SELECT NREW FROM osobowa.DB ORDER BY NREW").value(0).toString();
    ASSERT_FALSE(taken.isEmpty());
    person->fNAZWISKO->setText("Nowak");
    person->fIMIE->setText("Anna");

    // A taken number: the message, then the same dialog with the user's input; then a free one.
    expectPersonDialog(taken);
    expectInfo("Uwaga", "Istnieje już osoba o podanym numerze ewidencyjnym");
    host.expectDialog(QStringLiteral("fOsobowa"), [this, taken](QDialog& d) {
        EXPECT_EQ(person->fNREW->text(), taken);
        EXPECT_EQ(person->fIMIE->text(), "Anna");
        person->fNREW->setText("N-100");
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    EXPECT_TRUE(window->ShowRecordDialog(
        *person, [this] { return numberTaken(); }, "Istnieje już osoba o podanym numerze ewidencyjnym"));

    // Cancel after a clash ends it: nothing to write.
    expectPersonDialog(taken);
    expectInfo("Uwaga", "Istnieje już osoba o podanym numerze ewidencyjnym");
    host.expectDialog(QStringLiteral("fOsobowa"),
                      [this](QDialog& d) { host.clickButton(d, "SpeedButton6"); });
    EXPECT_FALSE(window->ShowRecordDialog(
        *person, [this] { return numberTaken(); }, "Istnieje już osoba o podanym numerze ewidencyjnym"));

    // An unchanged key of the edited row is no clash.
    expectPersonDialog(taken);
    EXPECT_TRUE(window->ShowRecordDialog(
        *person, [this, taken] { return person->fNREW->text() != taken && numberTaken(); }));
    // Without a uniqueness rule the dialog is shown once.
    expectPersonDialog(taken);
    EXPECT_TRUE(window->ShowRecordDialog(*person));
}

TEST_F(MainRecordsTest, WriteThenAfterWithTheNewKey) {
    TwriteStatement& insert = dm->Statement(QStringLiteral("DBFInsertKoszty"));
    auto fill = [](TwriteStatement& s) {
        for (const char* text :
             {"RODZWYD", "NAZWATOWAR", "NRDOKUMENT", "UWAGI", "CZYVAT", "IDKARTY", "IDKIEROWCY", "ISFUEL"})
            s.SetText(text, "x");
        for (const char* number : {"IDPOJAZD", "DATA", "WARTNETTO", "WARTVAT", "WARTBRUTTO", "DATAWYSTAW",
                                   "RODZAJPLAT", "LICZNIK", "FUEL", "CK", "IDDROGOWA"})
            s.SetInt(number, 1);
    };
    qint64 after = -1;
    window->WriteRecord(insert, fill, 7, [&](qint64 key) { after = key; });
    EXPECT_EQ(after, row("SELECT MAX(IDKOSZT) FROM koszty.DB").value(0).toLongLong());
    EXPECT_EQ(row(QString("SELECT NAZWATOWAR FROM koszty.DB WHERE IDKOSZT = %1").arg(after)).value(0), "x");

    // A failed write (a person number that is taken): the error box with the call site's code, and
    // nothing after it.
    const QString taken = row("SELECT NREW FROM osobowa.DB").value(0).toString();
    after = -1;
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
    window->WriteRecord(
        dm->Statement(QStringLiteral("DBFInsertOsobowa")),
        [taken](TwriteStatement& s) {
            for (const char* text : {"NAZWISKO", "IMIE", "ADRES", "NUMER", "KOD", "MIASTO", "KRAJ", "TELEFON",
                                     "KONTAKT", "UWAGI"})
                s.SetText(text, "x");
            s.SetText("NREW", taken);
        },
        9, [&](qint64 key) { after = key; });
    EXPECT_EQ(after, -1);
    QFile log(home() + "/debug/error.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("[0000000009]"));

    // An update of a row that another user deleted meanwhile writes nothing and says so.
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
    window->WriteRecord(
        dm->Statement(QStringLiteral("DBFUpdateKoszty")),
        [&](TwriteStatement& s) {
            fill(s);
            s.SetKeyInt("IDKOSZT", 999999);
        },
        13, [&](qint64) { ADD_FAILURE() << "nothing was written"; });
    log.seek(0);
    EXPECT_TRUE(log.readAll().contains("[0000000013]"));
}

TEST_F(MainRecordsTest, AddModeAndFollowOns) {
    window->FCopyMode = true;
    window->FPrefill = TfMain::Tprefill::CostFromRepair;
    const TfMain::TaddMode copy = window->TakeAddMode();
    EXPECT_TRUE(copy.Copy);
    EXPECT_EQ(copy.Prefill, TfMain::Tprefill::None); // Copy comes first
    EXPECT_FALSE(window->FCopyMode);
    EXPECT_EQ(window->FPrefill, TfMain::Tprefill::None);

    // Without the target's right: the notice, no page change, no prefill left.
    window->SBStartClick();
    TmyDataBase::UserRights[52] = false;
    expectInfo("Informacja", "Brak uprawnień do tabeli Naprawy");
    window->RunFollowOn(TfMain::Tprefill::RepairFromCost, "IHarmonogram", 52,
                        "Brak uprawnień do tabeli Naprawy");
    EXPECT_EQ(window->VisiblePage(), window->findChild<QWidget*>(QStringLiteral("start")));
    // With it: the target page opens and its Add runs; a prefill no add took does not stay pending.
    TmyDataBase::UserRights[52] = true;
    window->RunFollowOn(TfMain::Tprefill::RepairFromCost, "IHarmonogram", 52);
    EXPECT_EQ(window->VisiblePage(), window->findChild<QWidget*>("IHarmonogram"));
    EXPECT_EQ(window->FPrefill, TfMain::Tprefill::None);
    // Nor does a copy on a page without an add.
    window->SBKopiujClick();
    EXPECT_FALSE(window->FCopyMode);
}

TEST_F(MainRecordsTest, EditWithoutTheRightPressesPreview) {
    int previews = 0;
    QObject::connect(window->findChild<ui::SpeedButton*>(QStringLiteral("SBPodglad")),
                     &QAbstractButton::clicked, [&] { ++previews; });
    window->OpenPage("IKoszty");
    TmyDataBase::UserRights[6] = false;
    window->EnableRecordCommands(true, false);
    ASSERT_FALSE(window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->isEnabled());
    emit window->findChild<ui::DBGrid*>("KosztyGrid")->enterPressed();
    EXPECT_EQ(previews, 1);
    window->SBEdytujClick();
    EXPECT_EQ(previews, 2);
    // Add needs the right too, whatever the button says.
    window->SBDodajClick();
    window->SBKopiujClick();
}

TEST_F(MainRecordsTest, DispatchedByThePageInViewWithItsRight) {
    // A page without a register, and a register without the right: nothing opens.
    window->SBStartClick();
    window->SBDodajClick();
    window->SBEdytujClick();
    window->SBPojazdyClick();
    TmyDataBase::UserRights[2] = false;
    window->SBDodajClick();
    window->SBKopiujClick();
    EXPECT_FALSE(window->FCopyMode);

    // With it, Add opens the vehicle dialog empty; Cancel writes nothing.
    TmyDataBase::UserRights[2] = true;
    const qint64 before = vehicles();
    host.expectDialog("fPojazdy", [this](QDialog& d) {
        EXPECT_EQ(vehicle->fNRREJ->text(), "");
        vehicle->fNRREJ->setText("WX 0001");
        host.clickButton(d, "SpeedButton6");
    });
    window->SBDodajClick();
    EXPECT_EQ(vehicles(), before);
    EXPECT_FALSE(vehicle->Accepted);

    // Edit on an empty list does nothing.
    CompanySql::Exec(dm->DatabaseFirma, "DELETE FROM stawki.DB");
    window->SBSlownikiClick();
    window->OpenPage("SlStawki");
    ASSERT_EQ(window->VisiblePage(), window->findChild<QWidget*>("SlStawki"));
    ASSERT_TRUE(dm->Query(QStringLiteral("DBFStawki")).isEmpty());
    window->SBEdytujClick();
}

TEST_F(MainRecordsTest, CopyClashesUntilTheKeyChangesThenTheNewRowIsCurrent) {
    window->SBPojazdyClick();
    const QString current = dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("NRREJ").asString();
    const qint64 before = vehicles();
    host.expectDialog("fPojazdy", [this, current](QDialog& d) {
        EXPECT_EQ(vehicle->fNRREJ->text(), current);
        host.clickButton(d, "SpeedButton4");
    });
    expectInfo("Uwaga", "Istnieje już pojazd o podanym numerze rejestracyjnym");
    host.expectDialog("fPojazdy", [this, current](QDialog& d) {
        EXPECT_EQ(vehicle->fNRREJ->text(), current);
        vehicle->fNRREJ->setText("WX 0002");
        host.clickButton(d, "SpeedButton4");
    });
    window->SBKopiujClick();
    EXPECT_FALSE(window->FCopyMode);
    EXPECT_EQ(vehicles(), before + 1);
    const qint64 key =
        CompanySql::Scalar(dm->DatabaseFirma, "SELECT IDPOJAZD FROM pojazdy.DB WHERE NRREJ = 'WX 0002'");
    EXPECT_EQ(key, CompanySql::Scalar(dm->DatabaseFirma, "SELECT MAX(IDPOJAZD) FROM pojazdy.DB"));
    EXPECT_EQ(dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("IDPOJAZD").asInteger(), key);

    // Edit keeping its registration does not clash with itself.
    host.expectDialog("fPojazdy", [this](QDialog& d) {
        EXPECT_EQ(vehicle->fNRREJ->text(), "WX 0002");
        vehicle->fMARKA->setText("Zmieniona");
        host.clickButton(d, "SpeedButton4");
    });
    window->SBEdytujClick();
    EXPECT_EQ(
        CompanySql::Scalar(dm->DatabaseFirma, "SELECT COUNT(*) FROM pojazdy.DB WHERE MARKA = 'Zmieniona'"),
        1);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("IDPOJAZD").asInteger(), key);
}
