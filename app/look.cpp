#include "app/look.h"

#include "app/textutil.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <qdrawutil.h>

namespace app {

namespace {

// The caption of a framed group starts this far right of the frame's left edge.
constexpr int kCaptionIndent = 8;

class Look : public QProxyStyle {
public:
    Look() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control == CC_GroupBox && sub == SC_GroupBoxLabel && PlainCaption(option)) {
            const auto* box = static_cast<const QStyleOptionGroupBox*>(option);
            if ((box->textAlignment & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter &&
                (box->textAlignment & Qt::AlignHorizontal_Mask) != Qt::AlignRight &&
                r.right() + kCaptionIndent < option->rect.right())
                r.translate(kCaptionIndent, 0);
        }
        return r;
    }

    // A framed group: an etched frame whose top line runs through the middle
    // of the caption, the caption cut out of it.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* p,
                            const QWidget* widget) const override {
        if (control != CC_GroupBox || !PlainCaption(option)) {
            QProxyStyle::drawComplexControl(control, option, p, widget);
            return;
        }
        const auto* box = static_cast<const QStyleOptionGroupBox*>(option);
        const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
        if (box->subControls & SC_GroupBoxFrame) {
            QRect frame = option->rect;
            frame.setTop(label.center().y());
            p->save();
            p->setClipRegion(QRegion(option->rect).subtracted(QRegion(label.adjusted(-2, 0, 2, 0))));
            qDrawShadeRect(p, frame, option->palette, true, 1, 0);
            p->restore();
        }
        if (box->subControls & SC_GroupBoxLabel) {
            p->save();
            if (box->textColor.isValid()) p->setPen(box->textColor);
            const int align = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
            drawItemText(p, label, align, option->palette, option->state & State_Enabled, box->text,
                         box->textColor.isValid() ? QPalette::NoRole : QPalette::WindowText);
            p->restore();
        }
    }

    // The command buttons of a window's toolbars (精确查询, 全部显示, 转Excel,
    // 退回 ...) are drawn raised, as buttons; the main window's picture toolbar
    // keeps its flat buttons.
    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        auto* button = qobject_cast<QToolButton*>(widget);
        if (!button) return;
        auto* bar = qobject_cast<QToolBar*>(button->parentWidget());
        if (bar && !qobject_cast<QMainWindow*>(bar->parentWidget())) button->setAutoRaise(false);
    }
    using QProxyStyle::polish;

private:
    static bool PlainCaption(const QStyleOptionComplex* option) {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        return box && !box->text.isEmpty() && !(box->subControls & SC_GroupBoxCheckBox) &&
               !(box->features & QStyleOptionFrame::Flat);
    }
};

class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        QAbstractButton* button = qobject_cast<QPushButton*>(watched);
        if (!button) button = qobject_cast<QToolButton*>(watched);
        if (!button || !button->isEnabled() || !button->isVisible() || !button->hasFocus()) return false;
        if (!k->isAutoRepeat()) button->click();
        return true;
    }
};

class SwallowEscape : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
               static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
    }
};

// Qt's catalogue keeps the kinds of files that its file dialog lists ("Folder",
// "Drive", "%1 File") under the file dialog's name, while the list asks for
// them under the icon provider's: those look-ups are answered from there.
class FileKindNames : public QTranslator {
public:
    FileKindNames(const QTranslator* catalogue, QObject* parent) : QTranslator(parent), catalogue_(catalogue) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileIconProvider") != 0)
            return QString();
        return catalogue_->translate("QFileDialog", sourceText, disambiguation, n);
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator* catalogue_;
};

}  // namespace

void UseChineseLocale() {
    // Qt reads the machine's locale from these variables once, when it is
    // first asked; a locale for the whole process (LC_ALL) would hide them, so
    // its value is kept for the character set alone.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        qputenv("LC_CTYPE", all);
        qunsetenv("LC_ALL");
    }
    for (const char* category : {"LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES"})
        qputenv(category, "zh_CN.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

bool LoadQtTranslations() {
    static QTranslator* loaded = nullptr;
    if (loaded) return true;
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new FileKindNames(translator, qApp));
    loaded = translator;
    return true;
}

void EnableEnterOnButtons() {
    static QObject* filter = nullptr;
    if (filter || !qApp) return;
    filter = new EnterPressesButtons(qApp);
    qApp->installEventFilter(filter);
}

void CloseOnlyWithButtons(QDialog* dialog) {
    dialog->installEventFilter(new SwallowEscape(dialog));
}

void InstallLook(QApplication& application) {
    InstallFontSubstitutions();
    QApplication::setStyle(new Look);
    // One face for labels, boxes and grid cells, Latin and Chinese alike, so
    // every cell of a grid row stands on one baseline.
    application.setFont(SongFont(9));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    LoadQtTranslations();
    EnableEnterOnButtons();
}

}  // namespace app
