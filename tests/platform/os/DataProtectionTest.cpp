/*
 * Seals texts with os::protect and opens them with os::unprotect under a key file in a temporary
 * data folder. The tests reach that file through keyFile() to inspect, remove or damage it between
 * calls. A missing key is made by protect but not by unprotect, and failure shows as an empty
 * result together with a false flag.
 */
#include "platform/os/DataProtection.h"
#include "platform/os/Folders.h"

#include "support/TempHome.h"

#include <QFile>

#include <sys/stat.h>

namespace {

class DataProtectionTest : public TempHomeTest {
protected:
    QString keyFile() const { return os::dataRoot() + "/machine.key"; }
};

TEST_F(DataProtectionTest, RoundTripsUnderAPrivateMachineKey) {
    for (const QByteArray& plain : {QByteArray(), QByteArray("tajne hasło"), QByteArray(1000, '\0')}) {
        bool ok = false;
        const QByteArray sealed = os::protect(plain, &ok);
        ASSERT_TRUE(ok);
        // Sealing adds 29 bytes whatever the length, so the empty text gives 29 and the 1000 zero
        // bytes give 1029.
        EXPECT_EQ(sealed.size(), 1 + 12 + plain.size() + 16);
        EXPECT_EQ(sealed[0], '\x01');
        ok = false;
        EXPECT_EQ(os::unprotect(sealed, &ok), plain);
        EXPECT_TRUE(ok);
    }
    // A fresh nonce each time.
    EXPECT_NE(os::protect("abc"), os::protect("abc"));

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST_F(DataProtectionTest, RefusesAlteredShortAndForeignData) {
    const QByteArray sealed = os::protect("haslo bazy");
    ASSERT_FALSE(sealed.isEmpty());
    // 28 bytes is one less than an empty text seals to.
    QList<QByteArray> bad = {QByteArray(), sealed.left(28), sealed.left(sealed.size() - 1),
                             QByteArray("\x02") + sealed.mid(1), sealed + 'x'};
    for (qsizetype i = 0; i < sealed.size(); i += 7) {
        QByteArray flipped = sealed;
        flipped[i] = char(flipped[i] ^ 0x01);
        bad << flipped;
    }
    for (const QByteArray& data : bad) {
        // Starts true, so the check below proves that unprotect cleared it.
        bool ok = true;
        EXPECT_TRUE(os::unprotect(data, &ok).isEmpty());
        EXPECT_FALSE(ok) << data.toHex().constData();
    }
}

TEST_F(DataProtectionTest, DataFromAnotherMachineKeyDoesNotOpen) {
    const QByteArray sealed = os::protect("haslo bazy");
    ASSERT_TRUE(QFile::remove(keyFile()));
    bool ok = true;
    EXPECT_TRUE(os::unprotect(sealed, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(QFile::exists(keyFile())) << "unprotect must not make a key";
    // Makes a new key, which must not open data sealed under the removed one.
    os::protect("other");
    EXPECT_TRUE(os::unprotect(sealed, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST_F(DataProtectionTest, ADamagedKeyFileIsNeverReplaced) {
    QFile f(keyFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Five bytes instead of 32: protect has to fail and leave them in place.
    f.write("short");
    f.close();
    bool ok = true;
    EXPECT_TRUE(os::protect("x", &ok).isEmpty());
    EXPECT_FALSE(ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "short");
}

} // namespace
