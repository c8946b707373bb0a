#pragma once

#include "editors/uWorkDocument.h"

// One work order of zlecenia.DB. When dodajDoRozliczen is ticked the main window goes on to add a
// settlement from the order just saved.
class TfZlecenia : public TworkDocumentEditor {
    Q_OBJECT
public:
    TfZlecenia();

    QCheckBox* dodajDoRozliczen;

protected:
    bool SaveChecks() override;
};

extern TfZlecenia* fZlecenia;
