// Dates and numbers as Polish users type them, in every editor with a date or number field: each editor
// is loaded from a row of the sample company as the main window loads it, the text is typed key by key
// into the field, and what the field shows and what Save hands to the main window are read back.

#include "EditorFixture.h"

#include "editors/uCenyPaliw.h"
#include "editors/uDokumenty.h"
#include "editors/uKDrogowe.h"
#include "editors/uKPaliwowe.h"
#include "editors/uKoszty.h"
#include "editors/uMagazyn.h"
#include "editors/uNaprawy.h"
#include "editors/uOpony.h"
#include "editors/uPojazdy.h"
#include "editors/uPrzebiegi.h"
#include "editors/uPrzejazdy.h"
#include "editors/uRozliczenia.h"
#include "editors/uStawki.h"
#include "editors/uSzkody.h"
#include "editors/uTerminarz.h"
#include "editors/uWyposazenie.h"
#include "editors/uZlecenia.h"
#include "editors/uZuzycie.h"

#include <QApplication>
#include <QTest>
#include <algorithm>

namespace {

// An editor, the table whose first row fills it, and its date and number field (null: it has none).
struct Teditor {
    const char* Table;
    std::function<std::unique_ptr<TeditorBase>()> Make;
    const char* Date;
    const char* Number;
};

template <class Form> std::function<std::unique_ptr<TeditorBase>()> maker() {
    return [] { return std::make_unique<Form>(); };
}

const Teditor Editors[] = {
    {"cenypaliw", maker<TfCenyPaliw>(), "fDATA", "fBRUTTO"},
    {"kartydrogowe", maker<TfKDrogowe>(), "fDATAWYST", "fCZAS"},
    {"kpaliwowe", maker<TfKPaliwowe>(), "fTERMIN", nullptr},
    {"koszty", maker<TfKoszty>(), "fDATA", "fWARTNETTO"},
    {"magazyn", maker<TfMagazyn>(), nullptr, "fILOSC"},
    {"naprawy", maker<TfNaprawy>(), "fDATA", "fLICZNIK"},
    {"opony", maker<TfOpony>(), "fDATAZAKUPU", "fNETTO"},
    {"pojazdy", maker<TfPojazdy>(), "fDATAPRZE", "fSTAWKA"},
    {"przejazdy", maker<TfPrzejazdy>(), "fDATA", "fODLEGLOSC"},
    {"rozliczenia", maker<TfRozliczenia>(), "fDATAOD", "fGODZINY"},
    {"stawki", maker<TfStawki>(), "FDataOd", "FLW900"},
    {"szkody", maker<TfSzkody>(), "fDATA", "fLICZNIK"},
    {"terminy", maker<TfTerminarz>(), "fDATAOD", "fLICZTERM"},
    {"przebiegi", maker<TfPrzebiegi>(), "fDATA", "fLICZNIK"},
    {"dokumenty", maker<TfDokumenty>(), "fDATA", "fLICZTERM"},
    {"wyposazenie", maker<TfWyposazenie>(), "fDATA", "fLICZNIK"},
    {"zuzycie", maker<TfZuzycie>(), "FDATA", "fTANKOWANIE"},
    {"zuzyciekm", maker<TfZuzycieKm>(), "FDATA", "fTANKOWANIE"},
    {"zuzyciemth", maker<TfZuzycieMth>(), "FDATA", "fTANKOWANIE"},
    {"zlecenia", maker<TfZlecenia>(), "fDATAOD", nullptr},
};

} // namespace

class TypedDatesAndNumbersTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        for (void (TmyDataBase::*refresh)() :
             {&TmyDataBase::RefreshRegistrationLookup, &TmyDataBase::RefreshDriverLookup,
              &TmyDataBase::RefreshFuelCardLookup, &TmyDataBase::RefreshRoadCardLookup,
              &TmyDataBase::RefreshVehicleKindLookup, &TmyDataBase::RefreshCostKindLookup,
              &TmyDataBase::RefreshTyreSizeLookup, &TmyDataBase::RefreshTyreKindLookup,
              &TmyDataBase::RefreshWorkKindLookup, &TmyDataBase::RefreshScheduleKindLookup,
              &TmyDataBase::RefreshFleetLookup, &TmyDataBase::RefreshCostCentreLookup,
              &TmyDataBase::RefreshFuelKindLookup, &TmyDataBase::RefreshPaymentKindLookup,
              &TmyDataBase::RefreshVatRateLookup})
            (dm.get()->*refresh)();
    }

    // The editor made and filled from the first row of its table, as Edit fills it.
    std::unique_ptr<TeditorBase> loaded(const Teditor& E) {
        std::unique_ptr<TeditorBase> form = E.Make();
        form->BindDataModule();
        engine::Query row(&dm->DatabaseFirma);
        row.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(E.Table)));
        row.open();
        EXPECT_FALSE(row.isEmpty()) << "the sample company has no " << E.Table;
        const TeditorBase::TfillScope filling(*form);
        LoadBindings(form->Bindings(), row);
        return form;
    }

    // Shows the form, empties Field and types Keys into it with the caret left after the mask, as a
    // blank field takes the focus; then Then runs while the form is open.
    void typeInto(TeditorBase& Form, QLineEdit* Field, const QString& Keys,
                  const std::function<void(QDialog&)>& Then) {
        shown(Form, [&](QDialog& dialog) {
            Field->setFocus();
            Field->setText(QString());
            Field->end(false);
            ui::ScriptedHost::typeText(dialog, Keys);
            Then(dialog);
        });
    }

    // Save (by the button, or by Enter in the field) passes: the dialog closes accepted.
    void saveAccepted(TeditorBase& Form, QDialog& Dialog, bool ByEnter = false) {
        if (ByEnter)
            ui::ScriptedHost::pressKey(Dialog, Qt::Key_Return);
        else
            host.clickButton(Dialog, QStringLiteral("SpeedButton4"));
        EXPECT_TRUE(Form.Accepted);
        if (Dialog.isVisible())
            host.clickButton(Dialog, QStringLiteral("SpeedButton6"));
    }

    // Save is refused: the box's "caption: text" and the name of the field with the focus, then Cancel.
    std::pair<QString, QString> saveRefused(TeditorBase& Form, QDialog& Dialog) {
        std::pair<QString, QString> refusal;
        refusal.first = infoShownBy([&] { host.clickButton(Dialog, QStringLiteral("SpeedButton4")); });
        EXPECT_FALSE(Form.Accepted);
        refusal.second = Dialog.focusWidget() ? Dialog.focusWidget()->objectName() : QString();
        host.clickButton(Dialog, QStringLiteral("SpeedButton6"));
        return refusal;
    }

    static QVariant stored(const TeditorBase& Form, const QWidget* Field) {
        for (const Tbinding& b : Form.Bindings())
            if (b.Control == Field)
                return BoundValue(b);
        ADD_FAILURE() << "no column for " << Field->objectName().toStdString();
        return {};
    }
};

TEST_F(TypedDatesAndNumbersTest, DatesFillFromTheirFirstPlaceAndImpossibleDaysAreRefused) {
    for (const Teditor& e : Editors) {
        if (!e.Date)
            continue;
        SCOPED_TRACE(e.Table);
        const std::unique_ptr<TeditorBase> form = loaded(e);
        auto* field = form->findChild<ui::MaskedDateEdit*>(QString::fromLatin1(e.Date));
        ASSERT_TRUE(field);

        // A leap day typed into the blank field is that day, and Save hands it over.
        typeInto(*form, field, QStringLiteral("29021996"), [&](QDialog& dialog) {
            EXPECT_EQ(field->text(), dateText(QStringLiteral("29-02-1996")));
            saveAccepted(*form, dialog);
        });
        EXPECT_EQ(stored(*form, field).toLongLong(), 19960229);

        // A day the month does not have is refused like a malformed date of that field.
        std::pair<QString, QString> malformed;
        typeInto(*form, field, QStringLiteral("01132005"),
                 [&](QDialog& dialog) { malformed = saveRefused(*form, dialog); });
        ASSERT_TRUE(malformed.first.startsWith(QStringLiteral("Uwaga: "))) << malformed.first.toStdString();
        EXPECT_EQ(malformed.second, field->objectName());
        for (const char* impossible : {"30022026", "31112026", "29022025", "31042026"}) {
            SCOPED_TRACE(impossible);
            typeInto(*form, field, QString::fromLatin1(impossible),
                     [&](QDialog& dialog) { EXPECT_EQ(saveRefused(*form, dialog), malformed); });
        }
    }
}

TEST_F(TypedDatesAndNumbersTest, GroupedNumbersAreTheNumberTheyShow) {
    const struct {
        const char* Keys;
        double Value;
    } inputs[] = {
        {"48 213,7", 48213.7},  {"89.421,5", 89421.5}, {"1\u00A0234,56", 1234.56},
        {"1.234.567", 1234567}, {"1 234.5", 1234.5},   {"1.25", 1.25}, // a lone dot is the decimal point
    };
    for (const Teditor& e : Editors) {
        if (!e.Number)
            continue;
        SCOPED_TRACE(e.Table);
        const std::unique_ptr<TeditorBase> form = loaded(e);
        auto* field = form->findChild<ui::NumberEdit*>(QString::fromLatin1(e.Number));
        ASSERT_TRUE(field);
        for (const auto& input : inputs) {
            SCOPED_TRACE(input.Keys);
            const QString keys = QString::fromUtf8(input.Keys);
            // Leaving the field shows the number in the field's format; Save hands the number over.
            typeInto(*form, field, keys, [&](QDialog& dialog) {
                ui::ScriptedHost::pressKey(dialog, Qt::Key_Tab);
                QApplication::processEvents();
                EXPECT_NE(dialog.focusWidget(), field);
                EXPECT_EQ(field->text(),
                          ui::NumberEdit::format(input.Value, field->decimals(), field->decimalSeparator()));
                saveAccepted(*form, dialog);
            });
            EXPECT_DOUBLE_EQ(stored(*form, field).toDouble(), input.Value);
            // Saved straight from the field, by Enter.
            typeInto(*form, field, keys, [&](QDialog& dialog) { saveAccepted(*form, dialog, true); });
            EXPECT_DOUBLE_EQ(stored(*form, field).toDouble(), input.Value);
        }
    }
}

// After a refused Save the refused field has the focus. Its text is selected only where the editor says
// so, and what is typed next replaces it there; elsewhere it goes where the caret stands. A full date
// field takes retyped digits from its first place either way.
TEST_F(TypedDatesAndNumbersTest, WhatIsTypedAfterARefusalReplacesOnlyASelectedText) {
    const struct {
        const char* Table;
        const char* Field;
        const char* Refused;
        const char* Typed;
        bool Selected;
        QString Shown;
    } cases[] = {
        {"koszty", "fDATA", "30022026", "29022024", false, dateText(QStringLiteral("29-02-2024"))},
        {"naprawy", "fDATA", "31042026", "30042026", false, dateText(QStringLiteral("30-04-2026"))},
        {"przebiegi", "fDATA", "29022025", "28022025", false, dateText(QStringLiteral("28-02-2025"))},
        {"zuzyciekm", "FDATA", "31112026", "30112026", false, dateText(QStringLiteral("30-11-2026"))},
        {"koszty", "fWARTNETTO", "12x", "250,5", false, number("12x250.5")},
        {"przejazdy", "fODLEGLOSC", "0", "125", false, number("0.00125")},
        {"zuzycie", "fLICZNIK", "1.530.00,5", "1530", true, QStringLiteral("1530")},
        {"stawki", "FLW900", "0,8o", "0,9", true, number("0.9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Table) + " " + c.Field);
        const Teditor* editor = std::find_if(std::begin(Editors), std::end(Editors), [&](const Teditor& e) {
            return qstrcmp(e.Table, c.Table) == 0;
        });
        ASSERT_NE(editor, std::end(Editors));
        const std::unique_ptr<TeditorBase> form = loaded(*editor);
        auto* field = form->findChild<QLineEdit*>(QString::fromLatin1(c.Field));
        ASSERT_TRUE(field);
        typeInto(*form, field, QString::fromLatin1(c.Refused), [&](QDialog& dialog) {
            infoShownBy([&] { host.clickButton(dialog, QStringLiteral("SpeedButton4")); });
            ASSERT_FALSE(form->Accepted);
            ASSERT_EQ(dialog.focusWidget(), field);
            EXPECT_EQ(field->hasSelectedText(), c.Selected);
            QTest::keyClicks(dialog.focusWidget(), QString::fromLatin1(c.Typed));
            EXPECT_EQ(field->text(), c.Shown);
            host.clickButton(dialog, QStringLiteral("SpeedButton6"));
        });
    }
}
