/*
 * Drives the three shared boxes, for a notice, a yes-or-no question and a line of input, the way a
 * user would. Each is a global form that SetUp creates once for each test, and its call shows the
 * box and reports how it was closed. A test therefore hands the scripted host a handler before it
 * makes the call; the handler looks at the open box and then closes it by button, key or title
 * bar. Because one form serves many calls, several tests repeat a call to see that no answer, size
 * or password mode is left over from the one before.
 */
#include "core/ApplicationForms.h"
#include "core/uInfoForm.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "platform/ui/SpeedButton.h"
#include "support/ScriptedHostTest.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <functional>

namespace {

using Closer = std::function<void(ui::ScriptedHost&, QDialog&)>;

// The returned closer keeps the bare pointer, so the name has to outlive it; string literals do.
Closer click(const char* button) {
    return [button](ui::ScriptedHost& host, QDialog& d) { host.clickButton(d, QString::fromLatin1(button)); };
}
Closer key(int key) {
    return [key](ui::ScriptedHost&, QDialog& d) { ui::ScriptedHost::pressKey(d, key); };
}
// The title-bar close button.
Closer closeWindow() {
    return [](ui::ScriptedHost&, QDialog& d) { d.close(); };
}

// One way to close a box: how names it in a failure message, closer performs it, and answer is
// what the call must then return.
struct AnswerCase {
    const char* how;
    Closer closer;
    bool answer;
};

class SharedDialogs : public ScriptedHostTest {
protected:
    // The base class goes first, then the global forms are made, since the tests reach them
    // through promptForm, questionForm and infoForm.
    void SetUp() override {
        ScriptedHostTest::SetUp();
        CreateForm(promptForm);
        CreateForm(questionForm);
        CreateForm(infoForm);
    }
};

// What the user must see on each box: its caption, its message next to the icon, the prompt's input field,
// and every button with its whole text, all inside the window and none covering another.
TEST_F(SharedDialogs, FormsShowTheirCaptionsAndWholeButtons) {
    struct Case {
        TsharedDialog* form;
        QString caption;
        QStringList buttons;
    } cases[] = {
        {infoForm, QStringLiteral("Informacja"), {QStringLiteral("  &OK    ")}},
        {questionForm,
         QStringLiteral("Zdecyduj"),
         {QStringLiteral("  &Tak   "), QStringLiteral("  &Nie   ")}},
        {promptForm,
         QStringLiteral("Wprowadź"),
         {QStringLiteral("  &Ok   "), QStringLiteral("  &Anuluj   ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form->objectName().toStdString());
        EXPECT_EQ(c.form->windowTitle(), c.caption);
        // As plain text, a message such as "Podaj <nazwę> pojazdu." keeps its angle brackets
        // instead of being read as markup.
        EXPECT_EQ(c.form->napis1->textFormat(), Qt::PlainText);
        EXPECT_FALSE(c.form->windowFlags() & Qt::WindowMaximizeButtonHint);
        const QRect window = c.form->rect();
        const QRect icon = c.form->Image1->geometry();
        const QRect message = c.form->napis1->geometry();
        EXPECT_TRUE(window.contains(icon) && window.contains(message));
        EXPECT_LE(icon.right(), message.left()) << "the icon stands left of the message";
        // A line of the message fits.
        EXPECT_GE(message.height(), c.form->napis1->fontMetrics().height());
        // Collects the places already in use. Each button is compared with those before it and
        // then added, so every pair of buttons is compared once.
        QList<QRect> taken{icon, message};
        if (c.form == promptForm) {
            const QRect field = promptForm->wynik->geometry();
            EXPECT_TRUE(window.contains(field));
            EXPECT_GE(field.height(), promptForm->wynik->fontMetrics().height());
            taken.append(field);
        }
        // The buttons are found by name, SpeedButton1 onwards, so each caption list above must
        // follow that numbering.
        for (int i = 0; i < c.buttons.size(); ++i) {
            auto* button = c.form->findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton%1").arg(i + 1));
            ASSERT_TRUE(button);
            EXPECT_EQ(button->text(), c.buttons[i]);
            const QRect place = button->geometry();
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_TRUE(window.contains(place));
            // The ampersand only marks the shortcut letter and is not drawn, and the outer blanks
            // are padding. For "  &Anuluj   " the width that must fit is that of "Anuluj".
            QString shown = button->text();
            shown.remove(QLatin1Char('&'));
            EXPECT_GE(place.width(), button->fontMetrics().horizontalAdvance(shown.trimmed()));
            EXPECT_GE(place.height(), button->fontMetrics().height());
            for (const QRect& other : taken)
                EXPECT_FALSE(place.intersects(other));
            taken.append(place);
        }
    }
}

TEST_F(SharedDialogs, InfoShowsItsTextAndClosesOnOkEnterOrEsc) {
    for (const Closer& closer :
         {click("SpeedButton1"), key(Qt::Key_Return), key(Qt::Key_Enter), key(Qt::Key_Escape)}) {
        // The handler is given before ShowInfo is called, because it is what closes the box that
        // ShowInfo opens.
        host.expectDialog(QStringLiteral("infoForm"), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Uwaga"));
            EXPECT_EQ(infoForm->napis1->text(), QStringLiteral("Podaj <nazwę> pojazdu."));
            closer(host, d);
        });
        infoForm->ShowInfo(QStringLiteral("Uwaga"), QStringLiteral("Podaj <nazwę> pojazdu."));
    }
}

// The icon fits the caption: refused input warns, failures show the error sign, notices the information.
TEST_F(SharedDialogs, TheInfoBoxIconFollowsItsCaption) {
    // Kept as images, since two QImage objects can be compared by their content, which a QPixmap
    // does not offer.
    QHash<QString, QImage> icons;
    for (const char* caption : {"Uwaga", "Błąd", "Błąd bazy danych", "Informacja", "Inny tytuł"}) {
        host.expectDialog(QStringLiteral("infoForm"), [&](QDialog& d) {
            // The text keeps a margin from the top edge.
            EXPECT_GE(infoForm->napis1->y(), 8);
            icons.insert(QString::fromUtf8(caption), infoForm->Image1->pixmap().toImage());
            d.close();
        });
        infoForm->ShowInfo(QString::fromUtf8(caption), QStringLiteral("Tekst."));
    }
    // A caption for a more specific failure shares the picture of "Błąd", and an unknown caption
    // falls back to that of a notice.
    EXPECT_EQ(icons[QStringLiteral("Błąd")], icons[QStringLiteral("Błąd bazy danych")]);
    EXPECT_EQ(icons[QStringLiteral("Informacja")], icons[QStringLiteral("Inny tytuł")]);
    EXPECT_NE(icons[QStringLiteral("Uwaga")], icons[QStringLiteral("Informacja")]);
    EXPECT_NE(icons[QStringLiteral("Błąd")], icons[QStringLiteral("Informacja")]);
    EXPECT_NE(icons[QStringLiteral("Uwaga")], icons[QStringLiteral("Błąd")]);
}

TEST_F(SharedDialogs, ALongTextGrowsTheBoxSoTheButtonStaysClearOfIt) {
    // About 400 characters, enough to need several lines. The long text comes first in the loop,
    // so the short one after it shows that the box also shrinks back.
    const QString longText = QString("Baza danych została utworzona w wybranym katalogu. ").repeated(8);
    // Taken before the first ShowInfo, while the form still has the size it was created with.
    const QSize designed = infoForm->size();
    for (const QString& text : {longText, QStringLiteral("Krótko.")}) {
        host.expectDialog(QStringLiteral("infoForm"), [&](QDialog& d) {
            const QRect label = infoForm->napis1->geometry();
            // heightForWidth gives the height the wrapped text needs at the label's present width;
            // a lower label would cut lines off.
            EXPECT_GE(label.height(), infoForm->napis1->heightForWidth(label.width()));
            EXPECT_GE(infoForm->SpeedButton1->y(), label.bottom() - 8);
            EXPECT_LE(infoForm->SpeedButton1->geometry().bottom(), d.height());
            if (text.size() < 20) {
                EXPECT_EQ(d.size(), designed); // a short text brings the designed size back
            }
            click("SpeedButton1")(host, d);
        });
        infoForm->ShowInfo(QStringLiteral("Informacja"), text);
    }
}

TEST_F(SharedDialogs, InfoWhileTheProgramClosesReturnsAtOnceWithoutAWindow) {
    // No handler is registered here, as no box may open. The flag is global and must be cleared
    // again, or boxes in later tests would not show.
    SetApplicationTerminating(true);
    infoForm->ShowInfo(QStringLiteral("Błąd"), QStringLiteral("Nie można zapisać ustawień."));
    SetApplicationTerminating(false);
    EXPECT_FALSE(infoForm->isVisible());
}

TEST_F(SharedDialogs, OnlyTakAnswersYes) {
    const AnswerCase cases[] = {
        {"Tak", click("SpeedButton1"), true},
        {"Nie", click("SpeedButton2"), false},
        {"Esc", key(Qt::Key_Escape), false},
        {"title-bar close", closeWindow(), false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.how);
        // A yes first: the earlier answer must not carry over to the next question.
        host.expectDialog(QStringLiteral("questionForm"),
                          [&](QDialog& d) { host.clickButton(d, QStringLiteral("SpeedButton1")); });
        ASSERT_TRUE(questionForm->Ask(QStringLiteral("Pytanie"), QStringLiteral("Wstępne pytanie?")));

        host.expectDialog(QStringLiteral("questionForm"), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Pytanie"));
            EXPECT_EQ(questionForm->napis1->text(), QStringLiteral("Usunąć zaznaczony rekord?"));
            c.closer(host, d);
        });
        EXPECT_EQ(questionForm->Ask(QStringLiteral("Pytanie"), QStringLiteral("Usunąć zaznaczony rekord?")),
                  c.answer);
    }
}

TEST_F(SharedDialogs, EnterNeverAnswersAQuestion) {
    // Both Enter keys must leave the question open. Escape then ends it, as Ask would otherwise go
    // on waiting.
    host.expectDialog(QStringLiteral("questionForm"), [&](QDialog& d) {
        ui::ScriptedHost::pressKey(d, Qt::Key_Return);
        ui::ScriptedHost::pressKey(d, Qt::Key_Enter);
        EXPECT_TRUE(d.isVisible());
        ui::ScriptedHost::pressKey(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(questionForm->Ask(QStringLiteral("Pytanie"), QStringLiteral("Zakończyć pracę programu?")));
}

TEST_F(SharedDialogs, PromptShowsTheDefaultSelectedSoTypingReplacesIt) {
    const AnswerCase cases[] = {
        // Each "no" follows a "yes": an earlier answer must not carry over.
        {"Ok", click("SpeedButton1"), true},  {"title-bar close", closeWindow(), false},
        {"Enter", key(Qt::Key_Return), true}, {"Anuluj", click("SpeedButton2"), false},
        {"Ok", click("SpeedButton1"), true},  {"Esc", key(Qt::Key_Escape), false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.how);
        host.expectDialog(QStringLiteral("promptForm"), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Nowa grupa"));
            EXPECT_EQ(promptForm->napis1->text(), QStringLiteral("Podaj nazwę grupy:"));
            // Focus and selection together let the user type at once: "Serwis" replaces "Grupa 1"
            // instead of being added to it.
            EXPECT_EQ(d.focusWidget(), promptForm->wynik);
            EXPECT_EQ(promptForm->wynik->selectedText(), QStringLiteral("Grupa 1"));
            ui::ScriptedHost::typeText(d, QStringLiteral("Serwis"));
            c.closer(host, d);
        });
        EXPECT_EQ(promptForm->Execute(QStringLiteral("Nowa grupa"), QStringLiteral("Podaj nazwę grupy:"),
                                      QStringLiteral("Grupa 1")),
                  c.answer);
        // The typed text stays in the field after a refusal too, so only the value returned by
        // Execute tells whether it may be used.
        EXPECT_EQ(promptForm->wynik->text(), QStringLiteral("Serwis"));
    }
}

TEST_F(SharedDialogs, PasswordModeMasksOneCallOnly) {
    // Has to be set before each call that asks for a password, since Execute switches it off
    // again, as checked below.
    promptForm->PasswordMode = true;
    host.expectDialog(QStringLiteral("promptForm"), [&](QDialog& d) {
        EXPECT_EQ(promptForm->wynik->echoMode(), QLineEdit::Password);
        ui::ScriptedHost::typeText(d, QStringLiteral("tajne"));
        // Five typed letters show as five stars, while text() still returns the password itself.
        EXPECT_EQ(promptForm->wynik->displayText(), QStringLiteral("*****"));
        host.clickButton(d, QStringLiteral("SpeedButton1"));
    });
    EXPECT_TRUE(promptForm->Execute(QStringLiteral("Hasło"), QStringLiteral("Podaj hasło:"), QString()));
    EXPECT_EQ(promptForm->wynik->text(), QStringLiteral("tajne"));
    EXPECT_FALSE(promptForm->PasswordMode);

    // The second call does not set the mode, so the same field must show its text openly again.
    host.expectDialog(QStringLiteral("promptForm"), [&](QDialog& d) {
        EXPECT_EQ(promptForm->wynik->displayText(), QStringLiteral("jawne"));
        host.clickButton(d, QStringLiteral("SpeedButton1"));
    });
    EXPECT_TRUE(promptForm->Execute(QStringLiteral("Nazwa"), QStringLiteral("Podaj nazwę:"),
                                    QStringLiteral("jawne")));
}

} // namespace
