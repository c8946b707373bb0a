/*
 * Copies, moves, renames and deletes files, reporting a failure as a system error code with a
 * text. Execute turns each source into a list of regular files, works out a target for each,
 * creates the target's folder and does the work; the first failure ends the run through fail.
 * TFileOperations passes its queued pairs one by one to the attached operation by overwriting
 * Source and Destination, while Mode stays as set on that operation.
 */
#include "core/uFileOperation.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path pathOf(const QString& text) {
    return fs::path(text.toStdString());
}

QString textOf(const fs::path& path) {
    return QString::fromStdString(path.string());
}

bool isPattern(const QString& path) {
    const QString name = textOf(pathOf(path).filename());
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// Characters other than the two wildcards are escaped, so a dot or bracket stands for itself. For
// "raport?.*" the ending is cut off and the expression becomes "raport." plus an optional
// extension: it matches "raport1" and "RAPORT1.db" but not "raport12.db".
QRegularExpression patternExpression(QString pattern) {
    // As in the old shell, "name.*" also matches a name without an extension.
    const bool anyExtension = pattern.endsWith(QLatin1String(".*"));
    if (anyExtension)
        pattern.chop(2);
    QString expression;
    for (const QChar c : pattern)
        expression += c == QLatin1Char('*')   ? QStringLiteral(".*")
                      : c == QLatin1Char('?') ? QStringLiteral(".")
                                              : QRegularExpression::escape(QString(c));
    if (anyExtension)
        expression += QStringLiteral("(\\..*)?");
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption);
}

// Copies through a temporary file beside the target, so the target is either old or complete.
std::error_code copyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::path partial = to;
    // For "firma.db" this is ".firma.db.copying" in the same folder, so the final rename stays
    // within one file system. One left behind by an interrupted copy is overwritten.
    partial.replace_filename(QStringLiteral(".%1.copying").arg(textOf(to.filename())).toStdString());
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
    // A copy is the user's own, also of a read-only file (the installed templates).
    if (!ec)
        fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (!ec)
        fs::rename(partial, to, ec);
    if (ec) {
        // A separate code, so that removing the partial file cannot replace the failure being
        // returned.
        std::error_code ignored;
        fs::remove(partial, ignored);
    }
    return ec;
}

// A rename cannot cross file systems; then the file is copied, and the source is removed only
// after the copy is complete. If that removal fails, both files exist and the error is returned.
std::error_code moveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec == std::errc::cross_device_link) {
        ec = copyFile(from, to);
        if (!ec)
            fs::remove(from, ec);
    }
    return ec;
}

} // namespace

TFileOperation::TFileOperation(QObject* parent) : QObject(parent) {}

int TFileOperation::fail(int code, const QString& path, const QString& reason) {
    errorText_ = path + QStringLiteral(": ") + reason;
    return code;
}

int TFileOperation::Execute() {
    errorText_.clear();
    const bool needsDestination = Mode != TFileMode::foDelete;
    if (needsDestination && Destination.isEmpty())
        return fail(EINVAL, Source.join(QStringLiteral(", ")),
                    QStringLiteral("nie podano miejsca docelowego"));

    std::error_code ec;
    const fs::path destination = pathOf(Destination);
    // Settled once, before folders are created. With sources "a.db" and "b.db" and no existing
    // "kopia", the targets are "kopia/a.db" and "kopia/b.db"; with "a.db" alone, "kopia" is the
    // new file's name.
    const bool destinationIsFolder =
        needsDestination && (fs::is_directory(destination, ec) || Source.size() > 1 ||
                             std::any_of(Source.begin(), Source.end(), isPattern));

    for (const QString& source : Source) {
        // The files this source stands for.
        std::vector<fs::path> files;
        const fs::path sourcePath = pathOf(source);
        if (isPattern(source)) {
            if (Mode == TFileMode::foRename)
                return fail(EINVAL, source, QStringLiteral("zmiana nazwy dotyczy jednego pliku"));
            // A bare pattern such as "*.db" has no parent path, and an empty path cannot be
            // listed.
            const fs::path folder =
                sourcePath.parent_path().empty() ? fs::path(".") : sourcePath.parent_path();
            const QRegularExpression pattern = patternExpression(textOf(sourcePath.filename()));
            fs::directory_iterator it(folder, ec);
            if (ec)
                return fail(ec.value(), textOf(folder), QString::fromStdString(ec.message()));
            // Matches are gathered before any is touched, because moving or deleting files during
            // the walk could change what the iterator yields.
            for (; it != fs::directory_iterator(); it.increment(ec)) {
                if (it->is_regular_file(ec) && pattern.match(textOf(it->path().filename())).hasMatch())
                    files.push_back(it->path());
            }
            // A failed increment turns the iterator into the end iterator, so the loop stops and
            // the error shows only here.
            if (ec)
                return fail(ec.value(), textOf(folder), QString::fromStdString(ec.message()));
        } else {
            const fs::file_status status = fs::status(sourcePath, ec);
            if (!fs::exists(status))
                return fail(ENOENT, source, QStringLiteral("nie ma takiego pliku"));
            if (!fs::is_regular_file(status))
                return fail(EISDIR, source, QStringLiteral("to nie jest plik"));
            files.push_back(sourcePath);
        }

        for (const fs::path& file : files) {
            fs::path target;
            if (Mode == TFileMode::foRename)
                target = destination.has_parent_path() ? destination : file.parent_path() / destination;
            else if (needsDestination)
                target = destinationIsFolder ? destination / file.filename() : destination;
            // The target stays empty for a delete, so no folder is created then.
            if (!target.empty() && target.has_parent_path()) {
                fs::create_directories(target.parent_path(), ec);
                if (ec)
                    return fail(ec.value(), textOf(target.parent_path()),
                                QString::fromStdString(ec.message()));
            }
            switch (Mode) {
            case TFileMode::foCopy:
                ec = copyFile(file, target);
                break;
            case TFileMode::foMove:
            case TFileMode::foRename:
                ec = moveFile(file, target);
                break;
            case TFileMode::foDelete:
                fs::remove(file, ec);
                break;
            }
            if (ec)
                return fail(ec.value(), textOf(file), QString::fromStdString(ec.message()));
        }
    }
    return 0;
}

void TFileOperations::Clear() {
    sources_.clear();
    destinations_.clear();
}

int TFileOperations::Run() {
    if (sources_.isEmpty())
        return 0;
    if (!operation_)
        return EINVAL;
    // With sources a, b, c and the single destination x, all three use x, because Destination
    // keeps its last value. The queue is not emptied afterwards: without Clear, another Run
    // repeats it.
    for (qsizetype i = 0; i < sources_.size(); ++i) {
        operation_->Source = QStringList{sources_[i]};
        if (i < destinations_.size())
            operation_->Destination = destinations_[i];
        if (const int result = operation_->Execute())
            return result;
    }
    return 0;
}
