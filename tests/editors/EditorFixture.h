#pragma once

#include "core/test_DataBaseFixture.h"
#include "editors/uEditorBase.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/ScriptedHost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <functional>
#include <vector>

// One Save case of an editor: how a valid record is spoilt, and the first message with the field that
// gets the focus (no message: accepted).
template <class Form> struct TeditorSaveCase {
    const char* What;
    std::function<void(Form&)> Spoil;
    const char* Message;
    const char* Focus;
};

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

    // Shows the editor and presses Save once. Refused: "caption: text" of the box and the name of the field
    // with the focus afterwards, then Cancel; accepted: two empty texts.
    std::pair<QString, QString> saveOnce(QDialog& Form, bool Refused) {
        std::pair<QString, QString> result;
        host.expectDialog(Form.objectName(), [&](QDialog& dialog) {
            if (!Refused) {
                host.clickButton(dialog, QStringLiteral("SpeedButton4"));
                return;
            }
            result.first = infoShownBy([&] { host.clickButton(dialog, QStringLiteral("SpeedButton4")); });
            EXPECT_TRUE(dialog.isVisible()) << "a refused Save keeps the dialog open";
            result.second = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
            host.clickButton(dialog, QStringLiteral("SpeedButton6"));
        });
        ui::host().execModal(Form);
        return result;
    }

    // Each case spoils the valid record Fill makes (as the main window fills it, so no change handler
    // runs); the first failing check in the editor's fixed order speaks.
    template <class Form>
    void checkSaveCases(Form& Dialog, const std::function<void()>& Fill,
                        const std::vector<TeditorSaveCase<Form>>& Cases) {
        for (const TeditorSaveCase<Form>& c : Cases) {
            SCOPED_TRACE(c.What);
            Fill();
            {
                const TeditorBase::TfillScope filling(Dialog);
                c.Spoil(Dialog);
            }
            const auto [message, focus] = saveOnce(Dialog, c.Message != nullptr);
            EXPECT_EQ(Dialog.Accepted, c.Message == nullptr);
            if (c.Message) {
                EXPECT_EQ(message, QStringLiteral("Uwaga: ") + QString::fromUtf8(c.Message));
                EXPECT_EQ(focus, QString::fromLatin1(c.Focus));
            }
        }
    }

    // Picks the item with that text from the box's dropped-down list, as a person does (Enter in the list).
    static void pick(QComboBox* Box, const QString& Text) {
        Box->setFocus();
        Box->showPopup();
        Box->view()->setCurrentIndex(Box->model()->index(Box->findText(Text), 0));
        ui::ScriptedHost::pressKey(*Box->view()->window(), Qt::Key_Return);
        QApplication::processEvents();
    }

    // A picture of the editor as filled, into the folder DROVANA_SHOTS names, as <objectName>.png.
    void saveShot(QDialog& Form) {
        const QString file = qEnvironmentVariable("DROVANA_SHOTS") + QLatin1Char('/') + Form.objectName() +
                             QStringLiteral(".png");
        host.expectDialog(Form.objectName(), [file](QDialog& dialog) {
            EXPECT_TRUE(dialog.grab().save(file));
            dialog.close();
        });
        ui::host().execModal(Form);
    }

    // "12.50" with the system's decimal separator.
    static QString number(const char* Text) {
        return QString::fromLatin1(Text).replace(QLatin1Char('.'), ui::NumberEdit::systemSeparator());
    }

    // A date text with the system's date separator: "31-02-2005" becomes "31.02.2005" where "." is used.
    static QString dateText(QString Text) {
        return Text.replace(QLatin1Char('-'), ui::MaskedDateEdit::systemSeparator());
    }
};
