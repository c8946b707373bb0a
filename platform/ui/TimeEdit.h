#pragma once

#include "platform/ui/MaskedEdit.h"

namespace ui {

// A time field HH:MM; a blank field reads back as "  :  ".
class TimeEdit : public MaskedEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr) : MaskedEdit(QStringLiteral("##:##"), parent) {}
};

} // namespace ui
