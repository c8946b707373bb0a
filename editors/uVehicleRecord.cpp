/*
 * Builds one form for several kinds of vehicle record from a TvehicleRecordFields description. The
 * constructor creates the fields in a fixed order and leaves out the optional ones that have no
 * label; the pointers of those stay null and they get no binding. Code that touches an optional
 * field therefore tests its pointer first, as ReloadKinds and SaveChecks do. The date and the
 * vehicle are created in every case.
 */
#include "editors/uVehicleRecord.h"

#include "core/uDataBase.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

QString text(const char* Text) {
    return QString::fromUtf8(Text);
}

// Hands back the control with its own type, so a call can wrap the creation of a field and still
// be assigned to the member.
template <class Field> Field* hinted(Field* Control, const TvehicleRecordFields::Tfield& Description) {
    if (Description.Hint)
        Control->setToolTip(text(Description.Hint));
    return Control;
}

} // namespace

// FFields is a reference and not a copy: the messages and the kind dictionary are read from it
// later, so the description has to live as long as the form.
TvehicleRecordForm::TvehicleRecordForm(const TvehicleRecordFields& Fields)
    : TeditorBase(text(Fields.Name), text(Fields.Caption), text(Fields.Header)), FFields(Fields) {
    Tbindings bindings;
    // Creates the field and its binding together, so a field that is left out cannot leave a
    // binding to a null control behind.
    const auto textField = [&](const TvehicleRecordFields::Tfield& Field, const char* Name,
                               const char* Column) -> QLineEdit* {
        if (!Field.Label)
            return nullptr;
        QLineEdit* edit = hinted(AddText(text(Name), text(Field.Label)), Field);
        bindings.append({.Column = text(Column), .Kind = TbindingKind::Text, .Control = edit});
        return edit;
    };
    const auto numberField = [&](const TvehicleRecordFields::Tfield& Field,
                                 const char* Name) -> ui::NumberEdit* {
        if (!Field.Label)
            return nullptr;
        ui::NumberEdit* edit =
            hinted(AddNumber(text(Name), text(Field.Label), TnumberFormat::Money, Field.MaxLength), Field);
        // The column is the control's name without its leading "f": "fLICZTERM" is bound to
        // LICZTERM. Renaming such a control would also change its column.
        bindings.append({.Column = text(Name).mid(1), .Kind = TbindingKind::Number, .Control = edit});
        return edit;
    };

    // There is no test for a label here, as the bindings and the checks use fDATA and fNRREJ
    // without a null test.
    fDATA = hinted(AddDate(QStringLiteral("fDATA"), QStringLiteral("DTPDATA"), text(Fields.Date.Label), true),
                   Fields.Date);
    fNRREJ = hinted(AddLookup(QStringLiteral("fNRREJ"), text(Fields.Vehicle.Label), &TmyDataBase::DSnrrej,
                              QStringLiteral("IDPOJAZD"), QStringLiteral("NRREJ")),
                    Fields.Vehicle);
    if (Fields.Expiry.Label)
        fTERMIN = hinted(
            AddDate(QStringLiteral("fTERMIN"), QStringLiteral("DTPTERMIN"), text(Fields.Expiry.Label), true),
            Fields.Expiry);
    fLICZTERM = numberField(Fields.OdometerTarget, "fLICZTERM");
    if (fLICZTERM)
        fLICZTERM->setKeepsInvalidText(Fields.OdometerTargetKeptAsTyped);
    if (Fields.Kind.Label) {
        fRODZAJ =
            hinted(AddDictionaryCombo(QStringLiteral("fRODZAJ"), text(Fields.Kind.Label), 0), Fields.Kind);
        bindings.append(
            {.Column = QStringLiteral("RODZAJ"), .Kind = TbindingKind::DictionaryText, .Control = fRODZAJ});
        // The button exists only together with the kind combo, so OpenSlowniki1 is null whenever
        // fRODZAJ is.
        OpenSlowniki1 = AddDictionaryButton(fRODZAJ, QStringLiteral("OpenSlowniki1"),
                                            text(Fields.KindDictionary), [this] { ReloadKinds(); });
    }
    fNAZWA = textField(Fields.Title, "fNAZWA", "NAZWA");
    fNUMER = textField(Fields.Number, "fNUMER", "NUMER");
    fOPIS = textField(Fields.Description, "fOPIS", "OPIS");
    fLICZNIK = numberField(Fields.Odometer, "fLICZNIK");
    fUWAGI = textField(Fields.Remarks, "fUWAGI", "UWAGI");
    bindings.append({.Column = QStringLiteral("DATA"), .Kind = TbindingKind::Date, .Control = fDATA});
    bindings.append({.Column = QStringLiteral("IDPOJAZD"), .Kind = TbindingKind::Key, .Control = fNRREJ});
    if (fTERMIN)
        bindings.append({.Column = QStringLiteral("TERMIN"), .Kind = TbindingKind::Date, .Control = fTERMIN});
    BindColumns(text(Fields.Table), bindings);
}

void TvehicleRecordForm::ReloadKinds() {
    if (fRODZAJ)
        ReloadDictionaryCombo(fRODZAJ, text(FFields.KindDictionary));
}

bool TvehicleRecordForm::SaveChecks() {
    for (ui::NumberEdit* number : {fLICZNIK, fLICZTERM})
        if (number)
            NormalizeNumber(number);
    // A form without an expiry field passes that step at once; the vehicle is checked last, after
    // both dates.
    return CheckRequiredDate(fDATA, text(FFields.DateMessage)) &&
           (!fTERMIN || CheckOptionalDate(fTERMIN, text(FFields.ExpiryMessage))) &&
           CheckLookup(fNRREJ, QStringLiteral("Nie wskazano pojazdu. Popraw pole"));
}
