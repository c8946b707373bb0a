/*
 * Tests os::RegistryStore, which keeps registry-like keys with typed values in registry.ini under
 * the data folder. A key has to be opened before values can be read or written, and openKey
 * creates a missing one when its second argument is true. Second stores and hand-written files
 * show that the state lives in the file and not in the object.
 */
#include "platform/os/RegistryStore.h"
#include "platform/os/Folders.h"

#include "support/TempHome.h"

#include <QFile>

namespace {

using os::RegistryStore;
const QString dataBaseKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix\\Drovana\\DataBase");

class RegistryStoreTest : public TempHomeTest {};

TEST_F(RegistryStoreTest, TypedValuesRoundTripThroughTheFile) {
    {
        // The inner scope ends this store, so the values read below must come from the file.
        RegistryStore reg;
        EXPECT_EQ(reg.filePath(), os::dataRoot() + "/registry.ini");
        ASSERT_TRUE(reg.openKey(dataBaseKey, true));
        // A leading blank, quotes, a backslash and a line break would be trimmed or break the line
        // if stored as plain INI text.
        ASSERT_TRUE(reg.writeString("Location", " /home/jan/Baza \"1\"\\\nx"));
        ASSERT_TRUE(reg.writeString("Empty", ""));
        ASSERT_TRUE(reg.writeInteger("param1s", -5));
        ASSERT_TRUE(reg.writeBinary("param2", QByteArray("\x00\x01\xfe\xff", 4)));
        ASSERT_TRUE(reg.writeBinary("none", QByteArray()));
    }
    RegistryStore reg;
    // Different case and a trailing backslash still name the same key.
    ASSERT_TRUE(reg.openKey("hkey_local_machine\\software\\brenvalix\\drovana\\database\\", false));
    EXPECT_EQ(reg.readString("location"), QString(" /home/jan/Baza \"1\"\\\nx"));
    // Stored empty text is a value, unlike the missing "Driver" further down.
    EXPECT_EQ(reg.readString("Empty"), QString());
    EXPECT_EQ(reg.readInteger("PARAM1S"), -5);
    EXPECT_EQ(reg.readBinary("param2"), QByteArray("\x00\x01\xfe\xff", 4));
    EXPECT_EQ(reg.readBinary("none"), QByteArray());
    // A value is read only as the type it holds.
    EXPECT_EQ(reg.valueType("Location"), RegistryStore::ValueType::Text);
    EXPECT_EQ(reg.valueType("param1s"), RegistryStore::ValueType::Integer);
    EXPECT_EQ(reg.valueType("param2"), RegistryStore::ValueType::Binary);
    EXPECT_EQ(reg.valueType("Driver"), RegistryStore::ValueType::None);
    EXPECT_FALSE(reg.readInteger("Location"));
    EXPECT_FALSE(reg.readString("param2"));
    EXPECT_FALSE(reg.readBinary("param1s"));
    EXPECT_FALSE(reg.readString("Driver"));
}

TEST_F(RegistryStoreTest, OpeningWithoutCreateNeedsTheKey) {
    RegistryStore reg;
    // A failed open leaves no key current, so the write and read after it fail and no file
    // appears.
    EXPECT_FALSE(reg.openKey(dataBaseKey, false));
    EXPECT_TRUE(reg.currentKey().isEmpty());
    EXPECT_FALSE(reg.writeString("Location", "x"));
    EXPECT_FALSE(reg.readString("Location"));
    EXPECT_FALSE(QFile::exists(reg.filePath()));

    ASSERT_TRUE(reg.openKey(dataBaseKey, true));
    EXPECT_TRUE(reg.keyExists(dataBaseKey));
    // Parents of a created key exist too, but names match whole: "Bren" is not found through
    // "Brenvalix".
    EXPECT_TRUE(reg.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix"));
    EXPECT_FALSE(reg.keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Bren"));
    EXPECT_FALSE(reg.keyExists(dataBaseKey + "\\Other"));
    // An empty key still exists for a later reader.
    RegistryStore other;
    EXPECT_TRUE(other.openKey(dataBaseKey, false));
    EXPECT_FALSE(other.openKey(dataBaseKey + "\\Other", false));
    // The failed open just above left the earlier key current.
    EXPECT_EQ(other.currentKey(), dataBaseKey);
}

TEST_F(RegistryStoreTest, DeleteValueRemovesOnlyThatValue) {
    RegistryStore reg;
    ASSERT_TRUE(reg.openKey(dataBaseKey, true));
    ASSERT_TRUE(reg.writeInteger("param1s", 3));
    // "param1" is the beginning of "param1s", so a delete matching by prefix would remove both.
    ASSERT_TRUE(reg.writeBinary("param1", "abc"));
    ASSERT_TRUE(reg.writeString("Driver", "x"));
    EXPECT_TRUE(reg.deleteValue("PARAM1"));
    // Already gone through the other spelling; deleting a missing value still succeeds.
    EXPECT_TRUE(reg.deleteValue("param1"));
    EXPECT_FALSE(reg.valueExists("param1"));
    EXPECT_TRUE(reg.valueExists("param1s"));
    EXPECT_TRUE(reg.valueExists("Driver"));
    reg.closeKey();
    // With no key open, "Driver" can be neither deleted nor found, although it was not removed.
    EXPECT_FALSE(reg.deleteValue("Driver"));
    EXPECT_FALSE(reg.valueExists("Driver"));
}

TEST_F(RegistryStoreTest, ValuesEditedByHandThatDoNotParseReadAsAbsent) {
    const QString path = home() + "/registry.ini";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // In turn: a digit that is not hex, an odd number of hex digits, a non-number, a missing
    // closing quote and no type prefix.
    f.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix\\Drovana\\DataBase]\n"
            "param2=hex:0g\nparam1=hex:abc\nparam1s=dword:x\nLocation=sz:\"unterminated\nDriver=plain\n");
    f.close();
    RegistryStore reg;
    ASSERT_TRUE(reg.openKey(dataBaseKey, false));
    for (const char* name : {"param2", "param1", "param1s", "Location", "Driver"}) {
        // The name is present even though its content has no usable type.
        EXPECT_TRUE(reg.valueExists(name)) << name;
        EXPECT_EQ(reg.valueType(name), RegistryStore::ValueType::None) << name;
    }
}

} // namespace
