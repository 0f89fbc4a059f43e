/*
 * Shows a local page in a QWebView and plays the user on it with mouse events made in the process,
 * without the X pointer. A test loads the page first, asks for element positions through script,
 * and passes these on as widget positions to the mouse methods. Script console messages are
 * gathered along the way for the test to read.
 */
#include "PlayerView.h"

#include "WaitUntil.h"

#include <QApplication>
#include <QMouseEvent>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

namespace vqtest {

// QWebPage hands console messages only to this virtual method, hence the subclass.
class PlayerView::Page : public QWebPage
{
public:
    QStringList messages;

protected:
    void javaScriptConsoleMessage(const QString &message, int line, const QString &source) override
    {
        messages << QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
    }
};

PlayerView::PlayerView(const QSize &size)
{
    page = new Page;
    // As a child of the view, the page is deleted along with it.
    page->setParent(&webView);
    webView.setPage(page);
    webView.resize(size);
    webView.show();
    exposed = QTest::qWaitForWindowExposed(&webView);
}

PlayerView::~PlayerView() = default;

QString PlayerView::load(const QString &pagePath)
{
    if (!exposed)
        return QStringLiteral("not on the screen");
    webView.load(QUrl::fromLocalFile(pagePath));
    QString state;
    // The page itself tells when it is ready, by setting data-state on its body. Until then the
    // script yields an empty text, also while there is no body yet; after a timeout that empty
    // text is returned.
    waitUntil([this, &state] {
        state = js(QStringLiteral("document.body ? (document.body.getAttribute('data-state') || '') : ''"))
                    .toString();
        return !state.isEmpty();
    });
    return state;
}

QVariant PlayerView::js(const QString &script)
{
    return page->mainFrame()->evaluateJavaScript(script);
}

QRect PlayerView::rectOf(const QString &selector)
{
    // The selector goes into a script string in single quotes, so its own are escaped: a[b='c'] is
    // sent as a[b=\'c\']. A missing element, or one without width or height, gives null and so an
    // empty map.
    const QVariantMap box =
        js(QStringLiteral("(function(){var e=document.querySelector(%1); if(!e) return null;"
                          " var r=e.getBoundingClientRect(); if(!r.width||!r.height) return null;"
                          " return {x:r.left,y:r.top,w:r.width,h:r.height};})()")
               .arg(QStringLiteral("'") + QString(selector).replace(QLatin1Char('\''), QStringLiteral("\\'"))
                    + QStringLiteral("'")))
            .toMap();
    if (box.isEmpty())
        return QRect();
    return QRect(qRound(box.value(QStringLiteral("x")).toDouble()), qRound(box.value(QStringLiteral("y")).toDouble()),
                 qRound(box.value(QStringLiteral("w")).toDouble()), qRound(box.value(QStringLiteral("h")).toDouble()));
}

QString PlayerView::textOf(const QString &selector)
{
    return page->mainFrame()->findFirstElement(selector).toPlainText();
}

QString PlayerView::attributeOf(const QString &selector, const QString &name)
{
    return page->mainFrame()->findFirstElement(selector).attribute(name);
}

// button is the one that changed, buttons those held after the event: a press has left in both, a
// move in a drag only in buttons, a release only in button. Events are processed at once, so the
// page has reacted before the next one is sent.
void PlayerView::mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(webView.mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&webView, &event);
    QApplication::processEvents();
}

void PlayerView::drag(const QPoint &from, const QPoint &to)
{
    // The pointer moves there first without a button, as a page may expect before a press.
    mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Eight moves on the way: a drag by 80 pixels goes 10 at a time and ends exactly at the
    // target.
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        mouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void PlayerView::click(const QPoint &at)
{
    mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

bool PlayerView::dragTopLeftTo(const QString &selector, const QPoint &target)
{
    const QRect box = rectOf(selector);
    if (box.isNull())
        return false;
    // Held a few pixels inside the element, so that the press lands on it.
    const QPoint grip(qMin(10, box.width() / 2), qMin(10, box.height() / 2));
    // The same offset is added at both ends, so the corner lands on the target: a box of 40 by 12
    // is held at (10, 6), and for target (200, 100) it is let go at (210, 106).
    drag(box.topLeft() + grip, target + grip);
    return true;
}

QImage PlayerView::screenshot(const QString &path)
{
    // The widget draws itself into the picture, so windows lying over it do not show.
    const QImage image = webView.grab().toImage();
    if (!path.isEmpty())
        image.save(path);
    return image;
}

QStringList PlayerView::scriptMessages() const
{
    return page->messages;
}

} // namespace vqtest
