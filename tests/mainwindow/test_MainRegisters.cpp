// The record commands of the registers and time sections (repairs, damages, odometer readings, tyres,
// the warehouse, documents, equipment, the schedule) on the sample company: Add, Copy and Edit through
// the toolbar with the row read back from the table file, what a new record stores, the tyres' unique
// number, and the follow-ons between these registers and the costs.

#include "RecordCommandFixture.h"

#include "editors/uDokumenty.h"
#include "editors/uKoszty.h"
#include "editors/uMagazyn.h"
#include "editors/uNaprawy.h"
#include "editors/uOpony.h"
#include "editors/uPrzebiegi.h"
#include "editors/uSzkody.h"
#include "editors/uTerminarz.h"
#include "editors/uWyposazenie.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "support/TestDay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace {

int today() {
    const QDate d = TestDay;
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QString todayText() {
    return DateIntToText(today(), true);
}

// A dialog for the test's lifetime, in the global the commands use.
template <class Dialog> struct Tmade {
    explicit Tmade(Dialog*& Global) : Global(Global) { Global = Form.get(); }
    ~Tmade() { Global = nullptr; }
    std::unique_ptr<Dialog> Form = std::make_unique<Dialog>();
    Dialog*& Global;
};

} // namespace

class MainRegistersTest : public RecordCommandTest {
protected:
    Tmade<TfKoszty> cost{fKoszty};
    Tmade<TfNaprawy> repair{fNaprawy};
    Tmade<TfSzkody> damage{fSzkody};
    Tmade<TfPrzebiegi> reading{fPrzebiegi};
    Tmade<TfOpony> tyre{fOpony};
    Tmade<TfMagazyn> stock{fMagazyn};
    Tmade<TfDokumenty> document{fDokumenty};
    Tmade<TfWyposazenie> equipment{fWyposazenie};
    Tmade<TfTerminarz> schedule{fTerminarz};

    // The dialogs are made before the data module, as some are in the program.
    void SetUp() override {
        RecordCommandTest::SetUp();
        for (TeditorBase* dialog : std::initializer_list<TeditorBase*>{
                 cost.Form.get(), repair.Form.get(), damage.Form.get(), reading.Form.get(), tyre.Form.get(),
                 stock.Form.get(), document.Form.get(), equipment.Form.get(), schedule.Form.get()})
            dialog->BindDataModule();
    }

    // One register: its page, dialog, table and key, what Save needs filled, and the text field (with its
    // column) that tells one row from another.
    struct Tregister {
        const char* Name;
        const char* Page;
        TeditorBase* Dialog;
        engine::Query* List;
        const char* Table;
        const char* Key;
        std::function<void()> FillRequired;
        QLineEdit* Marker;
        const char* MarkerColumn;
    };

    void pickFirst(ui::DBLookupComboBox* Lookup) {
        Lookup->setCurrentIndex(0);
        emit Lookup->activated(0);
    }

    std::vector<Tregister> registers() {
        int number = 0;
        return {
            {"repairs", "INaprawy", repair.Form.get(), &dm->Query(QStringLiteral("DBFNaprawy")), "naprawy",
             "IDNAPRAWY",
             [this] {
                 repair.Form->fDATA->setText(todayText());
                 pickFirst(repair.Form->fNRREJ);
             },
             repair.Form->fUWAGI, "UWAGI"},
            {"damages", "ISzkody", damage.Form.get(), &dm->Query(QStringLiteral("DBFSzkody")), "szkody",
             "IDSZKODY",
             [this] {
                 damage.Form->fDATA->setText(todayText());
                 pickFirst(damage.Form->fNRREJ);
             },
             damage.Form->fUWAGI, "UWAGI"},
            {"odometer readings", "IPrzebiegi", reading.Form.get(),
             &dm->Query(QStringLiteral("DBFPrzebiegi")), "przebiegi", "IDPRZEBIEGI",
             [this] {
                 reading.Form->fDATA->setText(todayText());
                 pickFirst(reading.Form->fNRREJ);
             },
             reading.Form->fUWAGI, "UWAGI"},
            // Each showing takes a number of its own, so that a copy is no clash.
            {"tyres", "IOpony", tyre.Form.get(), &dm->Query(QStringLiteral("DBFOpony")), "opony", "IDOPONY",
             [this, number]() mutable {
                 tyre.Form->fNREWID->setText(QStringLiteral("TEST-%1").arg(++number));
                 tyre.Form->fDATAZAKUPU->setText(todayText());
             },
             tyre.Form->fINNE, "INNE"},
            {"warehouse", "IMagazyn", stock.Form.get(), &dm->Query(QStringLiteral("DBFMagazyn")), "magazyn",
             "ID", [this] { stock.Form->fCZESC->setText(QStringLiteral("Żarówka H7")); }, stock.Form->fUWAGI,
             "UWAGI"},
            {"documents", "IDokumenty", document.Form.get(), &dm->Query(QStringLiteral("DBFDokumenty")),
             "dokumenty", "IDDOKUMENT",
             [this] {
                 document.Form->fDATA->setText(todayText());
                 pickFirst(document.Form->fNRREJ);
             },
             document.Form->fUWAGI, "UWAGI"},
            {"equipment", "IWyposazenie", equipment.Form.get(), &dm->Query(QStringLiteral("DBFwyposazenie")),
             "wyposazenie", "IDWYPOS",
             [this] {
                 equipment.Form->fDATA->setText(todayText());
                 pickFirst(equipment.Form->fNRREJ);
             },
             equipment.Form->fUWAGI, "UWAGI"},
            {"schedule", "ITerminarz", schedule.Form.get(), &dm->Query(QStringLiteral("DBFTerminarz")),
             "terminy", "IDTERMINU",
             [this] {
                 schedule.Form->fDATAOD->setText(todayText());
                 schedule.Form->fDATADO->setText(todayText());
             },
             schedule.Form->fOPIS, "OPIS"},
        };
    }

    qint64 count(const Tregister& r) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(r.Table));
    }
    qint64 newest(const Tregister& r) {
        return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(r.Key, r.Table));
    }
    QString marker(const Tregister& r, qint64 Key) {
        return row(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                       .arg(r.MarkerColumn, r.Table, r.Key)
                       .arg(Key))
            .value(0)
            .toString();
    }
    // The key of the row the register's list stands on.
    qint64 current(const Tregister& r) { return r.List->fieldByName(QString::fromLatin1(r.Key)).asInteger(); }

    void press(const char* Button) { host.clickButton(*window, QString::fromLatin1(Button)); }
};

TEST_F(MainRegistersTest, AddCopyAndEditWriteTheRowsAndTheListFollows) {
    for (const Tregister& r : registers()) {
        SCOPED_TRACE(r.Name);
        window->OpenPage(r.Page);
        const qint64 before = count(r);

        // Cancel writes nothing.
        expectDialog(
            r.Dialog, [&] { r.FillRequired(); }, false);
        press("SBDodaj");
        EXPECT_EQ(count(r), before);

        expectDialog(r.Dialog, [&] {
            r.FillRequired();
            r.Marker->setText(QStringLiteral("Dodany \"1\""));
        });
        press("SBDodaj");
        ASSERT_EQ(count(r), before + 1);
        const qint64 added = newest(r);
        EXPECT_EQ(marker(r, added), QStringLiteral("Dodany \"1\""));
        EXPECT_EQ(current(r), added);

        // Copy starts from the current row and adds a second one.
        expectDialog(r.Dialog, [&] {
            EXPECT_EQ(r.Marker->text(), QStringLiteral("Dodany \"1\""));
            if (r.Dialog == tyre.Form.get())
                r.FillRequired();
        });
        press("SBKopiuj");
        ASSERT_EQ(count(r), before + 2);
        const qint64 copied = newest(r);
        EXPECT_GT(copied, added);
        EXPECT_EQ(marker(r, copied), QStringLiteral("Dodany \"1\""));
        EXPECT_EQ(current(r), copied);

        // Edit keeps the key.
        expectDialog(r.Dialog, [&] { r.Marker->setText(QStringLiteral("Zmieniony")); });
        press("SBEdytuj");
        EXPECT_EQ(count(r), before + 2);
        EXPECT_EQ(marker(r, copied), QStringLiteral("Zmieniony"));
        EXPECT_EQ(marker(r, added), QStringLiteral("Dodany \"1\""));
        EXPECT_EQ(current(r), copied);

        // Edit on an empty list shows nothing (an unexpected dialog would fail the test).
        CompanySql::Exec(dm->DatabaseFirma, QStringLiteral("DELETE FROM %1").arg(r.Table));
        window->OpenPage(r.Page);
        press("SBEdytuj");
        host.verifyFinished();
    }
}

// A new record with nothing but what Save needs: the columns of what was left alone.
TEST_F(MainRegistersTest, WhatANewRecordLeftAloneStores) {
    const struct {
        const char* Name;
        const char* Columns;
        QVariantList Stored;
    } cases[] = {
        {"repairs", "IDKIEROWCY, DONE, LICZTERM, WARTBRUTTO", {QString(), QString(), 0.0, 0.0}},
        {"damages", "IDKIEROWCY, OPIS, LICZNIK", {QString(), QString(), 0.0}},
        {"tyres",
         "ILOSC, RODZAJ, ROZMIAR, IDPOJAZDU, DATAWYMIANY, MAGAZYN, LICZTERM",
         {1.0, 0, 0, 0, 0, "N", 0.0}},
        {"documents", "TERMIN, LICZTERM, RODZAJ", {0, 0.0, QString()}},
        {"equipment", "TERMIN, LICZTERM, LICZNIK", {0, 0.0, 0.0}},
        {"schedule",
         "SPRODDO, IDPOJAZDU, RODZAJTERMINU, NREW, KONTRAHENT, LICZTERM",
         {"D", 0, 0, QString(), QString(), 0.0}},
        {"warehouse", "ILOSC, PRZYPOMNIJ", {0.0, 0.0}},
    };
    const std::vector<Tregister> all = registers();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Tregister& r = *std::find_if(all.begin(), all.end(),
                                           [&c](const Tregister& r) { return qstrcmp(r.Name, c.Name) == 0; });
        window->OpenPage(r.Page);
        expectDialog(r.Dialog, [&] { r.FillRequired(); });
        press("SBDodaj");
        const QVariantList stored = row(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(c.Columns, r.Table, r.Key).arg(newest(r)));
        ASSERT_EQ(stored.size(), c.Stored.size());
        for (int i = 0; i < stored.size(); ++i)
            EXPECT_EQ(stored[i].toString(), c.Stored[i].toString())
                << QString::fromLatin1(c.Columns).split(", ")[i].toStdString();
    }
}

TEST_F(MainRegistersTest, TheScheduleStoresWhichDateIsWatchedAndShowsItAgain) {
    window->OpenPage("ITerminarz");
    TfTerminarz& d = *schedule.Form;
    for (const auto& [item, stored] :
         {std::pair{int(TfTerminarz::WatchDateFrom), "O"}, std::pair{int(TfTerminarz::WatchDateTo), "D"}}) {
        expectDialog(&d, [&] {
            d.fDATAOD->setText(todayText());
            d.fDATADO->setText(todayText());
            d.fSPRODDO->setCurrentIndex(item);
            // The clear buttons choose the key 0: no vehicle, no kind and no person.
            pickFirst(d.fNREW);
            host.clickButton(d, QStringLiteral("SpeedButton1"));
        });
        press("SBDodaj");
        EXPECT_EQ(row(QStringLiteral("SELECT SPRODDO, NREW FROM terminy WHERE IDTERMINU = %1")
                          .arg(dm->Query(QStringLiteral("DBFTerminarz"))
                                   .fieldByName(QStringLiteral("IDTERMINU"))
                                   .asInteger())),
                  (QVariantList{QString::fromLatin1(stored), QString()}));
        expectDialog(
            &d, [&] { EXPECT_EQ(d.fSPRODDO->currentIndex(), item); }, false);
        press("SBEdytuj");
    }
}

TEST_F(MainRegistersTest, ATyreNumberIsUniqueAndAnEditKeepingItIsNoClash) {
    window->OpenPage("IOpony");
    TfOpony& d = *tyre.Form;
    expectDialog(&d, [&] { d.fNREWID->setText(QStringLiteral("OP-UNIQUE")); });
    press("SBDodaj");
    const qint64 before = scalar(QStringLiteral("SELECT COUNT(*) FROM opony"));

    // A copy saved unchanged clashes; the dialog comes back as left, and a new number saves it.
    expectDialog(&d, [] {});
    expectInfo(QStringLiteral("Istnieje już taki numer ewidencyjny"));
    expectDialog(&d, [&] {
        EXPECT_EQ(d.fNREWID->text(), QStringLiteral("OP-UNIQUE"));
        d.fNREWID->setText(QStringLiteral("OP-UNIQUE-2"));
    });
    press("SBKopiuj");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM opony")), before + 1);

    // The current set keeps its number; taking the other set's number clashes and Cancel writes nothing.
    expectDialog(&d, [&] { d.fMARKA->setText(QStringLiteral("Nowa marka")); });
    press("SBEdytuj");
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM opony WHERE NREWID = 'OP-UNIQUE-2' AND MARKA = 'Nowa marka'")),
              1);
    expectDialog(&d, [&] { d.fNREWID->setText(QStringLiteral("OP-UNIQUE")); });
    expectInfo(QStringLiteral("Istnieje już taki numer ewidencyjny"));
    expectDialog(
        &d, [] {}, false);
    press("SBEdytuj");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM opony WHERE NREWID = 'OP-UNIQUE'")), 1);
}

// A cost that asks for a repair or a tyre set opens that dialog with the cost's own values, and the
// repair or tyre set saved asks for a cost with its values in turn.
TEST_F(MainRegistersTest, FollowOnsBetweenCostsRepairsAndTyres) {
    window->OpenPage("IKoszty");
    TfKoszty& c = *cost.Form;
    const auto fillCost = [&](int Target) {
        c.fDATA->setText(todayText());
        pickFirst(c.fNRREJ);
        pickFirst(c.fIDKIEROWCY);
        c.fNAZWATOWAR->setText(QStringLiteral("Wymiana rozrządu"));
        c.fWARTNETTO->setText(QStringLiteral("100"));
        c.fWARTVAT->setText(QStringLiteral("23"));
        c.fWARTBRUTTO->setText(QStringLiteral("123"));
        c.fLICZNIK->setText(QStringLiteral("1500"));
        c.fUWAGI->setText(QStringLiteral("Serwis"));
        c.dodaj->setChecked(true);
        c.dodajDo->setCurrentIndex(Target);
    };
    const QVariant vehicle = [&] {
        dm->RefreshRegistrationLookup();
        return dm->DBFnrrej.fieldByName(QStringLiteral("IDPOJAZD")).value();
    }();

    // Cost -> repair.
    TfNaprawy& r = *repair.Form;
    expectDialog(&c, [&] { fillCost(TfKoszty::ToRepairs); });
    expectDialog(&r, [&] {
        EXPECT_TRUE(r.fDONE->isChecked());
        EXPECT_EQ(r.fDATA->text(), todayText());
        EXPECT_EQ(r.fNRREJ->keyValue().toLongLong(), vehicle.toLongLong());
        EXPECT_EQ(r.fOPIS->currentText(), QStringLiteral("Wymiana rozrządu"));
        EXPECT_FALSE(r.fIDKIEROWCY->keyValue().toString().isEmpty());
        EXPECT_FALSE(r.dodajDoKosztow->isChecked());
    });
    press("SBDodaj");
    EXPECT_EQ(window->VisiblePage(), window->findChild<QWidget*>("INaprawy"));
    EXPECT_EQ(
        row(QStringLiteral("SELECT OPIS, WARTNETTO, WARTVAT, WARTBRUTTO, UWAGI, LICZNIK, LICZTERM, DONE FROM "
                           "naprawy WHERE IDNAPRAWY = (SELECT MAX(IDNAPRAWY) FROM naprawy)")),
        (QVariantList{QStringLiteral("Wymiana rozrządu"), 100.0, 23.0, 123.0, QStringLiteral("Serwis"),
                      1500.0, 0.0, QStringLiteral("T")}));

    // Cost -> tyres: the set needs its number.
    window->OpenPage("IKoszty");
    TfOpony& t = *tyre.Form;
    expectDialog(&c, [&] { fillCost(TfKoszty::ToTyres); });
    expectDialog(&t, [&] {
        EXPECT_EQ(t.fNREWID->text(), QString());
        EXPECT_EQ(t.fILOSC->text(), QStringLiteral("1"));
        EXPECT_EQ(t.fDATAWYMIANY->text(), EmptyDateText);
        t.fNREWID->setText(QStringLiteral("Z-KOSZTU"));
    });
    press("SBDodaj");
    EXPECT_EQ(window->VisiblePage(), window->findChild<QWidget*>("IOpony"));
    EXPECT_EQ(
        row(QStringLiteral("SELECT DATAZAKUPU, NETTO, VAT, BRUTTO, IDPOJAZDU, INNE, ILOSC FROM opony WHERE "
                           "NREWID = 'Z-KOSZTU'")),
        (QVariantList{today(), 100.0, 23.0, 123.0, vehicle.toLongLong(), QStringLiteral("Serwis"), 1.0}));

    // Repair -> cost, prefilled from the repair saved.
    window->OpenPage("INaprawy");
    const qint64 costs = scalar(QStringLiteral("SELECT COUNT(*) FROM koszty"));
    expectDialog(&r, [&] {
        r.fDATA->setText(todayText());
        pickFirst(r.fNRREJ);
        r.fOPIS->setEditText(QStringLiteral("Klocki"));
        r.fUWAGI->setText(QStringLiteral("Gwarancja"));
        ASSERT_TRUE(r.dodajDoKosztow->isEnabled());
        r.dodajDoKosztow->setChecked(true);
    });
    expectDialog(&c, [&] {
        EXPECT_EQ(c.fRODZWYD->currentText(), QStringLiteral("Naprawy"));
        EXPECT_EQ(c.fNAZWATOWAR->text(), QStringLiteral("Klocki"));
        EXPECT_EQ(c.fUWAGI->text(), QStringLiteral("Gwarancja"));
        // The repair's amounts in the cost's format, though the repair saved them as plain "0".
        for (const ui::NumberEdit* amount : {c.fWARTNETTO, c.fWARTVAT, c.fWARTBRUTTO})
            EXPECT_EQ(amount->text(), ui::NumberEdit::format(0, 2, ui::NumberEdit::systemSeparator()));
        EXPECT_FALSE(c.dodaj->isChecked());
    });
    press("SBDodaj");
    EXPECT_EQ(window->VisiblePage(), window->findChild<QWidget*>("IKoszty"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM koszty")), costs + 1);

    // Tyre set without a vehicle -> the cost asks for one; without the costs right the box is off.
    window->OpenPage("IOpony");
    expectDialog(&t, [&] {
        t.fNREWID->setText(QStringLiteral("BEZ-POJAZDU"));
        t.dodajDoKosztow->setChecked(true);
    });
    expectDialog(
        &c,
        [&] {
            EXPECT_EQ(c.fRODZWYD->currentText(), QStringLiteral("Opony"));
            EXPECT_LT(c.fNRREJ->currentIndex(), 0);
            EXPECT_EQ(c.fNRREJ->keyValue(), QVariant(QString()));
        },
        false);
    press("SBDodaj");
    TmyDataBase::UserRights[6] = false;
    window->OpenPage("IOpony");
    expectDialog(
        &t, [&] { EXPECT_FALSE(t.dodajDoKosztow->isEnabled()); }, false);
    press("SBDodaj");
}
