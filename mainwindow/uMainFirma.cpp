/*
 * Reads the company's row into the fFirma dialog, shows it and, if the user may change it and
 * accepts, writes it back. The data passes from the data module's shared query into the dialog's
 * bindings, and from the bindings into the register's update statement. A failed read or insert is
 * reported and ends the handler before the dialog opens.
 */
#include "mainwindow/uMainFirma.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uErrorLog.h"
#include "editors/uFirma.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/Host.h"
#include "platform/ui/SpeedButton.h"

#include <QStackedWidget>

const TrecordEditor CompanyEditor = EditorOf<fFirma>({});

// The company data, for editing with the modify right, read-only without it. A company without its row
// gets one first.
void TfMain::SBDaneFirmyClick() {
    const Tregister& company = RegisterOf("SlDaneFirmy");
    HighlightNavButton(ButtonOf(company));
    FPages.SlZakladki->setCurrentWidget(PageOf(company));

    engine::Query& query = myDataBase->mySQL;
    const QString table = QStringLiteral("firma.DB");
    const QString companyId = QString::number(TmyDataBase::CurrentCompanyId);
    // Closes the query first, because the same object is read a second time after the insert.
    const auto read = [&] {
        query.close();
        query.setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE IDFIRMA = ") +
                     companyId);
        query.open();
    };
    try {
        read();
    } catch (const engine::EngineError& e) {
        query.close();
        ShowDatabaseError(e, true, 2);
        return;
    }
    // The new row holds only its key. It is read back so that the dialog is filled from the table,
    // as for an existing company.
    if (query.isEmpty()) {
        try {
            query.close();
            query.setSql(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (IDFIRMA) VALUES(") +
                         companyId + QLatin1Char(')'));
            query.execSql();
            read();
        } catch (const engine::EngineError& e) {
            query.close();
            ShowDatabaseError(e, true, 500);
            return;
        }
    }
    try {
        // Clearing covers a row that is still absent after the insert; otherwise the dialog would
        // keep the values of its previous showing.
        if (query.isEmpty())
            ClearBindings(fFirma->Bindings());
        else
            LoadBindings(fFirma->Bindings(), query);
        query.close();
    } catch (const engine::EngineError& e) {
        query.close();
        ShowDatabaseError(e, true, 2);
    }

    if (TmyDataBase::UserRights[company.Data->ModifyRight]) {
        const bool accepted = ShowRecordDialog(*fFirma);
        // The dictionaries page comes back whether the dialog was accepted or not; only then does
        // a refusal end the handler with nothing written.
        SBSlownikiClick();
        if (!accepted)
            return;
        WriteRecord(
            myDataBase->Statement(company.Data->Writes.Update),
            [](TwriteStatement& Statement) {
                FillBindings(fFirma->Bindings(), Statement);
                // The key comes from the current company and not from the dialog, so the update is
                // aimed at the row that was read. The company name is shown again by the callback
                // passed to WriteRecord.
                Statement.SetKeyInt(QStringLiteral("IDFIRMA"), TmyDataBase::CurrentCompanyId);
            },
            company.UpdateCode, [this](qint64) { ShowCompanyName(); });
    } else {
        // The dialog object is shared with the editing branch, so it is made editable again once
        // the modal showing ends.
        SetDialogEditable(*fFirma, false);
        ui::host().execModal(*fFirma);
        SetDialogEditable(*fFirma, true);
        SBSlownikiClick();
    }
}
