/*
 * Supplies the fixed people and vehicles of a sample company and derives a year of readings,
 * refuellings and fuel prices for them. The variation comes from a hash of two integers, so the
 * same vehicle, seed and date give the same figures on another run. A VehicleYear draws daily use,
 * turns it into counter readings backwards from today, then walks forward through those readings
 * to decide when the tank is filled. Fuel prices depend on the fuel and the calendar month alone,
 * so separate callers agree without sharing state.
 */
#include "SampleFleet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace sample {

// Mixes both numbers by multiplication and xor-shift in unsigned arithmetic, which wraps at 32
// bits instead of overflowing. The arguments are not interchangeable. A changed constant alters
// the daily use, refuellings and fuel prices built on it.
double unit(int a, int b) {
    std::uint32_t h = std::uint32_t(a) * 2654435761u ^ (std::uint32_t(b) * 40503u + 0x9E3779B9u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The mask keeps 20 bits, so the largest result is 1048575 / 1048576 and 1 is not reached.
    return double(h & 0xFFFFFu) / double(0x100000u);
}

// Halves go away from zero, but on the binary value: 1.005 is stored slightly too low and gives
// 1.0.
double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

// Built on the first call and shared afterwards. Entries are positional, and Vehicle::driver
// refers to the code in the first field, so both must change together.
const QList<Person>& persons() {
    static const QList<Person> list{
        {"P001", "Kowalski", "Jan", "ul. Grochowska", "214/5", "04-357", "Warszawa", "+48 601 245 318",
         "j.kowalski@wislan-transport.pl", "Przedstawiciel handlowy", "01873/09/1465"},
        {"P002", "Nowak", "Anna", "ul. Puławska", "41", "02-508", "Warszawa", "+48 602 118 904",
         "a.nowak@wislan-transport.pl", "Kierownik sprzedaży", "00412/11/1465"},
        {"P003", "Wiśniewski", "Piotr", "ul. Kościuszki", "12", "05-500", "Piaseczno", "+48 603 771 260",
         "p.wisniewski@wislan-transport.pl", "Przedstawiciel handlowy", "02219/14/1418"},
        {"P004", "Wójcik", "Tomasz", "ul. Żeromskiego", "88", "26-600", "Radom", "+48 604 392 117",
         "t.wojcik@wislan-transport.pl", "Kierowca - dostawy", "00987/08/1463"},
        {"P005", "Zieliński", "Marek", "ul. Kielecka", "27", "26-600", "Radom", "+48 605 804 433",
         "m.zielinski@wislan-transport.pl", "Kierowca kat. C+E", "00356/05/1463"},
        {"P006", "Lewandowski", "Krzysztof", "ul. Sienkiewicza", "3", "05-600", "Grójec", "+48 606 227 519",
         "k.lewandowski@wislan-transport.pl", "Operator koparko-ładowarki", "01124/10/1406"},
        {"P007", "Dąbrowska", "Magdalena", "ul. Marszałkowska", "140/12", "00-061", "Warszawa",
         "+48 22 614 20 31", "biuro@wislan-transport.pl", "Biuro, rozliczenia floty", "03318/16/1465"},
        {"P008", "Szymański", "Paweł", "ul. Okulickiego", "15", "05-500", "Piaseczno", "+48 607 660 842",
         "p.szymanski@wislan-transport.pl", "Magazynier, operator wózka", "02745/12/1418"},
    };
    return list;
}

// Values are positional, in the field order of Vehicle. The place in the list matters too:
// SampleCompany derives the seed and the ordinal number from it, so a vehicle inserted in the
// middle gives those after it a different year. Deadlines may be negative, as the inspection of WX
// 4812L, three days past.
const QList<Vehicle>& vehicles() {
    static const QList<Vehicle> list{
        {"WA 5287K",
         "Skoda Octavia III 1.5 TSI Style",
         "Samochód osobowy",
         1498,
         2021,
         "DR/BAU 1128731",
         "DPC 482913",
         "TMBJR7NX5MY041226",
         "P001",
         12,
         12,
         160,
         40,
         0,
         "OC/2024/118877",
         "AC/2024/118878",
         0,
         5.8,
         7.2,
         89420,
         0,
         90000,
         "Flota 1 - Warszawa",
         "CK02 Handel",
         "Samochód przedstawiciela handlowego",
         80,
         0.2,
         6.6,
         50,
         "Benzyna Pb95",
         false,
         {Log::Tank},
         "7077 4200 1200 0011"},
        {"WA 7310F",
         "Toyota Corolla 1.8 Hybrid Comfort",
         "Samochód osobowy",
         1798,
         2022,
         "DR/BAW 2240156",
         "2ZR X118364",
         "SB1Z93BE60E118364",
         "P002",
         210,
         210,
         420,
         5,
         0,
         "OC/2025/020451",
         "AC/2025/020452",
         0,
         4.5,
         5.5,
         41380,
         0,
         60000,
         "Flota 1 - Warszawa",
         "CK01 Administracja",
         "W leasingu do końca umowy",
         70,
         0.2,
         4.9,
         43,
         "Benzyna Pb95",
         false,
         {Log::Tank},
         "7077 4200 1200 0029"},
        {"WX 4812L",
         "Opel Astra J 1.4 + LPG",
         "Samochód osobowy",
         1398,
         2016,
         "DR/BAR 0917725",
         "A14XER 21877",
         "W0LPD6EC6GG052218",
         "P003",
         75,
         0,
         -3,
         0,
         0,
         "OC/2024/087120",
         "",
         0,
         9.0,
         10.5,
         187650,
         0,
         0,
         "Flota 2 - Radom",
         "CK02 Handel",
         "Instalacja LPG sekwencyjna, homologacja do odnowienia",
         95,
         0.1,
         9.8,
         48,
         "Gaz LPG",
         true,
         {Log::Tank, Log::Distance},
         nullptr},
        {"WE 6104M",
         "Renault Master 2.3 dCi L3H2",
         "Samochód dostawczy",
         2298,
         2019,
         "DR/BAT 3361904",
         "M9T F716 C004412",
         "VF1MA000562004412",
         "P004",
         140,
         140,
         55,
         0,
         0,
         "OC/2024/104455",
         "AC/2024/104456",
         0,
         9.5,
         11.5,
         142300,
         150000,
         0,
         "Flota 2 - Radom",
         "CK03 Transport",
         "Zabudowa kontenerowa, winda załadowcza",
         120,
         0.0,
         10.5,
         80,
         "Olej napędowy ON",
         false,
         {Log::Distance},
         "7077 4200 1200 0037"},
        {"WPI 27HT",
         "Volvo FH 460 Globetrotter 4x2",
         "Samochód ciężarowy",
         12777,
         2018,
         "DR/BAS 5519032",
         "D13K460 1129874",
         "YV2RT40A3JB845117",
         "P005",
         95,
         95,
         190,
         0,
         25,
         "OC/2024/099812",
         "AC/2024/099813",
         0,
         27.0,
         31.0,
         612800,
         620000,
         0,
         "Flota 1 - Warszawa",
         "CK03 Transport",
         "Ciągnik z naczepą firanką, tachograf cyfrowy",
         450,
         0.1,
         29.5,
         700,
         "Olej napędowy ON",
         false,
         {Log::Tank, Log::Distance},
         "7077 4200 1200 0045"},
        {"WW 0001",
         "Toyota Tonero 25 (wózek widłowy)",
         "Wózek widłowy",
         2494,
         2015,
         "",
         "4Y 0238817",
         "42-8FGF25-10477",
         "P008",
         0,
         0,
         130,
         0,
         0,
         "",
         "",
         85,
         2.8,
         3.6,
         9840,
         10500,
         0,
         "Flota 2 - Radom",
         "CK03 Transport",
         "Wózek magazynowy, zasilanie z butli LPG 11 kg",
         6.5,
         0.0,
         3.2,
         99,
         "Gaz LPG",
         true,
         {Log::Hours},
         nullptr},
        {"WPI 58KX",
         "JCB 3CX Eco (koparko-ładowarka)",
         "Maszyna budowlana",
         4400,
         2017,
         "DR/BAS 6620417",
         "SB320 40151",
         "JCB3CX4TE02451177",
         "P006",
         60,
         60,
         40,
         0,
         0,
         "OC/2024/112930",
         "AC/2024/112931",
         180,
         6.0,
         7.5,
         6215,
         6500,
         0,
         "Flota 2 - Radom",
         "CK04 Budowy",
         "Praca na budowach, stawka z operatorem",
         6.0,
         0.15,
         6.8,
         160,
         "Olej napędowy ON",
         false,
         {Log::Hours},
         nullptr},
    };
    return list;
}

// Works in two directions because the counter is known at the end of the year and the tank level
// at its start. Refuellings come out in day order, at most one a day.
VehicleYear::VehicleYear(const Vehicle& vehicle, int seed, const QDate& today) : counter_(DaysSimulated + 1) {
    const QDate first = today.addDays(-DaysSimulated);
    std::vector<double> used(DaysSimulated + 1, 0.0);
    for (int day = 1; day <= DaysSimulated; ++day) {
        const bool weekend = first.addDays(day).dayOfWeek() >= 6;
        const double share = weekend ? vehicle.weekendShare : 1.0;
        // The last factor runs from 0.7 to just under 1.3, so 80 km on a workday becomes 56 to 104
        // km, and a weekend share of 0.2 makes that 11.2 to 20.8 km.
        used[size_t(day)] = vehicle.perWorkday * share * (0.7 + 0.6 * unit(day, seed));
    }
    // Counted back from today's reading, so the year ends exactly there.
    counter_[DaysSimulated] = vehicle.counterToday;
    // A reading belongs to the end of its day, so taking off the day's use gives the reading of
    // the day before.
    for (int day = DaysSimulated; day > 0; --day)
        counter_[size_t(day - 1)] = counter_[size_t(day)] - std::round(used[size_t(day)] * 10.0) / 10.0;
    // Repeated subtraction of tenths gathers binary error, so the readings are brought back to the
    // nearest tenth before they are compared or recorded.
    for (double& c : counter_)
        c = std::round(c * 10.0) / 10.0;

    // Filled up on the day before the year began, like at every refuelling.
    double level = vehicle.tank * (0.9 + 0.08 * unit(0, seed + 11));
    double lastCounter = counter_[0];
    for (int day = 1; day <= DaysSimulated; ++day) {
        const double driven = counter_[size_t(day)] - counter_[size_t(day - 1)];
        // Consumption is per engine hour for vehicles that log hours and per 100 km for the
        // others: 6.6 becomes 0.066 litres per km, while 3.2 stays as it is.
        const double perUnit = vehicle.consumption / (vehicle.logs.contains(Log::Hours) ? 1.0 : 100.0);
        level -= driven * perUnit;
        // Today a tank driven since its last filling is topped up to the brim, so that every fuel log
        // has a row of the current year whatever the day.
        const bool topUp = day == DaysSimulated && counter_[size_t(day)] > lastCounter;
        // A 50 litre tank is refilled once it holds less than 12.5 litres. On the last day, use
        // since the previous filling is enough.
        if (level >= vehicle.tank * 0.25 && !topUp)
            continue;
        // Must test the level before the next line raises it. A top-up fills the tank completely;
        // an ordinary filling stops at 90 to 98 percent, 45 to 49 litres of 50.
        const double filled =
            level >= vehicle.tank * 0.25 ? vehicle.tank : vehicle.tank * (0.9 + 0.08 * unit(day, seed + 11));
        // One day can burn more than the quarter left the evening before: 123.5 km at 9.8 litres
        // per 100 km takes 12.1 litres, while a quarter of a 48 litre tank is 12. The floor, here
        // 2.4 litres, keeps the recorded level above zero.
        level = std::max(level, vehicle.tank * 0.05);
        const double before = round2(level);
        const double litres = round2(filled - before);
        refuellings_ << Refuelling{day, before, litres, counter_[size_t(day)],
                                   std::round((counter_[size_t(day)] - lastCounter) * 10.0) / 10.0};
        lastCounter = counter_[size_t(day)];
        // Continues from the recorded, rounded figures, so the simulated tank does not drift away
        // from the log.
        level = before + litres;
    }
}

// Applies a slow sine wave of up to 3.5 percent and a monthly jitter of up to 1 percent to a base
// price. Diesel at 6.45 therefore stays between 6.16 and 6.74. The jitter uses the row index, so
// reordering the table changes prices.
double fuelPrice(const QString& fuel, const QDate& date) {
    struct Base {
        const char* fuel;
        double price;
    };
    static const Base bases[] = {{"Benzyna Pb95", 6.35},
                                 {"Benzyna Pb98", 7.05},
                                 {"Olej napędowy ON", 6.45},
                                 {"Gaz LPG", 3.05},
                                 {"AdBlue", 3.40}};
    // Numbers months without a gap between years, so the wave runs on smoothly from December to
    // January.
    const int month = date.year() * 12 + date.month();
    for (int i = 0; i < int(std::size(bases)); ++i)
        if (fuel == QString::fromUtf8(bases[i].fuel))
            return round2(bases[i].price *
                          (1.0 + 0.035 * std::sin(month * 0.9) + 0.02 * (unit(month, i) - 0.5)));
    // The text must match a table entry exactly; a kind not listed is priced at 0 without an
    // error.
    return 0.0;
}

} // namespace sample
