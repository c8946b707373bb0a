#include "support/QtPrinters.h"

#include <ostream>

void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}
