#pragma once

#include "core/test_DataBaseFixture.h"
#include "platform/ui/MaskedDateEdit.h"

#include <QLabel>
#include <functional>

// The sample company connected in a fresh DROVANA_HOME with the data module over it, the information box
// and a scripted UI host, for editors shown on their own.
class EditorTest : public DataBaseTest {
protected:
    TemplateCompany::Kind kind() const override { return TemplateCompany::Kind::Demo; }

    void SetUp() override {
        DataBaseTest::SetUp();
        InitTableNames();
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

    // Shows the editor and presses Save once. Refused: "caption: text" of the box and the field with the
    // focus afterwards, then Cancel; accepted: empty texts.
    std::pair<QString, QString> saveOnce(QDialog& Editor, bool Refused) {
        std::pair<QString, QString> result;
        host.expectDialog(Editor.objectName(), [&](QDialog& dialog) {
            if (!Refused) {
                host.clickButton(dialog, QStringLiteral("SpeedButton4"));
                return;
            }
            result.first = infoShownBy([&] { host.clickButton(dialog, QStringLiteral("SpeedButton4")); });
            EXPECT_TRUE(dialog.isVisible()) << "a refused Save keeps the dialog open";
            result.second = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
            host.clickButton(dialog, QStringLiteral("SpeedButton6"));
        });
        ui::host().execModal(Editor);
        return result;
    }

    // A date text with the system's date separator: "31-02-2005" becomes "31.02.2005" where "." is used.
    static QString dateText(QString Text) {
        return Text.replace(QLatin1Char('-'), ui::MaskedDateEdit::systemSeparator());
    }
};
