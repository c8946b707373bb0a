#include "core/test_DataBaseFixture.h"
#include "core/uQuestionForm.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uImportKoszty.h"
#include "reports/uImportZuzycie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

class ImportWindowTest : public DataBaseTest {
protected:
    TemplateCompany::Kind kind() const override { return TemplateCompany::Kind::Demo; }
    void SetUp() override {
        DataBaseTest::SetUp();
        CreateForm(questionForm);
    }
    QString file(const QByteArray& bytes) {
        const QString name = home() + QStringLiteral("/import.csv");
        QFile out(name);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return name;
    }
};

TEST_F(ImportWindowTest, ASpreadsheetFileInWindows1250ImportsThroughTheWindow) {
    TfImportKoszty window;
    window.show();
    EXPECT_FALSE(window.zweryfikuj->isEnabled());
    // Saved by a Polish spreadsheet program: Windows-1250, ";", CR LF, a header line.
    host.expectOpenFileName(file("Data;Nr rej.;Rodzaj\r\n01-12-2031;WA 5287K;Op\xB3"
                                 "ata drogowa\r\n"
                                 "02-12-2031;WA 5287K;Myjnia \"Pod Lasem\"\r\n"));
    window.SpeedButton1Click();
    ASSERT_EQ(window.CSV->columnCount(), 5);
    EXPECT_EQ(window.CSV->item(1, 2)->text(), "Opłata drogowa");
    // The status column shows its whole title.
    const QHeaderView* header = window.CSV->horizontalHeader();
    EXPECT_GE(window.CSV->columnWidth(3),
              header->fontMetrics().horizontalAdvance(window.CSV->horizontalHeaderItem(3)->text()) + 8);
    window.Mapping[0]->setCurrentIndex(1);
    window.Mapping[1]->setCurrentIndex(2);
    window.Mapping[2]->setCurrentIndex(3);
    window.pominPierwszy->setChecked(true);
    EXPECT_FALSE(window.rozpocznij->isEnabled());

    QString shown;
    host.expectDialog(QStringLiteral("infoForm"), [&shown](QDialog& box) {
        shown = static_cast<TinfoForm&>(box).napis1->text();
        box.close();
    });
    window.zweryfikujClick();
    EXPECT_EQ(shown, "Nie wykryto problemów. Arkusz .CSV wydaje się być poprawny.");
    EXPECT_TRUE(window.rozpocznij->isEnabled());

    host.expectDialog(QStringLiteral("questionForm"),
                      [](QDialog& box) { static_cast<TquestionForm&>(box).SpeedButton1->click(); });
    host.expectDialog(QStringLiteral("infoForm"), [&shown](QDialog& box) {
        shown = static_cast<TinfoForm&>(box).napis1->text();
        box.close();
    });
    window.rozpocznijClick();
    EXPECT_EQ(shown, "Operacja zakończona. Dodano wierszy: 2.");
    EXPECT_EQ(column("SELECT RODZWYD FROM koszty WHERE DATA IN (20311201, 20311202) ORDER BY DATA"),
              (QStringList{"Opłata drogowa", "Myjnia \"Pod Lasem\""}));
    EXPECT_EQ(window.CSV->item(1, 3)->text(), "Ok");

    if (const QByteArray shots = qgetenv("DROVANA_SHOTS"); !shots.isEmpty())
        window.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/import-kosztow.png"));
}

TEST_F(ImportWindowTest, FuelKindComboOffersItsFixedChoicesFirst) {
    TfImportZuzycieKm window;
    window.show();
    host.expectOpenFileName(file("15-12-2031;WA 5287K;10;20\n"));
    window.SpeedButton1Click();
    EXPECT_EQ(window.Mapping[2]->count(), 2 + 4);
    EXPECT_EQ(window.Mapping[2]->itemText(1), "Gaz LPG");
    EXPECT_EQ(window.Mapping[0]->itemText(0), "Brak danych");
    // A second file of as many columns keeps the mapping; another width resets it.
    window.Mapping[0]->setCurrentIndex(1);
    host.expectOpenFileName(file("16-12-2031;WA 5287K;11;21\n"));
    window.SpeedButton1Click();
    EXPECT_EQ(window.Mapping[0]->currentIndex(), 1);
    host.expectOpenFileName(file("16-12-2031;WA 5287K\n"));
    window.SpeedButton1Click();
    EXPECT_EQ(window.Mapping[0]->currentIndex(), 0);
}

// A file without a row to import says so at verification, and importing stays out of reach.
TEST_F(ImportWindowTest, AFileWithoutRowsSaysSoAndImportsNothing) {
    TfImportZuzycie window;
    window.show();
    const struct {
        const char* What;
        QByteArray Bytes;
        bool SkipFirst;
    } files[] = {{"empty", "", false},
                 {"header only", "Data;Pojazd;Litry\r\n", true},
                 {"blank lines", "\r\n\r\n", false}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.What);
        host.expectOpenFileName(file(f.Bytes));
        window.SpeedButton1Click();
        window.pominPierwszy->setChecked(f.SkipFirst);
        QString shown;
        host.expectDialog(QStringLiteral("infoForm"), [&shown](QDialog& box) {
            shown = box.windowTitle() + ": " + static_cast<TinfoForm&>(box).napis1->text();
            box.close();
        });
        window.zweryfikujClick();
        EXPECT_EQ(shown, "Uwaga: Arkusz .CSV nie zawiera wierszy do zaimportowania.");
        EXPECT_FALSE(window.rozpocznij->isEnabled());
        EXPECT_FALSE(window.zapisz->isEnabled());
    }
}
