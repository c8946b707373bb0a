#pragma once

#include <QByteArray>

namespace os {

// Protects bytes for storage on this machine (the stored database password): AES-256-GCM under the machine
// key, a file of 32 random bytes made on first use in dataRoot(), readable by its owner only (mode 0600). The
// result is a version byte (1), a 12-byte nonce, the ciphertext and the 16-byte tag. Empty with ok=false when
// the key cannot be made or read.
QByteArray protect(const QByteArray& plain, bool* ok = nullptr);
// The bytes given to protect(). Empty with ok=false for data that is short, altered, of another version or
// protected under another key; never throws.
QByteArray unprotect(const QByteArray& data, bool* ok = nullptr);

} // namespace os
