/*
 * Recalculates linked amount fields whenever one of their texts changes. The handlers read the
 * texts as whole hundredths and write results back, which signals again, so handlers run nested
 * inside one another. The two change handlers spare the focused field: a net computed from a typed
 * gross does not rewrite that gross.
 */
#include "editors/uAmountChain.h"

#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Locale.h"
#include "platform/ui/NumberEdit.h"

#include <QKeyEvent>
#include <cmath>

namespace {

// Far above any amount of the program, far below what adding two of them in 64 bits can overflow.
constexpr double AmountLimit = 1e15;

} // namespace

TamountChain::TamountChain(ui::NumberEdit* Net, ui::NumberEdit* Vat, ui::NumberEdit* Gross,
                           ui::DBLookupComboBox* Rate, std::function<bool()> Filling, QObject* Parent)
    : QObject(Parent), Net(Net), Vat(Vat), Gross(Gross), Rate(Rate), Filling(std::move(Filling)) {
    connect(Net, &QLineEdit::textChanged, this, &TamountChain::AddendChange);
    connect(Vat, &QLineEdit::textChanged, this, &TamountChain::AddendChange);
    connect(Gross, &QLineEdit::textChanged, this, &TamountChain::GrossChange);
    connect(Rate, &ui::DBLookupComboBox::closeUp, this, &TamountChain::RateCloseUp);
    connect(Rate, &ui::DBLookupComboBox::exited, this, &TamountChain::RateCloseUp);
    for (ui::NumberEdit* field : {Net, Vat, Gross})
        field->installEventFilter(this);
}

bool TamountChain::Hundredths(const QString& Text, qint64& Value) {
    bool number = false;
    const double amount = ui::parseNumber(Text, &number);
    Value = 0;
    if (!number)
        return true;
    // Written as a negated comparison so that NaN fails too. Two amounts at the limit add up to
    // 2e17 hundredths, well below the 9.2e18 that qint64 holds.
    if (!(std::fabs(amount) < AmountLimit))
        return false;
    // Rounded in decimal like the field shows it, so 1.005 counts as the 1.01 the field writes.
    Value = ui::NumberEdit::format(amount, 2, QLatin1Char('.')).remove(QLatin1Char('.')).toLongLong();
    return true;
}

bool TamountChain::AmountsAgree() const {
    qint64 net = 0, vat = 0, gross = 0;
    return Hundredths(Net->text(), net) && Hundredths(Vat->text(), vat) && Hundredths(Gross->text(), gross) &&
           net + vat == gross;
}

bool TamountChain::Running() const {
    return !(Filling && Filling());
}

bool TamountChain::HasFocus(const ui::NumberEdit* Field) const {
    // The window's focus field, so the rule holds also while the window is not the active one.
    return Field->window()->focusWidget() == Field;
}

qint64 TamountChain::ValueOf(const ui::NumberEdit* Field) const {
    qint64 value = 0;
    return Hundredths(Field->text(), value) ? value : 0;
}

void TamountChain::Write(ui::NumberEdit* Field, qint64 Hundredths) {
    // The sign is handled apart, since the whole part alone would lose it: -5 gives 0 and 05,
    // written as "-0.05" with a point as separator.
    const qint64 whole = (Hundredths < 0 ? -Hundredths : Hundredths) / 100;
    const qint64 cents = (Hundredths < 0 ? -Hundredths : Hundredths) % 100;
    const QString text = (Hundredths < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) +
                         Field->decimalSeparator() + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    if (Field->text() != text)
        Field->setText(text);
}

void TamountChain::ClearRate() {
    Rate->setKeyValue(QString());
}

void TamountChain::AddendChange() {
    if (!Running())
        return;
    ClearRate();
    if (!HasFocus(Gross))
        Write(Gross, ValueOf(Net) + ValueOf(Vat));
}

void TamountChain::GrossChange() {
    if (!Running())
        return;
    ClearRate();
    // With gross 100.00 and VAT 120.00 the result is -20.00, so net keeps its text.
    const qint64 net = ValueOf(Gross) - ValueOf(Vat);
    if (!HasFocus(Net) && net >= 0)
        Write(Net, net);
}

void TamountChain::RateCloseUp() {
    if (!Running() || Rate->currentIndex() < 0)
        return;
    bool rateIsNumber = false, netIsNumber = false;
    const double rate = ui::parseNumber(Rate->currentText(), &rateIsNumber);
    const double net = ui::parseNumber(Net->text(), &netIsNumber);
    if (!rateIsNumber || !netIsNumber || !(std::fabs(rate * net) < AmountLimit * 100))
        return;
    // Percent times amount is already in hundredths: 23 * 10.50 = 241.5, rounded to 242, which is
    // 2.42.
    const qint64 vat = std::llround(rate * net); // rate % of net, in hundredths
    // This runs AddendChange at once, which clears the rate, so both numbers had to be read
    // before. Gross is written separately because AddendChange skips it while it has the focus.
    Write(Vat, vat);
    Write(Gross, ValueOf(Net) + vat);
    // The rate only helps to compute; it is empty again also when no amount changed.
    ClearRate();
}

bool TamountChain::eventFilter(QObject* Watched, QEvent* Event) {
    // Keys without text, such as the arrows, and Enter, Escape and Tab keep the rate. The event is
    // passed on, so the field still receives the key.
    if (Event->type() == QEvent::KeyPress && Running()) {
        const QString typed = static_cast<QKeyEvent*>(Event)->text();
        if (!typed.isEmpty() && typed != QLatin1String("\r") && typed != QLatin1String("\x1b") &&
            typed != QLatin1String("\t"))
            ClearRate();
    }
    return QObject::eventFilter(Watched, Event);
}
