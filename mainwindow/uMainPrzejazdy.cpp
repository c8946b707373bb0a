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
                               .Prepare = &PrepareTripDialog};
