#include "mainwindow/uProgramForms.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uInfoForm.h"
#include "core/uLogin.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uSplashScreen.h"
#include "core/uTutorial1.h"
#include "core/uUserEdit.h"
#include "core/uUserzy.h"
#include "core/uWskazBaze.h"
#include "editors/uBiblioteka.h"
#include "editors/uEditBibliotekaAll.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"
#include "mainwindow/uSumy.h"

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
        {13, [] { CreateForm(fLogin); }},
        {21, [] { CreateForm(fUserEdit); }},
        {24, [] { CreateForm(fUserzy); }},
        {28, [] { CreateForm(fSumy); }},
        {30, [] { CreateForm(questionForm); }},
        {33, [] { CreateForm(fTutorial1); }},
        {34, [] { CreateForm(myDataBase); }},
        {36, [] { CreateForm(infoForm); }},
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
