#pragma once

#include <QtGlobal>

// The prefill a saved record hands to the next add operation of another register (one at most). The add
// that takes it fills its dialog from the source dialog, which still holds the saved record, never from
// the current row of the source list, which a filter may hide.
enum class Tprefill : quint8 {
    None,
    CostFromRepair,
    CostFromDamage,
    CostFromTyre,
    CostFromFuelLog,
    CostFromFuelLogKm,
    CostFromFuelLogMth,
    RepairFromCost,
    FuelLogFromCost,
    TyreFromCost,
    SettlementFromOrder,
};
