/*
 * Shows HTML inside a graphics scene, with page access limited to a few local folders, and adds
 * MathJax only to pages that contain formulas. The mouse handlers step aside while a view of the
 * scene is being dragged by hand, so panning also works on top of the text.
 */
#include "player/detail/ShowItemDetailWVI.h"

#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QWebFrame>
#include <QWebPage>

namespace vq {

ShowItemDetailWVI::ShowItemDetailWVI()
{
    // Title text: files of the title and MathJax only, no network at all.
    isolateWebPage(page(), allowedFolders());
}

// The constructor calls this once, so the folders are those of the title open at that moment.
// Without a title file only the MathJax folder remains; for an appFolder of /opt/app it is
// /opt/mathjax.
QStringList ShowItemDetailWVI::allowedFolders()
{
    QStringList folders;
    if (openTitle && !openTitle->fileName().isEmpty())
        folders << QFileInfo(openTitle->fileName()).absolutePath();
    folders << QDir::cleanPath(titlecontext::appFolder + QStringLiteral("/../mathjax"));
    return folders;
}

QString ShowItemDetailWVI::mathJaxLoader(const QString &scriptUrl)
{
    QString escaped = scriptUrl;
    // Backslashes must be doubled before quotes are escaped; in the other order the backslash
    // added for a quote would be doubled too, and the quote would end the script string early.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QStringLiteral("var s=document.createElement('script');s.type='text/javascript';s.src=\"")
           + escaped + QStringLiteral("\";document.head.appendChild(s);");
}

void ShowItemDetailWVI::setHtmlWithMathJax(const QString &html, const QUrl &baseUrl)
{
    setHtml(html, baseUrl);
    QWebFrame *frame = page()->mainFrame();
    // setHtml() parses the markup at once, so the elements can be counted here. A failed script
    // gives 0 and no loader is added.
    const int formulas = frame->evaluateJavaScript(QStringLiteral("document.getElementsByTagName('math').length")).toInt();
    if (formulas < 1 || !MainWindow::exists())
        return;
    frame->evaluateJavaScript(mathJaxLoader(MainWindow::instance()->ensureMathJax()));
}

bool ShowItemDetailWVI::handDragging() const
{
    if (!scene())
        return false;
    const QList<QGraphicsView *> views = scene()->views();
    // One dragging view is enough, even if the scene is shown in others.
    for (const QGraphicsView *view : views)
        if (view->dragMode() == QGraphicsView::ScrollHandDrag)
            return true;
    return false;
}

void ShowItemDetailWVI::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (handDragging())
        event->ignore();
    else
        QGraphicsWebView::mousePressEvent(event);
}

void ShowItemDetailWVI::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (handDragging())
        event->ignore();
    else
        QGraphicsWebView::mouseReleaseEvent(event);
}

void ShowItemDetailWVI::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (handDragging())
        event->ignore();
    else
        QGraphicsWebView::mouseMoveEvent(event);
}

} // namespace vq

#include "moc_ShowItemDetailWVI.cpp"
