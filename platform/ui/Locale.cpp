#include "platform/ui/Locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

namespace ui {

QLocale programLocale(const QLocale& system) {
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Polish, QLocale::Poland);
    return system;
}

void prepareSystemLocale() {
    // The variables in the order Qt and the C library read them for numbers.
    const QByteArray all = qgetenv("LC_ALL");
    QByteArray numeric = all.isEmpty() ? qgetenv("LC_NUMERIC") : all;
    if (numeric.isEmpty())
        numeric = qgetenv("LANG");
    if (QLocale(QString::fromLocal8Bit(numeric)).language() == QLocale::C)
        readSystemLocaleAs("pl_PL.UTF-8");
}

void readSystemLocaleAs(const QByteArray& name) {
    const bool allSet = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray all = qgetenv("LC_ALL");
    qputenv("LC_ALL", name);
    (void)QLocale::system(); // read now, and kept by Qt
    if (allSet)
        qputenv("LC_ALL", all);
    else
        qunsetenv("LC_ALL");
}

void installProgramLocale() {
    QLocale::setDefault(programLocale(QLocale::system()));
    // Installed once for the run; a missing file leaves Qt's English texts.
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}

QChar decimalSeparator(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? point.front() : QChar(QLatin1Char('.'));
}

QChar dateSeparator(const QLocale& locale) {
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    return QLatin1Char('.');
}

double parseNumber(const QString& text, bool* ok) {
    // A sign, then plain digits with one decimal point or comma, or groups of three.
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    // One grouping character throughout: a blank-like one with either decimal mark, a dot with a decimal
    // comma, or a dot in at least two groups without one.
    static const QRegularExpression grouped(
        QStringLiteral("^[+-]?\\d{1,3}(?:(?:([ \\x{00A0}\\x{202F}])\\d{3}(?:\\1\\d{3})*(?:[.,]\\d*)?)"
                       "|(?:(?:\\.\\d{3})+,\\d*)|(?:(?:\\.\\d{3}){2,}))$"));
    QString number = text.trimmed();
    bool valid = plain.match(number).hasMatch();
    if (!valid && grouped.match(number).hasMatch()) {
        valid = true;
        number.remove(QRegularExpression(QStringLiteral("[ \\x{00A0}\\x{202F}]")));
        if (number.contains(QLatin1Char(',')) || number.count(QLatin1Char('.')) > 1)
            number.remove(QLatin1Char('.'));
    }
    double value = 0;
    if (valid) {
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        // Too large or too small for a double is no number either.
        value = QLocale::c().toDouble(number, &valid);
    }
    if (ok)
        *ok = valid;
    return valid ? value : 0;
}

} // namespace ui
