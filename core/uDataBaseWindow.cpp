/*
 * Sets up an empty widget with its name, title, starting size and colour, plus a global pointer,
 * initially null.
 */
#include "core/uDataBaseWindow.h"

#include "platform/ui/Colors.h"

TfDataBaseWindow* fDataBaseWindow = nullptr;

TfDataBaseWindow::TfDataBaseWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("myDataBase"));
    setWindowTitle(QStringLiteral("myDataBase"));
    resize(883, 653);
    ui::setBackgroundColor(*this, 13680832);
}
