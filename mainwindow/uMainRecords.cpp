// The record commands Add, Copy and Edit: the dispatch by the page in view and the steps that every
// register's add and edit operations share.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uResourceTranslator.h"
#include "editors/uEditorBase.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/Host.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <vector>

namespace {

// A register's list page and its two operations.
struct TrecordPage {
    QWidget* TfMain::*Page;
    engine::Query TmyDataBase::*List;
    int ModifyRight;
    void (TfMain::*Add)();
    void (TfMain::*Edit)();
};

// One line per register whose editor exists, for example
//   {&TfMain::IKoszty, &TmyDataBase::DBFKoszty, 6, &TfMain::AddCost, &TfMain::EditCost},
// Pages without a line (start pages, reports, charts, the library, company data, the timetable, and
// registers still without an editor) run nothing.
const std::vector<TrecordPage> RecordPages = {
    {&TfMain::pojazdy, &TmyDataBase::DBFpojazdy, 2, &TfMain::AddVehicle, &TfMain::EditVehicle},
    {&TfMain::SlStawki, &TmyDataBase::DBFStawki, 21, &TfMain::AddRateSet, &TfMain::EditRateSet},
    {&TfMain::IKoszty, &TmyDataBase::DBFKoszty, 6, &TfMain::AddCost, &TfMain::EditCost},
    {&TfMain::IKartyPaliwowe, &TmyDataBase::DBFKpaliwowe, 16, &TfMain::AddFuelCard, &TfMain::EditFuelCard},
    {&TfMain::slOsobowa, &TmyDataBase::DBFosobowa, 25, &TfMain::AddPerson, &TfMain::EditPerson},
};

const TrecordPage* RecordPageOf(const TfMain& Main, const QWidget* Page) {
    for (const TrecordPage& record : RecordPages)
        if (Main.*record.Page == Page)
            return &record;
    return nullptr;
}

} // namespace

void TfMain::InitRecords() {
    connect(SBDodaj, &QAbstractButton::clicked, this, &TfMain::SBDodajClick);
    connect(SBKopiuj, &QAbstractButton::clicked, this, &TfMain::SBKopiujClick);
    connect(SBEdytuj, &QAbstractButton::clicked, this, &TfMain::SBEdytujClick);
}

void TfMain::SBDodajClick() {
    const TrecordPage* record = RecordPageOf(*this, VisiblePage());
    if (record && TmyDataBase::UserRights[record->ModifyRight])
        (this->*record->Add)();
}

void TfMain::SBKopiujClick() {
    FCopyMode = true;
    SBDodajClick();
    // Also when the page has no add operation to take it.
    FCopyMode = false;
}

void TfMain::SBEdytujClick() {
    if (!SBEdytuj->isEnabled()) {
        SBPodglad->click();
        return;
    }
    const TrecordPage* record = RecordPageOf(*this, VisiblePage());
    if (record && TmyDataBase::UserRights[record->ModifyRight] && !(myDataBase->*record->List).isEmpty())
        (this->*record->Edit)();
}

TfMain::TaddMode TfMain::TakeAddMode() {
    const TaddMode mode{FCopyMode, FCopyMode ? Tprefill::None : FPrefill};
    FCopyMode = false;
    FPrefill = Tprefill::None;
    return mode;
}

bool TfMain::ShowRecordDialog(TeditorBase& Dialog, const std::function<bool()>& KeyTaken,
                              const QString& KeyTakenMessage) {
    for (;;) {
        ui::host().execModal(Dialog);
        if (!Dialog.Accepted)
            return false;
        if (!KeyTaken || !KeyTaken())
            return true;
        infoForm->ShowInfo(Translate(QStringLiteral("Uwaga")), Translate(KeyTakenMessage));
    }
}

void TfMain::WriteRecord(TwriteStatement& Statement, const std::function<void(TwriteStatement&)>& Fill,
                         int Code, const std::function<void(qint64)>& After) {
    try {
        Fill(Statement);
        Statement.Run();
        if (Statement.rowsAffected() == 0) {
            // The row went away meanwhile (another user deleted it): nothing was written.
            ShowDatabaseError(
                Translate(QStringLiteral(
                    "Rekord już nie istnieje (usunął go inny użytkownik); niczego nie zapisano.")),
                true, Code);
            return;
        }
        if (After)
            After(Statement.lastInsertKey());
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e.message(), true, Code);
    }
}

void TfMain::RunFollowOn(Tprefill Prefill, void (TfMain::*OpenPage)(), int Right,
                         const QString& NoRightMessage) {
    if (Right >= 0 && !TmyDataBase::UserRights[Right]) {
        infoForm->ShowInfo(Translate(QStringLiteral("Informacja")), Translate(NoRightMessage));
        return;
    }
    FPrefill = Prefill;
    (this->*OpenPage)();
    SBDodajClick();
    // Also when the target page has no add operation to take it.
    FPrefill = Tprefill::None;
}

void TfMain::PrepareFollowOnBox(QCheckBox* Box, int Right) {
    Box->setChecked(false);
    Box->setEnabled(TmyDataBase::UserRights[Right]);
}
