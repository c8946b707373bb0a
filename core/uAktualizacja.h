#pragma once

#include "core/uNews.h"

namespace os {
class IniFile;
}

// The update check: the news window that fetches the update descriptor upgradeinfo.ini instead of the
// news and lists what it finds against the local settings file: a newer program version, a new tips file
// (fetched and installed), newer or new add-ons, and a settings-patch script (fetched and applied once).
class TfAktualizacja : public TfNews {
    Q_OBJECT
public:
    TfAktualizacja();

    bool UpdateFound = false;
    // "comment" of section INFORMATION of the descriptor, shown under the findings.
    QString UpdateComment;

    void FormShow() override;
    void FormPaint() override;

    void CheckProgramVersion(const os::IniFile& Descriptor);
    void CheckTips(const os::IniFile& Descriptor);
    void CheckAddOnVersions(const os::IniFile& Descriptor);
    void ApplySettingsPatch(const os::IniFile& Descriptor);

private:
    void AddLine(const QString& Line);
};

extern TfAktualizacja* fAktualizacja;

// The file that the file name of a settings-patch line stands for: an INI file inside the program-data
// folder, the name taken relative to it. Empty, so that the line writes nothing, for a name with a drive,
// a leading slash or backslash, "." or "..", a folder that is missing or leads out through a link, a link,
// a file that is not an INI file, or the registry store.
QString SettingsPatchTarget(const QString& Name);
