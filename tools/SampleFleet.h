#pragma once

// The sample company's fleet: who drives what, and a year of use simulated day by day so that odometer
// readings, refuellings, fuel logs, fuel costs and road cards agree with each other. Everything is fixed
// here except the dates, which count back from the day the templates are generated.

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

namespace sample {

// Days simulated: index 0 is a year before today, index DaysSimulated is today.
constexpr int DaysSimulated = 365;

// A deterministic value in [0, 1) for a pair of numbers, so the sample varies without being random.
double unit(int a, int b);
double round2(double value);

struct Person {
    const char* nrew;
    const char* surname;
    const char* firstName;
    const char* street;
    const char* number;
    const char* postcode;
    const char* town;
    const char* phone;
    const char* email;
    const char* remarks;
    const char* licence; // driving licence, for road cards
};

enum class Log { Tank, Distance, Hours };

struct Vehicle {
    const char* registration;
    const char* make;
    const char* kind; // vehicle-kind text of the dictionary
    int capacity;     // cm3
    int year;
    const char* series; // registration document
    const char* engineNumber;
    const char* vin;
    const char* driver; // NREW
    // Deadlines in days from today; 0 for none.
    int insuranceIn;
    int ownDamageIn;
    int inspectionIn;
    int warrantyIn;
    int tachographIn;
    const char* liabilityPolicy;
    const char* ownDamagePolicy;
    double hourRate;
    double normFrom;
    double normTo;
    double counterToday; // odometer (or engine hours) today
    double inspectionAt; // odometer targets, 0 for none
    double warrantyAt;
    const char* fleet;
    const char* centre; // cost centre of its costs
    const char* remarks;
    // Use and refuelling: the tank is filled up at the end of a day that left it below a quarter (and
    // topped up today).
    double perWorkday;   // km or engine hours on a working day
    double weekendShare; // of that on a Saturday or Sunday
    double consumption;  // litres per 100 km or per engine hour
    double tank;         // litres
    const char* fuel;    // fuel-kind text of the dictionary
    bool lpg;
    QList<Log> logs;
    const char* fuelCard; // IDKARTY paying its fuel, or nullptr (paid by payment card)
};

const QList<Person>& persons();
const QList<Vehicle>& vehicles();

struct Refuelling {
    int day;           // day index
    double tankBefore; // litres in the tank before refuelling
    double litres;
    double counter;
    double driven; // km or hours since the previous refuelling
};

// The simulated year of one vehicle.
class VehicleYear {
public:
    VehicleYear(const Vehicle& vehicle, int seed, const QDate& today);
    // Odometer (or engine hours) at the end of a day index, 0 to DaysSimulated.
    double counterAt(int day) const { return counter_[size_t(day)]; }
    const QList<Refuelling>& refuellings() const { return refuellings_; }

private:
    std::vector<double> counter_;
    QList<Refuelling> refuellings_;
};

// Gross price of a litre of a fuel kind in the month of a date; the fuel-price list and the fuel
// costs both use it.
double fuelPrice(const QString& fuel, const QDate& date);

} // namespace sample
