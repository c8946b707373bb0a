/*
 * Builds the common frame of the editor dialogs, a header band, a grid of input rows and a Save
 * and Cancel pair, and supplies the steps from which derived editors assemble their fields. The
 * row builders create a control, register how it treats Enter and Esc and remember the box of its
 * row, so that buttons and notes can join it later. Fields must be filled before the dialog is
 * shown, because showing it clears Accepted and copies the date texts to their pickers. Save runs
 * SaveChecks: a refusal keeps the dialog open, success sets Accepted and closes it.
 */
#include "editors/uEditorBase.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uResourceTranslator.h"
#include "editors/uAmountChain.h"
#include "editors/uBiblioteka.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr quint32 HeaderColor = 0x00808080; // grey
constexpr int HeaderPictureSize = 36;

// A key of 0 counts as chosen, since its text is "0"; an invalid or null variant and an empty text
// count as no choice.
bool isEmptyKey(const QVariant& value) {
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// A picture drawn on a transparent square.
QPixmap drawnPicture(int size, const std::function<void(QPainter&)>& draw) {
    QPixmap picture(size, size);
    // A new pixmap holds undefined pixels, so it has to be cleared before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return picture;
}

// A record card with a pencil: the picture of every editor's header band.
QPixmap headerPicture() {
    return drawnPicture(HeaderPictureSize, [](QPainter& painter) {
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.setBrush(QColor(250, 250, 245));
        painter.drawRect(QRectF(4.5, 2.5, 22, 30));
        painter.setPen(QPen(QColor(120, 140, 180), 1.5));
        // Gives four lines of writing, at y = 9, 14, 19 and 24; the next step, 29, is past the
        // limit.
        for (int y = 9; y <= 27; y += 5)
            painter.drawLine(QPointF(8, y), QPointF(23, y));
        // The pencil is drawn around its own origin. Moving first and rotating second turns it
        // about the point (26, 22); in the opposite order the shift itself would be rotated and
        // the pencil would land elsewhere.
        painter.translate(26, 22);
        painter.rotate(-50);
        painter.setPen(QPen(QColor(90, 60, 20), 1));
        painter.setBrush(QColor(240, 190, 40));
        painter.drawRect(QRectF(-10, -3, 16, 6));
        painter.setBrush(QColor(240, 215, 170));
        painter.drawPolygon(QPolygonF({QPointF(6, -3), QPointF(12, 0), QPointF(6, 3)}));
    });
}

// A small cross: the picture of the buttons that choose no row of a lookup.
QPixmap clearPicture() {
    return drawnPicture(12, [](QPainter& painter) {
        painter.setPen(QPen(QColor(170, 30, 30), 2));
        painter.drawLine(QPointF(2, 2), QPointF(10, 10));
        painter.drawLine(QPointF(10, 2), QPointF(2, 10));
    });
}

// Two places joined by a winding road: the picture of the distance-table buttons.
QPixmap routePicture() {
    return drawnPicture(16, [](QPainter& painter) {
        // The road starts and ends at the centres of the two dots, which are painted afterwards so
        // that they cover its ends.
        QPainterPath road(QPointF(3, 13));
        road.cubicTo(QPointF(14, 13), QPointF(2, 3), QPointF(13, 3));
        painter.setPen(QPen(QColor(90, 90, 90), 1.5, Qt::DashLine));
        painter.drawPath(road);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 110, 40));
        painter.drawEllipse(QPointF(3, 13), 2.5, 2.5);
        painter.setBrush(QColor(170, 30, 30));
        painter.drawEllipse(QPointF(13, 3), 2.5, 2.5);
    });
}

ui::SpeedButton* frameButton(QWidget* parent, const QString& name, const QString& caption,
                             const QString& hint) {
    ui::SpeedButton* button = ui::namedSpeedButton(parent, name, caption, hint);
    // The fixed size keeps both buttons equal and in place when SetDialogEditable swaps the
    // caption of Cancel for the shorter OK.
    button->setFixedSize(89, 30);
    return button;
}

// Controls that are parts of another control (a combo's edit, a calendar's buttons) follow their owner.
bool isPartOfControl(const QWidget* widget, const QWidget* form) {
    // The walk starts at the parent, so a combo or picker standing directly on the form is not
    // taken for a part of itself, and it stops at the form, so what the form is embedded in has no
    // influence.
    for (const QWidget* p = widget->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const ui::DateTextPicker*>(p))
            return true;
    return false;
}

// Turns a dictionary code into its position in the dictionary window by trying each position in
// turn; an unknown code gives -1.
int dictionaryPosition(const QString& code) {
    for (int position = 0; position < TfBiblioteka::DictionaryCount; ++position)
        if (TfBiblioteka::DictionaryCode(position) == code)
            return position;
    return -1;
}

} // namespace

QFrame* NewHeaderBand(QWidget* Parent, const QString& Text) {
    auto* panel = new QFrame(Parent);
    // The object names set here are a contract: the TeditorBase constructor finds the picture and
    // the text again by them.
    panel->setObjectName(QStringLiteral("HeaderPanel"));
    ui::setBackgroundColor(*panel, HeaderColor);
    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("HeaderImage"));
    image->setPixmap(headerPicture());
    auto* text = new QLabel(Text, panel);
    text->setObjectName(QStringLiteral("HeaderText"));
    QPalette white = text->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    text->setPalette(white);
    QFont bold = text->font();
    bold.setBold(true);
    // Scales the inherited size, so the header follows the application font: 10 points become
    // 12.5.
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    text->setFont(bold);
    auto* header = new QHBoxLayout(panel);
    header->setContentsMargins(10, 6, 10, 6);
    header->addWidget(image);
    header->addSpacing(6);
    header->addWidget(text, 1);
    return panel;
}

// Accepts the three keys, which stops them from travelling on to a parent widget, and returns true
// to tell the caller to skip its own handling. Other keys are left untouched.
bool SwallowEnterAndEsc(QKeyEvent& Event) {
    const int key = Event.key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return false;
    Event.accept();
    return true;
}

QString DictionaryTableName() {
    return TableNames.value(1); // slowniki.DB in the fixed order of the company tables
}

// HeaderImage and HeaderText are looked up inside HeaderPanel, and Grid is created on Body, so the
// class must declare HeaderPanel and Body ahead of them: members are initialised in the order of
// declaration, not in the order of this list. The dialog has no parent, so no other widget deletes
// it.
TeditorBase::TeditorBase(const QString& Name, const QString& Caption, const QString& Header)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      HeaderPanel(NewHeaderBand(this, Header)),
      HeaderImage(HeaderPanel->findChild<QLabel*>(QStringLiteral("HeaderImage"))),
      HeaderText(HeaderPanel->findChild<QLabel*>(QStringLiteral("HeaderText"))), Body(new QWidget(this)),
      Grid(new QGridLayout(Body)), BottomRow(new QHBoxLayout),
      SpeedButton4(frameButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("&Zapisz"),
                               QStringLiteral("Zapisz zmiany"))),
      SpeedButton6(frameButton(this, QStringLiteral("SpeedButton6"), QStringLiteral("&Anuluj"),
                               QStringLiteral("Anuluj zmiany"))) {
    setObjectName(Name);
    setWindowTitle(Caption);
    ui::setBackgroundColor(*this, ui::DialogColor);

    Body->setObjectName(QStringLiteral("Body"));
    Grid->setContentsMargins(12, 10, 12, 4);
    Grid->setHorizontalSpacing(8);
    Grid->setVerticalSpacing(5);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 4, 12, 10);
    // BottomRow stays empty here and is the place for an editor's own controls; the stretch after
    // it keeps Save and Cancel at the right edge.
    bottom->addLayout(BottomRow);
    bottom->addStretch(1);
    bottom->addWidget(SpeedButton4);
    bottom->addWidget(SpeedButton6);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    // Ties the window to the size its contents ask for: it grows or shrinks when rows are shown or
    // hidden, and the user can't resize it.
    frame->setSizeConstraint(QLayout::SetFixedSize);
    frame->addWidget(HeaderPanel);
    frame->addWidget(Body);
    frame->addLayout(bottom);

    connect(SpeedButton4, &QAbstractButton::clicked, this, &TeditorBase::SpeedButton4Click);
    connect(SpeedButton6, &QAbstractButton::clicked, this, &TeditorBase::SpeedButton6Click);
}

// Centring waits for the show event, so it is repeated each time the same dialog object is shown
// again.
void TeditorBase::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    ui::centreOnScreen(*this);
}

// show() and exec() both pass through here, so FormShow runs however the dialog is opened, and
// under exec() it runs before the event loop starts. The base call comes first because the focus
// is to be set in a window that is already visible.
void TeditorBase::setVisible(bool Visible) {
    QDialog::setVisible(Visible);
    if (Visible)
        FormShow();
}

void TeditorBase::FormShow() {
    // The dialog object can be shown many times; without this reset a cancelled edit would still
    // carry the acceptance of the previous one.
    Accepted = false;
    if (FirstField)
        FocusWithTextSelected(FirstField);
    // The pickers take their dates from the texts, so a date written to a field after the dialog
    // is shown does not reach its picker through this loop.
    for (const auto& [edit, picker] : FDatePickers)
        picker->setDate(DateTextToDate(edit->text()));
}

void TeditorBase::SpeedButton4Click() {
    if (!SaveChecks()) {
        // The checks that passed have already rewritten their numbers, so the fields are put back
        // in their display format before the user goes on typing.
        ShowNumbersInTheirFormat();
        return;
    }
    // Set before accept(), because accept() hides the dialog and emits signals whose receivers may
    // look at the flag at once.
    Accepted = true;
    accept();
}

void TeditorBase::SpeedButton6Click() {
    // Accepted keeps the false that FormShow gave it. The close button of the title bar also ends
    // in reject(), so both ways out look the same to the caller.
    reject();
}

// Enter and Esc belong to the input controls; the window itself does nothing with them.
void TeditorBase::keyPressEvent(QKeyEvent* Event) {
    // QDialog itself would close on Esc and press its default button on Enter, so these keys must
    // not reach the base class.
    if (!SwallowEnterAndEsc(*Event))
        QDialog::keyPressEvent(Event);
}

// Handles Enter and Esc for the controls registered with SetKeyRole, before the control sees the
// key. Other events, other keys and unregistered objects go on to the base class.
bool TeditorBase::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(Watched, Event);
    const auto role = FKeyRoles.constFind(Watched);
    const int key = static_cast<QKeyEvent*>(Event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (role == FKeyRoles.cend() || (!enter && key != Qt::Key_Escape))
        return QDialog::eventFilter(Watched, Event);
    // A dropped-down list takes both keys.
    if (auto* combo = qobject_cast<QComboBox*>(Watched); combo && combo->view()->isVisible())
        return false;
    // In the SaveCancel role Esc cancels, even in the read-only view, and Enter saves while Save
    // is not hidden. isHidden() tells whether the button itself was hidden, regardless of the
    // state of its parents.
    if (*role == TkeyRole::SaveCancel) {
        if (!enter)
            SpeedButton6Click();
        else if (!SpeedButton4->isHidden()) // not in the read-only view
            SpeedButton4Click();
    }
    // The key is consumed for the remaining roles too, so there Enter and Esc do nothing at all.
    return true;
}

void TeditorBase::SetKeyRole(QWidget* Control, TkeyRole Role) {
    // The filter is installed at the first registration; a later call for the same control merely
    // replaces its role.
    if (!FKeyRoles.contains(Control))
        Control->installEventFilter(this);
    FKeyRoles.insert(Control, Role);
}

// --- rows

QWidget* TeditorBase::PlaceRow(QWidget* Control, const QString& Label, int Column) {
    // Every logical column counts its own rows and takes two grid columns, one for the label and
    // one for the field: column 0 uses 0 and 1, column 1 uses 2 and 3. Columns therefore fill
    // independently, and a row without a label still uses up a row number.
    const int row = FNextRow[Column]++;
    if (!Label.isEmpty()) {
        auto* label = new QLabel(Label, Body);
        // The label's name is derived from the control's, so the control must have its object name
        // before it is placed.
        label->setObjectName(QLatin1Char('L') + Control->objectName());
        label->setBuddy(Control);
        Grid->addWidget(label, row, 2 * Column, Qt::AlignLeft | Qt::AlignVCenter);
    }
    auto* box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    // A control that wants to expand and has no width limit takes the whole row. One with a fixed
    // width, such as the 120 pixels of a number field, has a maximum width and gets a trailing
    // stretch instead, which holds it at the left. PlaceBeside relies on that stretch being the
    // last item.
    const bool stretches = (Control->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) &&
                           Control->maximumWidth() == QWIDGETSIZE_MAX;
    box->addWidget(Control, stretches ? 1 : 0);
    if (!stretches)
        box->addStretch(1);
    Grid->addLayout(box, row, 2 * Column + 1);
    FRowBoxes.insert(Control, box);
    // The first control placed that can take the focus becomes the one FormShow selects, so the
    // order in which an editor adds its rows decides where typing starts. Labels are passed over,
    // as they take no focus.
    if (!FirstField && Control->focusPolicy() != Qt::NoFocus)
        FirstField = Control;
    return Control;
}

QHBoxLayout* TeditorBase::RowBox(QWidget* Control) {
    // Gives null for a control that was not placed by PlaceRow. Controls put beside another have
    // no box of their own, so further ones must be attached to the first control of the row.
    return FRowBoxes.value(Control);
}

QWidget* TeditorBase::AddRow(QWidget* Control, const QString& Label, int Column, TkeyRole Role) {
    // Moves a control created elsewhere onto Body, the widget that owns the grid.
    Control->setParent(Body);
    SetKeyRole(Control, Role);
    return PlaceRow(Control, Label, Column);
}

void TeditorBase::BindColumns(const QString& Table, Tbindings Bindings) {
    // The list is moved into the member, so the limits have to be applied from FBindings; the
    // parameter no longer holds the bindings.
    FBindings = std::move(Bindings);
    ApplyTextLimits(FBindings, Table);
}

QLineEdit* TeditorBase::AddText(const QString& Name, const QString& Label, int MaxLength, int Column) {
    auto* edit = new QLineEdit(Body);
    edit->setObjectName(Name);
    // Zero or less leaves the limit Qt gives a line edit.
    if (MaxLength > 0)
        edit->setMaxLength(MaxLength);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    edit->setMinimumWidth(220);
    AddRow(edit, Label, Column);
    return edit;
}

ui::MaskedDateEdit* TeditorBase::AddDate(const QString& Name, const QString& PickerName, const QString& Label,
                                         bool FormatNote, int Column) {
    auto* edit = new ui::MaskedDateEdit(Body);
    edit->setObjectName(Name);
    // The sample has eleven characters, one more than a date such as 31-12-2024, and the 14 pixels
    // leave room for the frame and margins.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 14);
    auto* picker = new ui::DateTextPicker(Body);
    picker->setObjectName(PickerName);
    picker->setEdit(edit);
    AddRow(edit, Label, Column);
    // Position 1 is directly behind the edit and in front of the row's stretch. The format note,
    // added next, therefore stands to the right of the picker.
    RowBox(edit)->insertWidget(1, picker);
    if (FormatNote)
        AddNote(edit, QLatin1Char('L') + Name + QStringLiteral("Format"), QStringLiteral("DD-MM-RRRR"));
    // The pair is kept so that FormShow can set each picker from its own edit.
    FDatePickers.append({edit, picker});
    return edit;
}

ui::NumberEdit* TeditorBase::AddNumber(const QString& Name, const QString& Label, TnumberFormat Format,
                                       int MaxLength, int Column) {
    auto* edit = new ui::NumberEdit(Body);
    edit->setObjectName(Name);
    edit->setMaxLength(MaxLength);
    // Money shows two decimals, Rate four and other formats none. ShowNumbersInTheirFormat and
    // NormalizeNumber read this setting back when they write a number.
    edit->setDecimals(Format == TnumberFormat::Money ? 2 : Format == TnumberFormat::Rate ? 4 : 0);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedWidth(120);
    AddRow(edit, Label, Column);
    return edit;
}

ui::DBLookupComboBox* TeditorBase::AddLookup(const QString& Name, const QString& Label,
                                             engine::DataSource* List, const QString& KeyField,
                                             const QString& ListField, int Column) {
    auto* lookup = new ui::DBLookupComboBox(Body);
    lookup->setObjectName(Name);
    // The list may be null here. The overload taking a member of the data module passes null while
    // the module doesn't exist and leaves the binding to BindDataModule.
    lookup->setListSource(List);
    lookup->setKeyField(KeyField);
    lookup->setListField(ListField);
    lookup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AddRow(lookup, Label, Column);
    return lookup;
}

ui::DBLookupComboBox* TeditorBase::AddLookup(const QString& Name, const QString& Label,
                                             engine::DataSource TmyDataBase::*List, const QString& KeyField,
                                             const QString& ListField, int Column) {
    ui::DBLookupComboBox* lookup =
        AddLookup(Name, Label, myDataBase ? &(myDataBase->*List) : nullptr, KeyField, ListField, Column);
    // Keeps which member of the module feeds the lookup, not its address, so the lookup can be
    // attached to whatever module object exists later.
    FModuleLookups.append({lookup, List});
    return lookup;
}

// Attaches the remembered lookups to the current data module and does nothing while there is none.
// Lookups that were given a ready data source are not in the list and keep theirs.
void TeditorBase::BindDataModule() {
    if (!myDataBase)
        return;
    for (const auto& [lookup, list] : FModuleLookups)
        lookup->setListSource(&(myDataBase->*list));
}

QComboBox* TeditorBase::AddDictionaryCombo(const QString& Name, const QString& Label, int MaxLength,
                                           int Column) {
    auto* combo = new QComboBox(Body);
    combo->setObjectName(Name);
    combo->setEditable(true);
    // The user may type a text missing from the dictionary; NoInsert keeps Enter from adding it to
    // the drop-down list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The combo has a line edit only once it is editable, so this must follow setEditable.
    combo->lineEdit()->setMaxLength(MaxLength);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AddRow(combo, Label, Column);
    return combo;
}

QComboBox* TeditorBase::AddChoice(const QString& Name, const QString& Label, const QStringList& Items,
                                  int Column) {
    auto* combo = new QComboBox(Body);
    combo->setObjectName(Name);
    // The list isn't editable, so Qt selects its first item as soon as the items are added; a
    // choice is present from the start.
    combo->addItems(Items);
    AddRow(combo, Label, Column);
    return combo;
}

QCheckBox* TeditorBase::AddCheck(const QString& Name, const QString& Caption, int Column) {
    QCheckBox* check = ui::namedCheckBox(Body, Name, Caption);
    // The caption belongs to the check box itself, so the label cell of the row stays empty and
    // the box lines up with the fields.
    AddRow(check, {}, Column);
    return check;
}

QLabel* TeditorBase::AddHeading(const QString& Name, const QString& Text, int Column) {
    auto* heading = new QLabel(Text, Body);
    heading->setObjectName(Name);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // Takes one row number and spans both the label and the field cell. A heading gets no row box,
    // so nothing can be placed beside it.
    Grid->addWidget(heading, FNextRow[Column]++, 2 * Column, 1, 2);
    return heading;
}

void TeditorBase::PlaceBeside(QWidget* Beside, QWidget* Control) {
    QHBoxLayout* box = RowBox(Beside);
    // New controls go in front of the trailing stretch. A number row holds the edit and the
    // stretch, two items, so the control is inserted at 1, between them; a text row holds just the
    // edit and the control goes to the end, also 1. Repeated calls line up from left to right.
    // Beside must already have been placed in a row.
    const bool stretchLast = box->count() > 0 && box->itemAt(box->count() - 1)->spacerItem();
    box->insertWidget(stretchLast ? box->count() - 1 : box->count(), Control);
}

QWidget* TeditorBase::AddBeside(QWidget* Beside, QWidget* Control, TkeyRole Role) {
    Control->setParent(Body);
    SetKeyRole(Control, Role);
    PlaceBeside(Beside, Control);
    return Control;
}

QLabel* TeditorBase::AddNote(QWidget* Beside, const QString& Name, const QString& Text) {
    auto* note = new QLabel(Text, Body);
    note->setObjectName(Name);
    PlaceBeside(Beside, note);
    return note;
}

ui::SpeedButton* TeditorBase::AddClearButton(ui::DBLookupComboBox* Lookup, const QString& Name,
                                             const QString& Hint, const QVariant& Empty) {
    // Empty is copied into the handler, so each lookup can have its own value for "nothing
    // chosen".
    return AddClearButton(Lookup, Name, Hint, [Lookup, Empty] { Lookup->setKeyValue(Empty); });
}

ui::SpeedButton* TeditorBase::AddClearButton(QWidget* Beside, const QString& Name, const QString& Hint,
                                             const std::function<void()>& Clear) {
    auto* button = new ui::SpeedButton(QString(), Body);
    button->setObjectName(Name);
    button->setToolTip(Hint);
    button->setIcon(clearPicture());
    // A speed button shows only its caption unless told otherwise; this one has only the picture.
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(24, 24);
    QHBoxLayout* box = RowBox(Beside);
    // Goes directly behind the control, ahead of notes and buttons that were placed there earlier,
    // whatever the order of the calls.
    box->insertWidget(box->indexOf(Beside) + 1, button);
    connect(button, &QAbstractButton::clicked, this, Clear);
    return button;
}

ui::DBLookupComboBox* TeditorBase::AddDriverLookup(const QString& Name, engine::DataSource* List,
                                                   const QString& ClearName, const QVariant& Empty,
                                                   int Column) {
    ui::DBLookupComboBox* driver = AddLookup(Name, QStringLiteral("Kierowca"), List, QStringLiteral("NREW"),
                                             QStringLiteral("NAZWISKO"), Column);
    // Room for "surname first name (ID number)".
    driver->setMinimumWidth(320);
    AddClearButton(driver, ClearName, QStringLiteral("Nie wskazuj żadnego kierowcy"), Empty);
    auto* note = new QLabel(QStringLiteral("Jeśli brakuje kierowcy, dopisz go w kartotece osobowej"), Body);
    note->setObjectName(QStringLiteral("LKierowcaUwaga"));
    // The hint is a row of its own without a label, in the None role, so it lines up under the
    // lookup.
    AddRow(note, QString(), Column, TkeyRole::None);
    return driver;
}

// Adds a button that opens the dictionary window at one dictionary and, when Execute returns true,
// calls Reload so that the editor shows the changed entries. An empty Reload is allowed.
ui::SpeedButton* TeditorBase::AddDictionaryButton(QWidget* Beside, const QString& Name,
                                                  const QString& DictionaryCode,
                                                  const std::function<void()>& Reload, TdictionaryGate Gate) {
    auto* button = new ui::SpeedButton(QStringLiteral("[...]"), Body);
    button->setObjectName(Name);
    button->setToolTip(QStringLiteral("Edytuj słowniki"));
    button->setFixedHeight(24);
    PlaceBeside(Beside, button);
    // The position is worked out once, when the button is built, while fBiblioteka is read at each
    // click, so the dictionary window may be created after the editor.
    const int position = dictionaryPosition(DictionaryCode);
    connect(button, &QAbstractButton::clicked, this, [position, Reload] {
        if (fBiblioteka && fBiblioteka->Execute(position) && Reload)
            Reload();
    });
    // The list holds the buttons whose use depends on a right; buttons with another gate are left
    // out of it.
    if (Gate == TdictionaryGate::ByRight)
        DictionaryButtons.append(button);
    return button;
}

ui::SpeedButton* TeditorBase::AddDistanceTableButton(QComboBox* Route,
                                                     const std::function<void(QComboBox&)>& PickRoute) {
    auto* button = new ui::SpeedButton(QString(), Body);
    // SetDialogEditable finds the button by this name in order to hide it.
    button->setObjectName(QStringLiteral("TabelaOdleglosci"));
    button->setToolTip(QStringLiteral("Wybierz trasę z tabeli odległości"));
    button->setIcon(routePicture());
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(24, 24);
    PlaceBeside(Route, button);
    // PickRoute is called without a test, so it must hold a function; it gets the route combo
    // itself and may change it.
    connect(button, &QAbstractButton::clicked, this, [Route, PickRoute] { PickRoute(*Route); });
    return button;
}

// --- Save steps

bool TeditorBase::Refuse(const QString& Message, QWidget* Field, bool Select) {
    RefuseField(Message, Field, Select);
    // The constant false lets a check be written as "condition || Refuse(...)": the message
    // appears when the condition fails, and the check then returns false.
    return false;
}

bool TeditorBase::CheckNotBlank(QLineEdit* Field, const QString& Message) {
    return IsNotBlank(Field->text()) || Refuse(Message, Field);
}

bool TeditorBase::CheckRequiredDate(ui::MaskedDateEdit* Field, const QString& Message) {
    return IsValidDateText(Field->text()) || Refuse(Message, Field);
}

bool TeditorBase::CheckOptionalDate(ui::MaskedDateEdit* Field, const QString& Message) {
    // An untouched mask passes, a complete valid date passes, and a partly typed or impossible
    // date is refused.
    return Field->text() == EmptyDateText || IsValidDateText(Field->text()) || Refuse(Message, Field);
}

bool TeditorBase::CheckLookup(ui::DBLookupComboBox* Field, const QString& Message) {
    return !isEmptyKey(Field->keyValue()) || Refuse(Message, Field);
}

bool TeditorBase::CheckNumber(ui::NumberEdit* Field, const QString& Message, bool Select) {
    // The scope covers both writes below, the zero and the rewritten number. AddAmountChain hands
    // its chain the dialog's Filling() state to ask about.
    const TfillScope quiet(*this);
    // A blank field is saved as zero, so a refusal can come only from a text that isn't blank and
    // isn't a number.
    if (!IsNotBlank(Field->text()))
        Field->setText(QStringLiteral("0"));
    bool number = false;
    const double value = Field->value(&number);
    if (!number)
        return Refuse(Message, Field, Select);
    // On success the text itself changes, "1480,00" to "1480", so code that runs after the check
    // reads the plain form.
    Field->setText(ui::NumberEdit::generalForm(value, Field->decimalSeparator()));
    return true;
}

// The checks that passed before a refusal wrote their numbers in general form; the dialog stays open
// with them in the fields' own format ("1480,00", not "1480"). A text that is no number stays as typed;
// a selected text stays selected.
void TeditorBase::ShowNumbersInTheirFormat() {
    const TfillScope quiet(*this);
    // Takes in all number fields below the dialog, including those that no check has touched yet.
    for (ui::NumberEdit* field : findChildren<ui::NumberEdit*>()) {
        bool number = false;
        const double value = field->value(&number);
        if (!number)
            continue;
        // setText drops the selection, so it has to be noted first; otherwise the text a refusal
        // had selected would no longer be replaced by the next key typed.
        const bool selected = field->hasSelectedText();
        field->setText(ui::NumberEdit::format(value, field->decimals(), field->decimalSeparator()));
        if (selected)
            field->selectAll();
    }
}

// Rewrites a field in its own format and replaces a text that is no number by zero. With two
// decimals and a comma, "12,5" becomes "12,50", and "abc" becomes "0,00", or a bare "0" when
// PlainZero is set.
void TeditorBase::NormalizeNumber(ui::NumberEdit* Field, bool PlainZero) {
    const TfillScope quiet(*this);
    bool number = false;
    const double value = Field->value(&number);
    Field->setText(number || !PlainZero ? ui::NumberEdit::format(number ? value : 0.0, Field->decimals(),
                                                                 Field->decimalSeparator())
                                        : QStringLiteral("0"));
}

bool TeditorBase::CheckAmounts(const TamountChain& Amounts) {
    return Amounts.AmountsAgree() ||
           Refuse(QStringLiteral("Wprowadzone kwoty nie zgadzają się. Popraw pola"), Amounts.Net);
}

// The order matters: the amounts are compared only after all three have proved to be numbers and
// blank ones have become 0. The first refusal ends the chain, so the user sees one message at a
// time.
bool TeditorBase::CheckAmountFields(const TamountChain& Amounts) {
    return CheckNumber(Amounts.Net, QStringLiteral("Niepoprawna wartość netto kosztu. Popraw pole")) &&
           CheckNumber(Amounts.Vat, QStringLiteral("Niepoprawna kwota VAT. Popraw pole")) &&
           CheckNumber(Amounts.Gross, QStringLiteral("Niepoprawna wartość brutto kosztu. Popraw pole")) &&
           CheckAmounts(Amounts);
}

// --- shared behaviour

TamountChain* TeditorBase::AddAmountChain(ui::NumberEdit* Net, ui::NumberEdit* Vat, ui::NumberEdit* Gross,
                                          ui::DBLookupComboBox* Rate) {
    // Filling() is passed as a function and not as a value, so the chain can ask for the state at
    // the moment a field changes.
    return new TamountChain(
        Net, Vat, Gross, Rate, [this] { return Filling(); }, this);
}

// Creates the net, rate, VAT and gross rows in that order and joins them in one chain. The
// controls are returned through the reference parameters; Names holds the object names of net, VAT
// and gross, and a missing one leaves the name empty.
TamountChain* TeditorBase::AddAmountRows(ui::NumberEdit*& Net, ui::DBLookupComboBox*& Rate,
                                         ui::NumberEdit*& Vat, ui::NumberEdit*& Gross,
                                         const QStringList& Names, int MaxLength, int Column) {
    Net = AddNumber(Names.value(0), QStringLiteral("Wartość netto"), TnumberFormat::Money, MaxLength, Column);
    // The rate stands as narrow as the amounts it computes.
    Rate = new ui::DBLookupComboBox(Body);
    Rate->setObjectName(QStringLiteral("stawkaVAT"));
    Rate->setListSource(myDataBase ? &myDataBase->DSStawkiVAT : nullptr);
    // Key and shown text are the same column, so the key value of the rate is its text.
    Rate->setKeyField(QStringLiteral("OPIS"));
    Rate->setListField(QStringLiteral("OPIS"));
    // A fixed width keeps PlaceRow from stretching the lookup. AddLookup would have made it
    // expanding, which is why it is built by hand here.
    Rate->setFixedWidth(Net->width());
    AddRow(Rate, QStringLiteral("Stawka VAT"), Column);
    // As AddLookup was bypassed, the rate must be registered here for BindDataModule to reach it.
    FModuleLookups.append({Rate, &TmyDataBase::DSStawkiVAT});
    Vat = AddNumber(Names.value(1), QStringLiteral("Kwota VAT"), TnumberFormat::Money, MaxLength, Column);
    Gross =
        AddNumber(Names.value(2), QStringLiteral("Wartość brutto"), TnumberFormat::Money, MaxLength, Column);
    return AddAmountChain(Net, Vat, Gross, Rate);
}

// Refills a combo from one dictionary in alphabetical order and puts the user's text back. Extra,
// when given, receives UZUP1 of the rows, so that its element at an index belongs to the combo
// item at the same index. The data module must exist.
void TeditorBase::ReloadDictionaryCombo(QComboBox* Combo, const QString& DictionaryCode, QStringList* Extra,
                                        bool GroupByText) {
    // Clearing and refilling would otherwise report changes of text and index that the user didn't
    // make. The blocker restores the signals on each way out, the failed one included.
    const QSignalBlocker quiet(Combo);
    // Must be read before clear(), which also empties the edit.
    const QString typed = Combo->currentText();
    Combo->clear();
    if (Extra)
        Extra->clear();
    engine::Query& query = myDataBase->mySQL;
    try {
        // The query object belongs to the data module and is shared, so it is closed before it
        // gets new SQL and again after reading.
        query.close();
        query.setSql(QStringList{
            QStringLiteral("SELECT OPIS") + (Extra ? QStringLiteral(",UZUP1") : QString()) +
                QStringLiteral(" FROM ") + DictionaryTableName(),
            QStringLiteral("WHERE IDSLOWNIK = :CODE"),
            GroupByText ? QStringLiteral("GROUP BY OPIS") : QString(), QStringLiteral("ORDER BY OPIS")});
        query.paramByName(QStringLiteral("CODE")).setAsString(DictionaryCode);
        query.open();
        for (query.first(); !query.eof(); query.next()) {
            Combo->addItem(query.field(0).asString());
            if (Extra)
                Extra->append(query.field(1).asString());
        }
        query.close();
    } catch (const engine::EngineError& e) {
        query.close();
        LogDatabaseError(e, 397);
        // Rows read before the failure stay in the list, but none is selected and the earlier text
        // isn't restored.
        Combo->setCurrentIndex(-1);
        return;
    }
    // An editable combo keeps its text even if the dictionary no longer has it. A fixed one looks
    // for the same entry and, when it is gone, ends with index -1, nothing selected.
    if (Combo->isEditable())
        Combo->setEditText(typed);
    else
        Combo->setCurrentIndex(Combo->findText(typed));
}

// Proposes the driver assigned to the chosen vehicle. It does so only while no driver is chosen,
// so picking another vehicle later doesn't replace a driver already in the field.
void TeditorBase::ConnectDefaultDriver(ui::DBLookupComboBox* Vehicle, ui::DBLookupComboBox* Driver) {
    const auto takeDriver = [Vehicle, Driver] {
        if (Vehicle->currentIndex() < 0 || Driver->currentIndex() >= 0 || !Vehicle->listSource())
            return;
        try {
            engine::Query* vehicles = Vehicle->listSource()->dataSet();
            // locate moves the cursor of the vehicle list to the chosen row, and IDKIEROWCY is
            // then read from that row; if the vehicle isn't found, the driver stays empty.
            if (vehicles && vehicles->locate(Vehicle->keyField(), Vehicle->keyValue()))
                Driver->setKeyValue(vehicles->fieldByName(QStringLiteral("IDKIEROWCY")).value());
        } catch (const engine::EngineError& e) {
            LogDatabaseError(e, 398);
        }
    };
    // Both events are needed: closeUp covers a choice from the dropped-down list, exited a choice
    // made without opening it.
    connect(Vehicle, &ui::DBLookupComboBox::closeUp, this, takeDriver);
    connect(Vehicle, &ui::DBLookupComboBox::exited, this, takeDriver);
}

// The variant for editors with a vehicle: the list comes from the data module, so BindDataModule
// can attach it later, and the vehicle proposes the driver. The clear button is handed back
// through Clear.
ui::DBLookupComboBox* TeditorBase::AddDriverLookup(ui::DBLookupComboBox* Vehicle, const QString& ClearName,
                                                   ui::SpeedButton*& Clear, int Column) {
    ui::DBLookupComboBox* driver =
        AddLookup(QStringLiteral("fIDKIEROWCY"), QStringLiteral("Kierowca"), &TmyDataBase::DSKiero,
                  QStringLiteral("NREW"), QStringLiteral("NAZWISKO"), Column);
    Clear = AddClearButton(driver, ClearName, QStringLiteral("Nie wskazuj żadnego kierowcy"));
    AddRow(ui::namedLabel(Body, QStringLiteral("LKierowcaUwaga"),
                          QStringLiteral("Jeśli brakuje kierowcy, dopisz go w kartotece osobowej")),
           QString(), Column, TkeyRole::None);
    ConnectDefaultDriver(Vehicle, driver);
    return driver;
}

// --- read-only view

void SetDialogEditable(QWidget& Form, bool Editable) {
    // Buttons are recognised by their caption, so the comparison uses the translated texts; a
    // Cancel button with any other wording would simply be hidden in the read-only view.
    const QString ok = Translate(QStringLiteral("&OK"));
    const QString cancel = Translate(QStringLiteral("&Anuluj"));
    for (QWidget* control : Form.findChildren<QWidget*>()) {
        // The inner edit of a combo or the buttons of a calendar are governed by their owner;
        // changing them separately would upset its own settings.
        if (isPartOfControl(control, &Form))
            continue;
        if (qobject_cast<ui::DateTextPicker*>(control) || qobject_cast<QComboBox*>(control) ||
            qobject_cast<QCheckBox*>(control)) {
            // These controls are disabled as a whole, while line edits become read-only, which
            // still lets the user select and copy their text.
            control->setEnabled(Editable);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setReadOnly(!Editable);
        } else if (auto* button = qobject_cast<ui::SpeedButton*>(control)) {
            // In the read-only view all speed buttons are hidden first; then the one captioned
            // Cancel is renamed OK and shown again as the way to close. Save stays hidden, which
            // is what makes eventFilter ignore Enter. Going back shows the buttons and turns OK
            // into Cancel; repeating a call with the same value changes nothing more.
            button->setVisible(Editable);
            if (Editable && button->text() == ok) {
                button->setText(cancel);
                button->setToolTip(Translate(QStringLiteral("Anuluj zmiany")));
                button->setVisible(true);
            } else if (!Editable && button->text() == cancel) {
                button->setText(ok);
                button->setToolTip(Translate(QStringLiteral("Zamknij")));
                button->setVisible(true);
            }
        }
    }
    // Done after the loop, which would have shown them again. They are hidden in both modes, so an
    // editor that offers the distance table has to show its button after this call.
    for (QWidget* distances : Form.findChildren<QWidget*>(QStringLiteral("TabelaOdleglosci")))
        distances->hide();
}
