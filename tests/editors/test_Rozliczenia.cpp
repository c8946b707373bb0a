/*
 * Tests the settlement and the work order dialogs through one fixture template, so the checks they
 * share are written once and run against both. A save case flows through runCases: fillValid
 * resets the fields, Spoil breaks some, saveOnce presses save and hands back the message and the
 * focused field for comparison. The settlement tests add the normalising of hours and rate and the
 * hourly rate taken from a vehicle. The route test nests two modal dialogs, the distance table
 * being opened from within the document dialog.
 */
#include "EditorFixture.h"

#include "editors/uOdleglosci.h"
#include "editors/uRozliczenia.h"
#include "editors/uZlecenia.h"
#include "platform/engine/Query.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>

namespace {

// A settlement or a work order: both dialogs share their document checks.
template <class Form> class WorkDocumentTest : public EditorTest {
protected:
    // The lookups are refreshed before the form is built. Routes and contractors come after it, as
    // they are loaded into the form's own combos.
    void SetUp() override {
        EditorTest::SetUp();
        dm->RefreshRegistrationLookup();
        dm->RefreshDriverLookup();
        dm->RefreshWorkKindLookup();
        form = std::make_unique<Form>();
        form->reloadTRASA();
        dm->FillContractorCombo(form->fKONTRAHENT);
    }
    void TearDown() override {
        // The dialog is destroyed before the base class takes down what it set up; the member's
        // own destructor would run too late for that.
        form.reset();
        EditorTest::TearDown();
    }

    // Resets the fields that the document cases spoil, so one case cannot leak into the next.
    // Person and kind of work get an empty key, and the "valid" case still passes, so neither is
    // required. Other fields, such as hours and rate, keep whatever an earlier step left in them.
    void fillValid() {
        const TeditorBase::TfillScope filling(*form);
        form->fNRDOKUMENTU->setText(QStringLiteral("R/1/2024"));
        form->fDATAOD->setText(dateText(QStringLiteral("01-03-2024")));
        form->fDATADO->setText(dateText(QStringLiteral("05-03-2024")));
        form->fIDPOJAZDU->setKeyValue(dm->DBFnrrej.fieldByName(QStringLiteral("IDPOJAZD")).value());
        form->fNREW->setKeyValue(QString());
        form->fRODZAJPRAC->setKeyValue(QString());
    }

    struct Tcase {
        const char* What;
        // Receives the form after fillValid and changes what the case is about; the "valid" case
        // leaves it untouched.
        std::function<void(Form&)> Spoil;
        const char* Message; // nullptr: accepted
        const char* Focus;
    };
    // The document checks in their order, common to both dialogs; NumberMissing is the dialog's own.
    std::vector<Tcase> documentCases(const char* NumberMissing) {
        // Builds a spoiler for either date. The member pointer belongs to TworkDocumentEditor, the
        // base of both forms, so the same case list compiles for each of them.
        const auto date = [](ui::MaskedDateEdit* TworkDocumentEditor::*Field, const char* Text) {
            return [Field, Text](Form& f) { (f.*Field)->setText(dateText(QString::fromLatin1(Text))); };
        };
        // Cases that break two fields fix the order: number, vehicle, from date, to date. The
        // comparison of the two dates can only follow, as it needs both. 01-01-1899 is a real day,
        // so its refusal shows a lower limit on the year and not just a format check. 29-02-2024
        // is a real leap day, so it fails purely for lying before 01-03-2024.
        return {
            {"valid", [](Form&) {}, nullptr, nullptr},
            {"no number before no vehicle",
             [](Form& f) {
                 f.fNRDOKUMENTU->clear();
                 f.fIDPOJAZDU->setKeyValue(QString());
             },
             NumberMissing, "fNRDOKUMENTU"},
            {"a number of blanks is a number",
             [](Form& f) { f.fNRDOKUMENTU->setText(QStringLiteral("   ")); }, nullptr, nullptr},
            {"no vehicle before a bad date",
             [](Form& f) {
                 // An empty key counts as no vehicle and is refused, unlike the key 0 that the
                 // clear button leaves.
                 f.fIDPOJAZDU->setKeyValue(QString());
                 f.fDATAOD->setText(EmptyDateText);
             },
             "Nie wskazano pojazdu. Popraw pole", "fIDPOJAZDU"},
            {"the vehicle's clear button leaves the key 0, which passes",
             [](Form& f) { f.SpeedButton3->click(); }, nullptr, nullptr},
            {"blank from date before a bad to date",
             [](Form& f) {
                 // With both dates blank just the from date is reported, so the checks stop at the
                 // first failure.
                 f.fDATAOD->setText(EmptyDateText);
                 f.fDATADO->setText(EmptyDateText);
             },
             "Niepoprawny format daty od. Popraw pole", "fDATAOD"},
            {"from date of year 1899", date(&TworkDocumentEditor::fDATAOD, "01-01-1899"),
             "Niepoprawny format daty od. Popraw pole", "fDATAOD"},
            {"to date with month 13", date(&TworkDocumentEditor::fDATADO, "01-13-2024"),
             "Niepoprawny format daty do. Popraw pole", "fDATADO"},
            {"one day passes", date(&TworkDocumentEditor::fDATADO, "01-03-2024"), nullptr, nullptr},
            {"to before from, checked last", date(&TworkDocumentEditor::fDATADO, "29-02-2024"),
             "Data od większa niż data do. Popraw pola", "fDATAOD"},
            {"across a year", date(&TworkDocumentEditor::fDATADO, "02-01-2025"), nullptr, nullptr},
        };
    }

    // Runs the cases one after another on the same form. Accepted is therefore compared for each
    // case: a refusal that follows an accepted save must bring it back to false.
    void runCases(const std::vector<Tcase>& Cases) {
        for (const Tcase& c : Cases) {
            SCOPED_TRACE(c.What);
            fillValid();
            {
                // The inner block ends the fill scope before the save, so saveOnce works on a form
                // that is no longer being filled.
                const TeditorBase::TfillScope filling(*form);
                c.Spoil(*form);
            }
            const auto [message, focus] = saveOnce(*form, c.Message != nullptr);
            EXPECT_EQ(form->Accepted, c.Message == nullptr);
            if (c.Message) {
                // Messages hold Polish letters and are decoded as UTF-8; the focus is compared by
                // the object name of the field.
                EXPECT_EQ(message, QStringLiteral("Uwaga: ") + QString::fromUtf8(c.Message));
                EXPECT_EQ(focus, QString::fromLatin1(c.Focus));
            }
        }
    }

    // The distance-table button beside the route: OK in the table puts the two towns into the route,
    // Cancel changes nothing.
    void routeFromTheDistanceTable() {
        // The pair of towns is stored before the distance dialog is constructed, so that both can
        // be picked in it.
        engine::Query places(&dm->DatabaseMain);
        places.setSql(
            QStringLiteral("INSERT INTO odleglosci.DB (M1, M2, KM) VALUES ('Kielce', 'Kraków', 114)"));
        places.execSql();
        TfOdleglosci distances;
        // The shared pointer is aimed at a local dialog, so it must be set back to null before
        // this function returns and the object is gone.
        fOdleglosci = &distances;
        // Cancel goes first. The route starts as "Kielce - Kraków" and OK writes "Z: Kielce, DO:
        // Kraków", so although the towns are the same, the text tells whether the table has
        // changed it.
        for (const char* button : {"CancelBtn", "SpeedButton1"}) {
            form->fTRASA->setEditText(QStringLiteral("Kielce - Kraków"));
            host.expectDialog(form->objectName(), [&](QDialog& dialog) {
                // The inner handler has to be registered before the click that opens the table. It
                // picks both towns and closes the table; after that the outer handler closes the
                // document with SpeedButton6.
                host.expectDialog(QStringLiteral("fOdleglosci"), [&](QDialog& table) {
                    pick(distances.Cz, QStringLiteral("Kielce"));
                    pick(distances.Cdo, QStringLiteral("Kraków"));
                    host.clickButton(table, QString::fromLatin1(button));
                });
                host.clickButton(dialog, QStringLiteral("TabelaOdleglosci"));
                host.clickButton(dialog, QStringLiteral("SpeedButton6"));
            });
            ui::host().execModal(*form);
            // button is a plain char pointer. Comparing through string_view compares the
            // characters, not the addresses.
            const QString expected = button == std::string_view("CancelBtn")
                                         ? QStringLiteral("Kielce - Kraków")
                                         : QStringLiteral("Z: Kielce, DO: Kraków");
            EXPECT_EQ(form->fTRASA->currentText(), expected);
        }
        fOdleglosci = nullptr;
    }

    std::unique_ptr<Form> form;
};

using RozliczeniaTest = WorkDocumentTest<TfRozliczenia>;
using ZleceniaTest = WorkDocumentTest<TfZlecenia>;

} // namespace

TEST_F(RozliczeniaTest, SaveChecksInTheirOrder) {
    std::vector<Tcase> cases = documentCases("Nie podano numeru dokumentu rozliczeniowego");
    // Hours and rate are only rewritten: no number gives "0", never a refusal.
    cases.push_back({"hours and rate of no number",
                     [](TfRozliczenia& f) {
                         // The number is cleared as well, and its message is still the one
                         // expected, so the unreadable hours and rate bring no refusal of their
                         // own ahead of it.
                         f.fNRDOKUMENTU->clear();
                         f.fGODZINY->setText(QStringLiteral("abc"));
                         f.fSTAWKA->setText(QStringLiteral("12x"));
                     },
                     "Nie podano numeru dokumentu rozliczeniowego", "fNRDOKUMENTU"});
    runCases(cases);
}

TEST_F(RozliczeniaTest, HoursAndRateReachTheMainWindowNormalised) {
    // Text that is no number, or is blank, becomes a bare "0", while a readable value gets two
    // decimals, so "0" turns into 0.00. Comma and point are both accepted as typed: 7,5 gives 7.50
    // and 85.5 gives 85.50.
    const struct {
        const char* Hours;
        const char* Rate;
        QString HoursAfter;
        QString RateAfter;
    } cases[] = {{"abc", "", QStringLiteral("0"), QStringLiteral("0")},
                 {"7,5", "85.5", number("7.50"), number("85.50")},
                 {"8", "0", number("8.00"), number("0.00")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hours);
        fillValid();
        form->fGODZINY->setText(QString::fromLatin1(c.Hours));
        form->fSTAWKA->setText(QString::fromLatin1(c.Rate));
        // Save by Enter in the hours field, without leaving it.
        host.expectDialog(QStringLiteral("fRozliczenia"), [&](QDialog& dialog) {
            form->fGODZINY->setFocus();
            ui::ScriptedHost::pressKey(dialog, Qt::Key_Return);
        });
        ui::host().execModal(*form);
        ASSERT_TRUE(form->Accepted);
        EXPECT_EQ(form->fGODZINY->text(), c.HoursAfter);
        EXPECT_EQ(form->fSTAWKA->text(), c.RateAfter);
    }
}

TEST_F(RozliczeniaTest, ChoosingAVehicleTakesItsHourlyRate) {
    engine::Query& vehicles = dm->DBFnrrej;
    // The test takes the record at row index 1, so there must be at least two.
    ASSERT_GE(vehicles.recordCount(), 2);
    const qint64 chosen = vehicles.value(1, 0).toLongLong();
    exec(QStringLiteral("UPDATE pojazdy SET STAWKA = 85.5 WHERE IDPOJAZD = ") + QString::number(chosen));
    // The rate was changed in the table behind the lookup's back; the lookup has to be read again
    // before the form can find 85.5 in it.
    dm->RefreshRegistrationLookup();
    form->fSTAWKA->setText(QStringLiteral("40"));
    form->fIDPOJAZDU->setKeyValue(chosen);
    // The key is set by code, so the signal is emitted by hand to stand for the user closing the
    // list. The rate was 40 before, which makes the change to 85.5 visible.
    emit form->fIDPOJAZDU->closeUp();
    EXPECT_EQ(form->fSTAWKA->text(), number("85.5"));
    // Back to 40, so that leaving the field is seen to take the rate on its own and not to inherit
    // the result of closeUp.
    form->fSTAWKA->setText(QStringLiteral("40"));
    emit form->fIDPOJAZDU->exited();
    EXPECT_EQ(form->fSTAWKA->text(), number("85.5"));
    // No vehicle shown: the rate stays.
    form->SpeedButton3->click();
    form->fSTAWKA->setText(QStringLiteral("40"));
    emit form->fIDPOJAZDU->closeUp();
    EXPECT_EQ(form->fSTAWKA->text(), QStringLiteral("40"));
}

TEST_F(ZleceniaTest, SaveChecksInTheirOrder) {
    std::vector<Tcase> cases = documentCases("Nie podano numeru zlecenia");
    cases.push_back({"the follow-on box is no check",
                     [](TfZlecenia& f) { f.dodajDoRozliczen->setChecked(true); }, nullptr, nullptr});
    runCases(cases);
}

TEST_F(RozliczeniaTest, TheRouteComesFromTheDistanceTable) {
    routeFromTheDistanceTable();
}

TEST_F(ZleceniaTest, TheRouteComesFromTheDistanceTable) {
    routeFromTheDistanceTable();
}

TEST_F(ZleceniaTest, ClearButtonsChooseNothing) {
    fillValid();
    // Something is chosen in each control first; otherwise the clear buttons would have nothing to
    // undo.
    form->fNREW->setCurrentIndex(0);
    form->fRODZAJPRAC->setCurrentIndex(0);
    form->fKONTRAHENT->setEditText(QStringLiteral("Transbud"));
    for (ui::SpeedButton* clear :
         {form->SpeedButton1, form->SpeedButton2, form->SpeedButton3, form->SpeedButton5})
        clear->click();
    // A cleared lookup holds the number 0, not an empty value. The contractor is free text and
    // ends up empty instead.
    for (ui::DBLookupComboBox* lookup : {form->fNREW, form->fRODZAJPRAC, form->fIDPOJAZDU})
        EXPECT_EQ(lookup->keyValue(), QVariant(0)) << lookup->objectName().toStdString();
    EXPECT_TRUE(form->fKONTRAHENT->currentText().isEmpty());
}

TEST_F(RozliczeniaTest, Screenshots) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    fillValid();
    form->fNREW->setCurrentIndex(0);
    form->fRODZAJPRAC->setCurrentIndex(0);
    form->fKONTRAHENT->setEditText(QStringLiteral("Transbud sp. z o.o."));
    form->fTRASA->setEditText(QStringLiteral("Warszawa - Radom"));
    form->fOPIS->setText(QStringLiteral("Wywóz ziemi z budowy"));
    form->fGODZINY->setText(number("12.50"));
    form->fSTAWKA->setText(number("85.00"));
    TfZlecenia order;
    // Both handlers are registered before either dialog is shown, and each is matched by the
    // object name of its dialog. The casts give the two forms one common pointer type for the
    // list. The work order is shown as constructed, without filled fields.
    for (QDialog* dialog : {static_cast<QDialog*>(form.get()), static_cast<QDialog*>(&order)})
        host.expectDialog(dialog->objectName(), [&folder](QDialog& shown) {
            QApplication::processEvents();
            EXPECT_TRUE(
                shown.grab().save(folder + QLatin1Char('/') + shown.objectName() + QStringLiteral(".png")));
            shown.close();
        });
    ui::host().execModal(*form);
    ui::host().execModal(order);
}
