/*
 * Checks the translator that replaces the program's Polish texts by those of a translation file.
 * That file has a section for each form class, addressed by component name and property, a
 * FreeReport section of numbered engine texts, a Reports section for memo texts, and a global part
 * of source=translation pairs. The tests write the file first, then make a TResourceTranslator and
 * ask it for single texts, a form, a report or the engine's table. DumpForm goes the other way and
 * writes a form's texts into the file. Two globals, ResourceTranslator and the report engine's
 * table, are set by some tests and put back before they end.
 */
#include "core/uResourceTranslator.h"
#include "platform/os/IniFile.h"
#include "platform/report/Report.h"
#include "platform/report/Translation.h"
#include "platform/ui/SpeedButton.h"
#include "support/TempHome.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableView>

namespace {

// A small form with one control of each kind the translation file addresses.
class TfProba : public QDialog {
    Q_OBJECT
public:
    // The object names given here are the addresses used in the translation file, so renaming a
    // control means changing the keys in the tests too. Some controls are there only to be passed
    // over by the dump.
    TfProba() {
        setObjectName(QStringLiteral("fProba"));
        setWindowTitle(QStringLiteral("Próba"));
        Label1 = named<QLabel>("Label1", this);
        Label1->setText(QStringLiteral("Pojazd"));
        Label2 = named<QLabel>("Label2", this);
        // A placeholder, and Label3 below has no text at all: neither may get a key in the dump.
        Label2->setText(QStringLiteral("[...]"));
        Label3 = named<QLabel>("Label3", this);
        CBRodzaj = named<QComboBox>("CBRodzaj", this);
        CBRodzaj->addItems({QStringLiteral("Osobowy"), QStringLiteral("Ciężarowy")});
        CBRodzaj->setToolTip(QStringLiteral("Rodzaj pojazdu"));
        // A lookup combo: its items come from the data, never from the translation file.
        CBPojazd = named<QComboBox>("CBPojazd", this);
        CBPojazd->setModel(new QStringListModel({QStringLiteral("WA 12345")}, CBPojazd));
        Button1 = named<QPushButton>("Button1", this);
        Button1->setText(QStringLiteral("Zapisz"));
        Button1->setToolTip(QStringLiteral("Zapisuje rekord"));
        PageControl1 = named<QTabWidget>("PageControl1", this);
        // A tab's text is addressed through the name of its page, as in TabSheet2.caption, not
        // through PageControl1 and an index.
        PageControl1->addTab(named<QWidget>("TabSheet1", this), QStringLiteral("Koszty"));
        PageControl1->addTab(named<QWidget>("TabSheet2", this), QStringLiteral("Naprawy"));
        // The blanks are part of the caption, two before and four after. In the file they are
        // written as tildes: ~~&OK~~~~.
        SpeedButton1 = new ui::SpeedButton(QStringLiteral("  &OK    "), this);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        SpeedButton2 = new ui::SpeedButton(QStringLiteral("Dodaj"), this);
        SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
        SpeedButton2->setToolTip(QStringLiteral("Dodaje rekord"));
        // No rows are needed, since only the column headers are translated; their keys carry the
        // column number, DBGrid1.0.caption and DBGrid1.1.caption.
        auto* columns = new QStandardItemModel(0, 2, this);
        columns->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Kwota")});
        DBGrid1 = named<QTableView>("DBGrid1", this);
        DBGrid1->setModel(columns);
        Memo1 = named<QPlainTextEdit>("Memo1", this);
        // Two lines, because a memo is translated line by line, under Memo1.0.lines and
        // Memo1.1.lines.
        Memo1->setPlainText(QStringLiteral("pierwsza\ndruga"));
        Usun1 = new QAction(QStringLiteral("Usuń"), this);
        Usun1->setObjectName(QStringLiteral("Usun1"));
        // It has a name but must still stay out of the dump, as it is a separator.
        auto* separator = new QAction(this);
        separator->setObjectName(QStringLiteral("N1"));
        separator->setSeparator(true);
        // Qt puts an edit field of its own inside a spin box. The dump must not list that inner
        // part.
        named<QSpinBox>("SERok", this);
    }

    // Every text the translation file can reach, in a fixed order, joined by "|".
    std::string texts() const {
        // CBPojazd's item is included to show that it does not change. Label2 and Label3 are
        // absent, having nothing to translate. The result is a std::string so that a failed
        // comparison prints readable text.
        return QStringList{windowTitle(),
                           Label1->text(),
                           CBRodzaj->toolTip(),
                           CBRodzaj->itemText(0),
                           CBRodzaj->itemText(1),
                           CBPojazd->itemText(0),
                           Button1->text(),
                           Button1->toolTip(),
                           PageControl1->tabText(0),
                           PageControl1->tabText(1),
                           SpeedButton1->text(),
                           SpeedButton2->text(),
                           SpeedButton2->toolTip(),
                           DBGrid1->model()->headerData(0, Qt::Horizontal).toString(),
                           DBGrid1->model()->headerData(1, Qt::Horizontal).toString(),
                           Memo1->toPlainText(),
                           Usun1->text()}
            .join(QLatin1Char('|'))
            .toStdString();
    }

    // Overwrites what texts() reports, so that afterwards a right text can only have come from the
    // file. CBPojazd is spared: its item is not dumped and nothing could bring it back. The memo
    // keeps two lines because its keys address lines by number. A control added to texts() that
    // the dump covers belongs here too.
    void scramble() {
        setWindowTitle(QStringLiteral("x"));
        Label1->setText(QStringLiteral("x"));
        CBRodzaj->setToolTip(QStringLiteral("x"));
        CBRodzaj->setItemText(0, QStringLiteral("x"));
        CBRodzaj->setItemText(1, QStringLiteral("x"));
        Button1->setText(QStringLiteral("x"));
        Button1->setToolTip(QStringLiteral("x"));
        PageControl1->setTabText(0, QStringLiteral("x"));
        PageControl1->setTabText(1, QStringLiteral("x"));
        SpeedButton1->setText(QStringLiteral("x"));
        SpeedButton2->setText(QStringLiteral("x"));
        SpeedButton2->setToolTip(QStringLiteral("x"));
        DBGrid1->model()->setHeaderData(0, Qt::Horizontal, QStringLiteral("x"));
        DBGrid1->model()->setHeaderData(1, Qt::Horizontal, QStringLiteral("x"));
        Memo1->setPlainText(QStringLiteral("x\nx"));
        Usun1->setText(QStringLiteral("x"));
    }

    // These pointers own nothing; the controls are children of the form and are deleted with it.
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* CBRodzaj;
    QComboBox* CBPojazd;
    QPushButton* Button1;
    QTabWidget* PageControl1;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* SpeedButton2;
    QTableView* DBGrid1;
    QPlainTextEdit* Memo1;
    QAction* Usun1;

private:
    // Makes the control a child of the given parent, which then owns it, so a caller may ignore
    // the returned pointer.
    template <class W> static W* named(const char* name, QWidget* parent) {
        auto* w = new W(parent);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
};

class ResourceTranslatorTest : public TempHomeTest {
protected:
    // Replaces the whole file with the text in UTF-8. It is opened without text mode, so \r\n and
    // \n arrive just as the test spells them. The tests call this before they construct the
    // translator.
    void writeLanguageFile(const QString& text) {
        QFile file(TranslationFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
};

TEST_F(ResourceTranslatorTest, WithoutTheFileEveryTextStaysAsItIs) {
    TResourceTranslator translator;
    EXPECT_EQ(translator.Translate(QStringLiteral("Uwaga")), QStringLiteral("Uwaga"));
    EXPECT_EQ(translator.Translate(QString()), QString());
    EXPECT_EQ(translator.TranslateReportText(QStringLiteral("Razem")), QStringLiteral("Razem"));

    TfProba form;
    const std::string before = form.texts();
    translator.TranslateForm(form);
    EXPECT_EQ(form.texts(), before);
    // Looking up texts must not create the file.
    EXPECT_FALSE(QFile::exists(TranslationFileName()));

    TfrTranslation table;
    // An entry from an earlier use: CopyReportStrings has to clear the whole table, not just fill
    // in what the file offers.
    table[7] = QStringLiteral("stale");
    translator.CopyReportStrings(table);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](const QString& t) { return t.isEmpty(); }));

    // The free function Translate works through this global and must give the text back while it
    // is null. The check also catches a test that left the pointer set.
    ASSERT_EQ(ResourceTranslator, nullptr);
    EXPECT_EQ(Translate(QStringLiteral("Uwaga")), QStringLiteral("Uwaga"));
}

TEST_F(ResourceTranslatorTest, GlobalPairsAreRawLinesAfterTheGlobalHeader) {
    // Lines here are taken raw and split at the first equals sign, with blanks kept. "Suma =
    // brutto=Total = gross" therefore gives the source "Suma " and the translation " brutto=Total
    // = gross". After the global header, a line that begins with a bracket or a semicolon is still
    // a pair, not a section or a remark. Of two pairs with the same source the first wins, and
    // case is ignored.
    writeLanguageFile(QStringLiteral("[TfProba]\r\n"
                                     "Błąd=Not global\r\n"
                                     "[global]\r\n"
                                     "UWAGA=Warning\r\n"
                                     "Uwaga=Second pair of the same source\r\n"
                                     "a stray line without a pair\r\n"
                                     "\r\n"
                                     "Suma = brutto=Total = gross\r\n"
                                     "[brak]=[none]\r\n"
                                     "; średnik=; semicolon\r\n"));
    TResourceTranslator translator;
    struct Case {
        QString text, expected;
    } cases[] = {
        {QStringLiteral("Uwaga"), QStringLiteral("Warning")},
        {QStringLiteral("uwaga"), QStringLiteral("Warning")},
        {QString(), QString()},
        {QStringLiteral("a stray line without a pair"), QStringLiteral("a stray line without a pair")},
        {QStringLiteral("Suma "), QStringLiteral(" brutto=Total = gross")},
        {QStringLiteral("[brak]"), QStringLiteral("[none]")},
        {QStringLiteral("; średnik"), QStringLiteral("; semicolon")},
        {QStringLiteral("Błąd"), QStringLiteral("Błąd")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translator.Translate(c.text), c.expected) << c.text.toStdString();

    // The global now points at a local object, so it must be null again before this test ends.
    ResourceTranslator = &translator;
    EXPECT_EQ(Translate(QStringLiteral("UwAgA")), QStringLiteral("Warning"));
    ResourceTranslator = nullptr;
}

TEST_F(ResourceTranslatorTest, ReportMemoTextsMatchWithLineBreaksAndWithoutRegardToCase) {
    // The number in front keeps the keys apart and is not part of the source text, so 2Razem and
    // 3Razem both stand for "Razem" and the first one counts. A <br> stands for the line break
    // \r\n, on both sides of the pair.
    writeLanguageFile(QStringLiteral("[Reports]\n"
                                     "1Razem<br>brutto=Total<br>gross\n"
                                     "2Razem=Total\n"
                                     "3Razem=Second pair of the same source\n"
                                     "[global]\n"));
    TResourceTranslator translator;
    EXPECT_EQ(translator.TranslateReportText(QStringLiteral("RAZEM\r\nbrutto")),
              QStringLiteral("Total\r\ngross"));
    EXPECT_EQ(translator.TranslateReportText(QStringLiteral("Razem")), QStringLiteral("Total"));
    // A bare \n is not the break that <br> stands for, so this text finds no pair and comes back
    // unchanged.
    EXPECT_EQ(translator.TranslateReportText(QStringLiteral("Razem\nbrutto")),
              QStringLiteral("Razem\nbrutto"));
    EXPECT_EQ(translator.TranslateReportText(QStringLiteral("  ")), QStringLiteral("  "));
}

TEST_F(ResourceTranslatorTest, LoadedReportGetsItsMemoTextsTranslated) {
    // The same matching, reached through a loaded report, where TranslateReport replaces the text
    // of the objects in place.
    writeLanguageFile(QStringLiteral("[Reports]\n"
                                     "1Razem<br>brutto=Total<br>gross\n"
                                     "2Strona [STRONA]=Page [STRONA]\n"
                                     "[global]\n"));
    const QString templateFile = home() + QStringLiteral("/proba.frf");
    QFile file(templateFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"version": 1, "page": {"size": "A4"}, "bands": [{"kind": "reportSummary", "height": 20,
        "objects": [{"kind": "memo", "x": 0, "y": 0, "width": 50, "height": 5, "text": "Razem\nbrutto"},
                    {"kind": "memo", "x": 0, "y": 5, "width": 50, "height": 5, "text": "strona [STRONA]"},
                    {"kind": "memo", "x": 0, "y": 10, "width": 50, "height": 5, "text": "Netto"},
                    {"kind": "line", "x": 0, "y": 15, "width": 50, "height": 0}]}]})");
    // Closing writes out what the file object still buffers; the report reads the same file by
    // name just below.
    file.close();
    report::Report report;
    report.loadFromFile(templateFile);
    TResourceTranslator translator;
    translator.TranslateReport(report);
    QStringList texts;
    for (const report::ReportObject& object : report.reportTemplate().bands[0].objects)
        texts << object.text;
    // The template breaks the first text with \n, yet it is translated here, unlike in the direct
    // call of the test before. The last entry is the line object, which has no text.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Total\r\ngross"), QStringLiteral("Page [STRONA]"),
                                  QStringLiteral("Netto"), QString()}));
}

TEST_F(ResourceTranslatorTest, EngineTextsTakeKeysZeroTo2346Only) {
    // Only whole numbers from 0 to 2346 are positions in the table. The keys 2347, -1 and abc must
    // be dropped without touching anything outside it.
    writeLanguageFile(QStringLiteral("[FreeReport]\n"
                                     "0=Preview\n"
                                     "2346=Last text\n"
                                     "2347=Beyond the table\n"
                                     "-1=Before the table\n"
                                     "abc=Not a number\n"));
    TResourceTranslator translator;
    TfrTranslation table;
    translator.CopyReportStrings(table);
    EXPECT_EQ(table[0], QStringLiteral("Preview"));
    EXPECT_EQ(table[2346], QStringLiteral("Last text"));
    // Exactly two entries are filled, which shows that none of the refused keys landed elsewhere
    // in the table.
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const QString& t) { return !t.isEmpty(); }), 2);

    report::setTranslation(table);
    // The engine's numbers begin at 53000: 53000 reads entry 0 and 55346 reads entry 2346. An
    // empty entry, such as that of 53001, and a number outside the range, 52999 or 55347, both
    // give the caller's own text back.
    EXPECT_EQ(report::translateStr(53000, QStringLiteral("Podgląd")), QStringLiteral("Preview"));
    EXPECT_EQ(report::translateStr(55346, QStringLiteral("Ostatni")), QStringLiteral("Last text"));
    EXPECT_EQ(report::translateStr(53001, QStringLiteral("Drukuj")), QStringLiteral("Drukuj"));
    EXPECT_EQ(report::translateStr(55347, QStringLiteral("Poza")), QStringLiteral("Poza"));
    EXPECT_EQ(report::translateStr(52999, QStringLiteral("Przed")), QStringLiteral("Przed"));
    // The table is shared by the whole engine, so an empty one is put back for the tests that
    // follow.
    report::setTranslation(TfrTranslation());
}

TEST_F(ResourceTranslatorTest, FormTextsComeFromTheSectionOfTheFormsClass) {
    // The section is named after the class, TfProba, but the form's own caption is keyed by its
    // object name, fProba. Label1 in the section of another form must have no effect, nor must the
    // key for the lookup combo's item.
    writeLanguageFile(QStringLiteral("[TfInny]\n"
                                     "Label1.caption=Another form's label\n"
                                     "[TfProba]\n"
                                     "fProba.caption=Trial\n"
                                     "Label1.caption=Vehicle\n"
                                     "CBRodzaj.hint=Kind of vehicle\n"
                                     "CBRodzaj.1.item=Truck\n"
                                     "CBPojazd.0.item=Not from the data\n"
                                     "Button1.text=Save\n"
                                     "TabSheet2.caption=Repairs\n"
                                     "SpeedButton1.caption=~~&OK~~\n"
                                     "SpeedButton2.caption=\n"
                                     "SpeedButton2.hint=Adds a record\n"
                                     "DBGrid1.1.caption=Amount\n"
                                     "Memo1.1.lines=second line\n"
                                     "Usun1.caption=&Delete\n"
                                     "[global]\n"));
    TResourceTranslator translator;
    TfProba form;
    translator.TranslateForm(form);
    // Texts without a key stay Polish, such as Osobowy, Koszty and Data. SpeedButton2 has a key
    // with an empty value and also keeps Dodaj. The tildes around &OK turn back into two blanks on
    // each side.
    EXPECT_EQ(form.texts(),
              "Trial|Vehicle|Kind of vehicle|Osobowy|Truck|WA 12345|Save|Zapisuje rekord|Koszty|"
              "Repairs|  &OK  |Dodaj|Adds a record|Data|Amount|pierwsza\nsecond line|&Delete");
}

TEST_F(ResourceTranslatorTest, DumpedFormTranslatesBackToItsTexts) {
    TfProba original;
    // Dumps into the very file from which the default-constructed translator further down reads.
    TResourceTranslator(TranslationFileName()).DumpForm(original);

    os::IniFile file(TranslationFileName());
    EXPECT_EQ(file.readString(QStringLiteral("TfProba"), QStringLiteral("SpeedButton1.caption"), {}),
              QStringLiteral("~~&OK~~~~"));
    // Sorted, so the test does not depend on the order in which the dump walks the form. The
    // comparison goes by character code, which puts fProba after the names with a capital letter.
    QStringList keys = file.sectionKeys(QStringLiteral("TfProba"));
    keys.sort();
    // Blank and placeholder texts, separators, lookup items and the parts Qt builds inside its
    // widgets are left out.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Button1.hint"), QStringLiteral("Button1.text"),
                                 QStringLiteral("CBRodzaj.0.item"), QStringLiteral("CBRodzaj.1.item"),
                                 QStringLiteral("CBRodzaj.hint"), QStringLiteral("DBGrid1.0.caption"),
                                 QStringLiteral("DBGrid1.1.caption"), QStringLiteral("Label1.caption"),
                                 QStringLiteral("Memo1.0.lines"), QStringLiteral("Memo1.1.lines"),
                                 QStringLiteral("SpeedButton1.caption"),
                                 QStringLiteral("SpeedButton2.caption"), QStringLiteral("SpeedButton2.hint"),
                                 QStringLiteral("TabSheet1.caption"), QStringLiteral("TabSheet2.caption"),
                                 QStringLiteral("Usun1.caption"), QStringLiteral("fProba.caption")}));

    // A second form, scrambled first, so that equal texts prove they came through the file and
    // were not simply left in place.
    TfProba copy;
    copy.scramble();
    TResourceTranslator().TranslateForm(copy);
    EXPECT_EQ(copy.texts(), original.texts());
}

} // namespace

#include "test_ResourceTranslator.moc"
