/*
 * Builds the list of dictionary entries a new company starts with, as rows for slowniki.DB. One
 * function appends them group by group, each group under its own dictionary code, and the public
 * function builds the list on first use and hands out the same list afterwards. Vehicle kinds
 * bring their own keys, while the other entries carry key 0. Each entry also names the layout
 * version it belongs to, so a reader can leave out those younger than the layout being written.
 */
#include "core/uStandardDictionaries.h"

#include <iterator>

namespace {

using V = LayoutVersion;

// The vehicle kinds must stay in front: an entry with key 0 written before them could be given one
// of the keys 1 to 20 that they claim. The codes are five letters long, which is the full width of
// IDSLOWNIK in the table's layout.
QList<StandardDictionaryEntry> build() {
    QList<StandardDictionaryEntry> d;
    // For the plain entries: key 0 and the original layout. An entry with a fixed key or a later
    // version has to be built by hand, as the vehicle kinds and the last payment kind are. The
    // texts hold Polish letters, hence fromUtf8.
    auto add = [&d](const char* code, const char* text, const char* extra = "") {
        d << StandardDictionaryEntry{0, QString::fromUtf8(code), QString::fromUtf8(text),
                                     QString::fromUtf8(extra), V::Original};
    };

    // Vehicle kinds: 1 and 2 are fixed, 3 and 4 keep their keys, 5 to 20 carry their kind number in UZUP1 and
    // consecutive keys, which is how the rate columns RDPOJ5 to RDPOJ20 find them. The step to 1.0.5 rewrote
    // kinds 5 to 20, so older layouts hold only the first four.
    const char* const firstKinds[] = {"Samochód osobowy", "Samochód ciężarowy", "Motocykl", "Motorower"};
    // Kind 1 takes firstKinds[0] and kind 4 takes firstKinds[3]. UZUP1 stays empty for these four.
    for (int kind = 1; kind <= 4; ++kind)
        d << StandardDictionaryEntry{
            kind, QStringLiteral("RDPOJ"), QString::fromUtf8(firstKinds[kind - 1]), {}, V::Original};
    const char* const namedKinds[] = {"Samochód dostawczy", "Ciągnik siodłowy",  "Naczepa", "Przyczepa",
                                      "Wózek widłowy",      "Maszyna budowlana", "Autobus"};
    // The seven names cover kinds 5 to 11, and the rest get a numbered name that counts from kind
    // 5 as 1: kind 11 is "Autobus", kind 12 becomes "Inne 8" and kind 20 "Inne 16". Adding a name
    // to the list shortens the numbered part by itself.
    for (int kind = 5; kind <= 20; ++kind) {
        const int named = int(std::size(namedKinds));
        const QString text = kind - 5 < named ? QString::fromUtf8(namedKinds[kind - 5])
                                              : QStringLiteral("Inne %1").arg(kind - 4);
        d << StandardDictionaryEntry{kind, QStringLiteral("RDPOJ"), text, QString::number(kind), V::V1_0_5};
    }

    // The same text may stand in several dictionaries: "Przegląd techniczny" is a trip purpose
    // here, a cost kind and a kind of reminder below. These are separate entries told apart by
    // their code, so changing one leaves the others as they are.
    for (const char* purpose : {"Wyjazd służbowy", "Spotkanie z klientem", "Dostawa towaru",
                                "Odbiór materiałów", "Serwis pojazdu", "Szkolenie", "Przegląd techniczny"})
        add("CELWY", purpose);

    // UZUP1 of a cost kind: whether its VAT is booked.
    const char* const costKinds[][2] = {{"Paliwo", "Tak"},
                                        {"Przegląd techniczny", "Tak"},
                                        {"Naprawa", "Tak"},
                                        {"Części zamienne", "Tak"},
                                        {"Opony", "Tak"},
                                        {"Myjnia", "Tak"},
                                        {"Parking", "Tak"},
                                        {"Opłaty drogowe", "Tak"},
                                        {"Leasing", "Tak"},
                                        {"Ubezpieczenie OC", "Nie"},
                                        {"Ubezpieczenie AC", "Nie"},
                                        {"Podatek od środków transportowych", "Nie"},
                                        {"Mandaty", "Nie"}};
    for (const auto& kind : costKinds)
        add("RDWYD", kind[0], kind[1]);

    // UZUP1 of a route: its length in kilometres.
    const char* const routes[][2] = {{"Warszawa - Radom", "104"},  {"Warszawa - Łódź", "135"},
                                     {"Warszawa - Lublin", "170"}, {"Warszawa - Kraków", "295"},
                                     {"Warszawa - Poznań", "310"}, {"Warszawa - Gdańsk", "340"},
                                     {"Radom - Kielce", "82"},     {"Warszawa - Piaseczno", "21"}};
    // The length goes into UZUP1 as text, like every extra value, so it has to be converted before
    // it is used as a number.
    for (const auto& route : routes)
        add("TRASY", route[0], route[1]);

    // VAT rates in per cent, written with two decimals.
    for (const char* rate : {"23.00", "8.00", "5.00", "0.00"})
        add("STVAT", rate);

    for (const char* kind :
         {"Dowód rejestracyjny", "Polisa OC", "Polisa AC", "Karta pojazdu", "Licencja transportowa",
          "Świadectwo homologacji LPG", "Umowa leasingu", "Zaświadczenie o przeglądzie"})
        add("RDDOK", kind);
    for (const char* kind :
         {"Gaśnica", "Apteczka", "Trójkąt ostrzegawczy", "Kamizelka odblaskowa", "Łańcuchy śniegowe",
          "Nawigacja GPS", "Radio CB", "Tachograf cyfrowy", "Butla LPG"})
        add("RDWYP", kind);
    for (const char* kind : {"Przegląd techniczny", "Ubezpieczenie OC", "Badania lekarskie kierowcy",
                             "Szkolenie okresowe kierowcy", "Legalizacja tachografu", "Spotkanie z klientem",
                             "Wymiana opon", "Rozliczenie leasingu"})
        add("RTERM", kind);
    for (const char* kind : {"Transport krajowy", "Transport międzynarodowy", "Usługa dźwigowa (HDS)",
                             "Prace ziemne", "Prace przeładunkowe", "Wynajem z kierowcą"})
        add("RPRAC", kind);
    for (const char* contractor :
         {"Budimex-Mazowsze Sp. z o.o.", "Hurtownia Budowlana Jodła s.c.", "Przedsiębiorstwo Handlowe Wiślan",
          "Gmina Piaseczno", "Logistyka Centralna Sp. z o.o.", "Zakład Usług Komunalnych w Radomiu"})
        add("KONTR", contractor);
    for (const char* kind : {"Letnie", "Zimowe", "Całoroczne"})
        add("RODOP", kind);
    for (const char* size :
         {"195/65 R15", "205/55 R16", "215/65 R16C", "225/45 R17", "315/70 R22.5", "385/65 R22.5"})
        add("ROZOP", size);
    for (const char* kind :
         {"Wymiana oleju i filtrów", "Wymiana klocków i tarcz hamulcowych", "Naprawa zawieszenia",
          "Wymiana rozrządu", "Serwis klimatyzacji", "Diagnostyka komputerowa", "Naprawa instalacji LPG"})
        add("RDNAP", kind);
    for (const char* fleet : {"Flota 1 - Warszawa", "Flota 2 - Radom"})
        add("FLOTA", fleet);
    for (const char* centre : {"CK01 Administracja", "CK02 Handel", "CK03 Transport", "CK04 Budowy"})
        add("CKKOD", centre);
    for (const char* task : {"Zadanie jednorazowe", "Zadanie cykliczne"})
        add("TYPZA", task);
    for (const char* fuel : {"Benzyna Pb95", "Benzyna Pb98", "Olej napędowy ON", "Gaz LPG", "AdBlue"})
        add("RDPAL", fuel);
    for (const char* station : {"Orlen, Warszawa ul. Grochowska", "BP, Warszawa ul. Puławska",
                                "Shell, Radom ul. Kielecka", "Circle K, Piaseczno ul. Okulickiego"})
        add("PMIEJ", station);

    add("RDPLA", "Gotówka");
    add("RDPLA", "Przelew");
    add("RDPLA", "Karta paliwowa");
    // Built by hand because add stamps the original layout, while this fourth payment kind belongs
    // to layout 1.0.5 and later.
    d << StandardDictionaryEntry{
        0, QStringLiteral("RDPLA"), QStringLiteral("Karta płatnicza"), {}, V::V1_0_5};
    return d;
}

} // namespace

const QList<StandardDictionaryEntry>& StandardDictionaries() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const QList<StandardDictionaryEntry> entries = build();
    return entries;
}
