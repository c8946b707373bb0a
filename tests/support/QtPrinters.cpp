/*
 * Prints texts in quotes, so an empty one still shows, and dates in ISO form.
 */
#include "support/QtPrinters.h"

#include <QDate>
#include <ostream>

void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}

void PrintTo(const QDate& Date, std::ostream* Out) {
    *Out << Date.toString(Qt::ISODate).toStdString();
}
