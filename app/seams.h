// Everything that waits for a person goes through one seam each, so that tests
// can answer and record it: message boxes, the input box, file choices, opening
// a document with the desktop, and the printer.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "app/printsettings.h"

class QWidget;

namespace printing {
class PageDevice;
struct RecordedDocument;
}

namespace app {

enum class MsgIcon { None, Information, Warning, Question, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Shows a modal message box and returns the button pressed. A box (or any other
// wait for a person below) is never shown inside an open transaction: callers
// commit or roll back first; one asked for meanwhile rolls the transaction back
// before it shows, and is counted (WaitsInsideTransaction, for tests).
MsgAnswer MsgBox(const QString& text, MsgIcon icon, const QString& title,
                 MsgButtons buttons = MsgButtons::Ok, QWidget* parent = nullptr);
// Shows an input box; returns the typed text, or the empty text on Cancel.
QString InputBox(const QString& prompt, const QString& title = QStringLiteral("查询"),
                 const QString& defaultText = QString(), QWidget* parent = nullptr);
// File choices; the empty text when cancelled.
QString ChooseSaveFile(const QString& title, const QString& startPath, const QString& filter,
                       QWidget* parent = nullptr);
QString ChooseOpenFile(const QString& title, const QString& startPath, const QString& filter,
                       QWidget* parent = nullptr);
// Opens a document with the desktop's default application without waiting;
// false when nothing could open it. The desktop is asked first whether it has
// an application for the file's type: without one nothing is started and the
// answer is false, so the caller can say so and where the file is.
bool OpenDocument(const QString& path);
// The desktop's default application for the file's type (the name of its
// .desktop entry, as `xdg-mime query default` gives it); the empty text when
// there is none or the desktop cannot be asked.
QString DesktopApplicationFor(const QString& path);
// A new file in the user's documents folder (made when missing), where what
// the program keeps for the user outlives the temporary folder: stem, "_",
// the time as yyyyMMdd_hhmmss, a counter when that name is taken, and suffix
// (".pdf"). The empty text when the folder cannot be made; *folder names it.
QString NewDocumentPath(const QString& stem, const QString& suffix, QString* folder = nullptr);
int WaitsInsideTransaction();

inline const QString kWarningTitle = QStringLiteral("警告");
// The warning box of refused input and failures ("警告", warning icon, OK).
void Warn(const QString& text, QWidget* parent = nullptr);
// The refusal of a delete still in use ("警告", no icon, OK).
void Refuse(const QString& text, QWidget* parent = nullptr);
// A read that failed, said as such and never as a missing row or an empty
// list: "读取数据失败：" and the cause in a failed statement's status (see
// FailureReason), as a "警告".
void WarnReadFailed(const QString& status, QWidget* parent = nullptr);
QString ReadFailedText(const QString& status);

// The interface behind the functions above. The default shows real dialogs.
class Seams {
public:
    virtual ~Seams() = default;
    virtual MsgAnswer msgBox(const QString& text, MsgIcon icon, const QString& title,
                             MsgButtons buttons, QWidget* parent) = 0;
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText, QWidget* parent) = 0;
    virtual QString chooseSaveFile(const QString& title, const QString& startPath,
                                   const QString& filter, QWidget* parent) = 0;
    virtual QString chooseOpenFile(const QString& title, const QString& startPath,
                                   const QString& filter, QWidget* parent) = 0;
    virtual bool openDocument(const QString& path) = 0;
    // Opens the printer for one document laid out for the paper; the default
    // opens the machine's (as registered below): without a printer, a PDF file
    // in the user's documents folder, and *notice then says where it went.
    // nullptr with the reason in *error when nothing can be opened. Printouts
    // go through printing::RunPrintJob, which uses this.
    virtual std::shared_ptr<printing::PageDevice> openPrinter(const QString& documentName,
                                                              PaperSize paper, QString* notice,
                                                              QString* error);
};

// How printers are opened. The printing layer registers both when the program
// starts; the shell knows no printer of its own, and without a registration
// opening one fails.
struct PrinterRegistration {
    // The machine's default printer, or a PDF file when there is none.
    std::shared_ptr<printing::PageDevice> (*system)(const QString& documentName, PaperSize paper,
                                                    QString* notice, QString* error) = nullptr;
    // A device that records every page into *document; failOnPage and
    // failOnEnd make it fail on purpose.
    std::shared_ptr<printing::PageDevice> (*recording)(const QString& documentName, int failOnPage,
                                                       bool failOnEnd,
                                                       std::shared_ptr<printing::RecordedDocument>* document) = nullptr;
};
void RegisterPrinters(const PrinterRegistration& printers);

// Installs seams (nullptr: the real dialogs). The caller keeps ownership.
void SetSeams(Seams* seams);
Seams* CurrentSeams();

// A scripted, recording implementation for tests.
class RecordingSeams : public Seams {
public:
    struct Message {
        QString text;
        MsgIcon icon;
        QString title;
        MsgButtons buttons;
    };
    std::vector<Message> messages;         // every message box shown, in order
    std::deque<MsgAnswer> answers;         // answers for question boxes; default Ok/Yes
    std::vector<QString> inputPrompts;     // every input box prompt
    std::vector<QString> inputDefaults;    // and the answer it started with
    std::deque<QString> inputs;            // typed answers for input boxes ("" = Cancel)
    std::vector<QString> fileTitles;       // every file dialog title
    std::vector<QString> fileStartPaths;   // and the path it started from
    std::deque<QString> files;             // chosen files ("" = Cancel)
    std::vector<QString> openedDocuments;  // every document opened
    bool openSucceeds = true;
    // Every document printed, page by page (printing/page.h reads them).
    std::vector<std::shared_ptr<printing::RecordedDocument>> printed;
    std::vector<PaperSize> printedPapers;   // the paper each was laid out for
    bool noPrinter = false;       // opening the printer fails
    int printerFailsOnPage = 0;   // beginning this page fails (2 = the second page)
    bool printerFailsOnEnd = false;
    // Called when a message box is shown (after recording), e.g. to check state.
    std::function<void(const Message&)> onMessage;

    MsgAnswer msgBox(const QString& text, MsgIcon icon, const QString& title, MsgButtons buttons,
                     QWidget* parent) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     QWidget* parent) override;
    QString chooseSaveFile(const QString& title, const QString& startPath, const QString& filter,
                           QWidget* parent) override;
    QString chooseOpenFile(const QString& title, const QString& startPath, const QString& filter,
                           QWidget* parent) override;
    bool openDocument(const QString& path) override;
    std::shared_ptr<printing::PageDevice> openPrinter(const QString& documentName, PaperSize paper,
                                                      QString* notice, QString* error) override;

    QString lastText() const { return messages.empty() ? QString() : messages.back().text; }
    QStringList texts() const;
    void clear();
};

// Installs a RecordingSeams for the lifetime of the object.
class ScopedSeams {
public:
    explicit ScopedSeams(Seams* s);
    ~ScopedSeams();
private:
    Seams* previous_;
};

}  // namespace app
