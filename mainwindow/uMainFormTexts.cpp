// The design texts of every form: read from the translation file at each session start, and written into
// it by the dumper.

#include "mainwindow/uMain.h"

#include "core/uResourceTranslator.h"
#include "mainwindow/uProgramForms.h"

void TfMain::LoadResourceForForm() {
    if (!ResourceTranslator)
        return;
    ForEachTranslatedForm(this, [](QWidget& form) { ResourceTranslator->TranslateForm(form); });
}

void TfMain::GenerateResourceForForm() {
    if (!ResourceTranslator)
        return;
    ForEachTranslatedForm(this, [](QWidget& form) { ResourceTranslator->DumpForm(form); });
}
