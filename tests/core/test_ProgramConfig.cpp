/*
 * Checks how the settings travel between the ini file and the globals ProgramConfig and ToolSlots.
 * LoadSettings fills both from the file, puts defaults where a value is absent or unusable, and
 * also writes a few repairs back to the file. SaveSettings writes the options the user can change
 * and leaves the other keys as they are. Each test works in a temporary home folder and looks at
 * both sides, the globals and the file.
 */
#include "core/uProgramConfig.h"
#include "core/uRegisterData.h"
#include "platform/os/IniFile.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

namespace {

class ProgramConfigTest : public TempHomeTest {
protected:
    // The globals outlive a single test, so they are reset after the base class has prepared the
    // home folder; otherwise values loaded by one test would show up in the next.
    void SetUp() override {
        TempHomeTest::SetUp();
        ProgramConfig = TconfigPP{};
        ToolSlots = {};
    }
    // Writes the bytes as given, so a test can hold spellings and broken lines that a writer of
    // ini files would not produce. The file is closed on return, before LoadSettings reads it.
    void givenFile(const QByteArray& text) {
        QFile file(SettingsFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The file's lines of one key (its spelling included), to see that a key is written once.
    QStringList linesOf(const QString& key) {
        // Reads the raw text instead of going through os::IniFile, which would hide a key written
        // twice. The match ignores case, so a second line in another spelling is found too.
        QFile file(SettingsFileName());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList found;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (line.startsWith(key + "=", Qt::CaseInsensitive))
                found << line;
        return found;
    }
};

} // namespace

TEST_F(ProgramConfigTest, MissingFileGivesDefaultsAndTheBuiltInToolSlot) {
    // A value left from before: loading has to put the default 7 in its place, not just leave the
    // field alone.
    ProgramConfig.dataWsteczna = 99;
    LoadSettings();
    const TconfigPP& c = ProgramConfig;
    EXPECT_EQ(c.Version, "2.0.1");
    EXPECT_TRUE(c.pokazujPoradeDnia && c.pytajPrzedZamknieciem && c.cbOC && c.RegisterCheck("cbLICZOPONY") &&
                c.cbMAGAZYN);
    EXPECT_FALSE(c.poleInneJestLiczba || c.RodzajKosztuRO);
    EXPECT_EQ(c.dataWsteczna, 7);
    EXPECT_EQ(c.dataWstecznaMin, 0);
    EXPECT_EQ(c.kmOd, 1000);
    EXPECT_EQ(c.kmDo, 0);
    EXPECT_EQ(c.mainWinWidth, -1);
    EXPECT_EQ(c.mainWinHeight, -1);
    EXPECT_EQ(c.firmaDir, "");
    EXPECT_TRUE(c.newsURL.endsWith("/download/files/"));

    EXPECT_EQ(ToolSlots[2].Dir, "#");
    EXPECT_EQ(ToolSlots[2].Ver, "1.0");
    EXPECT_FALSE(ToolSlots[2].Name.isEmpty());
    // Loading writes to the file as well: the built-in slot 2 is stored under TOOLS, while VERSION
    // and OPTIONS are not created when they were absent.
    os::IniFile ini(SettingsFileName());
    EXPECT_EQ(ini.sectionKeys("TOOLS"), (QStringList{"dir2", "name2", "rez2", "ver2"}));
    EXPECT_EQ(ini.readString("TOOLS", "name2", ""), ToolSlots[2].Name);
    EXPECT_FALSE(ini.sectionExists("VERSION"));
    EXPECT_FALSE(ini.sectionExists("OPTIONS"));
}

TEST_F(ProgramConfigTest, RepairsOldVersionAndBrokenSlotTen) {
    // The line name10=dir10= is a key whose value swallowed the next key. The repair empties that
    // value but keeps the key, and the proper dir10=x stays in use.
    givenFile("[VERSION]\nmain=1.9\n[TOOLS]\nname10=dir10=\ndir10=x\nname2=Mój program\ndir2=/opt/moj\n"
              "[OPTIONS]\nkmOd=abc\ncbOC=2\ndataWsteczna= 14 \n");
    LoadSettings();
    os::IniFile ini(SettingsFileName());
    // An old version number in the file is raised in the file itself, not only in memory.
    EXPECT_EQ(ini.readString("VERSION", "main", ""), "2.0.1");
    EXPECT_EQ(ProgramConfig.Version, "2.0.1");
    EXPECT_EQ(ToolSlots[10].Name, "");
    EXPECT_TRUE(ini.valueExists("TOOLS", "name10"));
    EXPECT_EQ(ini.readString("TOOLS", "name10", "?"), "");
    EXPECT_EQ(ToolSlots[10].Dir, "x");
    EXPECT_EQ(ToolSlots[2].Name, "Mój program"); // a named slot 2 stays as it is
    EXPECT_EQ(ToolSlots[2].Dir, "/opt/moj");
    EXPECT_EQ(ProgramConfig.kmOd, 1000); // not a number: the default
    EXPECT_TRUE(ProgramConfig.cbOC);     // any number other than 0 is true
    // The file has " 14 " with blanks around it; they do not stop it from being read as a number.
    EXPECT_EQ(ProgramConfig.dataWsteczna, 14);
}

TEST_F(ProgramConfigTest, SaveKeepsSpellingInsensitiveKeysAndWhatItDoesNotOwn) {
    givenFile("[OPTIONS]\npokazujPoradeDnia=0\nRodzajKosztuRO=1\nnewsURL=http://lustro/\nwlasny=tak\n");
    LoadSettings();
    EXPECT_FALSE(ProgramConfig.pokazujPoradeDnia);
    EXPECT_TRUE(ProgramConfig.RodzajKosztuRO);
    EXPECT_EQ(ProgramConfig.newsURL, "http://lustro/");

    // Of these three changes only kmDo reaches the file. RodzajKosztuRO and newsURL are read from
    // the file but not saved, so their lines must come out as they went in.
    ProgramConfig.RodzajKosztuRO = false;
    ProgramConfig.newsURL = "http://inny/";
    ProgramConfig.kmDo = 250;
    ASSERT_TRUE(SaveSettings());
    // The file spelled the key with a small p. Saving puts its own spelling in that line's place
    // and adds no second one.
    EXPECT_EQ(linesOf("pokazujPoradeDnia"), QStringList{"PokazujPoradeDnia=0"});
    EXPECT_EQ(linesOf("RodzajKosztuRO"), QStringList{"RodzajKosztuRO=1"});
    EXPECT_EQ(linesOf("newsURL"), QStringList{"newsURL=http://lustro/"});
    EXPECT_EQ(linesOf("wlasny"), QStringList{"wlasny=tak"});

    LoadSettings();
    EXPECT_FALSE(ProgramConfig.pokazujPoradeDnia);
    EXPECT_EQ(ProgramConfig.kmDo, 250);
}

TEST_F(ProgramConfigTest, SaveWritesExactlyTheOptionsTheUserChanges) {
    // No load comes first, so the values written are those of a fresh TconfigPP.
    ASSERT_TRUE(SaveSettings());
    os::IniFile ini(SettingsFileName());
    // The registers' deadline checks keep their keys in two places, in the order of their descriptions.
    const auto checks = [](TcheckKind Kind) {
        QStringList keys;
        for (const TcheckOption& option : CheckOptions(Kind, TcheckOrder::Saved))
            keys << QString::fromLatin1(option.Key);
        return keys;
    };
    const QStringList expected =
        QStringList{"PokazujPoradeDnia",
                    "pytajPrzedZamknieciem",
                    "pytajPrzedKasowaniem",
                    "sprawdzajNotatki",
                    "sprawdzajTerminy",
                    "dataWsteczna",
                    "dataWstecznaMin",
                    "firmaDir",
                    "cbOC",
                    "cbAC",
                    "cbPRZEG",
                    "cbPRZEGW"} +
        checks(TcheckKind::Dates) +
        QStringList{"cbRapZaakceptowal",  "cbRapWystawil",     "cbRapData",   "cbRapFirma",
                    "poleInneJestLiczba", "sprawdzajPrzebieg", "cbLICZPRZEG", "cbLICZGWAR"} +
        checks(TcheckKind::Odometer) +
        QStringList{"cbMAGAZYN", "kmOd", "kmDo", "mainWinWidth", "mainWinHeight"};
    // The lists are compared with their order, so a new option, a dropped one or a changed order
    // of writing fails here.
    EXPECT_EQ(ini.sectionKeys("OPTIONS"), expected);
    EXPECT_EQ(ini.sections(), QStringList{"OPTIONS"});
    EXPECT_EQ(ini.readString("OPTIONS", "mainWinWidth", ""), "-1");
    EXPECT_EQ(ini.readString("OPTIONS", "cbMAGAZYN", ""), "1");
}

TEST_F(ProgramConfigTest, UnreadableFileIsNeitherOverwrittenNorReportedSaved) {
    // A folder at that path makes opening the file fail whatever rights the tests run with, which
    // changed file permissions would not ensure.
    ASSERT_TRUE(QDir().mkpath(SettingsFileName())); // a folder where the file should be
    LoadSettings();
    EXPECT_EQ(ProgramConfig.kmOd, 1000);
    EXPECT_FALSE(SaveSettings());
}
