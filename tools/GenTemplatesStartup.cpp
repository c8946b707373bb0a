// Writes the template tables of the program folder's data/: the company list naming the sample company
// (firmy.DB), an empty company list (firmyblank.DB), the distance table (odleglosci.DB), the sample company
// (demo/) and the empty company (empty/), every file keyed with the template password of install.ini.
//
//     gentemplates <install.ini> <data folder>

#include "core/uInstallSettings.h"
#include "core/uTemplateWriter.h"
#include "platform/engine/EngineError.h"
#include "platform/os/Clock.h"
#include "tools/DistanceTable.h"
#include "tools/SampleCompany.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

void writeTemplates(const QString& folder, const TinstallSettings& settings, const QDate& today) {
    const QString& password = settings.TemplatePassword;
    {
        TtemplateWriter root(folder, password);
        root.createTable(CompanyListTable);
        root.insertRows(CompanyListTable, {QStringLiteral("NAZWA"), QStringLiteral("DIR")},
                        {{sample::CompanyName, SampleCompanyDir}});
        root.createTable(BlankCompanyListTable, CompanyListTable, LayoutVersion::Current);
        root.createTable(DistanceTable);
        root.insertRows(DistanceTable, {QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("KM")},
                        DistanceRows());
    }
    {
        TtemplateWriter demo(folder + QLatin1Char('/') + SampleCompanyDir, password);
        sample::WriteSampleCompany(demo, settings.AdminPassword, today);
    }
    WriteEmptyCompany(folder + QLatin1Char('/') + EmptyCompanyDir, password, settings.AdminPassword);
}

// Written beside the target first, so a failed run leaves the previous templates in place.
void generate(const QString& target, const TinstallSettings& settings) {
    const QString fresh = target + QStringLiteral(".new");
    const QString old = target + QStringLiteral(".old");
    QDir(fresh).removeRecursively();
    QDir(old).removeRecursively();
    writeTemplates(fresh, settings, os::today());
    if (QFileInfo::exists(target) && !QDir().rename(target, old))
        throw std::runtime_error("cannot move the old templates aside: " + target.toStdString());
    if (!QDir().rename(fresh, target))
        throw std::runtime_error("cannot move the new templates into place: " + target.toStdString());
    QDir(old).removeRecursively();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: gentemplates <install.ini> <data folder>\n");
        return 2;
    }
    const QString target = QDir::cleanPath(QFileInfo(args[2]).absoluteFilePath());
    try {
        generate(target, ReadInstallSettings(args[1]));
    } catch (const InstallSettingsError& e) {
        std::fprintf(stderr, "gentemplates: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const engine::EngineError& e) {
        std::fprintf(stderr, "gentemplates: %s\n%s\n", qPrintable(e.message()), qPrintable(e.sql()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gentemplates: %s\n", e.what());
        return 1;
    }
    return 0;
}
