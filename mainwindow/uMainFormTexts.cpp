// The design texts of every form: read from the translation file at each session start, and written into
// it by the dumper.

#include "mainwindow/uMain.h"

#include "core/uInfoForm.h"
#include "core/uLogin.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "core/uTutorial1.h"
#include "core/uUserEdit.h"
#include "core/uUserzy.h"
#include "core/uWskazBaze.h"
#include "editors/uBiblioteka.h"
#include "editors/uDokumenty.h"
#include "editors/uEditBibliotekaAll.h"
#include "editors/uFirma.h"
#include "editors/uKPaliwowe.h"
#include "editors/uKoszty.h"
#include "editors/uMagazyn.h"
#include "editors/uNaprawy.h"
#include "editors/uOpony.h"
#include "editors/uOsobowa.h"
#include "editors/uPojazdy.h"
#include "editors/uPrzebiegi.h"
#include "editors/uStawki.h"
#include "editors/uSzkody.h"
#include "editors/uTerminarz.h"
#include "editors/uWyposazenie.h"
#include "mainwindow/uSumy.h"

#include <functional>

namespace {

// The forms in the order their texts are read and written; a form that was not made is left out.
void ForEachForm(QWidget* mainWindow, const std::function<void(QWidget&)>& apply) {
    QWidget* const forms[] = {
        fKoszty,    mainWindow, fWskazBaze,   promptForm, fBiblioteka, fEditBibliotekaAll,
        fOsobowa,   fKPaliwowe, fWyposazenie, fLogin,     fPrzebiegi,  fFirma,
        fUserEdit,  fStawki,    fUserzy,      fDokumenty, fSumy,       questionForm,
        fTutorial1, infoForm,   fMagazyn,     fPojazdy,   fKoszty,     fTerminarz,
        fSzkody,    fNaprawy,   fOpony};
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
