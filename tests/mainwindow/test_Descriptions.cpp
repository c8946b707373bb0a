// The registers' descriptions among themselves: no two share a code, a right or a place, so that a new
// register that takes a taken one is caught here and not as a wrong message, a wrong right or a button on
// top of another.

#include "core/uAdministracjaBaza.h"
#include "core/uRegisterData.h"
#include "core/uRights.h"
#include "core/uUserzy.h"
#include "mainwindow/uProgramForms.h"
#include "mainwindow/uRegister.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Which registers (by table name) take each value of one kind.
class Ttaken {
public:
    void Add(qint64 Value, const QString& Register) { owners_[Value].insert(Register); }
    // The values two or more registers take, each with its registers, "value: a b".
    QStringList Shared() const {
        QStringList shared;
        for (const auto& [value, registers] : owners_)
            if (registers.size() > 1) {
                QStringList names(registers.begin(), registers.end());
                shared << QStringLiteral("%1: %2").arg(value).arg(names.join(QLatin1Char(' ')));
            }
        return shared;
    }

private:
    std::map<qint64, std::set<QString>> owners_;
};

} // namespace

// A code names one message of the error log: each is one register's, but for the pairs that have always
// shared one: the repair and damage updates, the tyre and warehouse updates, the odometer and damage lists.
TEST(RegisterDescriptions, EachCodeIsOneRegistersButTheSharedPairs) {
    Ttaken codes;
    for (const TregisterData& d : RegisterData())
        for (const int code : {d.LocateCode, d.List.Code, d.List.SummaryCode, d.Dates.Code, d.Odometer.Code})
            if (code)
                codes.Add(code, d.Name);
    for (const Tregister& r : Registers())
        for (const int code : {r.DeleteCode, r.InsertCode, r.UpdateCode, r.Totals.Code})
            if (code)
                codes.Add(code, r.Data->Name);
    EXPECT_EQ(codes.Shared(),
              (QStringList{QStringLiteral("14: naprawy szkody"), QStringLiteral("55113: magazyn opony"),
                           QStringLiteral("572055: przebiegi szkody")}));
}

// A right is one row of uprawnienia.DB and one box of the rights editor: each is in range and one
// register's (the three fuel logs share theirs), and none is a right of its own (the editor's column
// "Dostęp").
TEST(RegisterDescriptions, EachRightIsInRangeAndOneRegisters) {
    Ttaken rights;
    const QSet<int> ownRights{Right::Administration, Right::Reports,       Right::Options,
                              Right::Notes,          Right::TripPlanning,  Right::RunAddOns,
                              Right::InstallAddOns,  Right::DeadlineCheck, Right::DistanceTable};
    for (const TregisterData& d : RegisterData())
        for (const int right : {d.ViewRight, d.ModifyRight}) {
            if (right < 0)
                continue;
            EXPECT_LT(right, Right::Count) << d.Name.toStdString();
            EXPECT_FALSE(ownRights.contains(right)) << d.Name.toStdString();
            rights.Add(right, d.Name);
        }
    EXPECT_EQ(rights.Shared(),
              (QStringList{QStringLiteral("%1: zuzycie zuzyciekm zuzyciemth").arg(Right::FuelLogsView),
                           QStringLiteral("%1: zuzycie zuzyciekm zuzyciemth").arg(Right::FuelLogsModify)}));
}

// Each place is one row, entry, button, check or form: the rights editor's rows (the reports' row among
// them), the administration's entries (the company data's among them), the buttons of each section, the
// deadline checks with their option boxes and settings keys, and the creation order of every form.
TEST(RegisterDescriptions, EachPlaceIsOneRegisters) {
    Ttaken rightsRows;
    Ttaken clearEntries;
    Ttaken checks;
    std::map<std::pair<int, int>, Ttaken> boxes; // by check kind and box or key
    rightsRows.Add(TfUserzy::ReportsRowPosition, QStringLiteral("Raporty"));
    clearEntries.Add(TfAdministracjaBaza::CompanyEntryPosition, QStringLiteral("firma"));
    for (const TregisterData& d : RegisterData()) {
        if (d.Rights.Caption)
            rightsRows.Add(d.Rights.Position, d.Name);
        if (d.Clear.Caption)
            clearEntries.Add(d.Clear.Position, d.Name);
        if (d.Dates.Option.Key || d.Odometer.Option.Key)
            checks.Add(d.CheckPosition, d.Name);
        int kind = 0;
        for (const TcheckOption& option : {d.Dates.Option, d.Odometer.Option}) {
            if (option.Key) {
                boxes[{kind, 0}].Add(option.Box, d.Name);
                boxes[{kind, 1}].Add(option.Saved, d.Name);
            }
            ++kind;
        }
    }
    EXPECT_EQ(rightsRows.Shared(), QStringList());
    EXPECT_EQ(clearEntries.Shared(), QStringList());
    EXPECT_EQ(checks.Shared(), QStringList());
    for (const auto& [kind, taken] : boxes)
        EXPECT_EQ(taken.Shared(), QStringList()) << kind.first << " " << kind.second;

    std::map<Tsection, Ttaken> buttons;
    for (const Tregister& r : Registers())
        if (r.ButtonName)
            buttons[r.Section].Add(r.Position, r.Data->Name);
    for (const auto& [section, taken] : buttons)
        EXPECT_EQ(taken.Shared(), QStringList()) << int(section);

    const QList<int> forms = FormCreationPositions();
    EXPECT_EQ(QSet<int>(forms.begin(), forms.end()).size(), forms.size());
}
