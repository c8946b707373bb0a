#pragma once

// A register (record kind) of the main window, described once: its page and navigation button, its grid,
// delete, search, totals, the filters it follows and its editor; its data half (table, key, list, view
// state, statements, totals query, rights) is core/uRegisterData.h. The descriptions stand together in
// uRegisters.cpp; every per-register table of the main window is derived from them.
// A register's editor glue lives in a unit of its own (uMainKoszty.h/.cpp, ...) over the shared protocol
// declared at the end of this header.

#include "core/ApplicationForms.h"
#include "core/uRegisterData.h"
#include "mainwindow/uPrefill.h"
#include "platform/ui/DBGrid.h"

#include <QList>
#include <QString>
#include <QVariant>

class QAction;
class QWidget;
class TeditorBase;
class TfMain;
namespace ui {
class SpeedButton;
}

// Which vehicle the vehicle filter leaves in a list.
enum class TvehicleFilter : quint8 {
    None,
    Registration, // AND NRREJ = the chosen registration
    VehicleKey,   // AND IDPOJAZD = the chosen vehicle's key (the fuel logs)
};

// When a changed filter reopens the list of the page in view.
enum class Treopen : quint8 { Never, OnEveryFilter, OnVehicleFilter };

// A totals column that SQL cannot give (column 2 of the totals window).
enum class TcomputedTotal : quint8 { None, TripAmounts, FuelLogDistance };

struct TregisterTotals {
    const char* Caption = nullptr; // nullptr: the register has no totals
    const char* Titles = nullptr;  // column titles, "|" between them
    bool Filtered = true;          // false: the totals ignore every filter
    int Code = 0;
    TcomputedTotal Computed = TcomputedTotal::None;
};

// One line of a record's printout. Its value is the text of each control named in Value (blank-separated),
// joined by Joint: a dialog control by its name, "@COLUMN" the list's column as the grid shows it, "^name"
// a control of the main window, "*" four asterisks (the fuel-card PIN, which is never printed).
struct TprintLine {
    TprintLine(const QString& Label, const QString& Value = {}, const QString& Joint = QStringLiteral(" "))
        : Label(Label), Value(Value), Joint(Joint) {}
    // A label of the dialog: its caption, ": " and the value stand for the line.
    static TprintLine Captioned(const QString& Label, const QString& Value) {
        TprintLine line(QString(), Value);
        line.Caption = Label;
        return line;
    }

    QString Label; // translated; the line is the label, a blank and the value
    QString Value; // empty: a heading, the label alone
    QString Joint;
    QString Caption = {};
};

// The printout of the current record (and the lines of its preview's print): a title and its lines.
struct TprintLayout {
    QString Title; // empty: the register has no printout
    QList<TprintLine> Lines = {};
};

// What a register's own unit gives for Add, Copy and Edit; the shared protocol does the rest. Every step
// may be left out.
struct TrecordEditor {
    // The editor form; its binding list (TeditorBase::Bindings) loads, clears and writes the record.
    TeditorBase* (*Dialog)() = nullptr;
    // Creates the form at the register's creation position.
    void (*Create)() = nullptr;
    // A register's own Add and Edit, for the few that do not take AddRecord and EditRecord below.
    void (*Add)(TfMain&) = nullptr;
    void (*Edit)(TfMain&) = nullptr;
    // Before every fill: the lookups and lists the dialog shows.
    void (*Prepare)(TfMain&) = nullptr;
    // A new record's own values, once the bound controls are blank.
    void (*Defaults)(TfMain&) = nullptr;
    // A new record from the prefill pending for it: true when it filled the dialog so.
    bool (*Prefill)(TfMain&, Tprefill) = nullptr;
    // Before each showing of the dialog (a follow-on choice).
    void (*BeforeShow)(TfMain&) = nullptr;
    // After a write, once the list was reopened and before the written row is located.
    void (*Reopened)(TfMain&, bool Inserted) = nullptr;
    // After a write, on the written row (follow-ons).
    void (*Saved)(TfMain&) = nullptr;
    // Its printout, from the dialog filled for the current row (SBDrukuj).
    TprintLayout Printout = {};
};

// A register's editor steps over the program's form pointer Form: the form and its creation filled in.
template <auto& Form> TrecordEditor EditorOf(TrecordEditor Steps) {
    Steps.Dialog = []() -> TeditorBase* { return Form; };
    Steps.Create = [] { CreateForm(Form); };
    return Steps;
}

// The sections of the main window that hold register pages. Own: the register is a section of its own,
// its button stands in the section row and its page in the main page control.
enum class Tsection : quint8 { Own, Finances, Fuels, Time, Registers, Dictionaries };

struct Tregister {
    // The data half: table, key, list, view state, statements, totals query and rights.
    const TregisterData* Data = nullptr;

    // --- page: the main window makes the page, its button, its menu item and its grid under these names
    const char* PageName = nullptr;
    const char* ButtonName = nullptr;
    const char* MenuItemName = nullptr;
    const char* Caption = nullptr;     // of the button, and of the menu item unless MenuCaption
    const char* MenuCaption = nullptr; //
    const char* Shortcut = nullptr;    // of the menu item, as "Ctrl+F4"
    Tsection Section = Tsection::Own;
    // The place of the button among the section's buttons and of the menu item in the section's menu,
    // counting the ones that belong to no register.
    int Position = 0;
    bool Hidden = false; // button and menu item not shown
    // The menu item runs the section handler and then presses the button (nothing while it is disabled).
    bool MenuPressesButton = false;
    // What the page shows beside its grid, made with the page; nullptr: the grid alone.
    void (TfMain::*FillPage)(QWidget* Page, ui::DBGrid* Grid) = nullptr;
    // A page handler of its own instead of the shared one (TfMain::OpenPage).
    void (TfMain::*Handler)() = nullptr;
    // Before the list opens: what the page shows beside it (lookups of its filters, column titles).
    void (*BeforeOpen)(TfMain&) = nullptr;
    // The labels beside the list, after each opening and delete.
    void (TfMain::*Summary)() = nullptr;

    // --- list and grid (the column order is part of the reports' interface)
    const char* GridName = nullptr; // nullptr: the register has no list
    QList<ui::GridColumn> Columns = {};

    // --- delete
    int DeleteCode = 0;
    // Run after the delete question whatever the answer (the vehicle filter drops a vehicle that is gone).
    void (TfMain::*AfterDeleteQuestion)() = nullptr;

    // --- search: the values compared, in order; with "@" as the grid shows them
    const char* Searched = nullptr;

    // --- totals
    TregisterTotals Totals = {};

    // --- filters and sorting
    // The period fragment: %1 and %3 the comparisons, %2 and %4 the bounds; nullptr: no period filter.
    const char* PeriodFilter = nullptr;
    TvehicleFilter VehicleFilter = TvehicleFilter::None;
    Treopen Reopen = Treopen::Never;
    bool Sorted = true; // a click on a column title sorts the list
    // The page of the register whose list and grid a title click sorts and marks instead of its own.
    const char* SortsLike = nullptr;
    const char* UnsortedColumns = nullptr; // computed columns a title click leaves alone

    // --- editor
    const TrecordEditor* Editor = nullptr; // nullptr: the register has no editor yet
    int CreationPosition = 0;              // of the editor form in the program's creation order
    int InsertCode = 0;
    int UpdateCode = 0;
    // A column no two rows may share (a typed key or a registration), and the refusal.
    const char* UniqueColumn = nullptr;
    const char* TakenMessage = nullptr;
};

// Every register, in the order of the main window's grids.
const QList<Tregister>& Registers();
// The register of a page; nullptr for pages that show none (start pages, reports, charts, the library).
const Tregister* RegisterOfPage(const TfMain& Main, const QWidget* Page);
// The register whose page has that name ("IKoszty"); throws std::invalid_argument for any other name.
const Tregister& RegisterOf(const char* PageName);

// --- the shared protocol of Add, Copy and Edit

// Fills the editor from the current row of the register's list (also for Preview and Print).
void LoadRecordDialog(TfMain& Main, const Tregister& Register);
// Add (Copy when the main window's copy mode is set): the dialog from the current row, a pending prefill
// or the defaults; shown until cancelled or accepted with a free unique value; the insert; the list
// reopened on the new row; the unit's follow-on steps.
void AddRecord(TfMain& Main, const Tregister& Register);
// Edit of the current row: the same with the update, keyed by the row's key.
void EditRecord(TfMain& Main, const Tregister& Register);
