#include "mainwindow/uProgramForms.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uInfoForm.h"
#include "core/uLogin.h"
#include "core/uOpcjeProgramu.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uSplashScreen.h"
#include "core/uTutorial1.h"
#include "core/uUserEdit.h"
#include "core/uUserzy.h"
#include "core/uWskazBaze.h"
#include "editors/uBiblioteka.h"
#include "editors/uEditBibliotekaAll.h"
#include "editors/uFirma.h"
#include "editors/uKPaliwowe.h"
#include "editors/uKoszty.h"
#include "editors/uNotatki.h"
#include "editors/uOsobowa.h"
#include "editors/uPojazdy.h"
#include "editors/uPoradaDnia.h"
#include "editors/uRozliczenia.h"
#include "editors/uShowNotatka.h"
#include "editors/uStawki.h"
#include "editors/uZlecenia.h"
#include "mainwindow/uFiszka.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uSumy.h"

void CreateProgramForms() {
    CreateForm(fMain);
    CreateForm(fWskazBaze);
    CreateForm(promptForm);
    CreateForm(fBiblioteka);
    CreateForm(fEditBibliotekaAll);
    CreateForm(fOsobowa);
    CreateForm(fKPaliwowe);
    CreateForm(fLogin);
    CreateForm(fFirma);
    CreateForm(fUserEdit);
    CreateForm(fStawki);
    CreateForm(fUserzy);
    CreateForm(fSumy);
    CreateForm(fFiszka);
    CreateForm(questionForm);
    CreateForm(fTutorial1);
    CreateForm(myDataBase);
    CreateForm(infoForm);
    CreateForm(fPojazdy);
    CreateForm(fKoszty);
    CreateForm(fSplashScreen);
    CreateForm(fOpcjeProgramu);
    CreateForm(fNotatki);
    CreateForm(fShowNotatka);
    CreateForm(fPoradaDnia);
    CreateForm(fRozliczenia);
    CreateForm(fZlecenia);
    fMain->BindDataModule();
}
