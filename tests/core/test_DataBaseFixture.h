#pragma once

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uTemplateWriter.h"
#include "support/ScriptedHostTest.h"
#include "support/TemplateCompany.h"

#include <QDir>
#include <QFile>
#include <memory>

// Another user of a company folder: a connection of its own in a session of its own. A transaction of it
// holds the files it names against maintenance.
struct OtherUser {
    OtherUser(const QString& Folder, const QString& Password) {
        session.addPassword(Password);
        session.open();
        db.setParams({QStringLiteral("PATH=") + Folder});
        db.open();
    }
    engine::Session session{QStringLiteral("inny uzytkownik")};
    engine::Database db{session};
};

// A database folder made from the generated templates (by default the empty company: standard dictionaries,
// ADMIN, no records, and the distance table), the data module connected to it and a scripted UI host, so
// that any error box fails the test.
class DataBaseTest : public ScriptedHostTest {
protected:
    virtual TemplateCompany::Kind kind() const { return TemplateCompany::Kind::Empty; }

    void SetUp() override {
        ScriptedHostTest::SetUp();
        CreateForm(infoForm);
        password = TemplateCompany::templatePassword();
        const TemplateCompany::Database made =
            TemplateCompany::make(home() + QStringLiteral("/baza"), kind());
        root = made.folder;
        companyDir = made.companyDir;
        company = made.companyFolder();
        TmyDataBase::DefaultSession().addPassword(password);
        DatabaseLocation = root;
        CompanyFolder = companyDir;
        dm = std::make_unique<TmyDataBase>();
        myDataBase = dm.get();
        dm->ConnectCompany();
    }

    void TearDown() override {
        myDataBase = nullptr;
        dm.reset();
        TmyDataBase::DefaultSession().removeAllPasswords();
        DatabaseLocation.clear();
        CompanyFolder.clear();
        ScriptedHostTest::TearDown();
    }

    // The first column of every row of a statement on the company database.
    QStringList column(const QString& sql) {
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out.append(q.field(0).asString());
        return out;
    }

    void exec(const QString& sql) {
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(sql);
        q.execSql();
    }

    // Every dated list shows all its rows.
    void openAllPeriods() {
        for (TqueryParam* p :
             {&dm->Param(QStringLiteral("TripListParam")), &dm->Param(QStringLiteral("CostListParam")),
              &dm->Param(QStringLiteral("RepairListParam")), &dm->Param(QStringLiteral("OdometerListParam")),
              &dm->Param(QStringLiteral("DamageListParam")), &dm->Param(QStringLiteral("DocumentListParam")),
              &dm->Param(QStringLiteral("EquipmentListParam")),
              &dm->Param(QStringLiteral("ScheduleListParam")), &dm->Param(QStringLiteral("TyreListParam")),
              &dm->Param(QStringLiteral("SettlementListParam")), &dm->Param(QStringLiteral("OrderListParam")),
              &dm->Param(QStringLiteral("RoadCardListParam")),
              &dm->Param(QStringLiteral("FuelPriceListParam")), &dm->Param(QStringLiteral("FuelLogParam")),
              &dm->Param(QStringLiteral("FuelLogKmParam")), &dm->Param(QStringLiteral("FuelLogMthParam"))})
            p->PeriodFilter.clear();
    }

    // The error box the next database error shows.
    void expectErrorBox() {
        host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
    }

    // The error log so far.
    QString errorLog() const {
        QFile file(home() + QStringLiteral("/debug/error.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // A column of every row of a list, in the list's order.
    static QStringList listColumn(engine::Query& list, const QString& field) {
        QStringList out;
        const int c = list.fieldByName(field).index();
        for (int row = 0; row < list.recordCount(); ++row)
            out.append(list.value(row, c).toString());
        return out;
    }

    qint64 addVehicle(const QString& registration, const QString& make = QStringLiteral("Fiat Ducato")) {
        TwriteStatement& s = dm->Statement(QStringLiteral("DBFInsertPojazdy"));
        for (const char* c : {"NRREJ", "POPRZNRREJ", "MARKA", "SERIADREJ", "NRSILNIKA", "NRNADWOZIA", "NREW",
                              "IDKIEROWCY", "NRPOLOC", "NRPOLAC", "UWAGI", "NREWID"})
            s.SetText(QString::fromLatin1(c), QString());
        for (const char* c : {"RODZAJ", "POJEMNOSC", "ROCZNIK", "DATAOC", "DATAAC", "DATAPRZE", "DATAPRZEGW",
                              "DATATACHO", "LP", "NRFLOTY", "STATUS"})
            s.SetInt(QString::fromLatin1(c), 0);
        for (const char* c : {"STAWKA", "NORMAOD", "NORMADO", "LICZPRZEG", "LICZGWAR"})
            s.SetNumber(QString::fromLatin1(c), 0);
        s.SetText(QStringLiteral("NRREJ"), registration);
        s.SetText(QStringLiteral("MARKA"), make);
        s.Run();
        return s.lastInsertKey();
    }

    QString password;
    QString root;
    QString company;
    QString companyDir;
    std::unique_ptr<TmyDataBase> dm;
};
