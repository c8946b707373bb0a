#pragma once

#include <QString>

// The stored form of a user's password (HASLO of userzy.DB): a salted PBKDF2-HMAC-SHA256 digest written as
// "$PBKDF2-SHA256$<iterations>$<salt>$<digest>" (salt and digest in Base64). It is far longer than the 20
// letters an editor lets anybody type, so a stored digest can never equal a typed or enciphered password.

// A new digest of password with 16 fresh random bytes of salt; throws std::runtime_error when no random
// bytes or no digest can be had.
QString makePasswordDigest(const QString& password);

// Whether stored carries the digest mark, well-formed or not: such a row is never an older password form.
bool hasPasswordDigestMark(const QString& stored);

// Whether stored is a well-formed digest (and not a password kept in one of the older forms).
bool isPasswordDigest(const QString& stored);

// Whether typed is the password stored digests; false for anything that is not a well-formed digest.
// The comparison takes the same time wherever the digests differ.
bool matchesPasswordDigest(const QString& stored, const QString& typed);
