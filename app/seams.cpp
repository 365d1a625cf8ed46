/*
 * Routes every wait for a person (message boxes, input boxes, file choices) and the opening of
 * documents and printers through whichever Seams object is installed, falling back to a built-in
 * desktop implementation that shows real Qt dialogs. The dialog functions first pass through
 * SeamsForWait, which ends any current transaction and counts it, so no dialog runs while a
 * transaction is open. Printers are opened through function pointers stored by RegisterPrinters:
 * the desktop path uses the system entry and RecordingSeams uses the recording entry.
 * RecordingSeams answers from queued scripts and logs every call, and ScopedSeams installs seams
 * and puts back the previous ones when it is destroyed.
 */
#include "app/seams.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMimeDatabase>
#include <QProcess>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "app/shared.h"

namespace app {

namespace {

// The fallback used when no seams are installed. It does not override openPrinter, so it inherits
// Seams::openPrinter and its system registration.
class DesktopSeams : public Seams {
public:
    // Buttons are added with their own captions and roles instead of standard buttons. The answer
    // is then found by comparing the clicked button with each pointer kept below.
    MsgAnswer msgBox(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons,
                     QWidget* parent) override {
        QMessageBox box(parent);
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        }
        QPushButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr;
        switch (buttons) {
        case MsgButtons::Ok:
            ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
            break;
        case MsgButtons::OkCancel:
            ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
            cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
            break;
        case MsgButtons::YesNo:
            yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
            break;
        case MsgButtons::YesNoCancel:
            yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
            cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
            break;
        }
        // Escape picks the most cautious button present: Cancel if there is one, else No, else OK.
        if (cancel) box.setEscapeButton(cancel);
        else if (no) box.setEscapeButton(no);
        else box.setEscapeButton(ok);
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        if (clicked == ok) return MsgAnswer::Ok;
        if (clicked == yes) return MsgAnswer::Yes;
        if (clicked == no) return MsgAnswer::No;
        if (clicked == cancel) return MsgAnswer::Cancel;
        // Reached only when the clicked button matches none of those kept. The answer follows the
        // same order as the escape button: Cancel, then No, then Ok.
        return cancel ? MsgAnswer::Cancel : (no ? MsgAnswer::No : MsgAnswer::Ok);
    }

    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     QWidget* parent) override {
        QInputDialog dlg(parent);
        dlg.setWindowTitle(title);
        dlg.setLabelText(prompt);
        dlg.setTextValue(defaultText);
        dlg.setOkButtonText(QStringLiteral("确定"));
        dlg.setCancelButtonText(QStringLiteral("取消"));
        // A rejected dialog gives the null QString, so callers cannot tell Cancel from an empty
        // text that was accepted.
        if (dlg.exec() != QDialog::Accepted) return QString();
        return dlg.textValue();
    }

    QString chooseSaveFile(const QString& title, const QString& startPath, const QString& filter,
                           QWidget* parent) override {
        return QFileDialog::getSaveFileName(parent, title, startPath, filter);
    }

    QString chooseOpenFile(const QString& title, const QString& startPath, const QString& filter,
                           QWidget* parent) override {
        return QFileDialog::getOpenFileName(parent, title, startPath, filter);
    }

    bool openDocument(const QString& path) override {
        // Both checks return false before anything is launched, so a false answer never leaves an
        // opener running.
        if (!QFileInfo::exists(path)) return false;
        // The opener starts in the background and its failure would come after
        // the program has moved on: ask the desktop before starting it.
        if (DesktopApplicationFor(path).isEmpty()) return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

DesktopSeams g_desktop;
Seams* g_seams = nullptr;
// Counts waits that began while a transaction was current. WaitsInsideTransaction reports it, and
// nothing in this file resets it.
int g_waitsInsideTransaction = 0;

// Nothing a person answers may happen while a transaction holds the database:
// a statement run meanwhile would join it, and the lock would stay.
Seams* SeamsForWait() {
    if (Transaction::Current()) {
        // Counted before the transaction is ended, once per wait, whatever the wait turns out to
        // be.
        ++g_waitsInsideTransaction;
        Transaction::EndBeforeMessage();
    }
    return CurrentSeams();
}

}  // namespace

// Stores the pointer without taking ownership. A null pointer makes CurrentSeams fall back to
// g_desktop.
void SetSeams(Seams* seams) { g_seams = seams; }
Seams* CurrentSeams() { return g_seams ? g_seams : &g_desktop; }

MsgAnswer MsgBox(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons,
                 QWidget* parent) {
    return SeamsForWait()->msgBox(text, icon, title, buttons, parent);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                 QWidget* parent) {
    return SeamsForWait()->inputBox(prompt, title, defaultText, parent);
}

QString ChooseSaveFile(const QString& title, const QString& startPath, const QString& filter,
                       QWidget* parent) {
    return SeamsForWait()->chooseSaveFile(title, startPath, filter, parent);
}

QString ChooseOpenFile(const QString& title, const QString& startPath, const QString& filter,
                       QWidget* parent) {
    return SeamsForWait()->chooseOpenFile(title, startPath, filter, parent);
}

// Does not go through SeamsForWait: opening a document waits for no answer, so an open transaction
// is left as it is.
bool OpenDocument(const QString& path) { return CurrentSeams()->openDocument(path); }

QString NewDocumentPath(const QString& stem, const QString& suffix, QString* folder) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) dir = QDir::homePath();
    // Set before mkpath, so a caller that gets the empty text still learns which folder could not
    // be made.
    if (folder) *folder = dir;
    if (!QDir().mkpath(dir)) return QString();
    const QString name = stem + QLatin1Char('_') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    QString path = QDir(dir).filePath(name + suffix);
    // When stem_<time><suffix> is taken, this tries stem_<time>_2<suffix>, then _3, and so on
    // until a name is free.
    for (int n = 2; QFileInfo::exists(path); ++n) path = QDir(dir).filePath(name + QStringLiteral("_%1").arg(n) + suffix);
    return path;
}

QString DesktopApplicationFor(const QString& path) {
    // The type comes from the file name's extension alone; the file's contents are not read.
    const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    // Waits up to ten seconds. If xdg-mime cannot start or does not finish in time, it is killed,
    // given one more second, and the empty text reports that the desktop could not be asked.
    if (!query.waitForFinished(10000)) {
        query.kill();
        query.waitForFinished(1000);
        return QString();
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return QString();
    // Trimmed so that the trailing newline of the command's output is not part of the application
    // name.
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

int WaitsInsideTransaction() { return g_waitsInsideTransaction; }

namespace {

// A function-local static, so the registration exists on first use whatever the order of
// initialisation. RegisterPrinters replaces both entries at once.
PrinterRegistration& Printers() {
    static PrinterRegistration printers;
    return printers;
}

const QString kNoPrinter = QStringLiteral("没有可用的打印机");

}  // namespace

void RegisterPrinters(const PrinterRegistration& printers) { Printers() = printers; }

std::shared_ptr<printing::PageDevice> Seams::openPrinter(const QString& documentName, PaperSize paper,
                                                         QString* notice, QString* error) {
    // Without a system entry, the fixed no-printer text goes into *error and *notice is left
    // untouched.
    if (!Printers().system) {
        if (error) *error = kNoPrinter;
        return nullptr;
    }
    return Printers().system(documentName, paper, notice, error);
}

void Warn(const QString& text, QWidget* parent) {
    MsgBox(text, MsgIcon::Warning, kWarningTitle, MsgButtons::Ok, parent);
}

void Refuse(const QString& text, QWidget* parent) { MsgBox(text, MsgIcon::None, kWarningTitle, MsgButtons::Ok, parent); }

QString ReadFailedText(const QString& status) { return QStringLiteral("读取数据失败：") + FailureReason(status); }

void WarnReadFailed(const QString& status, QWidget* parent) { Warn(ReadFailedText(status), parent); }

// ---------------------------------------------------------------------------
MsgAnswer RecordingSeams::msgBox(const QString& text, MsgIcon icon, const QString& title,
                                 MsgButtons buttons, QWidget*) {
    messages.push_back({text, icon, title, buttons});
    // The box is recorded and onMessage is called before the answer is chosen, so a hook sees
    // every box, including OK-only ones.
    if (onMessage) onMessage(messages.back());
    // OK-only boxes take no scripted answer, so the answers queue lines up with question boxes
    // alone. When the queue is empty, OkCancel gets Ok and both Yes/No sets get Yes.
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
}

QString RecordingSeams::inputBox(const QString& prompt, const QString&, const QString& defaultText, QWidget*) {
    inputPrompts.push_back(prompt);
    inputDefaults.push_back(defaultText);
    // An empty queue answers with the empty text, which callers read as Cancel. The prompt and its
    // default are recorded either way.
    if (inputs.empty()) return QString();
    QString s = inputs.front();
    inputs.pop_front();
    return s;
}

QString RecordingSeams::chooseSaveFile(const QString& title, const QString& startPath, const QString&,
                                       QWidget*) {
    fileTitles.push_back(title);
    fileStartPaths.push_back(startPath);
    if (files.empty()) return QString();
    QString s = files.front();
    files.pop_front();
    return s;
}

QString RecordingSeams::chooseOpenFile(const QString& title, const QString& startPath,
                                       const QString& filter, QWidget* parent) {
    // Shares the files queue and the title and path logs with chooseSaveFile, so a test scripts
    // both kinds of dialog from one queue in call order.
    return chooseSaveFile(title, startPath, filter, parent);
}

bool RecordingSeams::openDocument(const QString& path) {
    openedDocuments.push_back(path);
    return openSucceeds;
}

std::shared_ptr<printing::PageDevice> RecordingSeams::openPrinter(const QString& documentName,
                                                                  PaperSize paper, QString*,
                                                                  QString* error) {
    if (noPrinter || !Printers().recording) {
        if (error) *error = kNoPrinter;
        return nullptr;
    }
    // printed and printedPapers grow together, so index i of each describes the same printout. The
    // device gets the address of the new slot to fill with pages.
    printed.emplace_back();
    printedPapers.push_back(paper);
    return Printers().recording(documentName, printerFailsOnPage, printerFailsOnEnd, &printed.back());
}

QStringList RecordingSeams::texts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}

// Empties the logs and queues only. openSucceeds, noPrinter, the printer failure settings and
// onMessage keep their values.
void RecordingSeams::clear() {
    messages.clear();
    answers.clear();
    inputPrompts.clear();
    inputDefaults.clear();
    inputs.clear();
    fileTitles.clear();
    fileStartPaths.clear();
    files.clear();
    openedDocuments.clear();
    printed.clear();
    printedPapers.clear();
}

// CurrentSeams never returns null, so with nothing installed the object saves &g_desktop. The
// destructor then installs it explicitly, which behaves the same as having none installed.
ScopedSeams::ScopedSeams(Seams* s) : previous_(CurrentSeams()) { SetSeams(s); }
ScopedSeams::~ScopedSeams() { SetSeams(previous_); }

}  // namespace app
