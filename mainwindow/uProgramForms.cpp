/*
 * Keeps the program's forms and data modules as one ordered list and drives creation, the position
 * query and the translation walk from it. ProgramForms joins a fixed table with the editors found
 * through Registers() and sorts the result by Position; the three public functions each build that
 * list anew and walk it. The entries hold callbacks, not forms, so building the list creates
 * nothing, and a walk passes over a form whose pointer is still null.
 */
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
#include "editors/uEditorBase.h"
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
#include <functional>
#include <vector>

namespace {

// A form of the program at its position in the creation order; Form gives it for the translated forms
// (not the data modules and the splash window).
struct TprogramForm {
    int Position;
    std::function<void()> Create;
    // Empty by default; test it before calling, because an empty std::function throws when called.
    std::function<QWidget*(QWidget* MainWindow)> Form = {};
};

// Both callbacks capture the form pointer by reference, so they use its value at the time of the
// call: a form created after the list was built is still found. The pointer must therefore outlive
// the list, which rules out passing a local variable.
template <class Instance> TprogramForm Translated(int Position, Instance*& Form) {
    return {Position, [&Form] { CreateForm(Form); }, [&Form](QWidget*) -> QWidget* { return Form; }};
}

// The forms that belong to no register, and each register's editor, in the creation order.
std::vector<TprogramForm> ProgramForms() {
    // Numbers absent from this table, such as 6, 8 and 9, belong to register editors and are added
    // by the loop below. The main window's entry returns the window passed in, not fMain.
    std::vector<TprogramForm> forms{
        {1, [] { CreateForm(fMain); }, [](QWidget* MainWindow) { return MainWindow; }},
        Translated(2, fWskazBaze),
        Translated(3, promptForm),
        Translated(4, fBiblioteka),
        Translated(5, fEditBibliotekaAll),
        Translated(7, fKsiegowanie),
        Translated(11, fNotatki),
        Translated(12, fPoradaDnia),
        Translated(13, fLogin),
        Translated(14, fNews),
        Translated(15, fAktualizacja),
        Translated(19, fImportZuzycieMth),
        Translated(17, fOdleglosci),
        Translated(21, fUserEdit),
        Translated(23, fSprawdzenieDat),
        Translated(24, fUserzy),
        Translated(25, fShowNotatka),
        Translated(26, fAdministracjaBaza),
        Translated(28, fSumy),
        Translated(29, fFiszka),
        Translated(30, questionForm),
        Translated(31, fArchiwum),
        Translated(32, fOpcjeProgramu),
        Translated(33, fTutorial1),
        {34, [] { CreateForm(myDataBase); }},
        {35, [] { CreateForm(DMRaporty); }},
        Translated(36, infoForm),
        Translated(37, fAbout),
        Translated(39, fImportKoszty),
        Translated(50, fImportZuzycie),
        Translated(51, fImportZuzycieKm),
        {54, [] { CreateForm(DMWykresy); }},
        {55, [] { CreateForm(fSplashScreen); }},
    };
    // Capturing r by reference is sound because Registers() returns a static list that outlives
    // these callbacks. A register without an editor, such as the timetable, adds no entry.
    for (const Tregister& r : Registers())
        if (r.Editor && r.Editor->Create)
            forms.push_back({r.CreationPosition, r.Editor->Create,
                             [&r](QWidget*) -> QWidget* { return r.Editor->Dialog(); }});
    // Position decides the order, not the place in the table: fImportZuzycieMth (19) is listed
    // before fOdleglosci (17) but ends up after it. Equal positions would keep their listed order.
    std::stable_sort(forms.begin(), forms.end(),
                     [](const TprogramForm& a, const TprogramForm& b) { return a.Position < b.Position; });
    return forms;
}

} // namespace

void CreateProgramForms() {
    for (const TprogramForm& form : ProgramForms())
        form.Create();
    // Has to follow the whole loop: fMain is made at position 1, myDataBase only at 34.
    fMain->BindDataModule();
}

// Ascending and with duplicates kept, so a position used twice shows up twice.
QList<int> FormCreationPositions() {
    QList<int> positions;
    for (const TprogramForm& form : ProgramForms())
        positions << form.Position;
    return positions;
}

// Apply runs twice on an existing cost editor, here and again at its position 42, so it must
// tolerate a repeat.
void ForEachTranslatedForm(QWidget* MainWindow, const std::function<void(QWidget&)>& Apply) {
    // The cost editor is translated first as well.
    if (TeditorBase* costs = RegisterOf("IKoszty").Editor->Dialog())
        Apply(*costs);
    // A null result covers both an entry without a Form callback and a form not yet created.
    for (const TprogramForm& form : ProgramForms())
        if (QWidget* made = form.Form ? form.Form(MainWindow) : nullptr)
            Apply(*made);
}
