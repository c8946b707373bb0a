#pragma once

#include "core/uInfoForm.h"
#include "support/ScriptedHost.h"

#include <QDialog>
#include <QLabel>
#include <QStringList>

namespace ui {

// A scripted host that closes every information box, however many come, noting each as "caption: text";
// any other dialog must be scripted as usual.
class BoxNotingHost : public ScriptedHost {
public:
    int execModal(QDialog& dialog) override {
        if (dialog.objectName() != QStringLiteral("infoForm"))
            return ScriptedHost::execModal(dialog);
        boxes << dialog.windowTitle() + QStringLiteral(": ") + infoForm->napis1->text();
        return 0;
    }
    QStringList boxes;
};

} // namespace ui
