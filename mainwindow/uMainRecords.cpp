// The record commands Add, Copy and Edit: the dispatch by the register of the page in view and the
// protocol that every register's add and edit operations share.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uResourceTranslator.h"
#include "editors/uEditorBase.h"
#include "mainwindow/uRegister.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Host.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>

namespace {

// The register of the page in view when the toolbar adds and edits its records (an editor and an insert:
// the company's one row is edited from its own page); nullptr elsewhere.
const Tregister* EditableRegisterOf(const TfMain& Main) {
    const Tregister* r = RegisterOfPage(Main, Main.VisiblePage());
    return r && r->Editor && !r->Data->Writes.Insert.isEmpty() ? r : nullptr;
}

// The value the unique column of a row holds, as its binding gives it (a text or an integer).
QVariant StoredValue(const Tbinding& Binding, engine::Query& Row) {
    const engine::Field& field = Row.fieldByName(Binding.Column);
    const bool text = Binding.Kind == TbindingKind::Text || Binding.Kind == TbindingKind::DictionaryText ||
                      Binding.Kind == TbindingKind::TextKey;
    return text ? QVariant(field.asString()) : QVariant(field.asInteger());
}

// True when another row holds the unique value typed; Own is the edited row's own value (invalid on Add).
std::function<bool()> UniqueCheck(const Tregister& Register, const QVariant& Own) {
    if (!Register.UniqueColumn)
        return {};
    const Tbinding* binding =
        BindingOf(Register.Editor->Dialog()->Bindings(), QString::fromLatin1(Register.UniqueColumn));
    return [&Register, binding, Own] {
        const QVariant typed = BoundValue(*binding);
        if (Own.isValid() && typed == Own)
            return false;
        const QString table = Register.Data->Name;
        const QString column = QString::fromLatin1(Register.UniqueColumn);
        return typed.typeId() == QMetaType::QString
                   ? myDataBase->RecordExistsText(typed.toString(), table, column)
                   : myDataBase->RecordExistsInt(typed.toLongLong(), table, column);
    };
}

// The key the user typed when the key column is bound (persons, fuel cards, rate sets); invalid when the
// table gives the key itself.
QVariant TypedKey(const Tregister& Register) {
    const Tbinding* binding = BindingOf(Register.Editor->Dialog()->Bindings(), Register.Data->Key);
    return binding ? BoundValue(*binding) : QVariant();
}

// After a write: the list reopened, the unit's steps, the written row located, the follow-ons.
void ShowWritten(TfMain& Main, const Tregister& Register, bool Inserted, const QVariant& Key) {
    myDataBase->OpenList(Register.Data->List.Name);
    if (Register.Editor->Reopened)
        Register.Editor->Reopened(Main, Inserted);
    if (Register.Data->LocateCode)
        myDataBase->Locate(Register.Data->List.Name, Key);
    if (Register.Editor->Saved)
        Register.Editor->Saved(Main);
}

QString TakenMessage(const Tregister& Register) {
    return Register.TakenMessage ? QString::fromUtf8(Register.TakenMessage) : QString();
}

} // namespace

void LoadRecordDialog(TfMain& Main, const Tregister& Register) {
    const TrecordEditor& editor = *Register.Editor;
    if (editor.Prepare)
        editor.Prepare(Main);
    TeditorBase& dialog = *editor.Dialog();
    const TeditorBase::TfillScope filling(dialog);
    LoadBindings(dialog.Bindings(), myDataBase->Query(Register.Data->List.Name));
}

void AddRecord(TfMain& Main, const Tregister& Register) {
    const TrecordEditor& editor = *Register.Editor;
    TeditorBase& dialog = *editor.Dialog();
    const TfMain::TaddMode mode = Main.TakeAddMode();
    if (mode.Copy) {
        LoadRecordDialog(Main, Register);
    } else {
        if (editor.Prepare)
            editor.Prepare(Main);
        const TeditorBase::TfillScope filling(dialog);
        if (!editor.Prefill || !editor.Prefill(Main, mode.Prefill)) {
            ClearBindings(dialog.Bindings());
            if (editor.Defaults)
                editor.Defaults(Main);
        }
    }
    if (editor.BeforeShow)
        editor.BeforeShow(Main);
    do {
        if (!Main.ShowRecordDialog(dialog, UniqueCheck(Register, {}), TakenMessage(Register)))
            return;
    } while (!Main.WriteRecord(
        myDataBase->Statement(Register.Data->Writes.Insert),
        [&dialog](TwriteStatement& s) { FillBindings(dialog.Bindings(), s); }, Register.InsertCode,
        [&Main, &Register](qint64 Inserted) {
            const QVariant typed = TypedKey(Register);
            ShowWritten(Main, Register, true, typed.isValid() ? typed : QVariant(Inserted));
        }));
}

// The dispatch runs it on a list that is not empty. The update writes the typed values, a typed key among
// them, into the row found by its old key.
void EditRecord(TfMain& Main, const Tregister& Register) {
    const TrecordEditor& editor = *Register.Editor;
    TeditorBase& dialog = *editor.Dialog();
    LoadRecordDialog(Main, Register);
    engine::Query& row = myDataBase->Query(Register.Data->List.Name);
    const QString keyColumn = Register.Data->Key;
    const engine::Field& keyField = row.fieldByName(keyColumn);
    const QVariant key =
        Register.Data->TextKey ? QVariant(keyField.asString()) : QVariant(keyField.asInteger());
    QVariant own;
    if (Register.UniqueColumn)
        own = StoredValue(*BindingOf(dialog.Bindings(), QString::fromLatin1(Register.UniqueColumn)), row);
    if (editor.BeforeShow)
        editor.BeforeShow(Main);
    do {
        if (!Main.ShowRecordDialog(dialog, UniqueCheck(Register, own), TakenMessage(Register)))
            return;
    } while (!Main.WriteRecord(
        myDataBase->Statement(Register.Data->Writes.Update),
        [&dialog, &Register, keyColumn, key](TwriteStatement& s) {
            FillBindings(dialog.Bindings(), s);
            if (Register.Data->TextKey)
                s.SetKeyText(keyColumn, key.toString());
            else
                s.SetKeyInt(keyColumn, key.toLongLong());
        },
        Register.UpdateCode,
        [&Main, &Register, key](qint64) {
            const QVariant typed = TypedKey(Register);
            ShowWritten(Main, Register, false, typed.isValid() ? typed : key);
        }));
}

void TfMain::InitRecords() {
    connect(FToolbar.SBDodaj, &QAbstractButton::clicked, this, &TfMain::SBDodajClick);
    connect(FToolbar.SBKopiuj, &QAbstractButton::clicked, this, &TfMain::SBKopiujClick);
    connect(FToolbar.SBEdytuj, &QAbstractButton::clicked, this, &TfMain::SBEdytujClick);
}

void TfMain::SBDodajClick() {
    const Tregister* record = EditableRegisterOf(*this);
    if (!record || !TmyDataBase::UserRights[record->Data->ModifyRight])
        return;
    if (record->Editor->Add)
        record->Editor->Add(*this);
    else
        AddRecord(*this, *record);
}

void TfMain::SBKopiujClick() {
    FCopyMode = true;
    SBDodajClick();
    // Also when the page has no add operation to take it.
    FCopyMode = false;
}

void TfMain::SBEdytujClick() {
    if (!FToolbar.SBEdytuj->isEnabled()) {
        FToolbar.SBPodglad->click();
        return;
    }
    const Tregister* record = EditableRegisterOf(*this);
    if (!record || !TmyDataBase::UserRights[record->Data->ModifyRight] ||
        (myDataBase->Query(record->Data->List.Name)).isEmpty())
        return;
    if (record->Editor->Edit)
        record->Editor->Edit(*this);
    else
        EditRecord(*this, *record);
}

TfMain::TaddMode TfMain::TakeAddMode() {
    const TaddMode mode{FCopyMode, FCopyMode ? Tprefill::None : FPrefill};
    FCopyMode = false;
    FPrefill = Tprefill::None;
    return mode;
}

bool TfMain::ShowRecordDialog(TeditorBase& Dialog, const std::function<bool()>& KeyTaken,
                              const QString& KeyTakenMessage) {
    for (;;) {
        ui::host().execModal(Dialog);
        if (!Dialog.Accepted)
            return false;
        if (!KeyTaken || !KeyTaken())
            return true;
        infoForm->ShowInfo(Translate(QStringLiteral("Uwaga")), Translate(KeyTakenMessage));
    }
}

bool TfMain::WriteRecord(TwriteStatement& Statement, const std::function<void(TwriteStatement&)>& Fill,
                         int Code, const std::function<void(qint64)>& After) {
    try {
        Fill(Statement);
        // The engine waits a moment for another user's write to end.
        const ui::BusyCursor busy;
        Statement.Run();
    } catch (const engine::EngineError& e) {
        // Nothing was written and the dialog comes back with what was typed.
        if (e.category() != engine::ErrorCategory::FileInUse) {
            ShowDatabaseError(e, true, Code);
            return false;
        }
        AppendErrorLog(QStringLiteral("[%1]  ").arg(Code, 10, 10, QLatin1Char('0')) + e.message());
        infoForm->ShowInfo(Translate(QStringLiteral("Uwaga")),
                           Translate(QStringLiteral("Inny użytkownik zapisuje właśnie tę tabelę. Dane nie "
                                                    "zostały zapisane. Spróbuj ponownie za chwilę.")));
        return false;
    }
    try {
        if (Statement.rowsAffected() == 0) {
            // The row went away meanwhile (another user deleted it): nothing was written.
            ShowDatabaseError(
                Translate(QStringLiteral(
                    "Rekord już nie istnieje (usunął go inny użytkownik); niczego nie zapisano.")),
                true, Code);
            return true;
        }
        if (After)
            After(Statement.lastInsertKey());
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, Code);
    }
    return true;
}

void TfMain::RunFollowOn(Tprefill Prefill, const char* Page, int Right, const QString& NoRightMessage) {
    if (Right >= 0 && !TmyDataBase::UserRights[Right]) {
        infoForm->ShowInfo(Translate(QStringLiteral("Informacja")), Translate(NoRightMessage));
        return;
    }
    FPrefill = Prefill;
    OpenPage(Page);
    SBDodajClick();
    // Also when the target page has no add operation to take it.
    FPrefill = Tprefill::None;
}

void TfMain::PrepareFollowOnBox(QCheckBox* Box, int Right) {
    Box->setChecked(false);
    Box->setEnabled(TmyDataBase::UserRights[Right]);
}
