#pragma once

#include "core/test_DataBaseFixture.h"
#include "editors/uEditorBase.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "support/ScriptedHost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <array>
#include <functional>
#include <type_traits>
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

    // The key of the current vehicle of the vehicle lookup (the first once refreshed).
    QVariant currentVehicle() { return dm->DBFnrrej.fieldByName(QStringLiteral("IDPOJAZD")).value(); }

    // Shows the form and runs Action while it is open; Action must close it.
    void shown(TeditorBase& Form, const std::function<void(QDialog&)>& Action) {
        host.expectDialog(Form.objectName(), Action);
        ui::host().execModal(Form);
    }

    // One Save of the form as it stands. Refused: "caption: text" of the box and the name of the field
    // with the focus afterwards (then Cancel; the dialog must have stayed open); accepted: empty texts.
    std::pair<QString, QString> saveOnce(TeditorBase& Form, bool Refused) {
        std::pair<QString, QString> result;
        shown(Form, [&](QDialog& dialog) {
            if (!Refused) {
                host.clickButton(dialog, QStringLiteral("SpeedButton4"));
                return;
            }
            result.first = infoShownBy([&] { host.clickButton(dialog, QStringLiteral("SpeedButton4")); });
            EXPECT_TRUE(dialog.isVisible()) << "a refused Save keeps the dialog open";
            result.second = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
            host.clickButton(dialog, QStringLiteral("SpeedButton6"));
        });
        return result;
    }

    // One Save case of an editor: the valid record spoilt by Set, refused with Message (under "Uwaga")
    // and the focus on Focus, or accepted when Message is null.
    template <class Form> struct TsaveCheck {
        const char* What;
        std::function<void(Form&)> Set;
        const char* Message;
        const char* Focus;
    };

    // The Save cases of an editor's three amounts (Fields: net, VAT, gross, with Names their names), in
    // their order: each no number, then amounts that do not agree, then blank amounts, which pass. A
    // refusal focuses the field at fault, the net field for the sum, or Hidden (the field that keeps the
    // focus) when the amounts are hidden.
    template <class Form>
    static std::vector<TsaveCheck<Form>> amountCases(std::array<ui::NumberEdit * Form::*, 3> Fields,
                                                     std::array<const char*, 3> Names,
                                                     const char* Hidden = nullptr) {
        const auto set = [](ui::NumberEdit* Form::*Field, const char* Text) {
            return [Field, Text](Form& f) { (f.*Field)->setText(number(Text)); };
        };
        const auto focus = [&](int Field) { return Hidden ? Hidden : Names[Field]; };
        return {
            {"net", set(Fields[0], "abc"), "Niepoprawna wartość netto kosztu. Popraw pole", focus(0)},
            {"VAT", set(Fields[1], "1x"), "Niepoprawna kwota VAT. Popraw pole", focus(1)},
            {"gross", set(Fields[2], "--1"), "Niepoprawna wartość brutto kosztu. Popraw pole", focus(2)},
            {"amounts one hundredth off",
             [=](Form& f) {
                 set(Fields[0], "100.00")(f);
                 set(Fields[1], "23.00")(f);
                 set(Fields[2], "123.01")(f);
             },
             "Wprowadzone kwoty nie zgadzają się. Popraw pola", focus(0)},
            {"blank amounts are zeros",
             [=](Form& f) {
                 for (ui::NumberEdit* Form::*amount : Fields)
                     (f.*amount)->clear();
             },
             nullptr, nullptr},
        };
    }

    // A repair or a damage as Save takes it: a date, the current vehicle, amounts that agree, an odometer.
    template <class Form> void fillVehicleCost(Form& Editor) {
        Editor.fDATA->setText(dateText(QStringLiteral("15-03-2024")));
        Editor.fNRREJ->setKeyValue(currentVehicle());
        Editor.fWARTNETTO->setText(number("100.00"));
        Editor.fWARTVAT->setText(number("23.00"));
        Editor.fWARTBRUTTO->setText(number("123.00"));
        Editor.fLICZNIK->setText(number("1000.00"));
    }

    // The Save cases a repair and a damage share after their own: the amounts' (Hidden as amountCases
    // takes it), no vehicle, and an odometer that is no number, which saves as zero.
    template <class Form>
    static std::vector<TsaveCheck<Form>> vehicleCostCases(const char* Hidden = nullptr) {
        return join(amountCases<Form>({&Form::fWARTNETTO, &Form::fWARTVAT, &Form::fWARTBRUTTO},
                                      {"fWARTNETTO", "fWARTVAT", "fWARTBRUTTO"}, Hidden),
                    {{"no vehicle", [](Form& f) { f.fNRREJ->setKeyValue(QString()); },
                      "Nie wskazano pojazdu. Popraw pole", "fNRREJ"},
                     {"an odometer that is no number",
                      [](Form& f) { f.fLICZNIK->setText(QStringLiteral("abc")); }, nullptr, nullptr}});
    }

    // Cases one after the other.
    template <class Case>
    static std::vector<Case> join(std::vector<Case> First, const std::vector<Case>& Then) {
        First.insert(First.end(), Then.begin(), Then.end());
        return First;
    }

    // Each case on the record Valid fills, both filled as the main window fills a dialog.
    template <class Form>
    void expectSaveCases(Form& Editor, const std::type_identity_t<std::function<void(Form&)>>& Valid,
                         const std::vector<TsaveCheck<Form>>& Cases) {
        for (const TsaveCheck<Form>& c : Cases) {
            SCOPED_TRACE(c.What);
            {
                const TeditorBase::TfillScope filling(Editor);
                Valid(Editor);
                c.Set(Editor);
            }
            const auto [message, focus] = saveOnce(Editor, c.Message != nullptr);
            EXPECT_EQ(Editor.Accepted, c.Message == nullptr);
            if (c.Message) {
                EXPECT_EQ(message, QStringLiteral("Uwaga: ") + QString::fromUtf8(c.Message));
                EXPECT_EQ(focus, QString::fromLatin1(c.Focus));
            }
        }
    }

    // The names of the controls that Tab walks through from the first field, in their order.
    static QStringList tabOrder(QWidget& Form) {
        QStringList names;
        Form.show();
        QApplication::processEvents();
        for (QWidget* w = Form.nextInFocusChain(); w != &Form; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&Form) && w->isEnabled() &&
                !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                names.append(w->objectName());
        Form.hide();
        return names;
    }

    // A picture of the form as it stands in the folder DROVANA_SHOTS names, to be looked at; false when
    // none is named.
    bool screenshot(TeditorBase& Form) {
        const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
        if (folder.isEmpty())
            return false;
        EXPECT_TRUE(QDir().mkpath(folder));
        shown(Form, [&](QDialog& dialog) {
            QApplication::processEvents();
            EXPECT_TRUE(
                dialog.grab().save(folder + QLatin1Char('/') + Form.objectName() + QStringLiteral(".png")));
            dialog.close();
        });
        return true;
    }
};
