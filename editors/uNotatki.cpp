/*
 * Lets the user page through a fixed set of note slots and edit the text and date of each. The
 * slots live in myDataBase->Notes and are changed in place; FSlot remembers which one the fields
 * show. Every move follows the same order, StoreSlot for the slot in view and then LoadSlot for
 * the next, because loading overwrites the fields. Closing stores as well, so there is no way to
 * leave that discards the edits.
 */
#include "editors/uNotatki.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TfNotatki* fNotatki = nullptr;

namespace {

constexpr int TextLength = 255;
// The length of a date written as DD-MM-RRRR.
constexpr int DateLength = 10;

TmyDataBase::TNoteSlot& NoteSlot(int Slot) {
    // Slots are numbered from 1 for the user while the array starts at 0, so slot 1 is Notes[0].
    // There is no range check: callers must stay within 1 to NoteSlotCount.
    return myDataBase->Notes[Slot - 1];
}

} // namespace

TfNotatki::TfNotatki()
    : TplainDialog(QStringLiteral("fNotatki"), QStringLiteral("Notatki"), QStringLiteral("Edytuj notatki")) {
    ilosc_n = ui::namedLineEdit(this, QStringLiteral("ilosc_n"));
    ilosc_n->setReadOnly(true);
    ilosc_n->setFocusPolicy(Qt::NoFocus);
    ilosc_n->setFixedWidth(40);
    ilosc_n->setAlignment(Qt::AlignCenter);
    ilosc_n->setToolTip(QStringLiteral("Numer edytowanej notatki z listy notatek (od 1 do 30)"));
    notatka = new QPlainTextEdit(this);
    notatka->setObjectName(QStringLiteral("notatka"));
    notatka->setMinimumSize(380, 150);
    termin = new ui::MaskedDateEdit(this);
    termin->setObjectName(QStringLiteral("termin"));
    termin->setFixedWidth(termin->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 14);
    termin->setToolTip(QStringLiteral("Termin od kiedy notatka nabiera ważności. Po tej dacie program bedzie "
                                      "wyświetlał przypomnienie o notatce"));
    DateTimePicker1 = new ui::DateTextPicker(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setEdit(termin);
    prev = ui::namedSpeedButton(this, QStringLiteral("prev"), QStringLiteral("&<<"),
                                QStringLiteral("Poprzednia notatka z listy notatek"));
    next = ui::namedSpeedButton(this, QStringLiteral("next"), QStringLiteral("&>>"),
                                QStringLiteral("Następna notatka z listy notatek"));
    for (ui::SpeedButton* button : {prev, next})
        button->setFixedSize(40, 26);

    auto* slotRow = new QHBoxLayout;
    slotRow->addWidget(ui::namedLabel(this, QStringLiteral("LNumer"), QStringLiteral("Notatka nr")));
    slotRow->addWidget(prev);
    slotRow->addWidget(ilosc_n);
    slotRow->addWidget(next);
    slotRow->addStretch(1);
    auto* dateRow = new QHBoxLayout;
    QLabel* dateLabel = ui::namedLabel(this, QStringLiteral("LTermin"), QStringLiteral("Termin"));
    dateLabel->setBuddy(termin);
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(termin);
    dateRow->addWidget(DateTimePicker1);
    dateRow->addWidget(ui::namedLabel(this, QStringLiteral("LTerminFormat"), QStringLiteral("DD-MM-RRRR")));
    dateRow->addStretch(1);
    AddBody(slotRow);
    AddBody(notatka, 1);
    AddBody(dateRow);
    usun = AddButton(QStringLiteral("usun"), QStringLiteral("  Wyczyść   "));
    usun->setToolTip(QStringLiteral("Czyści bieżącą notatkę"));
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("    &OK        "), 89, true);
    // Has to follow the last row and button, since the size hint is computed from what the layout
    // holds at that moment.
    setFixedSize(sizeHint());

    connect(prev, &QAbstractButton::clicked, this, &TfNotatki::prevClick);
    connect(next, &QAbstractButton::clicked, this, &TfNotatki::nextClick);
    connect(usun, &QAbstractButton::clicked, this, &TfNotatki::usunClick);
    connect(BitBtn1, &QAbstractButton::clicked, this, &TfNotatki::BitBtn1Click);
    // The memo holds what a slot can: longer text is cut where it was typed or pasted.
    connect(notatka, &QPlainTextEdit::textChanged, this, [this] {
        // Also ends the recursion: the removal below changes the text and so calls this handler
        // again, this time with a length that fits.
        if (notatka->toPlainText().size() <= TextLength)
            return;
        QTextCursor cursor = notatka->textCursor();
        // Selects backwards from the end to position 255 and removes that tail. With 260
        // characters, the last 5 go.
        cursor.movePosition(QTextCursor::End);
        cursor.setPosition(TextLength, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
    termin->installEventFilter(this);
}

void TfNotatki::showEvent(QShowEvent* Event) {
    TplainDialog::showEvent(Event);
    FormShow();
}

void TfNotatki::FormShow() {
    // Each showing starts at the first slot, whichever one was in view before.
    LoadSlot(1);
    notatka->setFocus();
}

void TfNotatki::LoadSlot(int Slot) {
    // Does not save the slot shown until now; a caller that wants it kept must run StoreSlot
    // first.
    FSlot = Slot;
    ilosc_n->setText(QString::number(Slot));
    notatka->setPlainText(NoteSlot(Slot).Text);
    termin->setText(NoteSlot(Slot).Date);
    // Must follow the change of termin, because the picker takes its date from that field.
    DateTimePicker1->setDateFromEdit();
}

void TfNotatki::StoreSlot() {
    TmyDataBase::TNoteSlot& slot = NoteSlot(FSlot);
    // A blank text empties the whole slot, so a date without a note is not kept.
    if (!IsNotBlank(notatka->toPlainText())) {
        slot.Text.clear();
        slot.Date.clear();
        return;
    }
    // An invalid date is dropped without a message, and the note is stored with an empty one.
    if (!IsValidDateText(termin->text()))
        termin->setText(QString());
    slot.Date = termin->text().left(DateLength);
    slot.Text = notatka->toPlainText().left(TextLength);
}

void TfNotatki::FormClose() {
    StoreSlot();
}

void TfNotatki::prevClick() {
    StoreSlot();
    // The slots form a ring: going back from 1 leads to NoteSlotCount, and nextClick wraps the
    // other way.
    LoadSlot(FSlot == 1 ? TmyDataBase::NoteSlotCount : FSlot - 1);
}

void TfNotatki::nextClick() {
    StoreSlot();
    LoadSlot(FSlot == TmyDataBase::NoteSlotCount ? 1 : FSlot + 1);
}

void TfNotatki::usunClick() {
    if (ProgramConfig.pytajPrzedKasowaniem &&
        !questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                           Translate(QStringLiteral("Czy usunąć bieżącą notatkę?"))))
        return;
    termin->setText(QString());
    notatka->clear();
    // Clears the stored slot at once instead of waiting for the next StoreSlot, so fields and slot
    // agree.
    NoteSlot(FSlot) = TmyDataBase::TNoteSlot{};
}

void TfNotatki::BitBtn1Click() {
    accept();
}

// However the window closes, the slot in view is kept.
void TfNotatki::done(int Result) {
    // Both accept() and reject() end in done(), so storing here covers OK, Enter, Esc and the
    // close button alike.
    FormClose();
    TplainDialog::done(Result);
}

// Enter and Esc in the date field close the window.
bool TfNotatki::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == termin && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // The two differ only in the result code of the dialog; the note is stored either way.
            key == Qt::Key_Escape ? reject() : accept();
            return true;
        }
    }
    return TplainDialog::eventFilter(Watched, Event);
}
