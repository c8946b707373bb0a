#pragma once

// The per-computer settings in drovana.ini of the program-data folder: the options record and the 16 slots
// of the tools menu.

#include "platform/os/FileReplace.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>

// The program's own version, the project's (CMakeLists.txt).
QString ProgramVersion();

struct TconfigPP {
    QString newsFileName;
    QString newsURL = QStringLiteral("https://www.brenvalix.pl/download/files/");
    QString URLRaporty = QStringLiteral("https://www.brenvalix.pl/drovana/raporty/");
    QString URLOfertaRaporty = QStringLiteral("https://www.brenvalix.pl/drovana/oferta-raportow/");
    QString URLMain = QStringLiteral("https://www.brenvalix.pl/drovana/");
    QString Email = QStringLiteral("biuro@brenvalix.pl");
    QString Version = ProgramVersion();
    QString firmaDir;
    bool pokazujPoradeDnia = true;
    bool pytajPrzedZamknieciem = true;
    bool pytajPrzedKasowaniem = true;
    bool sprawdzajTerminy = true;
    bool sprawdzajPrzebieg = true;
    bool sprawdzajNotatki = true;
    int dataWsteczna = 7;
    int dataWstecznaMin = 0;
    bool cbOC = true;
    bool cbAC = true;
    bool cbPRZEG = true;
    bool cbPRZEGW = true;
    bool cbRapZaakceptowal = true;
    bool cbRapWystawil = true;
    bool cbRapData = true;
    bool cbRapFirma = true;
    bool cbLICZPRZEG = true;
    bool cbLICZGWAR = true;
    bool cbMAGAZYN = true;
    int kmOd = 1000;
    int kmDo = 0;
    bool poleInneJestLiczba = false;
    bool RodzajKosztuRO = false; // read, never written
    int mainWinWidth = -1;       // -1: none stored
    int mainWinHeight = -1;
    // The registers' deadline checks by their keys (TcheckOption::Key); a key not stored is on.
    QHash<QString, bool> RegisterChecks{};
    bool RegisterCheck(const QString& Key) const { return RegisterChecks.value(Key, true); }
};

// One slot of the tools menu; a slot without a name is not shown.
struct Ttool {
    QString Name;
    QString Dir;
    QString Ver;
    QString Rez;
};

inline constexpr int ToolSlotCount = 16;

extern TconfigPP ProgramConfig;
extern std::array<Ttool, ToolSlotCount> ToolSlots;

QString SettingsFileName();
// True for a key of the settings file that names a program to start: the program of a tools slot, "dir"
// and its number in section TOOLS. Only the add-on installer, which keeps it inside its folder, writes it.
bool IsProgramSetting(const QString& Section, const QString& Key);
// Reads the file (a missing file or key gives the default) and repairs what older releases left behind.
void LoadSettings();
// Writes the options the user can change; false when the file could not be written.
bool SaveSettings();
// The settings file as SaveSettings writes it; none when the file cannot be read.
std::optional<os::FileContent> SettingsFileContent();
// Writes slot Slot of ToolSlots into section TOOLS; false when the file could not be written.
bool SaveToolSlot(int Slot);
