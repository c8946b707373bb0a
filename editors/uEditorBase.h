#pragma once

#include "editors/uRecordBinding.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class TamountChain;
class TmyDataBase;
namespace engine {
class DataSource;
}
namespace ui {
class DBLookupComboBox;
class DateTextPicker;
class MaskedDateEdit;
class NumberEdit;
class SpeedButton;
} // namespace ui

// What every record editor shares: the frame (a centred tool window, the grey header band with its
// picture and white caption line, "&Zapisz" and "&Anuluj" at the bottom right), Accepted, the Save
// protocol, Enter and Esc per input control, and the helpers that build its rows and its Save steps.
//
// An editor derives from it, adds its controls with the Add... helpers in tab order (each control gets
// its name as objectName and a label "L" + name) and gives its checks in SaveChecks, in their fixed
// order, each ending in Refuse on failure:
//
//   TfOsobowa::TfOsobowa() : TeditorBase("fOsobowa", "Kartoteka osobowa", "Kartoteka osobowa") {
//       fNREW = AddText("fNREW", "Numer ewidencyjny");
//       fNAZWISKO = AddText("fNAZWISKO", "Nazwisko");
//       BindColumns("osobowa", {{.Column = "NREW", .Kind = TbindingKind::Text, .Control = fNREW},
//                               {.Column = "NAZWISKO", .Kind = TbindingKind::Text, .Control = fNAZWISKO}});
//   }
//   bool TfOsobowa::SaveChecks() {
//       return CheckNotBlank(fNREW, "Nie wprowadzono numeru ewidencyjnego. Popraw pole") &&
//              CheckNotBlank(fNAZWISKO, "Nie wprowadzono nazwiska. Popraw pole");
//   }
//
// The editor never touches a record table: the main window fills it (inside a TfillScope, so that
// change handlers such as the amount chain stay quiet), shows it, reads Accepted and then the controls.
class TeditorBase : public QDialog {
    Q_OBJECT
public:
    // False whenever the dialog is shown; true only after a Save that passed every check.
    bool Accepted = false;

    QFrame* HeaderPanel;
    QLabel* HeaderImage;
    QLabel* HeaderText;
    QWidget* Body;
    QGridLayout* Grid;
    // The row of the two buttons; an editor's own controls there (a follow-on choice) go left of them.
    QHBoxLayout* BottomRow;
    ui::SpeedButton* SpeedButton4; // "&Zapisz"
    ui::SpeedButton* SpeedButton6; // "&Anuluj"
    // The "[...]" buttons that the right to the dictionary library gates; the main window enables them by
    // the user's rights.
    QList<ui::SpeedButton*> DictionaryButtons;

    // While one lives the dialog is being filled by the main window: change handlers do nothing.
    class TfillScope {
    public:
        explicit TfillScope(TeditorBase& Editor) : Editor(Editor) { ++Editor.FFilling; }
        ~TfillScope() { --Editor.FFilling; }
        TfillScope(const TfillScope&) = delete;
        TfillScope& operator=(const TfillScope&) = delete;

    private:
        TeditorBase& Editor;
    };
    bool Filling() const { return FFilling > 0; }

    // Accepted := False, focus the first field and select its text, set each date picker from its field.
    virtual void FormShow();
    // Save: the checks; when all pass, Accepted := True and the dialog closes.
    void SpeedButton4Click();
    // Cancel: closes, Accepted stays False.
    void SpeedButton6Click();

    // The first field FormShow focuses; the first control added unless set.
    QWidget* FirstField = nullptr;

    // Binds the lookups added with a list of the data module, which may be made after the dialog.
    void BindDataModule();

    // The columns of the register's table and the controls that hold them (BindColumns).
    const Tbindings& Bindings() const { return FBindings; }

    enum class TnumberFormat { Money, Rate, Whole }; // "0.00", "0.0000", "0"
    enum class TkeyRole { SaveCancel, None };        // Enter saves and Esc cancels, or both do nothing

protected:
    TeditorBase(const QString& Name, const QString& Caption, const QString& Header);

    // The editor's Save steps in their order; false at the first refusal (after Refuse).
    virtual bool SaveChecks() = 0;

    // --- rows: label left, the control and what stands beside it right; Column 1 is a second pair of
    // grid columns to the right of the first.
    static constexpr int FirstColumn = 0;
    static constexpr int SecondColumn = 1;
    // MaxLength 0: the limit comes with the binding list from the table's layout.
    QLineEdit* AddText(const QString& Name, const QString& Label, int MaxLength = 0, int Column = 0);
    // The masked date field with its picker (hint "Wybierz datę z kalendarza", no tab stop); with
    // FormatNote the label "DD-MM-RRRR" beside it.
    ui::MaskedDateEdit* AddDate(const QString& Name, const QString& PickerName, const QString& Label,
                                bool FormatNote = false, int Column = 0);
    ui::NumberEdit* AddNumber(const QString& Name, const QString& Label, TnumberFormat Format, int MaxLength,
                              int Column = 0);
    ui::DBLookupComboBox* AddLookup(const QString& Name, const QString& Label, engine::DataSource* List,
                                    const QString& KeyField, const QString& ListField, int Column = 0);
    // A lookup over a list of the data module, bound now when the module exists, else by BindDataModule.
    ui::DBLookupComboBox* AddLookup(const QString& Name, const QString& Label,
                                    engine::DataSource TmyDataBase::*List, const QString& KeyField,
                                    const QString& ListField, int Column = 0);
    // An editable combo of dictionary texts (filled by ReloadDictionaryCombo).
    QComboBox* AddDictionaryCombo(const QString& Name, const QString& Label, int MaxLength, int Column = 0);
    // A drop-down list of fixed items.
    QComboBox* AddChoice(const QString& Name, const QString& Label, const QStringList& Items, int Column = 0);
    QCheckBox* AddCheck(const QString& Name, const QString& Caption, int Column = 0);
    // Any other control in a row of its own; registered for Enter and Esc unless Role says otherwise.
    QWidget* AddRow(QWidget* Control, const QString& Label, int Column = 0,
                    TkeyRole Role = TkeyRole::SaveCancel);
    // A further control in the row of another, after what stands there (a time beside its date).
    QWidget* AddBeside(QWidget* Beside, QWidget* Control, TkeyRole Role = TkeyRole::SaveCancel);
    // A heading line across the label and the field ("Dokument kosztowy:").
    QLabel* AddHeading(const QString& Name, const QString& Text, int Column = 0);
    // A label after the control in its row (a unit or a note).
    QLabel* AddNote(QWidget* Beside, const QString& Name, const QString& Text);
    // The button beside a lookup that chooses no row: its key value becomes Empty (the empty text, or the
    // number 0 where an editor wants that).
    ui::SpeedButton* AddClearButton(ui::DBLookupComboBox* Lookup, const QString& Name, const QString& Hint,
                                    const QVariant& Empty = QString());
    // The same button beside any control, running Clear.
    ui::SpeedButton* AddClearButton(QWidget* Beside, const QString& Name, const QString& Hint,
                                    const std::function<void()>& Clear);
    // The driver (NREW, NAZWISKO of List, the data module's DSKiero) with its clear button ClearName,
    // which chooses Empty, and the note under it that a missing driver is added in the person register.
    ui::DBLookupComboBox* AddDriverLookup(const QString& Name, engine::DataSource* List,
                                          const QString& ClearName, const QVariant& Empty, int Column = 0);
    // Whether the user's right to the dictionary library enables a "[...]" button, or it is always on.
    enum class TdictionaryGate { ByRight, Always };
    // "[...]" beside a control: opens the dictionary window on the dictionary of that code, then runs
    // Reload (the editor's combo reload, the data module's lookup refresh, or both).
    ui::SpeedButton* AddDictionaryButton(QWidget* Beside, const QString& Name, const QString& DictionaryCode,
                                         const std::function<void()>& Reload,
                                         TdictionaryGate Gate = TdictionaryGate::ByRight);

    // The distance-table button "TabelaOdleglosci" beside a route; PickRoute fills the route (the editors
    // pass the distance table's picker, so this base knows nothing of that window).
    ui::SpeedButton* AddDistanceTableButton(QComboBox* Route,
                                            const std::function<void(QComboBox&)>& PickRoute);

    // The editor's binding list, given at the end of its constructor; the text limits of the bound text
    // controls come from the layout of Table.
    void BindColumns(const QString& Table, Tbindings Bindings);

    // Registers a control for Enter and Esc (the Add... helpers do it).
    void SetKeyRole(QWidget* Control, TkeyRole Role);

    // --- Save steps
    // How a check reports (RefuseField): the translated message under the translated "Uwaga", the focus on
    // the field (its text selected when asked), and false, so that the dialog stays open. A hidden field
    // takes no focus: it stays where it was.
    bool Refuse(const QString& Message, QWidget* Field, bool Select = false);
    bool CheckNotBlank(QLineEdit* Field, const QString& Message);
    bool CheckRequiredDate(ui::MaskedDateEdit* Field, const QString& Message);
    // Blank (EmptyDateText) or a valid date.
    bool CheckOptionalDate(ui::MaskedDateEdit* Field, const QString& Message);
    bool CheckLookup(ui::DBLookupComboBox* Field, const QString& Message);
    // Blank becomes "0"; the text must be a number, which is rewritten in its general form. Rewriting a
    // field at Save changes no value, so it runs no change handler (the amount chain stays put).
    bool CheckNumber(ui::NumberEdit* Field, const QString& Message, bool Select = false);
    // After a refused Save: every field holding a number shows it in the field's format again.
    void ShowNumbersInTheirFormat();
    // A step that never refuses: the number in the field's format; no number gives the format's zero, or
    // "0" with PlainZero.
    void NormalizeNumber(ui::NumberEdit* Field, bool PlainZero = false);
    // Net + VAT = gross in whole hundredths, else "Wprowadzone kwoty nie zgadzają się. Popraw pola" with
    // the focus on the net field.
    bool CheckAmounts(const TamountChain& Amounts);
    // The Save steps of the three amounts in their order: net ("Niepoprawna wartość netto kosztu. Popraw
    // pole"), VAT ("Niepoprawna kwota VAT. Popraw pole"), gross ("Niepoprawna wartość brutto kosztu.
    // Popraw pole"), each as CheckNumber; then CheckAmounts.
    bool CheckAmountFields(const TamountChain& Amounts);

    // --- behaviour shared by several editors
    // The net / VAT / gross chain over these fields, quiet while the dialog is filled.
    TamountChain* AddAmountChain(ui::NumberEdit* Net, ui::NumberEdit* Vat, ui::NumberEdit* Gross,
                                 ui::DBLookupComboBox* Rate);
    // The rows "Wartość netto", "Stawka VAT" (the VAT-rate lookup stawkaVAT, as narrow as the amounts),
    // "Kwota VAT" and "Wartość brutto", "0.00" fields of MaxLength characters named by the names given,
    // made into the four members given, with the chain over them.
    TamountChain* AddAmountRows(ui::NumberEdit*& Net, ui::DBLookupComboBox*& Rate, ui::NumberEdit*& Vat,
                                ui::NumberEdit*& Gross, const QStringList& Names, int MaxLength,
                                int Column = 0);
    // Replaces the items by the OPIS texts of one dictionary, ordered by OPIS (grouped by OPIS when
    // asked), and puts the typed text back; with Extra, UZUP1 of each row in the same order. A database
    // error ends the reload silently, keeping what was read and not putting the text back.
    void ReloadDictionaryCombo(QComboBox* Combo, const QString& DictionaryCode, QStringList* Extra = nullptr,
                               bool GroupByText = false);
    // When the vehicle box shows a vehicle and the driver box none, on the vehicle list's close-up and on
    // leaving it: the driver := IDKIEROWCY of the chosen vehicle. Errors are ignored.
    void ConnectDefaultDriver(ui::DBLookupComboBox* Vehicle, ui::DBLookupComboBox* Driver);
    // The driver lookup fIDKIEROWCY ("Kierowca", the persons), its clear button ClearName ("Nie wskazuj
    // żadnego kierowcy"), the note "Jeśli brakuje kierowcy, dopisz go w kartotece osobowej" under it, and
    // the default driver from Vehicle.
    ui::DBLookupComboBox* AddDriverLookup(ui::DBLookupComboBox* Vehicle, const QString& ClearName,
                                          ui::SpeedButton*& Clear, int Column = 0);

    void showEvent(QShowEvent* Event) override;
    // FormShow runs once the dialog is visible: a dialog that shows itself focuses its focus field with a
    // tab focus, which would move the cursor of a masked field off the selection.
    void setVisible(bool Visible) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The row box of a control added to the grid, for what stands beside it.
    QHBoxLayout* RowBox(QWidget* Control);
    // Into the row of Beside, before the stretch that ends it.
    void PlaceBeside(QWidget* Beside, QWidget* Control);
    QWidget* PlaceRow(QWidget* Control, const QString& Label, int Column);

    int FFilling = 0;
    Tbindings FBindings;
    int FNextRow[2] = {0, 0};
    QHash<QWidget*, QHBoxLayout*> FRowBoxes;
    QHash<QObject*, TkeyRole> FKeyRoles;
    QList<QPair<ui::MaskedDateEdit*, ui::DateTextPicker*>> FDatePickers;
    QList<QPair<ui::DBLookupComboBox*, engine::DataSource TmyDataBase::*>> FModuleLookups;
};

// The same dialog as a read-only view (Editable false) and back: edits read-only, choices disabled,
// speed buttons hidden but the cancel button, which reads "&OK" (hint "Zamknij") and only closes.
// The distance-table button is hidden in both modes.
void SetDialogEditable(QWidget& Form, bool Editable);

// Enter and Esc belong to a record window's input controls: the window itself takes them and does
// nothing (true); any other key is left to it (false).
bool SwallowEnterAndEsc(QKeyEvent& Event);

// The grey band at the top of the record windows: the picture and the white caption line (the labels
// "HeaderImage" and "HeaderText").
QFrame* NewHeaderBand(QWidget* Parent, const QString& Text);

// The dictionary table (slowniki.DB) of the company.
QString DictionaryTableName();
