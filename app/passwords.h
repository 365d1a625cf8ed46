// Stored passwords: a hashed form (libsodium's Argon2id string) or, in databases
// of earlier versions, the plain password itself.
#pragma once

#include <QString>

namespace app {

// The hashed form of the password trimmed of blanks, with a fresh salt.
QString MakeStoredPassword(const QString& password);
// True when the typed password matches the stored value (hashed or plain).
bool VerifyPassword(const QString& typed, const QString& stored);
// True when the stored value is in the hashed form.
bool IsHashedPassword(const QString& stored);

}  // namespace app
