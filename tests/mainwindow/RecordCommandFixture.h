#pragma once

#include "CompanySql.h"
#include "MainWindowFixture.h"
#include "support/TestDay.h"

#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <functional>

// The main window over the sample company, with what the tests of a register's record commands share:
// the rows a command left, and the dialogs it shows scripted.
class RecordCommandTest : public MainWindowTest {
protected:
    QVariantList row(const QString& Sql) { return CompanySql::Row(dm->DatabaseFirma, Sql); }
    qint64 scalar(const QString& Sql) { return CompanySql::Scalar(dm->DatabaseFirma, Sql); }

    // "12.50" with the system decimal separator.
    static QString number(const char* Text) {
        return QString::fromLatin1(Text).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    // Today as a stored date (YYYYMMDD).
    static int today() {
        const QDate d = TestDay;
        return d.year() * 10000 + d.month() * 100 + d.day();
    }

    // The editor is shown: Action fills it, then Save (or Cancel) is pressed.
    void expectDialog(QDialog* Dialog, const std::function<void()>& Action, bool Save = true) {
        host.expectDialog(Dialog->objectName(), [this, Action, Save](QDialog& d) {
            Action();
            host.clickButton(d, Save ? QStringLiteral("SpeedButton4") : QStringLiteral("SpeedButton6"));
        });
    }
    // The information box with that caption and text, closed.
    void expectInfo(const QString& Text, const QString& Caption = QStringLiteral("Uwaga")) {
        host.expectDialog(QStringLiteral("infoForm"), [Text, Caption](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), Caption);
            EXPECT_EQ(infoForm->napis1->text(), Text);
            d.close();
        });
    }
};
