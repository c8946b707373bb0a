// The fuel-log commands on the sample company: an entry belongs to the vehicle of the filter and to its
// day; a second refuelling of a day is added into that day's row when the user agrees, in one transaction;
// a saved cost goes on into a fuel log, and a fuel-log entry into a cost.

#include "RecordCommandFixture.h"

#include "core/uQuestionForm.h"
#include "editors/uKoszty.h"
#include "editors/uZuzycie.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>

namespace {

// Dates are whole numbers in year, month, day order: 5 January 2030, and the day after it below.
constexpr int Day1 = 20300105;
constexpr int Day2 = 20300106;

} // namespace

class MainZuzycieTest : public RecordCommandTest {
protected:
    void SetUp() override {
        RecordCommandTest::SetUp();
        // answer() reads the question's text through this global form, so it has to exist before a
        // test expects the question.
        CreateForm(questionForm);
        log = std::make_unique<TfZuzycie>();
        fZuzycie = log.get();
        logKm = std::make_unique<TfZuzycieKm>();
        fZuzycieKm = logKm.get();
        cost = std::make_unique<TfKoszty>();
        fKoszty = cost.get();
        // A period left in these lists could hide the entries of January 2030, and the tests rely
        // on the current row of the list.
        for (TqueryParam* p :
             {&dm->Param(QStringLiteral("FuelLogParam")), &dm->Param(QStringLiteral("FuelLogKmParam")),
              &dm->Param(QStringLiteral("CostListParam"))})
            p->PeriodFilter.clear();
        window->OpenPage("IZuzycie");
    }

    void TearDown() override {
        // The globals are cleared before the forms are destroyed, so none points at a form that is
        // gone.
        fZuzycie = nullptr;
        fZuzycieKm = nullptr;
        fKoszty = nullptr;
        log.reset();
        logKm.reset();
        cost.reset();
        RecordCommandTest::TearDown();
    }

    // The first vehicle of the filter; its key.
    qint64 chooseVehicle() {
        window->ReloadVehicleFilter();
        // Index 0 means no vehicle, so the first real one is at index 1.
        window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->setCurrentIndex(1);
        window->CBPojazdChange();
        // The key is looked up by the filter's text, which therefore has to be exactly the
        // registration number.
        return scalar(QStringLiteral("SELECT IDPOJAZD FROM pojazdy WHERE NRREJ = '%1'")
                          .arg(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->currentText()));
    }

    // Fills the fields common to both fuel-log editors. First goes into fBAK, which is stored as
    // BAK in zuzycie and as PRZEBIEG in the per-distance tables. Numbers are typed with a decimal
    // comma.
    void fill(TfuelLogEditor& d, int Date, const char* First, const char* Fuel, const char* Odometer) {
        d.FDATA->setText(DateIntToText(Date, true));
        d.fBAK->setText(QString::fromLatin1(First));
        d.fTANKOWANIE->setText(QString::fromLatin1(Fuel));
        d.fLICZNIK->setText(QString::fromLatin1(Odometer));
    }

    // Has to be called before the command that raises the question. It checks the wording, then
    // presses SpeedButton1 for Yes or SpeedButton2 for No.
    void answer(bool Yes) {
        host.expectDialog(QStringLiteral("questionForm"), [this, Yes](QDialog& d) {
            EXPECT_EQ(
                questionForm->napis1->text(),
                QStringLiteral("Istnieje już informacja o tankowaniu na wskazaną datę. Czy zsumować ilość "
                               "zatankowanego paliwa?"));
            host.clickButton(d, Yes ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton2"));
        });
    }

    // The first value, the fuel and the odometer of one vehicle's day, in that order; the tests
    // take an empty list to mean that there is no such row. First names the column, as the tables
    // differ in it.
    QVariantList day(const char* Table, int Date, qint64 Vehicle, const char* First = "BAK") {
        return row(QStringLiteral("SELECT %1, TANKOWANIE, LICZNIK FROM %2 WHERE DATA = %3 AND IDPOJAZD = %4")
                       .arg(QString::fromLatin1(First), QString::fromLatin1(Table))
                       .arg(Date)
                       .arg(Vehicle));
    }

    // The error box of a failed write, closed.
    void expectErrorBox() {
        host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
    }
    QString errorLog() const {
        QFile file(home() + QStringLiteral("/debug/error.txt"));
        // A log that cannot be opened reads as empty text, so a check for an error code in it
        // fails instead of passing unnoticed.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void press(const char* Button) { host.clickButton(*window, QString::fromLatin1(Button)); }

    std::unique_ptr<TfZuzycie> log;
    std::unique_ptr<TfZuzycieKm> logKm;
    std::unique_ptr<TfKoszty> cost;
};

TEST_F(MainZuzycieTest, WithoutAVehicleInTheFilterNoDialogOpens) {
    window->ReloadVehicleFilter();
    window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->setCurrentIndex(0);
    window->CBPojazdChange();
    expectInfo(QStringLiteral("Należy wskazać pojazd, dla którego analizowane będzie zużycie paliwa"),
               QStringLiteral("Informacja"));
    // Only the message is expected here; no handler is set for an editor.
    press("SBDodaj");
}

TEST_F(MainZuzycieTest, AddCopyAndTheSecondRefuellingOfADay) {
    const qint64 vehicle = chooseVehicle();
    expectDialog(log.get(), [&] {
        // A new entry starts without a date, so the user has to give one.
        EXPECT_EQ(log->FDATA->text(), EmptyDateText);
        EXPECT_EQ(log->fBAK->text(), ui::NumberEdit::format(0, 2, ui::NumberEdit::systemSeparator()));
        EXPECT_FALSE(log->dodajDoKosztow->isChecked());
        fill(*log, Day1, "10", "40,5", "1000");
    });
    press("SBDodaj");
    EXPECT_EQ(day("zuzycie", Day1, vehicle), (QVariantList{10.0, 40.5, 1000.0}));
    // After the write the list stands on the new row, which the copy and the edit below rely on.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).fieldByName(QStringLiteral("DATA")).asInteger(), Day1);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("zuzycieDo"))->text(), DateIntToText(Day1, true))
        << "the summary follows the write";

    // Copy of the entry: the same day, answered No, comes back; then Yes adds it into the day's row.
    expectDialog(log.get(), [&] { EXPECT_EQ(log->FDATA->text(), DateIntToText(Day1, true)); });
    answer(false);
    // Answering No opens the editor again with the copied values still in it. Only the odometer is
    // changed, so the fuel is still 40.5 when the question comes a second time.
    expectDialog(log.get(), [&] { log->fLICZNIK->setText(QStringLiteral("1200")); });
    answer(true);
    press("SBKopiuj");
    // The amounts are added, 10 + 10 = 20 and 40.5 + 40.5 = 81, while the odometer takes the new
    // reading of 1200 and is not summed.
    EXPECT_EQ(day("zuzycie", Day1, vehicle), (QVariantList{20.0, 81.0, 1200.0}));
    // The merge changes the day's row and inserts no second one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zuzycie WHERE DATA = %1").arg(Day1)), 1);

    // Editing without changing the date never asks.
    expectDialog(log.get(), [&] { log->fTANKOWANIE->setText(QStringLiteral("30")); });
    press("SBEdytuj");
    // An edit on the same day replaces the value: the fuel goes from 81 to 30 and is not added to
    // it.
    EXPECT_EQ(day("zuzycie", Day1, vehicle), (QVariantList{20.0, 30.0, 1200.0}));
}

TEST_F(MainZuzycieTest, EditOntoAnotherDayMergesBothOrNeither) {
    const qint64 vehicle = chooseVehicle();
    // Two entries that differ only in day and odometer. Day2 is written last and so is the current
    // row when the loop ends.
    for (const auto& [date, odometer] : {std::pair{Day1, "1000"}, std::pair{Day2, "1300"}}) {
        expectDialog(log.get(), [&] { fill(*log, date, "5", "20", odometer); });
        press("SBDodaj");
    }
    // The entry of Day2 in view moves onto Day1; the update of the merge fails after the delete ran.
    const QString update = dm->Statement(QStringLiteral("DBFUpdateZuzycie")).line(0);
    // A table that does not exist makes the update fail at run time. The original line is kept
    // above so that it can be put back for the second attempt.
    dm->Statement(QStringLiteral("DBFUpdateZuzycie")).setLine(0, QStringLiteral("UPDATE no_such_table"));
    expectDialog(log.get(), [&] { log->FDATA->setText(DateIntToText(Day1, true)); });
    answer(true);
    expectErrorBox();
    press("SBEdytuj");
    // Both rows are as they were before: the delete of Day2 was undone together with the failed
    // update.
    EXPECT_EQ(day("zuzycie", Day1, vehicle), (QVariantList{5.0, 20.0, 1000.0}));
    EXPECT_EQ(day("zuzycie", Day2, vehicle), (QVariantList{5.0, 20.0, 1300.0}));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000000170]")));

    dm->Statement(QStringLiteral("DBFUpdateZuzycie")).setLine(0, update);
    // The edit works on the current row, so the list is set on Day2 again after the failed
    // attempt.
    dm->LocateFuelLogEntry(Day2, vehicle);
    expectDialog(log.get(), [&] { log->FDATA->setText(DateIntToText(Day1, true)); });
    answer(true);
    press("SBEdytuj");
    EXPECT_TRUE(day("zuzycie", Day2, vehicle).isEmpty());
    // 5 + 5 = 10 and 20 + 20 = 40; the odometer is the 1300 of the moved entry, not the sum of
    // 2300.
    EXPECT_EQ(day("zuzycie", Day1, vehicle), (QVariantList{10.0, 40.0, 1300.0}));
    // The list follows the entry to the day it was merged into.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).fieldByName(QStringLiteral("DATA")).asInteger(), Day1);
}

TEST_F(MainZuzycieTest, ACostGoesOnIntoTheLpgLogPerDistanceAndAnEntryIntoACost) {
    const qint64 vehicle = chooseVehicle();
    window->OpenPage("IKoszty");
    // The three handlers are set up in the order the editors open; the one press of SBDodaj below
    // runs through all of them.
    expectDialog(cost.get(), [&] {
        cost->fDATA->setText(DateIntToText(Day1, true));
        cost->fNRREJ->setKeyValue(vehicle);
        cost->fFUEL->setText(QStringLiteral("35,5"));
        cost->fLICZNIK->setText(QStringLiteral("4321"));
        cost->dodaj->setChecked(true);
        // The choice of log and of fuel together decide the table: per distance and LPG lead to
        // zuzyciekmlpg.
        cost->dodajDo->setCurrentIndex(TfKoszty::ToFuelLogKm);
        cost->rPaliwaCombo->setCurrentIndex(1); // LPG
    });
    // The per-distance entry, prefilled from the saved cost, goes on into a cost of its own.
    expectDialog(logKm.get(), [&] {
        EXPECT_EQ(logKm->FDATA->text(), DateIntToText(Day1, true));
        // The cost form still holds the text typed above, so the two fields can be compared
        // directly.
        EXPECT_EQ(logKm->fTANKOWANIE->text(), cost->fFUEL->text());
        // A cost has no distance to hand over, so this field starts at zero and is typed in here.
        EXPECT_EQ(logKm->fBAK->text(), ui::NumberEdit::format(0, 2, ui::NumberEdit::systemSeparator()));
        logKm->fBAK->setText(QStringLiteral("400"));
        logKm->dodajDoKosztow->setChecked(true);
    });
    expectDialog(
        cost.get(),
        [&] {
            EXPECT_EQ(cost->fDATA->text(), DateIntToText(Day1, true));
            EXPECT_EQ(cost->fNRREJ->keyValue().toLongLong(), vehicle);
            EXPECT_TRUE(cost->fISFUEL->isChecked());
        },
        false);
    press("SBDodaj");
    EXPECT_TRUE(dm->LpgModeKm);
    // 400 was typed in the log editor, while 35.5 and 4321 came over from the cost.
    EXPECT_EQ(day("zuzyciekmlpg", Day1, vehicle, "PRZEBIEG"), (QVariantList{400.0, 35.5, 4321.0}));
    // The entry must not also land in the per-distance table for other fuels.
    EXPECT_TRUE(day("zuzyciekm", Day1, vehicle, "PRZEBIEG").isEmpty());
}
