/*
 * Asks a yes/no question in a modal dialog: Ask sets the caption and the text, blocks until the
 * dialog closes and returns the answer that the base class holds in FAnswer.
 */
#include "core/uQuestionForm.h"

#include "platform/ui/Host.h"

#include <QLabel>

TquestionForm* questionForm = nullptr;

TquestionForm::TquestionForm()
    : TanswerDialog(QStringLiteral("questionForm"), QStringLiteral("Zdecyduj"), QSize(350, 90),
                    QRect(50, 10, 288, 40), TdialogIcon::Question, QStringLiteral("  &Tak   "),
                    QStringLiteral("  &Nie   "), 56) {}

bool TquestionForm::Ask(const QString& Caption, const QString& Question) {
    setWindowTitle(Caption);
    napis1->setText(Question);
    ui::host().execModal(*this);
    return FAnswer;
}
