#pragma once

#include <QObject>
#include <functional>

namespace ui {
class DBLookupComboBox;
class NumberEdit;
} // namespace ui

// Keeps the net, VAT and gross fields of an editor consistent, with the VAT-rate lookup as an aid:
//   net changed (gross not focused)   -> gross := net + VAT
//   VAT changed (gross not focused)   -> gross := net + VAT
//   gross changed (net not focused)   -> net := gross - VAT, unless that is below 0
//   a rate chosen (list closed, left) -> VAT := rate % of net, gross := net + VAT
// Amounts are whole hundredths, as the Save check compares them, so what the chain writes always passes
// it. A field that holds no number counts as 0. Every change of an amount, and every key typed into
// one, clears the rate choice; writing the text a field already holds is no change, which ends the chain.
// Nothing runs while the owner reports that it is being filled.
class TamountChain : public QObject {
    Q_OBJECT
public:
    TamountChain(ui::NumberEdit* Net, ui::NumberEdit* Vat, ui::NumberEdit* Gross, ui::DBLookupComboBox* Rate,
                 std::function<bool()> Filling, QObject* Parent);

    ui::NumberEdit* Net;
    ui::NumberEdit* Vat;
    ui::NumberEdit* Gross;
    ui::DBLookupComboBox* Rate;

    // Whole hundredths of a number text (no number: 0); false beyond what 64 bits can add up safely.
    static bool Hundredths(const QString& Text, qint64& Value);
    // Whether net + VAT equals gross in whole hundredths.
    bool AmountsAgree() const;

    // Net or VAT changed.
    void AddendChange();
    void GrossChange();
    // The rate list closed or the rate field was left.
    void RateCloseUp();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool Running() const;
    bool HasFocus(const ui::NumberEdit* Field) const;
    qint64 ValueOf(const ui::NumberEdit* Field) const;
    // Writes hundredths as "0.00"; the same text again is no change.
    void Write(ui::NumberEdit* Field, qint64 Hundredths);
    void ClearRate();

    std::function<bool()> Filling;
};
