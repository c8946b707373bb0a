/*
 * Downloads an update descriptor, compares it with the local settings file and lists the
 * differences in the news window. FormPaint drives the round: once the descriptor has arrived, it
 * runs the four checks in turn, and each adds its own lines to the news field. UpdateFound and
 * UpdateComment are shared by these steps, are reset by FormShow and decide the closing text. The
 * tips and patch steps store a marker locally after their work is done, so the same tips or script
 * are not fetched again.
 */
#include "core/uAktualizacja.h"

#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uProgramConfig.h"
#include "core/uResourceTranslator.h"
#include "platform/os/IniFile.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>

TfAktualizacja* fAktualizacja = nullptr;

namespace {

const QString Descriptor = QStringLiteral("upgradeinfo.ini");
const QString TipsDownload = QStringLiteral("porady.dat");
const QString Version = QStringLiteral("VERSION");
const QString ToolsSection = QStringLiteral("TOOLS");
const QString Ini = QStringLiteral("INI");

// The slash added to the root keeps siblings out: with root /data, /data/sub is inside and /data2
// is not.
bool inside(const QString& Path, const QString& Root) {
    return Path == Root || Path.startsWith(Root + QLatin1Char('/'));
}

// The path of a file, its folder resolved through links, whether or not the file exists.
QString inCanonicalFolder(const QString& Path) {
    // canonicalFilePath gives an empty text for a file that does not exist, so only the folder is
    // resolved and the file name is put back as it was.
    const QFileInfo file(Path);
    return QFileInfo(file.absolutePath()).canonicalFilePath() + QLatin1Char('/') + file.fileName();
}

// The local settings are read anew at each step: a patch may have rewritten them.
QString localValue(const QString& Section, const QString& Key) {
    return os::IniFile(SettingsFileName()).readString(Section, Key, QString());
}

// The checks call this as their last step, so a marker is stored only once the work it stands for
// has succeeded.
bool setLocalValue(const QString& Section, const QString& Key, const QString& Value) {
    return os::IniFile(SettingsFileName()).writeString(Section, Key, Value);
}

} // namespace

QString SettingsPatchTarget(const QString& Name) {
    QString name = Name.trimmed();
    // Both separators are made one before the split, so that no part can hide a backslash:
    // sub\a.ini gives the parts "sub" and "a.ini".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')))
        return {};
    const QStringList parts = name.split(QLatin1Char('/'));
    // Every part is tested, not just the last one. The colon is refused separately, which stops a
    // drive such as C: as well.
    for (const QString& part : parts)
        if (!IsPlainFileName(part) || part.contains(QLatin1Char(':')))
            return {};
    if (!parts.last().endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
        return {};
    const QString root = QDir(GetProgramDataDir()).canonicalPath();
    const QFileInfo file(root + QLatin1Char('/') + parts.join(QLatin1Char('/')));
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    // The folder is compared after its links are resolved, so a link leading out of the root is
    // noticed. The empty root is tested before inside() is asked, because with it every absolute
    // path would count as inside. A file that is itself a link is refused, as its real place was
    // not checked.
    if (root.isEmpty() || folder.isEmpty() || !inside(folder, root) || file.isSymLink())
        return {};
    const QString target = folder + QLatin1Char('/') + file.fileName();
    // Both sides have their folders resolved, so the registry store is recognised even when its
    // path is spelled through a link.
    if (target == inCanonicalFolder(os::RegistryStore().filePath()))
        return {};
    return target;
}

TfAktualizacja::TfAktualizacja()
    : TfNews(QStringLiteral("fAktualizacja"), QStringLiteral("Sprawdzenie aktualizacji"),
             QStringLiteral("Sprawdzenie aktualizacji programu")) {}

void TfAktualizacja::AddLine(const QString& Line) {
    news->appendPlainText(Line);
}

// The results of an earlier showing must not decide the closing text of this one.
void TfAktualizacja::FormShow() {
    TfNews::FormShow();
    UpdateFound = false;
    UpdateComment.clear();
}

void TfAktualizacja::FormPaint() {
    SetWaiting();
    if (DownloadFile(DownloadFolder, Descriptor)) {
        news->clear();
        const os::IniFile descriptor(DownloadedFile(Descriptor));
        CheckProgramVersion(descriptor);
        CheckTips(descriptor);
        CheckAddOnVersions(descriptor);
        ApplySettingsPatch(descriptor);
        // New tips or a settings patch add lines but leave UpdateFound false, so the "no update"
        // line then follows them. UpdateComment is shown only for a program or add-on finding.
        if (!news->document()->isEmpty() && UpdateFound) {
            AddLine(QString());
            AddLine(UpdateComment);
        } else {
            AddLine(Translate(QStringLiteral("Brak aktualizacji. Posiadasz najnowszą wersję programu")));
        }
        uwagi->clear();
    }
    ok1->setEnabled(true);
}

// Versions are compared as texts for difference only: an older version on the server is reported too.
void TfAktualizacja::CheckProgramVersion(const os::IniFile& Descriptor) {
    const QString newest = Descriptor.readString(Version, QStringLiteral("main"), QString());
    // Read before the version comparison can return, because an add-on finding shows this comment
    // too.
    UpdateComment =
        Descriptor.readString(QStringLiteral("INFORMATION"), QStringLiteral("comment"), QString());
    if (newest == localValue(Version, QStringLiteral("main")))
        return;
    AddLine(Translate(QStringLiteral("Jest już nowsza wersja programu o numerze ")) + newest);
    AddLine(QString());
    UpdateFound = true;
}

void TfAktualizacja::CheckTips(const os::IniFile& Descriptor) {
    const QString tips = Descriptor.readString(Version, QStringLiteral("tips"), QString());
    // Equal markers end the step before anything is downloaded. A failed download, read or write
    // leaves the local marker as it was, so the next check tries again.
    if (tips == localValue(Version, QStringLiteral("tips")) || !DownloadFile(DownloadFolder, TipsDownload))
        return;
    bool read = false;
    const QString text = os::readTextFile(DownloadedFile(TipsDownload), &read);
    if (!read || !os::writeTextFile(TipsFileName(), text))
        return;
    AddLine(Translate(QStringLiteral("Pobrano nowy komplet porad dnia")));
    AddLine(QString());
    setLocalValue(Version, QStringLiteral("tips"), tips);
}

// Nothing is written back: a finding repeats until the add-on is installed.
void TfAktualizacja::CheckAddOnVersions(const os::IniFile& Descriptor) {
    const QChar blank = QLatin1Char(' ');
    for (int slot = 0; slot < ToolSlotCount; ++slot) {
        const QString number = QString::number(slot);
        const QString installed = localValue(ToolsSection, QStringLiteral("ver") + number);
        const QString newest = Descriptor.readString(ToolsSection, QStringLiteral("ver") + number, QString());
        const QString name = Descriptor.readString(ToolsSection, QStringLiteral("name") + number, QString());
        // A slot the descriptor does not name offers nothing.
        if (installed == newest || (newest.isEmpty() && name.isEmpty()))
            continue;
        // An empty local version means the add-on is not recorded here, so it is announced as new.
        // With "2" recorded and "3" in the descriptor it is announced as a newer version.
        AddLine((installed.isEmpty() ? Translate(QStringLiteral("Ukazał się nowy dodatek"))
                                     : Translate(QStringLiteral("Jest już nowsza wersja dodatku"))) +
                blank + name + blank + Translate(QStringLiteral("o numerze")) + blank + newest);
        const QString comment =
            Descriptor.readString(ToolsSection, QStringLiteral("comment") + number, QString());
        if (!comment.isEmpty())
            AddLine(comment);
        AddLine(QString());
        UpdateFound = true;
    }
}

// A script of groups of four lines (file, section, key, value), applied at the first check after its
// name changes in the descriptor and not again. A failed write ends the step; the script then counts as
// not applied. The script comes over plain HTTP, so it never chooses a program that the tools menu starts.
void TfAktualizacja::ApplySettingsPatch(const os::IniFile& Descriptor) {
    const QString script = Descriptor.readString(Ini, QStringLiteral("file"), QString());
    // The script's name is both the file to fetch and the marker of the last script applied.
    if (script.isEmpty() || script == localValue(Ini, QStringLiteral("file")) ||
        !DownloadFile(DownloadFolder, script))
        return;
    bool read = false;
    QStringList lines = os::readTextFile(DownloadedFile(script), &read).split(QLatin1Char('\n'));
    if (!read)
        return;
    // Trimming also drops the carriage return that a CRLF file leaves after the split.
    for (QString& line : lines)
        line = line.trimmed();
    const QString settings = inCanonicalFolder(SettingsFileName());
    for (qsizetype i = 0; i + 3 < lines.size(); i += 4) {
        const QString &file = lines.at(i), &section = lines.at(i + 1), &key = lines.at(i + 2);
        const QString target = SettingsPatchTarget(file);
        // A refused group is logged and skipped while the rest go on. IsProgramSetting is asked
        // only when the target is the settings file itself.
        if (target.isEmpty() || (target == settings && IsProgramSetting(section, key))) {
            AppendErrorLog(QStringLiteral("[9999999999]  pominięto wiersz poprawki ustawień: %1 [%2] %3=%4")
                               .arg(file, section, key, lines.at(i + 3)));
            continue;
        }
        // Groups already written stay written. As the marker is not stored, the next check runs
        // the script from its first group again.
        if (!os::IniFile(target).writeString(section, key, lines.at(i + 3)))
            return;
    }
    AddLine(Translate(QStringLiteral("Zaktualizowano pliki konfiguracyjne")));
    AddLine(QString());
    setLocalValue(Ini, QStringLiteral("file"), script);
}
