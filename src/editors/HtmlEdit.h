#ifndef VQ_HTMLEDIT_H
#define VQ_HTMLEDIT_H

#include "editors/CommonEdit.h"
#include "util/HelpContext.h"

#include <QString>

class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

namespace vq {

// The dialog in which the text of text items, notes and picture texts is
// written ("Psaní"). A plain text is edited as text; an HTML text as its
// markup. The dialog stores nothing itself: the caller runs it, reads html()
// after acceptance and deletes it. Untouched, html() gives back exactly the
// text the dialog was opened with.
class HtmlEdit : public CommonEdit
{
    Q_OBJECT

public:
    // text: the text to edit; plainText: load it as plain text (callers use
    // isPlainText on a stored source); styles: the title's style sheet.
    HtmlEdit(const QString &text, bool plainText, QWidget *parent = nullptr,
             const QString &styles = QString());
    ~HtmlEdit() override;

    // False when the text holds both a "<" and a ">" (anywhere, any order).
    static bool isPlainText(const QString &text);

    // The edited text: the given text when nothing was changed; otherwise
    // for a plain text a complete HTML document made from its lines, for an
    // HTML text the markup as edited.
    QString html() const;
    // The plain text of the edited page.
    QString plainText() const;
    // True once the text was changed in the dialog.
    bool isChanged() const;
    bool isPlainMode() const { return plainMode; }
    // The title's style sheet the dialog was given.
    QString styles() const { return styleText; }

    // The default body font size in points of documents made from a plain text.
    static int lastFontSize;
    // Object name of the text widget.
    static const char *const textWidgetName;

    // A complete HTML document whose body holds the plain text in one block,
    // lines as line breaks, markup characters escaped.
    static QString documentFromPlainText(const QString &text);

public slots:
    void on_butOK_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString originalText;
    QString styleText;
    bool plainMode = true;
    QPlainTextEdit *textEdit = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    HelpContext help{QStringLiteral("pages/instxt.html")};
};

} // namespace vq

#endif
