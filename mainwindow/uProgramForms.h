#pragma once

// Creates every form and data module of the program once, in the fixed order: the main window first (it
// is the main form), the data module among the others. Then the main window's grids and lookups are bound
// to the data module's lists, which exist only now.
void CreateProgramForms();
