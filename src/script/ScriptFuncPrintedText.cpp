// The page-script calls that print short texts over the page (or over the
// item detail window opened last) in the title's own style, and hide them
// again. A printed text is a transparent web view that loads nothing: the
// script's text is escaped, the page runs no JavaScript and reads no file
// outside the title's folders.
#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"

#include "items/GraphicsWebViewOpt.h"
#include "items/TitleWebAccess.h"
#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "util/FontFunctions.h"

#include <QGraphicsView>
#include <QPalette>
#include <QUrl>
#include <QWebPage>
#include <QWebSettings>

namespace vq {

namespace {

// Over the page's items, as the drawn shapes.
const double printedTextZ = 907;
// The item data key that marks a printed text.
const int printedTextMark = 0x5051;

QGraphicsScene *printedTextScene(bool detailWindow)
{
    if (!MainWindow::exists())
        return nullptr;
    if (detailWindow)
        return MainWindow::instance()->lastDetailScene();
    return shownpage::scene();
}

// The title's style sheet as the data address of a user style sheet.
QUrl printedTextStyleSheet()
{
    const QString styles = openTitle ? openTitle->styles() : QString();
    return QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,")
                + QString::fromLatin1(styles.toUtf8().toBase64()));
}

QString printedTextHtml(const QString &plainText, const QString &color, int fontSize, QString fontFamily,
                        bool alignToCenter)
{
    // A quote in the family would end the style attribute.
    fontFamily.remove(QLatin1Char('"'));
    fontFamily = cssFontFamilyList(fontFamily);
    const QColor ink = colorFromScriptText(color);
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                          "</head><body><div")
           + (alignToCenter ? QStringLiteral(" style=\"text-align:center\"") : QString())
           + QStringLiteral("><span style=\"font-family:") + fontFamily + QStringLiteral("; font-size:")
           + QString::number(fontSize)
           + QStringLiteral("pt; color:rgba(%1,%2,%3,%4);")
                 .arg(ink.red())
                 .arg(ink.green())
                 .arg(ink.blue())
                 .arg(QString::number(ink.alphaF(), 'g', 6))
           + QStringLiteral(";\">") + plainText.toHtmlEscaped() + QStringLiteral("</span></div></body></html>");
}

} // namespace

GraphicsWebViewOpt *ScriptFunc::printText(int left, int top, int width, const QString &plainText,
                                          const QString &color, int fontSize, const QString &fontFamily,
                                          bool detWin, bool alignToCenter)
{
    QGraphicsScene *scene = printedTextScene(detWin);
    if (!scene || scene->views().size() != 1)
        return nullptr;
    auto *view = new GraphicsWebViewOpt(scene->views().first());
    QWebPage *page = view->page();
    confineToTitle(page);
    switchOffPageScripts(page);
    // The text wraps at the width and the view grows down as far as it needs.
    page->setPreferredContentsSize(QSize(width, 1));
    view->setResizesToContents(true);
    page->settings()->setUserStyleSheetUrl(printedTextStyleSheet());

    QPalette transparent = view->palette();
    transparent.setBrush(QPalette::Base, QBrush(QColor(0, 0, 0, 0)));
    view->setPalette(transparent);
    page->setPalette(transparent);

    view->setHtml(printedTextHtml(plainText, color, fontSize, fontFamily, alignToCenter), QUrl());
    view->setPos(left - 4, top - 4);
    view->setZValue(printedTextZ);
    view->setFlag(QGraphicsItem::ItemIsMovable, false);
    view->setFlag(QGraphicsItem::ItemIsFocusable, false);
    view->setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    view->setAcceptHoverEvents(false);
    view->setData(printedTextMark, true);
    scene->addItem(view);
    printedTexts.append(view);
    return view;
}

bool ScriptFunc::isPrintedText(const QGraphicsItem *item)
{
    return item && item->data(printedTextMark).toBool();
}

void ScriptFunc::hidePrintedText()
{
    for (int i = printedTexts.size() - 1; i >= 0; --i)
        if (QGraphicsObject *view = printedTexts.at(i))
            view->hide();
    printedTexts.clear();
}

} // namespace vq
