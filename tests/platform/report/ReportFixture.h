#pragma once

#include "platform/report/Report.h"
#include "support/ReportDump.h"
#include "support/ScriptedHostTest.h"
#include "support/TestBinaries.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <memory>

// A table of texts fed to a report as a user data set; the test's get-value answers the current row's
// fields.
class Rows {
public:
    using Row = QHash<QString, QString>;

    Rows(const QString& name, QList<Row> rows) : dataSet(name), rows_(std::move(rows)) {
        dataSet.onFirst = [this] {
            position_ = 0;
            events << QStringLiteral("first ") + dataSet.name();
        };
        dataSet.onNext = [this] { ++position_; };
        dataSet.onCheckEof = [this](bool& eof) { eof = position_ >= rows_.size(); };
    }
    // The field of the row being printed; empty past the end.
    QString field(const QString& name) const {
        return position_ < rows_.size() ? rows_[position_].value(name) : QString();
    }

    report::UserDataSet dataSet;
    QStringList events;

private:
    QList<Row> rows_;
    qsizetype position_ = 0;
};

class ReportTest : public ScriptedHostTest {
protected:
    static QString fixture(const QString& name) {
        return besideTestBinaries(DROVANA_FIXTURES "/report/") + name;
    }

    // The texts of a page in the order they print.
    static QStringList texts(const report::Page& page) {
        QStringList out;
        for (const report::TextRun& run : page.texts)
            out << run.text;
        return out;
    }

    static void expectDump(const report::PreparedReport& prepared, const QString& referenceName) {
        expectReportDump(prepared, fixture(referenceName));
    }
    // A template of the test's own over the rows of the data set "wiersze", as get-value answers them.
    report::PreparedReport prepareOwn(const QByteArray& templateText, const QList<Rows::Row>& rows) {
        const QString path = home() + QStringLiteral("/wlasny.frf");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(templateText);
        file.close();
        Rows list(QStringLiteral("wiersze"), rows);
        report::Report report;
        report.addDataSet(list.dataSet);
        report.loadFromFile(path);
        report.onGetValue = [&](const QString& name, QString& value) { value = list.field(name); };
        return report.prepare();
    }
};

// The list template of the fixtures over rows of costs, with get-value as a data module answers it.
class ListReportTest : public ReportTest {
protected:
    // 50 costs; every seventh has a name long enough to wrap.
    static QList<Rows::Row> costRows() {
        QList<Rows::Row> rows;
        for (int i = 1; i <= 50; ++i) {
            QString name = QStringLiteral("Pozycja %1: zażółć gęślą jaźń").arg(i);
            if (i % 7 == 0)
                name +=
                    QStringLiteral(", wymiana klocków hamulcowych i tarcz na osi przedniej wraz z robocizną");
            rows.append({{QStringLiteral("NR"), QString::number(i)},
                         {QStringLiteral("NAZWA"), name},
                         {QStringLiteral("KWOTA"), QStringLiteral("%1,50").arg(i * 10)}});
        }
        return rows;
    }

    void loadList(QList<Rows::Row> rows) {
        list = std::make_unique<Rows>(QStringLiteral("wiersze"), std::move(rows));
        report.addDataSet(list->dataSet);
        report.loadFromFile(fixture(QStringLiteral("lista.frf")));
        report.onBeginPage = [this](int page) { list->events << QStringLiteral("page %1").arg(page); };
        report.onGetValue = [this](const QString& name, QString& value) {
            if (name == QLatin1String("NRREJ"))
                value = QStringLiteral("WA 12345");
            else if (name == QLatin1String("SUMA"))
                value = QStringLiteral("12 750,00");
            else if (name == QLatin1String("UWAGI"))
                value = QStringLiteral("Pierwsza linia uwag\rdruga linia uwag");
            else if (!list->field(name).isEmpty())
                value = list->field(name);
        };
    }

    // The text of a PDF file as pdftotext reads it; pages end with a form feed.
    static QString pdfText(const QString& fileName) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext (scripts/deps.sh installs poppler-utils)";
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    report::Report report;
    std::unique_ptr<Rows> list;
};
