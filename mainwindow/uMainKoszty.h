#pragma once

// The cost register's editor steps: the cost dialog filled from its defaults or from the record another
// register hands over, and the follow-on into repairs, the fuel logs and tyres.

#include <QString>
#include <QVariant>

class TfMain;
struct TrecordEditor;

extern const TrecordEditor CostEditor;

// The lookups of the costs page's own filters, before its list opens (the road cards' first read just after).
void ShowCostPageLookups(TfMain& Main);

// What a saved repair, damage, tyre set or fuel-log entry hands to the cost it starts, set before its
// follow-on to the costs page: the texts and keys of its own dialog, empty for what it has not. The next
// add of a cost takes it and clears it.
struct TcostPrefill {
    QString Date = {};
    QVariant Vehicle = QString(); // IDPOJAZD
    QString Name = {};
    QString Document = {};
    QString Net = {};
    QString Vat = {};
    QString Gross = {};
    QString Remarks = {};
    QString Odometer = {};
    QVariant Driver = QString(); // NREW
    QString Fuel = {};
};
extern TcostPrefill CostPrefill;
