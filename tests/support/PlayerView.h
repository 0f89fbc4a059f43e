#ifndef VQTEST_PLAYERVIEW_H
#define VQTEST_PLAYERVIEW_H

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QWebPage>
#include <QWebView>

namespace vqtest {

// An exercise player in a web view of its own on the screen (run under
// Xvfb): loads the page, waits for the player to report its state, tells
// where the page puts its elements and sends mouse events there, and grabs
// what the view shows. Script errors of the page are kept.
class PlayerView
{
public:
    explicit PlayerView(const QSize &size = QSize(900, 620));
    ~PlayerView();

    // Loads the page and waits for the body's data-state to be set; the
    // state ("shown", "failed"), empty when none came in time, "not on the
    // screen" when the view never came on the screen.
    QString load(const QString &pagePath);
    QVariant js(const QString &script);
    // The element's box in view pixels as the page reports it; null when
    // the selector matches nothing or the element is not shown.
    QRect rectOf(const QString &selector);
    QString textOf(const QString &selector);
    QString attributeOf(const QString &selector, const QString &name);
    // A press, moves in steps and a release of the left button.
    void drag(const QPoint &from, const QPoint &to);
    void click(const QPoint &at);
    // Drags the element so that its top-left corner lands at the point.
    bool dragTopLeftTo(const QString &selector, const QPoint &target);
    // The view as it is on the screen, also written to the path when given.
    QImage screenshot(const QString &path = QString());
    QStringList scriptMessages() const;
    QWebView *view() { return &webView; }

private:
    class Page;
    void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons);

    QWebView webView;
    Page *page = nullptr;
    bool exposed = false;
};

} // namespace vqtest

#endif
