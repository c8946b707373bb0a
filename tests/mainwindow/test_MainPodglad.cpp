// Preview and printout of the current record on the sample company: the read-only view on every list page
// and the edit mode it leaves for the next Add, and the printed lines of the record printout.

#include "RecordCommandFixture.h"

#include "core/ApplicationForms.h"
#include "core/uDefinicje.h"
#include "editors/uEditorBase.h"
#include "mainwindow/uRegister.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uRaporty.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>

// The fixture creates the editors of the registers and the report module, so that each page can
// show its dialog and print. The preview tests compare the state of a dialog's controls around a
// view; the print tests read the lines left in DMRaporty and the text of the prepared page.
class MainPodgladTest : public RecordCommandTest {
protected:
    void SetUp() override {
        RecordCommandTest::SetUp();
        // Some registers have no editor or no function to create one, so both are checked before
        // the call.
        for (const Tregister& r : Registers())
            if (r.Editor && r.Editor->Create)
                r.Editor->Create();
        CreateForm(DMRaporty);
        showFuelLogs();
    }
    void TearDown() override {
        // The forms made in SetUp go before the base fixture takes down what it set up earlier.
        FreeForms();
        RecordCommandTest::TearDown();
    }

    // What the view switches, control by control: shown, enabled, read-only, caption and hint. The
    // distance-table button stays hidden from login on.
    static QStringList modeOf(QWidget& Dialog) {
        // One text for each named control. A line edit that is shown, enabled and writable gives
        // "fUWAGI 010": hidden 0, enabled 1, read-only 0.
        QStringList state;
        for (QWidget* w : Dialog.findChildren<QWidget*>()) {
            const QString name = w->objectName();
            // Controls without a name cannot be matched between two snapshots, and the names
            // beginning with qt_ belong to Qt's own inner widgets.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name == "TabelaOdleglosci")
                continue;
            // isHidden() tells whether the control itself was hidden, whatever its parents do;
            // isVisible() would also depend on the dialog being on screen.
            QString s =
                name + QLatin1Char(' ') + QString::number(w->isHidden()) + QString::number(w->isEnabled());
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                s += QString::number(edit->isReadOnly());
            if (auto* button = qobject_cast<ui::SpeedButton*>(w))
                s += button->text() + button->toolTip();
            state << s;
        }
        return state;
    }
    // The entries of one list that the other lacks.
    static std::string changed(const QStringList& Before, const QStringList& After) {
        // A control whose state changed appears twice, with "-" for its old entry and "+" for its
        // new one. Equal lists give an empty text, and a mere change of order is not reported.
        QStringList diff;
        for (const QString& s : Before)
            if (!After.contains(s))
                diff << "- " + s;
        for (const QString& s : After)
            if (!Before.contains(s))
                diff << "+ " + s;
        return diff.join('\n').toStdString();
    }

    // ButtonName must not be null; the caller skips registers without one.
    void openPage(const Tregister& r) {
        window->findChild<ui::SpeedButton*>(QString::fromLatin1(r.ButtonName))->click();
    }

    // The record printout of the page in view, its preview closed; the first page of the prepared report
    // as text.
    QString print() {
        // Filled by the handler while the click below is running, so it is complete when the click
        // returns. With no pages it stays empty.
        QString shown;
        host.expectDialog(QStringLiteral("reportPreview"), [&shown](QDialog& d) {
            // The cast relies on the dialog named reportPreview being a PreviewWindow. The "|"
            // after each run keeps neighbouring texts apart, so a search matches within one run
            // and not across two.
            const auto& pages = static_cast<report::PreviewWindow&>(d).preparedReport().pages;
            if (!pages.empty())
                for (const report::TextRun& run : pages.front().texts)
                    shown += run.text + QLatin1Char('|');
            d.close();
        });
        window->findChild<ui::SpeedButton*>(QStringLiteral("SBDrukuj"))->click();
        return shown;
    }

    // The identifier is returned as text, ready to be put into a statement; the registration comes
    // back through the pointer. Both are empty when there are no vehicles.
    QString firstVehicle(QString* Registration) {
        const QVariantList v = row(QStringLiteral("SELECT IDPOJAZD, NRREJ FROM pojazdy.DB ORDER BY NRREJ"));
        *Registration = v.value(1).toString();
        return v.value(0).toString();
    }
};

TEST_F(MainPodgladTest, PreviewOnEveryPageLeavesTheDialogEditableForTheNextAdd) {
    // Fills the vehicle box, in which findText looks up registrations further down.
    window->ReloadVehicleFilter();
    int pages = 0;
    int editable = 0;
    // For each page the test takes a snapshot of the dialog in Add, opens and closes the view,
    // then takes another in Add. The two must agree, since the same dialog object serves both
    // modes.
    for (const Tregister& r : Registers()) {
        if (!r.Editor || !r.Editor->Dialog || r.Data->Writes.Insert.isEmpty() || !r.ButtonName)
            continue;
        ++editable;
        // A fuel log adds for the vehicle chosen in the filter; the other lists show every vehicle.
        QString registration;
        if (r.VehicleFilter == TvehicleFilter::VehicleKey)
            registration = row(QStringLiteral("SELECT NRREJ FROM pojazdy.DB WHERE IDPOJAZD = %1")
                                   .arg(vehicleWithFuelLog(r.Data->Name, dm->Param(r.Data->View.Name))))
                               .value(0)
                               .toString();
        // Index 0 stands for no particular vehicle. For a fuel log the box is set to a vehicle
        // that has entries, so that the list has a record to preview.
        window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))
            ->setCurrentIndex(
                registration.isEmpty()
                    ? 0
                    : window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(registration));
        // Called directly because setCurrentIndex reports no change when the index is already the
        // wanted one.
        window->CBPojazdChange();
        openPage(r);
        TeditorBase& dialog = *r.Editor->Dialog();
        const std::string name = dialog.objectName().toStdString();
        // The preview needs a current record; on an empty list it would not open and the scripted
        // dialog would stay unused.
        ASSERT_FALSE(dm->Query(r.Data->List.Name).isEmpty()) << name;
        ++pages;

        QStringList before;
        expectDialog(
            &dialog, [&] { before = modeOf(dialog); }, false);
        window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();

        // The view, closed in turn by its OK button, by Esc and by the window's close box.
        const int way = pages % 3;
        host.expectDialog(dialog.objectName(), [&, way](QDialog& d) {
            EXPECT_TRUE(dialog.SpeedButton4->isHidden()) << name;
            EXPECT_EQ(dialog.SpeedButton6->text(), "&OK") << name;
            EXPECT_EQ(dialog.SpeedButton6->toolTip(), "Zamknij") << name;
            // A combo box has no read-only state of its own when it is a plain list, so the view
            // disables it, while the line edits stay enabled and become read-only.
            for (auto* box : dialog.findChildren<QComboBox*>())
                EXPECT_FALSE(box->isEnabled()) << name << " " << box->objectName().toStdString();
            for (auto* edit : dialog.findChildren<QLineEdit*>()) {
                if (edit->objectName().startsWith('f', Qt::CaseInsensitive)) {
                    EXPECT_TRUE(edit->isReadOnly()) << name << " " << edit->objectName().toStdString();
                }
            }
            if (way == 0)
                host.clickButton(d, QStringLiteral("SpeedButton6"));
            else if (way == 1)
                ui::ScriptedHost::pressKey(d, Qt::Key_Escape);
            else
                d.close();
        });
        window->findChild<ui::SpeedButton*>(QStringLiteral("SBPodglad"))->click();
        EXPECT_FALSE(dialog.isVisible()) << name;

        QStringList after;
        expectDialog(
            &dialog, [&] { after = modeOf(dialog); }, false);
        window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();
        EXPECT_EQ(changed(before, after), "") << name;
        // Checked in each round, so that a dialog left over from one page is reported there and
        // not met by the next page.
        host.verifyFinished();
    }
    // Every register with a page and an editor that adds was walked.
    EXPECT_EQ(pages, editable);
    // Guards against a walk in which each register was skipped, where the comparison above would
    // pass as 0 == 0.
    EXPECT_GT(pages, 0);
}

TEST_F(MainPodgladTest, EditWithoutTheRightOpensThePreviewAndWritesNothing) {
    window->OpenPage("IKoszty");
    const Tregister& costs = RegisterOf("IKoszty");
    // The right is taken away while the page is already open, so the page is opened again for the
    // buttons to follow it.
    TmyDataBase::UserRights[costs.Data->ModifyRight] = false;
    window->OpenPage("IKoszty");
    ASSERT_FALSE(window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->isEnabled());
    const QVariantList stored = row(QStringLiteral("SELECT * FROM koszty.DB ORDER BY IDKOSZT"));
    TeditorBase& dialog = *costs.Editor->Dialog();
    host.expectDialog(dialog.objectName(), [&](QDialog& d) {
        EXPECT_EQ(dialog.SpeedButton6->text(), "&OK");
        // Enter in a field of the view neither saves nor closes.
        ui::ScriptedHost::pressKey(d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        host.clickButton(d, QStringLiteral("SpeedButton6"));
    });
    // The Edit button is disabled, so the double click in the grid is the way left to ask for an
    // edit; without the right it opens the view.
    window->PojazdyGridDblClick();
    EXPECT_EQ(row(QStringLiteral("SELECT * FROM koszty.DB ORDER BY IDKOSZT")), stored);
    // Once the view is closed, the button has its editing caption back.
    EXPECT_EQ(dialog.SpeedButton6->text(), "&Anuluj");
}

TEST_F(MainPodgladTest, EmptyListNeitherPreviewsNorPrints) {
    CompanySql::Exec(dm->DatabaseFirma, QStringLiteral("DELETE FROM magazyn.DB"));
    window->OpenPage("IMagazyn");
    // Text left from an earlier printout. Print has to clear it even when there is nothing to
    // print, or the old lines would pass for the empty list's.
    DMRaporty->PrintText = QStringLiteral("z poprzedniego wydruku");
    // No dialog is scripted for either click, as neither the view nor the print preview should
    // appear.
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBPodglad"))->click();
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDrukuj"))->click();
    EXPECT_TRUE(DMRaporty->PrintText.isEmpty());
    EXPECT_TRUE(DMRaporty->PrintTitle.isEmpty());
}

TEST_F(MainPodgladTest, PrintedLinesOfThreeRegisters) {
    QString registration;
    const QString vehicle = firstVehicle(&registration);
    const QString date = DateIntToText(today(), true);
    // Sql empties the table and adds one row, which leaves a single record to print. Lines are
    // separated by "\r", and numbers come out with two decimals: 12345.5 as 12345.50. In the
    // card's case the expiry 0 prints as the empty date, and the missing driver leaves "Kierowca:
    // " with nothing after it.
    const struct {
        const char* Page;
        QStringList Sql;
        QString Title;
        QString Text;
    } cases[] = {
        // The odometer printout begins with an empty line.
        {"IPrzebiegi",
         {"DELETE FROM przebiegi.DB",
          QStringLiteral("INSERT INTO przebiegi.DB (IDPOJAZD, DATA, UWAGI, LICZNIK) VALUES (%1, %2, "
                         "'po zimie', 12345.5)")
              .arg(vehicle)
              .arg(today())},
         "Informacje o przebiegu we wskazanym dniu",
         "\rData odczytu: " + date + "\rPojazd: " + registration + "\rStan licznika: " + number("12345.50") +
             "\rUwagi: po zimie"},
        // The PIN never prints.
        {"IKartyPaliwowe",
         {"DELETE FROM kpaliwowe.DB",
          QStringLiteral(
              "INSERT INTO kpaliwowe.DB (IDKARTY, NAZWA, IDKIEROWCY, IDPOJAZD, STACJA, TERMIN, PIN, "
              "WWW, EMAIL, UWAGI) VALUES ('K-7', 'Flota', '', %1, 'Orlen', 0, '98765', "
              "'www.stacja.pl', 'biuro@stacja.pl', 'zapasowa')")
              .arg(vehicle)},
         "Szczegóły wskazanej karty paliwowej",
         "ID karty: K-7\rNazwa: Flota\rStacja: Orlen\rTermin: " + EmptyDateText +
             "\rPojazd: " + registration +
             "\rKierowca: \rWWW: www.stacja.pl\rEmail: biuro@stacja.pl\rPIN: ****\rInne: zapasowa"},
        {"IMagazyn",
         {"DELETE FROM magazyn.DB", "INSERT INTO magazyn.DB (CZESC, ILOSC, PRZYPOMNIJ, UWAGI) VALUES ('Filtr "
                                    "oleju', 4, 2.5, 'półka 3')"},
         "Szczegóły dotyczące stanu magazynowego zasobu",
         "Nazwa zasobu: Filtr oleju\rIlość - stan magazynowy: " + number("4.00") +
             "\rPrzypomnij przy stanie: " + number("2.50") + "\rInne: półka 3"},
    };
    for (const auto& c : cases) {
        for (const QString& sql : c.Sql)
            CompanySql::Exec(dm->DatabaseFirma, sql);
        // Opened after the statements have run, so that the list is loaded with the new row.
        window->OpenPage(c.Page);
        const QString shown = print();
        EXPECT_EQ(DMRaporty->PrintTitle.toStdString(), c.Title.toStdString());
        EXPECT_EQ(DMRaporty->PrintText.toStdString(), c.Text.toStdString());
        // 98765 is the PIN stored by the card's case; the lines may show it only as stars.
        EXPECT_FALSE(DMRaporty->PrintText.contains("98765"));
        // The template prints the title and every line.
        EXPECT_TRUE(shown.contains(c.Title)) << shown.toStdString();
        // section with -1 takes the text after the last "\r", so finding it on the page shows that
        // the printout reached its final line.
        EXPECT_TRUE(shown.contains(c.Text.section('\r', -1))) << shown.toStdString();
    }
}

TEST_F(MainPodgladTest, PrintedFlagsRatesAndNorms) {
    // A ticked box prints TAK.
    CompanySql::Exec(dm->DatabaseFirma, QStringLiteral("UPDATE koszty.DB SET CZYVAT = 'T'"));
    window->OpenPage("IKoszty");
    print();
    // The "\r" on both sides makes this match a whole line, so further text after TAK would fail
    // it.
    EXPECT_TRUE(DMRaporty->PrintText.contains("\rCzy księgować VAT?: TAK\r"))
        << DMRaporty->PrintText.toStdString();
    // Printing goes through the editor dialog, whose fields still hold the record, so the remarks
    // can be compared with what the dialog shows.
    EXPECT_TRUE(DMRaporty->PrintText.endsWith(
        "\rIlość towaru / inne: " +
        RegisterOf("IKoszty").Editor->Dialog()->findChild<QLineEdit*>("fUWAGI")->text()));

    // The date, the heading, two capacity rates, motorcycle, moped and 16 further kinds.
    window->OpenPage("SlStawki");
    print();
    // 1 date + 1 heading + 2 rates + motorcycle + moped + 16 kinds = 22 lines, with 21 separators
    // between them.
    EXPECT_EQ(DMRaporty->PrintText.count('\r') + 1, 22);
    // Sections count from 0, so section 1 is the second line, right after the date.
    EXPECT_EQ(DMRaporty->PrintText.section('\r', 1, 1), "Stawki w PLN w zależności od rodzaju pojazdu:");

    // The norm's two bounds on one line.
    CompanySql::Exec(dm->DatabaseFirma, QStringLiteral("UPDATE pojazdy.DB SET NORMAOD = 6.5, NORMADO = 8"));
    // Opened after the update, which sets the same norm on each vehicle, so it does not matter
    // which one is current.
    window->SBPojazdyClick();
    print();
    EXPECT_TRUE(DMRaporty->PrintText.contains("\rNorma zużycia paliwa od [l]: " + number("6.50") +
                                              " do: " + number("8.00") + "\r"))
        << DMRaporty->PrintText.toStdString();
}

// Pictures of the cost preview and its printed page; scripts/screenshots.sh runs this with DROVANA_SHOTS.
TEST_F(MainPodgladTest, ScreenshotsOfPreviewAndPrintout) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    // Without the variable the test is skipped, so an ordinary run writes no pictures.
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    window->OpenPage("IKoszty");
    TeditorBase& dialog = *RegisterOf("IKoszty").Editor->Dialog();
    host.expectDialog(dialog.objectName(), [&](QDialog& d) {
        // Lets pending layout and paint events run, so that the picture shows the finished dialog.
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(folder + "/podglad-koszt.png"));
        d.close();
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBPodglad"))->click();
    host.expectDialog(QStringLiteral("reportPreview"), [&](QDialog& d) {
        const report::PreparedReport& prepared = static_cast<report::PreviewWindow&>(d).preparedReport();
        QImage page(QSize(840, 1188), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the paper is filled before the page is painted.
        page.fill(Qt::white);
        QPainter painter(&page);
        report::paintPage(painter, prepared, prepared.pages.front(), 4.0);
        // The painter has to finish with the image before it is saved.
        painter.end();
        EXPECT_TRUE(page.save(folder + "/wydruk-koszt.png"));
        d.close();
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDrukuj"))->click();
}
