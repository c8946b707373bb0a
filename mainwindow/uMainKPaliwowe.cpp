#include "mainwindow/uMainKPaliwowe.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uKPaliwowe.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"

namespace {

void PrepareFuelCardDialog(TfMain&) {
    myDataBase->RefreshRegistrationLookup();
    myDataBase->RefreshDriverLookup();
}

} // namespace

const TrecordEditor FuelCardEditor{.Dialog = [] { return static_cast<TeditorBase*>(fKPaliwowe); },
                                   .Create = [] { CreateForm(fKPaliwowe); },
                                   .Add = &AddFuelCard,
                                   .Edit = &EditFuelCard,
                                   .Prepare = &PrepareFuelCardDialog};

void LoadFuelCardDialog(TfMain& Main) {
    LoadRecordDialog(Main, RegisterOf(&TfMain::IKartyPaliwowe));
}

void AddFuelCard(TfMain& Main) {
    AddRecord(Main, RegisterOf(&TfMain::IKartyPaliwowe));
}

void EditFuelCard(TfMain& Main) {
    EditRecord(Main, RegisterOf(&TfMain::IKartyPaliwowe));
}
