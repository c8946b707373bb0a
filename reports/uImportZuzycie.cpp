/*
 * Adapts the shared import window to the three fuel logs. One protected constructor does the work;
 * the three public ones differ only in the kind and texts they pass on, and the kind then selects
 * the mapping labels and the TfuelImport behind the window. Two combos add the LPG mark and the
 * handling of a day that already has a refuelling, which ApplyOptions copies into the import
 * before it verifies or writes.
 */
#include "reports/uImportZuzycie.h"

#include "core/uDataBase.h"
#include "platform/ui/NamedWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

TfImportZuzycie* fImportZuzycie = nullptr;
TfImportZuzycieKm* fImportZuzycieKm = nullptr;
TfImportZuzycieMth* fImportZuzycieMth = nullptr;

TfImportZuzycie::TfImportZuzycie()
    : TfImportZuzycie(TfuelImportKind::Continuous, QStringLiteral("fImportZuzycie"),
                      QStringLiteral("Import tankowania paliwa"),
                      QStringLiteral("Import tankowania paliwa z arkusza .CSV")) {}

TfImportZuzycieKm::TfImportZuzycieKm()
    : TfImportZuzycie(TfuelImportKind::Km, QStringLiteral("fImportZuzycieKm"),
                      QStringLiteral("Import tankowania paliwa - kilometry"),
                      QStringLiteral("Import tankowania paliwa (kilometry) z arkusza .CSV")) {}

TfImportZuzycieMth::TfImportZuzycieMth()
    : TfImportZuzycie(TfuelImportKind::Mth, QStringLiteral("fImportZuzycieMth"),
                      QStringLiteral("Import tankowania paliwa - motogodziny"),
                      QStringLiteral("Import tankowania paliwa (motogodziny) z arkusza .CSV")) {}

// kind_ has to be set before BuildForm runs, because BuildForm asks FieldLabels, which reads it to
// choose the mapping labels.
TfImportZuzycie::TfImportZuzycie(TfuelImportKind kind, const QString& name, const QString& caption,
                                 const QString& header)
    : TfImportWindow(name, caption, header), rodzajPaliwa(new QComboBox(this)),
      pominSumuj(new QComboBox(this)), kind_(kind) {
    rodzajPaliwa->setObjectName(QStringLiteral("rodzajPaliwa"));
    rodzajPaliwa->setEditable(true);
    rodzajPaliwa->addItems({QStringLiteral("Gaz LPG"), QStringLiteral("LPG"), QStringLiteral("Gaz")});
    pominSumuj->setObjectName(QStringLiteral("pominSumuj"));
    // ApplyOptions goes by position, so item 0 must stay the summing choice whatever its text.
    pominSumuj->addItems({QStringLiteral("Sumuj "), QStringLiteral("Pomiń")});
    auto* options = new QHBoxLayout;
    BuildForm(options);
}

void TfImportZuzycie::AddOptions(QHBoxLayout* options) {
    QLabel* lpg =
        ui::namedLabel(this, QStringLiteral("LrodzajPaliwa"), QStringLiteral("Oznaczenie gazu LPG"));
    lpg->setBuddy(rodzajPaliwa);
    QLabel* day = ui::namedLabel(this, QStringLiteral("LpominSumuj"),
                                 QStringLiteral("Gdy na dany dzień istnieje już tankowanie"));
    day->setBuddy(pominSumuj);
    options->addWidget(lpg);
    options->addWidget(rodzajPaliwa);
    options->addWidget(day);
    options->addWidget(pominSumuj);
    // Only the LPG mark calls for a new verification; pominSumuj may change after one, because the
    // window applies the options again just before importing.
    AsksForVerification(rodzajPaliwa);
}

QStringList TfImportZuzycie::FieldLabels() const {
    return TfuelImport::Labels(kind_);
}

// Where this list is not empty, the field's combo starts with its items, and MappingColumns codes
// them as -2, -3 and so on.
QStringList TfImportZuzycie::FixedChoices(int Field) const {
    return TfuelImport::Choices(Field);
}

std::unique_ptr<TcsvImport> TfImportZuzycie::MakeImport() {
    return std::make_unique<TfuelImport>(*myDataBase, kind_);
}

void TfImportZuzycie::ApplyOptions(TcsvImport& import) {
    auto& fuel = static_cast<TfuelImport&>(import);
    fuel.LpgMark = rodzajPaliwa->currentText();
    fuel.SumExistingDay = pominSumuj->currentIndex() == 0;
}

void TfImportZuzycie::ResetOptions() {
    rodzajPaliwa->setCurrentIndex(0);
    pominSumuj->setCurrentIndex(0);
}
