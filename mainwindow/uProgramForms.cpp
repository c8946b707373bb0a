#include "mainwindow/uProgramForms.h"

#include "core/ApplicationForms.h"
#include "core/uAbout.h"
#include "core/uAdministracjaBaza.h"
#include "core/uAktualizacja.h"
#include "core/uArchiwum.h"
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
#include "editors/uNotatki.h"
#include "editors/uOdleglosci.h"
#include "editors/uPoradaDnia.h"
#include "editors/uShowNotatka.h"
#include "mainwindow/uFiszka.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"
#include "mainwindow/uSumy.h"
#include "reports/uImportKoszty.h"
#include "reports/uImportZuzycie.h"
#include "reports/uKsiegowanie.h"
#include "reports/uRaporty.h"
#include "reports/uSprawdzenieDat.h"
#include "reports/uWykresy.h"

#include <algorithm>
#include <vector>

void CreateProgramForms() {
    // The forms that belong to no register, at their positions in the creation order; the registers'
    // editors take theirs from their descriptions.
    std::vector<std::pair<int, void (*)()>> forms{
        {1, [] { CreateForm(fMain); }},
        {2, [] { CreateForm(fWskazBaze); }},
        {3, [] { CreateForm(promptForm); }},
        {4, [] { CreateForm(fBiblioteka); }},
        {5, [] { CreateForm(fEditBibliotekaAll); }},
        {7, [] { CreateForm(fKsiegowanie); }},
        {11, [] { CreateForm(fNotatki); }},
        {12, [] { CreateForm(fPoradaDnia); }},
        {13, [] { CreateForm(fLogin); }},
        {14, [] { CreateForm(fNews); }},
        {15, [] { CreateForm(fAktualizacja); }},
        {19, [] { CreateForm(fImportZuzycieMth); }},
        {17, [] { CreateForm(fOdleglosci); }},
        {21, [] { CreateForm(fUserEdit); }},
        {23, [] { CreateForm(fSprawdzenieDat); }},
        {24, [] { CreateForm(fUserzy); }},
        {25, [] { CreateForm(fShowNotatka); }},
        {26, [] { CreateForm(fAdministracjaBaza); }},
        {28, [] { CreateForm(fSumy); }},
        {29, [] { CreateForm(fFiszka); }},
        {30, [] { CreateForm(questionForm); }},
        {31, [] { CreateForm(fArchiwum); }},
        {32, [] { CreateForm(fOpcjeProgramu); }},
        {33, [] { CreateForm(fTutorial1); }},
        {34, [] { CreateForm(myDataBase); }},
        {35, [] { CreateForm(DMRaporty); }},
        {36, [] { CreateForm(infoForm); }},
        {37, [] { CreateForm(fAbout); }},
        {39, [] { CreateForm(fImportKoszty); }},
        {50, [] { CreateForm(fImportZuzycie); }},
        {51, [] { CreateForm(fImportZuzycieKm); }},
        {54, [] { CreateForm(DMWykresy); }},
        {55, [] { CreateForm(fSplashScreen); }},
    };
    for (const Tregister& r : Registers())
        if (r.Editor && r.Editor->Create)
            forms.emplace_back(r.CreationPosition, r.Editor->Create);
    std::stable_sort(forms.begin(), forms.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, create] : forms)
        create();
    fMain->BindDataModule();
}
