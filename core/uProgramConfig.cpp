/*
 * Moves the settings of drovana.ini between the file and two globals, ProgramConfig and ToolSlots.
 * One table ties each ini key to a field of the record, and both LoadSettings and
 * SettingsFileContent walk it through Settings(), so reading and writing stay in step.
 * LoadSettings has to run before anything is saved: until then the globals hold defaults and empty
 * slots, which a save would put over the stored values. The options are saved as one complete file
 * content, the tool slots key by key.
 */
#include "core/uProgramConfig.h"

#include "core/uDefinicje.h"
#include "core/uRegisterData.h"
#include "platform/os/FileReplace.h"
#include "platform/os/IniFile.h"

#include <QRegularExpression>

#include <variant>

QString ProgramVersion() {
    return QStringLiteral(DROVANA_VERSION);
}

TconfigPP ProgramConfig;
std::array<Ttool, ToolSlotCount> ToolSlots;

namespace {

const QString Options = QStringLiteral("OPTIONS");
const QString Tools = QStringLiteral("TOOLS");
const QString VersionSection = QStringLiteral("VERSION");
const QString CurrentVersion = ProgramVersion();
const QString BuiltInToolName = QStringLiteral("Narzędzie wbudowane");

// A register's deadline check, ProgramConfig.RegisterChecks[key].
struct RegisterCheck {};

struct Setting {
    // Empty in the two rows that stand for a kind of check; Settings() replaces those rows before
    // a key is used.
    QString key;
    // A kind of check: the keys of the registers' checks of that kind, in their order.
    std::variant<QString TconfigPP::*, bool TconfigPP::*, int TconfigPP::*, TcheckKind, RegisterCheck> field;
    // False for the keys that LoadSettings reads and SettingsFileContent passes over, so a value
    // that someone else changed in the file is not overwritten with the one loaded earlier.
    bool saved;
};

// The keys of section OPTIONS; those that SaveSettings writes come first, in its order.
const Setting keys[] = {
    {QLatin1String("PokazujPoradeDnia"), &TconfigPP::pokazujPoradeDnia, true},
    {QLatin1String("pytajPrzedZamknieciem"), &TconfigPP::pytajPrzedZamknieciem, true},
    {QLatin1String("pytajPrzedKasowaniem"), &TconfigPP::pytajPrzedKasowaniem, true},
    {QLatin1String("sprawdzajNotatki"), &TconfigPP::sprawdzajNotatki, true},
    {QLatin1String("sprawdzajTerminy"), &TconfigPP::sprawdzajTerminy, true},
    {QLatin1String("dataWsteczna"), &TconfigPP::dataWsteczna, true},
    {QLatin1String("dataWstecznaMin"), &TconfigPP::dataWstecznaMin, true},
    {QLatin1String("firmaDir"), &TconfigPP::firmaDir, true},
    {QLatin1String("cbOC"), &TconfigPP::cbOC, true},
    {QLatin1String("cbAC"), &TconfigPP::cbAC, true},
    {QLatin1String("cbPRZEG"), &TconfigPP::cbPRZEG, true},
    {QLatin1String("cbPRZEGW"), &TconfigPP::cbPRZEGW, true},
    {{}, TcheckKind::Dates, true},
    {QLatin1String("cbRapZaakceptowal"), &TconfigPP::cbRapZaakceptowal, true},
    {QLatin1String("cbRapWystawil"), &TconfigPP::cbRapWystawil, true},
    {QLatin1String("cbRapData"), &TconfigPP::cbRapData, true},
    {QLatin1String("cbRapFirma"), &TconfigPP::cbRapFirma, true},
    {QLatin1String("poleInneJestLiczba"), &TconfigPP::poleInneJestLiczba, true},
    {QLatin1String("sprawdzajPrzebieg"), &TconfigPP::sprawdzajPrzebieg, true},
    {QLatin1String("cbLICZPRZEG"), &TconfigPP::cbLICZPRZEG, true},
    {QLatin1String("cbLICZGWAR"), &TconfigPP::cbLICZGWAR, true},
    {{}, TcheckKind::Odometer, true},
    {QLatin1String("cbMAGAZYN"), &TconfigPP::cbMAGAZYN, true},
    {QLatin1String("kmOd"), &TconfigPP::kmOd, true},
    {QLatin1String("kmDo"), &TconfigPP::kmDo, true},
    {QLatin1String("mainWinWidth"), &TconfigPP::mainWinWidth, true},
    {QLatin1String("mainWinHeight"), &TconfigPP::mainWinHeight, true},
    // The news window, the installer and the user write these themselves.
    {QLatin1String("newsFileName"), &TconfigPP::newsFileName, false},
    {QLatin1String("newsURL"), &TconfigPP::newsURL, false},
    {QLatin1String("URLRaporty"), &TconfigPP::URLRaporty, false},
    {QLatin1String("URLOfertaRaporty"), &TconfigPP::URLOfertaRaporty, false},
    {QLatin1String("URLMain"), &TconfigPP::URLMain, false},
    {QLatin1String("Email"), &TconfigPP::Email, false},
    {QLatin1String("RodzajKosztuRO"), &TconfigPP::RodzajKosztuRO, false},
};

// Every key with the registers' checks in their places.
QList<Setting> Settings() {
    QList<Setting> settings;
    for (const Setting& s : keys) {
        // The Dates row grows into six settings and the Odometer row into five, each with the
        // saved flag of its row. The others are copied as they stand, so the order of the table is
        // kept.
        if (const auto* kind = std::get_if<TcheckKind>(&s.field)) {
            for (const TcheckOption& option : CheckOptions(*kind, TcheckOrder::Saved))
                settings.append({QString::fromLatin1(option.Key), RegisterCheck{}, s.saved});
        } else {
            settings.append(s);
        }
    }
    return settings;
}

// Joins the lambdas of a visit into one callable. std::visit needs an answer for every
// alternative, so a new field type in Setting does not compile until both visits handle it; this
// is also why they carry an empty case for TcheckKind.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

QString slotKey(const char* name, int slot) {
    return QLatin1String(name) + QString::number(slot);
}

bool writeSlot(os::IniFile& ini, int slot) {
    // The slot has to lie in 0 to ToolSlotCount - 1, as the array does not check it. The chain
    // below stops at the first failed write and does not try the remaining keys.
    const Ttool& tool = ToolSlots[size_t(slot)];
    return ini.writeString(Tools, slotKey("dir", slot), tool.Dir) &&
           ini.writeString(Tools, slotKey("name", slot), tool.Name) &&
           ini.writeString(Tools, slotKey("rez", slot), tool.Rez) &&
           ini.writeString(Tools, slotKey("ver", slot), tool.Ver);
}

} // namespace

QString SettingsFileName() {
    return GetProgramDataDir() + QStringLiteral("/drovana.ini");
}

bool IsProgramSetting(const QString& Section, const QString& Key) {
    // Anchored at both ends with any number of digits: DIR3 and dir99 match, name3 and a bare dir
    // do not, although only slots 0 to 15 are loaded.
    static const QRegularExpression slotProgram(QStringLiteral("^dir[0-9]+$"),
                                                QRegularExpression::CaseInsensitiveOption);
    return Section.trimmed().compare(Tools, Qt::CaseInsensitive) == 0 &&
           slotProgram.match(Key.trimmed()).hasMatch();
}

void LoadSettings() {
    os::IniFile ini(SettingsFileName());
    for (int i = 0; i < ToolSlotCount; ++i) {
        Ttool& tool = ToolSlots[size_t(i)];
        tool.Dir = ini.readString(Tools, slotKey("dir", i), {});
        tool.Name = ini.readString(Tools, slotKey("name", i), {});
        tool.Rez = ini.readString(Tools, slotKey("rez", i), {});
        tool.Ver = ini.readString(Tools, slotKey("ver", i), {});
    }

    const QString main = QStringLiteral("main");
    // A missing version reads as the current one and causes no write here; only a different stored
    // version is replaced.
    if (ini.readString(VersionSection, main, CurrentVersion) != CurrentVersion)
        ini.writeString(VersionSection, main, CurrentVersion);
    // A file that could not be repaired still shows a version, not "0".
    const TconfigPP defaults;
    TconfigPP config;
    config.Version = ini.readString(VersionSection, main, CurrentVersion);

    for (const Setting& s : Settings())
        std::visit(
            Overloaded{
                [&](QString TconfigPP::*f) { config.*f = ini.readString(Options, s.key, defaults.*f); },
                [&](bool TconfigPP::*f) { config.*f = ini.readBool(Options, s.key, defaults.*f); },
                [&](int TconfigPP::*f) { config.*f = ini.readInteger(Options, s.key, defaults.*f); },
                [&](RegisterCheck) {
                    // The hash of defaults is empty, so a key missing from the file comes out as
                    // true.
                    config.RegisterChecks[s.key] =
                        ini.readBool(Options, s.key, defaults.RegisterCheck(s.key));
                },
                [](TcheckKind) {},
            },
            s.field);
    ProgramConfig = config;

    // Repairs of files that older releases wrote.
    if (ToolSlots[10].Name == QLatin1String("dir10=")) {
        ToolSlots[10].Name.clear();
        ini.writeString(Tools, slotKey("name", 10), {});
    }
    // Taken for a missing file too, since all names are then empty. If the write fails, the slot
    // is still filled in memory and the next load tries again.
    if (ToolSlots[2].Name.isEmpty()) {
        ToolSlots[2] = Ttool{BuiltInToolName, QStringLiteral("#"), QStringLiteral("1.0"), QString()};
        writeSlot(ini, 2);
    }
}

// The caller changes ToolSlots[Slot] first; only the four keys of that slot are written, not the
// options.
bool SaveToolSlot(int Slot) {
    os::IniFile ini(SettingsFileName());
    return writeSlot(ini, Slot);
}

std::optional<os::FileContent> SettingsFileContent() {
    os::IniFile ini(SettingsFileName());
    ini.beginWrites();
    for (const Setting& s : Settings()) {
        const bool written =
            !s.saved ||
            std::visit(
                Overloaded{
                    [&](QString TconfigPP::*f) { return ini.writeString(Options, s.key, ProgramConfig.*f); },
                    [&](bool TconfigPP::*f) { return ini.writeBool(Options, s.key, ProgramConfig.*f); },
                    [&](int TconfigPP::*f) { return ini.writeInteger(Options, s.key, ProgramConfig.*f); },
                    [&](RegisterCheck) {
                        return ini.writeBool(Options, s.key, ProgramConfig.RegisterCheck(s.key));
                    },
                    [](TcheckKind) { return true; },
                },
                s.field);
        // One failed key gives up the whole content, so SaveSettings never replaces the file with
        // a partial one.
        if (!written)
            return std::nullopt;
    }
    return os::FileContent{SettingsFileName(), ini.content()};
}

bool SaveSettings() {
    const std::optional<os::FileContent> content = SettingsFileContent();
    return content && os::replaceFiles({*content});
}
