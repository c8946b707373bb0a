/*
 * Checks the stored form of a password, a text of the shape $PBKDF2-SHA256$iterations$salt$hash
 * with salt and hash in base64. Two digests computed outside the program pin the format and the
 * text encoding, so a change that would lock out existing users fails here. The other tests go the
 * way of the program: makePasswordDigest builds a text, isPasswordDigest tells it from older kinds
 * of row, and matchesPasswordDigest compares it with what was typed.
 */
#include "core/uPasswordDigest.h"

#include <gtest/gtest.h>

namespace {

// Digests computed independently (Python hashlib.pbkdf2_hmac, SHA-256, 1000 iterations, salt 00 01 .. 0f).
const QString TovriDigest = QStringLiteral(
    "$PBKDF2-SHA256$1000$AAECAwQFBgcICQoLDA0ODw==$Q4sv9F9R3svJ2uY/pfwq4HM9Z6nkQ+4kbGe3mamvDfw=");
const QString PolishDigest = QStringLiteral(
    "$PBKDF2-SHA256$1000$AAECAwQFBgcICQoLDA0ODw==$+XcAvH6u2+hBHUDVl831u2aO4bBXybRmXpySYJxWnv4=");

TEST(PasswordDigest, MatchesDigestsMadeElsewhere) {
    EXPECT_TRUE(matchesPasswordDigest(TovriDigest, QStringLiteral("tovri")));
    EXPECT_TRUE(matchesPasswordDigest(PolishDigest, QStringLiteral("Zażółć gęślą jaźń")));
    // Letter case counts, and on the next line so do the Polish diacritics: nothing is folded
    // before hashing.
    EXPECT_FALSE(matchesPasswordDigest(TovriDigest, QStringLiteral("TOVRI")));
    EXPECT_FALSE(matchesPasswordDigest(PolishDigest, QStringLiteral("Zazolc gesla jazn")));
}

TEST(PasswordDigest, NewDigestMatchesOnlyItsPassword) {
    const QString password = QStringLiteral("Hasło z ponad dwudziestoma znakami!");
    const QString stored = makePasswordDigest(password);
    EXPECT_TRUE(isPasswordDigest(stored));
    EXPECT_GT(stored.size(), 20); // never equal to anything an editor lets one type
    EXPECT_TRUE(matchesPasswordDigest(stored, password));
    // Near misses: nothing typed, the last character dropped, the first letter in lower case, and
    // the stored text itself, which must not serve as its own password.
    for (const QString& other : {QString(), QStringLiteral("Hasło z ponad dwudziestoma znakami"),
                                 QStringLiteral("hasło z ponad dwudziestoma znakami!"), stored})
        EXPECT_FALSE(matchesPasswordDigest(stored, other)) << other.toStdString();
}

TEST(PasswordDigest, EachDigestHasItsOwnSalt) {
    const QString a = makePasswordDigest(QStringLiteral("tovri"));
    const QString b = makePasswordDigest(QStringLiteral("tovri"));
    // The same password gives two different texts, so digests cannot be compared with each other;
    // a password has to be checked through matchesPasswordDigest.
    EXPECT_NE(a, b);
    EXPECT_TRUE(matchesPasswordDigest(a, QStringLiteral("tovri")));
    EXPECT_TRUE(matchesPasswordDigest(b, QStringLiteral("tovri")));
}

// Older rows hold the password as typed or enciphered; nothing of that kind, and nothing damaged, is a
// digest.
TEST(PasswordDigest, OnlyWellFormedDigestsCount) {
    const QString salt = QStringLiteral("AAECAwQFBgcICQoLDA0ODw==");
    const QString hash = QStringLiteral("Q4sv9F9R3svJ2uY/pfwq4HM9Z6nkQ+4kbGe3mamvDfw=");
    // Each entry breaks one rule of the format. For example, 01000 has the value 1000 but a
    // leading zero, and hash.left(42) plus "!=" keeps the 44 characters of a 32-byte hash while
    // holding a character outside base64.
    const QString cases[] = {
        QStringLiteral("tovri"),
        QString(),
        QStringLiteral("$PBKDF2-SHA256$"),
        QStringLiteral("$PBKDF2-SHA256$1000$") + salt,
        QStringLiteral("$PBKDF2-SHA256$1000$") + salt + QLatin1Char('$') + hash + QStringLiteral("$x"),
        QStringLiteral("$PBKDF2-SHA256$999$") + salt + QLatin1Char('$') + hash,      // too few iterations
        QStringLiteral("$PBKDF2-SHA256$99999999$") + salt + QLatin1Char('$') + hash, // too many
        QStringLiteral("$PBKDF2-SHA256$01000$") + salt + QLatin1Char('$') + hash,
        QStringLiteral("$PBKDF2-SHA256$1000$AAECAwQFBgcICQoL$") + hash, // 12 bytes of salt
        QStringLiteral("$PBKDF2-SHA256$1000$") + salt + QStringLiteral("$Q4sv9F9R3svJ2uY/pfwq4HM9Z6nkQ+4k"),
        QStringLiteral("$PBKDF2-SHA256$1000$") + salt + QLatin1Char('$') + hash.left(42) +
            QStringLiteral("!="),
        QStringLiteral("$PBKDF2-SHA1$1000$") + salt + QLatin1Char('$') + hash,
    };
    for (const QString& stored : cases) {
        EXPECT_FALSE(isPasswordDigest(stored)) << stored.toStdString();
        EXPECT_FALSE(matchesPasswordDigest(stored, QStringLiteral("tovri"))) << stored.toStdString();
        // A row that still holds a plain password must not match itself here, and neither must an
        // empty row with an empty password.
        EXPECT_FALSE(matchesPasswordDigest(stored, stored)) << stored.toStdString();
    }
    EXPECT_TRUE(isPasswordDigest(TovriDigest));
}

} // namespace
