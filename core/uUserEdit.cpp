/*
 * Lets a user account's name, description and password be entered and checks the entries without
 * storing them; the outcome is left in Accepted and the field texts. Whether the name field is
 * enabled selects the mode, so that has to be settled before the dialog is shown: FormShow picks
 * the first field by it and SpeedButton1Click decides by it whether a password is required. Enter
 * and Escape in a field take the same paths as the two buttons.
 */
#include "core/uUserEdit.h"

#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uLogin.h"
#include "core/uResourceTranslator.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TfUserEdit* fUserEdit = nullptr;

namespace {

QLineEdit* addField(QWidget* parent, const char* name, const QString& hint, int maxLength, int top,
                    bool secret) {
    QLineEdit* edit = ui::namedLineEdit(parent, QString::fromLatin1(name), maxLength);
    edit->setToolTip(hint);
    edit->setGeometry(112, top, 281, 22);
    if (secret) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // "*"
    }
    return edit;
}

// Takes the same top as the row's field: with top 14 the label spans 17 to 33 and the 22-high
// field 14 to 36, so both centre on 25.
QLabel* addLabel(QWidget* parent, const char* name, const QString& caption, int top) {
    return ui::namedLabel(parent, QString::fromLatin1(name), caption, QRect(12, top + 3, 96, 16));
}

} // namespace

TfUserEdit::TfUserEdit()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Label1(addLabel(this, "Label1", QStringLiteral("Nazwa"), 14)),
      Label2(addLabel(this, "Label2", QStringLiteral("Opis"), 44)),
      Label3(addLabel(this, "Label3", QStringLiteral("Hasło"), 74)),
      Label4(addLabel(this, "Label4", QStringLiteral("Powtórka hasła"), 104)),
      fNAZWA(addField(this, "fNAZWA", QStringLiteral("Nazwa użytkownika"), 20, 14, false)),
      fOPIS(addField(this, "fOPIS", QStringLiteral("Opis użytkownika"), 100, 44, false)),
      fHASLO(addField(this, "fHASLO", QStringLiteral("Hasło dostępu"), 20, 74, true)),
      fHASLO2(addField(this, "fHASLO2",
                       QStringLiteral("Wprowadź ponownie hasło w celu sprawdzenia poprawności"), 20, 104,
                       true)),
      SpeedButton1(new ui::SpeedButton(QStringLiteral("&Zapisz"), this)),
      SpeedButton2(new ui::SpeedButton(QStringLiteral("&Anuluj"), this)) {
    setObjectName(QStringLiteral("fUserEdit"));
    setWindowTitle(QStringLiteral("Informacje o użytkowniku"));
    setFixedSize(405, 180);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(212, 140, 89, 30);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(304, 140, 89, 30);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfUserEdit::SpeedButton1Click);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TfUserEdit::SpeedButton2Click);
    // A key press goes to the focused field first, so the filter has to sit on each field to see
    // it before the field does.
    for (QLineEdit* edit : {fNAZWA, fOPIS, fHASLO, fHASLO2})
        edit->installEventFilter(this);
}

void TfUserEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::centreOnScreen(*this);
    FormShow();
}

void TfUserEdit::FormShow() {
    // Reset at each showing, so Cancel or the title bar's close button leaves it false even after
    // an earlier save.
    Accepted = false;
    // A disabled field cannot take the focus, so editing an existing account starts at the
    // description.
    QLineEdit* first = fNAZWA->isEnabled() ? fNAZWA : fOPIS;
    first->setFocus();
    first->selectAll();
}

bool TfUserEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returning true consumes the key, so QDialog's own Enter and Escape handling does not run
        // as well.
        SpeedButton1Click();
        return true;
    case Qt::Key_Escape:
        SpeedButton2Click();
        return true;
    default:
        // For the other fields the left side is false, so their keys pass on unchanged; in the
        // name field a true result swallows the key.
        return watched == fNAZWA && TypeLoginNameKey(*fNAZWA, *key);
    }
}

void TfUserEdit::SpeedButton1Click() {
    if (!IsNotBlank(fNAZWA->text())) {
        RefuseField(QStringLiteral("Nie wprowadzono nazwy użytkownika. Popraw pole"), fNAZWA);
        return;
    }
    // A new account needs a password; an edited one keeps its password unless one is typed.
    const bool adding = fNAZWA->isEnabled();
    // Text in the repeat field alone also enters this branch and is then refused for the blank
    // password.
    if (adding || !fHASLO->text().isEmpty() || !fHASLO2->text().isEmpty()) {
        if (!IsNotBlank(fHASLO->text())) {
            RefuseField(QStringLiteral("Nie wprowadzono hasła. Popraw pole"), fHASLO);
            return;
        }
        // Outer spaces do not count towards the length: " ab " has four characters but is refused
        // as two. The comparison below uses the untrimmed texts, so "abc" and "abc " differ.
        if (fHASLO->text().trimmed().size() < 3) {
            RefuseField(
                QStringLiteral(
                    "Hasło zbyt krótkie. Powinno składać się conajmniej z trzech znaków. Popraw pole"),
                fHASLO);
            return;
        }
        if (fHASLO->text() != fHASLO2->text()) {
            RefuseField(QStringLiteral("Wprowadzone hasło jest inne od ponownie wprowadzonego. Popraw pole"),
                        fHASLO);
            return;
        }
    }
    // Reached only when no check has returned early; a refusal leaves the dialog open with
    // Accepted still false.
    Accepted = true;
    close();
}

void TfUserEdit::SpeedButton2Click() {
    close();
}
