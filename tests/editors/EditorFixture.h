#pragma once

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "platform/ui/MaskedDateEdit.h"
#include "support/ScriptedHostTest.h"
#include "support/TemplateCompany.h"

#include <QLabel>
#include <functional>
#include <memory>

// The sample company connected in a fresh DROVANA_HOME with the data module over it, the information box
// and a scripted UI host, for editors shown on their own.
class EditorTest : public ScriptedHostTest {
protected:
    void SetUp() override {
        ScriptedHostTest::SetUp();
        CreateForm(infoForm);
        const TemplateCompany::Database made =
            TemplateCompany::make(home() + QStringLiteral("/baza"), TemplateCompany::Kind::Demo);
        TmyDataBase::DefaultSession().addPassword(TemplateCompany::templatePassword());
        InitTableNames();
        DatabaseLocation = made.folder;
        CompanyFolder = made.companyDir;
        dm = std::make_unique<TmyDataBase>();
        myDataBase = dm.get();
        dm->ConnectCompany();
    }

    void TearDown() override {
        myDataBase = nullptr;
        dm.reset();
        TmyDataBase::DefaultSession().removeAllPasswords();
        DatabaseLocation.clear();
        CompanyFolder.clear();
        ScriptedHostTest::TearDown();
    }

    // What the information box showed while Step ran ("caption: text"); a step that shows none fails.
    QString infoShownBy(const std::function<void()>& Step) {
        QString shown;
        host.expectDialog(QStringLiteral("infoForm"), [&shown](QDialog& box) {
            shown = box.windowTitle() + QStringLiteral(": ") + static_cast<TinfoForm&>(box).napis1->text();
            box.close();
        });
        Step();
        EXPECT_FALSE(shown.isEmpty()) << "the information box was not shown";
        return shown;
    }

    // A date text with the system's date separator: "31-02-2005" becomes "31.02.2005" where "." is used.
    static QString dateText(QString Text) {
        return Text.replace(QLatin1Char('-'), ui::MaskedDateEdit::systemSeparator());
    }

    std::unique_ptr<TmyDataBase> dm;
};
