#pragma once

#include <QString>

namespace os {

// The program folder, holding data/, raporty/, docs/, install.ini and porady.dat: the folder of the
// running executable in the build tree, ../share/drovana beside an installed bin/ (read-only there).
// Every path into these files starts here.
QString programDir();
// The program folder of an executable in exeDir.
QString programDirBeside(const QString& exeDir);
// Settings, translation file, error log, temporary folders: $DROVANA_HOME when set, else
// $XDG_DATA_HOME/Brenvalix/Drovana (default ~/.local/share/Brenvalix/Drovana). No trailing slash.
// The folder is created when missing.
QString programDataDir();
// The root of the program's shared data: the registry store, the machine key and the engine
// configuration live here. Same folder as programDataDir().
QString dataRoot();
// The user's documents folder (XDG_DOCUMENTS_DIR) when it exists, else the home folder; asked anew each
// time.
QString commonDocumentsDir();
// Where per-session runtime files (the single-instance lock) go: $XDG_RUNTIME_DIR, else the data root.
// When $DROVANA_HOME is set, the data root itself, so that separate homes never share a lock.
QString runtimeDir();

} // namespace os
