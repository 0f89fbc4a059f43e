// The natural size of a MathML formula: the formula is laid out by the web
// engine's MathML renderer in an off-screen page and its box is measured.

#include "items/MathMLItem.h"

#include "net/IsolatedWebPage.h"

#include <QEventLoop>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QTimer>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QXmlStreamReader>

#include <cmath>

namespace vq {

namespace {

// True when the text is one well-formed XML element named "math". Named
// character references (MathML and HTML names such as &Integral;) stand for
// characters the renderer knows, so they are read as plain characters here.
bool mathMLFormulaReadable(const QString &formula)
{
    static const QRegularExpression namedRef(QStringLiteral("&[A-Za-z][A-Za-z0-9]*;"));
    QString text = formula;
    text.replace(namedRef, QStringLiteral("?"));
    QXmlStreamReader reader(text);
    bool rootSeen = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && !rootSeen) {
            rootSeen = true;
            if (reader.name() != QLatin1String("math"))
                return false;
        }
    }
    return rootSeen && !reader.hasError();
}

} // namespace

QSize MathMLItem::formulaSize(const QString &formula)
{
    const QSize unreadable(300, 300);
    if (!mathMLFormulaReadable(formula))
        return unreadable;

    QWebPage page;
    // A formula is text from a title, and markup inside it (an mtext may
    // hold HTML) must not reach the network or the disk. The page only lays
    // the formula out: nothing runs either.
    isolateWebPage(&page);
    QWebSettings *settings = page.settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::AutoLoadImages, false);
    page.setViewportSize(QSize(4000, 4000));
    QWebFrame *frame = page.mainFrame();
    frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);

    bool finished = false;
    QEventLoop loop;
    QObject::connect(&page, &QWebPage::loadFinished, &loop, [&finished, &loop](bool) {
        finished = true;
        loop.quit();
    });
    frame->setHtml(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                                  "<body style=\"margin:0;padding:0\">")
                   + formula + QStringLiteral("</body></html>"));
    if (!finished) {
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const QWebElement math = frame->findFirstElement(QStringLiteral("math"));
    if (math.isNull())
        return unreadable;
    const QRect box = math.geometry();
    if (box.width() < 1 || box.height() < 1)
        return QSize(qMax(box.width(), 1), qMax(box.height(), 1));
    return box.size();
}

} // namespace vq
