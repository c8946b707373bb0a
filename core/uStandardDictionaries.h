#pragma once

#include "core/uTabele.h"

#include <QList>
#include <QString>

// One entry of slowniki.DB as every new company starts with it.
struct StandardDictionaryEntry {
    int kod;       // fixed key of the vehicle kinds (kinds 1 to 20 are KOD 1 to 20); 0 lets the table give it
    QString code;  // IDSLOWNIK
    QString text;  // OPIS
    QString extra; // UZUP1
    LayoutVersion since;
};

// The dictionaries of a new company, vehicle kinds first, in the order they are written.
const QList<StandardDictionaryEntry>& StandardDictionaries();
