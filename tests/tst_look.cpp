// The program's look and keyboard habits: password echo, Qt's own dialogs in
// Chinese, Enter on a focused button, Tab out of a grid, Esc only where a
// dialog closes with it, and asking the desktop for an application before a
// document is handed to it.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "app/grid.h"
#include "app/login.h"
#include "app/look.h"
#include "app/registry.h"
#include "app/seams.h"
#include "app/settingsdialogs.h"
#include "app/shared.h"
#include "app/users.h"
#include "forms/listwindow.h"
#include "tests/support.h"

using namespace app;
using namespace testing_support;

namespace {

// Puts a stand-in `xdg-mime` first on PATH that records its arguments and
// answers with `answer` (nothing: no application for the type).
class FakeXdgMime {
public:
    explicit FakeXdgMime(const QByteArray& answer) : oldPath_(qgetenv("PATH")) {
        QFile script(dir_.filePath(QStringLiteral("xdg-mime")));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args\"\n");
        if (!answer.isEmpty()) script.write("echo '" + answer + "'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + oldPath_);
    }
    ~FakeXdgMime() { qputenv("PATH", oldPath_); }
    QString args() const {
        QFile f(dir_.filePath(QStringLiteral("args")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

}  // namespace

class TestLook : public QObject {
    Q_OBJECT
    TempDatabase db;
    RecordingSeams seams;

private slots:
    void initTestCase() {
        InstallLook(*static_cast<QApplication*>(QCoreApplication::instance()));
        RegisterAllWindows();
    }
    void init() { seams.clear(); }

    void passwordBoxesEchoStars() {
        ScopedSeams s(&seams);
        LoginDialog login;
        UserDialog user;
        PasswordDialog change;
        const std::vector<QLineEdit*> boxes{login.txtPassword, user.Text1[0], user.Text1[1], user.Text1[2],
                                           change.Text1[0], change.Text1[1], change.Text1[2]};
        for (QLineEdit* box : boxes) {
            box->clear();
            QTest::keyClicks(box, QStringLiteral("ab1"));
            QCOMPARE(box->text(), QStringLiteral("ab1"));
            QCOMPARE(box->displayText(), QStringLiteral("***"));
        }
    }

    void qtDialogsSpeakChinese() {
        QVERIFY(LoadQtTranslations());
        for (const char* text : {"Look in:", "File &name:", "&Save", "Cancel"}) {
            const QString context = QString::fromLatin1(text) == QLatin1String("Cancel") ? "QPlatformTheme" : "QFileDialog";
            const QString translated = QCoreApplication::translate(context.toLatin1().constData(), text);
            QVERIFY2(translated != QLatin1String(text), text);
        }
    }

    // Enter on a focused push or tool button presses it, as Space does; on a
    // box it does nothing of the kind.
    void enterPressesTheFocusedButton() {
        QDialog dialog;
        auto* push = new QPushButton(QStringLiteral("保存"), &dialog);
        push->setAutoDefault(false);
        auto* tool = new QToolButton(&dialog);
        tool->setFocusPolicy(Qt::StrongFocus);
        auto* box = new QLineEdit(&dialog);
        box->move(0, 60);
        tool->move(0, 30);
        int pushes = 0, tools = 0;
        connect(push, &QPushButton::clicked, [&] { ++pushes; });
        connect(tool, &QToolButton::clicked, [&] { ++tools; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            push->setFocus();
            QTest::keyClick(push, key);
            tool->setFocus();
            QTest::keyClick(tool, key);
            box->setFocus();
            QTest::keyClick(box, key);
        }
        QCOMPARE(pushes, 2);
        QCOMPARE(tools, 2);
        push->setEnabled(false);
        push->setFocus();
        QTest::keyClick(push, Qt::Key_Return);
        QCOMPARE(pushes, 2);
    }

    // Tab leaves a list's grid for the next control and never moves the
    // current row, on which modify and delete act.
    void tabLeavesTheGrid() {
        QVERIFY(Exec("insert into dm_ck (ckbh, ckmc, bz) values ('01', '一号库', ''), ('02', '二号库', ''), "
                     "('03', '三号库', '')"));
        ScopedSeams s(&seams);
        const CommandWindow* command = FindCommandWindow(QStringLiteral("menuck"));
        QVERIFY(command);
        std::unique_ptr<QWidget> list(command->create(nullptr));
        auto* window = qobject_cast<forms::ListWindow*>(list.get());
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        FlexGrid* grid = window->Grid();
        grid->SetRow(2);
        grid->setFocus();
        QVERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(!grid->hasFocus());
        for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(grid->Row(), 2);
        QCOMPARE(window->CurrentKey(), QStringLiteral("02"));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Backtab);
        QVERIFY(!grid->hasFocus());
        QCOMPARE(grid->Row(), 2);
    }

    // The exact query opens with its first column button focused: Enter runs it.
    void enterRunsTheExactQuerysFirstButton() {
        QVERIFY(Exec("delete from dm_ck"));
        QVERIFY(Exec("insert into dm_ck (ckbh, ckmc, bz) values ('01', '一号库', ''), ('02', '二号库', '')"));
        ScopedSeams s(&seams);
        std::unique_ptr<QWidget> list(FindCommandWindow(QStringLiteral("menuck"))->create(nullptr));
        auto* window = qobject_cast<forms::ListWindow*>(list.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->Grid(), Qt::Key_F2);
        QDialog* query = nullptr;
        for (auto* d : window->findChildren<QDialog*>())
            if (d->isVisible()) query = d;
        QVERIFY(query);
        QApplication::setActiveWindow(query);   // as the desktop does with a new dialog
        QWidget* first = QApplication::focusWidget();
        QVERIFY(qobject_cast<QPushButton*>(first));
        QCOMPARE(first->objectName(), QStringLiteral("cmdbhquire"));   // 仓库编号
        seams.inputs = {QStringLiteral("02")};
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(seams.inputPrompts.size(), size_t(1));
        QCOMPARE(window->Grid()->Rows(), 2);
        QCOMPARE(window->CurrentKey(), QStringLiteral("02"));
    }

    // The user dialog, the password change and the two settings dialogs close
    // with their own buttons only.
    void escapeDoesNotCloseTheButtonOnlyDialogs() {
        ScopedSeams s(&seams);
        UserDialog user;
        PasswordDialog change;
        PrintSettingsDialog print;
        DisplaySettingsDialog display;
        for (QDialog* d : std::vector<QDialog*>{&user, &change, &print, &display}) {
            d->show();
            QVERIFY(QTest::qWaitForWindowActive(d));
            QWidget* focus = d->focusWidget() ? d->focusWidget() : d;
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY2(d->isVisible(), qPrintable(d->objectName()));
            QCOMPARE(d->result(), 0);
            d->close();
        }
    }

    // The desktop is asked for the application of the file's type before
    // anything is started; without one the document is not handed over.
    void desktopAsksForAnApplicationFirst() {
        QTemporaryDir dir;
        const QString workbook = dir.filePath(QStringLiteral("export.xlsx"));
        const QString page = dir.filePath(QStringLiteral("help.html"));
        for (const QString& path : {workbook, page}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        {
            FakeXdgMime mime("calc.desktop");
            QCOMPARE(DesktopApplicationFor(workbook), QStringLiteral("calc.desktop"));
            QCOMPARE(mime.args(),
                     QStringLiteral("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
            QCOMPARE(DesktopApplicationFor(page), QStringLiteral("calc.desktop"));
            QCOMPARE(mime.args(), QStringLiteral("query default text/html"));
        }
        {
            FakeXdgMime mime("");
            QCOMPARE(DesktopApplicationFor(workbook), QString());
            // The desktop seam itself (no recording seams installed).
            QVERIFY(!OpenDocument(workbook));
            QVERIFY(!OpenDocument(page));
            QCOMPARE(mime.args(), QStringLiteral("query default text/html"));
        }
    }
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"
