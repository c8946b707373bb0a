#pragma once

#include "editors/uEditorBase.h"

#include <QStringList>

// What the trip and road-card editors share: the purpose of the journey and its route, two dictionary
// texts whose dictionary buttons reload both lists, and the distance-table button beside the route.
class TpurposeRouteEditor : public TeditorBase {
    Q_OBJECT
public:
    QComboBox* fCELWYJAZDU;
    ui::SpeedButton* OpenSlowniki1;
    QComboBox* fTRASA;
    ui::SpeedButton* OpenSlowniki2;
    ui::SpeedButton* TabelaOdleglosci;

    // UZUP1 (the length in kilometres) of each route, in the order of fTRASA's items.
    QStringList RouteLengths;

    // The purposes, each text once; the typed text stays.
    void reloadCEL();
    // The routes and their lengths; the typed text stays.
    void reloadTRASA();

protected:
    using TeditorBase::TeditorBase;
    // The two rows, where the editor's tab order has them.
    void AddPurposeAndRoute();
};
