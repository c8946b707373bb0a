/*
 * Builds a working database folder by copying template files, reading back which company the list
 * names and copying that company's tables into its folder. Everything is done under the template
 * password, and only at the end are the copied files re-keyed if the caller wants another one. The
 * sample company is generated on first use and kept in a temporary folder shared by the whole
 * process, so later calls on the same day only copy it.
 */
#include "support/TemplateCompany.h"

#include "core/uInstallSettings.h"
#include "core/uTabele.h"
#include "core/uTemplateWriter.h"
#include "platform/engine/Database.h"
#include "platform/engine/Query.h"
#include "platform/engine/Session.h"
#include "platform/engine/TableFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "tools/SampleCompany.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace TemplateCompany {

namespace {

void copyFile(const QString& from, const QString& to) {
    // QFile::copy does not overwrite, so a target that already exists ends here too: make() needs
    // a folder without these files.
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString() + " to " + to.toStdString());
}

// The first company of a company list.
std::pair<QString, QString> firstCompany(const QString& folder, const QString& password) {
    engine::Session session(QStringLiteral("TemplateCompany"));
    session.addPassword(password);
    engine::Database db(session);
    db.setParams({QStringLiteral("PATH=") + folder});
    engine::Query q(&db);
    q.setSql(QStringLiteral("SELECT NAZWA, DIR FROM firmy"));
    q.open();
    if (q.isEmpty())
        throw std::runtime_error("the company list names no company");
    return {q.fieldByName(QStringLiteral("NAZWA")).asString(),
            q.fieldByName(QStringLiteral("DIR")).asString()};
}

} // namespace

QString templateDir() {
    return os::programDir() + QStringLiteral("/data");
}

QString templatePassword() {
    return ReadInstallSettings().TemplatePassword;
}

QString adminPassword() {
    return ReadInstallSettings().AdminPassword;
}

QString sampleCompanyFolder() {
    // Lives until the process ends. Each day gets a sub-folder of its own, such as 2026-06-17, so
    // a test that moves the clock gets a company made for its day.
    static QTemporaryDir made;
    const QDate day = os::today();
    const QString folder = made.path() + QLatin1Char('/') + day.toString(Qt::ISODate);
    // The final name appears only through the rename below, so its existence means the company is
    // complete.
    if (QFileInfo::exists(folder))
        return folder;
    // Written beside it first, so that a failure leaves no half company for the next test.
    const QString fresh = folder + QStringLiteral(".new");
    // Clears what an attempt that threw halfway may have left.
    QDir(fresh).removeRecursively();
    {
        // The block destroys the writer before its folder is renamed.
        TtemplateWriter writer(fresh, templatePassword());
        sample::WriteSampleCompany(writer, adminPassword(), day);
    }
    if (!QDir().rename(fresh, folder))
        throw std::runtime_error("cannot move the sample company into place: " + folder.toStdString());
    return folder;
}

Database make(const QString& folder, Kind kind, const QString& password) {
    const QString templates = templateDir();
    const QString keyedWith = templatePassword();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    copyFile(templates + QLatin1Char('/') + DistanceTable, folder + QLatin1Char('/') + DistanceTable);
    // Either list ends up under the same target name; only the source differs.
    const QString list = kind == Kind::Demo ? CompanyListTable : BlankCompanyListTable;
    copyFile(templates + QLatin1Char('/') + list, folder + QLatin1Char('/') + CompanyListTable);
    if (kind == Kind::Empty) {
        TtemplateWriter writer(folder, keyedWith);
        writer.insertRows(CompanyListTable, {QStringLiteral("NAZWA"), QStringLiteral("DIR")},
                          {{QStringLiteral("Nowa firma"), EmptyCompanyDir}});
    }
    Database db;
    db.folder = folder;
    // Read after the row above is inserted, so for Empty this finds "Nowa firma". companyFolder()
    // depends on companyDir and is usable only from here on.
    std::tie(db.companyName, db.companyDir) = firstCompany(folder, keyedWith);
    const QString source =
        kind == Kind::Demo ? sampleCompanyFolder() : templates + QLatin1Char('/') + EmptyCompanyDir;
    if (!QDir().mkpath(db.companyFolder()))
        throw std::runtime_error("cannot create " + db.companyFolder().toStdString());
    QStringList files{folder + QLatin1Char('/') + DistanceTable,
                      folder + QLatin1Char('/') + CompanyListTable};
    for (const QString& table : CompanyTableNames()) {
        const QString target = db.companyFolder() + QLatin1Char('/') + table;
        copyFile(source + QLatin1Char('/') + table, target);
        files << target;
    }
    if (!WriteUpgradeMarkers(db.companyFolder()))
        throw std::runtime_error("cannot write the upgrade markers");
    // Comes last because the steps above open the files with the template password. The list holds
    // both root tables and every company table, so none is left under the old one.
    if (!password.isEmpty() && password != keyedWith)
        for (const QString& file : files)
            engine::tablefile::rekey(file, keyedWith, password);
    return db;
}

} // namespace TemplateCompany
