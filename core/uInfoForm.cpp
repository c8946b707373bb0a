/*
 * Shows short messages in one shared modal box and helps callers send the user back to a field or
 * open a document. RefuseField and OpenDocumentOrTell both end in ShowInfo on the global infoForm,
 * which starts as null, so they check it first. The terminating flag silences ShowInfo once
 * shutdown has begun.
 */
#include "core/uInfoForm.h"

#include "core/uResourceTranslator.h"
#include "platform/ui/Host.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TinfoForm* infoForm = nullptr;

namespace {
bool terminating = false;
}

bool ApplicationTerminating() {
    return terminating || QCoreApplication::closingDown();
}

void SetApplicationTerminating(bool value) {
    terminating = value;
}

TinfoForm::TinfoForm()
    : TsharedDialog(QStringLiteral("infoForm"), QStringLiteral("Informacja"), QSize(381, 103),
                    QRect(50, 10, 320, 54), TdialogIcon::Info),
      SpeedButton1(addButton(QStringLiteral("SpeedButton1"), QStringLiteral("  &OK    "), QPoint(146, 70))) {
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TinfoForm::SpeedButton1Click);
}

void TinfoForm::ShowInfo(const QString& Caption, const QString& Text) {
    if (ApplicationTerminating())
        return;
    // The captions are compared in translated form, so a caller must pass the translated caption
    // to get the warning or error icon. The icon is set on each call because the window is reused.
    setWindowTitle(Caption);
    // The icon that fits the caption the callers use: refused input, a failure, or a notice.
    if (Caption == Translate(QStringLiteral("Uwaga")))
        SetIcon(TdialogIcon::Warning);
    else if (Caption == Translate(QStringLiteral("Błąd")) ||
             Caption == Translate(QStringLiteral("Błąd bazy danych")))
        SetIcon(TdialogIcon::Error);
    else
        SetIcon(TdialogIcon::Info);
    napis1->setText(Text);
    QCoreApplication::processEvents();
    ui::host().execModal(*this);
}

void TinfoForm::SpeedButton1Click() {
    close();
}

void TinfoForm::keyPressEvent(QKeyEvent* event) {
    FormKeyPress(event);
}

void TinfoForm::FormKeyPress(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        close();
        break;
    default:
        // The base class is named explicitly; a plain keyPressEvent call would come back here
        // without end.
        QDialog::keyPressEvent(event);
    }
}

// Message is translated here, so it is passed untranslated. The focus is set after the modal box
// has closed.
void RefuseField(const QString& Message, QWidget* Field, bool Select) {
    if (infoForm)
        infoForm->ShowInfo(Translate(QStringLiteral("Uwaga")), Translate(Message));
    if (!Field || Field->isHidden())
        return;
    if (Select)
        FocusWithTextSelected(Field);
    else
        Field->setFocus();
}

void FocusWithTextSelected(QWidget* Field) {
    Field->setFocus();
    QLineEdit* edit = qobject_cast<QLineEdit*>(Field);
    // A combo box that is not editable has no line edit, so it only takes the focus.
    if (auto* box = qobject_cast<QComboBox*>(Field))
        edit = box->lineEdit();
    if (edit)
        edit->selectAll();
}

void OpenDocumentOrTell(const QString& Path) {
    if (ui::host().openDocument(Path) || !infoForm)
        return;
    const QFileInfo file(Path);
    const QString text =
        file.isFile() ? Translate(QStringLiteral("Nie udało się otworzyć pliku %1: brak programu do jego "
                                                 "wyświetlenia. Plik znajduje się w folderze: %2"))
                      : Translate(QStringLiteral("Nie znaleziono pliku %1 w folderze: %2"));
    // Both values go into one arg call, so a "%2" inside a file name is not taken for the folder's
    // place.
    infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                       text.arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
}
