#include "mainwindow/uMainKDrogowe.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uKDrogowe.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/NumberEdit.h"

namespace {

void PrepareRoadCardDialog(TfMain&) {
    myDataBase->RefreshDriverLookup();
    myDataBase->RefreshRegistrationLookup();
    fKDrogowe->reloadCEL();
    fKDrogowe->reloadTRASA();
}

void DefaultRoadCardDialog(TfMain&) {
    TfKDrogowe& d = *fKDrogowe;
    for (ui::NumberEdit* number : {d.fLICZSTART, d.fLICZEND, d.fCZAS, d.fGODZSUMA, d.fODPOCZYNEK})
        number->setText(QStringLiteral("0"));
}

} // namespace

const TrecordEditor RoadCardEditor{.Dialog = [] { return static_cast<TeditorBase*>(fKDrogowe); },
                                   .Create = [] { CreateForm(fKDrogowe); },
                                   .Prepare = &PrepareRoadCardDialog,
                                   .Defaults = &DefaultRoadCardDialog};
