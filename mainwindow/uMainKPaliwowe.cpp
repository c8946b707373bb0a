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
                                   .Prepare = &PrepareFuelCardDialog};
