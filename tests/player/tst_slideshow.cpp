// The slide show over the media list of a title of the test's own: opened by
// a click on an entry, stepped by Page Down and Page Up with wrapping, played
// on a timer, drawn on, and closed by Escape with the page view as it was.
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "player/previews/EditableWidget.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreviewModel.h"
#include "player/previews/MediaPreviewTV.h"
#include "player/previews/SlideShowInstance.h"
#include "player/previews/SlideShowPixmap.h"
#include "player/previews/SlideShowScene.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QComboBox>
#include <QPushButton>
#include <QDesktopServices>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QScrollBar>
#include <QSqlQuery>
#include <QToolButton>
#include <QUrl>
#include <QtEndian>
#include <QtTest>

namespace {

// The navigation panel's buttons are found by their object names.
QPushButton *panelButton(const char *name)
{
    // findChild searches the whole tree under the window, so a button is found however deep the
    // panel nests it. A missing name ends the run through qFatal, so callers use the result
    // without a null check.
    QPushButton *button = vq::MainWindow::instance()->findChild<QPushButton *>(QLatin1String(name));
    if (!button)
        qFatal("no panel button %s", name);
    return button;
}

// A second of silence as a 8 kHz mono 8-bit WAV file.
QByteArray silentWav()
{
    // At 8000 samples a second and one byte a sample, this is both one second of sound and the
    // length of the data chunk in bytes.
    const quint32 samples = 8000;
    QByteArray bytes("RIFF");
    // WAV numbers are little-endian, so the lowest byte goes first whatever the host's order:
    // 8000, which is 0x1F40, becomes 40 1F 00 00.
    auto le32 = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xff));
    };
    auto le16 = [&bytes](quint16 v) {
        bytes.append(char(v & 0xff));
        bytes.append(char(v >> 8));
    };
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data chunk's header and the samples, so 8036 here for a file of 8044 bytes.
    le32(36 + samples);
    bytes.append("WAVEfmt ");
    // The format chunk has 16 bytes: PCM, one channel, 8000 samples a second, 8000 bytes a second,
    // one byte per frame, 8 bits per sample. The byte rate is the product of rate and frame size,
    // so these fields must change together.
    le32(16);
    le16(1);
    le16(1);
    le32(8000);
    le32(8000);
    le16(1);
    le16(8);
    bytes.append("data");
    le32(samples);
    // Samples of 8 bits are unsigned in WAV, so silence is the midpoint 0x80; zero would be the
    // lowest level.
    bytes.append(QByteArray(int(samples), char(0x80)));
    return bytes;
}

} // namespace

// Records the addresses the desktop would be asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // This must stay a slot taking a QUrl, because QDesktopServices calls it by name.
    void open(const QUrl &url) { opened << url; }
};

// QObject has to be the first base for moc. The fixture supplies the title and its directory,
// which are made anew around each test.
class TestSlideShow : public QObject, protected vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clickOnEntryStartsSlideShow();
    void pageKeysWrap_data();
    void pageKeysWrap();
    void strokeComesBackWithItsSlide();
    void playStepsEveryThreeSeconds();
    void panelArrowsStepSlides();
    void audioSlidePlays();
    void renamedSlideShowsItsNewCaption();
    void arrivedPictureShowsOnItsSlide();
    void escapeRestoresThePageView();
    void onlineVideoOpensOnlyWebAddresses_data();
    void onlineVideoOpensOnlyWebAddresses();

private:
    // Returns the id of the new item, or -1 when the insert fails.
    int addRow(const QString &type, const QString &src, const QString &name);
    vq::MediaPreview *mediaList();
    QString captionText() const;
    QRgb slideCentreColour() const;

    vq::MainWindow *window = nullptr;
    // Kept for the whole run, because init() has to put the same scene back for each test.
    vq::VarnelScene *pageScene = nullptr;
    // Item ids in the order of the media list. Entry k takes three table rows and is clicked in
    // row 3k + 1, so ids.at(2) belongs to row 7.
    QList<int> ids;
    UrlRecorder recorder;
};

void TestSlideShow::initTestCase()
{
    // Set before any player is created, so that playing the audio slide needs no sound device.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    window = vq::MainWindow::instance();
    pageScene = window->varnelScene();
    QVERIFY(pageScene);
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The schemes that must not be opened are caught too. Without a handler such an address would
    // go to the real desktop, the recorder would stay empty and the test would pass wrongly.
    for (const char *scheme : {"http", "https", "file", "ftp", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");
}

void TestSlideShow::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Prezentace"), 800, 600));
    // Closing the title of the test before took the window's page scene.
    window->setPageScene(pageScene);
    window->view()->setScene(pageScene);
    // addRow() puts its items on this same first page.
    title->setActivePageByOrd(1);
    // The two pictures differ in shape and colour. The colour is what slideCentreColour() later
    // reads back from the slide.
    dir->writePicture(QStringLiteral("images/a.png"), 120, 80, 0xff0000u);
    dir->writePicture(QStringLiteral("images/b.png"), 80, 120, 0x00ff00u);
    QVERIFY(!dir->writeFile(QStringLiteral("audio/t.wav"), silentWav()).isEmpty());
    // One test object serves all the tests, so the ids of the previous title would still be here.
    ids.clear();
    ids << addRow(QStringLiteral("image"), QStringLiteral("images/a.png"), QStringLiteral("Most"));
    ids << addRow(QStringLiteral("image"), QStringLiteral("images/b.png"), QStringLiteral("Řeka"));
    ids << addRow(QStringLiteral("audio"), QStringLiteral("audio/t.wav"), QStringLiteral("Zvuk"));
    QVERIFY(!ids.contains(-1));
    vq::MediaPreview *media = mediaList();
    QVERIFY(media);
    // The tests work out table rows from entry numbers, so a wrong count is caught here first.
    QCOMPARE(media->entries().size(), 3);
}

// Runs after failed tests as well, so it must cope with a slide show that is still open and with
// one already closed. The title is closed last, after the slide show and the dock that display its
// items.
void TestSlideShow::cleanup()
{
    if (window->navigPanelObj)
        window->navigPanelObj->leaveSlideShowMode();
    vq::SlideShowInstance::closeSlideShow();
    vq::PreviewDock::deleteDock();
    // Each data row counts opened addresses from zero.
    recorder.opened.clear();
    closeTitle();
}

// Writes straight to the database, so the media list shows the item only after the refresh in
// mediaList().
int TestSlideShow::addRow(const QString &type, const QString &src, const QString &name)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("insert into items(pg_id, type, src, name, prev_img, left, top, width, height, "
                                 "layer) values(?, ?, ?, ?, 'Y', 10, 10, 40, 30, 112)"));
    // The values are bound by position and must follow the order of the question marks: page,
    // type, source, name.
    query.addBindValue(title->pageIdByOrd(1));
    query.addBindValue(type);
    query.addBindValue(src);
    query.addBindValue(name);
    return query.exec() ? query.lastInsertId().toInt() : -1;
}

// Shows the dock and reloads its list, so rows added by addRow() just before are included. Returns
// null when there is no dock or no list in it.
vq::MediaPreview *TestSlideShow::mediaList()
{
    vq::PreviewDock *dock = vq::PreviewDock::showMediaPreview(window);
    if (!dock || !dock->mediaPreview())
        return nullptr;
    vq::MediaPreview *media = dock->mediaPreview();
    // The tests need pictures, audio and video in one list, and this choice of type gives them
    // that; entry numbers depend on it.
    media->findChild<QComboBox *>(QStringLiteral("cbType"))->setCurrentIndex(3);
    media->refresh(true);
    return media;
}

// Takes the first text item of the scene, which is the topmost one, as items() lists from the top
// down. The marker text keeps a missing slide show apart from a slide without a caption, which
// gives an empty string.
QString TestSlideShow::captionText() const
{
    vq::SlideShowInstance *show = vq::SlideShowInstance::current();
    if (!show)
        return QStringLiteral("<no slide show>");
    for (QGraphicsItem *item : show->slideScene()->items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            return text->toPlainText();
    }
    return QString();
}

// The colour in the middle of the slide's picture; 0 when it has none.
QRgb TestSlideShow::slideCentreColour() const
{
    vq::SlideShowInstance *show = vq::SlideShowInstance::current();
    if (!show)
        return 0;
    for (QGraphicsItem *item : show->slideScene()->items()) {
        if (auto *picture = dynamic_cast<QGraphicsPixmapItem *>(item)) {
            const QImage image = picture->pixmap().toImage();
            // The mask drops the alpha byte, so an opaque red pixel 0xffff0000 compares equal to
            // the 0xff0000 passed to writePicture(). Items with a null picture are passed over.
            if (!image.isNull())
                return image.pixel(image.width() / 2, image.height() / 2) & 0xffffffu;
        }
    }
    return 0;
}

void TestSlideShow::clickOnEntryStartsSlideShow()
{
    vq::MediaPreview *media = mediaList();
    QVERIFY(!vq::SlideShowInstance::isOpen());
    // A spacer row starts nothing.
    media->slot_tableView_clicked(media->model()->index(3, 1));
    QVERIFY(!vq::SlideShowInstance::isOpen());
    // Row 4 is 3 * 1 + 1, the second entry.
    media->slot_tableView_clicked(media->model()->index(4, 1));
    QVERIFY(vq::SlideShowInstance::isOpen());
    vq::SlideShowInstance *show = vq::SlideShowInstance::current();
    QCOMPARE(show->currentId(), ids.at(1));
    // QCOMPARE needs both sides to have the same type, hence the cast to the base class.
    QCOMPARE(window->view()->scene(), static_cast<QGraphicsScene *>(show->slideScene()));
    QCOMPARE(captionText(), QStringLiteral("Řeka"));
    bool picture = false;
    for (QGraphicsItem *item : show->slideScene()->items())
        picture = picture || dynamic_cast<vq::SlideShowPixmap *>(item);
    QVERIFY(picture);
    // The panel is in slide-show mode.
    vq::NavigPanel *panel = window->navigPanelObj;
    QVERIFY(panel);
    QVERIFY(panel->isInSlideShowMode());
    // The tooltip names what the next click will do, so while the show stands still it offers to
    // start it.
    QCOMPARE(panelButton("playSlideShowBtn")->toolTip(), QStringLiteral("Spustit slideshow"));
    // The close button ends it and the panel leaves the mode.
    panelButton("closeSlideShowBtn")->click();
    QVERIFY(!vq::SlideShowInstance::isOpen());
    QVERIFY(!panel->isInSlideShowMode());
    QCOMPARE(window->view()->scene(), static_cast<QGraphicsScene *>(window->varnelScene()));
}

void TestSlideShow::pageKeysWrap_data()
{
    // start is the entry clicked first, and visited lists the entries expected after each press,
    // without the starting one.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("visited");
    // Entry 2 is opened through row 7; three presses go to 0, 1 and 2, a full circle back to the
    // start.
    QTest::newRow("Page Down from the last wraps to the first")
        << 2 << int(Qt::Key_PageDown) << QList<int>{0, 1, 2};
    QTest::newRow("Page Up from the first wraps to the last") << 0 << int(Qt::Key_PageUp) << QList<int>{2, 1, 0};
}

void TestSlideShow::pageKeysWrap()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(QList<int>, visited);
    vq::MediaPreview *media = mediaList();
    media->slot_tableView_clicked(media->model()->index(3 * start + 1, 1));
    for (int index : visited) {
        QTest::keyClick(window->view(), Qt::Key(key));
        QCOMPARE(vq::SlideShowInstance::current()->currentId(), ids.at(index));
    }
}

void TestSlideShow::strokeComesBackWithItsSlide()
{
    vq::MediaPreview *media = mediaList();
    media->slot_tableView_clicked(media->model()->index(1, 1));
    vq::SlideShowScene *scene = vq::SlideShowInstance::current()->slideScene();
    // On a slide the active page id is the slide's index, and the drawings are looked up by it.
    QCOMPARE(scene->activePageId(), 0);
    window->graphicsToolBarObj->selectTool(3);
    QWidget *viewport = window->view()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    for (int x = 110; x <= 200; x += 10) {
        // The move is built by hand so that it reports the left button as held, which makes it
        // part of a drag. A move has no button that caused it, so that argument is NoButton.
        QMouseEvent move(QEvent::MouseMove, QPoint(x, 120), viewport->mapToGlobal(QPoint(x, 120)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(200, 120));
    int id = 0;
    bool visible = false;
    bool dirty = false;
    // The return value tells whether the slide has a drawing at all; visible tells whether it is
    // shown now.
    QVERIFY(scene->pageDrawingInfo(QString(), 0, id, visible, dirty));
    QVERIFY(visible);
    // The next slide has no drawing of its own.
    vq::SlideShowInstance::showNext();
    QCOMPARE(scene->activePageId(), 1);
    QVERIFY(!scene->pageDrawingInfo(QString(), 1, id, visible, dirty));
    // Back on the first slide its stroke is shown again.
    vq::SlideShowInstance::showPrev();
    QCOMPARE(scene->activePageId(), 0);
    QVERIFY(scene->pageDrawingInfo(QString(), 0, id, visible, dirty));
    QVERIFY(visible);
    // The toolbar belongs to the window, which outlives this test, so a drawing tool left on would
    // act in later ones.
    window->graphicsToolBarObj->selectTool(0);
}

void TestSlideShow::playStepsEveryThreeSeconds()
{
    vq::MediaPreview *media = mediaList();
    media->slot_tableView_clicked(media->model()->index(1, 1));
    QElapsedTimer clock;
    // Started before the click, so the measured time cannot come out shorter than the real wait.
    clock.start();
    panelButton("playSlideShowBtn")->click();
    QVERIFY(vq::SlideShowInstance::isSlideShowPlaying());
    QCOMPARE(panelButton("playSlideShowBtn")->toolTip(), QStringLiteral("Zastavit slideshow"));
    VQ_WAIT_VERIFY(vq::SlideShowInstance::current()->currentId() == ids.at(1),
                   QString::number(vq::SlideShowInstance::current()->currentId()));
    // Not before the interval has passed.
    QVERIFY2(clock.elapsed() >= 2500, qPrintable(QString::number(clock.elapsed())));
    // The same button stops the show.
    panelButton("playSlideShowBtn")->click();
    QVERIFY(!vq::SlideShowInstance::isSlideShowPlaying());
    QCOMPARE(panelButton("playSlideShowBtn")->toolTip(), QStringLiteral("Spustit slideshow"));
}

// The panel's arrows step through the slides and wrap at the ends.
void TestSlideShow::panelArrowsStepSlides()
{
    vq::MediaPreview *media = mediaList();
    media->slot_tableView_clicked(media->model()->index(1, 1));
    QCOMPARE(vq::SlideShowInstance::current()->currentId(), ids.at(0));
    QPushButton *next = panelButton("nextSlideBtn");
    QPushButton *prev = panelButton("prevSlideBtn");
    QVERIFY(next && prev);
    next->click();
    QCOMPARE(vq::SlideShowInstance::current()->currentId(), ids.at(1));
    prev->click();
    QCOMPARE(vq::SlideShowInstance::current()->currentId(), ids.at(0));
    // From the first slide the step back wraps to the third, so the path is 0, 1, 0, 2.
    prev->click();
    QCOMPARE(vq::SlideShowInstance::current()->currentId(), ids.last());
    panelButton("closeSlideShowBtn")->click();
    QVERIFY(!vq::SlideShowInstance::isOpen());
}

void TestSlideShow::audioSlidePlays()
{
    vq::MediaPreview *media = mediaList();
    // Proves that the show checked below comes from this click.
    QVERIFY(!vq::SlideShowInstance::current());
    media->slot_tableView_clicked(media->model()->index(7, 1));
    vq::SlideShowInstance *show = vq::SlideShowInstance::current();
    QCOMPARE(show->currentId(), ids.at(2));
    QVERIFY(show->audioPlayerWidget());
    QCOMPARE(captionText(), QStringLiteral("Zvuk"));
}

void TestSlideShow::renamedSlideShowsItsNewCaption()
{
    vq::MediaPreview *media = mediaList();
    media->slot_tableView_clicked(media->model()->index(1, 1));
    // Nothing is refreshed or stepped afterwards: the rename alone has to reach both the open
    // slide and the list.
    title->setItemName(ids.at(0), QStringLiteral("Lávka"));
    QCOMPARE(captionText(), QStringLiteral("Lávka"));
    QCOMPARE(media->model()->nameWidget(0)->text(), QStringLiteral("Lávka"));
}

// When the picture of the shown slide arrives (a download ended), the slide
// shows it at once, without being left and shown again.
void TestSlideShow::arrivedPictureShowsOnItsSlide()
{
    vq::MediaPreview *media = mediaList();
    media->slot_tableView_clicked(media->model()->index(1, 1));
    QVERIFY(vq::SlideShowInstance::current());
    QCOMPARE(vq::SlideShowInstance::current()->currentId(), ids.at(0));
    QCOMPARE(slideCentreColour(), QRgb(0xff0000u));
    // The new picture has the same path and size, so a copy kept under its path would still show
    // red.
    dir->writePicture(QStringLiteral("images/a.png"), 120, 80, 0x0000ffu);
    window->itemFilesChanged(ids.at(0));
    // Checked without waiting, so the slide must be updated within the call above.
    QCOMPARE(slideCentreColour(), QRgb(0x0000ffu));
}

void TestSlideShow::escapeRestoresThePageView()
{
    vq::VarnelView *view = window->view();
    // The page of the test's title, larger than the view at this zoom.
    window->varnelScene()->setSceneRect(QRectF(0, 0, 800, 600));
    // At 2.5 the page measures 2000 x 1500, more than the 1000 x 700 window, so both directions
    // can scroll.
    view->setTransform(QTransform::fromScale(2.5, 2.5));
    VQ_WAIT_VERIFY(view->horizontalScrollBar()->maximum() > 0 && view->verticalScrollBar()->maximum() > 0,
                   QStringLiteral("scroll ranges %1 x %2, view %3 x %4, scene %5 x %6")
                       .arg(view->horizontalScrollBar()->maximum())
                       .arg(view->verticalScrollBar()->maximum())
                       .arg(view->viewport()->width())
                       .arg(view->viewport()->height())
                       .arg(view->sceneRect().width())
                       .arg(view->sceneRect().height()));
    // A half and a third put the bars at different fractions, away from the start, so a view that
    // was reset or merely centred would not match.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 3);
    view->setBackgroundBrush(QBrush(QColor(12, 34, 56), Qt::Dense4Pattern));
    const QTransform transform = view->transform();
    const int h = view->horizontalScrollBar()->value();
    const int v = view->verticalScrollBar()->value();
    QVERIFY(h > 0 && v > 0);
    const QBrush brush = view->backgroundBrush();
    vq::MediaPreview *media = mediaList();
    // The user clicks a thumbnail of the media list and presses Escape with
    // the focus left there.
    vq::MediaPreviewTV *list = media->tableView();
    const QModelIndex cell = media->model()->index(1, 1);
    // A cell scrolled out of sight cannot be clicked; visualRect() then gives its place in
    // viewport coordinates, which is why the click goes to the viewport.
    list->scrollTo(cell);
    const QRect box = list->visualRect(cell);
    QVERIFY2(box.width() > 0 && box.height() > 0, "the thumbnail has no room");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    VQ_WAIT_VERIFY(vq::SlideShowInstance::isOpen(), QStringLiteral("no slide show after the click"));
    // The slide show really changed the zoom, so finding the old one after closing means it was
    // restored.
    QCOMPARE(view->transform(), QTransform());
    QTest::keyClick(list, Qt::Key_Escape);
    VQ_WAIT_VERIFY(!vq::SlideShowInstance::isOpen(), QStringLiteral("the slide show stays open"));
    QCOMPARE(view->scene(), static_cast<QGraphicsScene *>(window->varnelScene()));
    QCOMPARE(view->transform(), transform);
    QCOMPARE(view->horizontalScrollBar()->value(), h);
    QCOMPARE(view->verticalScrollBar()->value(), v);
    QCOMPARE(view->backgroundBrush(), brush);
    // The view is shared by all the tests, so the brush and zoom set here are taken off again.
    view->setBackgroundBrush(QBrush());
    view->resetTransform();
}

void TestSlideShow::onlineVideoOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://video.example.org/a.webm" << true;
    QTest::newRow("http") << "http://video.example.org/a.webm" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://video.example.org/a.webm" << false;
    // Has "://" like a web address, so looking for that alone would not be enough to refuse it.
    QTest::newRow("mailto with ://") << "mailto://someone@example.org" << false;
}

void TestSlideShow::onlineVideoOpensOnlyWebAddresses()
{
    QFETCH(QString, src);
    QFETCH(bool, opened);
    const int id = addRow(QStringLiteral("video2"), src, QStringLiteral("Video"));
    QVERIFY(id > 0);
    vq::MediaPreview *media = mediaList();
    QCOMPARE(media->entries().size(), 4);
    // The added video is the fourth entry, so its row is 3 * 3 + 1.
    media->slot_tableView_clicked(media->model()->index(10, 1));
    vq::SlideShowInstance *show = vq::SlideShowInstance::current();
    QCOMPARE(show->currentId(), id);
    show->activateSlide();
    // One also means that the click on the entry opened nothing by itself and that activating did
    // so just once.
    QCOMPARE(recorder.opened.size(), opened ? 1 : 0);
    // first() must not be called on an empty list, which is what the refused addresses leave.
    if (opened)
        QCOMPARE(recorder.opened.first(), QUrl(src));
}

QTEST_MAIN(TestSlideShow)
#include "tst_slideshow.moc"
