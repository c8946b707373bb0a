// The controls of the register pages and the list grids of the main window, made from the register
// descriptions (uRegisters.cpp). The report and chart modules read values from these grids by column
// position.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "editors/uEditorBase.h"
#include "editors/uKDrogowe.h"
#include "editors/uKPaliwowe.h"
#include "editors/uOdleglosci.h"
#include "mainwindow/uMainWykresy.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"

#include <algorithm>

void TfMain::BuildGrids() {
    // One slot per register, in the order of Registers(). The slots must exist before any
    // ControlsOf call, and a register without a grid keeps its slot with a null grid.
    FRegisterControls.resize(Registers().size());
    for (const Tregister& d : Registers()) {
        if (!d.GridName)
            continue;
        auto* grid = new ui::DBGrid(this);
        grid->setObjectName(QString::fromLatin1(d.GridName));
        // No title is cut short.
        QList<ui::GridColumn> columns = d.Columns;
        // The columns are a copy, so the register descriptions keep their design widths. A column
        // without a title is measured by its field name. A title 70 pixels wide in a column of 60
        // gives 84, while a column of 100 stays at 100.
        for (ui::GridColumn& c : columns)
            c.width = std::max(
                c.width,
                grid->fontMetrics().horizontalAdvance(c.title.isEmpty() ? c.fieldName : c.title) + 14);
        grid->setColumns(columns);
        ControlsOf(d).Grid = grid;
    }
}

// The index is the distance of the argument from the first register, so the reference must point
// into Registers() itself. A copied Tregister would give a meaningless index.
const TfMain::TregisterControls& TfMain::ControlsOf(const Tregister& Register) const {
    return FRegisterControls[&Register - Registers().constData()];
}

TfMain::TregisterControls& TfMain::ControlsOf(const Tregister& Register) {
    return FRegisterControls[&Register - Registers().constData()];
}

QWidget* TfMain::PageOf(const Tregister& Register) const {
    return ControlsOf(Register).Page;
}

ui::SpeedButton* TfMain::ButtonOf(const Tregister& Register) const {
    return ControlsOf(Register).Button;
}

QAction* TfMain::MenuItemOf(const Tregister& Register) const {
    return ControlsOf(Register).MenuItem;
}

// Null for a register without a GridName, since BuildGrids skips it; code that goes through all
// registers has to test the result.
ui::DBGrid* TfMain::GridOf(const Tregister& Register) const {
    return ControlsOf(Register).Grid;
}

// Keeps the register order and leaves out the registers without a grid, so callers can use each
// pointer without a test.
QList<ui::DBGrid*> TfMain::ListGrids() const {
    QList<ui::DBGrid*> grids;
    for (const Tregister& d : Registers())
        if (GridOf(d))
            grids.append(GridOf(d));
    return grids;
}

// Does nothing until the data module exists. The grids must already be built, because each one
// receives the source named by its register.
void TfMain::BindDataModule() {
    if (!myDataBase)
        return;
    for (const Tregister& d : Registers())
        if (GridOf(d))
            GridOf(d)->setDataSource(&myDataBase->Source(d.Data->List.Source));
    // The lookups on the costs and reports pages belong to no register, so they are bound by name.
    // Lookups on both pages share the DSCK and DSDrogowe sources.
    FCostFilters.filtrCK->setListSource(&myDataBase->DSCK);
    FCostFilters.filtrDROGOWA->setListSource(&myDataBase->DSDrogowe);
    FReportsPage.fIDKIEROWCY->setListSource(&myDataBase->DSKiero);
    FReportsPage.filtrRaportDrogowa->setListSource(&myDataBase->DSDrogowe);
    FReportsPage.filtrRaportCk->setListSource(&myDataBase->DSCK);
    FReportsPage.fIDKARTY->setListSource(&myDataBase->DSKartyPaliwowe);
    FReportsPage.filtrPaliwoTyp->setListSource(&myDataBase->DSRodzajPaliwa);
    // The editors made before the data module.
    for (const Tregister& r : Registers())
        if (r.Editor && r.Editor->Dialog && r.Editor->Dialog())
            r.Editor->Dialog()->BindDataModule();
    BindChartsModule(*this);
    // These dialogs may not have been created yet, so each is tested before its own binding is
    // called.
    if (fKDrogowe)
        fKDrogowe->BindDataModule();
    if (fOdleglosci)
        fOdleglosci->BindDataModule();
}
