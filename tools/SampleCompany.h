#pragma once

// The sample company of data/demo: a small fleet of a Polish transport and building-services firm with a year
// of records ending today, some deadlines falling due in the coming days and a few stock items running low.

#include "SampleFleet.h"
#include "core/uTemplateWriter.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

namespace sample {

inline const QString CompanyName = QStringLiteral("Wiślan Transport (przykład)");

// A text of the literal tables below, and a list of column names.
QString s(const char* text);
QStringList names(std::initializer_list<const char*> columns);

// Creates the company tables in the writer's folder and fills them.
void WriteSampleCompany(TtemplateWriter& writer, const QString& adminPassword, const QDate& today);

// The rows of the sample company. The registers (people, vehicles, documents...) are in SampleRegisters.cpp,
// the year of use (fuel, costs, trips, readings, road cards, work) in SampleUsage.cpp.
class SampleCompany {
public:
    SampleCompany(TtemplateWriter& writer, DictionaryKeys dictionary, const QDate& today);
    void write();

private:
    // Dates as the tables hold them: YYYYMMDD of today plus offset days, or of a simulated day index.
    int day(int offset) const;
    int dayOfIndex(int index) const { return day(index - DaysSimulated); }
    QDate dateOfIndex(int index) const { return today_.addDays(index - DaysSimulated); }
    qint64 kod(const char* code, const char* text) const;
    qint64 vehicleId(int index) const { return vehicleIds_[index]; }
    int vehicleIndexOf(const char* registration) const;
    QList<qint64> insert(const char* table, const QStringList& columns, const QList<QVariantList>& rows);

    void writeCompanyData();
    void writePersons();
    void writeVehicles();
    void writeRateSets();
    void writeNotes();
    void writeFuelCards();
    void writeDocuments();
    void writeEquipment();
    void writeSchedule();
    void writeTyres();
    void writeStock();

    void writeRoadCards();
    void writeFuelLogs();
    void writeCosts();
    QList<QVariantList> fuelCostRows() const;
    QList<QVariantList> otherCostRows() const;
    void writeFuelPrices();
    void writeTrips();
    void writeOdometerReadings();
    void writeRepairs();
    void writeDamages();
    void writeSettlements();
    void writeWorkOrders();

    TtemplateWriter& writer_;
    DictionaryKeys dictionary_;
    QDate today_;
    QList<qint64> vehicleIds_;
    QList<VehicleYear> years_;
    struct RoadCard {
        int vehicle;
        int firstDay;
        int lastDay;
        qint64 id;
    };
    QList<RoadCard> roadCards_;
};

} // namespace sample
