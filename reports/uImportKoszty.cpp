/*
 * Fills the shared import window with what a cost import needs: two editable combos for the
 * symbols that mark VAT posting and fuel purchase. The constructor creates them first and then
 * calls BuildForm, which calls back AddOptions and FieldLabels; ApplyOptions later copies the
 * combo texts into the TcostImport that MakeImport created.
 */
#include "reports/uImportKoszty.h"

#include "core/uDataBase.h"
#include "platform/ui/NamedWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

TfImportKoszty* fImportKoszty = nullptr;

namespace {

// Editable, so a sheet's own symbol can be typed; the first item equals TcostImport's default.
QComboBox* symbolCombo(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("TAK"), QStringLiteral("TRUE"), QStringLiteral("YES"),
                     QStringLiteral("T"), QStringLiteral("1")});
    return combo;
}

} // namespace

TfImportKoszty::TfImportKoszty()
    : TfImportWindow(QStringLiteral("fImportKoszty"), QStringLiteral("Import kosztów"),
                     QStringLiteral("Import kosztów z arkusza .CSV")),
      symbolVAT(symbolCombo(this, QStringLiteral("symbolVAT"))),
      symbolISFUEL(symbolCombo(this, QStringLiteral("symbolISFUEL"))) {
    auto* options = new QHBoxLayout;
    // Called here because BuildForm uses virtual methods that the base constructor could not
    // reach, and AddOptions needs both combos to exist.
    BuildForm(options);
}

void TfImportKoszty::AddOptions(QHBoxLayout* options) {
    QLabel* vat =
        ui::namedLabel(this, QStringLiteral("LsymbolVAT"), QStringLiteral("Symbol księgowania VAT"));
    vat->setBuddy(symbolVAT);
    QLabel* fuel =
        ui::namedLabel(this, QStringLiteral("LsymbolISFUEL"), QStringLiteral("Symbol zakupu paliwa"));
    fuel->setBuddy(symbolISFUEL);
    options->addWidget(vat);
    options->addWidget(symbolVAT);
    options->addWidget(fuel);
    options->addWidget(symbolISFUEL);
    AsksForVerification(symbolVAT);
    AsksForVerification(symbolISFUEL);
}

QStringList TfImportKoszty::FieldLabels() const {
    return TcostImport::Labels();
}

std::unique_ptr<TcsvImport> TfImportKoszty::MakeImport() {
    return std::make_unique<TcostImport>(*myDataBase);
}

void TfImportKoszty::ApplyOptions(TcsvImport& import) {
    // The cast holds only because MakeImport makes this window's import a TcostImport; the two
    // must change together.
    auto& costs = static_cast<TcostImport&>(import);
    costs.VatSymbol = symbolVAT->currentText();
    costs.FuelSymbol = symbolISFUEL->currentText();
}

void TfImportKoszty::ResetOptions() {
    symbolVAT->setCurrentIndex(0);
    symbolISFUEL->setCurrentIndex(0);
}
