/*
 * Seals and opens byte strings with AES-256-GCM, loading the key from its file anew on each call.
 * Sealing may create a missing key, while opening never does. Both directions rely on the same
 * layout of version, nonce, ciphertext and tag. Failures leave through fail() with empty bytes,
 * but sealed empty input also opens to empty bytes, so only ok tells the two apart.
 */
#include "platform/os/DataProtection.h"

#include "platform/os/Folders.h"

#include <QFile>
#include <QString>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

// Changing this makes unprotect() turn away everything stored under the old value.
constexpr char formatVersion = 1;
constexpr int keySize = 32;
// This is OpenSSL's default GCM nonce length, so no call sets it; another size would need one
// before the nonce is given.
constexpr int nonceSize = 12;
constexpr int tagSize = 16;

// Wiped when it goes out of scope.
struct MachineKey {
    std::array<unsigned char, keySize> bytes{};
    ~MachineKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

QByteArray keyPath() {
    return QFile::encodeName(dataRoot() + QStringLiteral("/machine.key"));
}

enum class KeyFile { Read, Missing, Unusable };

KeyFile readKey(const QByteArray& path, MachineKey& key) {
    // A link as the last path component fails to open with an error other than ENOENT, so it
    // counts as Unusable and no key is created.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? KeyFile::Missing : KeyFile::Unusable;
    // One byte more than a key, so that a longer file is noticed rather than cut short.
    std::array<unsigned char, keySize + 1> buffer{};
    size_t total = 0;
    // A read may return less than asked, so it repeats until end of file, an error or 33 bytes. A
    // total of 31 or 33 is Unusable, 32 is a key.
    while (total < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + total, buffer.size() - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        total += size_t(n);
    }
    ::close(fd);
    const bool whole = total == keySize;
    if (whole)
        std::copy_n(buffer.begin(), keySize, key.bytes.begin());
    OPENSSL_cleanse(buffer.data(), buffer.size());
    return whole ? KeyFile::Read : KeyFile::Unusable;
}

bool writeAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The key is written to a private temporary file and linked into place, so nobody ever reads half a key and
// two first uses at once agree on one key.
bool createKey(const QByteArray& path, MachineKey& key) {
    unsigned char suffix[8];
    if (RAND_bytes(key.bytes.data(), keySize) != 1 || RAND_bytes(suffix, sizeof suffix) != 1)
        return false;
    const QByteArray temp =
        path + '.' + QByteArray(reinterpret_cast<const char*>(suffix), sizeof suffix).toHex();
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // fchmod sets the mode whatever the umask left of it, and fsync puts the bytes on disk before
    // the final name can point to them.
    const bool written =
        ::fchmod(fd, 0600) == 0 && writeAll(fd, key.bytes.data(), keySize) && ::fsync(fd) == 0;
    ::close(fd);
    // link() fails when the name already exists, where a rename would overwrite another process's
    // key. On failure, key holds bytes that are in no key file, so machineKey() must read the file
    // again.
    const bool linked = written && ::link(temp.constData(), path.constData()) == 0;
    ::unlink(temp.constData());
    return linked;
}

// A key file that exists but cannot be used is never replaced: what it protected would be lost.
bool machineKey(bool create, MachineKey& key) {
    const QByteArray path = keyPath();
    const KeyFile state = readKey(path, key);
    if (state != KeyFile::Missing)
        return state == KeyFile::Read;
    // Another process may have linked its key first: that one is the key.
    return create && (createKey(path, key) || readKey(path, key) == KeyFile::Read);
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char* bytesOf(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// The non-const data() detaches a shared array first, so writing here does not change other
// copies.
unsigned char* bytesOf(QByteArray& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

QByteArray fail(bool* ok) {
    if (ok)
        *ok = false;
    return {};
}

} // namespace

QByteArray protect(const QByteArray& plain, bool* ok) {
    MachineKey key;
    if (!machineKey(true, key))
        return fail(ok);
    // For 10 bytes of input this is 39 bytes: version at 0, nonce at 1, ciphertext at 13, tag at
    // 23.
    QByteArray out(1 + nonceSize + plain.size() + tagSize, Qt::Uninitialized);
    out[0] = formatVersion;
    unsigned char* nonce = bytesOf(out) + 1;
    unsigned char* cipher = nonce + nonceSize;
    // GCM loses its protection if a nonce repeats under one key, so each call draws a new one.
    if (RAND_bytes(nonce, nonceSize) != 1)
        return fail(ok);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    // The version byte's update sets len too, but the data's update overwrites it, so cipher + len
    // is the end of the ciphertext.
    int len = 0;
    int finalLen = 0;
    // The version byte is authenticated with the data.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytesOf(out), 1) != 1 ||
        EVP_EncryptUpdate(ctx.get(), cipher, &len, bytesOf(plain), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), cipher + len, &finalLen) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagSize, cipher + plain.size()) != 1)
        return fail(ok);
    if (ok)
        *ok = true;
    return out;
}

QByteArray unprotect(const QByteArray& data, bool* ok) {
    // The smallest valid input is 29 bytes, which is sealed empty data; this check also keeps
    // cipherSize from going negative.
    if (data.size() < 1 + nonceSize + tagSize || data[0] != formatVersion)
        return fail(ok);
    MachineKey key;
    // A newly made key could not open data that already exists, so none is created here.
    if (!machineKey(false, key))
        return fail(ok);
    const qsizetype cipherSize = data.size() - 1 - nonceSize - tagSize;
    const unsigned char* nonce = bytesOf(data) + 1;
    const unsigned char* cipher = nonce + nonceSize;
    QByteArray tag = data.right(tagSize);
    QByteArray plain(cipherSize, Qt::Uninitialized);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    int finalLen = 0;
    // The tag must be set before the final call, which is the one that checks it; until then the
    // bytes in plain are unverified.
    const bool opened =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytesOf(data), 1) == 1 &&
        EVP_DecryptUpdate(ctx.get(), bytesOf(plain), &len, cipher, int(cipherSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagSize, bytesOf(tag)) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), bytesOf(plain) + len, &finalLen) == 1;
    if (!opened) {
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        return fail(ok);
    }
    if (ok)
        *ok = true;
    return plain;
}

} // namespace os
