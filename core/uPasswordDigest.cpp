/*
 * Makes and checks salted password digests that carry their own parameters in the text.
 * makePasswordDigest draws a salt, derives the digest and joins mark, iteration count, salt and
 * digest; parse takes such a text apart and refuses any deviation. Matching derives a digest from
 * the typed password with the stored salt and count and compares the two.
 */
#include "core/uPasswordDigest.h"

#include "core/uResourceTranslator.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <optional>
#include <stdexcept>

namespace {

const QString Mark = QStringLiteral("$PBKDF2-SHA256$");
constexpr int SaltBytes = 16;
constexpr int DigestBytes = 32;
// About a tenth of a second per login on a desktop; stored in each digest, so it can be raised later.
constexpr int Iterations = 310000;
// Bounds for digests read back, so a damaged row cannot make a login hang.
constexpr int MinIterations = 1000;
constexpr int MaxIterations = 10000000;

// The password is hashed as UTF-8, so changing that encoding would stop stored digests of
// passwords with Polish letters from matching.
QByteArray pbkdf2(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray secret = password.toUtf8();
    QByteArray out(DigestBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), DigestBytes,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

std::optional<QByteArray> strictBase64(const QString& text, int bytes) {
    const QByteArray encoded = text.toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // Encoding the bytes again and comparing leaves one accepted spelling per value: a 16-byte
    // salt has to be exactly 24 characters, padding included.
    if (!decoded || decoded.decoded.size() != bytes || decoded.decoded.toBase64() != encoded)
        return std::nullopt;
    return decoded.decoded;
}

struct Parsed {
    int iterations;
    QByteArray salt;
    QByteArray digest;
};

std::optional<Parsed> parse(const QString& stored) {
    if (!stored.startsWith(Mark))
        return std::nullopt;
    // The mark ends in a dollar sign and Base64 has none, so a well-formed rest splits into
    // exactly three parts: count, salt and digest.
    const QStringList parts = stored.mid(Mark.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return std::nullopt;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    // The comparison with the printed number refuses other spellings that toInt accepts, such as
    // "+310000" or "0310000".
    if (!ok || iterations < MinIterations || iterations > MaxIterations ||
        QString::number(iterations) != parts[0])
        return std::nullopt;
    const auto salt = strictBase64(parts[1], SaltBytes);
    const auto digest = strictBase64(parts[2], DigestBytes);
    if (!salt || !digest)
        return std::nullopt;
    return Parsed{iterations, *salt, *digest};
}

} // namespace

QString makePasswordDigest(const QString& password) {
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        throw std::runtime_error(
            Translate(QStringLiteral("Systemowe źródło liczb losowych zawiodło.")).toStdString());
    const QByteArray digest = pbkdf2(password, salt, Iterations);
    return Mark + QString::number(Iterations) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64()) +
           QLatin1Char('$') + QString::fromLatin1(digest.toBase64());
}

bool hasPasswordDigestMark(const QString& stored) {
    return stored.startsWith(Mark);
}

bool isPasswordDigest(const QString& stored) {
    return parse(stored).has_value();
}

bool matchesPasswordDigest(const QString& stored, const QString& typed) {
    const auto parsed = parse(stored);
    if (!parsed)
        return false;
    // Uses the count from the stored text, not Iterations, so digests made with an earlier count
    // still match after the constant is raised.
    const QByteArray digest = pbkdf2(typed, parsed->salt, parsed->iterations);
    // Both sides hold DigestBytes bytes: pbkdf2 sizes its result so, and parse refuses a digest of
    // another length.
    return CRYPTO_memcmp(digest.constData(), parsed->digest.constData(), DigestBytes) == 0;
}
