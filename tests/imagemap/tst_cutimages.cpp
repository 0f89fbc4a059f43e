// Cut-outs of an image map kept in step with the map and the picture: the
// pairing of cut-out images with their text overlays, a ring edited and
// saved, a picture replaced in the property dialog, a text layer cut with
// its cycle, a folder that refuses the new picture, and the run's speed
// beside a plain crop loop. The title is the demo title; rows are read back
// with sqlite3, files compared with cmp.
#include "ModalAnswerer.h"
#include "LockedFolder.h"
#include "ScreenText.h"
#include "TessdataStage.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/UserCredentials.h"
#include "imagemap/CutOutPair.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "imagemap/ItemRegionText.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/SVGItem.h"
#include "items/SvgTextDefinition.h"
#include "mainwindow/MainWindow.h"
#include "net/ConfinedNetworkAccessManager.h"
#include "props/ItemProp.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ImageImport.h"
#include "mainwindow/OcrText.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

namespace {

// The pixel size of the default picture and of twoWordPage(); with an untouched QTransform a map
// point, a picture pixel and a page unit then coincide, which the numbers in the tests count on.
const QSize mapSize(200, 100);
// The same colour goes to the fixture's cuts, to the runs under test and to the expected pictures,
// so that a comparison cannot fail on a different background.
const QColor white(255, 255, 255, 255);

// A picture whose every pixel differs from its neighbours'.
QImage patternPicture(int variant, const QSize &size = mapSize)
{
    // Red follows x, green follows 2y, and blue is shifted by 70 per variant: variant 1 at (3, 2)
    // gives (3, 4, 75). A crop that is off by one pixel, or taken from another variant, therefore
    // compares unequal. The format is fixed because QImage's == also compares formats.
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgba(x & 255, (y * 2) & 255, (variant * 70 + x + y) & 255, 255));
    return picture;
}

vq::ImageMapRegion squareRegion(int left, int top, int side)
{
    // The ring starts at the top left corner and goes on to the top right one: (10, 10, 40) gives
    // (10, 10), (50, 10), (50, 50), (10, 50). The far edges lie at left + side, so the box
    // measures side, not side + 1.
    vq::ImageMapRegion region;
    region.setId(-1);
    region.cycles << vq::ImageMapCycle(-1, -1, QList<QPoint>{{left, top}, {left + side, top},
                                                               {left + side, top + side}, {left, top + side}});
    return region;
}

QString titleFolder()
{
    // Callers append relative names without a separator, so the path must end in one.
    return vq::titlecontext::docFolderPath(false);
}

QImage readPicture(const QString &relative)
{
    // PNG files may load in another format than the one they were saved from; without the
    // conversion equal pixels could compare unequal. A missing file gives a null image, which
    // fails the comparison with a real piece.
    return QImage(titleFolder() + relative).convertToFormat(QImage::Format_ARGB32);
}

QString cellOf(const QString &file, const QString &sql)
{
    // The title file is read from outside the program, so a change is seen after commit() and not
    // before. A failed query comes back as a marked text instead of an empty one, so that a
    // comparison shows the error and does not take it for "no row".
    const vqtest::CliResult r = vqtest::sqliteCli(file, sql);
    return r.ok ? r.out.trimmed() : QStringLiteral("<sqlite3: %1>").arg(r.err);
}

bool sameFiles(const QString &a, const QString &b)
{
    // With -s cmp answers by its exit code alone: 0 for equal files. A missing file, or cmp
    // failing to start, gives another number and so counts as different.
    return QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), a, b}) == 0;
}

int undoRows()
{
    // Unlike cellOf(), this asks the program's own connection, so steps not yet committed are
    // counted too. A failed query gives -1, which cannot be mistaken for an empty log.
    QSqlQuery query(QSqlDatabase::database());
    return query.exec(QStringLiteral("select count(*) from undolog;")) && query.next() ? query.value(0).toInt() : -1;
}

// A glyph page of the two words "AB CD": every glyph a black box.
QByteArray twoWordPage()
{
    // A closed rectangle w wide and 12 high, from the symbol's own origin: w = 10 gives M0 0L10
    // 0L10 12L0 12Z.
    auto box = [](const QByteArray &id, const QByteArray &code, int w) -> QByteArray {
        return "<symbol id=\"" + id + "\" data-unicode=\"" + code + "\"><path style=\"fill:#000\" d=\"M0 0L"
               + QByteArray::number(w) + " 0L" + QByteArray::number(w) + " 12L0 12Z\"></path></symbol>\n";
    };
    auto use = [](const QByteArray &id, int x) -> QByteArray {
        return "<use xlink:href=\"#" + id + "\" x=\"" + QByteArray::number(x) + "\" y=\"20\"></use>\n";
    };
    // With the positions used below A covers x 10 to 20, B 22 to 30, C 140 to 149 and D 152 to
    // 159, at y 20 to 32. The tests rely on the empty stretch between 30 and 140: a ring from 5 to
    // 45 takes "AB", and one from 65 to 105 takes nothing.
    const QByteArray defs = box("a", "0041", 10) + box("b", "0042", 8) + box("c", "0043", 9) + box("d", "0044", 7);
    return "<html><head></head><body><svg width=\"200px\" height=\"100px\" viewBox=\"0 0 200 100\"><defs>\n" + defs
           + "</defs>\n<g style=\"fill:black\">" + use("a", 10) + use("b", 22) + "<!--space-->\n" + use("c", 140)
           + use("d", 152) + "</g>\n</svg>\n</body></html>";
}

// A glyph page that writes the words in letters of a real font, each glyph
// a symbol with its outline; a space ends a word. Letters without holes only.
QByteArray letterPage(const QStringList &words, const QSize &size)
{
    // The size and weight decide how wide the words run, and with that where the gap between them
    // falls; overlayShowsOnlyTheCutWord() has a ring edge placed in that gap.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    font.setBold(true);
    const QFontMetrics metrics(font);
    QByteArray defs;
    QByteArray uses;
    QSet<QChar> defined;
    int x = 20;
    const int baseline = 60;
    for (const QString &word : words) {
        for (const QChar ch : word) {
            // The letter is drawn with its baseline at y 0, so the box usually has a negative top.
            // The symbol is moved to start at 0, 0 and the same offset is added back where the
            // letter is placed; dropping either half would put the letters off the baseline.
            QPainterPath outline;
            outline.addText(0, 0, font, QString(ch));
            const QRectF box = outline.boundingRect();
            const QByteArray id = "g" + QByteArray::number(ch.unicode(), 16);
            // A letter that comes again, as E does in SLUNCE and VITEZ, gets a further use of the
            // one symbol; a second definition would repeat the id.
            if (!defined.contains(ch)) {
                defined.insert(ch);
                QByteArray d;
                // Curves are flattened into short straight lines, so the path needs no commands
                // but M, L and Z, with one closed piece per ring.
                for (const QPolygonF &ring : outline.translated(-box.topLeft()).toSubpathPolygons()) {
                    for (int i = 0; i < ring.size(); ++i)
                        d += (i == 0 ? "M" : "L") + QByteArray::number(ring.at(i).x(), 'f', 1) + " "
                             + QByteArray::number(ring.at(i).y(), 'f', 1);
                    d += "Z";
                }
                defs += "<symbol id=\"" + id + "\" data-unicode=\""
                        + QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toUpper()
                        + "\"><path style=\"fill:#000\" d=\"" + d + "\"></path></symbol>\n";
            }
            uses += "<use xlink:href=\"#" + id + "\" x=\"" + QByteArray::number(qRound(x + box.left())) + "\" y=\""
                    + QByteArray::number(qRound(baseline + box.top())) + "\"></use>\n";
            // The pen moves by the font's advance, not by the box width, which keeps the side gaps
            // of the letters. For the same reason x is left unrounded by the placement above,
            // where box.left() is added for the one letter only.
            x += metrics.horizontalAdvance(ch);
        }
        uses += "<!--space-->\n";
        // Two spaces' width parts the words, wide enough for a ring's edge to pass between them.
        x += metrics.horizontalAdvance(QLatin1Char(' ')) * 2;
    }
    const QByteArray w = QByteArray::number(size.width());
    const QByteArray h = QByteArray::number(size.height());
    return "<html><head></head><body><svg width=\"" + w + "px\" height=\"" + h + "px\" viewBox=\"0 0 " + w + " " + h
           + "\"><defs>\n" + defs + "</defs>\n<g style=\"fill:black\">" + uses + "</g>\n</svg>\n</body></html>";
}

// The page as a browser shows it, loading nothing.
QImage pageShot(const QByteArray &html, const QSize &size)
{
    QWebPage page;
    // The manager is a child of the page and is deleted with it; setNetworkAccessManager() itself
    // takes no ownership.
    page.setNetworkAccessManager(new vq::ConfinedNetworkAccessManager({}, {}, &page));
    // The spy has to exist before setHtml(), which may finish the load at once. The signal is then
    // already counted and wait() would sit out its whole time for a second one; hence the
    // isEmpty() test first. A page that does not load gives a null image.
    QSignalSpy loaded(&page, &QWebPage::loadFinished);
    page.mainFrame()->setHtml(QString::fromUtf8(html));
    if (loaded.isEmpty() && !loaded.wait(vqtest::waitMs))
        return QImage();
    // render() paints what the viewport shows, so the size must be set before it.
    page.setViewportSize(size);
    QImage shot(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and a page without a background of its own may leave
    // them as they are.
    shot.fill(Qt::white);
    QPainter painter(&shot);
    page.mainFrame()->render(&painter);
    return shot;
}

QString definitionText(const QByteArray &bytes)
{
    // Each placement names its glyph by index, and the glyph holds the character code. A word's
    // end adds a space, so A, B with word end, C, D reads "AB CD"; trimming makes the result the
    // same whether or not the last glyph ends a word. Bytes that do not parse give a marked text
    // that no expected value equals.
    vq::SvgTextDefinition parsed;
    if (parsed.parse(bytes) < 0)
        return QStringLiteral("<no definition>");
    QString text;
    for (const vq::SvgTextPlacement &placement : parsed.placements()) {
        text += QChar(parsed.glyphs().at(int(placement.glyph)).code);
        if (placement.wordEnd)
            text += QLatin1Char(' ');
    }
    return text.trimmed();
}

} // namespace

// The tests share one title, opened once in initTestCase(), so rows and files that one test leaves
// are still there for the next. A test therefore makes a fixture of its own, looks only at the ids
// in it, and commits before it reads rows back through src() or cellOf().
class TstCutImages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in this order, initTestCase() once and init() before each test
    // function call, that is, once for each data row.
    void initTestCase();
    void init();
    void pairing_data();
    void pairing();
    void otherPagePlacement_data();
    void otherPagePlacement();
    void editedRingRewritesItsCutOut();
    void newPictureInPropertyDialog();
    void lockedFolderStopsTheRun_data();
    void lockedFolderStopsTheRun();
    void textLayerGetsOverlay();
    void overlayOutsideTheTitleIsNotRead();
    void overlayShowsOnlyTheCutWord();
    void exerciseMapIsRefused();
    void loadTextData_data();
    void loadTextData();
    void exerciseEntriesReachCutOuts();
    void benchmarkOneChangedOf200();

private:
    // A picture item over the page with a map of two square regions, and
    // one cut-out image per cycle cut from it by the model.
    struct MapFixture {
        // The models are given the address of regions, so a fixture has to outlive the models
        // built on it.
        int imageId = 0;
        QString source;
        QList<vq::ImageMapRegion> regions;
        // In the order of the cutting: by region, and within a region by the place of the
        // rectangle. With one cycle per region cutIds.at(i) belongs to regions.at(i), and several
        // tests index it that way.
        QList<int> cutIds;
    };
    bool makeFixture(MapFixture &f, const QList<vq::ImageMapRegion> &regions, const QImage &picture,
                     const QString &itemType = QStringLiteral("image"));
    bool makeTextFixture(MapFixture &f, QString &pageFolder);
    int insertRow(vq::FileItem row);
    QString src(int id) { return cellOf(path, QStringLiteral("select src from items where id = %1;").arg(id)); }
    bool commit() { return vq::openTitle->commitChanges(); }

    // The title lies in demo/ under this folder, so what is put directly here, such as second.png
    // or outside/, is beside the title and not in it. The folder is removed with the test object.
    QTemporaryDir folder;
    QString path;
    int pageId = 0;
    int otherPageId = 0;
    // Numbers the files of the fixtures, so that two of them in the one title do not write over
    // each other's pictures.
    int fixtureCount = 0;
    std::unique_ptr<vqtest::ModalAnswerer> answers;
};

void TstCutImages::initTestCase()
{
    // A failed check here makes Qt Test skip the tests, which could do nothing without the title.
    QVERIFY(folder.isValid());
    path = folder.filePath(QStringLiteral("demo/DEMO.vq"));
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
    // A tool that could not be started ends up here as well, since waitForFinished() is false then
    // too. The exit code is looked at after the exit status, because it means nothing for a
    // crashed process.
    QVERIFY2(tool.waitForFinished(vqtest::waitMs), "make-demo-title did not end in time");
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    // Were the query to fail, its error text would be a single line and the count of two would
    // stop the run before a page id is made of it.
    const QStringList pages = cellOf(path, QStringLiteral("select id from pages order by ord limit 2;")).split('\n');
    QCOMPARE(pages.size(), 2);
    pageId = pages.at(0).toInt();
    otherPageId = pages.at(1).toInt();
    // Ready before the window opens the title, so that the answerer is in place for whatever the
    // program asks from here on.
    answers.reset(new vqtest::ModalAnswerer);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle);
    QCOMPARE(vq::titlecontext::homeMode, 0);
}

void TstCutImages::init()
{
    // Several tests end by requiring that no dialog was shown, and others look at the last one;
    // dialogs of the test before would spoil both.
    answers->clear();
}

int TstCutImages::insertRow(vq::FileItem row)
{
    // The row is the function's own copy, so setting visible leaves the caller's row as it was.
    // The callers take an id of 0 or less for a failure.
    row.visible = true;
    return vq::openTitle->insertItem(row, row.pgId);
}

bool TstCutImages::makeFixture(MapFixture &f, const QList<vq::ImageMapRegion> &regions, const QImage &picture,
                               const QString &itemType)
{
    // The number is used up even when the fixture fails later, so a name is not given out twice.
    const int n = ++fixtureCount;
    f.source = QStringLiteral("images/user_images/map%1.png").arg(n);
    QDir(titleFolder()).mkpath(QStringLiteral("images/user_images"));
    if (!vq::savePngFile(picture, titleFolder() + f.source))
        return false;
    vq::FileItem row;
    row.type = itemType;
    row.pgId = pageId;
    const QSize size = picture.size();
    row.width = size.width();
    row.height = size.height();
    // A web item gets the exc0900 page whatever page a test cuts from; the text is read from the
    // file the test hands to loadTextData(), so a test may use another page, as the one with
    // exc0901 does.
    row.src = itemType == QLatin1String("image") ? f.source : QStringLiteral("swf/user_swf/exc0900/index.html");
    row.layer = 5;
    f.imageId = insertRow(row);
    if (f.imageId <= 0)
        return false;
    f.regions = regions;
    {
        // The map is stored first, by a model of its own: the squares come with the region id -1,
        // and the pieces cut below are linked to their cycles by region id and cycle index.
        vq::ImageMapModel store(nullptr, f.imageId, pageId, &f.regions, size);
        if (!store.save(false, white, nullptr))
            return false;
    }
    vq::ImageMapModel model(nullptr, f.imageId, pageId, &f.regions, size);
    // Picture and map have the same size and the transform is the identity, so the rectangles
    // found below are at once pixel rectangles of the picture.
    model.setImage(f.source, picture, QTransform(), size);
    for (const vq::ImageMapEditRegion *node = model.regionList(); node; node = node->next) {
        const vq::ImageMapModel::CycleRects rects = model.cycleRects(node);
        // The key is (top, left), in that order, and the map is sorted by it; swapping the two
        // would cut from a mirrored place.
        for (auto it = rects.constBegin(); it != rects.constEnd(); ++it) {
            // The number of pieces so far serves as the running number: the third fixture's first
            // two files are cut3_0.png and cut3_1.png. The benchmark knows untouched cut-outs by
            // the "cut" at the start of these names.
            const QString cut = QStringLiteral("images/user_images/cut%1_%2.png").arg(n).arg(f.cutIds.size());
            if (!vq::savePngFile(model.cycleImage(it.key(), it.value(), white), titleFolder() + cut))
                return false;
            vq::FileItem piece;
            piece.type = QStringLiteral("image");
            piece.pgId = pageId;
            const QRect place = model.mapRectToScene(it.key().second, it.key().first, it.value().width,
                                                     it.value().height);
            piece.left = place.left();
            piece.top = place.top();
            piece.width = place.width();
            piece.height = place.height();
            piece.src = cut;
            piece.layer = 20;
            // This text ties the image to its cycle. An overlay of the same cycle carries the same
            // one, and the queries of the tests find the overlay through it.
            piece.imId = vq::cycleLinkText(it.value().head->regionId, it.value().head->cycleIndex);
            const int id = insertRow(piece);
            if (id <= 0)
                return false;
            f.cutIds << id;
        }
    }
    // Without the commit the sqlite3 program would not see the rows.
    return commit();
}

// Pool rows by name: "i" images, "t" overlays, "j" a jump; "M" in a name
// gives the row the id of an item that has image_maps rows of its own.
void TstCutImages::pairing_data()
{
    QTest::addColumn<QStringList>("rows");   // name:type:left:top:w:h:layer
    QTest::addColumn<QString>("pairs");      // image+text, in result order
    // Layer distance alone would choose i2, one layer below the overlay at 10, while i1 is five
    // below. The equal rectangle decides for i1.
    QTest::newRow("overlay goes to the image of its geometry")
        << QStringList{"i1:image:0:0:20:20:5", "i2:image:30:0:20:20:9", "t1:web:0:0:20:20:10"} << "i1+t1 i2+-";
    // No image has the overlay's rectangle, so the geometry settles nothing; the layer does, 6
    // over 5.
    QTest::newRow("moved overlay pairs in the second round")
        << QStringList{"i1:image:0:0:20:20:5", "t1:web:50:50:20:20:6"} << "i1+t1";
    // The overlay would also lie one layer above i2, yet it goes with the image whose rectangle it
    // has and is not passed on to i2.
    QTest::newRow("image with a map of its own is left out with its overlay")
        << QStringList{"iM:image:0:0:20:20:5", "t1:web:0:0:20:20:6", "i2:image:40:0:20:20:5"} << "i2+-";
    QTest::newRow("other types are ignored") << QStringList{"j1:jump:0:0:20:20:5", "t1:web:0:0:20:20:6"} << "-+t1";
    // Both images match in geometry and lie one layer below the overlay, so the position in the
    // pool decides. The full pair then comes before the image left alone.
    QTest::newRow("equal distances: the one nearer the end")
        << QStringList{"i1:image:0:0:20:20:5", "i2:image:0:0:20:20:5", "t1:web:0:0:20:20:6"} << "i2+t1 i1+-";
    // The rectangles are equal, but layer 4 is below layer 5: the result is two half pairs, not
    // one.
    QTest::newRow("overlay under the image is none of its")
        << QStringList{"i1:image:0:0:20:20:5", "t1:web:0:0:20:20:4"} << "i1+- -+t1";
}

void TstCutImages::pairing()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, pairs);
    // Static, because the function runs once per data row and one stored map serves them all. Its
    // picture item is the one with image_maps rows that an "M" name stands for.
    static MapFixture owner;
    if (owner.imageId == 0)
        QVERIFY(makeFixture(owner, {squareRegion(10, 10, 40)}, patternPicture(0)));
    QList<vq::FileItem> pool;
    for (const QString &text : rows) {
        const QStringList f = text.split(QLatin1Char(':'));
        vq::FileItem row;
        // The pool is not stored in the title; the high numbers keep its ids distinct from one
        // another and away from the rows of the fixtures.
        row.id = f.at(0).contains(QLatin1Char('M')) ? owner.imageId : 900000 + pool.size();
        row.name = f.at(0);
        row.type = f.at(1);
        row.pgId = pageId;
        row.left = f.at(2).toInt();
        row.top = f.at(3).toInt();
        row.width = f.at(4).toInt();
        row.height = f.at(5).toInt();
        row.layer = f.at(6).toInt();
        row.imId = QStringLiteral("77#1");
        pool << row;
    }
    QList<vq::CutOutPair *> found = vq::findCutOutPairs(QStringLiteral("77#1"), pool);
    QStringList seen;
    // The names are collected before deletePairs(), after which the pairs are gone and the list
    // must be empty.
    for (const vq::CutOutPair *pair : found)
        seen << (pair->image ? pair->image->name : QStringLiteral("-")) + QLatin1Char('+')
                    + (pair->text ? pair->text->name : QStringLiteral("-"));
    vq::deletePairs(found);
    QVERIFY(found.isEmpty());
    QCOMPARE(seen.join(QLatin1Char(' ')), pairs);
}

void TstCutImages::otherPagePlacement_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QRect>("rect");
    // Overlay at (100, 50), 30 x 30, shown at 2 : 1; its centre is x 115.
    QTest::newRow("tall cut") << 10 << 20 << QRect(105, 50, 20, 40);
    // The size is doubled and the left edge is the centre less half the new width: the tall cut is
    // 20 x 40, so 115 - 10 = 105; the wide one is 40 x 20, so 115 - 20 = 95. The top stays at the
    // overlay's 50.
    QTest::newRow("wide cut") << 20 << 10 << QRect(95, 50, 40, 20);
}

void TstCutImages::otherPagePlacement()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QRect, rect);
    vq::FileItem text;
    text.type = QStringLiteral("web");
    text.left = 100;
    text.top = 50;
    text.width = 30;
    text.height = 30;
    // The ratio is followed by further text on purpose: the placement must still come out at 2 :
    // 1.
    text.zoom = QStringLiteral("2:1&x");
    // The pair has no image here; the place comes from the overlay's rectangle and zoom and the
    // size passed in.
    vq::CutOutPair pair(nullptr, &text);
    // The call returns the left edge and also stores the whole rectangle in the pair, so it has to
    // run before rect is compared.
    QCOMPARE(pair.placeOnOtherPage(w, h), rect.left());
    QCOMPARE(pair.rect, rect);
}

void TstCutImages::editedRingRewritesItsCutOut()
{
    MapFixture f;
    const QImage picture = patternPicture(1);
    QVERIFY(makeFixture(f, {squareRegion(10, 10, 40), squareRegion(100, 20, 60)}, picture));
    QCOMPARE(f.cutIds.size(), 2);
    const QString firstBefore = src(f.cutIds.at(0));
    const QString second = src(f.cutIds.at(1));
    const QString secondFile = titleFolder() + second;
    // The bytes and the time are both kept: a file written again with the same content would pass
    // the comparison with cmp but not the one of times.
    QVERIFY(QFile::copy(secondFile, folder.filePath(QStringLiteral("second.png"))));
    const QDateTime secondTime = QFileInfo(secondFile).lastModified();
    {
        vq::ImageMapModel model(nullptr, f.imageId, pageId, &f.regions, mapSize);
        model.setImage(f.source, picture, QTransform(), mapSize);
        // The ring's points are linked handles; this is the neighbour of the first one. Moving a
        // single corner changes this cycle's box and leaves the second region alone.
        vq::ImageMapDialogPoint *corner = model.regionList()->rings.first()->next;
        corner->setPos(corner->pos() + QPointF(6, 4));
        // With true the save also brings the cut-out images in step; the fixture passes false and
        // stores the map alone.
        QVERIFY(model.save(true, white, nullptr));
    }
    QVERIFY(commit());
    const QString firstAfter = src(f.cutIds.at(0));
    // The changed piece must come under a new name in the same folder, not over the old file.
    QVERIFY2(firstAfter != firstBefore && firstAfter.startsWith(QLatin1String("images/user_images/")),
             qPrintable(firstAfter));
    // The new picture is the new ring's piece.
    vq::ImageMapModel check(nullptr, f.imageId, pageId, &f.regions, mapSize);
    // A fresh model over the saved regions and the same picture gives the expected piece, so the
    // test compares what was written with what the stored map now says.
    check.setImage(f.source, picture, QTransform(), mapSize);
    const vq::ImageMapModel::CycleRects rects = check.cycleRects(check.regionList());
    QCOMPARE(rects.size(), 1);
    const QImage expected = check.cycleImage(rects.firstKey(), rects.first(), white);
    // Which corner was moved depends on the direction of the ring. The top right one goes from
    // (50, 10) to (56, 14) and the box becomes 46 x 40; the bottom left one goes from (10, 50) to
    // (16, 54) and it becomes 40 x 44. The check takes either, but not the old 40 x 40.
    QVERIFY(expected.size() == QSize(46, 40) || expected.size() == QSize(40, 44));
    QCOMPARE(readPicture(firstAfter), expected);
    // The row's size has to follow the new picture, or the piece would be shown stretched.
    QCOMPARE(cellOf(path, QStringLiteral("select width || 'x' || height from items where id = %1;").arg(f.cutIds.at(0))),
             QStringLiteral("%1x%2").arg(expected.width()).arg(expected.height()));
    // The unchanged cycle keeps its file as it was.
    QCOMPARE(src(f.cutIds.at(1)), second);
    QVERIFY(sameFiles(secondFile, folder.filePath(QStringLiteral("second.png"))));
    QCOMPARE(QFileInfo(secondFile).lastModified(), secondTime);
    QVERIFY(answers->shown().isEmpty());
}

void TstCutImages::newPictureInPropertyDialog()
{
    MapFixture f;
    QVERIFY(makeFixture(f, {squareRegion(10, 10, 40), squareRegion(100, 20, 60)}, patternPicture(2)));
    const QImage replaced = patternPicture(3);
    QVERIFY(vq::savePngFile(replaced, titleFolder() + QStringLiteral("images/user_images/replaced.png")));
    QStringList before;
    for (int id : f.cutIds)
        before << src(id);
    QString seen;
    // The function runs while editImageProp() is showing the dialog, so the variables it refers to
    // are still alive. It cannot use QVERIFY, which returns without a value; it leaves a text in
    // seen, which is checked after the call.
    answers->pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        auto *line = prop ? prop->findChild<QLineEdit *>(QStringLiteral("src")) : nullptr;
        if (!line) {
            seen = QStringLiteral("no src field");
            return int(QDialog::Rejected);
        }
        // The field takes the name without the leading images/, while the file itself was saved
        // under images/user_images/.
        line->setText(QStringLiteral("user_images/replaced.png"));
        return int(QDialog::Accepted);
    });
    // Both answers have to be waiting before editImageProp() is called, because it does not return
    // until its dialogs are closed.
    answers->push(QMessageBox::Ok);
    vq::FileItem row = vq::VarnelFile::getItem(f.imageId);
    vq::GraphicsFileProxyImageItem::editImageProp(row, nullptr);
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    QVERIFY(commit());
    vq::ImageMapModel check(nullptr, f.imageId, pageId, &f.regions, mapSize);
    // The expected pieces come from the new picture with the rings as they were: a replaced
    // picture must give every cut-out new content without any change to the map.
    check.setImage(QString(), replaced, QTransform(), mapSize);
    int i = 0;
    // i runs along with the regions; each has one cycle, so the i-th region belongs to the i-th
    // cut-out and firstKey() is its only rectangle.
    for (const vq::ImageMapEditRegion *node = check.regionList(); node; node = node->next, ++i) {
        const vq::ImageMapModel::CycleRects rects = check.cycleRects(node);
        const QString now = src(f.cutIds.at(i));
        QVERIFY2(now != before.at(i), qPrintable(now));
        QCOMPARE(readPicture(now), check.cycleImage(rects.firstKey(), rects.first(), white));
    }
}

void TstCutImages::lockedFolderStopsTheRun_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QString>("message");
    // The two rows stop the run in different places: here the new picture cannot be written, in
    // the other row the picture can be, but no folder can be made for the overlay's page.
    QTest::newRow("pictures folder") << false << "images/user_images" << "Nelze zapsat soubor";
    QTest::newRow("exercise folders") << true << "swf/user_swf" << "Nelze vytvořit složku";
}

void TstCutImages::lockedFolderStopsTheRun()
{
    QFETCH(bool, text);
    QFETCH(QString, locked);
    QFETCH(QString, message);
    MapFixture f;
    QString pageFolder;
    // Variant 5 is the picture that makeTextFixture() uses, so in the text row the model gets the
    // same one as the fixture.
    const QImage picture = patternPicture(text ? 5 : 4);
    if (text)
        QVERIFY(makeTextFixture(f, pageFolder));
    else
        QVERIFY(makeFixture(f, {squareRegion(10, 10, 40), squareRegion(100, 20, 60)}, picture));
    // One run as a user's edit would cause it. The page is loaded in the text row alone, and an
    // empty answer from loadTextData() means success.
    const auto runModel = [&](bool move) {
        vq::ImageMapModel model(nullptr, f.imageId, pageId, &f.regions, mapSize);
        if (text && !model.loadTextData(pageFolder + QStringLiteral("/index.html"), nullptr).isEmpty())
            return false;
        model.setImage(f.source, picture, QTransform(), mapSize);
        if (move) {
            vq::ImageMapDialogPoint *corner = model.regionList()->rings.first()->next;
            corner->setPos(corner->pos() + QPointF(6, 4));
        }
        return model.save(true, white, nullptr);
    };
    // A text cut-out has its overlay from an earlier run.
    QSet<int> changed;
    // The row is about an overlay that must survive a failed run, so one is made first, while the
    // folders can still be written to.
    if (text) {
        vq::ImageMapModel model(nullptr, f.imageId, pageId, &f.regions, mapSize);
        QCOMPARE(model.loadTextData(pageFolder + QStringLiteral("/index.html"), nullptr), QString());
        model.setImage(f.source, picture, QTransform(), mapSize);
        QVERIFY(model.cutImages(&changed, nullptr, white, nullptr));
        QVERIFY(commit());
    }
    // Cut-out and overlay are joined through the link text they share; without an overlay the
    // answer is empty.
    const QString overlayQuery = QStringLiteral("select w.src from items w, items i where i.id = %1 and "
                                                "w.type = 'web' and w.im_id = i.im_id;").arg(f.cutIds.at(0));
    const QString overlayBefore = cellOf(path, overlayQuery);
    QCOMPARE(overlayBefore.isEmpty(), !text);
    const QString before = src(f.cutIds.at(0));
    // The item goes away and back: its place is the same in the end, but the undo log now has
    // steps that a failed run could wrongly throw away.
    vq::openTitle->setItemPos(f.imageId, 1, 0);
    vq::openTitle->setItemPos(f.imageId, 0, 0);
    const int undoBefore = undoRows();
    QVERIFY(undoBefore > 0);
    bool saved = true;
    {
        QVERIFY(QDir().mkpath(titleFolder() + locked));
        // The block bounds the life of the lock. The commit and the checks after it, and the later
        // tests, need the folder writable again. Where it cannot be locked the failure cannot be
        // brought about, so the row is skipped.
        vqtest::LockedFolder lock(titleFolder() + locked);
        if (!lock.isLocked())
            QSKIP("the folder could not be locked here");
        saved = runModel(true);
    }
    QVERIFY(!saved);
    QCOMPARE(answers->last().title, QStringLiteral("Chyba"));
    QVERIFY2(answers->last().text.startsWith(message), qPrintable(answers->last().text));
    // The undo log keeps its steps (a text cycle's new picture adds one).
    QVERIFY2(text ? undoRows() > undoBefore : undoRows() == undoBefore, qPrintable(QString::number(undoRows())));
    // The commit comes after the failed run on purpose: whatever the run left in the open title
    // now reaches the file, where the checks below would see it.
    QVERIFY(commit());
    // Not asked of the text row: there the pictures folder is open, so the new picture may be in
    // place before the overlay's folder fails. The overlay's src must be the old one in both rows.
    if (!text)
        QCOMPARE(src(f.cutIds.at(0)), before);
    QCOMPARE(cellOf(path, overlayQuery), overlayBefore);
    // No row names a file that is not there.
    const QStringList named = cellOf(path, QStringLiteral("select src from items where im_id is not null and im_id "
                                                          "<> '' and src <> '';")).split('\n');
    for (const QString &file : named)
        QVERIFY2(QFileInfo::exists(titleFolder() + file), qPrintable(file));
}

bool TstCutImages::makeTextFixture(MapFixture &f, QString &pageFolder)
{
    // The text layer over the picture: a web item whose page draws the text.
    pageFolder = titleFolder() + QStringLiteral("swf/user_swf/exc0900");
    QFile html(pageFolder + QStringLiteral("/index.html"));
    // The folder has to be there before the file can be opened in it; the chain stops at the first
    // step that fails.
    if (!QDir().mkpath(pageFolder) || !html.open(QIODevice::WriteOnly) || html.write(twoWordPage()) <= 0)
        return false;
    // Closed before a model reads the page, since the bytes may still be in the buffer until then.
    html.close();
    // The square from 5 to 45 holds A and B whole and stays clear of C at 140.
    return makeFixture(f, {squareRegion(5, 5, 40)}, patternPicture(5), QStringLiteral("web")) && f.cutIds.size() == 1;
}

void TstCutImages::textLayerGetsOverlay()
{
    MapFixture f;
    QString pageFolder;
    QVERIFY(makeTextFixture(f, pageFolder));
    const int cut = f.cutIds.first();
    QString overlay;
    // The second round works on what the first one left: the first must make the overlay, the
    // second must take it away again once the ring holds no text.
    for (int round = 0; round < 2; ++round) {
        vq::ImageMapModel model(nullptr, f.imageId, pageId, &f.regions, mapSize);
        QByteArray whole;
        QCOMPARE(model.loadTextData(pageFolder + QStringLiteral("/index.html"), &whole), QString());
        // The definition given back is that of the whole page; narrowing it to the cycle is left
        // to the cut.
        QCOMPARE(definitionText(whole), QStringLiteral("AB CD"));
        model.setImage(f.source, patternPicture(5), QTransform(), mapSize);
        if (round == 1) {
            // The ring moves onto the page's empty middle: no text left.
            vq::ImageMapDialogPoint *h = model.regionList()->rings.first();
            // The ring is closed, so the walk ends on coming back to the first handle; a plain
            // while loop would stop before moving any. Moving every point by 60 keeps the shape
            // and takes x from 5 to 45 over to 65 to 105, between B and C.
            do {
                h->setPos(h->pos() + QPointF(60, 0));
                h = h->next;
            } while (h != model.regionList()->rings.first());
        }
        QSet<int> changed;
        QVERIFY(model.cutImages(&changed, nullptr, white, nullptr));
        // The set collects the ids of the pages whose items were changed.
        QVERIFY(changed.contains(pageId));
        QVERIFY(commit());
        const QString rows = cellOf(path, QStringLiteral("select count(*) from items where type = 'web' and im_id = "
                                                          "(select im_id from items where id = %1);").arg(cut));
        if (round == 1) {
            QCOMPARE(rows, QStringLiteral("0"));
            break;
        }
        QCOMPARE(rows, QStringLiteral("1"));
        const QStringList cells = cellOf(path, QStringLiteral(
            "select w.src || ';' || (w.layer - i.layer) || ';' || w.region || ';' || (w.locked_by is not null) || ';' "
            "|| (w.left = i.left and w.top = i.top and w.width = i.width and w.height = i.height) from items w, items i "
            "where i.id = %1 and w.type = 'web' and w.im_id = i.im_id;").arg(cut)).split(QLatin1Char(';'));
        // Five cells also prove that there was a row: an empty answer splits into one.
        QCOMPARE(cells.size(), 5);
        overlay = cells.at(0);
        QVERIFY2(overlay.startsWith(QLatin1String("swf/user_swf/exc")) && overlay.endsWith(QLatin1String("/index.html")),
                 qPrintable(overlay));
        // In turn: one layer above its image, no scroll bars, locked, and the same rectangle as
        // the image.
        QCOMPARE(cells.mid(1), (QStringList{"1", "hsbOff|vsbOff", "1", "1"}));
        // The text definition lies beside the overlay's page, and it must hold the cut word alone.
        QFile svg(QFileInfo(titleFolder() + overlay).absolutePath() + QStringLiteral("/SVGTEXT"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QCOMPARE(definitionText(svg.readAll()), QStringLiteral("AB"));
        QFile cutPage(titleFolder() + overlay);
        QVERIFY(cutPage.open(QIODevice::ReadOnly));
        const QByteArray cutHtml = cutPage.readAll();
        // The glyphs are looked for by reference, so the page must have dropped the other word and
        // not merely moved it out of sight.
        QVERIFY(cutHtml.contains("#a") && cutHtml.contains("#b"));
        QVERIFY(!cutHtml.contains("#c") && !cutHtml.contains("#d"));
    }
    QVERIFY(answers->shown().isEmpty());
}

void TstCutImages::overlayOutsideTheTitleIsNotRead()
{
    MapFixture f;
    QString pageFolder;
    QVERIFY(makeTextFixture(f, pageFolder));
    const vq::FileItem cut = vq::VarnelFile::getItem(f.cutIds.first());
    vq::ImageMapModel model(nullptr, f.imageId, pageId, &f.regions, mapSize);
    QCOMPARE(model.loadTextData(pageFolder + QStringLiteral("/index.html"), nullptr), QString());
    model.setImage(f.source, patternPicture(5), QTransform(), mapSize);
    // Beside the title lies the very page the cut gives: were it read, the
    // overlay would count as unchanged and keep its src.
    const vq::ImageMapModel::CycleRects rects = model.cycleRects(model.regionList());
    // The key holds the top first and the left second, while QPoint wants x first.
    const QRect clip(QPoint(rects.firstKey().second, rects.firstKey().first),
                     QSize(rects.first().width, rects.first().height));
    QString error;
    QByteArray definition;
    // A copy, because the conversion turns it in place into the page of the cut; the model's own
    // text must stay whole for cutImages() below.
    QByteArray page = model.textData;
    const QPolygonF outline = rects.first().polygon;
    QCOMPARE(vq::SVGItem::convertHtmlToSvg(error, definition, page, false, nullptr, QString(), &clip, &outline, true), 0);
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("outside"))));
    QFile outside(folder.filePath(QStringLiteral("outside/index.html")));
    QVERIFY(outside.open(QIODevice::WriteOnly) && outside.write(page) == page.size());
    // Closed so that the file is complete on the disk when the run could come upon it.
    outside.close();
    // The row is made to look like a proper overlay of the cut: same link, same rectangle, one
    // layer above. It is then paired with the cut, and its src is the one thing out of order.
    vq::FileItem web;
    web.type = QStringLiteral("web");
    web.pgId = cut.pgId;
    web.left = cut.left;
    web.top = cut.top;
    web.width = cut.width;
    web.height = cut.height;
    web.layer = cut.layer + 1;
    web.src = QStringLiteral("../outside/index.html");
    web.imId = cut.imId;
    const int webId = insertRow(web);
    QVERIFY(webId > 0);
    QVERIFY(commit());
    // Makes sure that the row was stored with the outside path; had it been changed on insertion,
    // the rest would prove nothing.
    QCOMPARE(src(webId), QStringLiteral("../outside/index.html"));
    QSet<int> changed;
    QVERIFY(model.cutImages(&changed, nullptr, white, nullptr));
    QVERIFY(commit());
    const QString now = src(webId);
    QVERIFY2(now.startsWith(QLatin1String("swf/user_swf/exc")), qPrintable(now));
    QFile written(titleFolder() + now);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The new file has the same bytes as the one outside, so the content gave no reason for a new
    // src; the place of the old file did.
    QCOMPARE(written.readAll(), page);
    QVERIFY(answers->shown().isEmpty());
}

void TstCutImages::overlayShowsOnlyTheCutWord()
{
    QString problem;
    // The language data is looked for relative to the directory the test is run from, and problem
    // says what went wrong.
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("eng")}, &problem),
             qPrintable(problem));
    const QSize size(520, 100);
    const QString pageFolder = titleFolder() + QStringLiteral("swf/user_swf/exc0901");
    QVERIFY(QDir().mkpath(pageFolder));
    const QByteArray whole = letterPage({QStringLiteral("SLUNCE"), QStringLiteral("VITEZ")}, size);
    QFile html(pageFolder + QStringLiteral("/index.html"));
    QVERIFY(html.open(QIODevice::WriteOnly) && html.write(whole) == whole.size());
    html.close();
    // Both words are there to be read on the whole page.
    QString read;
    // Reading the whole page first shows that both words can be recognised; without it the missing
    // second word at the end could be a mere failure to read.
    QVERIFY(vq::ocrText(&read, pageShot(whole, size), "eng", nullptr, false));
    QVERIFY2(vqtest::ocrPlain(read).contains(QStringLiteral("slunce")) && vqtest::ocrPlain(read).contains(QStringLiteral("vitez")),
             qPrintable(read));
    // The cycle takes the first word only.
    vq::ImageMapRegion first;
    first.setId(-1);
    // The right edge at 215 has to fall between the two words. The first begins at x 20, and its
    // end follows from the font, so a change to the words or to letterPage() can put the edge into
    // a letter.
    first.cycles << vq::ImageMapCycle(-1, -1, QList<QPoint>{{10, 10}, {215, 10}, {215, 80}, {10, 80}});
    MapFixture f;
    QVERIFY(makeFixture(f, {first}, patternPicture(7, size), QStringLiteral("web")));
    vq::ImageMapModel model(nullptr, f.imageId, pageId, &f.regions, size);
    QCOMPARE(model.loadTextData(pageFolder + QStringLiteral("/index.html"), nullptr), QString());
    model.setImage(f.source, patternPicture(7, size), QTransform(), size);
    QSet<int> changed;
    QVERIFY(model.cutImages(&changed, nullptr, white, nullptr));
    QVERIFY(commit());
    const QString overlay = cellOf(path, QStringLiteral("select w.src from items w, items i where i.id = %1 and "
                                                        "w.type = 'web' and w.im_id = i.im_id;").arg(f.cutIds.first()));
    QFile cutPage(titleFolder() + overlay);
    QVERIFY2(cutPage.open(QIODevice::ReadOnly), qPrintable(overlay));
    const QImage shot = pageShot(cutPage.readAll(), QSize(260, 100));
    QVERIFY(!shot.isNull());
    // Cleared so that the words of the whole page cannot answer for the cut one.
    read.clear();
    QVERIFY(vq::ocrText(&read, shot.scaled(shot.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "eng",
                        nullptr, false));
    QVERIFY2(vqtest::ocrPlain(read).contains(QStringLiteral("slunce")), qPrintable(read));
    // The pair of checks matters: the first shows that the cut page has readable text at all, the
    // second that the other word is not among it.
    QVERIFY2(!vqtest::ocrPlain(read).contains(QStringLiteral("vitez")), qPrintable(read));
}

void TstCutImages::exerciseMapIsRefused()
{
    // Without a list of regions the model stands for an exercise map, from which nothing may be
    // cut: the call must return false and say so in a dialog.
    vq::ImageMapModel model(nullptr, 1, pageId, nullptr, mapSize);
    QSet<int> changed;
    QVERIFY(!model.cutImages(&changed, nullptr, white, nullptr));
    QCOMPARE(answers->last().title, QStringLiteral("Interní chyba"));
    QCOMPARE(answers->last().text, QStringLiteral("Vysekávání z mapy cvičení není podporováno."));
}

void TstCutImages::loadTextData_data()
{
    QTest::addColumn<QString>("file");     // relative to the title folder
    QTest::addColumn<QByteArray>("bytes"); // written there unless empty
    QTest::addColumn<QString>("message");  // how the answer begins
    QTest::newRow("glyph page") << "swf/load/index.html" << twoWordPage() << "";
    // No bytes, so nothing is written and the file is really missing.
    QTest::newRow("missing") << "swf/load/none.html" << QByteArray() << "Nenalezen soubor";
    // The file does exist and is a good glyph page, but lies outside the title folder; the answer
    // must be the same as for a missing one.
    QTest::newRow("beside the title") << "../beside.html" << twoWordPage() << "Nenalezen soubor";
    QTest::newRow("no glyph page") << "swf/load/plain.html" << QByteArray("<html><body>text</body></html>")
                                   << "Formát dat souboru";
}

void TstCutImages::loadTextData()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // Resolves the ".." before the model sees the path, so the refusal of the outside file has to
    // rest on where it lies and not on dots in its name.
    const QString full = QDir::cleanPath(titleFolder() + file);
    if (!bytes.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(full).absolutePath()));
        QFile out(full);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    }
    vq::ImageMapModel model(nullptr, 1, pageId, nullptr, mapSize);
    QByteArray definition;
    const QString answer = model.loadTextData(full, &definition);
    if (message.isEmpty()) {
        QCOMPARE(answer, QString());
        // The model keeps the page just as it was in the file. After a refusal neither the model
        // nor the caller's definition may hold anything.
        QCOMPARE(model.textData, bytes);
        QCOMPARE(definitionText(definition), QStringLiteral("AB CD"));
    } else {
        QVERIFY2(answer.startsWith(message), qPrintable(answer));
        QVERIFY(model.textData.isEmpty());
        QVERIFY(definition.isEmpty());
    }
}

void TstCutImages::exerciseEntriesReachCutOuts()
{
    MapFixture f;
    QVERIFY(makeFixture(f, {squareRegion(10, 10, 40)}, patternPicture(8)));
    // The cut-out's picture has twice the map's density.
    const int cut = f.cutIds.first();
    // The file alone is replaced: the row still says 40 x 40 while the picture has 80 x 80 pixels,
    // which gives the factor 2 for the points below.
    QVERIFY(vq::savePngFile(patternPicture(8, QSize(80, 80)), titleFolder() + src(cut)));
    {
        // The map's regions come as the last argument here and the first list is null: an exercise
        // laid over the map, whose regions are those that have been cut out.
        vq::ImageMapModel exercise(nullptr, f.imageId, pageId, nullptr, mapSize, &f.regions);
        vq::ImageMapRegion inside;
        inside.cycles << vq::ImageMapCycle(0, 0, QList<QPoint>{{15, 15}, {25, 15}, {25, 25}, {15, 25}});
        vq::ImageMapEditRegion *box = exercise.addRegion(vq::ImageMapKindAnswer, inside);
        QVERIFY(box);
        box->texts = QStringList{QStringLiteral("A|B")};
        vq::ImageMapRegion outside;
        // Its x runs from 100 to 120, far from the square that ends at 50, so this region may
        // reach the picture item but not the cut-out.
        outside.cycles << vq::ImageMapCycle(0, 0, QList<QPoint>{{100, 60}, {120, 60}, {120, 80}});
        QVERIFY(exercise.addRegion(vq::ImageMapKindExercise, outside));
        QVERIFY(exercise.save(false, white, nullptr));
    }
    QVERIFY(commit());
    // The picture item itself keeps both regions.
    QCOMPARE(vq::ItemRegionText(cellOf(path, QStringLiteral("select region from items where id = %1;").arg(f.imageId)))
                 .entries.size(),
             2);
    const vq::ItemRegionText column(cellOf(path, QStringLiteral("select region from items where id = %1;").arg(cut)));
    QCOMPARE(column.entries.size(), 1);
    const vq::ImageMapEntry &entry = column.entries.first();
    QCOMPARE(entry.kind, int(vq::ImageMapKindAnswer));
    QCOMPARE(entry.texts, QStringList{QStringLiteral("A|B")});
    // The points are moved to the cut-out's corner and then scaled: (15 - 10) * 2 = 10 and (25 -
    // 10) * 2 = 30. The rectangle is built from two corners because QPolygon counts its outermost
    // points in the same way.
    QCOMPARE(QPolygon(entry.cycles.first().points.toVector()).boundingRect(), QRect(QPoint(10, 10), QPoint(30, 30)));
}

void TstCutImages::benchmarkOneChangedOf200()
{
    const QSize big(400, 200);
    const QImage picture = patternPicture(6, big);
    QList<vq::ImageMapRegion> regions;
    // Twenty squares to a row and ten rows, 20 apart and 16 wide, so there are 4 free pixels
    // between them. The last one, i = 199, starts at (382, 182) and ends at (398, 198), just
    // inside the picture.
    for (int i = 0; i < 200; ++i)
        regions << squareRegion((i % 20) * 20 + 2, (i / 20) * 20 + 2, 16);
    MapFixture f;
    QVERIFY(makeFixture(f, regions, picture));
    QCOMPARE(f.cutIds.size(), 200);
    vq::ImageMapModel model(nullptr, f.imageId, pageId, &f.regions, big);
    model.setImage(f.source, picture, QTransform(), big);
    vq::ImageMapDialogPoint *corner = model.regionList()->rings.first()->next;
    // One pixel is enough to make this one cycle differ and too little to reach a neighbour.
    corner->setPos(corner->pos() + QPointF(1, 1));
    QElapsedTimer clock;
    clock.start();
    QSet<int> changed;
    QVERIFY(model.cutImages(&changed, nullptr, white, nullptr));
    // At least 1, since the times are divided below. The commit stays outside the measured part.
    const qint64 engine = qMax<qint64>(1, clock.elapsed());
    QVERIFY(commit());
    // The same rows read and the same rectangles cropped, nothing else.
    clock.restart();
    const QList<vq::FileItem> rows = vq::VarnelFile::readItems();
    int compared = 0;
    for (const vq::FileItem &row : rows) {
        if (!f.cutIds.contains(row.id))
            continue;
        const QImage current(titleFolder() + row.src);
        // The position in cutIds is also the number of the square, so the rectangle follows from
        // the formula that placed it.
        const int i = f.cutIds.indexOf(row.id);
        const QImage piece = picture.copy((i % 20) * 20 + 2, (i / 20) * 20 + 2, 16, 16);
        // The edited cut-out has another size by now and so differs from its old rectangle; that
        // is why the count must be above zero.
        compared += current.convertToFormat(QImage::Format_ARGB32) == piece ? 0 : 1;
    }
    const qint64 raw = qMax<qint64>(1, clock.elapsed());
    // The times are only reported; no limit is set on them, so a slow machine does not fail the
    // test.
    qInfo("cutImages over 200 cycles, one changed: %lld ms; plain read-and-crop loop: %lld ms; ratio %.2f",
          engine, raw, double(engine) / raw);
    QVERIFY(compared > 0);
    int rewritten = 0;
    // A rewritten picture gets a new name, so a src that no longer begins as the fixture named it
    // marks a changed cut-out. Exactly one may have changed.
    for (int id : f.cutIds)
        rewritten += src(id).startsWith(QStringLiteral("images/user_images/cut")) ? 0 : 1;
    QCOMPARE(rewritten, 1);
}

QTEST_MAIN(TstCutImages)
#include "tst_cutimages.moc"
