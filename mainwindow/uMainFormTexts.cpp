// The design texts of every form: read from the translation file at each session start, and written into
// it by the dumper.

#include "mainwindow/uMain.h"

#include "core/uAbout.h"
#include "core/uAdministracjaBaza.h"
#include "core/uAktualizacja.h"
#include "core/uArchiwum.h"
#include "core/uInfoForm.h"
#include "core/uLogin.h"
#include "core/uOpcjeProgramu.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "core/uTutorial1.h"
#include "core/uUserEdit.h"
#include "core/uUserzy.h"
#include "core/uWskazBaze.h"
#include "editors/uBiblioteka.h"
#include "editors/uCenyPaliw.h"
#include "editors/uDokumenty.h"
#include "editors/uEditBibliotekaAll.h"
#include "editors/uFirma.h"
#include "editors/uKDrogowe.h"
#include "editors/uKPaliwowe.h"
#include "editors/uKoszty.h"
#include "editors/uMagazyn.h"
#include "editors/uNaprawy.h"
#include "editors/uNotatki.h"
#include "editors/uOdleglosci.h"
#include "editors/uOpony.h"
#include "editors/uOsobowa.h"
#include "editors/uPojazdy.h"
#include "editors/uPoradaDnia.h"
#include "editors/uPrzebiegi.h"
#include "editors/uPrzejazdy.h"
#include "editors/uRozliczenia.h"
#include "editors/uShowNotatka.h"
#include "editors/uStawki.h"
#include "editors/uSzkody.h"
#include "editors/uTerminarz.h"
#include "editors/uWyposazenie.h"
#include "editors/uZlecenia.h"
#include "editors/uZuzycie.h"
#include "mainwindow/uFiszka.h"
#include "mainwindow/uSumy.h"
#include "reports/uImportKoszty.h"
#include "reports/uImportZuzycie.h"
#include "reports/uKsiegowanie.h"
#include "reports/uSprawdzenieDat.h"

#include <functional>

namespace {

// The forms in the order their texts are read and written; a form that was not made is left out.
void ForEachForm(QWidget* mainWindow, const std::function<void(QWidget&)>& apply) {
    QWidget* const forms[] = {fKoszty,
                              mainWindow,
                              fWskazBaze,
                              promptForm,
                              fBiblioteka,
                              fEditBibliotekaAll,
                              fZuzycieMth,
                              fKsiegowanie,
                              fOsobowa,
                              fKPaliwowe,
                              fWyposazenie,
                              fNotatki,
                              fPoradaDnia,
                              fLogin,
                              fNews,
                              fAktualizacja,
                              fPrzebiegi,
                              fOdleglosci,
                              fFirma,
                              fImportZuzycieMth,
                              fKDrogowe,
                              fUserEdit,
                              fStawki,
                              fSprawdzenieDat,
                              fUserzy,
                              fShowNotatka,
                              fAdministracjaBaza,
                              fDokumenty,
                              fSumy,
                              fFiszka,
                              questionForm,
                              fArchiwum,
                              fOpcjeProgramu,
                              fTutorial1,
                              infoForm,
                              fAbout,
                              fMagazyn,
                              fImportKoszty,
                              fPojazdy,
                              fZlecenia,
                              fKoszty,
                              fTerminarz,
                              fCenyPaliw,
                              fZuzycie,
                              fZuzycieKm,
                              fSzkody,
                              fNaprawy,
                              fPrzejazdy,
                              fImportZuzycie,
                              fImportZuzycieKm,
                              fRozliczenia,
                              fOpony};
    for (QWidget* form : forms)
        if (form)
            apply(*form);
}

} // namespace

void TfMain::LoadResourceForForm() {
    if (!ResourceTranslator)
        return;
    ForEachForm(this, [](QWidget& form) { ResourceTranslator->TranslateForm(form); });
}

void TfMain::GenerateResourceForForm() {
    if (!ResourceTranslator)
        return;
    ForEachForm(this, [](QWidget& form) { ResourceTranslator->DumpForm(form); });
}
