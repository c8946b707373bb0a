#pragma once

#include <QList>
#include <functional>

class QWidget;

// Creates every form and data module of the program once, in the fixed order: the main window first (it
// is the main form), the data module among the others. Then the main window's grids and lookups are bound
// to the data module's lists, which exist only now.
void CreateProgramForms();

// Runs Apply on every form whose design texts the translator reads and writes, in their fixed order: the
// cost editor, then the forms in the creation order without the data modules and the splash window; a
// form not made is left out. MainWindow stands for the main window.
// The place of every form and data module in the creation order, the registers' editors included.
QList<int> FormCreationPositions();

void ForEachTranslatedForm(QWidget* MainWindow, const std::function<void(QWidget&)>& Apply);
