#include "mainwindow/uMainPrzejazdy.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uPrzejazdy.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"

namespace {

void PrepareTripDialog(TfMain&) {
    myDataBase->RefreshDriverLookup();
    myDataBase->RefreshRegistrationLookup();
    fPrzejazdy->reloadCEL();
    fPrzejazdy->reloadTRASA();
}

} // namespace

const TrecordEditor TripEditor{.Dialog = [] { return static_cast<TeditorBase*>(fPrzejazdy); },
                               .Create = [] { CreateForm(fPrzejazdy); },
                               .Add = &AddTrip,
                               .Edit = &EditTrip,
                               .Prepare = &PrepareTripDialog};

void LoadTripDialog(TfMain& Main) {
    LoadRecordDialog(Main, RegisterOf(&TfMain::IPrzejazdy));
}

void AddTrip(TfMain& Main) {
    AddRecord(Main, RegisterOf(&TfMain::IPrzejazdy));
}

void EditTrip(TfMain& Main) {
    EditRecord(Main, RegisterOf(&TfMain::IPrzejazdy));
}
