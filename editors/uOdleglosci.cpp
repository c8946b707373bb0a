/*
 * Shows the distance between two chosen towns and can hand the pair over as a route. A closed town
 * list, a left town box or Enter in one runs CdoCloseUp, which queries the data module and writes
 * the result to the visible label and to a hidden line edit; the copy button and TakeRoute read
 * the hidden one. TakeRoute runs the same window modally and tells OK from other ways of closing
 * by the Cancelled flag, which FormShow sets at each showing and SpeedButton1Click clears. The
 * town lists stay without a source until BindDataModule runs with the data module in place.
 */
#include "editors/uOdleglosci.h"

#include "core/uDataBase.h"
#include "core/uErrorLog.h"
#include "core/uResourceTranslator.h"
#include "editors/uEditorBase.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Host.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// While this is null, PickRouteFromDistanceTable does nothing.
TfOdleglosci* fOdleglosci = nullptr;

namespace {

constexpr quint32 WindowColor = 13680832;
constexpr int OpenListsCode = 61;

// Key and list field are the same column, so a box's keyValue is the town's name itself.
// CdoCloseUp can therefore pass it to the query as text, and TakeRoute can use the displayed text
// for the same town.
ui::DBLookupComboBox* townBox(QWidget* parent, const QString& name, const QString& field,
                              const QString& hint) {
    auto* box = new ui::DBLookupComboBox(parent);
    box->setObjectName(name);
    box->setKeyField(field);
    box->setListField(field);
    box->setToolTip(hint);
    box->setMinimumWidth(240);
    return box;
}

} // namespace

TfOdleglosci::TfOdleglosci()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fOdleglosci"));
    setWindowTitle(QStringLiteral("Tabela odległości"));
    ui::setBackgroundColor(*this, WindowColor);

    BlZakladki = new QTabWidget(this);
    BlZakladki->setObjectName(QStringLiteral("BlZakladki"));
    BlZakladki->tabBar()->hide();
    BlZakladki->setDocumentMode(true);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    BlZakladki->addTab(page, QString());

    Cz = townBox(page, QStringLiteral("Cz"), QStringLiteral("M1"), QStringLiteral("Miejscowość wyjazdu"));
    Cdo = townBox(page, QStringLiteral("Cdo"), QStringLiteral("M2"), QStringLiteral("Miejscowość powrotu"));
    wynik = ui::namedLabel(page, QStringLiteral("wynik"), QStringLiteral("0 km"));
    QFont large = wynik->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.25);
    wynik->setFont(large);
    cboard = ui::namedLineEdit(page, QStringLiteral("cboard"));
    // Until the first lookup the distance reads "0", so the copy button has a text to copy and the
    // empty check in TakeRoute passes.
    cboard->setText(QStringLiteral("0"));
    cboard->hide();
    SpeedButton2 =
        ui::namedSpeedButton(page, QStringLiteral("SpeedButton2"), QStringLiteral("&Kopiuj do schowka"),
                             QStringLiteral("Kopiuj wynik do schowka systemowego"));

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    auto* choose = ui::namedLabel(page, QStringLiteral("Label1"), QStringLiteral("Wybierz miasto"));
    QFont bold = choose->font();
    bold.setBold(true);
    choose->setFont(bold);
    grid->addWidget(choose, 0, 0, 1, 2);
    auto* from = ui::namedLabel(page, QStringLiteral("Label2"), QStringLiteral("wyjazdu"));
    from->setBuddy(Cz);
    grid->addWidget(from, 1, 0);
    grid->addWidget(Cz, 1, 1);
    auto* to = ui::namedLabel(page, QStringLiteral("Label3"), QStringLiteral("przyjazdu"));
    to->setBuddy(Cdo);
    grid->addWidget(to, 2, 0);
    grid->addWidget(Cdo, 2, 1);
    grid->addWidget(ui::namedLabel(page, QStringLiteral("Label4"), QStringLiteral("Odległość:")), 3, 0);
    auto* result = new QHBoxLayout;
    result->addWidget(wynik);
    result->addStretch(1);
    result->addWidget(SpeedButton2);
    grid->addLayout(result, 3, 1);

    SpeedButton1 =
        ui::namedSpeedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("    &OK        "));
    CancelBtn = ui::namedSpeedButton(this, QStringLiteral("CancelBtn"), QStringLiteral("&Anuluj"),
                                     QStringLiteral("Anuluj"));
    for (ui::SpeedButton* button : {SpeedButton1, CancelBtn})
        button->setFixedHeight(30);
    CancelBtn->setFixedWidth(89);
    // TakeRoute shows the button for its own run and done() hides it again.
    CancelBtn->hide();
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 4, 12, 10);
    bottom->addStretch(1);
    bottom->addWidget(SpeedButton1);
    bottom->addWidget(CancelBtn);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    // Ties the window to its layout's size hint: it refits itself when CancelBtn comes or goes,
    // and the user cannot resize it.
    frame->setSizeConstraint(QLayout::SetFixedSize);
    frame->addWidget(NewHeaderBand(this, QStringLiteral("Tabela odległości")));
    frame->addWidget(BlZakladki);
    frame->addLayout(bottom);

    // Both boxes share one slot because the query needs both towns, whichever of them has changed.
    // The event filter sees Enter and Esc before the box does.
    for (ui::DBLookupComboBox* box : {Cz, Cdo}) {
        box->installEventFilter(this);
        connect(box, &ui::DBLookupComboBox::closeUp, this, &TfOdleglosci::CdoCloseUp);
        connect(box, &ui::DBLookupComboBox::exited, this, &TfOdleglosci::CdoCloseUp);
    }
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TfOdleglosci::SpeedButton2Click);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfOdleglosci::SpeedButton1Click);
    connect(CancelBtn, &QAbstractButton::clicked, this, &TfOdleglosci::CancelBtnClick);
    // Without a data module at this point the call returns at once, and the binding needs a second
    // call later.
    BindDataModule();
}

void TfOdleglosci::BindDataModule() {
    if (!myDataBase)
        return;
    Cz->setListSource(&myDataBase->DSM1);
    Cdo->setListSource(&myDataBase->DSM2);
}

// Overridden because show() and exec() both come through here, so FormShow runs at each showing.
// The base call comes first: the window is already visible when it is centred and its lists are
// opened.
void TfOdleglosci::setVisible(bool Visible) {
    QDialog::setVisible(Visible);
    if (Visible) {
        ui::centreOnScreen(*this);
        FormShow();
    }
}

void TfOdleglosci::FormShow() {
    // Reset ahead of the data module check, so an OK from an earlier showing cannot count for this
    // one even when there is no data to open.
    Cancelled = true;
    if (!myDataBase)
        return;
    // One try covers both lists: if DBM1 fails to open, DBM2 is not tried.
    try {
        // An open list is not read again: the towns chosen last stay chosen.
        for (engine::Query* towns : {&myDataBase->DBM1, &myDataBase->DBM2})
            if (!towns->active())
                towns->open();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, OpenListsCode);
    }
}

// Can run twice for one choice, once as the list closes and again as the box is left; the second
// run only repeats the query.
void TfOdleglosci::CdoCloseUp() {
    if (!myDataBase)
        return;
    engine::Query& route = myDataBase->SQLWynik;
    try {
        // Closed before the parameters change, so that open() runs the query anew for the current
        // pair.
        route.close();
        route.paramByName(QStringLiteral("param0")).setAsString(Cz->keyValue().toString());
        route.paramByName(QStringLiteral("param1")).setAsString(Cdo->keyValue().toString());
        route.open();
        // The route is looked up as chosen: a pair stored the other way round is not found.
        const QString km =
            route.isEmpty() ? QStringLiteral("0")
                            : ui::NumberEdit::generalForm(route.fieldByName(QStringLiteral("KM")).asFloat(),
                                                          ui::NumberEdit::systemSeparator());
        // Both texts are set after the calls on the query, so an error there leaves the previous
        // result standing in both.
        wynik->setText(km + QLatin1Char(' ') + Translate(QStringLiteral("km")));
        cboard->setText(km);
    } catch (const engine::EngineError& e) {
        LogDatabaseError(e, 399);
    }
}

void TfOdleglosci::SpeedButton2Click() {
    // QLineEdit::copy takes just the selected text, so without this selection nothing would reach
    // the clipboard.
    cboard->selectAll();
    cboard->copy();
}

void TfOdleglosci::SpeedButton1Click() {
    // Cleared before close(), because TakeRoute reads the flag as soon as the modal run ends.
    Cancelled = false;
    close();
}

void TfOdleglosci::CancelBtnClick() {
    // Cancelled keeps the true that FormShow gave it, so TakeRoute leaves the route alone.
    close();
}

void TfOdleglosci::done(int Result) {
    // Closing a visible dialog arrives here through reject(), so the button is gone again however
    // the window was closed, and a plain showing starts without it.
    CancelBtn->hide();
    QDialog::done(Result);
}

void PickRouteFromDistanceTable(QComboBox& Route) {
    if (fOdleglosci)
        fOdleglosci->TakeRoute(Route);
}

void TfOdleglosci::TakeRoute(QComboBox& Route) {
    CancelBtn->show();
    ui::host().execModal(*this);
    // An unknown pair has the text "0", which is not empty, so OK hands over its towns as well.
    if (Cancelled || cboard->text().isEmpty())
        return;
    // Route has to be editable: setEditText does nothing on a combo box without a line edit.
    Route.setEditText(Translate(QStringLiteral("Z:")) + QLatin1Char(' ') + Cz->currentText() +
                      QStringLiteral(", ") + Translate(QStringLiteral("DO:")) + QLatin1Char(' ') +
                      Cdo->currentText());
}

void TfOdleglosci::keyPressEvent(QKeyEvent* Event) {
    // Keys for which this returns true do not reach QDialog, which would press a default button on
    // Enter and reject the window on Esc.
    if (!SwallowEnterAndEsc(*Event))
        QDialog::keyPressEvent(Event);
}

bool TfOdleglosci::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched != Cz && Watched != Cdo) || Event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(Watched, Event);
    // A dropped-down list takes both keys.
    if (static_cast<QComboBox*>(Watched)->view()->isVisible())
        return false;
    // Returning true ends the key here, so neither the box nor the dialog acts on it again. Enter
    // looks the distance up and keeps the window open; Esc closes it with Cancelled still set.
    switch (static_cast<QKeyEvent*>(Event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CdoCloseUp();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return QDialog::eventFilter(Watched, Event);
    }
}
