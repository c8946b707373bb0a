// Preview (SBPodglad) and printout (SBDrukuj) of the current record of the list in view. Both fill the
// register's editor with its load operation; the preview shows it read-only, the printout reads its
// controls into labelled lines for the template drukuj_pozycje.

#include "mainwindow/uMainPodglad.h"

#include "core/uDataBase.h"
#include "core/uResourceTranslator.h"
#include "editors/uEditorBase.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainRaporty.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/Host.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uRaporty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// The text a control shows; a ticked box "TAK", an unticked one "NIE".
QString ShownText(const QWidget* Control) {
    // A name that matched no control arrives here as null and prints as empty text.
    if (!Control)
        return {};
    if (const auto* box = qobject_cast<const QCheckBox*>(Control))
        return Translate(box->isChecked() ? QStringLiteral("TAK") : QStringLiteral("NIE"));
    if (const auto* combo = qobject_cast<const QComboBox*>(Control))
        return combo->currentText();
    // The masked edit is asked through its own type before the plain line edit is tried, because
    // QLineEdit::text is not virtual.
    if (const auto* masked = qobject_cast<const ui::MaskedEdit*>(Control))
        return masked->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(Control))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(Control))
        return memo->toPlainText();
    if (const auto* label = qobject_cast<const QLabel*>(Control))
        return label->text();
    // A control of another type prints as empty text; a new kind of editor field needs a branch
    // above.
    return {};
}

// Resolves one source name by its first character: "*" alone gives four asterisks, "@" a column of
// the list's current row, "^" a control of the main window, and anything else a control of the
// editor. "@STAWKA" thus reads the column STAWKA, which needs no control in the dialog.
QString SourceText(const TfMain& Main, const TeditorBase& Dialog, const Tregister& Register,
                   const QString& Source) {
    if (Source == QLatin1String("*"))
        return QStringLiteral("****");
    if (Source.startsWith(QLatin1Char('@')))
        return myDataBase->Query(Register.Data->List.Name).fieldByName(Source.mid(1)).displayText();
    if (Source.startsWith(QLatin1Char('^')))
        return ShownText(Main.findChild<QWidget*>(Source.mid(1)));
    return ShownText(Dialog.findChild<QWidget*>(Source));
}

// Builds one line of the printout: the value is split at blanks, each part goes through
// SourceText, and the results are joined with the line's translated joint. The label comes from
// the layout or, when a caption is named, from that label in the dialog.
QString PrintedLine(const TfMain& Main, const TeditorBase& Dialog, const Tregister& Register,
                    const TprintLine& Line) {
    QStringList values;
    for (const QString& source : Line.Value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values << SourceText(Main, Dialog, Register, source);
    const QString value = values.join(Translate(Line.Joint));
    if (!Line.Caption.isEmpty()) {
        // A rate set names only the vehicle kinds it has controls for.
        const auto* caption = Dialog.findChild<QLabel*>(Line.Caption);
        // The value is looked up here as one whole name, so a line with a caption must name a
        // single control, without prefix or blanks.
        if (!caption || !Dialog.findChild<QWidget*>(Line.Value))
            return {};
        return caption->text() + QStringLiteral(": ") + value;
    }
    const QString label = Translate(Line.Label);
    // A line without a source prints its label with no trailing blank; if the label is empty too,
    // the result is an empty line.
    return Line.Value.isEmpty() ? label : label + QLatin1Char(' ') + value;
}

// Returns the register of the visible page only if it has an editor, its dialog exists and its
// list has rows, otherwise null. Both button handlers depend on this before they dereference the
// editor.
const Tregister* ListRegisterInView(const TfMain& Main) {
    const Tregister* r = RegisterOfPage(Main, Main.VisiblePage());
    // The order matters: each test guards the pointer or call used by the next.
    if (!r || !r->Editor || !r->Editor->Dialog || !r->Editor->Dialog() ||
        myDataBase->Query(r->Data->List.Name).isEmpty())
        return nullptr;
    return r;
}

// Edit mode again however the preview ends (its OK, Esc, the close box, an error).
class TreadOnlyView {
public:
    explicit TreadOnlyView(QWidget& Dialog) : Dialog(Dialog) { SetDialogEditable(Dialog, false); }
    ~TreadOnlyView() { SetDialogEditable(Dialog, true); }
    TreadOnlyView(const TreadOnlyView&) = delete;
    TreadOnlyView& operator=(const TreadOnlyView&) = delete;

private:
    // Held by reference, so the dialog must outlive this object.
    QWidget& Dialog;
};

} // namespace

// Reads the dialog as it stands and loads nothing: the caller must have filled it with
// LoadRecordDialog first, and the dialog must exist.
TrecordPrintout RecordPrintout(const TfMain& Main, const Tregister& Register) {
    // An empty title marks a register that has no printout.
    if (!Register.Editor || !Register.Editor->Dialog || Register.Editor->Printout.Title.isEmpty())
        return {};
    const TprintLayout& layout = Register.Editor->Printout;
    const TeditorBase& dialog = *Register.Editor->Dialog();
    QStringList lines;
    for (const TprintLine& line : layout.Lines)
        lines << PrintedLine(Main, dialog, Register, line);
    return {Translate(layout.Title), lines.join(QLatin1Char('\r'))};
}

// To be called once per window: a second call would connect the buttons again and run each handler
// twice per click.
void TfMain::InitPreview() {
    connect(FToolbar.SBPodglad, &QAbstractButton::clicked, this, &TfMain::SBPodgladClick);
    connect(FToolbar.SBDrukuj, &QAbstractButton::clicked, this, &TfMain::SBDrukujClick);
}

void TfMain::SBPodgladClick() {
    const Tregister* record = ListRegisterInView(*this);
    if (!record)
        return;
    LoadRecordDialog(*this, *record);
    TeditorBase& dialog = *record->Editor->Dialog();
    // Declared after the record is loaded and kept until the function returns, so the dialog is
    // read-only for the whole modal run.
    const TreadOnlyView view(dialog);
    ui::host().execModal(dialog);
}

void TfMain::SBDrukujClick() {
    // Cleared before the checks, so a click that ends early leaves no text of an earlier record
    // behind.
    DMRaporty->PrintTitle.clear();
    DMRaporty->PrintText.clear();
    const Tregister* record = ListRegisterInView(*this);
    if (!record)
        return;
    // The dialog is only filled, not shown; RecordPrintout then takes the texts from its controls.
    LoadRecordDialog(*this, *record);
    const TrecordPrintout printout = RecordPrintout(*this, *record);
    DMRaporty->PrintTitle = printout.Title;
    DMRaporty->PrintText = printout.Text;
    LaunchReport(DMRaporty->frDrukujPozycje, QStringLiteral("drukuj_pozycje"), *this);
}
