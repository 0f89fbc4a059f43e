// Page thumbnails of 200 generated pages (pictures, shapes and one text item
// each) made off screen the way the page tab makes them, stored in the title
// and scaled to 212 pixels wide, beside the same scenes rendered directly
// with QGraphicsScene::render into a 212-wide image; times per page and
// their ratio.

#include "mainwindow/MainWindow.h"
#include "player/previews/PagePreview.h"
#include "scene/FreeHandView.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include "BenchTiming.h"
#include "BenchTitle.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int benchThumbPages = 200;
const int benchThumbPictures = 4;
const int benchThumbShapes = 6;

// 200 pages of the 1024 x 768 title, each with four pictures (files
// included), six rectangles and ellipses and one text item.
bool benchThumbGenerate(const QString &folder, const QString &path)
{
    const QString connection = QStringLiteral("bench-thumbs");
    if (!benchOpenTitleWithPages(path, connection, benchThumbPages))
        return false;
    if (!QDir().mkpath(folder + QStringLiteral("/images")))
        return false;
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        QSqlQuery item(db);
        if (!item.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, name, left, top, width, "
                                         "height, layer, brush_color, pen_color, pen_width, created_by) "
                                         "values(?, ?, ?, '', 'x', ?, ?, ?, ?, 1, '#ff336699', '#ff000000', 1, "
                                         "'autor');")))
            return false;
        auto add = [&item](int page, const QString &type, const QString &src, int left, int top, int width,
                           int height) {
            item.addBindValue(page);
            item.addBindValue(type);
            item.addBindValue(src);
            item.addBindValue(left);
            item.addBindValue(top);
            item.addBindValue(width);
            item.addBindValue(height);
            return item.exec();
        };
        for (int p = 1; p <= benchThumbPages; ++p) {
            for (int k = 0; k < benchThumbPictures; ++k) {
                const QString file = QStringLiteral("images/p%1_%2.png").arg(p).arg(k);
                QImage picture(320, 240, QImage::Format_RGB32);
                picture.fill(qRgb((p * 37) % 256, (k * 61) % 256, (p * k * 13) % 256));
                if (!picture.save(folder + QLatin1Char('/') + file))
                    return false;
                if (!add(p, QStringLiteral("image"), file, 40 + 240 * k, 60, 220, 165))
                    return false;
            }
            for (int k = 0; k < benchThumbShapes; ++k) {
                if (!add(p, k % 2 ? QStringLiteral("ellipse") : QStringLiteral("rect"), QString(), 60 + 150 * k,
                         320, 120, 90))
                    return false;
            }
            if (!add(p, QStringLiteral("text"),
                     QStringLiteral("<html><body><p>Stránka %1: text pod obrázky</p></body></html>").arg(p), 60, 500,
                     600, 80))
                return false;
        }
    }
    return benchCommitTitle(connection);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    vq::MainWindow::setDocFolder(dir.path(), 0);
    if (!benchThumbGenerate(dir.path(), path)) {
        out << "generating the title failed\n";
        return 1;
    }
    vq::MainWindow::instance();
    auto *title = new vq::VarnelFile(path);
    if (!title->isOpen()) {
        out << "opening the title failed\n";
        return 1;
    }
    vq::openTitle = title;
    const QList<int> pages = title->pageIdsInOrder();
    if (pages.size() != benchThumbPages) {
        out << "the title has " << pages.size() << " pages\n";
        return 1;
    }
    // The page tab's off-screen scene.
    vq::FreeHandView view;
    vq::VarnelScene scene(&view, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    view.setScene(&scene);

    double tabTotal = 0;
    double loadTotal = 0;
    double directTotal = 0;
    int stored = 0;
    int shown = 0;
    for (int pageId : pages) {
        QElapsedTimer timer;
        timer.start();
        vq::loadPageForPreview(&scene, pageId);
        loadTotal += timer.nsecsElapsed() / 1e9;
        bool taken = false;
        const QPixmap thumbnail = vq::renderPagePreview(&scene, pageId, &taken);
        tabTotal += timer.nsecsElapsed() / 1e9;
        if (taken && thumbnail.width() == 212)
            ++stored;
        shown += scene.items().size();

        // The same scene drawn straight into a picture of the same width.
        timer.restart();
        const QRectF page = scene.sceneRect();
        QImage direct(212, vq::PagePreview::pictureHeight(212, pageId), QImage::Format_ARGB32_Premultiplied);
        direct.fill(Qt::white);
        {
            QPainter painter(&direct);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            scene.render(&painter, QRectF(direct.rect()), page, Qt::IgnoreAspectRatio);
        }
        directTotal += timer.nsecsElapsed() / 1e9;
    }
    if (stored != benchThumbPages) {
        out << "only " << stored << " of " << benchThumbPages << " thumbnails were stored\n";
        return 1;
    }
    const double tab = tabTotal / benchThumbPages * 1000;
    const double loading = loadTotal / benchThumbPages * 1000;
    const double direct = directTotal / benchThumbPages * 1000;
    out << "page thumbnails of " << benchThumbPages << " pages (" << shown / benchThumbPages
        << " scene items a page): page tab " << QString::number(tab, 'f', 2) << " ms a page (loading, rendering, "
        << "scaling, storing), QGraphicsScene::render " << QString::number(direct, 'f', 2) << " ms a page, ratio "
        << QString::number(tab / direct, 'f', 2) << "; without the loading " << QString::number(tab - loading, 'f', 2)
        << " ms a page, ratio " << QString::number((tab - loading) / direct, 'f', 2) << "\n";
    return 0;
}
