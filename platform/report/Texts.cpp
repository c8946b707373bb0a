/*
 * Keeps the engine's built-in Polish texts and finds the one to show for a Text value. The value
 * serves twice: as the offset of the translation number and as the index into the built-in list,
 * so a replacement from the installed table wins and the built-in text is the fallback.
 */
#include "platform/report/Texts.h"

#include "platform/report/Translation.h"

#include <array>

namespace report {

namespace {

// In the order of Text.
const std::array defaults = {
    "Podgląd wydruku",
    "Cała strona",
    "Szerokość strony",
    "100 %",
    "Powiększ",
    "Pomniejsz",
    "Pierwsza strona",
    "Poprzednia strona",
    "Następna strona",
    "Ostatnia strona",
    "z %1",
    "Znajdź",
    "Znajdź następny",
    "Nie znaleziono tekstu \"%1\".",
    "Drukuj",
    "Zapisz",
    "Otwórz",
    "Pomoc",
    "Zamknij",
    "PgUp, PgDn: poprzednia i następna strona\nHome, End: pierwsza i ostatnia strona\n"
    "Ctrl+kółko myszy, Ctrl++, Ctrl+-: powiększenie\nCtrl+F: znajdź, F3: znajdź następny\n"
    "Ctrl+P: drukuj\nEsc: zamknij podgląd",
    "Przygotowany raport (*.drp)",
    "Błąd",
    "Informacja",
    "Nie można odczytać pliku %1.",
    "%1: to nie jest szablon raportu (błąd JSON w wierszu %2, kolumnie %3: %4).",
    "%1: %2: brak wymaganego pola.",
    "%1: %2: nieznane pole.",
    "%1: %2: oczekiwano: %3.",
    "%1: %2: nieznana wartość \"%3\".",
    "%1: %2: nieznana wersja szablonu %3.",
    "%1: %2: nieznany zbiór danych \"%3\".",
    "%1: %2: obiekt wychodzi poza pasmo.",
    "%1: %2: obiekt wychodzi poza stronę.",
    "%1: %2: pasmo nie mieści się na stronie.",
    "%1: %2: marginesy nie zostawiają miejsca na stronie.",
    "%1: %2: pasmo tego rodzaju może wystąpić tylko raz.",
    "Nie udało się przygotować raportu %1: %2",
    "%1: %2: kolumny nie mieszczą się na szerokości strony.",
    "%1: raport przekracza %2 stron.",
    "%1: to nie jest plik przygotowanego raportu.",
    "Nie można zapisać pliku %1.",
    "Nie udało się wydrukować raportu.",
};
// The array takes its size from its strings, so this ties it to the last enumerator; a value added
// after CannotPrint must be named here instead. It checks the count only: two swapped strings
// would still compile.
static_assert(defaults.size() == size_t(Text::CannotPrint) + 1);

} // namespace

QString text(Text id) {
    // Text::Find is 11, so it is looked up as number 53011 with "Znajdź" as its default. Places
    // such as %1 come back unfilled.
    return translateStr(translationFirstId + int(id), QString::fromUtf8(defaults[size_t(id)]));
}

} // namespace report
