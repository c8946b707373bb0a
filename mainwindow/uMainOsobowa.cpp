#include "mainwindow/uMainOsobowa.h"

#include "core/ApplicationForms.h"
#include "editors/uOsobowa.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"

const TrecordEditor PersonEditor{.Dialog = [] { return static_cast<TeditorBase*>(fOsobowa); },
                                 .Create = [] { CreateForm(fOsobowa); },
                                 .Add = &AddPerson,
                                 .Edit = &EditPerson};

void LoadPersonDialog(TfMain& Main) {
    LoadRecordDialog(Main, RegisterOf(&TfMain::slOsobowa));
}

void AddPerson(TfMain& Main) {
    AddRecord(Main, RegisterOf(&TfMain::slOsobowa));
}

void EditPerson(TfMain& Main) {
    EditRecord(Main, RegisterOf(&TfMain::slOsobowa));
}
