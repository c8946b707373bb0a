/*
 * Fills the registers of a company template with sample rows that refer to each other and to the
 * simulated year of each vehicle. WriteSampleCompany has the empty company written first, hands
 * the resulting dictionary keys to a SampleCompany and starts its write method. The constructor
 * simulates the vehicles up front, and the register writers then combine small fixed tables with
 * those results. Tables name a vehicle by registration, which is resolved to a list index and from
 * there to a record key. Most dates are stored as day offsets from today, so deadlines stay
 * equally near whenever the template is made.
 */
#include "SampleCompany.h"

#include <cmath>
#include <stdexcept>

namespace sample {

// Decodes as UTF-8 because the sample texts contain Polish letters, which Latin-1 would garble. A
// null pointer gives a null string, and an empty literal an empty one.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Latin-1 is enough here, as the column names are plain ASCII. Their order must follow the order
// of the values in the rows, because the two are paired by position.
QStringList names(std::initializer_list<const char*> columns) {
    QStringList list;
    for (const char* c : columns)
        list << QString::fromLatin1(c);
    return list;
}

// WriteEmptyCompany is an argument of the constructor, so it has finished, and its dictionary keys
// exist, before a sample row is written.
void WriteSampleCompany(TtemplateWriter& writer, const QString& adminPassword, const QDate& today) {
    SampleCompany company(writer, WriteEmptyCompany(writer, adminPassword), today);
    company.write();
}

// years_ runs parallel to vehicles(), so one index serves both. Vehicle i gets the seed 101 + i
// for its daily use, and VehicleYear adds 11 for its filling levels. With seven vehicles these are
// 101 to 107 and 112 to 118, which do not overlap; a twelfth vehicle would get 112 and share its
// numbers with the first one's fillings.
SampleCompany::SampleCompany(TtemplateWriter& writer, DictionaryKeys dictionary, const QDate& today)
    : writer_(writer), dictionary_(std::move(dictionary)), today_(today) {
    for (int i = 0; i < vehicles().size(); ++i)
        years_ << VehicleYear(vehicles()[i], 101 + i, today);
}

// The order matters: writeVehicles stores the keys of the vehicle records, and the registers that
// point to a vehicle need them, so they have to come later.
void SampleCompany::write() {
    writeCompanyData();
    writePersons();
    writeVehicles();
    writeRateSets();
    writeNotes();
    writeFuelCards();
    writeDocuments();
    writeEquipment();
    writeSchedule();
    writeTyres();
    writeStock();
    writeRoadCards();
    writeFuelLogs();
    writeCosts();
    writeFuelPrices();
    writeTrips();
    writeOdometerReadings();
    writeRepairs();
    writeDamages();
    writeSettlements();
    writeWorkOrders();
}

// Packs the date into one integer as year, month and day: five days after 28 March ends in 0402.
// Such numbers sort by date but cannot be subtracted to count days, so offsets are applied to the
// QDate before packing. An offset of 0 is today, not an empty date; callers that need an empty
// date write 0 themselves.
int SampleCompany::day(int offset) const {
    const QDate date = today_.addDays(offset);
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// Finds the key of a dictionary entry from its group code and its text. The text is decoded as
// UTF-8, so the literals in the sample tables have to be spelled as the dictionary has them,
// Polish letters included.
qint64 SampleCompany::kod(const char* code, const char* text) const {
    return dictionary_.key(QString::fromLatin1(code), QString::fromUtf8(text));
}

// Compares the registrations byte by byte, spaces and case included. A registration that is not in
// the list throws, so a typing error in a sample table stops the run instead of attaching a row to
// the wrong vehicle. The index fits vehicles() and years_ alike.
int SampleCompany::vehicleIndexOf(const char* registration) const {
    for (int i = 0; i < vehicles().size(); ++i)
        if (qstrcmp(vehicles()[i].registration, registration) == 0)
            return i;
    throw std::invalid_argument(std::string("no sample vehicle ") + registration);
}

// Passes on the keys the writer returns for the rows; writeVehicles keeps them for later
// references.
QList<qint64> SampleCompany::insert(const char* table, const QStringList& columns,
                                    const QList<QVariantList>& rows) {
    return writer_.insertRows(QString::fromLatin1(table), columns, rows);
}

// Writes a single row, hence the double braces: the outer pair is the list of rows, the inner one
// the row. The columns from KKOD to KEMAIL take a second set of contact details, with an empty
// string for the fax.
void SampleCompany::writeCompanyData() {
    insert("firma.DB", names({"IDFIRMA", "NAZWA",  "KOD",      "MIASTO", "ULICA",  "NUMER", "NIP",  "REGON",
                              "BANK",    "ROR",    "TELEFON",  "FAX",    "EMAIL",  "WWW",   "KKOD", "KMIASTO",
                              "KULICA",  "KNUMER", "KTELEFON", "KFAX",   "KEMAIL", "INNE"}),
           {{1,
             s("Wiślan Transport Sp. z o.o."),
             s("05-500"),
             s("Piaseczno"),
             s("ul. Przemysłowa"),
             s("17"),
             s("123-456-32-18"),
             s("146239875"),
             s("Bank Spółdzielczy w Piasecznie"),
             s("61109010140000071219812874"),
             s("+48 22 737 15 40"),
             s("+48 22 737 15 41"),
             s("biuro@wislan-transport.pl"),
             s("www.wislan-transport.pl"),
             s("00-061"),
             s("Warszawa"),
             s("ul. Marszałkowska"),
             s("140"),
             s("+48 22 614 20 31"),
             s(""),
             s("handel@wislan-transport.pl"),
             s("Przykładowa firma: transport drogowy, usługi sprzętem budowlanym, magazyn w Radomiu")}});
}

// The job title kept in remarks goes to UWAGI, and the country is the same for everyone. The
// driving licence has no column in this register and is left out.
void SampleCompany::writePersons() {
    QList<QVariantList> rows;
    for (const Person& p : persons())
        rows << QVariantList{s(p.nrew), s(p.surname), s(p.firstName), s(p.street), s(p.number), s(p.postcode),
                             s(p.town), s("Polska"),  s(p.phone),     s(p.email),  s(p.remarks)};
    insert("osobowa.DB",
           names({"NREW", "NAZWISKO", "IMIE", "ADRES", "NUMER", "KOD", "MIASTO", "KRAJ", "TELEFON", "KONTAKT",
                  "UWAGI"}),
           rows);
}

// Turns the fleet list into vehicle records, translating the vehicle kind and the fleet name into
// dictionary keys. The rows keep the order of vehicles(), which later lookups by index rely on.
void SampleCompany::writeVehicles() {
    // Here 0 means no deadline and is stored as 0, so it must not reach day(), which would make it
    // today. A negative offset still becomes a date, one already past.
    auto dateIn = [this](int days) { return days == 0 ? 0 : day(days); };
    QList<QVariantList> rows;
    int ordinal = 0;
    for (const Vehicle& v : vehicles()) {
        // Values in braces are evaluated from left to right, so the increment for LP has taken
        // effect when the last value uses ordinal: the first vehicle gets 1 and EW/001. Moving
        // that last value ahead of the increment would shift its number by one. NREW receives the
        // company name, while the person code of the driver goes to IDKIEROWCY.
        rows << QVariantList{s(v.registration),
                             s(""),
                             s(v.make),
                             kod("RDPOJ", v.kind),
                             v.capacity,
                             v.year,
                             s(v.series),
                             s(v.engineNumber),
                             s(v.vin),
                             s("Wiślan Transport Sp. z o.o."),
                             s(v.driver),
                             dateIn(v.insuranceIn),
                             s(v.liabilityPolicy),
                             dateIn(v.ownDamageIn),
                             s(v.ownDamagePolicy),
                             dateIn(v.inspectionIn),
                             dateIn(v.warrantyIn),
                             s(v.remarks),
                             v.hourRate,
                             v.normFrom,
                             v.normTo,
                             dateIn(v.tachographIn),
                             v.inspectionAt,
                             v.warrantyAt,
                             ++ordinal,
                             kod("FLOTA", v.fleet),
                             0,
                             QStringLiteral("EW/%1").arg(ordinal, 3, 10, QLatin1Char('0'))};
    }
    // The keys are kept in row order, so the entry at an index belongs to the vehicle at the same
    // index of vehicles().
    vehicleIds_ = insert(
        "pojazdy.DB",
        names({"NRREJ",     "POPRZNRREJ", "MARKA",      "RODZAJ",     "POJEMNOSC", "ROCZNIK", "SERIADREJ",
               "NRSILNIKA", "NRNADWOZIA", "NREW",       "IDKIEROWCY", "DATAOC",    "NRPOLOC", "DATAAC",
               "NRPOLAC",   "DATAPRZE",   "DATAPRZEGW", "UWAGI",      "STAWKA",    "NORMAOD", "NORMADO",
               "DATATACHO", "LICZPRZEG",  "LICZGWAR",   "LP",         "NRFLOTY",   "STATUS",  "NREWID"}),
        rows);
}

// Mileage allowances per kilometre for private vehicles used for the company: the rates in force since
// March 2007 and those since January 2023. Of the further kinds only the delivery van has a rate.
void SampleCompany::writeRateSets() {
    // Five named columns and RDPOJ5 to RDPOJ20 make 21, and the rows built below must have the
    // same length.
    QStringList columns = names({"DATAOD", "LW900", "GT900", "MOTOCYKL", "MOTOROWER"});
    for (int kind = 5; kind <= 20; ++kind)
        columns << QStringLiteral("RDPOJ%1").arg(kind);
    // Six arguments open the row, the last of them filling RDPOJ5.
    auto set = [](int from, double small, double large, double motorcycle, double moped, double van) {
        QVariantList row{from, small, large, motorcycle, moped, van};
        // Starts at 6 because the van rate already took the place of kind 5; fifteen zeros then
        // complete the 21 values. The upper limit must stay equal to that of the column loop.
        for (int kind = 6; kind <= 20; ++kind)
            row << 0.0;
        return row;
    };
    // These dates are written as packed numbers, the form day() produces, and do not move with
    // today.
    insert(
        "stawki.DB", columns,
        {set(20070301, 0.5214, 0.8358, 0.2302, 0.1382, 0.8358), set(20230117, 0.89, 1.15, 0.69, 0.42, 1.15)});
}

// All 30 slots, as the notes window saves them; two hold notes that fall due in the coming weeks.
void SampleCompany::writeNotes() {
    // Notes hold their date as text, unlike the packed integers of the other registers.
    auto shown = [this](int offset) { return today_.addDays(offset).toString(QStringLiteral("dd-MM-yyyy")); };
    QList<QVariantList> rows;
    for (int slot = 1; slot <= 30; ++slot) {
        QString date, text;
        if (slot == 1) {
            date = shown(3);
            text = s("Zamówić nowe karty paliwowe dla kierowców z Radomia.");
        } else if (slot == 2) {
            date = shown(20);
            text = s("Przygotować zestawienie kosztów floty za kwartał dla księgowości.");
        }
        // A slot without a note keeps its number and gets empty strings for the date and the text.
        rows << QVariantList{slot, date, text, QString()};
    }
    insert("notatki.DB", names({"IDNOTATKI", "DATA", "OPIS", "RESERVED"}), rows);
}

// The card numbers repeat Vehicle::fuelCard for the same registration and must be kept in step
// with it by hand. One card runs out in 20 days, well before the others, which have 240 days or
// more.
void SampleCompany::writeFuelCards() {
    struct Card {
        const char* id;
        const char* name;
        const char* registration;
        const char* station;
        int validIn;
        const char* pin;
    };
    const Card cards[] = {
        {"7077 4200 1200 0011", "Karta flotowa - Octavia", "WA 5287K", "Orlen, Warszawa ul. Grochowska", 420,
         "4821"},
        {"7077 4200 1200 0029", "Karta flotowa - Corolla", "WA 7310F", "Orlen, Warszawa ul. Grochowska", 420,
         "7306"},
        {"7077 4200 1200 0037", "Karta flotowa - Master", "WE 6104M", "Shell, Radom ul. Kielecka", 20,
         "1594"},
        {"7077 4200 1200 0045", "Karta flotowa - Volvo FH", "WPI 27HT", "BP, Warszawa ul. Puławska", 240,
         "6650"},
    };
    QList<QVariantList> rows;
    for (const Card& c : cards) {
        const int v = vehicleIndexOf(c.registration);
        // The driver is read from the vehicle and not repeated in the card table, so a change of
        // driver in the fleet list carries over to the card.
        rows << QVariantList{s(c.id),
                             s(c.name),
                             s(vehicles()[v].driver),
                             vehicleId(v),
                             s(c.station),
                             day(c.validIn),
                             s(c.pin),
                             s("www.flota-paliwa.pl"),
                             s("obsluga@flota-paliwa.pl"),
                             s("Limit miesięczny 3000 zł")};
    }
    insert("kpaliwowe.DB",
           names({"IDKARTY", "NAZWA", "IDKIEROWCY", "IDPOJAZD", "STACJA", "TERMIN", "PIN", "WWW", "EMAIL",
                  "UWAGI"}),
           rows);
}

// Policy numbers and end dates repeat those of the fleet list, so a deadline changed there has to
// be changed here too. Policies run for 365 days: one issued 353 days ago ends in 12. The renewal
// in the last row is issued today and ends in 377 days, which is 12 + 365, a year after the
// current one.
void SampleCompany::writeDocuments() {
    struct Document {
        const char* registration;
        int issuedIn;
        int validIn; // 0: no end
        const char* kind;
        const char* name;
        const char* number;
        const char* remarks;
    };
    const Document documents[] = {
        {"WA 5287K", -1190, 0, "Dowód rejestracyjny", "Dowód rejestracyjny", "DR/BAU 1128731", ""},
        {"WA 5287K", -353, 12, "Polisa OC", "Polisa OC/AC 2024", "OC/2024/118877", "Odnowić przed terminem"},
        {"WA 7310F", -830, 0, "Dowód rejestracyjny", "Dowód rejestracyjny", "DR/BAW 2240156", ""},
        {"WA 7310F", -830, 270, "Umowa leasingu", "Umowa leasingu operacyjnego", "LO/22/05417",
         "Rata miesięczna"},
        {"WA 7310F", -155, 210, "Polisa OC", "Polisa OC/AC 2025", "OC/2025/020451", ""},
        {"WX 4812L", -2900, 0, "Dowód rejestracyjny", "Dowód rejestracyjny", "DR/BAR 0917725", ""},
        {"WX 4812L", -3640, 9, "Świadectwo homologacji LPG", "Homologacja zbiornika LPG", "E8 67R-01 4471",
         "Zbiornik do wymiany lub legalizacji"},
        {"WX 4812L", -290, 75, "Polisa OC", "Polisa OC 2024", "OC/2024/087120", ""},
        {"WE 6104M", -1650, 0, "Dowód rejestracyjny", "Dowód rejestracyjny", "DR/BAT 3361904", ""},
        {"WE 6104M", -310, 55, "Zaświadczenie o przeglądzie", "Badanie techniczne", "SKP-WE/2024/8812", ""},
        {"WE 6104M", -225, 140, "Polisa OC", "Polisa OC/AC 2024", "OC/2024/104455", ""},
        {"WPI 27HT", -2200, 0, "Dowód rejestracyjny", "Dowód rejestracyjny", "DR/BAS 5519032", ""},
        {"WPI 27HT", -1460, 370, "Licencja transportowa", "Licencja na krajowy transport drogowy rzeczy",
         "TD/0441/2021", ""},
        {"WPI 27HT", -270, 95, "Polisa OC", "Polisa OC/AC 2024", "OC/2024/099812", ""},
        {"WPI 58KX", -305, 60, "Polisa OC", "Polisa OC/AC maszyny 2024", "OC/2024/112930", ""},
        {"WA 5287K", 0, 377, "Polisa OC", "Polisa OC/AC - odnowienie", "OC/2025/131402",
         "Zawarta dziś, obowiązuje od końca obecnej"},
    };
    QList<QVariantList> rows;
    // A zero means no end for validIn but today for issuedIn, which is why one of them is tested
    // and the other is not. The kind is stored as text here, not as a dictionary key.
    for (const Document& d : documents)
        rows << QVariantList{day(d.issuedIn),
                             d.validIn == 0 ? 0 : day(d.validIn),
                             vehicleId(vehicleIndexOf(d.registration)),
                             s(d.kind),
                             s(d.name),
                             s(""),
                             s(d.remarks),
                             s(d.number),
                             0.0};
    insert("dokumenty.DB",
           names({"DATA", "TERMIN", "IDPOJAZD", "RODZAJ", "NAZWA", "OPIS", "UWAGI", "NUMER", "LICZTERM"}),
           rows);
}

// Records what is fitted to a vehicle together with the counter reading on the day of fitting,
// taken from the simulated year.
void SampleCompany::writeEquipment() {
    struct Item {
        const char* registration;
        int fittedIn;
        int validIn;
        const char* kind;
        const char* description;
    };
    const Item items[] = {
        {"WA 5287K", -360, 6, "Gaśnica", "Gaśnica proszkowa 1 kg, legalizacja roczna"},
        {"WA 5287K", -360, 185, "Apteczka", "Apteczka samochodowa DIN 13164"},
        {"WA 7310F", -300, 65, "Gaśnica", "Gaśnica proszkowa 1 kg"},
        {"WX 4812L", -2900, 750, "Butla LPG", "Zbiornik toroidalny 48 l"},
        {"WX 4812L", -200, 165, "Gaśnica", "Gaśnica proszkowa 1 kg"},
        {"WE 6104M", -700, 0, "Nawigacja GPS", "Nawigacja z mapą Europy, aktualizacje roczne"},
        {"WE 6104M", -250, 115, "Gaśnica", "Gaśnica proszkowa 2 kg"},
        {"WPI 27HT", -1900, 25, "Tachograf cyfrowy", "Tachograf cyfrowy, legalizacja co 2 lata"},
        {"WPI 27HT", -330, 35, "Gaśnica", "Dwie gaśnice proszkowe 6 kg (ADR)"},
        {"WPI 27HT", -800, 0, "Łańcuchy śniegowe", "Łańcuchy na oś napędową"},
        {"WPI 27HT", -400, 0, "Radio CB", "Radio CB z anteną magnetyczną"},
        {"WPI 58KX", -180, 185, "Gaśnica", "Gaśnica proszkowa 6 kg"},
        {"WE 6104M", 0, 730, "Apteczka", "Apteczka samochodowa DIN 13164"},
    };
    QList<QVariantList> rows;
    for (const Item& e : items) {
        const int v = vehicleIndexOf(e.registration);
        // Maps an offset to a day index: -360 gives 5, and 0 gives 365, today. Items fitted before
        // the simulated year, such as the one at -2900, are clamped to index 0 and get its oldest
        // reading. Offsets must not be positive, because counterAt does not check its range.
        const int index = std::max(0, DaysSimulated + e.fittedIn);
        rows << QVariantList{day(e.fittedIn), e.validIn == 0 ? 0 : day(e.validIn),
                             vehicleId(v),    years_[v].counterAt(index),
                             s(e.kind),       s(e.description),
                             s(""),           0.0};
    }
    insert("wyposazenie.DB",
           names({"DATA", "TERMIN", "IDPOJAZD", "LICZNIK", "RODZAJ", "OPIS", "UWAGI", "LICZTERM"}), rows);
}

// Both offsets are plain dates here, so 0 and 0 describe an appointment today and not a missing
// date. Several entries repeat deadlines found elsewhere, such as the machine inspection in 40
// days or at 6500 hours, which the fleet list also holds.
void SampleCompany::writeSchedule() {
    struct Entry {
        int fromIn;
        int toIn;
        const char* kind;
        const char* registration; // "" for none
        const char* remindBy;     // "O": from the start date, "D": from the end date
        const char* person;
        const char* contractor;
        const char* description;
        double odometer;
    };
    const Entry entries[] = {
        {-720, 10, "Badania lekarskie kierowcy", "", "D", "P005", "", "Badania lekarskie i psychotechniczne",
         0},
        {-1400, 95, "Szkolenie okresowe kierowcy", "", "D", "P005", "",
         "Kwalifikacja wstępna - szkolenie okresowe", 0},
        {-705, 25, "Legalizacja tachografu", "WPI 27HT", "D", "", "Serwis Tacho-Radom",
         "Legalizacja okresowa", 0},
        {0, 0, "Spotkanie z klientem", "", "O", "P002", "Budimex-Mazowsze Sp. z o.o.",
         "Negocjacje umowy na transport", 0},
        {14, 16, "Wymiana opon", "WA 5287K", "O", "P001", "Wulkanizacja Piaseczno", "Wymiana sezonowa", 0},
        {-320, 40, "Przegląd techniczny", "WPI 58KX", "D", "P006", "Serwis maszyn budowlanych",
         "Przegląd okresowy", 6500},
        {-830, 270, "Rozliczenie leasingu", "WA 7310F", "D", "P007", "", "Wykup lub zwrot pojazdu", 0},
        {-225, 140, "Ubezpieczenie OC", "WE 6104M", "D", "P007", "", "Odnowienie polisy OC/AC", 0},
    };
    QList<QVariantList> rows;
    for (const Entry& e : entries) {
        // An entry without a vehicle has an empty registration, not a null pointer, since the
        // first character is read. It is stored as 0 without a lookup, which would throw for an
        // empty text.
        const qint64 vehicle = *e.registration ? vehicleId(vehicleIndexOf(e.registration)) : 0;
        rows << QVariantList{day(e.fromIn), day(e.toIn),     kod("RTERM", e.kind), vehicle,   s(e.remindBy),
                             s(e.person),   s(e.contractor), s(e.description),     e.odometer};
    }
    insert("terminy.DB",
           names({"DATAOD", "DATADO", "RODZAJTERMINU", "IDPOJAZDU", "SPRODDO", "NREW", "KONTRAHENT", "OPIS",
                  "LICZTERM"}),
           rows);
}

// The net price is for the whole set and is not multiplied by the count. The change of the first
// set is due in 14 days, the day the tyre appointment in writeSchedule starts.
void SampleCompany::writeTyres() {
    struct TyreSet {
        const char* registration;
        int count;
        const char* kind;
        const char* size;
        double maxDistance;
        int boughtIn;
        double net;
        int changeIn;
        const char* make;
        const char* tread;
        const char* features;
        const char* document;
        bool inStore;
    };
    const TyreSet sets[] = {
        {"WA 5287K", 4, "Letnie", "205/55 R16", 60000, -700, 1520.00, 14, "Michelin Primacy 4", "5,5 mm",
         "91V, niski opór toczenia", "FV 118/04/OP", false},
        {"WA 5287K", 4, "Zimowe", "205/55 R16", 50000, -520, 1390.00, 180, "Dębica Frigo HP2", "6 mm",
         "91H, 3PMSF", "FV 702/10/OP", true},
        {"WA 7310F", 4, "Całoroczne", "205/55 R16", 55000, -400, 1610.00, 0, "Goodyear Vector 4Seasons",
         "6,5 mm", "94V XL", "FV 233/03/OP", false},
        {"WE 6104M", 4, "Letnie", "215/65 R16C", 70000, -380, 1980.00, 165, "Continental VanContact Eco",
         "7 mm", "109/107T", "FV 310/04/OP", false},
        {"WE 6104M", 4, "Zimowe", "215/65 R16C", 60000, -560, 1850.00, 200, "Nokian WR C3", "6 mm",
         "109/107R", "FV 805/11/OP", true},
        {"WPI 27HT", 2, "Całoroczne", "385/65 R22.5", 150000, -240, 3900.00, 0, "Bridgestone R-Steer 002",
         "12 mm", "Oś kierowana", "FV 077/06/OP", false},
        {"WPI 27HT", 4, "Całoroczne", "315/70 R22.5", 200000, -600, 6400.00, 0, "Michelin X MultiWay 3D XDE",
         "11 mm", "Oś napędowa, bieżnikowalne", "FV 612/08/OP", false},
        {"WX 4812L", 4, "Całoroczne", "205/55 R16", 50000, 0, 1480.00, 0, "Kleber Quadraxer 3", "7 mm",
         "91H, 3PMSF", "FV 941/12/OP", false},
    };
    QList<QVariantList> rows;
    int number = 0;
    for (const TyreSet& t : sets) {
        // The tax is rounded before it is added, so the stored net and tax add up to the stored
        // gross: 1520.00 gives 349.60 and 1869.60.
        const double vat = round2(t.net * 0.23);
        // Inventory numbers follow the table order from OP/001, so a set inserted in the middle
        // renumbers those after it. A change offset of 0 is stored as no date, while a purchase
        // offset of 0 is today. The store flag sets two columns together, the mark T and the shelf
        // text; both are empty for a set that is not in store.
        rows << QVariantList{double(t.count),
                             kod("RODOP", t.kind),
                             kod("ROZOP", t.size),
                             t.maxDistance,
                             vehicleId(vehicleIndexOf(t.registration)),
                             day(t.boughtIn),
                             t.net,
                             vat,
                             round2(t.net + vat),
                             t.changeIn == 0 ? 0 : day(t.changeIn),
                             QStringLiteral("OP/%1").arg(++number, 3, 10, QLatin1Char('0')),
                             s(t.make),
                             s(t.tread),
                             s(t.features),
                             s(t.document),
                             s(t.inStore ? "T" : ""),
                             s(t.inStore ? "Przechowalnia w magazynie, regał 3" : ""),
                             0.0};
    }
    insert("opony.DB",
           names({"ILOSC", "RODZAJ", "ROZMIAR", "PRZEBMAX", "IDPOJAZDU", "DATAZAKUPU", "NETTO", "VAT",
                  "BRUTTO", "DATAWYMIANY", "NREWID", "MARKA", "BIEZNIK", "CECHY", "NRDOKUMENTU", "MAGAZYN",
                  "INNE", "LICZTERM"}),
           rows);
}

// Three items are at or below the quantity that reminds.
void SampleCompany::writeStock() {
    struct Item {
        const char* name;
        double quantity;
        double remindAt;
        const char* remarks;
    };
    // Quantities are in the unit the item name implies, litres for the engine oil and pieces for
    // the bulbs, and remindAt uses the same unit. The brake pads, at 2 against 1, would join the
    // items that remind if their limit rose to 2.
    const Item items[] = {
        {"Olej silnikowy 5W-30 (litry)", 4, 10, "Castrol Edge, kanister 5 l"},
        {"Filtr oleju Skoda Octavia 1.5 TSI", 1, 2, ""},
        {"Żarówka H7 12 V", 6, 4, ""},
        {"Płyn do spryskiwaczy zimowy 5 l", 2, 5, "Przed sezonem zimowym zamówić 20 szt."},
        {"AdBlue 10 l", 12, 5, "Do ciągnika Volvo FH"},
        {"Pióra wycieraczek 600 mm", 3, 2, ""},
        {"Klocki hamulcowe Renault Master (przód)", 2, 1, ""},
        {"Butla LPG 11 kg do wózka", 4, 2, "Wymiana w punkcie przy ul. Kieleckiej"},
    };
    QList<QVariantList> rows;
    // Stock rows carry no date and no vehicle key, so this register depends neither on today nor
    // on the vehicle records.
    for (const Item& i : items)
        rows << QVariantList{s(i.name), i.quantity, i.remindAt, s(i.remarks)};
    insert("magazyn.DB", names({"CZESC", "ILOSC", "PRZYPOMNIJ", "UWAGI"}), rows);
}

} // namespace sample
