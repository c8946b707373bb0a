#pragma once

#include <QString>

// Gives the text columns of the folder's tables the program's collation in their schema, as the releases
// before 1.0.11 wrote them; the number of tables changed.
int GivePolishCollation(const QString& folder, const QString& password);
