#include "DemoTitle.h"

#include "mainwindow/MainWindow.h"
#include "player/previews/PagePreview.h"
#include "scene/FreeHandView.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FileItemCache.h"
#include "titledb/SqlText.h"
#include "titledb/SyncId.h"
#include "titledb/VarnelFile.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "util/ImageImport.h"
#include "util/ResourceZip.h"
#include "titledb/TitleContext.h"

#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QLineEdit>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QStringList>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtMath>

#include <climits>
#include <memory>
#include <vector>

namespace demotitle {

namespace {

QString colourText(QRgb rgb)
{
    return QColor(rgb).name(QColor::HexArgb);
}

// A row as the program's insert actions start it: layer 112, pen 1 solid,
// snapping "2" / "1", open move limits, visible.
vq::FileItem baseRow(const QString &type, const QRect &box)
{
    vq::FileItem row;
    row.FileItem::type = type;
    row.left = box.x();
    row.top = box.y();
    row.width = box.width();
    row.height = box.height();
    row.layer = 112;
    row.penWidth = 1;
    row.penStyle = 1;
    row.snapAccept = QStringLiteral("2");
    row.snapRevoke = QStringLiteral("1");
    row.leftLimit = INT_MIN;
    row.topLimit = INT_MIN;
    row.rightLimit = INT_MAX;
    row.bottomLimit = INT_MAX;
    row.visible = true;
    return row;
}

vq::FileItem shapeRow(const QString &type, const QRect &box, const QString &name, QRgb fill, QRgb pen,
                      int penWidth)
{
    vq::FileItem row = baseRow(type, box);
    row.name = name;
    row.brushColor = colourText(fill);
    row.penColor = colourText(pen);
    row.penWidth = penWidth;
    return row;
}

QString pointsText(const QPolygonF &points)
{
    QStringList parts;
    for (const QPointF &p : points)
        parts << QStringLiteral("%1,%2").arg(qRound(p.x())).arg(qRound(p.y()));
    return parts.join(QLatin1Char(';'));
}

QPolygonF starPoints(const QPointF &centre, double outer, double inner, int spikes)
{
    QPolygonF points;
    for (int i = 0; i < spikes * 2; ++i) {
        const double radius = (i % 2) ? inner : outer;
        const double angle = -M_PI / 2 + i * M_PI / spikes;
        points << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    return points;
}

// The animals of the demo exercise and the container each belongs to.
struct DemoAnimal
{
    const char *name;   // UTF-8
    int container;      // 1 "Ve vodě", 2 "Na souši"
};

constexpr DemoAnimal demoAnimals[] = {{"Ryba", 1}, {"Liška", 2}, {"Rak", 1}, {"Zajíc", 2}};

// The sorting exercise of the seventh page, through the template-8
// configurator as an author fills it in: two containers side by side below
// the task, the animals in a row beneath them. An animal is picked with a
// click and put with a click (as on a whiteboard); its own container
// swallows it (type A). False when the configurator did not write it.
bool writeDemoExercise(const QDir &folder)
{
    if (vq::MainWindow::unpackHtml5Exercise(folder.filePath(QLatin1String("tmpl8.html"))) != 1)
        return false;
    vq::Tmpl8Dialog dialog(folder, QStringLiteral("tmpl8.html"), nullptr);
    dialog.hdrText->setText(QStringLiteral("Zvířata"));
    dialog.todoText->setText(QStringLiteral("Roztřiď [b]zvířata[/b] podle toho, kde žijí."));
    dialog.contMode->setCurrentIndex(0);
    dialog.selMode->setCurrentIndex(1);
    dialog.showDropArea->setCurrentIndex(0);
    const QFont font(QStringLiteral("Arial"), 22);
    const QStringList places{QStringLiteral("Ve vodě"), QStringLiteral("Na souši")};
    const QList<QRgb> placeColours{qRgb(0xc8, 0xe4, 0xff), qRgb(0xd6, 0xf2, 0xc8)};
    for (int i = 0; i < places.size(); ++i) {
        dialog.addCont->click();
        vq::Tmpl8Row *row = dialog.containersModel()->rows().at(i);
        row->textEdit->setText(places.at(i));
        row->setColor(QColor(placeColours.at(i)));
        row->font = font;
        row->left = 40 + i * 420;
        row->top = 150;
        row->right = row->left + 379;
        row->bottom = 469;
    }
    const int animals = int(sizeof(demoAnimals) / sizeof(demoAnimals[0]));
    for (int i = 0; i < animals; ++i) {
        dialog.addItem->click();
        vq::Tmpl8Row *row = dialog.itemsTableModel()->rows().at(i);
        row->textEdit->setText(QString::fromUtf8(demoAnimals[i].name));
        row->containerCombo->setCurrentIndex(demoAnimals[i].container - 1);
        row->setColor(QColor(qRgb(0xff, 0xf0, 0xa8)));
        row->font = font;
        row->left = 40 + i * 205;
        row->top = 530;
        row->right = row->left + 179;
        row->bottom = row->top + 79;
    }
    dialog.saveButton->click();
    return dialog.result() == QDialog::Accepted;
}

// --- the pictures, drawn here and brought into the title like any picture

QImage transparentCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage sunPicture()
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(0x5d, 0xa9, 0xf0));
    sky.setColorAt(1, QColor(0xb7, 0xe0, 0xff));
    p.fillRect(image.rect(), sky);
    p.setPen(QPen(QColor(0xff, 0xb3, 0x00), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        p.drawLine(QPointF(100 + 52 * qCos(a), 100 + 52 * qSin(a)),
                   QPointF(100 + 84 * qCos(a), 100 + 84 * qSin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd5, 0x1f));
    p.drawEllipse(QPointF(100, 100), 42, 42);
    return image;
}

QImage housePicture()
{
    QImage image = transparentCanvas(220, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe0, 0x7a, 0x3a));
    p.drawRect(30, 90, 160, 105);
    p.setBrush(QColor(0x8b, 0x2d, 0x1f));
    p.drawPolygon(QPolygonF({QPointF(15, 95), QPointF(110, 10), QPointF(205, 95)}));
    p.setBrush(QColor(0xff, 0xff, 0xf0));
    p.drawRect(55, 115, 40, 35);
    p.setBrush(QColor(0x6b, 0x43, 0x20));
    p.drawRect(125, 125, 40, 70);
    return image;
}

QImage treePicture()
{
    QImage image = transparentCanvas(160, 220);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7a, 0x4a, 0x22));
    p.drawRect(68, 130, 24, 88);
    p.setBrush(QColor(0x2e, 0x8b, 0x3a));
    p.drawEllipse(QPointF(80, 80), 70, 70);
    p.setBrush(QColor(0xe0, 0x20, 0x30));
    for (const QPointF &apple : {QPointF(55, 60), QPointF(105, 75), QPointF(75, 110)})
        p.drawEllipse(apple, 8, 8);
    return image;
}

QImage fishPicture()
{
    QImage image = transparentCanvas(200, 120);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0x8c, 0x1a));
    p.drawEllipse(QRectF(40, 20, 140, 80));
    p.drawPolygon(QPolygonF({QPointF(50, 60), QPointF(5, 20), QPointF(5, 100)}));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(150, 50), 10, 10);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(153, 50), 5, 5);
    return image;
}

// Four seconds of a moving ball and a tone, as WebM (VP8 and Vorbis); false
// when the tool is missing or fails.
bool makeDemoVideo(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (tool.isEmpty())
        return false;
    QProcess gst;
    gst.start(tool, {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("pattern=ball"),
                     QStringLiteral("num-buffers=120"), QStringLiteral("!"),
                     QStringLiteral("video/x-raw,width=480,height=360,framerate=30/1"), QStringLiteral("!"),
                     QStringLiteral("vp8enc"), QStringLiteral("!"), QStringLiteral("mux."),
                     QStringLiteral("audiotestsrc"), QStringLiteral("wave=sine"), QStringLiteral("freq=440"),
                     QStringLiteral("samplesperbuffer=441"), QStringLiteral("num-buffers=400"), QStringLiteral("!"),
                     QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("vorbisenc"),
                     QStringLiteral("!"), QStringLiteral("mux."), QStringLiteral("webmmux"),
                     QStringLiteral("name=mux"), QStringLiteral("!"), QStringLiteral("filesink"),
                     QStringLiteral("location=") + path});
    if (!gst.waitForFinished(120000)) {
        gst.kill();
        gst.waitForFinished();
        return false;
    }
    return gst.exitStatus() == QProcess::NormalExit && gst.exitCode() == 0 && QFileInfo(path).size() > 0;
}

// Everything the maker writes, with the title open.
class DemoWriter
{
public:
    DemoWriter(vq::VarnelFile &title, const QString &folder) : title(title), folder(folder) {}

    bool write(QString &error);

private:
    int addPage(int ord, const QString &name);
    bool nameFirstPage(int pageId, const QString &name);
    QString picture(const QString &name, const QImage &image);
    bool panel(int pageId, QRgb colour);
    bool shape(int id, const char *what);
    bool renderPreviews(const int (&pageIds)[pageCount]);
    bool fail(const QString &text);

    vq::VarnelFile &title;
    QString folder;
    QString failure;
};

namespace {

// The program folder whose "../mathjax" holds a MathJax copy for the
// formula's preview: that of the stage the title goes into
// (STAGE/documents/NAME/NAME.vq, the program in STAGE/bin), else that of the
// build this tool is part of (BUILD/tools/make-demo-title, BUILD/mathjax);
// empty when neither has one.
QString demoMathJaxProgramFolder(const QString &titleFolder)
{
    const QStringList bases{QDir(titleFolder).absoluteFilePath(QStringLiteral("../..")),
                            QCoreApplication::applicationDirPath() + QStringLiteral("/../..")};
    for (const QString &base : bases) {
        if (QFileInfo::exists(QDir::cleanPath(base + QStringLiteral("/mathjax/MathJax.js"))))
            return QDir::cleanPath(base + QStringLiteral("/bin"));
    }
    return QString();
}

// A page loaded off the screen for its preview, in a scene of its own.
struct PreviewPage
{
    std::unique_ptr<vq::FreeHandView> view;
    vq::VarnelScene *scene = nullptr; // the view's child
    QPixmap picture;
    bool waiting = false;
};

// Drawn as the program's preview maker draws a page: the whole page at the
// preview's size.
void drawPreview(PreviewPage &page, int pageId)
{
    page.picture = page.scene->renderPageScaled(212, vq::PagePreview::pictureHeight(212, pageId));
}

// How long the pages may take to be finished, all together.
constexpr int previewSettleMs = 60000;

// The page previews, made as the program's preview maker makes them: each
// page is drawn once it is finished, its web views quiet for a while and
// its video opened. The maker takes one page after the other; here every
// page has a scene of its own and all of them load at the start, so their
// waits run side by side. A page not finished in time gets no preview (a
// loading veil is no picture of the page): the program makes it when the
// page is first shown. The previews go into the title in page order. False
// when a drawn preview could not be stored.
bool makePagePreviews(const int (&pageIds)[pageCount], QStringList &unfinished)
{
    std::vector<PreviewPage> pages(pageCount);
    QEventLoop loop;
    for (int i = 0; i < pageCount; ++i) {
        PreviewPage &page = pages[i];
        page.view.reset(new vq::FreeHandView);
        page.scene = new vq::VarnelScene(page.view.get(), 1000, 800, nullptr, nullptr, 0, QString(), 50);
        page.view->setScene(page.scene);
        vq::loadPageForPreview(page.scene, pageIds[i]);
        QObject::connect(page.scene, &vq::VarnelScene::webViewsDone, &loop, [&, i]() { pages[i].waiting = false; });
        page.waiting = page.scene->waitForWebViews();
    }
    // A video tells nobody when it has opened: the pages are looked at.
    QElapsedTimer clock;
    clock.start();
    const auto drawFinished = [&]() {
        bool allDrawn = true;
        for (int i = 0; i < pageCount; ++i) {
            PreviewPage &page = pages[i];
            if (!page.picture.isNull())
                continue;
            if (!page.waiting && page.scene->isPageSettled())
                drawPreview(page, pageIds[i]);
            allDrawn = allDrawn && !page.picture.isNull();
        }
        if (allDrawn || clock.elapsed() >= previewSettleMs)
            loop.quit();
        return allDrawn;
    };
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &loop, drawFinished);
    if (!drawFinished()) {
        poll.start();
        loop.exec();
        poll.stop();
    }
    bool ok = true;
    for (int i = 0; i < pageCount; ++i) {
        pages[i].scene->stopWaitingForWebViews();
        if (pages[i].picture.isNull())
            unfinished << QString::number(i + 1);
        else if (!vq::openTitle->setPagePreview(pageIds[i], pages[i].picture))
            ok = false;
    }
    // The scenes go with their views, and with them the pages' items and
    // the helper files that their web views put beside the pages.
    pages.clear();
    return ok;
}

} // namespace

bool DemoWriter::renderPreviews(const int (&pageIds)[pageCount])
{
    // The page loader finds the pictures in the title's folder and the pages
    // in the title's cache.
    const QString previousFolder = vq::titlecontext::docFolder();
    const int previousHomeMode = vq::titlecontext::homeMode;
    vq::titlecontext::setDocFolder(folder, 0);
    title.reloadPageCache();
    // The page items reach the program's window while they load: it is
    // there before the first page, not made halfway by one of its items.
    vq::MainWindow *window = vq::MainWindow::instance();
    // The formula is set by a MathJax copy on disk; without one nothing is
    // fetched and the preview shows the formula unset.
    const QString previousAppFolder = vq::titlecontext::appFolder;
    const QString programFolder = demoMathJaxProgramFolder(folder);
    if (programFolder.isEmpty()) {
        window->mathJaxState = 2;
        QTextStream(stderr) << "make-demo-title: no MathJax copy beside the stage or the build "
                               "(package libjs-mathjax): the formula's preview stays unset\n";
    } else {
        vq::titlecontext::appFolder = programFolder;
    }
    QStringList unfinished;
    const bool made = makePagePreviews(pageIds, unfinished);
    vq::titlecontext::appFolder = previousAppFolder;
    vq::titlecontext::setDocFolder(previousFolder, previousHomeMode);
    if (!unfinished.isEmpty())
        QTextStream(stderr) << "make-demo-title: pages " << unfinished.join(QStringLiteral(", "))
                            << " were not finished in time and have no preview; the program makes it\n";
    for (int i = 0; made && i < pageCount; ++i) {
        if (!unfinished.contains(QString::number(i + 1)) && vq::VarnelFile::getPagePreview(pageIds[i]).isNull())
            return fail(QStringLiteral("Náhled stránky %1 se nepodařilo vytvořit.").arg(i + 1));
    }
    return made || fail(QStringLiteral("Náhledy stránek se nepodařilo vytvořit."));
}

bool DemoWriter::fail(const QString &text)
{
    if (failure.isEmpty())
        failure = text;
    return false;
}

bool DemoWriter::shape(int id, const char *what)
{
    if (id > 0)
        return true;
    return fail(QStringLiteral("Řádek „%1“ se nepodařilo zapsat: %2")
                    .arg(QString::fromUtf8(what), title.lastError().text()));
}

// The first page is made with the title; it only gets its name.
bool DemoWriter::nameFirstPage(int pageId, const QString &name)
{
    QSqlQuery query(*title.database);
    query.prepare(QStringLiteral("update pages set name = ? where id = ?;"));
    query.addBindValue(vq::sqlTextValue(name));
    query.addBindValue(pageId);
    if (!query.exec())
        return fail(QStringLiteral("Stránku 1 se nepodařilo pojmenovat: ") + query.lastError().text());
    title.setUnsaved(pageId);
    return true;
}

int DemoWriter::addPage(int ord, const QString &name)
{
    QSqlQuery query(*title.database);
    query.prepare(QStringLiteral("insert into pages(doc_id, ord, name, scale, sync_id) values(?, ?, ?, ?, ?);"));
    query.addBindValue(title.documentId > 0 ? title.documentId : 1);
    query.addBindValue(ord);
    query.addBindValue(vq::sqlTextValue(name));
    query.addBindValue(vq::sqlTextValue(QString()));
    query.addBindValue(vq::syncIdValue(QByteArray()));
    if (!query.exec()) {
        fail(QStringLiteral("Stránku %1 se nepodařilo přidat: %2").arg(ord).arg(query.lastError().text()));
        return 0;
    }
    title.setUnsaved(-1);
    return query.lastInsertId().toInt();
}

// The picture is written as PNG into images/user_images under a safe name;
// the row's src is relative to the title folder.
QString DemoWriter::picture(const QString &name, const QImage &image)
{
    const QDir userImages(folder + QStringLiteral("/images/user_images"));
    if (!QDir().mkpath(userImages.absolutePath())) {
        fail(QStringLiteral("Složku %1 se nepodařilo vytvořit.").arg(userImages.absolutePath()));
        return QString();
    }
    const QString stored = vq::saveImageToFolder(name, image, userImages);
    if (stored.isEmpty()) {
        fail(QStringLiteral("Obrázek %1 se nepodařilo uložit.").arg(name));
        return QString();
    }
    // Its low-resolution copy beside it, as a title brought in whole has
    // it: the program reads it for small views instead of asking the
    // documents server for it.
    const QString relative = QStringLiteral("images/user_images/") + QFileInfo(stored).fileName();
    const QImage small = image.scaled(qMax(1, image.width() / 2), qMax(1, image.height() / 2),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QSaveFile lowRes(folder + QLatin1Char('/') + vq::lowResName(relative));
    if (!lowRes.open(QIODevice::WriteOnly) || !small.save(&lowRes, "PNG") || !lowRes.commit()) {
        fail(QStringLiteral("Obrázek %1 se nepodařilo uložit.").arg(vq::lowResName(relative)));
        return QString();
    }
    return relative;
}

// A locked panel over the whole page, under everything else.
bool DemoWriter::panel(int pageId, QRgb colour)
{
    vq::FileItem row = shapeRow(QStringLiteral("rect"), QRect(0, 0, pageWidth, pageHeight),
                                QStringLiteral("Pozadí"), colour, colour, 0);
    row.layer = 55;
    row.lock();
    return shape(title.insertRectRow(row, pageId), "pozadí");
}

bool DemoWriter::write(QString &error)
{
    auto picRow = [](const QRect &box, const QString &src, const QString &name) {
        vq::FileItem row = baseRow(QStringLiteral("image"), box);
        row.src = src;
        row.name = name;
        row.keepAspectRatio = true;
        return row;
    };

    int pageIds[pageCount] = {};
    pageIds[0] = title.activePageId();
    if (pageIds[0] <= 0) {
        error = QStringLiteral("Titul nemá první stránku.");
        return false;
    }
    bool ok = nameFirstPage(pageIds[0], QString::fromUtf8(pages[0].name));
    for (int i = 1; ok && i < pageCount; ++i) {
        pageIds[i] = addPage(i + 1, QString::fromUtf8(pages[i].name));
        ok = pageIds[i] > 0;
    }
    for (int i = 0; ok && i < pageCount; ++i)
        ok = panel(pageIds[i], pages[i].panel);

    const QString sun = ok ? picture(QStringLiteral("slunce.png"), sunPicture()) : QString();
    const QString house = ok ? picture(QStringLiteral("domek.png"), housePicture()) : QString();
    const QString tree = ok ? picture(QStringLiteral("strom.png"), treePicture()) : QString();
    const QString fish = ok ? picture(QStringLiteral("ryba.png"), fishPicture()) : QString();
    ok = ok && !sun.isEmpty() && !house.isEmpty() && !tree.isEmpty() && !fish.isEmpty();

    if (ok) {
        // 1: a rectangle to move, a picture, an ellipse and a triangle.
        const int p = pageIds[0];
        ok = shape(title.insertRectRow(shapeRow(QStringLiteral("rect"), firstPageRect(),
                                                QStringLiteral("Červený obdélník"), firstPageRectColour,
                                                qRgb(0x80, 0x10, 0x10), 2), p), "obdélník")
             && shape(title.insertRectRow(shapeRow(QStringLiteral("rect"), QRect(340, 90, 160, 140),
                                                   QStringLiteral("Modrý obdélník"), qRgb(0x30, 0x60, 0xd0),
                                                   qRgb(0x10, 0x20, 0x60), 2), p), "obdélník")
             && shape(title.insertImageRow(picRow(QRect(540, 60, 200, 200), sun, QStringLiteral("Slunce")), p),
                      "slunce")
             && shape(title.insertEllipseRow(shapeRow(QStringLiteral("ellipse"), QRect(90, 320, 220, 160),
                                                      QStringLiteral("Zelená elipsa"), qRgb(0x40, 0xb0, 0x40),
                                                      qRgb(0x10, 0x50, 0x10), 2), p), "elipsa");
        vq::FileItem triangle = shapeRow(QStringLiteral("poly"), QRect(), QStringLiteral("Trojúhelník"),
                                         qRgb(0xff, 0x99, 0x33), qRgb(0x80, 0x40, 0x00), 2);
        triangle.region = pointsText(QPolygonF({QPointF(420, 500), QPointF(560, 310), QPointF(700, 500)}));
        ok = ok && shape(title.insertPolyRow(triangle, p), "trojúhelník");
    }
    if (ok) {
        // 2: shapes.
        const int p = pageIds[1];
        vq::FileItem star = shapeRow(QStringLiteral("poly"), QRect(), QStringLiteral("Hvězda"),
                                     qRgb(0xff, 0xd0, 0x20), qRgb(0x90, 0x60, 0x00), 2);
        star.region = pointsText(starPoints(QPointF(600, 170), 110, 45, 5));
        vq::FileItem line = shapeRow(QStringLiteral("line"), QRect(80, 520, 640, -60), QStringLiteral("Čára"),
                                     qRgb(0x20, 0x20, 0x20), qRgb(0x20, 0x20, 0x20), 6);
        ok = shape(title.insertRectRow(shapeRow(QStringLiteral("rect"), QRect(70, 70, 250, 160),
                                                QStringLiteral("Fialový obdélník"), qRgb(0x90, 0x40, 0xc0),
                                                qRgb(0x40, 0x10, 0x60), 3), p), "obdélník")
             && shape(title.insertEllipseRow(shapeRow(QStringLiteral("ellipse"), QRect(90, 280, 180, 180),
                                                      QStringLiteral("Kruh"), qRgb(0xe0, 0x30, 0x70),
                                                      qRgb(0x60, 0x10, 0x30), 3), p), "kruh")
             && shape(title.insertEllipseRow(shapeRow(QStringLiteral("ellipse"), QRect(330, 300, 260, 120),
                                                      QStringLiteral("Ovál"), qRgb(0x20, 0xa0, 0xa0),
                                                      qRgb(0x00, 0x50, 0x50), 3), p), "ovál")
             && shape(title.insertPolyRow(star, p), "hvězda") && shape(title.insertLineRow(line, p), "čára");
    }
    if (ok) {
        // 3: pictures, gathered in an album: the media tab lists a picture
        // shown full on its page only when it belongs to one ("Jen ikony" is
        // on at start), and the album tab then has an album to show.
        const int p = pageIds[2];
        const QList<int> members{
            title.insertImageRow(picRow(QRect(60, 200, 220, 200), house, QStringLiteral("Domek")), p),
            title.insertImageRow(picRow(QRect(320, 160, 160, 220), tree, QStringLiteral("Strom")), p),
            title.insertImageRow(picRow(QRect(540, 60, 200, 200), sun, QStringLiteral("Slunce")), p),
            title.insertImageRow(picRow(QRect(540, 420, 200, 120), fish, QStringLiteral("Ryba")), p)};
        for (int i = 0; ok && i < members.size(); ++i)
            ok = shape(members.at(i), "obrázek");
        if (ok && title.createAlbum(members, QStringLiteral("Obrázky")) < 1)
            ok = fail(QStringLiteral("Album se nepodařilo založit: ") + title.lastError().text());
    }
    if (ok) {
        // 4: a little of everything.
        const int p = pageIds[3];
        vq::FileItem roof = shapeRow(QStringLiteral("poly"), QRect(), QStringLiteral("Střecha"),
                                     qRgb(0x8b, 0x2d, 0x1f), qRgb(0x40, 0x10, 0x08), 2);
        roof.region = pointsText(QPolygonF({QPointF(90, 250), QPointF(220, 130), QPointF(350, 250)}));
        ok = shape(title.insertRectRow(shapeRow(QStringLiteral("rect"), QRect(110, 250, 220, 170),
                                                QStringLiteral("Zeď"), qRgb(0xf0, 0xc0, 0x80),
                                                qRgb(0x70, 0x50, 0x20), 2), p), "zeď")
             && shape(title.insertPolyRow(roof, p), "střecha")
             && shape(title.insertImageRow(picRow(QRect(420, 200, 160, 220), tree, QStringLiteral("Strom")), p),
                      "strom")
             && shape(title.insertEllipseRow(shapeRow(QStringLiteral("ellipse"), QRect(600, 60, 140, 140),
                                                      QStringLiteral("Měsíc"), qRgb(0xfa, 0xfa, 0xd2),
                                                      qRgb(0x90, 0x90, 0x60), 2), p), "měsíc")
             && shape(title.insertLineRow(shapeRow(QStringLiteral("line"), QRect(40, 440, 720, 0),
                                                   QStringLiteral("Zem"), qRgb(0x30, 0x70, 0x20),
                                                   qRgb(0x30, 0x70, 0x20), 8), p), "zem");
    }
    if (ok) {
        // 5: a formatted text in the title's styles and a formula.
        const int p = pageIds[4];
        title.setDocumentStyles(QStringLiteral(".zvyrazneni { color: #c02020; font-weight: bold; }\n"
                                               ".poznamka { color: #205080; font-style: italic; }\n"));
        vq::FileItem text = baseRow(QStringLiteral("text"), QRect(80, 80, 600, 160));
        text.name = QStringLiteral("Text");
        text.src = QStringLiteral(
            "<html><head></head><body><p style=\"font-size: 20pt;\">Text titulu umí <b>tučné</b>, "
            "<i>kurzívu</i> a <span class=\"zvyrazneni\">styly titulu</span>.</p>"
            "<p class=\"poznamka\" style=\"font-size: 14pt;\">Klepnutím se otevře jeho detail.</p></body></html>");
        vq::FileItem formula = baseRow(QStringLiteral("text"), QRect(80, 320, 600, 120));
        formula.name = QStringLiteral("Vzorec");
        formula.src = QStringLiteral(
            "<html><head></head><body><p style=\"font-size: 20pt;\">Vzorec: "
            "<math><mi>x</mi><mo>=</mo><mfrac><mrow><mo>-</mo><mi>b</mi><mo>&#xB1;</mo><msqrt><msup><mi>b</mi>"
            "<mn>2</mn></msup><mo>-</mo><mn>4</mn><mi>a</mi><mi>c</mi></msqrt></mrow><mrow><mn>2</mn><mi>a</mi>"
            "</mrow></mfrac></math></p></body></html>");
        ok = shape(title.insertTextRow(text, p), "text") && shape(title.insertTextRow(formula, p), "vzorec");
    }
    if (ok && makeDemoVideo(folder + QLatin1Char('/') + QLatin1String(demoVideo))) {
        // 6: a video with two chapters.
        QFile chapters(folder + QStringLiteral("/video/ukazka.vtt"));
        if (chapters.open(QIODevice::WriteOnly))
            chapters.write("WEBVTT\n\n00:00.000 --> 00:02.000\nZa\xc4\x8d\xc3\xa1tek\n\n"
                           "00:02.000 --> 00:04.000\nKonec\n");
        vq::FileItem video = baseRow(QStringLiteral("video2"), demoVideoRect());
        video.src = QLatin1String(demoVideo);
        video.name = QStringLiteral("Ukázkové video");
        ok = shape(title.insertVideoRow(video, pageIds[5]), "video");
    }
    if (ok) {
        // 7: a sorting exercise, made by the program's own configurator:
        // its player is unpacked and its file written as an author's is.
        const QString exerciseFolder = folder + QStringLiteral("/swf/cviceni");
        ok = QDir().mkpath(exerciseFolder) && writeDemoExercise(QDir(exerciseFolder));
        vq::FileItem exercise = baseRow(QStringLiteral("web"), demoExerciseRect());
        exercise.src = QLatin1String(demoExercise);
        exercise.script = QStringLiteral("jquery.js");
        exercise.name = QStringLiteral("Třídění");
        ok = ok && shape(title.insertWebRow(exercise, pageIds[6]), "cvičení");
        if (!ok && failure.isEmpty())
            failure = QStringLiteral("Cvičení se nepodařilo vložit.");
    }
    if (ok) {
        // 8: a question with a radio button left of each answer text.
        const int p = pageIds[7];
        vq::FileItem question = baseRow(QStringLiteral("text"), QRect(80, 70, 640, 80));
        question.name = QStringLiteral("Otázka");
        question.src = QStringLiteral("<html><head></head><body><p style=\"font-size: 20pt;\">%1</p></body></html>")
                           .arg(QString::fromUtf8(demoQuestion));
        ok = shape(title.insertTextRow(question, p), "otázka");
        QStringList entries;
        for (int i = 0; ok && i < int(sizeof(demoAnswers) / sizeof(demoAnswers[0])); ++i) {
            vq::FileItem answer = baseRow(QStringLiteral("text"), demoAnswerRect(i));
            answer.name = QStringLiteral("Odpověď %1").arg(i + 1);
            answer.src = QStringLiteral("<html><head></head><body><p style=\"font-size: 20pt;\">%1</p></body></html>")
                             .arg(QString::fromUtf8(demoAnswers[i]));
            const int id = title.insertTextRow(answer, p);
            ok = shape(id, "odpověď");
            entries << QStringLiteral("%1:%2").arg(id).arg(i == demoRightAnswer ? QLatin1Char('Y') : QLatin1Char('N'));
        }
        if (ok) {
            // The buttons take their places from the answers; the row's box
            // is not used.
            vq::FileItem choice = baseRow(QStringLiteral("singlechoice"), demoAnswerRect(0));
            choice.name = QStringLiteral("Výběr odpovědi");
            choice.script = entries.join(QLatin1Char('#'));
            ok = shape(title.insertSingleChoiceRow(choice, p), "výběr odpovědi");
        }
    }
    if (ok) {
        // 9: an SVG drawing scaled to its box.
        QFile drawing(folder + QLatin1Char('/') + QLatin1String(demoDrawing));
        ok = QDir().mkpath(QFileInfo(drawing.fileName()).absolutePath()) && drawing.open(QIODevice::WriteOnly)
             && drawing.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\">"
                              "<rect x=\"40\" y=\"70\" width=\"90\" height=\"70\" fill=\"#e0b070\"/>"
                              "<polygon points=\"30,72 85,25 140,72\" fill=\"#b03a2e\"/>"
                              "<rect x=\"75\" y=\"100\" width=\"22\" height=\"40\" fill=\"#6e4b2a\"/>"
                              "<circle cx=\"170\" cy=\"30\" r=\"18\" fill=\"#f5c518\"/></svg>") > 0;
        drawing.close();
        if (!ok)
            failure = QStringLiteral("Kresbu se nepodařilo zapsat.");
        vq::FileItem svg = baseRow(QStringLiteral("svg"), demoDrawingRect());
        svg.src = QLatin1String(demoDrawing);
        svg.name = QStringLiteral("Domeček");
        ok = ok && shape(title.insertSvgRow(svg, pageIds[8]), "kresba");
    }
    if (!ok) {
        error = failure;
        return false;
    }
    // The page thumbnails, rendered from the pages by the program's own
    // preview code: the title opens, as a finished one does, with no
    // thumbnail left to make.
    if (!renderPreviews(pageIds)) {
        error = failure;
        return false;
    }
    title.setActivePage(pageIds[0]);
    if (!title.commitChanges()) {
        error = QStringLiteral("Titul se nepodařilo uložit.");
        return false;
    }
    return true;
}

} // namespace

bool makeDemoTitle(const QString &path, QString &error)
{
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("vq"), Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("Soubor %1 nemá příponu VQ.").arg(info.fileName());
        return false;
    }
    if (info.exists()) {
        error = QStringLiteral("Soubor %1 už existuje; ponechávám ho, jak je.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QString folder = info.absolutePath();
    if (!vq::MainWindow::createMediaFolders(folder)) {
        error = QStringLiteral("Složku %1 se nepodařilo vytvořit.").arg(QDir::toNativeSeparators(folder));
        return false;
    }

    vq::FileDocument document;
    document.name = QStringLiteral("Ukázka");
    document.desc = QStringLiteral("Ukázkový titul: obdélníky, obrázky, tvary, text, vzorec, video a cvičení na sedmi stránkách.");
    document.width = pageWidth;
    document.height = pageHeight;

    std::unique_ptr<vq::VarnelFile> title(new vq::VarnelFile(info.absoluteFilePath(), document));
    if (!title->hasConnection()) {
        error = title->openError().isEmpty() ? QStringLiteral("Titul se nepodařilo vytvořit.") : title->openError();
        return false;
    }
    vq::VarnelFile *const previous = vq::openTitle;
    vq::openTitle = title.get();
    DemoWriter writer(*title, folder);
    const bool ok = writer.write(error);
    vq::openTitle = previous;
    title.reset();
    if (!ok)
        QFile::remove(info.absoluteFilePath());
    return ok;
}

} // namespace demotitle
