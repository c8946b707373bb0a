/*
 * Gathers three PNG resources in one QIcon, letting Qt choose by size.
 */
#include "platform/ui/ProgramIcon.h"

namespace ui {

QIcon programIcon() {
    QIcon icon;
    for (const int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/icons/drovana-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace ui
