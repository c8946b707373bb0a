#pragma once

#include <QList>
#include <QVariantList>

// The distance table of a new database: road distances in kilometres between Polish towns, each pair in
// both directions (the lookup does not swap the towns). Rows as M1, M2, KM.
QList<QVariantList> DistanceRows();
