#include "platform/engine/EngineFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/TimeEdit.h"
#include "support/ScriptedHost.h"
#include "support/TestDay.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <utility>

namespace {

// A window that counts the keys its children leave unhandled, as an editor's Save and Cancel would see them.
class OwnerWindow : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

void sendKey(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

QStringList rowTexts(const QAbstractItemModel& model, int row) {
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts << model.index(row, c).data().toString();
    return texts;
}

QStringList titles(const QAbstractItemModel& model) {
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts << model.headerData(c, Qt::Horizontal).toString();
    return texts;
}

} // namespace

// Five costs in a real table file, listed by key, with a display handler on DATA.
class DataAwareWidgets : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        makeTable("koszty", costColumns);
        exec("INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) VALUES "
             "(1, 20240105, 'Paliwo', 123.5), (1, 20240210, 'Myjnia', 20), (2, 20240301, 'Opony', 800), "
             "(2, 20240302, 'Paliwo', 99.99), (3, 20240415, 'Serwis', 450)");
        query = std::make_unique<engine::Query>(db.get());
        query->setSql("SELECT * FROM koszty WHERE IDKOSZT <= :LAST ORDER BY IDKOSZT");
        query->paramByName("LAST").setAsInteger(5);
        query->setGetTextHandler("DATA", [](const engine::Field& f, QString& text) {
            const QString d = f.asString();
            text += d.mid(6, 2) + "-" + d.mid(4, 2) + "-" + d.left(4);
        });
        query->open();
        source = std::make_unique<engine::DataSource>(query.get());
    }
    void reopenWith(int last) {
        query->paramByName("LAST").setAsInteger(last);
        query->open();
    }

    std::unique_ptr<engine::Query> query;
    std::unique_ptr<engine::DataSource> source;
};

TEST_F(DataAwareWidgets, GridShowsDisplayTextsInTheGivenColumnOrder) {
    ui::DBGrid grid;
    grid.setColumns({{"RODZWYD", "Rodzaj wydatku", 120},
                     {"DATA", "Data", 0},
                     {"WARTBRUTTO", "Brutto", 0},
                     {"BRAK", "", 0}});
    grid.setDataSource(source.get());
    const QAbstractItemModel& model = *grid.model();

    EXPECT_EQ(titles(model), QStringList({"Rodzaj wydatku", "Data", "Brutto", "BRAK"}));
    EXPECT_EQ(rowTexts(model, 0), QStringList({"Paliwo", "05-01-2024", "123.5", ""}));
    EXPECT_EQ(rowTexts(model, 4), QStringList({"Serwis", "15-04-2024", "450", ""}));
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 120);
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    ASSERT_NE(grid.columnField(2), nullptr);
    EXPECT_EQ(grid.columnField(2)->name(), "WARTBRUTTO");
    EXPECT_EQ(grid.columnField(3), nullptr);

    // Reports read the grid by position at the query's record; titles can be replaced in place.
    query->setRecNo(2);
    EXPECT_EQ(grid.columnField(0)->asString(), "Opony");
    grid.setColumnTitle(3, "Inne");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Inne");
    EXPECT_TRUE(grid.model()->setHeaderData(1, Qt::Horizontal, "Date")); // the translator's way
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Date");
    // A width the person set survives a reopen of the list.
    grid.horizontalHeader()->resizeSection(1, 77);
    reopenWith(4);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 77);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 120);

    ui::DBGrid everyField;
    everyField.setDataSource(source.get());
    EXPECT_EQ(titles(*everyField.model()), query->fieldNames());
    EXPECT_EQ(everyField.model()->index(1, 3).data().toString(), "Myjnia");
}

// The grid lays out each text once and keeps it; what it paints must be what the style would.
TEST_F(DataAwareWidgets, GridCellsLookAsTheStylePaintsThem) {
    exec("INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) VALUES (4, 20240501, 'Łożysko żółte', "
         "-7.25)");
    reopenWith(6);
    ui::DBGrid grid;
    grid.setColumns({{"RODZWYD", "Rodzaj", 0},
                     {"DATA", "Data", 0},
                     {"WARTBRUTTO", "Brutto", 0},
                     {"RODZWYD", "Ucięty", 40}});
    grid.setDataSource(source.get());
    grid.resize(420, 200);
    query->setRecNo(3); // a selected row among the others
    const QImage kept = grid.grab().toImage();
    QStyledItemDelegate style;
    grid.setItemDelegate(&style);
    const QImage painted = grid.grab().toImage();
    EXPECT_EQ(kept, painted);
    grid.setItemDelegate(nullptr);
}

TEST_F(DataAwareWidgets, GridAndQueryKeepTheSameCurrentRow) {
    ui::DBGrid grid;
    grid.setColumns({{"RODZWYD", "Rodzaj", 0}, {"DATA", "Data", 0}});
    grid.setDataSource(source.get());
    grid.resize(400, 200);
    grid.show();
    EXPECT_EQ(grid.currentIndex().row(), 0);

    grid.selectRow(3);
    EXPECT_EQ(query->recNo(), 3);
    sendKey(&grid, Qt::Key_Up);
    EXPECT_EQ(query->recNo(), 2);

    query->setRecNo(4);
    EXPECT_EQ(grid.currentIndex().row(), 4);
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(grid.model()->headerData(4, Qt::Vertical, Qt::DecorationRole).isNull(), false);
    EXPECT_EQ(grid.model()->headerData(3, Qt::Vertical, Qt::DecorationRole).isNull(), true);

    // A reopen resynchronises rows and record; so does a grid that meets a query already moved.
    reopenWith(2);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    query->setRecNo(1);
    ui::DBGrid late;
    late.setDataSource(source.get());
    EXPECT_EQ(late.currentIndex().row(), 1);

    // While controls are disabled the grid neither follows nor reads past the rows it knows.
    query->disableControls();
    reopenWith(0);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), "");
    query->enableControls();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_FALSE(grid.currentIndex().isValid());

    // A failure while the query follows the grid (a listener of its moves throws) leaves the two on one
    // row, and the next row chosen moves the query again.
    reopenWith(5);
    bool fail = true;
    const auto listener = QObject::connect(query.get(), &engine::Query::afterScroll, [&fail] {
        if (std::exchange(fail, false))
            throw engine::EngineError(engine::ErrorCategory::Sql, "listener");
    });
    EXPECT_THROW(grid.selectRow(3), engine::EngineError);
    EXPECT_EQ(grid.currentIndex().row(), query->recNo());
    grid.selectRow(1);
    EXPECT_EQ(query->recNo(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    QObject::disconnect(listener);

    // Another query behind the same data source.
    engine::Query other(db.get());
    other.setSql("SELECT RODZWYD, DATA FROM koszty WHERE IDPOJAZD = 2");
    other.open();
    source->setDataSet(&other);
    EXPECT_EQ(rowTexts(*grid.model(), 1), QStringList({"Paliwo", "20240302"}));
}

TEST_F(DataAwareWidgets, GridEnterAndTitleClickGoToTheOwner) {
    OwnerWindow owner;
    auto* grid = new ui::DBGrid(&owner);
    grid->setColumns({{"RODZWYD", "Rodzaj", 100}, {"DATA", "Data", 100}});
    grid->setDataSource(source.get());
    grid->resize(300, 200);
    owner.show();
    int enter = 0;
    QStringList title;
    QObject::connect(grid, &ui::DBGrid::enterPressed, [&] { ++enter; });
    QObject::connect(grid, &ui::DBGrid::titleClicked, [&](const QString& field) { title << field; });

    sendKey(grid, Qt::Key_Return);
    EXPECT_EQ(enter, 1);
    EXPECT_TRUE(owner.keys.isEmpty()); // the grid took it: a dialog's default button must not fire too

    QWidget* titles = grid->horizontalHeader()->viewport();
    const QPoint onData(grid->horizontalHeader()->sectionViewportPosition(1) + 50, 5);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, onData, titles->mapToGlobal(onData), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(titles, &click);
    }
    EXPECT_EQ(title, QStringList{"DATA"});
    EXPECT_EQ(query->recNo(), 0); // a title click is no row choice
}

TEST_F(DataAwareWidgets, GridColumnsCannotBeReordered) {
    ui::DBGrid grid;
    grid.setColumns({{"RODZWYD", "Rodzaj", 0}, {"DATA", "Data", 0}, {"WARTBRUTTO", "Brutto", 0}});
    grid.setDataSource(source.get());
    EXPECT_FALSE(grid.horizontalHeader()->sectionsMovable());

    grid.horizontalHeader()->moveSection(0, 2);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.horizontalHeader()->visualIndex(c), c);
    EXPECT_EQ(grid.horizontalHeader()->logicalIndex(1), 1);
}

TEST_F(DataAwareWidgets, WheelMovesTheQueryOneRecordPerNotch) {
    ui::DBGrid grid;
    grid.setDataSource(source.get());
    grid.resize(300, 60); // too short for all rows, so the view could scroll
    grid.show();
    QWidget* cells = grid.viewport();

    auto turn = [&](int delta, QPoint at = {10, 10}) {
        QWheelEvent wheel(at, cells->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(cells, &wheel);
        return wheel.isAccepted();
    };

    turn(-360); // three notches towards the person
    EXPECT_EQ(query->recNo(), 3);
    turn(120);
    EXPECT_EQ(query->recNo(), 2);
    turn(-40);
    turn(-40);
    EXPECT_EQ(query->recNo(), 2);
    turn(-40); // a fine wheel's parts of a notch add up
    EXPECT_EQ(query->recNo(), 3);
    turn(-1200);
    EXPECT_EQ(query->recNo(), 4);

    turn(120, {-50, 10}); // outside the grid: dropped
    EXPECT_EQ(query->recNo(), 4);
    // The wheel over the scroll bar moves the record too, never the view.
    QScrollBar* bar = grid.verticalScrollBar();
    const QPoint onBar(2, 2);
    QWheelEvent overBar(onBar, bar->mapToGlobal(onBar), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &overBar);
    EXPECT_EQ(query->recNo(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 2);
}

TEST_F(DataAwareWidgets, LookupShowsTheRowOfItsKeyValue) {
    ui::DBLookupComboBox box;
    box.setObjectName("DSKiero");
    box.setListSource(source.get());
    box.setKeyField("IDKOSZT");
    box.setListField("RODZWYD");
    EXPECT_EQ(box.currentText(), "");
    EXPECT_EQ(box.keyValue(), QVariant(QString()));

    box.setKeyValue(3);
    EXPECT_EQ(box.currentText(), "Opony");
    EXPECT_EQ(query->recNo(), 2); // the list's record is the chosen row
    EXPECT_EQ(query->fieldByName("IDPOJAZD").asInteger(), 2);
    box.setKeyValue("4"); // a key as text finds the same row as a number
    EXPECT_EQ(box.currentText(), "Paliwo");

    // A key no row has is kept but shows nothing; the empty text chooses nothing.
    box.setKeyValue(99);
    EXPECT_EQ(box.currentText(), "");
    EXPECT_EQ(box.keyValue().toInt(), 99);
    box.setKeyValue("");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.keyValue().toString(), "");

    // The list follows a reopen and still shows the key set before.
    box.setKeyValue(5);
    reopenWith(3);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentText(), "");
    reopenWith(5);
    EXPECT_EQ(box.count(), 5);
    EXPECT_EQ(box.currentText(), "Serwis");
}

TEST_F(DataAwareWidgets, LookupPickClosesUpAndKeysGoToTheOwnerOnlyWhileClosed) {
    OwnerWindow owner;
    auto* box = new ui::DBLookupComboBox(&owner);
    box->setListSource(source.get());
    box->setKeyField("IDKOSZT");
    box->setListField("RODZWYD");
    box->setKeyValue(1);
    owner.show();
    box->setFocus();
    int closeUps = 0;
    int exits = 0;
    QObject::connect(box, &ui::DBLookupComboBox::closeUp, [&] { ++closeUps; });
    QObject::connect(box, &ui::DBLookupComboBox::exited, [&] { ++exits; });

    ui::ScriptedHost::pressKey(owner, Qt::Key_Return);
    ui::ScriptedHost::pressKey(owner, Qt::Key_Escape);
    EXPECT_EQ(owner.keys, QList<int>({Qt::Key_Return, Qt::Key_Escape}));

    // Dropped down, Enter picks the highlighted row and the owner never sees it.
    owner.keys.clear();
    box->showPopup();
    ASSERT_TRUE(box->view()->isVisible());
    box->view()->setCurrentIndex(box->model()->index(2, 0));
    sendKey(box->view(), Qt::Key_Return);
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_TRUE(owner.keys.isEmpty());
    EXPECT_EQ(box->keyValue().toInt(), 3);
    EXPECT_EQ(query->recNo(), 2);
    EXPECT_EQ(closeUps, 1); // at once, with the pick already in
    QApplication::processEvents();
    EXPECT_EQ(closeUps, 1);

    // Esc closes the list without a pick; the close-up still comes.
    box->showPopup();
    sendKey(box->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(closeUps, 2);
    EXPECT_EQ(box->keyValue().toInt(), 3);
    EXPECT_TRUE(owner.keys.isEmpty());

    leave(box);
    EXPECT_EQ(exits, 1);
}

TEST(MaskedEdits, BlankFieldsReadBackAsTheirEmptyText) {
    ui::MaskedDateEdit date;
    EXPECT_EQ(date.maxLength(), 10);
    EXPECT_EQ(date.text(), ui::MaskedDateEdit::emptyText(date.separator()));
    EXPECT_TRUE(date.isBlank());

    for (const QChar sep : {QChar('.'), QChar('-'), QChar('/')}) {
        SCOPED_TRACE(QString(sep).toStdString());
        date.setSeparator(sep);
        date.setText("");
        EXPECT_EQ(date.text(), QString("  ") + sep + "  " + sep + "    ");
        EXPECT_EQ(date.text(), ui::MaskedDateEdit::emptyText(sep));
        date.setDate(QDate(2005, 2, 1));
        EXPECT_EQ(date.text(), QString("01") + sep + "02" + sep + "2005");
        EXPECT_EQ(date.date(), QDate(2005, 2, 1));
    }

    // Blanks keep their places; a part-typed date is no date; digits survive a new separator.
    date.setSeparator('-');
    date.setText("12-  -2005");
    EXPECT_EQ(date.text(), "12-  -2005");
    EXPECT_FALSE(date.date().isValid());
    EXPECT_FALSE(date.isBlank());
    date.setSeparator('.');
    EXPECT_EQ(date.text(), "12.  .2005");

    ui::TimeEdit time;
    EXPECT_EQ(time.text(), "  :  ");
    EXPECT_TRUE(time.isBlank());
    time.setText("0730");
    EXPECT_EQ(time.text(), "07:30");
}

TEST(MaskedEdits, TypingFillsTheDigitPlaces) {
    OwnerWindow window;
    auto* date = new ui::MaskedDateEdit(&window);
    date->setSeparator('-');
    window.show();
    date->setFocus();
    // A blank field fills from its first place wherever the caret was left (setText leaves it at the end).
    for (const int caret : {-1, 0, 4, 10}) {
        SCOPED_TRACE(caret);
        date->setText(date->emptyText());
        if (caret >= 0)
            date->setCursorPosition(caret);
        ui::ScriptedHost::typeText(window, "3112");
        EXPECT_EQ(date->text(), "31-12-    ");
        ui::ScriptedHost::typeText(window, "2005");
        EXPECT_EQ(date->date(), QDate(2005, 12, 31));
    }
    // A part-typed field keeps the caret where it is.
    date->setText("31-12-    ");
    date->setCursorPosition(6);
    ui::ScriptedHost::typeText(window, "2006");
    EXPECT_EQ(date->text(), "31-12-2006");
    // A full field with the caret after its last place (as setText leaves it) is typed over from its
    // first place; with the caret inside, from the caret.
    date->setText("30-02-2026");
    ui::ScriptedHost::typeText(window, "01032026");
    EXPECT_EQ(date->text(), "01-03-2026");
    date->setCursorPosition(3);
    ui::ScriptedHost::typeText(window, "04");
    EXPECT_EQ(date->text(), "01-04-2026");
    auto* time = new ui::TimeEdit(&window);
    time->show();
    time->setFocus();
    ui::ScriptedHost::typeText(window, "0730");
    EXPECT_EQ(time->text(), "07:30");
    ui::ScriptedHost::pressKey(window, Qt::Key_Return);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_Return});
}

TEST(DatePicker, WritesThePickedDateIntoItsField) {
    QWidget window;
    auto* date = new ui::MaskedDateEdit(&window);
    date->setSeparator('.');
    auto* picker = new ui::DateTextPicker(&window);
    picker->setEdit(date);
    window.show();
    EXPECT_EQ(picker->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(picker->toolTip(), "Wybierz datę z kalendarza");

    picker->setDateFromEdit();
    EXPECT_EQ(picker->date(), TestDay); // a blank field
    date->setText("31.01.2024");
    picker->setDateFromEdit();
    EXPECT_EQ(picker->date(), QDate(2024, 1, 31));

    QList<QDate> picked;
    QObject::connect(picker, &ui::DateTextPicker::datePicked, [&](const QDate& d) { picked << d; });
    picker->showCalendar();
    ASSERT_TRUE(picker->calendar()->isVisible());
    picker->calendar()->setSelectedDate(QDate(2024, 2, 29));
    sendKey(picker->calendar()->focusWidget() ? picker->calendar()->focusWidget() : picker->calendar(),
            Qt::Key_Return);
    EXPECT_FALSE(picker->calendar()->isVisible());
    EXPECT_EQ(date->text(), "29.02.2024");
    EXPECT_EQ(picked, QList<QDate>{QDate(2024, 2, 29)});
}

TEST(NumberEdits, FormatRoundsHalfAwayFromZeroInDecimal) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{0.83585, 4, "0,8359"}, {12.5, 2, "12,50"},         {2.675, 2, "2,68"},
                 {9.995, 2, "10,00"},    {-1.005, 2, "-1,01"},       {-0.004, 2, "0,00"},
                 {0.5, 0, "1"},          {1234567.891, 0, "1234568"}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::NumberEdit::format(c.value, c.decimals, ','), c.text) << c.value;
}

TEST(NumberEdits, SeparatorsTypedAndTheFormatOnLeaving) {
    OwnerWindow window;
    auto* number = new ui::NumberEdit(&window);
    number->setDecimalSeparator(',');
    window.show();
    number->setFocus();

    ui::ScriptedHost::typeText(window, "12.5");
    EXPECT_EQ(number->text(), "12,5");
    EXPECT_DOUBLE_EQ(number->value(), 12.5);
    leave(number);
    EXPECT_EQ(number->text(), "12,50");

    number->setText("");
    ui::ScriptedHost::typeText(window, "7,25");
    EXPECT_EQ(number->text(), "7,25");
    // A second separator after a group of three shows the first was a grouping dot; a lone one stays
    // the decimal comma.
    for (const auto& [typed, shown] : {std::pair{"89.421,5", "89.421,5"}, std::pair{"1.234.567", "1.234.567"},
                                       std::pair{"1.234.567,89", "1.234.567,89"}, std::pair{"1.234", "1,234"},
                                       std::pair{"48 213.7", "48 213,7"}, std::pair{"12.5.", "12,5,"}}) {
        SCOPED_TRACE(typed);
        number->setText("");
        ui::ScriptedHost::typeText(window, typed);
        EXPECT_EQ(number->text(), shown);
    }
    number->setDecimalSeparator('.');
    number->setText("");
    ui::ScriptedHost::typeText(window, "7,25");
    EXPECT_EQ(number->text(), "7.25");

    struct Case {
        int decimals;
        QString typed;
        QString left;
    };
    for (const Case& c :
         {Case{2, "abc", "0.00"}, Case{2, "", "0.00"}, Case{4, "1,5", "1.5000"}, Case{0, "12,6", "13"},
          Case{2, "-0,001", "0.00"}, Case{2, " 3 ", "3.00"}, Case{2, "1e3", "0.00"}, Case{2, "1.2.3", "0.00"},
          Case{2, "21474836.47", "21474836.47"}, Case{2, ",5", "0.50"}, Case{2, "-12.345", "-12.35"}}) {
        SCOPED_TRACE(c.typed.toStdString());
        number->setDecimals(c.decimals);
        number->setText(c.typed);
        leave(number);
        EXPECT_EQ(number->text(), c.left);
    }

    number->setKeepsInvalidText(true);
    number->setDecimals(2);
    number->setText("abc");
    leave(number);
    EXPECT_EQ(number->text(), "abc");
    bool ok = true;
    number->value(&ok);
    EXPECT_FALSE(ok);

    // Enter and Esc are the owner's (Save and Cancel).
    ui::ScriptedHost::pressKey(window, Qt::Key_Return);
    ui::ScriptedHost::pressKey(window, Qt::Key_Escape);
    EXPECT_EQ(window.keys, QList<int>({Qt::Key_Return, Qt::Key_Escape}));
}
