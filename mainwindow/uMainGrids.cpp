// The 22 list grids of the main window, made from the register descriptions (uRegisters.cpp). The report
// and chart modules read values from these grids by column position.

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
    for (const Tregister& d : Registers()) {
        if (!d.Grid)
            continue;
        auto* grid = new ui::DBGrid(this);
        grid->setObjectName(QString::fromLatin1(d.GridName));
        // No title is cut short.
        QList<ui::GridColumn> columns = d.Columns;
        for (ui::GridColumn& c : columns)
            c.width = std::max(
                c.width,
                grid->fontMetrics().horizontalAdvance(c.title.isEmpty() ? c.fieldName : c.title) + 14);
        grid->setColumns(columns);
        this->*d.Grid = grid;
    }
}

QList<ui::DBGrid*> TfMain::ListGrids() const {
    QList<ui::DBGrid*> grids;
    for (const Tregister& d : Registers())
        if (d.Grid)
            grids.append(this->*d.Grid);
    return grids;
}

void TfMain::BindDataModule() {
    if (!myDataBase)
        return;
    for (const Tregister& d : Registers())
        if (d.Grid)
            (this->*d.Grid)->setDataSource(&myDataBase->Source(d.Data->List.Source));
    filtrCK->setListSource(&myDataBase->DSCK);
    filtrDROGOWA->setListSource(&myDataBase->DSDrogowe);
    fIDKIEROWCY->setListSource(&myDataBase->DSKiero);
    filtrRaportDrogowa->setListSource(&myDataBase->DSDrogowe);
    filtrRaportCk->setListSource(&myDataBase->DSCK);
    fIDKARTY->setListSource(&myDataBase->DSKartyPaliwowe);
    filtrPaliwoTyp->setListSource(&myDataBase->DSRodzajPaliwa);
    // The editors made before the data module.
    for (const Tregister& r : Registers())
        if (r.Editor && r.Editor->Dialog && r.Editor->Dialog())
            r.Editor->Dialog()->BindDataModule();
    BindChartsModule(*this);
    if (fKDrogowe)
        fKDrogowe->BindDataModule();
    if (fOdleglosci)
        fOdleglosci->BindDataModule();
}
