#include "platform/ui/Locale.h"

#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>
#include <gtest/gtest.h>
#include <iostream>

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
    // Zeros before or after the digits change nothing, however many.
    const std::string zeroFraction = "0." + std::string(118, '0');
    const std::string longZero = "-0," + std::string(10000, '0');
    const std::string leadingZeros = std::string(400, '0') + "12,5";
    const std::string trailingZeros = "1 234,5" + std::string(400, '0');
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
        {zeroFraction.c_str(), true, 0},
        {longZero.c_str(), true, 0},
        {leadingZeros.c_str(), true, 12.5},
        {trailingZeros.c_str(), true, 1234.5},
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

namespace {

// In the run the test starts: the size and date that Qt's file model (the file choosers' list) shows for
// a file of 2030 bytes changed on 17 December 2026 at 07:06:07, the C library's locale for numbers and
// whether LC_ALL is set, one per line.
QString fileModelTexts() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("lista.csv")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(2030, 'x')) != 2030 || !file.flush())
        return QStringLiteral("no file");
    file.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(7, 6, 7)), QFileDevice::FileModificationTime);
    file.close();
    QFileSystemModel model;
    QEventLoop loop;
    QObject::connect(&model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    model.setRootPath(dir.path());
    loop.exec();
    const QModelIndex name = model.index(file.fileName());
    return QStringList{
        model.data(name.siblingAtColumn(1)).toString(), model.data(name.siblingAtColumn(3)).toString(),
        QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr)),
        qEnvironmentVariableIsSet("LC_ALL") ? QStringLiteral("LC_ALL set") : QStringLiteral("LC_ALL unset")}
        .join(QLatin1Char('\n'));
}

} // namespace

// With no locale in the environment, Qt's file choosers show sizes and dates the Polish way; a locale
// the environment names is followed. The environment and the C library's locale stay as they were. Each
// environment is tried in a run of its own, as the program starts.
TEST(ProgramLocale, FileChoosersFormatSizesAndDatesInTheProgramsLocale) {
    if (qEnvironmentVariableIsSet("DROVANA_FILE_MODEL_TEXTS")) {
        std::cout << "<<" << fileModelTexts().toStdString() << ">>" << std::endl;
        return;
    }
    const struct {
        const char* Variable;
        const char* Value;
        const char* Shown;
    } cases[] = {
        {nullptr, nullptr, "1,98 KiB\n17.12.2026 07:06\nC\nLC_ALL unset"},
        {"LANG", "C", "1,98 KiB\n17.12.2026 07:06\nC\nLC_ALL unset"},
        {"LC_ALL", "POSIX", "1,98 KiB\n17.12.2026 07:06\nC\nLC_ALL set"},
        {"LANG", "C.UTF-8", "1,98 KiB\n17.12.2026 07:06\nC.UTF-8\nLC_ALL unset"},
        {"LANG", "en_US.UTF-8", "1.98 KiB\n12/17/26 7:06 AM\nC\nLC_ALL unset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Variable ? std::string(c.Variable) + "=" + c.Value : std::string("nothing set"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : environment.keys())
            if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") ||
                name.startsWith(QLatin1String("LC_")))
                environment.remove(name);
        if (c.Variable)
            environment.insert(QString::fromLatin1(c.Variable), QString::fromLatin1(c.Value));
        environment.insert(QStringLiteral("DROVANA_FILE_MODEL_TEXTS"), QStringLiteral("1"));
        environment.insert(QStringLiteral("DROVANA_TEST_SYSTEM_LOCALE"), QStringLiteral("1"));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral(
                      "--gtest_filter=ProgramLocale.FileChoosersFormatSizesAndDatesInTheProgramsLocale")});
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString output = QString::fromUtf8(run.readAllStandardOutput());
        const qsizetype begin = output.indexOf(QStringLiteral("<<")),
                        end = output.indexOf(QStringLiteral(">>"));
        ASSERT_TRUE(begin >= 0 && end > begin) << output.toStdString();
        EXPECT_EQ(output.mid(begin + 2, end - begin - 2), QString::fromUtf8(c.Shown));
    }
}
