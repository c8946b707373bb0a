#pragma once

#include "editors/uWorkDocument.h"

// One settlement of rozliczenia.DB: the work of a vehicle in a period, with the hours worked and the
// hourly rate. The main window fills it, checks that a new document number is not taken and writes
// the row.
class TfRozliczenia : public TworkDocumentEditor {
    Q_OBJECT
public:
    TfRozliczenia();

    ui::NumberEdit* fGODZINY;
    ui::NumberEdit* fSTAWKA;

    // The chosen vehicle's hourly rate into fSTAWKA, over what was there; errors are ignored.
    void fIDPOJAZDUCloseUp();

protected:
    bool SaveChecks() override;
};

extern TfRozliczenia* fRozliczenia;
