#ifndef VQ_BUTTONSELECTJAVASCRIPTOBJECT_H
#define VQ_BUTTONSELECTJAVASCRIPTOBJECT_H

#include "script/PageScriptObject.h"

#include <QString>
#include <QVariant>
#include <QWebPage>

class QWebFrame;

namespace vq {

// The window object ("theobj") through which the marking script reads what
// to find and what to put in its place, with the hidden page the script runs
// in. The page is shut off: every request it makes is refused (not even
// the title's files are read), no plugins, and the text's own scripts never
// run. On that page the texts reach the script only
// through the slots, never as part of its source; on another page (one that
// reads the title's files) the object is never put, and the texts go in as
// quoted string literals (jsQuote).
class ButtonSelectJavaScriptObject : public PageScriptObject
{
    Q_OBJECT

public:
    ButtonSelectJavaScriptObject();
    ~ButtonSelectJavaScriptObject() override;

    // The first "qT" + n (n = 0, 1, ...) that the HTML does not hold.
    static QString freeCommentMark(const QString &html);
    // The fixed script that highlights (replace mode 0) or replaces (1) every
    // occurrence of the search text; it returns the number of occurrences.
    static QString markingScript();
    // The fixed script that tells whether the search text occurs: -1 no, 1
    // yes but the body holds a MathML element, 0 yes.
    static QString probeScript();

    // Loads the HTML into the hidden page and runs the probe over it.
    int probeHtml(const QString &html);

    // Loads the HTML into the hidden page, runs the marking script and
    // returns the page's HTML; occurrences, when given, receives how many
    // were found.
    QString markHtml(const QString &html, int *occurrences = nullptr);
    // Whether the last HTML given loaded completely.
    bool loaded() const { return loadedValue; }
    // Runs the marking script over the HTML that another hidden page holds
    // loaded (the positioned words' page, which then loads the text once for
    // both). False, with nothing run, when that page holds no whole document.
    bool markLoadedPage(QWebPage *loadedPage, const QString &html);

    QString filtrTextValue;
    int replaceModeValue = 0;
    QString replaceNewTextValue;

public slots:
    QString filtrText() const { return filtrTextValue; }
    QString commentMark() const { return commentMarkValue; }
    int replaceMode() const { return replaceModeValue; }
    QString replaceNewText() const { return replaceNewTextValue; }

private:
    void loadHtml(const QString &html);
    // Only our own script runs on the object's own page, and only for as
    // long as it runs.
    QVariant runScript(const QString &script);

    QWebPage page;
    QWebFrame *frame = nullptr;
    QString commentMarkValue;
    bool loadedValue = false;
};

} // namespace vq

#endif
