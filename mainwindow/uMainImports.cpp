// The deadline and stock checks from the tools menu, and the CSV imports of the administration menu: each
// import shows its window, then the register it wrote.

#include "mainwindow/uMain.h"

#include "platform/ui/Host.h"
#include "reports/uImportKoszty.h"
#include "reports/uImportZuzycie.h"
#include "reports/uSprawdzenieDat.h"

void TfMain::sprawdzajTermin1Click() {
    fSprawdzenieDat->RunChecks(true, true, false, false);
}

void TfMain::SprawdzMagazyn1Click() {
    fSprawdzenieDat->RunChecks(false, false, true, false);
}

void TfMain::Importdanych1Click() {
    ui::host().execModal(*fImportKoszty);
    OpenPage("IKoszty");
}

// The import may have left the log on the other fuel kind: the page's own choice is applied again.
void TfMain::Import1Click() {
    ui::host().execModal(*fImportZuzycie);
    OpenPage("IZuzycie");
    rodzajPaliwaChange();
}

void TfMain::ImporttankowaniaKmMthzarkuszaCSV1Click() {
    ui::host().execModal(*fImportZuzycieKm);
    OpenPage("IZuzycieKm");
    rodzajPaliwaKmChange();
}

void TfMain::ImporttankowaniaMthzarkuszaCSV1Click() {
    ui::host().execModal(*fImportZuzycieMth);
    OpenPage("IZuzycieMth");
    rodzajPaliwaMthChange();
}
