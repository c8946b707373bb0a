#include "mainwindow/uMainPrzebiegi.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uPrzebiegi.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRecordSteps.h"
#include "mainwindow/uRegister.h"

namespace {

void PrepareOdometerReadingDialog(TfMain&) {
    myDataBase->RefreshRegistrationLookup();
}

void DefaultOdometerReadingDialog(TfMain&) {
    ZeroNumbers(*fPrzebiegi);
}

} // namespace

const TrecordEditor OdometerReadingEditor{.Dialog = [] { return static_cast<TeditorBase*>(fPrzebiegi); },
                                          .Create = [] { CreateForm(fPrzebiegi); },
                                          .Add = &AddOdometerReading,
                                          .Edit = &EditOdometerReading,
                                          .Prepare = &PrepareOdometerReadingDialog,
                                          .Defaults = &DefaultOdometerReadingDialog};

void LoadOdometerReadingDialog(TfMain& Main) {
    LoadRecordDialog(Main, RegisterOf(&TfMain::IPrzebiegi));
}

void AddOdometerReading(TfMain& Main) {
    AddRecord(Main, RegisterOf(&TfMain::IPrzebiegi));
}

void EditOdometerReading(TfMain& Main) {
    EditRecord(Main, RegisterOf(&TfMain::IPrzebiegi));
}
