/*
 * Brings up the stored notes that are due, one modal window after another, and lets the user
 * delete the one on screen. RemindDueNotes walks the slots of myDataBase and loads each due note
 * into the single shared window, setting SlotIndex along with the text. SpeedButton3Click relies
 * on that SlotIndex to know which slot to empty. The result of the dialog is not read, so OK,
 * delete and Esc all lead on to the next due note.
 */
#include "editors/uShowNotatka.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "platform/os/Clock.h"
#include "platform/ui/Host.h"
#include "platform/ui/SpeedButton.h"

#include <QDate>
#include <QKeyEvent>
#include <QPlainTextEdit>

TfShowNotatka* fShowNotatka = nullptr;

TfShowNotatka::TfShowNotatka()
    : TplainDialog(QStringLiteral("fShowNotatka"), QStringLiteral("Notatka"),
                   QStringLiteral("Znaleziono notatkę na dziś")) {
    notatka = new QPlainTextEdit(this);
    notatka->setObjectName(QStringLiteral("notatka"));
    notatka->setReadOnly(true);
    notatka->setMinimumSize(380, 140);
    AddBody(notatka, 1);
    SpeedButton3 = AddButton(QStringLiteral("SpeedButton3"), QStringLiteral("  Usuń      "));
    SpeedButton1 = AddButton(QStringLiteral("SpeedButton1"), QStringLiteral("    &OK        "), 89, true);
    setFixedSize(sizeHint());

    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfShowNotatka::SpeedButton1Click);
    connect(SpeedButton3, &QAbstractButton::clicked, this, &TfShowNotatka::SpeedButton3Click);
    // Key presses in the text box pass through eventFilter first, so Esc closes the window from
    // there too.
    notatka->installEventFilter(this);
}

void TfShowNotatka::SpeedButton1Click() {
    accept();
}

void TfShowNotatka::SpeedButton3Click() {
    if (!ProgramConfig.pytajPrzedKasowaniem ||
        questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                          Translate(QStringLiteral("Czy usunąć notatkę?")))) {
        // SlotIndex counts from 1 and the array from 0, so slot 1 is Notes[0].
        myDataBase->Notes[SlotIndex - 1] = TmyDataBase::TNoteSlot{};
        myDataBase->SaveNotes();
    }
    accept();
}

bool TfShowNotatka::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == notatka && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TplainDialog::eventFilter(Watched, Event);
}

void RemindDueNotes() {
    if (!fShowNotatka)
        return;
    const QDate now = os::today();
    // The date as one number that sorts by time: 5 March 2024 gives 20240305.
    const int today = now.year() * 10000 + now.month() * 100 + now.day();
    for (int slot = 1; slot <= TmyDataBase::NoteSlotCount; ++slot) {
        const TmyDataBase::TNoteSlot& note = myDataBase->Notes[slot - 1];
        if (!IsNotBlank(note.Text) || DateTextToInt(note.Date, true) > today)
            continue;
        fShowNotatka->SlotIndex = slot;
        fShowNotatka->notatka->setPlainText(note.Text);
        ui::host().execModal(*fShowNotatka);
    }
}
