#pragma once

#include "editors/uEditorBase.h"

// The form of the records that belong to one vehicle on one date: documents, equipment items and
// odometer readings. They differ only in which of the fields below they have, with their labels and
// hints, and in their messages; a description gives that. The fields stand in this order (the tab order)
// and Save runs its steps in the order of Save below.
struct TvehicleRecordFields {
    // A field of the form; a field without a label is not in it. Texts take the limit of their column;
    // numbers the limit given.
    struct Tfield {
        const char* Label = nullptr;
        const char* Hint = nullptr;
        int MaxLength = 0;
    };

    const char* Name = nullptr;
    const char* Caption = nullptr;
    const char* Header = nullptr;
    const char* Table = nullptr; // whose columns limit the texts

    Tfield Date{};           // fDATA, required
    Tfield Vehicle{};        // fNRREJ, required
    Tfield Expiry{};         // fTERMIN, optional
    Tfield OdometerTarget{}; // fLICZTERM, "0.00"
    Tfield Kind{};           // fRODZAJ, the texts of KindDictionary
    Tfield Title{};          // fNAZWA
    Tfield Number{};         // fNUMER
    Tfield Description{};    // fOPIS
    Tfield Odometer{};       // fLICZNIK, "0.00"
    Tfield Remarks{};        // fUWAGI

    const char* KindDictionary = nullptr;
    const char* DateMessage = nullptr;
    const char* ExpiryMessage = nullptr;
    // Leaving the odometer target keeps a text that is no number (Save makes it "0.00").
    bool OdometerTargetKeptAsTyped = false;
};

class TvehicleRecordForm : public TeditorBase {
    Q_OBJECT
public:
    // Null where the description leaves the field out.
    ui::MaskedDateEdit* fDATA = nullptr;
    ui::DBLookupComboBox* fNRREJ = nullptr;
    ui::MaskedDateEdit* fTERMIN = nullptr;
    ui::NumberEdit* fLICZTERM = nullptr;
    QComboBox* fRODZAJ = nullptr;
    ui::SpeedButton* OpenSlowniki1 = nullptr;
    QLineEdit* fNAZWA = nullptr;
    QLineEdit* fNUMER = nullptr;
    QLineEdit* fOPIS = nullptr;
    ui::NumberEdit* fLICZNIK = nullptr;
    QLineEdit* fUWAGI = nullptr;

protected:
    explicit TvehicleRecordForm(const TvehicleRecordFields& Fields);

    // Reloads the kinds from the kind dictionary; the typed text stays.
    void ReloadKinds();

    // The odometer and then the odometer target rewritten "0.00"; the date; the expiry date; the vehicle.
    bool SaveChecks() override;

private:
    const TvehicleRecordFields& FFields;
};
