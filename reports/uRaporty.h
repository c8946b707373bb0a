#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
namespace ui {
class DBLookupComboBox;
class MaskedDateEdit;
} // namespace ui

// The controls of the main window's reports page that the variables read; the main window hands
// them over once it has made them. A control not handed over prints empty.
struct TReportPageControls {
    QLabel* lFirma = nullptr;
    ui::DBLookupComboBox* fIDKIEROWCY = nullptr;
    ui::DBLookupComboBox* fIDKARTY = nullptr;
    QCheckBox* dataNaRaporcie = nullptr;
    ui::MaskedDateEdit* dataRap = nullptr;
    // Read by single reports: the fuel kind of the fuel logs, the order text, the cost-centre choice.
    QComboBox* rodzajPaliwaRaport = nullptr;
    QPlainTextEdit* rapZlecTresc = nullptr;
    QCheckBox* filtrRaportIsCk = nullptr;
    ui::DBLookupComboBox* filtrRaportCk = nullptr;
};

// The program's side of every printed list: the report components the report commands load templates
// into, the user data sets that walk the data module's list queries as they stand, the page counter, the
// running sums and the variables every template shares.
class TDMRaporty {
public:
    TDMRaporty();
    TDMRaporty(const TDMRaporty&) = delete;
    TDMRaporty& operator=(const TDMRaporty&) = delete;

    report::Report frReport1, frReport2, frReport3, frReport4, frReport5, frReport6, frReport7, frReport8,
        frReport9, frReport10, frReport11, frReport12, frReport13, frReport14, frReport15, frReport16,
        frReport17, frReport18, frReport19, frReport20, frReport21, frReport22, frReport23, frReport24,
        frReport25, frReport26, frReport27, frReport28, frReport29, frReport30, frReport31, frReport32,
        frReport33, frReport34, frReport35, frReport36, frReport37, frDrukujPozycje;

    report::UserDataSet frUserDataset1{QStringLiteral("frUserDataset1")};
    report::UserDataSet frUserDataset2{QStringLiteral("frUserDataset2")};
    report::UserDataSet frUserDataset3{QStringLiteral("frUserDataset3")};
    report::UserDataSet frUserDataset4{QStringLiteral("frUserDataset4")};
    report::UserDataSet frUserDataset5{QStringLiteral("frUserDataset5")};
    report::UserDataSet frUserDataset6{QStringLiteral("frUserDataset6")};
    report::UserDataSet frUserDataset7{QStringLiteral("frUserDataset7")};
    report::UserDataSet frUserDataset8{QStringLiteral("frUserDataset8")};
    report::UserDataSet frUserDataset9{QStringLiteral("frUserDataset9")};
    report::UserDataSet frUserDataset10{QStringLiteral("frUserDataset10")};
    report::UserDataSet frUserDataset11{QStringLiteral("frUserDataset11")};
    report::UserDataSet frUserDataset12{QStringLiteral("frUserDataset12")};
    report::UserDataSet frUserDataset13{QStringLiteral("frUserDataset13")};
    report::UserDataSet frUserDataset14{QStringLiteral("frUserDataset14")};
    report::UserDataSet frUserDataset15{QStringLiteral("frUserDataset15")};
    report::UserDataSet frUserDataset16{QStringLiteral("frUserDataset16")};
    report::UserDataSet frUserDataset17{QStringLiteral("frUserDataset17")};
    report::UserDataSet frUserDataset18{QStringLiteral("frUserDataset18")};
    report::UserDataSet frUserDataset19{QStringLiteral("frUserDataset19")};
    report::UserDataSet frUserDataset20{QStringLiteral("frUserDataset20")};
    report::UserDataSet frUserDataset21{QStringLiteral("frUserDataset21")};
    report::UserDataSet frUserDataset22{QStringLiteral("frUserDataset22")};
    report::UserDataSet frUserDataset23{QStringLiteral("frUserDataset23")};
    report::UserDataSet frUserDataset24{QStringLiteral("frUserDataset24")};
    report::UserDataSet frUserDataset25{QStringLiteral("frUserDataset25")};
    report::UserDataSet frUserDataset26{QStringLiteral("frUserDataset26")};
    report::UserDataSet frUserDataset27{QStringLiteral("frUserDataset27")};
    report::UserDataSet frUserDataset32{QStringLiteral("frUserDataset32")};
    report::UserDataSet frUserDataset34{QStringLiteral("frUserDataset34")};
    report::UserDataSet frUserDataset35{QStringLiteral("frUserDataset35")};
    report::UserDataSet frUserDataset36{QStringLiteral("frUserDataset36")};
    report::UserDataSet frUserDataset37{QStringLiteral("frUserDataset37")};

    // The page counter printed as "STRONA": 1 at the first row, one more at every page begin.
    int PageNumber = 0;
    // Slots 1 to 6 (slot 0 unused) of the report being built.
    std::array<double, 7> RunningSums{};
    bool ShowAveragePrice = false;
    QString PrintTitle;
    QString PrintText;
    TReportPageControls MainControls;

    // The variables every template shares; any other name leaves Value empty. Never raises.
    void GetCommonValue(const QString& ParName, QString& Value);
};

extern TDMRaporty* DMRaporty;
