/*
 * Builds the sample company's usage records, from road cards, fuel logs and costs to trips,
 * repairs, damages, settlements and orders, and inserts them table by table. Events are placed
 * either by day index, where DaysSimulated is today, or by an offset from today. Readings and
 * refuellings come from years_, which must be filled before these methods run, so that the tables
 * agree on counters and litres. Each writer builds its rows in exactly the order of the column
 * names it passes to insert. writeRoadCards must run before writeCosts, because fuel purchases
 * look up their card in roadCards_.
 */
#include "SampleCompany.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sample {

namespace {

// Net and VAT of a gross amount at 23 %.
QVariantList netVatGross(double amount) {
    // The gross amount is rounded first and VAT is taken as the remainder, so net plus VAT gives
    // the booked gross to the grosz. For 149.00 the net is 121.138, rounded to 121.14, and the VAT
    // is 27.86.
    const double gross = round2(amount);
    const double net = round2(gross / 1.23);
    return {net, round2(gross - net), gross};
}

// One workshop visit, done or planned. The table of these feeds both the repair list and the
// costs, so an edit here shows in both.
struct Repair {
    const char* registration;
    // Offset in days from today: -325 lies in the past, 5 is a planned visit.
    int dayIn;
    const char* work; // repair kind of the dictionary
    double net;
    const char* remarks;
    double remindAfter; // km (or hours) after the repair's reading at which to remind; 0 for none
    // Only a finished repair is booked as a cost; a planned one appears in the repair list alone.
    bool done;
};

// The registrations must exist among the vehicles, since each is turned into an index that is then
// used without a check.
const Repair repairs[] = {
    {"WA 5287K", -325, "Wymiana oleju i filtrów", 723.58, "Serwis ASO, przegląd okresowy", 15000, true},
    {"WA 5287K", 5, "Wymiana klocków i tarcz hamulcowych", 1180.00, "Umówione w serwisie, przód", 0, false},
    {"WX 4812L", -250, "Naprawa instalacji LPG", 520.33, "Wymiana reduktora i filtrów fazy lotnej", 0, true},
    {"WX 4812L", -40, "Wymiana oleju i filtrów", 390.24, "", 10000, true},
    {"WE 6104M", -180, "Naprawa zawieszenia", 1460.16, "Wahacze przednie i łączniki stabilizatora", 0, true},
    {"WE 6104M", -20, "Serwis klimatyzacji", 300.00, "Odgrzybianie i uzupełnienie czynnika", 0, true},
    {"WPI 27HT", -150, "Wymiana oleju i filtrów", 2850.00, "Serwis co 90 tys. km", 90000, true},
    {"WPI 27HT", -12, "Diagnostyka komputerowa", 450.00, "Błąd czujnika NOx - czeka na część", 0, false},
    {"WPI 58KX", -95, "Wymiana oleju i filtrów", 1320.00, "Serwis co 500 mth", 500, true},
};

// Costs that are neither fuel nor repairs, once in the year.
struct Cost {
    const char* registration;
    // Offset from today, added to DaysSimulated to get the day index.
    int dayIn;
    const char* kind;
    const char* goods;
    const char* document;
    // The amount as paid. With vat set it is split into net and VAT, otherwise it is booked as
    // both net and gross.
    double gross;
    bool vat; // VAT booked (23 % in the amount); otherwise the amount carries no VAT
    const char* payment;
};

const Cost costs[] = {
    {"WX 4812L", -250, "Części zamienne", "Reduktor LPG z filtrami", "FV 2291/LPG", 640.00, true,
     "Karta płatnicza"},
    {"WE 6104M", -310, "Przegląd techniczny", "Badanie techniczne pojazdu", "SKP-WE/2024/8812", 149.00, true,
     "Gotówka"},
    {"WPI 27HT", -190, "Przegląd techniczny", "Badanie techniczne ciągnika", "SKP-WPI/0719", 199.00, true,
     "Przelew"},
    {"WPI 27HT", -240, "Opony", "Opony 385/65 R22.5, 2 szt.", "FV 077/06/OP", 4797.00, true, "Przelew"},
    {"WPI 27HT", -60, "Części zamienne", "AdBlue 210 l", "FV 5531/AD", 714.00, true, "Przelew"},
    {"WPI 27HT", -300, "Podatek od środków transportowych", "Podatek - I rata", "PT/I/2024", 1450.00, false,
     "Przelew"},
    {"WPI 27HT", -120, "Podatek od środków transportowych", "Podatek - II rata", "PT/II/2024", 1450.00, false,
     "Przelew"},
    {"WX 4812L", -45, "Mandaty", "Przekroczenie prędkości", "MK 0442117", 300.00, false, "Gotówka"},
    {"WA 5287K", -70, "Części zamienne", "Pióra wycieraczek", "PAR 7711", 119.00, true, "Karta płatnicza"},
};

// Yearly premiums of one vehicle. The purchase day and the policy numbers are not kept here but
// come from the vehicle itself.
struct Insurance {
    const char* registration;
    double liability;
    // Zero means there is no such policy, and no cost row is written for it.
    double ownDamage;
};

const Insurance insurances[] = {{"WA 5287K", 1180, 2380}, {"WA 7310F", 1050, 2650}, {"WX 4812L", 890, 0},
                                {"WE 6104M", 2150, 3100}, {"WPI 27HT", 7800, 9400}, {"WPI 58KX", 1450, 2200}};

} // namespace

// Weekly runs of the truck and fortnightly ones of the van over the last months, numbered in date order.
void SampleCompany::writeRoadCards() {
    // A run covers the day indexes from first to last, both included; vehicle is an index into
    // vehicles() and years_.
    struct Run {
        int vehicle;
        int first;
        int last;
        const char* route;
    };
    const char* const truckRoutes[] = {"Warszawa - Poznań - Szczecin - Warszawa", "Radom - Gdańsk - Radom",
                                       "Warszawa - Wrocław - Katowice - Warszawa",
                                       "Radom - Kraków - Rzeszów - Radom"};
    const char* const vanRoutes[] = {"Radom - Kielce - Radom", "Radom - Warszawa - Radom",
                                     "Radom - Lublin - Radom"};
    const int truck = vehicleIndexOf("WPI 27HT");
    const int van = vehicleIndexOf("WE 6104M");
    QList<Run> runs;
    // The window is the last 140 days plus today. The loop goes upwards, so runs are collected by
    // starting day.
    for (int index = DaysSimulated - 140; index <= DaysSimulated; ++index) {
        const int weekday = dateOfIndex(index).dayOfWeek();
        // Counts blocks of seven days from the start of the window, not calendar weeks. Each
        // weekday still occurs once per block, which is what the route rotation and the
        // fortnightly test rely on.
        const int week = (index - (DaysSimulated - 140)) / 7;
        // Monday to Friday, and only if the Friday is not after today. On a Wednesday this week's
        // run is therefore left out, which also leaves the truck free for the run added for today.
        if (weekday == 1 && index + 4 <= DaysSimulated)
            runs << Run{truck, index, index + 4, truckRoutes[week % int(std::size(truckRoutes))]};
        // Tuesday and Wednesday of the even blocks. Halving the block number makes the routes
        // advance one at a time: blocks 0, 2 and 4 take routes 0, 1 and 2, and block 6 starts
        // again at 0.
        if (weekday == 2 && week % 2 == 0 && index + 1 <= DaysSimulated)
            runs << Run{van, index, index + 1, vanRoutes[(week / 2) % int(std::size(vanRoutes))]};
    }
    // And a run begun today, whatever the day, so that the year's card list is never empty: the truck's,
    // or the van's on the day the truck's run of the week ends.
    const bool truckOut = std::any_of(runs.begin(), runs.end(), [&](const Run& run) {
        // True only when today is a Friday. The van's own run ended on the Wednesday at the
        // latest, so it can take today's run without overlapping.
        return run.vehicle == truck && run.last == DaysSimulated;
    });
    // A one-day run, on the first van route whichever vehicle makes it.
    runs << Run{truckOut ? van : truck, DaysSimulated, DaysSimulated, vanRoutes[0]};
    // The card numbers below and the ids returned by insert both follow this order, so sort before
    // building rows and do not reorder runs afterwards.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.first < b.first; });

    QList<QVariantList> rows;
    // Year 0 matches no real date, so the first run starts the numbering at 1.
    int year = 0, number = 0;
    for (const Run& run : runs) {
        const QDate start = dateOfIndex(run.first);
        // Compares with the previous run's year, so it has to stand before year is updated. The
        // number goes back to 1 at the first run of a new year, giving for example KD/001/2025.
        number = start.year() == year ? number + 1 : 1;
        year = start.year();
        const Vehicle& v = vehicles()[run.vehicle];
        // Stays null if no person has the driver's number; the licence column is then empty.
        const Person* driver = nullptr;
        for (const Person& p : persons())
            if (qstrcmp(p.nrew, v.driver) == 0)
                driver = &p;
        // The start reading is that of the day before, so the distance of the first day is part of
        // the run. The earliest run makes this look up index DaysSimulated - 141.
        const double from = years_[run.vehicle].counterAt(run.first - 1);
        const double to = years_[run.vehicle].counterAt(run.last);
        const int days = run.last - run.first + 1;
        // Doubling, rounding and halving gives steps of 0.5. A distance of 500 gives 7.69, doubled
        // 15.38, rounded 15, so 7.5.
        const double driving = std::round((to - from) / 65.0 * 2.0) / 2.0;
        // The last two values depend on the number of days: a five-day run gets 11 * 4 = 44 and
        // driving plus 7.5, while a one-day run gets 0 and driving plus 1.5.
        rows << QVariantList{QStringLiteral("KD/%1/%2").arg(number, 3, 10, QLatin1Char('0')).arg(year),
                             dayOfIndex(run.first),
                             vehicleId(run.vehicle),
                             s(v.driver),
                             s("Dostawa towaru"),
                             s(run.route),
                             from,
                             to,
                             dayOfIndex(run.first),
                             600,
                             dayOfIndex(run.last),
                             1730,
                             driving,
                             s(""),
                             s(driver ? driver->licence : ""),
                             11.0 * (days - 1),
                             driving + 1.5 * days};
    }
    // The ids are taken to come back in the order of the rows, which is the order of runs.
    const QList<qint64> ids =
        insert("kartydrogowe.DB",
               names({"NRKARTY", "DATAWYST", "IDPOJAZD", "IDKIEROWCY", "CELWYJAZDU", "TRASA", "LICZSTART",
                      "LICZEND", "DATASTART", "GODZSTART", "DATAEND", "GODZEND", "CZAS", "UWAGI",
                      "PRAWOJAZDY", "ODPOCZYNEK", "GODZSUMA"}),
               rows);
    // Remembers the day span and key of each card, so that fuelCostRows can assign purchases to
    // it.
    for (int i = 0; i < runs.size(); ++i)
        roadCards_ << RoadCard{runs[i].vehicle, runs[i].first, runs[i].last, ids[i]};
}

// Sorts every refuelling into up to three logs, as listed in the vehicle's logs. Each kind of log
// has a second table for vehicles with the lpg flag, hence the six lists.
void SampleCompany::writeFuelLogs() {
    QList<QVariantList> tank, tankLpg, distance, distanceLpg, hours, hoursLpg;
    for (int v = 0; v < vehicles().size(); ++v) {
        const Vehicle& vehicle = vehicles()[v];
        for (const Refuelling& r : years_[v].refuellings()) {
            const int date = dayOfIndex(r.day);
            // The tests are independent rather than exclusive: a vehicle with several logs gets
            // the same refuelling in each of them.
            if (vehicle.logs.contains(Log::Tank))
                (vehicle.lpg ? tankLpg : tank)
                    << QVariantList{date, vehicleId(v), r.tankBefore, r.litres, r.counter};
            // The distance and hour logs have the same columns, so one row serves both. They hold
            // what was driven where the tank log holds the tank's content before filling.
            const QVariantList used{date, vehicleId(v), r.driven, r.litres, r.counter};
            if (vehicle.logs.contains(Log::Distance))
                (vehicle.lpg ? distanceLpg : distance) << used;
            if (vehicle.logs.contains(Log::Hours))
                (vehicle.lpg ? hoursLpg : hours) << used;
        }
    }
    // The two layouts differ only in the third column, BAK against PRZEBIEG, and must match the
    // rows built above.
    const QStringList tankColumns = names({"DATA", "IDPOJAZD", "BAK", "TANKOWANIE", "LICZNIK"});
    const QStringList usedColumns = names({"DATA", "IDPOJAZD", "PRZEBIEG", "TANKOWANIE", "LICZNIK"});
    insert("zuzycie.DB", tankColumns, tank);
    insert("zuzycielpg.DB", tankColumns, tankLpg);
    insert("zuzyciekm.DB", usedColumns, distance);
    insert("zuzyciekmlpg.DB", usedColumns, distanceLpg);
    insert("zuzyciemth.DB", usedColumns, hours);
    insert("zuzyciemthlpg.DB", usedColumns, hoursLpg);
}

namespace {

// Shared by the fuel rows and the other cost rows, which are inserted together. Both builders must
// supply all 19 values in this order, so a new column has to be added in three places.
const QStringList& costColumns() {
    static const QStringList columns =
        names({"IDPOJAZD", "DATA", "RODZWYD", "NAZWATOWAR", "NRDOKUMENT", "WARTNETTO", "WARTVAT",
               "WARTBRUTTO", "UWAGI", "CZYVAT", "DATAWYSTAW", "RODZAJPLAT", "IDKARTY", "LICZNIK",
               "IDKIEROWCY", "ISFUEL", "FUEL", "CK", "IDDROGOWA"});
    return columns;
}

} // namespace

// Every refuelling of the fuel logs is also a fuel purchase; the truck's and van's purchases during a run
// belong to its road card.
QList<QVariantList> SampleCompany::fuelCostRows() const {
    QList<QVariantList> rows;
    for (int v = 0; v < vehicles().size(); ++v) {
        const Vehicle& vehicle = vehicles()[v];
        for (const Refuelling& r : years_[v].refuellings()) {
            const QDate date = dateOfIndex(r.day);
            // Stays -1 for a purchase outside every run. The first and last day of a card both
            // count as within it.
            qint64 roadCard = -1;
            for (const RoadCard& card : roadCards_)
                if (card.vehicle == v && card.firstDay <= r.day && r.day <= card.lastDay)
                    roadCard = card.id;
            // A vehicle without a fuel card pays by ordinary card and leaves the card number
            // column empty.
            const bool card = vehicle.fuelCard != nullptr;
            // The receipt number is derived from the day and the vehicle: a unit value of 0.5
            // gives 1000 + 4499 = 5499. Nothing enforces that the numbers are unique.
            QVariantList row{
                vehicleId(v), dayOfIndex(r.day), s("Paliwo"), s(vehicle.fuel),
                QStringLiteral("PAR %1/%2").arg(1000 + int(8999 * unit(r.day, v + 50))).arg(date.year())};
            // Appending with << adds the three amounts as separate columns. Written inside the
            // braces above, they would become one nested list and shift the columns after them.
            row << netVatGross(r.litres * fuelPrice(s(vehicle.fuel), date));
            row << s("") << s("T") << dayOfIndex(r.day)
                << kod("RDPLA", card ? "Karta paliwowa" : "Karta płatnicza")
                << s(card ? vehicle.fuelCard : "") << r.counter << s(vehicle.driver) << s("T") << r.litres
                << kod("CKKOD", vehicle.centre) << roadCard;
            rows << row;
        }
    }
    return rows;
}

QList<QVariantList> SampleCompany::otherCostRows() const {
    QList<QVariantList> rows;
    // Common row builder for everything that is not fuel; index is a day index, not an offset, so
    // callers add DaysSimulated themselves.
    auto add = [&](int v, int index, const char* kind, const QString& goods, const QString& document,
                   double gross, bool vat, const char* payment) {
        const Vehicle& vehicle = vehicles()[v];
        QVariantList row{vehicleId(v), dayOfIndex(index), s(kind), goods, document};
        // Without VAT the net equals the gross and the VAT is 0.0, but the three columns are still
        // filled to keep the layout.
        row << (vat ? netVatGross(gross) : QVariantList{round2(gross), 0.0, round2(gross)});
        // Only the counter lookup is limited to the simulated days; the booked date stays as
        // given. The empty fuel mark, 0.0 litres and -1 for the road card tell these rows from
        // fuel purchases.
        row << s("") << s(vat ? "T" : "N") << dayOfIndex(index) << kod("RDPLA", payment) << s("")
            << years_[v].counterAt(std::clamp(index, 0, DaysSimulated)) << s(vehicle.driver) << s("") << 0.0
            << kod("CKKOD", vehicle.centre) << -1;
        rows << row;
    };

    for (const Insurance& i : insurances) {
        const int v = vehicleIndexOf(i.registration);
        // A policy runs for a year, so it was bought 365 days before it ends. One that ends in 30
        // days was bought at index DaysSimulated - 335; a negative index lies before the simulated
        // period and is skipped.
        const int bought = DaysSimulated + vehicles()[v].insuranceIn - 365;
        if (bought < 0)
            continue;
        add(v, bought, "Ubezpieczenie OC", s("Polisa OC na rok"), s(vehicles()[v].liabilityPolicy),
            i.liability, false, "Przelew");
        if (i.ownDamage > 0)
            add(v, bought, "Ubezpieczenie AC", s("Polisa AC na rok"), s(vehicles()[v].ownDamagePolicy),
                i.ownDamage, false, "Przelew");
    }
    for (const Repair& r : repairs) {
        if (!r.done)
            continue;
        // The table holds net amounts while add expects gross. For 723.58 the gross is 890.00,
        // which splits back into 723.58 and 166.42, the same figures writeRepairs stores. The day
        // index serves as invoice number.
        add(vehicleIndexOf(r.registration), DaysSimulated + r.dayIn, "Naprawa", s(r.work),
            QStringLiteral("FV %1/SER").arg(DaysSimulated + r.dayIn), r.net * 1.23, true, "Przelew");
    }
    for (const Cost& c : costs)
        add(vehicleIndexOf(c.registration), DaysSimulated + c.dayIn, c.kind, s(c.goods), s(c.document),
            c.gross, c.vat, c.payment);

    // Monthly costs: car washes, the lease of the Corolla and the truck's road tolls.
    const int corolla = vehicleIndexOf("WA 7310F");
    const int truck = vehicleIndexOf("WPI 27HT");
    // Incremented before use, so the first instalment in the period is number 13.
    int instalment = 12;
    for (int index = 1; index <= DaysSimulated; ++index) {
        const QDate date = dateOfIndex(index);
        const QString month = date.toString(QStringLiteral("MM/yyyy"));
        // The monthly costs fall on days 10, 18 and 28, which exist in every month, so no month is
        // left out.
        if (date.day() == 10)
            add(corolla, index, "Leasing", QStringLiteral("Rata leasingowa nr %1").arg(++instalment),
                QStringLiteral("FV/L/%1").arg(month), 2214.00, true, "Przelew");
        // The toll varies by month: a unit value of 0.5 gives 950 + 150 = 1100.
        if (date.day() == 28)
            add(truck, index, "Opłaty drogowe", s("Opłaty za przejazd drogami płatnymi"),
                QStringLiteral("ET/%1").arg(month), 950.0 + std::round(300.0 * unit(index, 3)), true,
                "Przelew");
        const struct {
            const char* registration;
            double price;
        } washes[] = {{"WA 5287K", 45}, {"WA 7310F", 45}, {"WX 4812L", 45}, {"WE 6104M", 80}};
        if (date.day() == 18)
            for (const auto& wash : washes)
                add(vehicleIndexOf(wash.registration), index, "Myjnia", s("Mycie i odkurzanie"),
                    QStringLiteral("PAR M/%1").arg(month), wash.price, true, "Karta płatnicza");
    }
    return rows;
}

// All costs in date order, so their keys follow the calendar.
void SampleCompany::writeCosts() {
    QList<QVariantList> rows = fuelCostRows() + otherCostRows();
    // Column 1 is the date as a number with the year first, so comparing integers follows the
    // calendar. The stable sort keeps fuel before other costs on the same day.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
        return a[1].toInt() < b[1].toInt();
    });
    insert("koszty.DB", costColumns(), rows);
}

// Monthly prices at the company's usual station, and the last months at the station in Radom as well.
void SampleCompany::writeFuelPrices() {
    QList<QVariantList> rows;
    for (int index = 0; index <= DaysSimulated; ++index) {
        const QDate date = dateOfIndex(index);
        // The first simulated day gets prices too, even in mid-month, so the days before the next
        // month begins are covered.
        if (date.day() != 1 && index != 0)
            continue;
        for (const char* fuel : {"Benzyna Pb95", "Olej napędowy ON", "Gaz LPG", "AdBlue"})
            rows << QVariantList{dayOfIndex(index), kod("RDPAL", fuel), fuelPrice(s(fuel), date),
                                 s("Orlen, Warszawa ul. Grochowska")};
        // Reached only on the days that passed the test above, so this adds a second station for
        // the recent monthly dates and not for every day.
        if (index >= DaysSimulated - 92)
            for (const char* fuel : {"Olej napędowy ON", "Gaz LPG"})
                rows << QVariantList{dayOfIndex(index), kod("RDPAL", fuel),
                                     round2(fuelPrice(s(fuel), date) + 0.06), s("Shell, Radom ul. Kielecka")};
    }
    insert("cenypaliw.DB", names({"DATA", "RODZAJPALIWA", "BRUTTO", "MIEJSCE"}), rows);
}

// Business trips of the three cars on working days, priced by the rate sets.
void SampleCompany::writeTrips() {
    struct Route {
        const char* route;
        double km;
    };
    const Route routes[] = {{"Warszawa - Radom - Warszawa", 208},  {"Warszawa - Łódź - Warszawa", 270},
                            {"Warszawa - Lublin - Warszawa", 340}, {"Warszawa - Piaseczno - Warszawa", 42},
                            {"Radom - Kielce - Radom", 164},       {"Warszawa - Kraków - Warszawa", 590}};
    const char* const purposes[] = {"Spotkanie z klientem", "Wyjazd służbowy", "Odbiór materiałów",
                                    "Szkolenie"};
    const char* const remarks[] = {"", "Budimex-Mazowsze Sp. z o.o.", "Hurtownia Budowlana Jodła s.c.", "",
                                   "Gmina Piaseczno"};
    QList<QVariantList> rows;
    // Route, purpose and remark are picked with different second arguments to unit, so they vary
    // independently. The index is in range as long as unit stays below 1: 0.5 of six routes gives
    // 3, the 42 km trip.
    auto trip = [&](int v, int index) {
        const Route& route = routes[int(unit(index, v + 20) * std::size(routes))];
        rows << QVariantList{dayOfIndex(index),
                             vehicleId(v),
                             s(purposes[int(unit(index, v + 30) * std::size(purposes))]),
                             s(route.route),
                             route.km,
                             s(vehicles()[v].driver),
                             s(remarks[int(unit(index, v + 40) * std::size(remarks))])};
    };
    const int firstCar = vehicleIndexOf("WA 5287K");
    int lastOfFirstCar = 0;
    for (const char* registration : {"WA 5287K", "WA 7310F", "WX 4812L"}) {
        const int v = vehicleIndexOf(registration);
        // The cars start on different days, and the next date is 3, 4 or 5 days on. The step is
        // also taken when a weekend day is skipped, so a skipped trip is dropped and not moved to
        // Monday.
        for (int index = 2 + v; index <= DaysSimulated; index += 3 + int(3 * unit(index, v))) {
            if (dateOfIndex(index).dayOfWeek() >= 6)
                continue;
            trip(v, index);
            // Kept so that the trip added below does not give the first car a second row for
            // today.
            if (v == firstCar)
                lastOfFirstCar = index;
        }
    }
    // And one of the first car today, whatever the day, so that the year's trip list is never empty.
    if (lastOfFirstCar != DaysSimulated)
        trip(firstCar, DaysSimulated);
    // The rows were built car by car. Here the date is column 0, not column 1 as in the costs.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
        return a[0].toInt() < b[0].toInt();
    });
    insert("przejazdy.DB",
           names({"DATA", "IDPOJAZD", "CELWYJAZDU", "TRASA", "ODLEGLOSC", "IDKIEROWCY", "UWAGI"}), rows);
}

// A reading on the first of each month and one today.
void SampleCompany::writeOdometerReadings() {
    QList<QVariantList> rows;
    for (int index = 0; index <= DaysSimulated; ++index) {
        // If today is the first of a month, the monthly label wins and there is one reading per
        // vehicle, not two.
        const bool monthly = dateOfIndex(index).day() == 1;
        if (!monthly && index != DaysSimulated)
            continue;
        for (int v = 0; v < vehicles().size(); ++v)
            rows << QVariantList{vehicleId(v), dayOfIndex(index),
                                 s(monthly ? "Odczyt na początek miesiąca" : "Odczyt bieżący"),
                                 years_[v].counterAt(index)};
    }
    insert("przebiegi.DB", names({"IDPOJAZD", "DATA", "UWAGI", "LICZNIK"}), rows);
}

// Lists all repairs, planned ones included, with the reading at which the next reminder is due.
void SampleCompany::writeRepairs() {
    QList<QVariantList> rows;
    for (const Repair& r : repairs) {
        const int v = vehicleIndexOf(r.registration);
        // A planned repair lies after the last simulated day, so it takes today's reading. Its
        // reminder is then rounded to hundreds about 500 further on: 84230 gives 842.3 + 5 =
        // 847.3, so 84700. A finished one at 84230 with remindAfter 15000 reminds at 99230, and
        // without remindAfter it stores 0.
        const double reading = years_[v].counterAt(std::min(DaysSimulated, DaysSimulated + r.dayIn));
        // A planned repair reminds a little before the reading it was planned for.
        const double remindAt = r.done ? (r.remindAfter > 0 ? reading + r.remindAfter : 0.0)
                                       : std::round(reading / 100.0 + 5.0) * 100.0;
        QVariantList row{vehicleId(v), day(r.dayIn), s(r.work)};
        // Goes through the gross amount like the cost row of the same repair, so that both round
        // alike.
        row << netVatGross(r.net * 1.23);
        row << s(r.remarks) << s(vehicles()[v].driver) << reading << remindAt << s(r.done ? "T" : "");
        rows << row;
    }
    insert("naprawy.DB",
           names({"IDPOJAZD", "DATA", "OPIS", "WARTNETTO", "WARTVAT", "WARTBRUTTO", "UWAGI", "IDKIEROWCY",
                  "LICZNIK", "LICZTERM", "DONE"}),
           rows);
}

// Writes the damage list only; none of these amounts is booked as a cost.
void SampleCompany::writeDamages() {
    struct Damage {
        const char* registration;
        int dayIn;
        const char* description;
        double net;
        const char* remarks;
    };
    const Damage damages[] = {
        {"WA 7310F", -210, "Otarcie tylnego zderzaka na parkingu", 1850.00,
         "Z OC sprawcy, likwidacja bezgotówkowa"},
        {"WE 6104M", -95, "Uszkodzone lusterko boczne przy rozładunku", 420.00,
         "Z własnej winy, bez zgłoszenia"},
        {"WPI 27HT", -33, "Pęknięta szyba czołowa po uderzeniu kamienia", 2600.00, "Zgłoszone z AC"},
        {"WX 4812L", 0, "Wgnieciony błotnik przy parkowaniu", 650.00, "Zgłoszone dziś, wycena wstępna"},
    };
    QList<QVariantList> rows;
    for (const Damage& d : damages) {
        const int v = vehicleIndexOf(d.registration);
        QVariantList row{vehicleId(v), day(d.dayIn), s(d.description)};
        row << netVatGross(d.net * 1.23);
        // Unlike the repairs, the day is not capped at today, so dayIn must not be positive in
        // this table.
        row << s(d.remarks) << s(vehicles()[v].driver) << years_[v].counterAt(DaysSimulated + d.dayIn);
        rows << row;
    }
    insert("szkody.DB",
           names({"IDPOJAZD", "DATA", "OPIS", "WARTNETTO", "WARTVAT", "WARTBRUTTO", "UWAGI", "IDKIEROWCY",
                  "LICZNIK"}),
           rows);
}

namespace {

// "RZ/2025/03": numbered within each year in date order.
QString yearlyNumber(const char* prefix, int date, QHash<int, int>& counters) {
    // The date is a number such as 20250314, and dividing by 10000 leaves 2025.
    const int year = date / 10000;
    // A year not yet in the hash starts at 0 and is raised to 1 before use. Numbers follow the
    // order of the calls, so callers must go through their entries by date. Three digits are the
    // minimum width, not a limit.
    return QStringLiteral("%1/%2/%3")
        .arg(QLatin1String(prefix))
        .arg(year)
        .arg(++counters[year], 3, 10, QLatin1Char('0'));
}

} // namespace

void SampleCompany::writeSettlements() {
    struct Settlement {
        const char* registration;
        // First and last day as offsets from today; the year of the first one decides the document
        // number.
        int fromIn;
        int toIn;
        double hours;
        const char* work;
        const char* route;
        const char* person;
        const char* contractor;
        const char* description;
    };
    // Keep the entries ordered by fromIn, because the document numbers are given out in table
    // order.
    const Settlement settlements[] = {
        {"WPI 58KX", -330, -326, 38, "Prace ziemne", "Piaseczno, ul. Geodetów", "P006",
         "Budimex-Mazowsze Sp. z o.o.", "Wykopy pod fundamenty hali"},
        {"WPI 58KX", -250, -247, 29, "Prace ziemne", "Grójec, ul. Polna", "P006", "Gmina Piaseczno",
         "Przyłącze kanalizacyjne"},
        {"WW 0001", -200, -170, 120, "Prace przeładunkowe", "Radom, magazyn", "P008",
         "Logistyka Centralna Sp. z o.o.", "Obsługa magazynu klienta"},
        {"WPI 58KX", -150, -144, 51, "Prace ziemne", "Radom, ul. Wierzbicka", "P006",
         "Zakład Usług Komunalnych w Radomiu", "Usuwanie awarii wodociągu"},
        {"WE 6104M", -110, -109, 14, "Wynajem z kierowcą", "Radom - Warszawa - Radom", "P004",
         "Hurtownia Budowlana Jodła s.c.", "Przewóz materiałów"},
        {"WW 0001", -60, -31, 96, "Prace przeładunkowe", "Radom, magazyn", "P008",
         "Logistyka Centralna Sp. z o.o.", "Obsługa magazynu klienta"},
        {"WPI 58KX", -21, -18, 27, "Prace ziemne", "Piaseczno, ul. Geodetów", "P006",
         "Budimex-Mazowsze Sp. z o.o.", "Niwelacja terenu"},
        {"WPI 58KX", -4, -1, 24, "Prace ziemne", "Piaseczno, ul. Geodetów", "P006",
         "Budimex-Mazowsze Sp. z o.o.", "Zasypka i zagęszczanie"},
        {"WE 6104M", 0, 0, 8, "Wynajem z kierowcą", "Radom - Kielce - Radom", "P004",
         "Hurtownia Budowlana Jodła s.c.", "Przewóz materiałów"},
    };
    QList<QVariantList> rows;
    // A counter of its own for this series; the work orders have another, so both start at 001
    // each year.
    QHash<int, int> numbers;
    for (const Settlement& r : settlements) {
        const int v = vehicleIndexOf(r.registration);
        // Vehicles without an hourly rate of their own are settled at 95.0.
        const double rate = vehicles()[v].hourRate > 0 ? vehicles()[v].hourRate : 95.0;
        rows << QVariantList{day(r.fromIn),
                             day(r.toIn),
                             vehicleId(v),
                             r.hours,
                             rate,
                             kod("RPRAC", r.work),
                             yearlyNumber("RZ", day(r.fromIn), numbers),
                             s(r.route),
                             s(r.person),
                             s(r.contractor),
                             s(r.description)};
    }
    insert("rozliczenia.DB",
           names({"DATAOD", "DATADO", "IDPOJAZDU", "GODZINY", "STAWKA", "RODZAJPRAC", "NRDOKUMENTU", "TRASA",
                  "NREW", "KONTRAHENT", "OPIS"}),
           rows);
}

// Writes the orders, which unlike the settlements carry no hours or rate and may lie in the
// future.
void SampleCompany::writeWorkOrders() {
    struct Order {
        const char* registration;
        int fromIn;
        int toIn;
        const char* work;
        const char* route;
        const char* person;
        const char* contractor;
        const char* description;
    };
    // Ordered by fromIn for the numbering, like the settlements. Three orders, starting at -252,
    // -111 and -22, have a settlement with the same vehicle, description and last day, so change
    // such pairs together.
    const Order orders[] = {
        {"WPI 27HT", -290, -287, "Transport krajowy", "Warszawa - Poznań - Szczecin", "P005",
         "Logistyka Centralna Sp. z o.o.", "Palety z materiałami budowlanymi, 24 t"},
        {"WPI 58KX", -252, -247, "Prace ziemne", "Grójec, ul. Polna", "P006", "Gmina Piaseczno",
         "Przyłącze kanalizacyjne"},
        {"WPI 27HT", -175, -171, "Transport krajowy", "Radom - Gdańsk - Radom", "P005",
         "Przedsiębiorstwo Handlowe Wiślan", "Dostawa do centrum dystrybucyjnego"},
        {"WE 6104M", -111, -109, "Wynajem z kierowcą", "Radom - Warszawa - Radom", "P004",
         "Hurtownia Budowlana Jodła s.c.", "Przewóz materiałów"},
        {"WPI 27HT", -63, -59, "Transport międzynarodowy", "Warszawa - Berlin - Warszawa", "P005",
         "Logistyka Centralna Sp. z o.o.", "Ładunek drobnicowy, CMR"},
        {"WPI 58KX", -22, -18, "Prace ziemne", "Piaseczno, ul. Geodetów", "P006",
         "Budimex-Mazowsze Sp. z o.o.", "Niwelacja terenu"},
        {"WPI 27HT", -7, -3, "Transport krajowy", "Warszawa - Wrocław - Katowice", "P005",
         "Przedsiębiorstwo Handlowe Wiślan", "Dostawa stali zbrojeniowej"},
        {"WPI 58KX", 6, 9, "Prace ziemne", "Radom, ul. Wierzbicka", "P006",
         "Zakład Usług Komunalnych w Radomiu", "Wymiana odcinka sieci wodociągowej"},
    };
    QList<QVariantList> rows;
    // Lives for this one call, so the numbering depends only on the table above and on today's
    // date.
    QHash<int, int> numbers;
    for (const Order& o : orders)
        rows << QVariantList{day(o.fromIn),
                             day(o.toIn),
                             vehicleId(vehicleIndexOf(o.registration)),
                             kod("RPRAC", o.work),
                             yearlyNumber("ZL", day(o.fromIn), numbers),
                             s(o.route),
                             s(o.person),
                             s(o.contractor),
                             s(o.description)};
    insert("zlecenia.DB",
           names({"DATAOD", "DATADO", "IDPOJAZDU", "RODZAJPRAC", "NRDOKUMENTU", "TRASA", "NREW", "KONTRAHENT",
                  "OPIS"}),
           rows);
}

} // namespace sample
