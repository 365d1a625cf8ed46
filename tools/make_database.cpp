// make_database PATH --admin NAME
// Makes a new, delivered database file from the schema script: the 18 tables,
// the one row of outsz and ypdeta, and the administrator NAME with every
// permission. The password is read from standard input (prompted on a terminal).
#include <sqlite3.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/dbfile.h"

// Reads one line from standard input as the password. On a terminal, echo is off while typing and
// restored afterwards, and a newline goes to stderr because the typed Enter was not echoed.
static std::string ReadPassword() {
    const bool tty = isatty(STDIN_FILENO);
    termios old{};
    if (tty) {
        std::fprintf(stderr, "管理员密码: ");
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) {
        // Restores the saved terminal settings, so the shell does not stay silent after the tool
        // exits.
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fprintf(stderr, "\n");
    }
    // Drops a trailing carriage return, so input ending in "\r\n" gives the password without it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString path, admin, schema;
    // The first unflagged argument is the path. A second one clears path and admin and ends the
    // loop, so "a b --admin x" stops at "b" and prints usage.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--admin") && i + 1 < args.size())
            admin = args[++i];
        else if (args[i] == QLatin1String("--schema") && i + 1 < args.size())
            schema = args[++i];
        else if (path.isEmpty())
            path = args[i];
        else
            path.clear(), admin.clear(), i = int(args.size());
    }
    if (path.isEmpty() || admin.trimmed().isEmpty()) {
        std::fprintf(stderr, "usage: make_database PATH --admin NAME [--schema FILE]\n"
                             "The administrator's password is read from standard input.\n");
        return 2;
    }
    if (schema.isEmpty()) schema = app::SchemaPath();
    const std::string pw = ReadPassword();
    // A password of only blanks is refused, but the untrimmed text is what gets stored.
    if (QString::fromStdString(pw).trimmed().isEmpty()) {
        std::fprintf(stderr, "make_database: the password must not be empty\n");
        return 2;
    }
    QString error;
    if (!app::MakeDatabase(path, schema, admin, QString::fromStdString(pw), &error)) {
        std::fprintf(stderr, "make_database: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::fprintf(stderr, "made %s\n", path.toLocal8Bit().constData());
    return 0;
}
