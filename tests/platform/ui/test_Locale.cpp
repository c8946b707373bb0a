#include "platform/ui/Locale.h"

#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <string>

// Numbers and dates follow the system's locale; a system without one (C, POSIX, nothing set) gets Polish.
TEST(ProgramLocale, FollowsTheSystemAndIsPolishWhereTheSystemHasNone) {
    const struct {
        const char* system;
        QChar decimal;
        QChar date;
    } cases[] = {
        {"C", u',', u'.'},     {"POSIX", u',', u'.'}, {"", u',', u'.'},      {"pl_PL", u',', u'.'},
        {"de_DE", u',', u'.'}, {"en_US", u'.', u'/'}, {"en_GB", u'.', u'/'}, {"cs_CZ", u',', u'.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        const QLocale locale = ui::programLocale(QLocale(QString::fromLatin1(c.system)));
        EXPECT_EQ(ui::decimalSeparator(locale), c.decimal);
        EXPECT_EQ(ui::dateSeparator(locale), c.date);
    }
}

TEST(ProgramLocale, WidgetsUseItAndTypedInputTakesBothSeparators) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    {
        ui::NumberEdit number;
        EXPECT_EQ(number.decimalSeparator(), u',');
        EXPECT_EQ(ui::NumberEdit::format(377133.333, 2, number.decimalSeparator()),
                  QStringLiteral("377133,33"));
        for (const char* typed : {"12.5", "12,5"}) {
            number.setText(QString::fromLatin1(typed));
            EXPECT_DOUBLE_EQ(number.value(), 12.5) << typed;
        }
        ui::MaskedDateEdit date;
        EXPECT_EQ(date.emptyText(), QStringLiteral("  .  .    "));
    }
    QLocale::setDefault(previous);
}

// The one reader of typed and imported numbers: a decimal point or comma, and Polish groups of three.
TEST(ProgramLocale, NumbersAreReadPlainOrGroupedInThrees) {
    // Digits beyond what a double holds: 1 followed by 400 zeros, a point and 400 zeros before a 1.
    const std::string huge = "1" + std::string(400, '0');
    const std::string negativeHuge = "-" + huge;
    std::string groupedHuge = "1";
    for (int i = 0; i < 134; ++i)
        groupedHuge += " 000";
    const std::string tiny = "0," + std::string(400, '0') + "1";
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"12,5", true, 12.5},
        {" 12.5 ", true, 12.5},
        {",5", true, 0.5},
        {"12,", true, 12},
        {"-3", true, -3},
        {"+0,25", true, 0.25},
        {"48 213,7", true, 48213.7},
        {"1\u00A0234,56", true, 1234.56},
        {"1\u202F234,56", true, 1234.56},
        {"89.421,5", true, 89421.5},
        {"1.234.567", true, 1234567},
        {"1.234.567,89", true, 1234567.89},
        {"-1 234 567,5", true, -1234567.5},
        {"1 234.5", true, 1234.5},
        {"1 234", true, 1234},
        // a lone dot before three digits stays the decimal point
        {"1.234", true, 1.234},
        {"0.125", true, 0.125},
        // still no number
        {"", false, 0},
        {"abc", false, 0},
        {"1e3", false, 0},
        {"1.2.3", false, 0},
        {"12 34,5", false, 0},
        {"1 2345", false, 0},
        {"1.234 567", false, 0},
        {"1,234.5", false, 0},
        {"1,234,567", false, 0},
        {"1 234,5,6", false, 0},
        {"1.23,4", false, 0},
        {"12,5 l", false, 0},
        {"--1", false, 0},
        {"1 234\u00A0567", false, 0},
        {huge.c_str(), false, 0},
        {negativeHuge.c_str(), false, 0},
        {groupedHuge.c_str(), false, 0},
        {tiny.c_str(), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(ui::parseNumber(QString::fromUtf8(c.text), &ok), c.value);
        EXPECT_EQ(ok, c.ok);
    }
}

// Qt's own windows (file and folder choosers, the calendar, message and print dialogs) speak Polish.
TEST(ProgramLocale, QtsOwnTextsArePolish) {
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Szukaj w:"));
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}
