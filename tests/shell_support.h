// Small helpers shared by the shell's tests.
#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QtTest>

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

}  // namespace shell_testing
