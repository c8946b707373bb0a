// The help menu: the manual and the support mail go to the desktop, the update check, the news and the
// About box are the program's own windows.

#include "mainwindow/uMain.h"

#include "core/uAbout.h"
#include "core/uAktualizacja.h"
#include "core/uErrorLog.h"
#include "core/uNews.h"
#include "core/uProgramConfig.h"
#include "core/uResourceTranslator.h"
#include "platform/os/Folders.h"
#include "platform/ui/Host.h"

#include <QLabel>

void TfMain::Pomoc2Click() {
    OpenDocumentOrLog(os::programDir() + QStringLiteral("/docs/Manual.pdf"));
}

// The subject and body are in URL form already, as the translator gives them.
void TfMain::Pomoctechniczna1Click() {
    OpenUrlOrLog(MailtoLink(ProgramConfig.Email, Translate(QStringLiteral("Pomoc%20techniczna")),
                            Translate(QStringLiteral("Opisz%20problem"))));
}

void TfMain::Sprawdaktualizacjprogramu1Click() {
    ui::host().execModal(*fAktualizacja);
}

void TfMain::Pokanajwieszewiadomoci1Click() {
    ui::host().execModal(*fNews);
}

void TfMain::Oprogramie1Click() {
    fAbout->wersja->setText(ProgramConfig.Version);
    fAbout->email->setText(ProgramConfig.Email);
    fAbout->urlMain->setText(ProgramConfig.URLMain);
    ui::host().execModal(*fAbout);
}
