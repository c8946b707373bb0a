#pragma once

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "mainwindow/uMain.h"
#include "support/ScriptedHostTest.h"
#include "support/TemplateCompany.h"

#include <algorithm>
#include <memory>

// The sample company connected in a fresh DROVANA_HOME, the data module over it and the main window made
// after it (so its grids are bound at once), with a scripted UI host and every right held.
class MainWindowTest : public ScriptedHostTest {
protected:
    void SetUp() override {
        ScriptedHostTest::SetUp();
        CreateForm(infoForm);
        made = TemplateCompany::make(home() + QStringLiteral("/baza"), TemplateCompany::Kind::Demo);
        TmyDataBase::DefaultSession().addPassword(TemplateCompany::templatePassword());
        DatabaseLocation = made.folder;
        CompanyFolder = made.companyDir;
        dm = std::make_unique<TmyDataBase>();
        myDataBase = dm.get();
        dm->ConnectCompany();
        std::fill(std::begin(TmyDataBase::UserRights), std::end(TmyDataBase::UserRights), true);
        window = std::make_unique<TfMain>();
    }

    void TearDown() override {
        window.reset();
        myDataBase = nullptr;
        dm.reset();
        std::fill(std::begin(TmyDataBase::UserRights), std::end(TmyDataBase::UserRights), false);
        TmyDataBase::DefaultSession().removeAllPasswords();
        DatabaseLocation.clear();
        CompanyFolder.clear();
        ScriptedHostTest::TearDown();
    }

    // The key of the vehicle with the most rows of the current year in a fuel-log table.
    qint64 vehicleWithFuelLog(const QString& table, const TqueryParam& param) {
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(QStringLiteral("SELECT IDPOJAZD FROM ") + table + QStringLiteral(" WHERE 1 = 1 ") +
                 param.PeriodFilter + QStringLiteral(" GROUP BY IDPOJAZD ORDER BY COUNT(*) DESC"));
        q.open();
        return q.isEmpty() ? -1 : q.field(0).asInteger();
    }

    // Each fuel log shows the vehicle with the most rows in it, as the vehicle filter would.
    void showFuelLogs() {
        const std::pair<const char*, TqueryParam*> logs[] = {
            {"zuzycie", &dm->Param(QStringLiteral("FuelLogParam"))},
            {"zuzyciekm", &dm->Param(QStringLiteral("FuelLogKmParam"))},
            {"zuzyciemth", &dm->Param(QStringLiteral("FuelLogMthParam"))}};
        for (const auto& [table, param] : logs)
            param->VehicleFilter = QStringLiteral("AND IDPOJAZD = ") +
                                   QString::number(vehicleWithFuelLog(QString::fromLatin1(table), *param));
    }

    TemplateCompany::Database made;
    std::unique_ptr<TmyDataBase> dm;
    std::unique_ptr<TfMain> window;
};
