// The record commands of the vehicles, the rate sets and the company data, and the two pages of the
// dictionaries section that belong to them.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "editors/uEditorBase.h"
#include "editors/uFirma.h"
#include "editors/uPojazdy.h"
#include "editors/uStawki.h"
#include "mainwindow/uRecordColumns.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Host.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <algorithm>

namespace {

const QString VehicleTaken = QStringLiteral("Istnieje już pojazd o podanym numerze rejestracyjnym");
const QString RateSetTaken = QStringLiteral("Istnieje już definicja stawek na podaną datę");

// The text columns of pojazdy.DB, each filled from the control of the same name with "f" before it.
const char* const VehicleTexts[] = {"NRREJ", "POPRZNRREJ", "MARKA",   "SERIADREJ", "NRSILNIKA", "NRNADWOZIA",
                                    "NREW",  "NRPOLOC",    "NRPOLAC", "UWAGI",     "NREWID"};

// A column of pojazdy.DB and the control of the vehicle dialog that holds it.
template <class Control> struct Tcolumn {
    const char* Column;
    Control* TfPojazdy::*Field;
};
const Tcolumn<ui::MaskedDateEdit> VehicleDates[] = {{"DATAOC", &TfPojazdy::fDATAOC},
                                                    {"DATAAC", &TfPojazdy::fDATAAC},
                                                    {"DATAPRZE", &TfPojazdy::fDATAPRZE},
                                                    {"DATAPRZEGW", &TfPojazdy::fDATAPRZEGW},
                                                    {"DATATACHO", &TfPojazdy::fDATATACHO}};
const Tcolumn<ui::NumberEdit> VehicleNumbers[] = {{"STAWKA", &TfPojazdy::fSTAWKA},
                                                  {"NORMAOD", &TfPojazdy::fNORMAOD},
                                                  {"NORMADO", &TfPojazdy::fNORMADO},
                                                  {"LICZPRZEG", &TfPojazdy::fLICZPRZEG},
                                                  {"LICZGWAR", &TfPojazdy::fLICZGWAR}};

QString Column(const char* Name) {
    return QString::fromLatin1(Name);
}

QString TextControlValue(const TfPojazdy& Dialog, const char* Name) {
    const QString control = QLatin1Char('f') + Column(Name);
    if (auto* combo = Dialog.findChild<QComboBox*>(control))
        return combo->currentText();
    return Dialog.findChild<QLineEdit*>(control)->text();
}

void SetTextControl(TfPojazdy& Dialog, const char* Name, const QString& Value) {
    const QString control = QLatin1Char('f') + Column(Name);
    if (auto* combo = Dialog.findChild<QComboBox*>(control))
        combo->setEditText(Value);
    else
        Dialog.findChild<QLineEdit*>(control)->setText(Value);
}

// The lookups the vehicle dialog shows, and its owner list: the company shown in the window, then every
// person in the order of the driver lookup. A failure ends the list where it is.
void PrepareVehicleDialog(const QString& CompanyName) {
    myDataBase->RefreshVehicleKindLookup();
    myDataBase->RefreshDriverLookup();
    myDataBase->RefreshFleetLookup();
    QComboBox* owners = fPojazdy->fNREW;
    owners->clear();
    if (IsNotBlank(CompanyName))
        owners->addItem(CompanyName);
    engine::Query& persons = myDataBase->DBFKiero;
    try {
        if (persons.active()) {
            const int name = persons.fieldByName(QStringLiteral("NAZWISKO")).index();
            for (int row = 0; row < persons.recordCount(); ++row)
                owners->addItem(persons.value(row, name).toString());
        }
    } catch (const engine::EngineError&) {
    }
}

qint64 WholeNumber(const QString& Text, bool* Ok = nullptr) {
    return Text.trimmed().toLongLong(Ok);
}

void FillVehicleStatement(TwriteStatement& Statement) {
    const TfPojazdy& dialog = *fPojazdy;
    for (const char* name : VehicleTexts)
        Statement.SetText(Column(name), TextControlValue(dialog, name));
    SetKeyColumn(Statement, QStringLiteral("RODZAJ"), *dialog.fRODZAJ, 0);
    Statement.SetInt(QStringLiteral("POJEMNOSC"), WholeNumber(dialog.fPOJEMNOSC->text()));
    // A blank year is stored as 0.
    Statement.SetInt(QStringLiteral("ROCZNIK"), WholeNumber(dialog.fROCZNIK->currentText()));
    SetTextKeyColumn(Statement, QStringLiteral("IDKIEROWCY"), *dialog.fIDKIEROWCY);
    for (const auto& date : VehicleDates)
        SetDateColumn(Statement, Column(date.Column), *(dialog.*date.Field));
    for (const auto& number : VehicleNumbers)
        SetNumberColumn(Statement, Column(number.Column), *(dialog.*number.Field));
    bool integer = false;
    const qint64 position = WholeNumber(dialog.fLP->text(), &integer);
    if (integer)
        Statement.SetInt(QStringLiteral("LP"), position);
    else
        Statement.SetNull(QStringLiteral("LP"));
    SetKeyColumn(Statement, QStringLiteral("NRFLOTY"), *dialog.fNRFLOTY, std::nullopt);
    Statement.SetInt(QStringLiteral("STATUS"), std::max(0, dialog.fSTATUS->currentIndex()));
}

// The rate fields in the order of the statement's columns LW900, GT900, MOTOCYKL, MOTOROWER, RDPOJ5 to
// RDPOJ20.
QList<QPair<QString, ui::NumberEdit*>> RateFields() {
    QList<QPair<QString, ui::NumberEdit*>> fields{{QStringLiteral("LW900"), fStawki->FLW900},
                                                  {QStringLiteral("GT900"), fStawki->FGT900},
                                                  {QStringLiteral("MOTOCYKL"), fStawki->FMotocykl},
                                                  {QStringLiteral("MOTOROWER"), fStawki->FMotorower}};
    for (int kind = TfStawki::FirstOwnKind; kind <= TfStawki::LastOwnKind; ++kind)
        fields.append({QStringLiteral("RDPOJ") + QString::number(kind), fStawki->rodz(kind)});
    return fields;
}

int RateSetDate() {
    return DateTextToInt(fStawki->FDataOd->text(), true);
}

void FillRateSetStatement(TwriteStatement& Statement) {
    Statement.SetInt(QStringLiteral("DATAOD"), RateSetDate());
    for (const auto& [column, field] : RateFields())
        SetNumberColumn(Statement, column, *field);
}

// The vehicle kinds of the dictionary name the rate columns of the grid and the labels of the dialog:
// kinds 3 and 4 by their keys, the kinds from 5 on by the column number in UZUP1.
void NameRateColumns(ui::DBGrid* Grid) {
    engine::Query& query = myDataBase->mySQL;
    const QString table = DictionaryTableName();
    try {
        for (const auto& [key, label] : {std::pair{3, fStawki->Motocykl}, {4, fStawki->Motorower}}) {
            query.close();
            query.setSql(QStringLiteral("SELECT OPIS FROM ") + table +
                         QStringLiteral(" WHERE IDSLOWNIK = 'RDPOJ' AND KOD = ") + QString::number(key));
            query.open();
            if (!query.isEmpty()) {
                const QString name = query.field(0).asString();
                Grid->setColumnTitle(key, name);
                label->setText(name);
            }
        }
        query.close();
        query.setSql(QStringLiteral("SELECT OPIS,UZUP1 FROM ") + table +
                     QStringLiteral(" WHERE IDSLOWNIK = 'RDPOJ' AND KOD > 4 ORDER BY UZUP1"));
        query.open();
        for (; !query.eof(); query.next()) {
            bool number = false;
            const int column = query.field(1).asString().trimmed().toInt(&number);
            if (!number || column < TfStawki::FirstOwnKind || column > TfStawki::LastOwnKind)
                continue;
            const QString name = query.field(0).asString();
            Grid->setColumnTitle(column, name);
            fStawki->lab(column)->setText(name);
        }
        query.close();
    } catch (const engine::EngineError& e) {
        query.close();
        ShowDatabaseError(e.message(), true, 3102);
    }
}

} // namespace

// --- vehicles

void TfMain::LoadVehicleDialog() {
    PrepareVehicleDialog(lFirma->text());
    engine::Query& list = myDataBase->DBFpojazdy;
    const auto field = [&list](const char* Name) -> engine::Field& { return list.fieldByName(Column(Name)); };
    TfPojazdy& dialog = *fPojazdy;
    const TeditorBase::TfillScope filling(dialog);
    for (const char* name : VehicleTexts)
        SetTextControl(dialog, name, field(name).asString());
    dialog.fLP->setText(field("LP").asString());
    dialog.fPOJEMNOSC->setText(field("POJEMNOSC").asString());
    const qint64 status = field("STATUS").isNull() ? 0 : field("STATUS").asInteger();
    dialog.fSTATUS->setCurrentIndex(status >= 0 && status < dialog.fSTATUS->count() ? int(status) : 0);
    dialog.fNRFLOTY->setKeyValue(field("NRFLOTY").value());
    dialog.fRODZAJ->setKeyValue(field("RODZAJ").value());
    const qint64 year = field("ROCZNIK").asInteger();
    dialog.fROCZNIK->setEditText(year > 0 ? QString::number(year) : QString());
    dialog.fIDKIEROWCY->setKeyValue(field("IDKIEROWCY").asString());
    for (const auto& date : VehicleDates)
        ShowDate(*(dialog.*date.Field), field(date.Column));
    for (const auto& number : VehicleNumbers)
        ShowNumber(*(dialog.*number.Field), field(number.Column));
}

void TfMain::AddVehicle() {
    if (TakeAddMode().Copy) {
        LoadVehicleDialog();
    } else {
        PrepareVehicleDialog(lFirma->text());
        TfPojazdy& dialog = *fPojazdy;
        const TeditorBase::TfillScope filling(dialog);
        for (const char* name : VehicleTexts)
            SetTextControl(dialog, name, QString());
        for (QLineEdit* text : {static_cast<QLineEdit*>(dialog.fLP), dialog.fPOJEMNOSC})
            text->clear();
        dialog.fROCZNIK->setEditText(QString());
        for (const auto& date : VehicleDates)
            (dialog.*date.Field)->clear();
        for (const auto& number : VehicleNumbers)
            (dialog.*number.Field)->setText(QStringLiteral("0"));
        dialog.fSTATUS->setCurrentIndex(0);
        dialog.fNRFLOTY->setKeyValue(0);
        dialog.fRODZAJ->setKeyValue(1);
        dialog.fIDKIEROWCY->setKeyValue(QString());
    }
    const auto taken = [] {
        return myDataBase->RecordExistsText(fPojazdy->fNRREJ->text(), QStringLiteral("pojazdy"),
                                            QStringLiteral("NRREJ"));
    };
    if (!ShowRecordDialog(*fPojazdy, taken, VehicleTaken))
        return;
    WriteRecord(myDataBase->DBFInsertPojazdy, FillVehicleStatement, 4, [this](qint64 Key) {
        myDataBase->OpenVehicleList();
        // Every list shows all vehicles again, the new one among them.
        {
            const QSignalBlocker quiet(CBPojazd);
            CBPojazd->setCurrentIndex(0);
        }
        ReloadVehicleFilter();
        myDataBase->LocateVehicle(QString::number(Key));
    });
}

void TfMain::EditVehicle() {
    LoadVehicleDialog();
    engine::Query& list = myDataBase->DBFpojazdy;
    const QString registration = list.fieldByName(QStringLiteral("NRREJ")).asString();
    const qint64 key = list.fieldByName(QStringLiteral("IDPOJAZD")).asInteger();
    const auto taken = [registration] {
        const QString typed = fPojazdy->fNRREJ->text();
        return typed != registration &&
               myDataBase->RecordExistsText(typed, QStringLiteral("pojazdy"), QStringLiteral("NRREJ"));
    };
    if (!ShowRecordDialog(*fPojazdy, taken, VehicleTaken))
        return;
    WriteRecord(
        myDataBase->DBFUpdatePojazdy,
        [key](TwriteStatement& Statement) {
            FillVehicleStatement(Statement);
            Statement.SetKeyInt(QStringLiteral("IDPOJAZD"), key);
        },
        10,
        [this, key](qint64) {
            myDataBase->OpenVehicleList();
            ReloadVehicleFilter();
            myDataBase->LocateVehicle(QString::number(key));
        });
}

// --- rate sets

void TfMain::LoadRateSetDialog() {
    engine::Query& list = myDataBase->DBFStawki;
    ShowDate(*fStawki->FDataOd, list.fieldByName(QStringLiteral("DATAOD")));
    for (const auto& [column, field] : RateFields()) {
        const engine::Field* value = list.findField(column);
        // Tables older than the own kinds have no RDPOJ columns.
        field->setText(
            value ? ui::NumberEdit::format(value->asFloat(), field->decimals(), field->decimalSeparator())
                  : ui::NumberEdit::format(0, field->decimals(), field->decimalSeparator()));
    }
}

void TfMain::AddRateSet() {
    if (TakeAddMode().Copy) {
        LoadRateSetDialog();
    } else {
        fStawki->FDataOd->clear();
        for (const auto& [column, field] : RateFields())
            field->clear();
    }
    const auto taken = [] {
        return myDataBase->RecordExistsInt(RateSetDate(), QStringLiteral("stawki"), QStringLiteral("DATAOD"));
    };
    if (!ShowRecordDialog(*fStawki, taken, RateSetTaken))
        return;
    const int date = RateSetDate();
    WriteRecord(myDataBase->DBFInsertStawki, FillRateSetStatement, 5, [date](qint64) {
        myDataBase->OpenRateList();
        myDataBase->LocateRateSet(date);
    });
}

void TfMain::EditRateSet() {
    LoadRateSetDialog();
    const int oldDate = int(myDataBase->DBFStawki.fieldByName(QStringLiteral("DATAOD")).asInteger());
    const auto taken = [oldDate] {
        const int date = RateSetDate();
        return date != oldDate &&
               myDataBase->RecordExistsInt(date, QStringLiteral("stawki"), QStringLiteral("DATAOD"));
    };
    if (!ShowRecordDialog(*fStawki, taken, RateSetTaken))
        return;
    const int date = RateSetDate();
    WriteRecord(
        myDataBase->DBFUpdateStawki,
        [oldDate](TwriteStatement& Statement) {
            FillRateSetStatement(Statement);
            Statement.SetKeyInt(QStringLiteral("DATAOD"), oldDate);
        },
        11,
        [date](qint64) {
            myDataBase->OpenRateList();
            myDataBase->LocateRateSet(date);
        });
}

void TfMain::SBStawkiClick() {
    NameRateColumns(stawkiGrid);
    OpenListPage(SBStawki, SlStawki, stawkiGrid, 21, [] { myDataBase->OpenRateList(); });
}

// --- company data

void TfMain::SBDaneFirmyClick() {
    HighlightNavButton(SBDaneFirmy);
    SlZakladki->setCurrentWidget(SlDaneFirmy);

    engine::Query& query = myDataBase->mySQL;
    const QString table = QStringLiteral("firma.DB");
    const QString companyId = QString::number(TmyDataBase::CurrentCompanyId);
    const auto read = [&] {
        query.close();
        query.setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE IDFIRMA = ") +
                     companyId);
        query.open();
    };
    try {
        read();
    } catch (const engine::EngineError& e) {
        query.close();
        ShowDatabaseError(e.message(), true, 2);
        return;
    }
    if (query.isEmpty()) {
        try {
            query.close();
            query.setSql(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (IDFIRMA) VALUES(") +
                         companyId + QLatin1Char(')'));
            query.execSql();
            read();
        } catch (const engine::EngineError& e) {
            query.close();
            ShowDatabaseError(e.message(), true, 500);
            return;
        }
    }
    try {
        for (const auto& [column, field] : fFirma->ColumnFields())
            field->setText(query.isEmpty() ? QString() : query.fieldByName(column).asString());
        query.close();
    } catch (const engine::EngineError& e) {
        query.close();
        ShowDatabaseError(e.message(), true, 2);
    }

    if (TmyDataBase::UserRights[23]) {
        const bool accepted = ShowRecordDialog(*fFirma);
        SBSlownikiClick();
        if (!accepted)
            return;
        WriteRecord(
            myDataBase->DBFUpdateFirma,
            [](TwriteStatement& Statement) {
                for (const auto& [column, field] : fFirma->ColumnFields())
                    Statement.SetText(column, field->text());
                Statement.SetKeyInt(QStringLiteral("IDFIRMA"), TmyDataBase::CurrentCompanyId);
            },
            3, [this](qint64) { ShowCompanyName(); });
    } else {
        SetDialogEditable(*fFirma, false);
        ui::host().execModal(*fFirma);
        SetDialogEditable(*fFirma, true);
        SBSlownikiClick();
    }
}
