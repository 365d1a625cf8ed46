// Small helpers shared by the shell's tests.
#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QtTest>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "app/passwords.h"
#include "app/shared.h"
#include "tests/support.h"

namespace shell_testing {

// Adds a user with every flag set to `flag`; the password is stored as given
// (hashed when `hash`, in the clear otherwise).
inline bool AddUser(const QString& name, const QString& password, int flag = 1, bool hash = true) {
    QStringList cols{QStringLiteral("user_id"), QStringLiteral("user_password")};
    QVariantList values{name, hash ? app::MakeStoredPassword(password) : password};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    for (const QString& c : app::PermissionColumns()) {
        cols << c;
        values << flag;
        marks << QStringLiteral("?");
    }
    return testing_support::Exec(
        QStringLiteral("insert into info (%1) values (%2)").arg(cols.join(','), marks.join(',')), values);
}

// Replaces the text of a box as typing does.
inline void Type(QLineEdit* box, const QString& text) {
    box->clear();
    for (QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(box, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Root may read any file whatever its permissions: while this lives, the
// calling thread does without that right, as every other user does.
class WithoutRootsFileRights {
public:
    WithoutRootsFileRights() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutRootsFileRights() {
        if (lowered_) syscall(SYS_capset, &header_, saved_);
    }
    WithoutRootsFileRights(const WithoutRootsFileRights&) = delete;
    WithoutRootsFileRights& operator=(const WithoutRootsFileRights&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

}  // namespace shell_testing
