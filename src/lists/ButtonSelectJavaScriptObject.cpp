#include "lists/ButtonSelectJavaScriptObject.h"

#include "net/IsolatedWebPage.h"
#include "script/ScriptQuote.h"
#include "util/FileCompare.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <QWebFrame>
#include <QWebSettings>

namespace vq {

ButtonSelectJavaScriptObject::ButtonSelectJavaScriptObject()
{
    // The text is only searched, never shown: nothing it names is fetched,
    // not even from the title.
    isolateWebPage(&page);
    // Scripts the text brings never run; only the marking script does.
    switchOffPageScripts(&page);
    frame = page.mainFrame();
}

ButtonSelectJavaScriptObject::~ButtonSelectJavaScriptObject() = default;

QString ButtonSelectJavaScriptObject::freeCommentMark(const QString &html)
{
    for (int n = 0;; ++n) {
        const QString mark = QStringLiteral("qT") + QString::number(n);
        if (!html.contains(mark, Qt::CaseSensitive))
            return mark;
    }
}

namespace {

// Both scripts live in one resource: the probe, a line "// ----", and the
// marking script.
const char textReplaceScriptsPath[] = ":/script/resources/script/text_replace.js";
const char textReplaceScriptsSeparator[] = "\n// ----\n";

QString textReplaceScriptPart(int part)
{
    static const QStringList parts = [] {
        QString all = readFileToString(QLatin1String(textReplaceScriptsPath));
        if (all.endsWith(QLatin1Char('\n')))
            all.chop(1);
        return all.split(QLatin1String(textReplaceScriptsSeparator));
    }();
    return parts.value(part);
}

} // namespace

QString ButtonSelectJavaScriptObject::probeScript()
{
    return textReplaceScriptPart(0);
}

QString ButtonSelectJavaScriptObject::markingScript()
{
    return textReplaceScriptPart(1);
}

void ButtonSelectJavaScriptObject::loadHtml(const QString &html)
{
    QEventLoop loop;
    bool finished = false;
    bool finishedOk = false;
    const QMetaObject::Connection done
        = connect(frame, &QWebFrame::loadFinished, &loop, [&finished, &finishedOk, &loop](bool ok) {
              finished = true;
              finishedOk = ok;
              loop.quit();
          });
    frame->setHtml(html, QUrl());
    const auto settled = [this] {
        return runOwnScript(&page, QStringLiteral("document.readyState")).toString()
               == QLatin1String("complete");
    };
    if (!finished && !settled()) {
        // Answers come from local files or refusals; the limit only guards
        // against a page that never settles.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(done);
    loadedValue = finished ? finishedOk : settled();
}

QVariant ButtonSelectJavaScriptObject::runScript(const QString &script)
{
    QWebSettings *settings = page.settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    // Held by the program: no script can free it (see PageScriptObject).
    frame->addToJavaScriptWindowObject(QStringLiteral("theobj"), this, QWebFrame::QtOwnership);
    const QVariant result = frame->evaluateJavaScript(script);
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    return result;
}

int ButtonSelectJavaScriptObject::probeHtml(const QString &html)
{
    loadHtml(html);
    bool ok = false;
    const int result = runScript(probeScript()).toInt(&ok);
    // A script that gave no number found nothing.
    return ok && result >= -1 && result <= 1 ? result : -1;
}

QString ButtonSelectJavaScriptObject::markHtml(const QString &html, int *occurrences)
{
    commentMarkValue = freeCommentMark(html);
    loadHtml(html);
    const QVariant count = runScript(markingScript());
    if (occurrences)
        *occurrences = count.toInt();
    return frame->toHtml();
}

bool ButtonSelectJavaScriptObject::markLoadedPage(QWebPage *loadedPage, const QString &html)
{
    // Parsed to its end: the pictures a layout waits for do not count.
    const QString state = runOwnScript(loadedPage, QStringLiteral("document.body ? document.readyState : ''")).toString();
    if (state != QLatin1String("interactive") && state != QLatin1String("complete"))
        return false;
    commentMarkValue = freeCommentMark(html);
    // That page reads the title's files for the layout: no object of the
    // program is put into it. The marking script gets the same values as
    // plain literals of an object of its own, which is gone when it ends.
    runOwnScript(loadedPage, QStringLiteral("(function(theobj){return %1;})({filtrText:function(){return %2;},"
                                            "commentMark:function(){return %3;},replaceMode:function(){return %4;},"
                                            "replaceNewText:function(){return %5;}})")
                                 .arg(markingScript(), jsQuote(filtrTextValue), jsQuote(commentMarkValue),
                                      QString::number(replaceModeValue), jsQuote(replaceNewTextValue)));
    // The replacement splits text nodes where a reading of its HTML finds
    // one: joined again, the page holds the text as it is stored, and what
    // is laid out from it is what a layout of the stored text gives.
    runOwnScript(loadedPage, QStringLiteral("document.normalize();0"));
    return true;
}

} // namespace vq

#include "moc_ButtonSelectJavaScriptObject.cpp"
