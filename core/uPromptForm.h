#pragma once

#include "core/uSharedDialog.h"

class QLineEdit;

// The one-line input. The caller reads the entered text from wynik after Execute.
class TpromptForm : public TanswerDialog {
    Q_OBJECT
public:
    TpromptForm();

    QLineEdit* wynik;
    // Masks the input of the next Execute with "*"; Execute clears it again.
    bool PasswordMode = false;

    // True only after OK (or Enter in wynik); the default text is shown selected, so typing replaces it.
    bool Execute(const QString& Caption, const QString& Prompt, const QString& Default);

protected:
    void showEvent(QShowEvent* event) override;
};

extern TpromptForm* promptForm;
