#pragma once

#include <QString>

// The view state of one list: filter fragments (each begins with "AND "), the values that the fragments'
// parameter references stand for, and the sort order.
struct TqueryParam {
    QString VehicleFilter;
    QString PeriodFilter;
    QString ReportFilter;
    QString FuelOnlyFilter;
    QString CostCentreFilter;
    QString RoadCardFilter;
    QString OrderField;
    bool Ascending = true;
    QString VehicleValue; // bound to :VehicleValue
    QString ReportValue;  // bound to :ReportValue
};

// The parts of the dictionary window's statement.
struct TDictionarySql {
    QString Fields;
    QString Table;
    QString Condition;
    QString OrderBy;
};
