/*
 * Shows the small dialog in which one dictionary entry is typed, and checks it before the caller
 * may store it. The caller fills the fields, chooses the visible ones and sets DictionaryCode,
 * then shows the dialog and reads Accepted. Nothing is written to the database here: saving only
 * validates, rewrites numbers in a uniform form and sets Accepted.
 */
#include "editors/uEditBibliotekaAll.h"

#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uResourceTranslator.h"
#include "platform/ui/Locale.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TfEditBibliotekaAll* fEditBibliotekaAll = nullptr;

namespace {

// A route length is stored as typed until the first route edit, so leaving the field must not round it
// to a format; only "." and "," still become the decimal separator.
class TtypedNumberEdit : public ui::NumberEdit {
public:
    using ui::NumberEdit::NumberEdit;

protected:
    // Calls the QLineEdit handler directly and so steps over the one of NumberEdit.
    void focusOutEvent(QFocusEvent* event) override { QLineEdit::focusOutEvent(event); }
};

} // namespace

TfEditBibliotekaAll::TfEditBibliotekaAll()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      LOpisPola1(
          ui::namedLabel(this, QStringLiteral("LOpisPola1"), QStringLiteral("Opis"), {12, 12, 430, 16})),
      FOpis(new QLineEdit(this)),
      LOpisPola2(ui::namedLabel(this, QStringLiteral("LOpisPola2"), QStringLiteral("Długość trasy"),
                                {12, 66, 200, 16})),
      FUzup1(new TtypedNumberEdit(this)),
      LKilometry(ui::namedLabel(this, QStringLiteral("LKilometry"), QStringLiteral("w kilometrach"),
                                {140, 87, 200, 16})),
      LProcenty(ui::namedLabel(this, QStringLiteral("LProcenty"), QStringLiteral("w procentach %"),
                               {12, 60, 200, 16})),
      czyVAT(new QCheckBox(QStringLiteral("Czy księgować VAT?"), this)),
      SpeedButton4(ui::namedSpeedButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("&Zapisz"),
                                        {258, 128, 89, 30}, QStringLiteral("Zapisz zmiany"))),
      SpeedButton6(ui::namedSpeedButton(this, QStringLiteral("SpeedButton6"), QStringLiteral("&Anuluj"),
                                        {352, 128, 89, 30}, QStringLiteral("Anuluj zmiany"))) {
    setObjectName(QStringLiteral("fEditBibliotekaAll"));
    setWindowTitle(QStringLiteral("Edytuj"));
    setFixedSize(453, 168);

    FOpis->setObjectName(QStringLiteral("FOpis"));
    FOpis->setMaxLength(100);
    FOpis->setGeometry(12, 30, 430, 22);
    FUzup1->setObjectName(QStringLiteral("FUzup1"));
    FUzup1->setMaxLength(20);
    FUzup1->setGeometry(12, 84, 120, 22);
    czyVAT->setObjectName(QStringLiteral("czyVAT"));
    czyVAT->setToolTip(
        QStringLiteral("Zaznacz to pole jeśli VAT dla tego rodzaju wydatku ma być księgowany"));
    czyVAT->setGeometry(12, 66, 430, 20);

    connect(SpeedButton4, &QAbstractButton::clicked, this, &TfEditBibliotekaAll::SpeedButton4Click);
    connect(SpeedButton6, &QAbstractButton::clicked, this, &TfEditBibliotekaAll::SpeedButton6Click);
    // The filter sits on the inputs because a key press goes first to the widget that has the
    // focus.
    for (QWidget* input :
         {static_cast<QWidget*>(FOpis), static_cast<QWidget*>(FUzup1), static_cast<QWidget*>(czyVAT)})
        input->installEventFilter(this);
}

void TfEditBibliotekaAll::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::centreOnScreen(*this);
    FormShow();
}

void TfEditBibliotekaAll::FormShow() {
    // The dialog object is reused, so an accepted result from the previous showing would otherwise
    // make a cancelled one look saved.
    Accepted = false;
    FOpis->setFocus();
    FOpis->selectAll();
}

// Enter saves and Escape cancels from any of the three inputs. Returning true stops the key there,
// so QDialog does not handle it a second time.
bool TfEditBibliotekaAll::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SpeedButton4Click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            SpeedButton6Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Each refused check returns before Accepted is set, which leaves the dialog open for correction.
// OPIS is required in all dictionaries.
void TfEditBibliotekaAll::SpeedButton4Click() {
    if (!IsNotBlank(FOpis->text())) {
        RefuseField(QStringLiteral("Nie wypełniono pola"), FOpis);
        return;
    }
    if (DictionaryCode == QLatin1String("STVAT")) {
        bool number = false;
        const double rate = ui::parseNumber(FOpis->text(), &number);
        if (!number) {
            RefuseField(QStringLiteral("Niewłaściwa stawka VAT"), FOpis);
            return;
        }
        // With the system's decimal separator, the one every number field of the program types.
        FOpis->setText(ui::NumberEdit::format(rate, 2, FUzup1->decimalSeparator()));
    }
    // isHidden reflects the hide and show calls made by the caller, so the check applies only
    // where the length field is in use. A blank length is accepted.
    if (!FUzup1->isHidden() && IsNotBlank(FUzup1->text()) && CheckRouteLength) {
        bool number = false;
        const double length = FUzup1->value(&number);
        if (!number) {
            RefuseField(QStringLiteral("Niepoprawna wartość długości trasy"), FUzup1, true);
            return;
        }
        FUzup1->setText(ui::NumberEdit::generalForm(length, FUzup1->decimalSeparator()));
    }
    // Set only after all checks have passed and before closing, because the caller reads it as
    // soon as the dialog returns.
    Accepted = true;
    close();
}

void TfEditBibliotekaAll::SpeedButton6Click() {
    // Accepted is still false from FormShow, which is how the caller recognises a cancel.
    close();
}
