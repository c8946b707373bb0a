/*
 * Asks for one line of text in a modal dialog. Execute fills the texts, blocks until the dialog
 * closes and returns the base class's FAnswer, while the entered text stays in wynik for the
 * caller.
 */
#include "core/uPromptForm.h"

#include "platform/ui/Host.h"

#include <QLabel>
#include <QLineEdit>

TpromptForm* promptForm = nullptr;

TpromptForm::TpromptForm()
    : TanswerDialog(QStringLiteral("promptForm"), QStringLiteral("Wprowadź"), QSize(350, 87),
                    QRect(50, 8, 280, 20), TdialogIcon::Prompt, QStringLiteral("  &Ok   "),
                    QStringLiteral("  &Anuluj   "), 55),
      wynik(new QLineEdit(this)) {
    wynik->setObjectName(QStringLiteral("wynik"));
    wynik->setGeometry(50, 30, 281, 22);
    wynik->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // "*"
    // wynikKeyPress: Enter in the edit box acts as OK.
    connect(wynik, &QLineEdit::returnPressed, this, &TpromptForm::BitBtn1Click);
}

bool TpromptForm::Execute(const QString& Caption, const QString& Prompt, const QString& Default) {
    setWindowTitle(Caption);
    napis1->setText(Prompt);
    wynik->setText(Default);
    // Set on each call, because the dialog can be used again and would otherwise keep the mask of
    // the previous prompt.
    wynik->setEchoMode(PasswordMode ? QLineEdit::Password : QLineEdit::Normal);
    ui::host().execModal(*this);
    PasswordMode = false;
    return FAnswer;
}

void TpromptForm::showEvent(QShowEvent* event) {
    TanswerDialog::showEvent(event);
    // FormShow: the default text selected and focused, so typing replaces it.
    wynik->selectAll();
    wynik->setFocus();
}
