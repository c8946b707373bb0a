#pragma once

#include "editors/uEditorBase.h"

// One set of mileage-allowance rates of stawki.DB: the date from which it applies and a rate per
// kilometre for each vehicle kind. The labels of the kinds 3 to 20 take the names of the vehicle kinds
// when the main window opens the rates page. The main window fills it, checks that no other set starts
// on that date and writes the row.
class TfStawki : public TeditorBase {
    Q_OBJECT
public:
    TfStawki();

    static constexpr int FirstOwnKind = 5;
    static constexpr int LastOwnKind = 20;

    ui::MaskedDateEdit* FDataOd;
    ui::NumberEdit* FLW900;
    ui::NumberEdit* FGT900;
    ui::NumberEdit* FMotocykl;
    ui::NumberEdit* FMotorower;
    QLabel* Motocykl;
    QLabel* Motorower;

    // rodz5 to rodz20 and their labels lab5 to lab20.
    ui::NumberEdit* rodz(int Kind) const { return FRodz[Kind - FirstOwnKind]; }
    QLabel* lab(int Kind) const { return FLab[Kind - FirstOwnKind]; }

protected:
    bool SaveChecks() override;

private:
    ui::NumberEdit* AddRate(QGridLayout* Rates, const QString& Name, QLabel* Label, int MaxLength);

    ui::NumberEdit* FRodz[LastOwnKind - FirstOwnKind + 1];
    QLabel* FLab[LastOwnKind - FirstOwnKind + 1];
};

extern TfStawki* fStawki;
