// The picture of a jump's target page that stands in for the tool tip while
// the pointer rests on the jump.
#include "scene/FreeHandScene.h"

#include "items/WebItem.h"
#include "net/NetUtils.h"
#include "titledb/CachedPixmap.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"

#include <QGraphicsSceneHelpEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolTip>

namespace vq {

namespace {

// The built-in picture of the template of the first exercise among the
// page's web items that has one.
QPixmap exerciseTemplatePicture(int pageId)
{
    // Goes through the page's web items and skips those without a resolved file, a template name
    // or a picture, so a later item can still supply one.
    const QList<FileItem> rows = VarnelFile::readItems(-1, pageId, itemkind::web);
    for (const FileItem &row : rows) {
        QString relative = row.src;
        const bool home = NetUtils::isItemFileInHome(row.home, relative, row.createdBy);
        // The row's src names a file of the title; it is looked at only
        // inside the title's folder.
        QString page = resolveInside(titlecontext::docFolderPath(home), row.src);
        if (page.isEmpty())
            continue;
        const QString name = WebItem::exerciseTemplateName(page);
        if (name.isEmpty())
            continue;
        const QPixmap picture =
            cachedPixmap(QStringLiteral(":/prev/resources/images/prev_") + name + QStringLiteral(".png"));
        if (!picture.isNull())
            return picture;
    }
    return QPixmap();
}

} // namespace

void FreeHandScene::setPreviewTarget(int itemId, int ord)
{
    previewItemId = itemId;
    previewOrd = ord;
}

void FreeHandScene::clearPreviewTarget(int itemId)
{
    // Only the item that holds the target may clear it. If the pointer went from jump 5 to jump 7
    // and 7 was set first, the late call for 5 leaves it alone.
    if (itemId != previewItemId)
        return;
    previewItemId = -1;
    previewOrd = -1;
    if (previewPopup)
        previewPopup->deleteLater();
    // deleteLater waits for the event loop, so the pointer is cleared now and a new preview can
    // open meanwhile.
    previewPopup.clear();
}

QLabel *FreeHandScene::previewPopupLabel() const
{
    return previewPopup.data();
}

// Tries the category's picture, the stored preview and, for a page with a non-zero pageExc, the
// template's picture. A null pixmap makes helpEvent show the ordinary tool tip.
QPixmap FreeHandScene::jumpPreviewPicture(int ord)
{
    if (!openTitle || ord < 0)
        return QPixmap();
    const int pageId = openTitle->pageIdByOrd(ord);
    if (pageId < 0)
        return QPixmap();
    if (const QString *category = openTitle->pageCategoryPreview(pageId)) {
        const QPixmap picture = cachedPixmap(*category);
        if (!picture.isNull())
            return picture;
    }
    const QPixmap stored = VarnelFile::getPagePreview(pageId);
    if (!stored.isNull())
        return stored;
    if (openTitle->pageExc(pageId) != 0)
        return exerciseTemplatePicture(pageId);
    return QPixmap();
}

QPoint FreeHandScene::previewPopupPosition(const QPoint &p, const QSize &size)
{
    // A point off every screen places the preview on the primary one.
    const QScreen *screen = QGuiApplication::screenAt(p);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return previewPopupPosition(p, size, screen ? screen->availableGeometry() : QRect());
}

// Prefers right of and below the point and flips an axis only if the other side has room. On a
// 1920 by 1080 area, a 200 by 100 preview at (1900, 1000) moves to (1701, 885). Where neither side
// fits, the preferred place stays.
QPoint FreeHandScene::previewPopupPosition(const QPoint &p, const QSize &size, const QRect &available)
{
    int x = p.x();
    // QRect's right and bottom are the last pixel inside, hence the added 1.
    if (p.x() + size.width() - 1 >= available.right() + 1) {
        const int left = p.x() - size.width() + 1;
        if (left >= available.left())
            x = left;
    }
    int y = p.y() + 16;
    if (!(p.y() + size.height() + 15 < available.bottom() + 1)) {
        const int above = p.y() - size.height() - 15;
        if (above >= available.top())
            y = above;
    }
    return QPoint(x, y);
}

void FreeHandScene::helpEvent(QGraphicsSceneHelpEvent *event)
{
    // An open preview stays as it is until clearPreviewTarget removes it.
    if (previewPopup)
        return;
    const QPixmap picture = jumpPreviewPicture(previewOrd);
    if (picture.isNull()) {
        QGraphicsScene::helpEvent(event);
        return;
    }
    // An empty text hides a tool tip that is still showing, so it doesn't stand beside the
    // preview.
    QToolTip::showText(QPoint(0, 0), QString());
    const QPixmap shown =
        picture.scaled(previewPopupSide, previewPopupSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    previewPopup = new QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    previewPopup->setAttribute(Qt::WA_TranslucentBackground);
    previewPopup->setPixmap(shown);
    previewPopup->resize(shown.size());
    previewPopup->move(previewPopupPosition(event->screenPos(), shown.size()));
    previewPopup->show();
    event->accept();
}

} // namespace vq
