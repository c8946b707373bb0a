/*
 * Drives the preview window the way a person would, with keys, buttons, the wheel and dialogs.
 * Each test first tells the host which dialog to expect and what to do in it, then calls
 * showReport, which opens the window and runs that code. The code has to close the window at its
 * end, or showReport would not return. Dialogs and messages that open from inside the preview are
 * announced in the same way, just before the action that opens them. The report is the fixture
 * list of 50 costs on seven pages.
 */
#include "ReportFixture.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Translation.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QWheelEvent>

namespace {

class PreviewTest : public ListReportTest {
protected:
    void SetUp() override {
        ListReportTest::SetUp();
        loadList(costRows());
    }

    static report::PreviewWindow& preview(QDialog& dialog) {
        // A cast to a reference throws std::bad_cast when the dialog is of another type, so a
        // wrong window ends the test at once.
        return dynamic_cast<report::PreviewWindow&>(dialog);
    }

    // The page (from 1) of the first text run that holds the text.
    static int pageOf(const report::PreparedReport& prepared, const QString& text) {
        for (size_t p = 0; p < prepared.pages.size(); ++p)
            for (const report::TextRun& run : prepared.pages[p].texts)
                if (run.text.contains(text, Qt::CaseInsensitive))
                    return int(p) + 1;
        // Pages count from 1, so 0 means that no page holds the text.
        return 0;
    }

    static void key(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A real key press goes to the widget with the focus, and so does this one; the window
        // itself gets it when nothing inside has the focus. sendEvent handles the event before it
        // returns, so the effect can be checked on the next line.
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }

    // With DROVANA_SHOTS naming a folder, a picture of the window for a person to look at.
    static void shoot(QWidget& window, const QString& name) {
        const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // Lets pending layout and paint events run, so that the picture shows the current state.
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

TEST_F(PreviewTest, TurnsPagesZoomsFindsAndClosesWithEsc) {
    host.expectDialog(QStringLiteral("reportPreview"), [&](QDialog& d) {
        report::PreviewWindow& w = preview(d);
        const report::PreparedReport& prepared = w.preparedReport();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Podgląd wydruku"));
        EXPECT_EQ(w.currentPage(), 1);
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("pageCount"))->text(), QStringLiteral("z 7"));
        EXPECT_EQ(w.fit(), report::PreviewWindow::Fit::PageWidth);
        shoot(w, QStringLiteral("report-preview"));

        struct Step {
            int key;
            // The page expected after the key. Both ends hold: Page Down on page 7 stays there,
            // and so does Page Up on page 1.
            int page;
        } steps[] = {{Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_End, 7},   {Qt::Key_PageDown, 7},
                     {Qt::Key_PageUp, 6},   {Qt::Key_Home, 1},     {Qt::Key_PageUp, 1}};
        for (const Step& s : steps) {
            key(w, s.key);
            EXPECT_EQ(w.currentPage(), s.page) << s.key;
        }
        EXPECT_FALSE(w.findChild<QToolButton*>(QStringLiteral("priorPage"))->isEnabled());
        host.clickButton(w, QStringLiteral("lastPage"));
        EXPECT_EQ(w.currentPage(), 7);
        EXPECT_FALSE(w.findChild<QToolButton*>(QStringLiteral("nextPage"))->isEnabled());
        host.clickButton(w, QStringLiteral("priorPage"));
        EXPECT_EQ(w.currentPage(), 6);
        auto* field = w.findChild<QLineEdit*>(QStringLiteral("pageNumber"));
        EXPECT_EQ(field->text(), QStringLiteral("6"));
        // A number past the end goes to the last page, so 99 shows page 7. setText alone does not
        // submit the field, so the signal of the Enter key is sent by hand.
        for (const auto& [typed, page] : {std::pair{"4", 4}, {"99", 7}}) {
            field->setText(QString::fromLatin1(typed));
            emit field->returnPressed();
            EXPECT_EQ(w.currentPage(), page) << typed;
        }

        host.clickButton(w, QStringLiteral("wholePage"));
        const double whole = w.zoom();
        host.clickButton(w, QStringLiteral("pageWidth"));
        // Fitting the width alone leaves the page larger than fitting its width and height
        // together.
        EXPECT_GT(w.zoom(), whole);
        host.clickButton(w, QStringLiteral("zoom100"));
        EXPECT_DOUBLE_EQ(w.zoom(), 1);
        EXPECT_EQ(w.fit(), report::PreviewWindow::Fit::None);
        auto* actual = w.findChild<QToolButton*>(QStringLiteral("zoom100"));
        EXPECT_EQ(actual->text(), QStringLiteral("100 %"));
        host.clickButton(w, QStringLiteral("zoomIn"));
        // One step multiplies or divides by 1.25, so zooming in and out again returns to exactly
        // 1. The button for actual size also shows the current zoom as its text.
        EXPECT_DOUBLE_EQ(w.zoom(), 1.25);
        EXPECT_EQ(actual->text(), QStringLiteral("125 %"));
        host.clickButton(w, QStringLiteral("zoomOut"));
        EXPECT_DOUBLE_EQ(w.zoom(), 1);
        EXPECT_EQ(actual->text(), QStringLiteral("100 %"));
        QWidget* viewport = w.findChild<QScrollArea*>(QStringLiteral("pageScroll"))->viewport();
        // An angle of 120 is one notch of a usual wheel; with Ctrl held it zooms by 1.1 instead of
        // scrolling. The step of Ctrl+Minus is still 1.25, so the zoom ends at 1.1 / 1.25 = 0.88.
        QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        EXPECT_DOUBLE_EQ(w.zoom(), 1.1);
        key(w, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(w.zoom(), 1.1 / 1.25);

        // Find: Ctrl+F takes the person to the field; each find goes on after the last one found.
        key(w, Qt::Key_F, Qt::ControlModifier);
        auto* find = w.findChild<QLineEdit*>(QStringLiteral("findText"));
        // The application has no focus widget while none of its windows is active, as can happen
        // in a test run, so the focus remembered by the window counts too.
        EXPECT_EQ(QApplication::focusWidget() == find || w.focusWidget() == find, true);
        // Capitals on purpose: the search ignores case.
        find->setText(QStringLiteral("POZYCJA 35"));
        host.clickButton(w, QStringLiteral("findNext"));
        EXPECT_EQ(w.currentPage(), pageOf(prepared, QStringLiteral("Pozycja 35")));
        // marked() is null when nothing is found, so this has to hold before the next line reads
        // through it.
        ASSERT_TRUE(w.marked());
        EXPECT_TRUE(w.marked()->text.startsWith(QLatin1String("Pozycja 35:")));
        shoot(w, QStringLiteral("report-preview-found"));
        find->setText(QStringLiteral("Pozycja 4"));
        QStringList found;
        // The search goes on from the mark on row 35, so "Pozycja 4" finds rows 40, 41 and 42 and
        // not row 4, which lies before it. The part up to the colon is enough to tell the rows
        // apart.
        for (int i = 0; i < 3; ++i) {
            key(w, Qt::Key_F3);
            found << w.marked()->text.section(QLatin1Char(':'), 0, 0);
        }
        EXPECT_EQ(found, (QStringList{QStringLiteral("Pozycja 40"), QStringLiteral("Pozycja 41"),
                                      QStringLiteral("Pozycja 42")}));
        // The list ends at row 50, so this text is nowhere in it. A search that fails also clears
        // the mark of the one before.
        find->setText(QStringLiteral("Pozycja 51"));
        host.expectMessage(QStringLiteral("Informacja"));
        host.clickButton(w, QStringLiteral("findNext"));
        EXPECT_EQ(host.messages().last().text, QStringLiteral("Nie znaleziono tekstu \"Pozycja 51\"."));
        EXPECT_EQ(w.marked(), nullptr);

        // The buttons the report did not ask for are not there.
        for (const char* absent : {"save", "load", "help"})
            EXPECT_EQ(w.findChild<QToolButton*>(QLatin1String(absent)), nullptr) << absent;
        key(w, Qt::Key_Escape);
    });
    EXPECT_TRUE(report.showReport());
}

// Only entries 0 and 18 are filled. The print button has no entry of its own here and keeps its
// built-in text "Drukuj".
TEST_F(PreviewTest, TextsComeFromTheInstalledTranslation) {
    report::TranslationTable table;
    table[0] = QStringLiteral("Print preview");
    table[18] = QStringLiteral("Close");
    report::setTranslation(table);
    host.expectDialog(QStringLiteral("reportPreview"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Print preview"));
        EXPECT_EQ(d.findChild<QToolButton*>(QStringLiteral("close"))->text(), QStringLiteral("Close"));
        EXPECT_EQ(d.findChild<QToolButton*>(QStringLiteral("print"))->text(), QStringLiteral("Drukuj"));
        host.clickButton(d, QStringLiteral("close"));
    });
    report.showReport();
    // The translation is shared by the whole program and not held by the report, so an empty table
    // is put back; otherwise later tests would meet English texts.
    report::setTranslation(report::TranslationTable());
}

TEST_F(PreviewTest, PrintsTheChosenPagesThroughThePrintDialog) {
    const QString pdf = home() + QStringLiteral("/wydruk.pdf");
    host.expectDialog(QStringLiteral("reportPreview"), [&](QDialog& d) {
        // Announced from inside the preview, because the click on the print button opens the print
        // dialog and returns only after it closes.
        host.expectDialog(QStringLiteral("QPrintDialog"), [&](QDialog& p) {
            QPrinter* printer = static_cast<QPrintDialog&>(p).printer();
            // Sends the output to a PDF file instead of a real printer and picks pages 2 to 3
            // before the dialog is accepted.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(2, 3);
            p.done(QDialog::Accepted);
        });
        host.clickButton(d, QStringLiteral("print"));
        // Cancelled: nothing printed.
        host.expectDialog(QStringLiteral("QPrintDialog"), [](QDialog& p) { p.reject(); });
        key(d, Qt::Key_P, Qt::ControlModifier);
        host.clickButton(d, QStringLiteral("close"));
    });
    report.showReport();
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Pages 2 and 3 alone make two pages, and their footers keep the numbers of the whole report.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Strona 2 z 7")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Strona 3 z 7")));
}

TEST_F(PreviewTest, SavesThePreparedReportAndLoadsItBackOrRefusesADamagedFile) {
    // Load, Save and Help are missing from the preview by default, so the buttons have to be named
    // before the report is shown.
    report.previewButtons = {report::PreviewButton::Zoom, report::PreviewButton::Load,
                             report::PreviewButton::Save, report::PreviewButton::Print,
                             report::PreviewButton::Find, report::PreviewButton::Help,
                             report::PreviewButton::Exit};
    const QString saved = home() + QStringLiteral("/raport.drp");
    const QString damaged = home() + QStringLiteral("/uszkodzony.drp");
    const QString empty = home() + QStringLiteral("/pusty.drp");
    QString shownDump;
    host.expectDialog(QStringLiteral("reportPreview"), [&](QDialog& d) {
        report::PreviewWindow& w = preview(d);
        // The dump stands for the content of the report: it is compared after saving, after each
        // refused file and after loading.
        shownDump = w.preparedReport().dump();
        // A name without a suffix gets the prepared-report suffix.
        host.expectSaveFileName(home() + QStringLiteral("/raport"));
        host.clickButton(w, QStringLiteral("save"));
        ASSERT_TRUE(QFile::exists(saved));
        EXPECT_EQ(report::PreparedReport::load(saved).dump(), shownDump);

        QFile whole(saved);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile cut(damaged);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // Half of a good file starts correctly and breaks off later, which tests more than a file
        // of random bytes. Closing it writes the data out before the preview reads it.
        cut.write(whole.read(whole.size() / 2));
        cut.close();
        // Opening for writing creates the file, and the temporary closes it again at once with
        // nothing in it.
        QFile(empty).open(QIODevice::WriteOnly);
        for (const QString& bad : {damaged, empty}) {
            host.expectOpenFileName(bad).expectMessage(QStringLiteral("Błąd"));
            host.clickButton(w, QStringLiteral("load"));
            EXPECT_EQ(host.messages().last().text,
                      bad + QStringLiteral(": to nie jest plik przygotowanego raportu."));
        }
        // A refused file has to leave the report on screen as it was.
        EXPECT_EQ(w.preparedReport().dump(), shownDump);

        // Leaves page 1 first, so that being on page 1 after the load shows that loading goes back
        // to the start.
        host.clickButton(w, QStringLiteral("lastPage"));
        host.expectOpenFileName(saved);
        host.clickButton(w, QStringLiteral("load"));
        EXPECT_EQ(w.currentPage(), 1);
        EXPECT_EQ(w.preparedReport().dump(), shownDump);

        host.expectMessage(QStringLiteral("Pomoc"));
        host.clickButton(w, QStringLiteral("help"));
        host.clickButton(w, QStringLiteral("close"));
    });
    report.showReport();
}

} // namespace
