/*
 * Turns passwords into libsodium Argon2id strings, and checks a typed password against either such
 * a string or a plain stored password. Both paths trim blanks from the typed text first, so a
 * check sees the same text that was hashed. libsodium is set up lazily, just before the first call
 * that needs it.
 */
#include "app/passwords.h"

#include <sodium.h>

#include <stdexcept>

#include "app/textutil.h"

namespace app {

namespace {
const char kPrefix[] = "$argon2id$";

void EnsureSodium() {
    // The function-local static runs sodium_init once; a failed start is remembered and thrown
    // again on every later call.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

bool IsHashedPassword(const QString& stored) {
    // A value counts as hashed only with the Argon2id prefix and a length below the library's
    // string buffer; any other value takes the plain path.
    return stored.startsWith(QLatin1String(kPrefix)) && stored.size() < crypto_pwhash_STRBYTES;
}

QString MakeStoredPassword(const QString& password) {
    EnsureSodium();
    const QByteArray pw = TrimBlanks(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& typed, const QString& stored) {
    const QString t = TrimBlanks(typed);
    if (IsHashedPassword(stored)) {
        EnsureSodium();
        const QByteArray pw = t.toUtf8();
        const QByteArray s = stored.toLatin1();
        return crypto_pwhash_str_verify(s.constData(), pw.constData(),
                                        static_cast<unsigned long long>(pw.size())) == 0;
    }
    // A plain password of an earlier version, compared in constant time.
    const QByteArray a = t.toUtf8();
    const QByteArray b = TrimBlanks(stored).toUtf8();
    // sodium_memcmp compares only equal lengths, so a size difference is a mismatch at once.
    if (a.size() != b.size()) return false;
    return sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

}  // namespace app
