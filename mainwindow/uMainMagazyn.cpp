#include "mainwindow/uMainMagazyn.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uMagazyn.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRecordSteps.h"
#include "mainwindow/uRegister.h"

namespace {

void DefaultStockItemDialog(TfMain&) {
    ZeroNumbers(*fMagazyn);
}

} // namespace

const TrecordEditor StockItemEditor{.Dialog = [] { return static_cast<TeditorBase*>(fMagazyn); },
                                    .Create = [] { CreateForm(fMagazyn); },
                                    .Add = &AddStockItem,
                                    .Edit = &EditStockItem,
                                    .Defaults = &DefaultStockItemDialog};

void LoadStockItemDialog(TfMain& Main) {
    LoadRecordDialog(Main, RegisterOf(&TfMain::IMagazyn));
}

void AddStockItem(TfMain& Main) {
    AddRecord(Main, RegisterOf(&TfMain::IMagazyn));
}

void EditStockItem(TfMain& Main) {
    EditRecord(Main, RegisterOf(&TfMain::IMagazyn));
}
