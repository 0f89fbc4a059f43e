/*
 * Drives the main window's page from outside: page points are turned into screen positions,
 * xdotool sends the pointer and key events there, and the result is read from screenshots or from
 * the title file. As the events arrive through the X server, the senders return before the program
 * has handled them, and the waiting methods poll until the effect shows. Positions hold only while
 * window and view stay put, so turnToPage() comes first to bring the view to a known state.
 */
#include "PageWindowDriver.h"

#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QPixmap>
#include <QScrollBar>

namespace vqtest {

// The limit itself still passes: with tolerance 40, a channel of 200 matches an expected 240 and
// 199 does not. Alpha is not compared.
bool nearColour(QRgb pixel, const QColor &expected, int tolerance)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QString rgbText(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

int largestDifference(const QImage &a, const QImage &b, QPoint *where)
{
    // One more than two channels can differ (255), so pictures of different sizes exceed every
    // tolerance a caller may use.
    if (a.size() != b.size())
        return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))));
            // Only a larger difference replaces the last, so where gets the first such pixel, row
            // by row. For equal pictures it is not written at all.
            if (d > most) {
                most = d;
                if (where)
                    *where = QPoint(x, y);
            }
        }
    }
    return most;
}

bool PageWindowDriver::xdo(const QStringList &args)
{
    return runXdo(args, &lastError);
}

QPoint PageWindowDriver::globalOf(const QPointF &scenePos) const
{
    // mapFromScene() answers in viewport coordinates, so the viewport, not the view with its
    // frame, has to map them to the screen.
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
}

bool PageWindowDriver::click(const QPointF &scenePos)
{
    const QPoint at = globalOf(scenePos);
    // With --sync xdotool waits until the pointer has moved, so the click does not go off at the
    // old place.
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

bool PageWindowDriver::stroke(const QPointF &from, const QPointF &to)
{
    const QPoint start = globalOf(from);
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(start.x()),
              QString::number(start.y())})
        || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    // Steps in between give the program a path of move events, not one jump. From x 100 to 300 the
    // moves go to 110, 120 and so on, the last exactly to 300.
    for (int i = 1; i <= 20; ++i) {
        const QPoint at = globalOf(from + (to - from) * (i / 20.0));
        if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
            return false;
    }
    return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool PageWindowDriver::key(const QString &keys)
{
    // xdotool sends keys to whatever window has the focus, so they wait until this one is active.
    window->raise();
    window->activateWindow();
    if (!waitUntil([this]() { return window->isActiveWindow(); })) {
        lastError = QStringLiteral("the main window did not become active");
        return false;
    }
    return xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

QString PageWindowDriver::waitForColours(const QList<QPair<QPointF, QColor>> &expected)
{
    QString seen;
    const bool all = waitUntil([&]() {
        const QImage shot = rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
        // Each try starts the text anew, so a failure reports the last screenshot only.
        seen.clear();
        bool ok = !shot.isNull();
        for (const auto &point : expected) {
            const QPoint at = globalOf(point.first);
            // A point outside the screenshot is reported as (1, 2, 3).
            const QRgb pixel = shot.valid(at) ? shot.pixel(at) : qRgb(1, 2, 3);
            if (!nearColour(pixel, point.second)) {
                ok = false;
                seen += QStringLiteral("at (%1, %2) %3 instead of %4; ")
                            .arg(point.first.x())
                            .arg(point.first.y())
                            .arg(rgbText(pixel), rgbText(point.second.rgb()));
            }
        }
        return ok;
    });
    return all ? QString() : seen;
}

bool PageWindowDriver::turnToPage(int ord)
{
    // Without an open title the id is -1, which fails in the same way as an ord without a page.
    const int id = vq::openTitle ? vq::openTitle->pageIdByOrd(ord) : -1;
    if (id <= 0) {
        lastError = QStringLiteral("no page %1").arg(ord);
        return false;
    }
    // A page that is both active and on the scene is not turned to again.
    if (vq::openTitle->activePageId() != id || window->varnelScene()->pageId() != id) {
        vq::openTitle->setActivePage(id);
        vq::openTitle->showActPage();
    }
    if (!waitUntil([&]() { return window->varnelScene() && window->varnelScene()->pageId() == id; })) {
        lastError = waitFailure("the page shown", QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
        return false;
    }
    // Zoom and scroll position left by an earlier step would move every page point on the screen,
    // so both are set afresh.
    vq::VarnelView *view = window->view();
    view->setTransform(QTransform());
    view->centerOn(QPointF(400, 300));
    QString seen;
    // The screen position of page point (0, 0) stands for the whole view: once it rests,
    // globalOf() gives lasting results for other points too.
    if (!waitSteady([&]() {
            const QPoint p = globalOf(QPointF(0, 0));
            return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        }, &seen)) {
        lastError = waitFailure("the view settled", seen);
        return false;
    }
    return true;
}

// seen holds the last polled state, so that after a timeout the caller can tell what the title
// still reported.
bool PageWindowDriver::savedAfterKeys(QString *seen)
{
    return waitUntil([&]() {
        *seen = QStringLiteral("modified %1").arg(vq::openTitle->isModified());
        return vq::openTitle->isModified() == 0;
    });
}

int PageWindowDriver::itemOfType(const QString &type) const
{
    // The qualified name picks the type member of FileItem, whatever else the item class calls
    // type.
    for (vq::GraphicsFileItem *item : window->fileItems())
        if (item->FileItem::type == type)
            return item->id;
    return -1;
}

QImage PageWindowDriver::storedPreview(int pageId) const
{
    // Read by the sqlite3 tool from the file, so this shows what was committed and not what the
    // program still holds.
    const CliResult row =
        sqliteCli(titlePath, QStringLiteral("select pixmap from page_previews where page_id = %1;").arg(pageId));
    return QImage::fromData(vq::VarnelFile::previewBytes(row.out.trimmed().toLatin1())).convertToFormat(QImage::Format_RGB32);
}

QImage PageWindowDriver::currentPagePicture()
{
    // Selection marks would otherwise be drawn into the picture. The scene stays unselected
    // afterwards.
    window->varnelScene()->clearSelection();
    const QImage whole = window->varnelScene()->renderToPixmap().toImage();
    // The height follows the width: a page of 800 by 600 becomes 212 by 159. qMax keeps an empty
    // picture from dividing by zero.
    return whole
        .scaled(212, whole.height() * 212 / qMax(1, whole.width()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace vqtest
