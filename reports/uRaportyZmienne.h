#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class TDMRaporty;

// One variable a report answers before the shared ones: how its value is made and the running sum (1 to
// 6, 0 for none) that its printed value adds to.
struct TReportVariable {
    QString Name;
    std::function<QString(TDMRaporty&)> Value;
    int Sum = 0;
};
using TReportChain = std::vector<TReportVariable>;

// The own variables of every report component; a component missing here answers only the shared ones.
const std::vector<std::pair<report::Report TDMRaporty::*, TReportChain>>& ReportChains();

// The number a printed value stands for (system decimal separator); false for a text that is none.
bool ReadPrintedNumber(const QString& Text, double& Value);
