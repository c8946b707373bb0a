/*
 * A fixed list of town pairs is turned into rows for the distance table. Each pair stands in the
 * list once, and DistanceRows writes it out in both directions, so the list stays short and the
 * two directions cannot differ.
 */
#include "DistanceTable.h"

#include <QString>

namespace {

struct Pair {
    const char* from;
    const char* to;
    int km;
};

// Add a new pair in one order only; listing it the other way round as well would produce both of
// its rows twice. Nothing is worked out from other pairs: Siedlce is listed with Warszawa alone,
// so it gets no row with any other town.
const Pair pairs[] = {
    {"Warszawa", "Kraków", 295},
    {"Warszawa", "Łódź", 135},
    {"Warszawa", "Wrocław", 345},
    {"Warszawa", "Poznań", 310},
    {"Warszawa", "Gdańsk", 340},
    {"Warszawa", "Szczecin", 565},
    {"Warszawa", "Lublin", 170},
    {"Warszawa", "Białystok", 200},
    {"Warszawa", "Katowice", 295},
    {"Warszawa", "Radom", 104},
    {"Warszawa", "Kielce", 180},
    {"Warszawa", "Rzeszów", 305},
    {"Warszawa", "Olsztyn", 215},
    {"Warszawa", "Bydgoszcz", 300},
    {"Warszawa", "Toruń", 260},
    {"Warszawa", "Płock", 115},
    {"Warszawa", "Siedlce", 95},
    {"Warszawa", "Piaseczno", 21},
    {"Warszawa", "Częstochowa", 225},
    {"Warszawa", "Grójec", 45},
    {"Warszawa", "Pruszków", 17},
    {"Warszawa", "Legionowo", 25},
    {"Warszawa", "Mińsk Mazowiecki", 40},
    {"Kraków", "Katowice", 80},
    {"Kraków", "Wrocław", 270},
    {"Kraków", "Rzeszów", 165},
    {"Kraków", "Kielce", 115},
    {"Kraków", "Łódź", 270},
    {"Kraków", "Lublin", 315},
    {"Kraków", "Tarnów", 85},
    {"Łódź", "Poznań", 215},
    {"Łódź", "Wrocław", 220},
    {"Łódź", "Katowice", 200},
    {"Łódź", "Gdańsk", 340},
    {"Łódź", "Kielce", 145},
    {"Łódź", "Częstochowa", 125},
    {"Poznań", "Wrocław", 180},
    {"Poznań", "Szczecin", 240},
    {"Poznań", "Gdańsk", 300},
    {"Poznań", "Bydgoszcz", 130},
    {"Gdańsk", "Bydgoszcz", 165},
    {"Gdańsk", "Olsztyn", 170},
    {"Gdańsk", "Szczecin", 350},
    {"Gdańsk", "Toruń", 180},
    {"Wrocław", "Katowice", 200},
    {"Wrocław", "Opole", 95},
    {"Wrocław", "Szczecin", 370},
    {"Katowice", "Częstochowa", 75},
    {"Katowice", "Opole", 115},
    {"Katowice", "Kielce", 155},
    {"Lublin", "Rzeszów", 170},
    {"Lublin", "Radom", 110},
    {"Lublin", "Białystok", 255},
    {"Lublin", "Kielce", 160},
    {"Radom", "Kielce", 82},
    {"Radom", "Łódź", 145},
    {"Radom", "Kraków", 190},
    {"Białystok", "Olsztyn", 220},
    {"Bydgoszcz", "Toruń", 50},
    {"Toruń", "Olsztyn", 170},
    {"Opole", "Częstochowa", 100},
    {"Piaseczno", "Radom", 85},
    {"Piaseczno", "Grójec", 25},
    {"Grójec", "Radom", 60},
};

} // namespace

// The values stand in the order M1, M2, KM, which must match the column names given when the rows
// are inserted. The result has twice as many rows as the list has pairs.
QList<QVariantList> DistanceRows() {
    QList<QVariantList> rows;
    for (const Pair& p : pairs) {
        // The names are decoded as UTF-8 to keep the Polish letters, and the cast makes the
        // variant hold a double instead of an int. Warszawa and Radom with 104 km give one row
        // from Warszawa to Radom and one back, both with 104.
        rows << QVariantList{QString::fromUtf8(p.from), QString::fromUtf8(p.to), double(p.km)};
        rows << QVariantList{QString::fromUtf8(p.to), QString::fromUtf8(p.from), double(p.km)};
    }
    return rows;
}
