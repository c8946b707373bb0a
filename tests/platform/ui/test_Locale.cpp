#include "platform/ui/Locale.h"

#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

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

// Qt's own windows (file and folder choosers, the calendar, message and print dialogs) speak Polish.
TEST(ProgramLocale, QtsOwnTextsArePolish) {
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Szukaj w:"));
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}
