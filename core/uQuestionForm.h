#pragma once

#include "core/uSharedDialog.h"

// The yes/no question: true only when "Tak" was pressed.
class TquestionForm : public TanswerDialog {
    Q_OBJECT
public:
    TquestionForm();

    bool Ask(const QString& Caption, const QString& Question);
};

extern TquestionForm* questionForm;
