// Another computer logging in to a company: with its own program-data folder (DROVANA_HOME), it connects
// to the company, tells it is ready by creating the file its fourth argument names, waits until the file
// its fifth argument names appears, then upgrades the company as a login does. It prints every box the
// upgrade showed, one a line. Arguments: database folder, company folder name, database password, ready
// file, start file; the database folder's own tables carry the template password.

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uInstallSettings.h"
#include "core/uUpgrade.h"
#include "support/BoxNotingHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 6)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::BoxNotingHost host;
    host.setFailureHandler([](const QString& what) { std::fprintf(stderr, "%s\n", qPrintable(what)); });
    ui::ScriptedHostInstaller installed(host);
    CreateForm(infoForm);
    DatabaseLocation = QString::fromLocal8Bit(argv[1]);
    CompanyFolder = QString::fromLocal8Bit(argv[2]);
    const QString password = QString::fromLocal8Bit(argv[3]);
    TmyDataBase::DefaultSession().addPassword(password);
    TmyDataBase::DefaultSession().addPassword(ReadInstallSettings().TemplatePassword);
    {
        TmyDataBase module;
        myDataBase = &module;
        module.WriteDbPassword(password);
        module.ConnectCompany();
        if (!QFile(QString::fromLocal8Bit(argv[4])).open(QIODevice::WriteOnly))
            return 3;
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(QString::fromLocal8Bit(argv[5])) && waited.elapsed() < 60000)
            QThread::usleep(200);
        UpgradeCompanyDatabase();
        myDataBase = nullptr;
    }
    for (const QString& box : std::as_const(host.boxes))
        std::printf("%s\n", qPrintable(box));
    return 0;
}
