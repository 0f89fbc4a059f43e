#include "items/ThumbnailTextItem.h"

#include "items/TextItem.h"
#include "items/TitleWebAccess.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsScene>
#include <QGraphicsWebView>
#include <QPalette>
#include <QStyleOptionGraphicsItem>
#include <QUrl>
#include <QWebPage>
#include <QWebSettings>

#include <cmath>

namespace vq {

namespace {

const char thumbnailViewName[] = "vqThumbnailTexts";
// On the shared view: what it was set up for, and whether its page loads.
const char thumbnailViewSetupProperty[] = "vqMadeFor";
const char thumbnailViewLoadingProperty[] = "vqLoading";

ThumbnailTextItem::Scope *openThumbnailScope = nullptr;

// What a shared view is set up for: the folders its page may read and the
// title's styles.
QString thumbnailViewSetup(QString *styles)
{
    *styles = openTitle ? openTitle->styles() : QString();
    return titleContentFolders().join(QLatin1Char('\n')) + QLatin1Char('\n') + MainWindow::mathJaxFolder()
        + QLatin1Char('\n') + *styles;
}

// A web view set up as a text item sets up its own: the title's folders and
// the formula renderer's as all it may read, the title's styles as user
// style sheet, a transparent background, its height following the content;
// links are never followed.
QGraphicsWebView *newThumbnailView(QGraphicsScene *scene, const QString &setup, const QString &styles)
{
    auto *view = new QGraphicsWebView;
    view->setParent(scene);
    view->setObjectName(QLatin1String(thumbnailViewName));
    view->setProperty(thumbnailViewSetupProperty, setup);
    view->setProperty(thumbnailViewLoadingProperty, false);
    confineNewPageToTitle(view->page(), {MainWindow::mathJaxFolder()});
    view->setResizesToContents(true);
    view->page()->settings()->setUserStyleSheetUrl(
        QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,") + QString::fromLatin1(styles.toUtf8().toBase64())));
    QPalette transparent = view->palette();
    transparent.setBrush(QPalette::Base, QBrush(QColor(0, 0, 0, 0)));
    view->setPalette(transparent);
    view->page()->setPalette(transparent);
    view->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    QObject::connect(view, &QGraphicsWebView::loadStarted, view,
                     [view] { view->setProperty(thumbnailViewLoadingProperty, true); });
    QObject::connect(view, &QGraphicsWebView::loadFinished, view,
                     [view] { view->setProperty(thumbnailViewLoadingProperty, false); });
    return view;
}

// The scene's shared view for the open title and its styles, made anew when
// either changed.
QGraphicsWebView *thumbnailView(QGraphicsScene *scene)
{
    QString styles;
    const QString setup = thumbnailViewSetup(&styles);
    auto *view = scene->findChild<QGraphicsWebView *>(QLatin1String(thumbnailViewName), Qt::FindDirectChildrenOnly);
    if (view && view->property(thumbnailViewSetupProperty).toString() == setup)
        return view;
    delete view;
    return newThumbnailView(scene, setup, styles);
}

// The scale of a drawing as a text item measures it: the length of a unit
// along the item's x axis.
double thumbnailDrawingScale(const QTransform &transform)
{
    const QPointF unit = transform.map(QPointF(1.0, 0.0)) - transform.map(QPointF(0.0, 0.0));
    return unit.y() == 0.0 ? std::abs(unit.x()) : std::sqrt(unit.x() * unit.x() + unit.y() * unit.y());
}

// The hints a painter has once the given ones are set on it.
QPainter::RenderHints thumbnailPainterHints(QPainter::RenderHints hints)
{
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    painter.setRenderHints(hints, true);
    return painter.renderHints();
}

} // namespace

ThumbnailTextItem::Scope::Scope(QGraphicsScene *scene_, double scale_, QPainter::RenderHints hints_)
    : scene(scene_), scale(scale_), hints(thumbnailPainterHints(hints_))
{
    if (!openThumbnailScope && scene)
        openThumbnailScope = this;
}

ThumbnailTextItem::Scope::~Scope()
{
    if (openThumbnailScope == this)
        openThumbnailScope = nullptr;
}

ThumbnailTextItem *ThumbnailTextItem::create(QGraphicsScene *scene, const FileItem &row)
{
    if (!openThumbnailScope || !scene || openThumbnailScope->scene != scene)
        return nullptr;
    if (!row.script.isEmpty() || row.groupId > 0 || row.angle != 0.0 || row.width < 1
        || TextItem::shownText(row).contains(QLatin1String("math"), Qt::CaseInsensitive))
        return nullptr;
    if (!openThumbnailScope->view)
        openThumbnailScope->view = thumbnailView(scene);
    QGraphicsWebView *view = openThumbnailScope->view;
    view->page()->setPreferredContentsSize(QSize(row.width, 1));
    TextItem::showRowText(view, row);
    // What still loads would be missing from the picture; a text item of its
    // own is waited for.
    if (view->property(thumbnailViewLoadingProperty).toBool())
        return nullptr;
    auto *item = new ThumbnailTextItem(view, row);
    if (!item->drawPicture(openThumbnailScope->scale, openThumbnailScope->hints)) {
        delete item;
        return nullptr;
    }
    return item;
}

ThumbnailTextItem::ThumbnailTextItem(QGraphicsWebView *view_, const FileItem &row_)
    : view(view_), row(row_)
{
    size = view->size().toSize();
    setPos(row.left, row.top);
    setZValue(row.layer);
}

QRectF ThumbnailTextItem::boundingRect() const
{
    return QRectF(QPointF(), QSizeF(size));
}

void ThumbnailTextItem::layOut()
{
    view->page()->setPreferredContentsSize(QSize(row.width, 1));
    TextItem::showRowText(view, row);
}

bool ThumbnailTextItem::drawPicture(double scale, QPainter::RenderHints hints)
{
    const double wide = std::ceil(size.width() * scale);
    const double high = std::ceil(size.height() * scale);
    if (!(wide >= 1.0 && high >= 1.0 && wide <= 32767.0 && high <= 32767.0))
        return false;
    QImage drawn(int(wide), int(high), QImage::Format_ARGB32_Premultiplied);
    if (drawn.isNull())
        return false;
    drawn.fill(QColor(0, 0, 0, 0));
    QPainter painter(&drawn);
    painter.setRenderHints(hints);
    painter.setTransform(QTransform::fromScale(scale, scale));
    QStyleOptionGraphicsItem whole;
    whole.rect = QRect(QPoint(), size);
    whole.exposedRect = whole.rect;
    view->paint(&painter, &whole, nullptr);
    painter.end();
    picture = drawn;
    pictureScale = scale;
    pictureHints = hints;
    return true;
}

void ThumbnailTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const double scale = thumbnailDrawingScale(painter->transform());
    const QSize wanted(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    // Drawn at another scale or with other hints, the text is laid out
    // again for that drawing.
    const bool same = picture.size() == wanted && painter->renderHints() == pictureHints
        && std::abs(scale - pictureScale) <= 1e-12 * scale;
    if (!same) {
        if (!view)
            return;
        layOut();
        if (!drawPicture(scale, painter->renderHints()))
            return;
    }
    const QTransform saved = painter->transform();
    painter->setTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale), true);
    // A turned or sheared drawing would show the picture's pixels as steps.
    const bool smoothForDraw = saved.type() > QTransform::TxScale
        && !painter->testRenderHint(QPainter::SmoothPixmapTransform);
    if (smoothForDraw)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(0, 0, picture);
    if (smoothForDraw)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setTransform(saved);
}

} // namespace vq
