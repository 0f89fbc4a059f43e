// The reading trainer of game 4: one screen of text with its inline
// pictures and the width estimate the font is fitted by, the cover that
// paces the reading, and the strip of buttons while a text is read.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "ScopeExit.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/common/GameHeaderWidget.h"
#include "games/game4/Game4Dialog.h"
#include "games/game4/Game4ItemFade.h"
#include "games/game4/Game4ItemPanel.h"
#include "games/game4/Game4ItemTextWImages.h"
#include "games/game4/Game4ItemW.h"
#include "items/games/Game4Item.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "util/TimeScale.h"

#include <QDir>
#include <QFontMetrics>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The rows of a screen as text: words as written, pictures as [name],
// rows joined by "|".
QString rowsText(const vq::Game4ItemTextWImages &w)
{
    // Empty words are kept as empty strings, so two spaces show up as two commas: "a  b" gives
    // "a,,b". A single row holding one empty word gives "", which is why parsesRows also checks
    // the number of rows.
    QStringList rows;
    for (const auto &row : w.textRows()) {
        QStringList words;
        for (const auto &e : row)
            words << (e.isImage ? QLatin1Char('[') + e.text + QLatin1Char(']') : e.text);
        rows << words.join(QLatin1Char(','));
    }
    return rows.join(QLatin1Char('|'));
}

// QVERIFY returns from this helper alone: a failed save marks the running case as failed, but the
// caller goes on to its next line. The flat red is the colour picturesFitTheLine looks for in its
// shot.
void writePicture(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "PNG"));
}

// The expected widths and the widgets under test both have to measure with this one font, or the
// sums in measuresRows would not match. Its 20 pixels are also the size placesCentred expects to
// survive the bad sizes.
QFont textFont()
{
    QFont f;
    f.setPixelSize(20);
    return f;
}

} // namespace

// The cases come in two kinds. Those about the whole trainer go through placeTrainer, which opens
// a title, stores a configuration file and puts an item on the page. Those about the text, the
// cover and the panel build the bare widget and drive it directly; most cover cases call its timer
// slot by hand, so steps can be counted without waiting for the clock.
class TestGame4 : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls this before every case and every data row, and cleanup() after each, also when
    // a check failed and the case returned early.
    void init();
    void cleanup();

    void parsesRows_data();
    void parsesRows();
    void measuresRows_data();
    void measuresRows();
    void picturesFitTheLine_data();
    void picturesFitTheLine();
    void picturesOutsideTheFolderAreMissing();
    void placesCentred();

    void fadeOutSteps_data();
    void fadeOutSteps();
    void sweepCoversRowByRow();
    void sweepOfNoDurationEndsEachRowAtOnce();
    void startCoverOnlyFromVisible();
    void coveredPauseThenFadesOut();
    void setRowsDuringFadeOutKeepsAllCovered();
    void hurry();
    void paintsBandsWithOneFreeLine();

    void panelSizes();
    void panelMarksSpeedBeforeSignal();
    void panelIgnoresUnknownSpeed();
    void panelTintsIcons();

    void compactsBlankLines_data();
    void compactsBlankLines();
    void pauseLines_data();
    void pauseLines();
    void readsSpeeds_data();
    void readsSpeeds();
    void readsTheText();
    void playsThroughTheText();
    void speedZeroWaitsForAClick();
    void resizesToTheExample();
    void configuratorFileShowsNoTitle();
    void missingFileIsReported();
    void configuratorOnAFolder_data();
    void configuratorOnAFolder();
    void itemConfiguratorRunsOnItsFolder();

private:
    // A game-4 item on the page over a file with that text.
    vq::Game4Item *placeTrainer(const QString &config);

    // Lives as long as the test object, so all cases share one folder and init() writes the same
    // pictures over the old ones. The text cases use its "ex" subfolder as the exercise folder.
    QTemporaryDir box;
    // Height of a line and width of a space in textFont(), set in init(); they are still 0 when
    // the data function of the first case runs.
    int lineHeight = 0;
    int space = 0;
};

void TestGame4::initTestCase()
{
    // The sweeps, fades and pauses run four times as fast; the case that
    // times them runs them at their own speed.
    vq::setTimeScale(0.25);
}

void TestGame4::init()
{
    QVERIFY(box.isValid());
    const QFontMetrics fm(textFont());
    lineHeight = fm.height();
    space = fm.horizontalAdvance(QLatin1Char(' '));
    QDir(box.path()).mkpath(QStringLiteral("ex"));
    // The heights follow the font of the machine, so the pictures are twice and half the line
    // whatever that font measures. With a line of 24 pixels they are 30x48 and 30x12, and fitting
    // the tall one to the line gives 15x24.
    writePicture(box.filePath(QStringLiteral("ex/tall.png")), 30, 2 * lineHeight);
    writePicture(box.filePath(QStringLiteral("ex/low.png")), 30, lineHeight / 2);
    // A readable picture one level above "ex". Since "../outside.png" really exists, a null pixmap
    // in picturesOutsideTheFolderAreMissing comes from the path leaving the folder and not from an
    // absent file.
    writePicture(box.filePath(QStringLiteral("outside.png")), 30, lineHeight);
}

void TestGame4::cleanup()
{
    // Cases on bare widgets open no title, so there may be nothing to close.
    if (title)
        closeTitle();
}

// Returns null when the title, the row or the scene item could not be made, so callers check the
// result before using it. A second call within one case keeps the open title, overwrites the same
// configuration file and adds another item over it, as readsTheText does for its broken text.
vq::Game4Item *TestGame4::placeTrainer(const QString &config)
{
    if (!title) {
        if (!openNewTitle(QStringLiteral("Čtení"), 800, 600))
            return nullptr;
        showPage(QSize(900, 700));
    }
    const QString source = QStringLiteral("swf/user_swf/exc0004/game4_config.xml");
    dir->writeFile(source, config.toUtf8());
    // A picture twice as high as a text line at the fitted font.
    dir->writePicture(QStringLiteral("swf/user_swf/exc0004/pic.png"), 40, 400, 0x00ff00u);
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = source;
    row.left = 0;
    row.top = 0;
    row.width = 650;
    row.height = 300;
    row.layer = 111;
    row.visible = true;
    // The id is the only thing carried over: the scene item is made from the row fetched back by
    // it, and the cast gives null if that item is of another type.
    const int id = title->insertItem(row, title->activePageId());
    if (id <= 0)
        return nullptr;
    return dynamic_cast<vq::Game4Item *>(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
}

namespace {

// The header text "Nadpis" is what configuratorOnAFolder expects to find in the dialog and, after
// a cancel, still in the file.
const char headerBlock[] =
    "<header-widget margin-bottom=\"0\">\n"
    "  <header sound=\"\" sound-width=\"64\" sound-height=\"64\" font=\"Arial\" font-size=\"32\" "
    "color=\"#000000\">Nadpis</header>\n"
    "</header-widget>\n";

// Attributes and source go into the XML as they are, without escaping. A caller can therefore put
// markup in on purpose, as readsTheText does with "<x/>", but a plain "&" or "<" in a text would
// break the file.
QString trainerFile(const QString &gameAttributes, const QString &source, bool header = true)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game ") + gameAttributes
           + QStringLiteral(">\n") + (header ? QString::fromUtf8(headerBlock) : QString())
           + QStringLiteral("<source>") + source + QStringLiteral("</source>\n</game>\n");
}

// Read by the trainer this becomes five lines: 0 with the picture, 1 split into two rows by the
// "#", 2 the pause "\d1" from the blank line, 3 "třetí", and 4 another "\d1" from the empty end
// after the last line break. playsThroughTheText counts on these indexes.
const char threeLines[] = "první \\image pic.png řádek\ndruhý#řádek\n\ntřetí\n";

// The share of the widget's pixels in the rectangle that are dark.
double darkShare(const QImage &shot, const QRect &area)
{
    // Samples every second pixel in both directions, so an area of 100x100 is judged by 2500
    // points. An empty area gives 0 and not a division by zero. The rectangle has to lie within
    // the shot.
    int dark = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            ++all;
            if (qGray(shot.pixel(x, y)) < 40)
                ++dark;
        }
    return all ? double(dark) / all : 0.0;
}

} // namespace

void TestGame4::compactsBlankLines_data()
{
    // A run of lines that are blank after trimming becomes one pause line with the length of the
    // run as its seconds: "", tab, "" between "a" and "b" gives "\d3". Blank lines before the
    // first text give no pause, and a pause line already in the source passes through unchanged.
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("pauses after screens")
        << QStringList{"first", "", "second", ""} << QStringList{"first", "\\d1", "second", "\\d1"};
    QTest::newRow("blank top dropped") << QStringList{"", " ", "a"} << QStringList{"a"};
    QTest::newRow("run of three") << QStringList{"a", "", "\t", "", "b"} << QStringList{"a", "\\d3", "b"};
    QTest::newRow("trimmed") << QStringList{"  a  ", "\\d5"} << QStringList{"a", "\\d5"};
    QTest::newRow("nothing") << QStringList{""} << QStringList();
}

void TestGame4::compactsBlankLines()
{
    QFETCH(QStringList, source);
    QFETCH(QStringList, lines);
    QCOMPARE(vq::Game4ItemW::compactBlankLines(source), lines);
}

void TestGame4::pauseLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("ms");
    QTest::newRow("two seconds") << "\\d2" << 2000;
    QTest::newRow("malformed") << "\\dx" << 0;
    QTest::newRow("empty") << "\\d" << 0;
    QTest::newRow("negative") << "\\d-4" << 0;
    // Seconds are turned into milliseconds for an int: 2147483 * 1000 = 2147483000 still fits
    // under INT_MAX (2147483647), while one second more gives 2147484000 and is capped. The last
    // row is too long even to be read as a 64-bit number and ends at the same cap.
    QTest::newRow("largest that fits") << "\\d2147483" << 2147483000;
    QTest::newRow("too large for a timer is capped") << "\\d2147484" << INT_MAX;
    QTest::newRow("beyond any integer") << "\\d99999999999999999999999" << INT_MAX;
}

void TestGame4::pauseLines()
{
    QFETCH(QString, line);
    QFETCH(int, ms);
    QCOMPARE(vq::Game4ItemW::pauseMs(line), ms);
}

void TestGame4::readsSpeeds_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QList<int>>("speeds");
    QTest::addColumn<bool>("shuffle");
    QTest::addColumn<int>("alpha");
    QTest::newRow("defaults") << "" << QList<int>{6000, 4000, 2600, 1500, 500} << false << 255;
    // An empty attribute counts as absent, so speed1 keeps 6000, as does speed4, which is not
    // there at all. A "0" or a word gives 0 ms. The value of shuffle is compared with its case, so
    // "True" does not switch it on.
    QTest::newRow("empty keeps default, 0 and words count 0")
        << "speed1=\"\" speed2=\"0\" speed3=\"rychle\" speed5=\"300\" shuffle=\"True\" alpha=\"\""
        << QList<int>{6000, 0, 0, 1500, 300} << false << 255;
    QTest::newRow("shuffle and alpha") << "shuffle=\"true\" alpha=\"120\"" << QList<int>{6000, 4000, 2600, 1500, 500}
                                       << true << 120;
}

void TestGame4::readsSpeeds()
{
    QFETCH(QString, attributes);
    QFETCH(QList<int>, speeds);
    QFETCH(bool, shuffle);
    QFETCH(int, alpha);
    vq::Game4Item *item = placeTrainer(trainerFile(attributes, QStringLiteral("a")));
    QVERIFY(item);
    vq::Game4ItemW *w = item->runtimeWidget();
    // The list starts at speed 1, hence the index s - 1.
    for (int s = 1; s <= 5; ++s)
        QCOMPARE(w->speedDuration(s), speeds.at(s - 1));
    // Speed 0 has no attribute in the file; its fixed 1000 ms is the sweep that a click starts in
    // speedZeroWaitsForAClick.
    QCOMPARE(w->speedDuration(0), 1000);
    QCOMPARE(w->shuffles(), shuffle);
    // The reset takes over the alpha set from the file as the current one, so the next check reads
    // the configured value and not a stage of some fade.
    w->cover()->reset();
    QCOMPARE(w->cover()->currentAlpha(), alpha);
}

void TestGame4::readsTheText()
{
    vq::Game4Item *item = placeTrainer(
        trainerFile(QStringLiteral("header=\"Čteme\" header_font=\"DejaVu Sans\" font=\"DejaVu Serif\""),
                    QString::fromUtf8(threeLines)));
    QVERIFY(item);
    vq::Game4ItemW *w = item->runtimeWidget();
    // The "#" and the "\image" word are still in the lines at this stage; they are taken apart
    // when a line is handed to the text widget.
    QCOMPARE(w->textLines(),
             QStringList({QStringLiteral("první \\image pic.png řádek"), QStringLiteral("druhý#řádek"),
                          QStringLiteral("\\d1"), QStringLiteral("třetí"), QStringLiteral("\\d1")}));
    QCOMPARE(item->headerTitle(), QStringLiteral("Čteme"));
    QCOMPARE(item->headerTitleFont().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(item->headerTitleFont().pixelSize(), 60);
    // The attribute header_font serves the title and the game widget itself, while font goes to
    // the text being read.
    QCOMPARE(w->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(w->textFont().family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(item->headerWidget());
    // A child inside the text is an error: the text before it counts.
    vq::Game4Item *broken = placeTrainer(trainerFile(QString(), QStringLiteral("a\nb<x/>c")));
    QVERIFY(broken);
    QCOMPARE(broken->runtimeWidget()->textLines(), QStringList({"a", "b"}));
}

void TestGame4::playsThroughTheText()
{
    // Follows one reading from start to stop: a start button, the sweep over the start screen, the
    // screens in the order of the file, pause and play during a blank line, the jump from the last
    // line to the first, and the stop button. Line numbers are those of threeLines, and without a
    // shuffle attribute their order is fixed.
    vq::Game4Item *item = placeTrainer(trainerFile(
        QStringLiteral("header=\"Čteme\" speed5=\"400\" speed4=\"300\""), QString::fromUtf8(threeLines)));
    QVERIFY(item);
    vq::Game4ItemW *w = item->runtimeWidget();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(w->isStartScreen());
    QVERIFY(item->headerWidget()->isVisible());
    for (int n = 0; n < 6; ++n)
        QVERIFY(w->startButton(n)->isVisible());
    QVERIFY(!w->controlPanel()->isVisible());
    // The title is drawn in white on the black start screen.
    const QImage start = w->grab().toImage();
    QVERIFY(darkShare(start, QRect(0, 0, w->width(), w->height())) > 0.5);
    // A share below 0.99 means that at least one in a hundred sampled points is bright, which in
    // this strip across the middle third comes from the title.
    QVERIFY(darkShare(start, QRect(w->width() / 3, int(0.2 * w->height()), w->width() / 3, 40)) < 0.99);

    QTest::mouseClick(w->startButton(5), Qt::LeftButton);
    // The start buttons are off from the click on, so a second one cannot be pressed during the
    // sweep; the stop button turns them on again, as checked at the end.
    QVERIFY(!w->startButton(0)->isEnabled());
    QCOMPARE(w->cover()->currentState(), vq::Game4ItemFade::Hide);
    // The band grows from the left: shots during the sweep are ever darker
    // on the left half before the right one.
    const QRect leftHalf(0, w->height() / 4, w->width() / 2, w->height() / 2);
    const QRect rightHalf(w->width() / 2, w->height() / 4, w->width() / 2 - 1, w->height() / 2);
    // A start value below any share lets the first shot pass. After that each shot may be at most
    // 0.05 lighter on the left than the one before.
    double lastLeft = -1;
    bool leftBeforeRight = false;
    // Both conditions are needed: once the sweep is over the cover fades out, the shots grow
    // lighter again and the comparison with the last one would no longer hold.
    while (w->isStartScreen() && w->cover()->currentState() == vq::Game4ItemFade::Hide) {
        const QImage during = w->grab().toImage();
        const double l = darkShare(during, leftHalf);
        const double r = darkShare(during, rightHalf);
        QVERIFY2(l >= lastLeft - 0.05, qPrintable(QStringLiteral("%1 after %2").arg(l).arg(lastLeft)));
        // At least one shot has to catch the sweep halfway, with the left half over 90 % dark and
        // the right half not yet.
        if (l > 0.9 && r < 0.9)
            leftBeforeRight = true;
        lastLeft = l;
        // Lets the event loop run so that the cover's timer can fire; without it the state would
        // never change and the loop would not end.
        QTest::qWait(20);
    }
    QVERIFY(leftBeforeRight);
    VQ_WAIT_VERIFY(!w->isStartScreen(), QString::number(w->cover()->currentState()));
    QVERIFY(!item->headerWidget()->isVisible());
    QVERIFY(w->textWidget()->isVisible());
    QCOMPARE(w->currentLineIndex(), 0);
    // While reading, the cover lies over the text alone. On the start screen it takes the whole
    // game, which is what the last check of this case finds after a stop.
    QCOMPARE(w->cover()->geometry(), w->textWidget()->geometry());
    // The picture twice as high as the line is drawn at the line height.
    const auto firstRow = w->textWidget()->textRows().at(0);
    // The words of the first row are "první", the picture and "řádek", so the picture has index 1.
    QVERIFY(firstRow.at(1).isImage);
    QVERIFY(!firstRow.at(1).pixmap.isNull());
    QVERIFY(w->controlPanel()->isVisible());

    // The next screens come by themselves; the blank line holds the cover.
    VQ_WAIT_VERIFY(w->currentLineIndex() == 2, QString::number(w->currentLineIndex()));
    QCOMPARE(w->cover()->currentState(), vq::Game4ItemFade::Wait);
    QCOMPARE(w->textWidget()->textRows().size(), 2);  // the screen before it stays
    // Pause uncovers the screen; play resumes.
    QTest::mouseClick(w->controlPanel()->pauseButton(), Qt::LeftButton);
    QVERIFY(w->isPaused());
    QCOMPARE(w->cover()->currentState(), vq::Game4ItemFade::Visible);
    // Paused, nothing is scheduled to cover it again.
    QCoreApplication::processEvents();
    QVERIFY(!w->cover()->isMoving());
    QVERIFY(!w->isWaiting());
    QCOMPARE(w->cover()->currentState(), vq::Game4ItemFade::Visible);
    QTest::mouseClick(w->controlPanel()->playButton(), Qt::LeftButton);
    QVERIFY(!w->isPaused());
    // Resuming on a pause line counts as waiting again, so the reading goes on by itself from
    // here.
    QVERIFY(w->isWaiting());
    VQ_WAIT_VERIFY(w->currentLineIndex() == 3, QString::number(w->currentLineIndex()));
    VQ_WAIT_VERIFY(w->currentLineIndex() == 0, QString::number(w->currentLineIndex()));

    // Stop: the start screen with its header again.
    QTest::mouseClick(w->controlPanel()->stopButton(), Qt::LeftButton);
    QVERIFY(w->isStartScreen());
    QVERIFY(item->headerWidget()->isVisible());
    QVERIFY(!w->controlPanel()->isVisible());
    QVERIFY(w->startButton(3)->isEnabled());
    QCOMPARE(w->cover()->geometry(), QRect(QPoint(0, 0), w->size()));
}

void TestGame4::speedZeroWaitsForAClick()
{
    vq::Game4Item *item = placeTrainer(trainerFile(QString(), QStringLiteral("jedna\ndvě")));
    QVERIFY(item);
    vq::Game4ItemW *w = item->runtimeWidget();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTest::mouseClick(w->startButton(0), Qt::LeftButton);
    // The cover is Visible on the start screen as well, so that state alone would not prove that
    // the first sweep is over and the text has come up.
    VQ_WAIT_VERIFY(w->cover()->currentState() == vq::Game4ItemFade::Visible && !w->isStartScreen(),
                   QString::number(w->cover()->currentState()));
    // Nothing is scheduled to move the screen: no sweep runs and no pause
    // line counts down, so it stays covered until a click.
    QCoreApplication::processEvents();
    QVERIFY(!w->cover()->isMoving());
    QVERIFY(!w->isWaiting());
    QCOMPARE(w->cover()->currentState(), vq::Game4ItemFade::Visible);
    QCOMPARE(w->currentLineIndex(), 0);
    // A click on the game (not the panel) starts a one-second sweep.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 3));
    QCOMPARE(w->cover()->currentState(), vq::Game4ItemFade::Hide);
    // A step lasts 50 ms, so a game 650 pixels wide moves the front by 650 / 1000 * 50 = 32.5
    // pixels each time. The time scale set for the test run does not enter into the step width.
    QCOMPARE(w->cover()->stepWidth(), double(w->width()) / 1000 * 50);
    VQ_WAIT_VERIFY(w->currentLineIndex() == 1, QString::number(w->currentLineIndex()));
}

void TestGame4::resizesToTheExample()
{
    vq::Game4Item *item = placeTrainer(trainerFile(QString(), QStringLiteral("a#b")));
    QVERIFY(item);
    vq::Game4ItemW *w = item->runtimeWidget();
    // The numbers are parts of 1300x600. The width makes thirteen slots of 100, with buttons in
    // every second one and a gap at both ends. The panel takes the lowest tenth, 60 pixels, and is
    // nine such squares wide. The text area leaves 5 % free at each side and 20 % above and below.
    w->setFixedSize(1300, 600);
    QCOMPARE(w->size(), QSize(1300, 600));
    for (int n = 0; n < 6; ++n) {
        QCOMPARE(w->startButton(n)->geometry(), QRect(100 + 200 * n, 250, 100, 100));
        QCOMPARE(w->startButton(n)->font().pixelSize(), 80);
    }
    QCOMPARE(w->controlPanel()->geometry(), QRect(0, 540, 540, 60));
    QCOMPARE(w->textArea(), QRect(65, 120, 1170, 360));
    QCOMPARE(w->cover()->geometry(), QRect(0, 0, 1300, 600));
}

void TestGame4::configuratorFileShowsNoTitle()
{
    // As the configurator writes it: no header attribute.
    vq::Game4Item *item = placeTrainer(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game font=\"Arial\" speed1=\"0\" "
                       "speed2=\"0\" speed3=\"0\" speed4=\"0\" speed5=\"0\" shuffle=\"false\" alpha=\"255\" "
                       "header_font=\"Arial\">\n")
        + QString::fromUtf8(headerBlock) + QStringLiteral("<source>jedna\ndva</source>\n</game>\n"));
    QVERIFY(item);
    vq::Game4ItemW *w = item->runtimeWidget();
    // The title comes from the header attribute alone: the "Nadpis" in the header block does not
    // stand in for it.
    QCOMPARE(item->headerTitle(), QString());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTest::mouseClick(w->startButton(1), Qt::LeftButton);
    // Speed 1 at 0 ms covers each row at the first step.
    VQ_WAIT_VERIFY(w->currentLineIndex() == 1, QString::number(w->currentLineIndex()));
    // A duration of 0 must not leave an infinite or undefined step behind, since the position of
    // the front is worked out from it.
    QVERIFY(qIsFinite(w->cover()->stepWidth()));
}

void TestGame4::missingFileIsReported()
{
    QVERIFY(openNewTitle(QStringLiteral("Čtení"), 800, 600));
    showPage(QSize(900, 700));
    // Has to exist before the widget does: the message comes up while the widget is being
    // constructed, and without an answerer a modal box would hold the test there.
    vqtest::ModalAnswerer answers;
    vq::Game4ItemW w(dir->filePath(QStringLiteral("swf/none")), nullptr);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    // The last word has a soft hyphen (U+00AD) in it. It is part of the compared text, so a copy
    // of the message without it would fail here.
    QCOMPARE(answers.last().text, QStringLiteral("Konfiguraci se nepodařilo načí\u00adst."));
    QVERIFY(w.textLines().isEmpty());
}

void TestGame4::configuratorOnAFolder_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("header");   // in the file afterwards
    QTest::newRow("accepted") << true << int(QDialog::Accepted) << "Nový nadpis";
    QTest::newRow("cancelled") << false << int(QDialog::Rejected) << "Nadpis";
}

// The content lists open an exercise that is not on the shown page by its
// folder: game 4's configurator comes up over that folder's file and saves
// into it only when accepted.
void TestGame4::configuratorOnAFolder()
{
    QFETCH(bool, accept);
    QFETCH(int, result);
    QFETCH(QString, header);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = QDir(folder.path()).filePath(QStringLiteral("game4_config.xml"));
    // The helper's return value is empty when writing failed.
    QVERIFY(!vqtest::writeFileAt(file, trainerFile(QStringLiteral("font=\"Arial\""), QStringLiteral("jedna"))
                                             .toUtf8())
                 .isEmpty());

    vqtest::ModalAnswerer answers;
    QString folderSeen;
    QString headerSeen;
    // Queued before the configurator is started, because that call blocks until the dialog closes.
    // The handler runs while the dialog is open, and what it returns is the answer taken for it.
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = dynamic_cast<vq::Game4Dialog *>(widget);
        // A widget of another type is turned down, so the call still returns and the checks below
        // fail instead of the handler using a null pointer.
        if (!dialog)
            return int(QDialog::Rejected);
        folderSeen = dialog->exerciseFolder().absolutePath();
        headerSeen = dialog->headerDialog()->header->toPlainText();
        // The header is changed in both data rows. In the cancelled one the file must therefore
        // still say "Nadpis", which shows that an edit alone does not reach it.
        dialog->headerDialog()->header->setPlainText(QStringLiteral("Nový nadpis"));
        // The search stays with the dialog's own buttons; a button of the same name deeper inside,
        // for example in the header dialog it holds, would not be taken.
        dialog->findChild<QPushButton *>(accept ? QStringLiteral("btnOk") : QStringLiteral("btnCancel"),
                                         Qt::FindDirectChildrenOnly)
            ->click();
        return dialog->result();
    });
    QCOMPARE(vq::Game4Item::execConfigurator(QDir(folder.path())), result);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("dialog"));
    QCOMPARE(answers.last().title, QStringLiteral("Konfigurátor čtení"));
    QCOMPARE(folderSeen, QDir(folder.path()).absolutePath());
    QCOMPARE(headerSeen, QStringLiteral("Nadpis"));
    // Read back from disk after the dialog has closed, so this is what was really saved. The text
    // being read has to survive both an accepted and a cancelled run.
    const QString written = QString::fromUtf8(vqtest::readFileAt(file));
    QVERIFY2(written.contains(QLatin1Char('>') + header + QLatin1String("</header>")), qPrintable(written));
    QVERIFY2(written.contains(QLatin1String("<source>jedna</source>")), qPrintable(written));
}

// "Upravit hru..." runs the same configurator on the item's own folder; an
// accepted run sends the trainer back to its start screen.
void TestGame4::itemConfiguratorRunsOnItsFolder()
{
    vq::Game4Item *item = placeTrainer(trainerFile(QStringLiteral("font=\"Arial\" speed1=\"0\""),
                                                   QStringLiteral("jedna\ndva")));
    QVERIFY(item);
    vq::Game4ItemW *w = item->runtimeWidget();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTest::mouseClick(w->startButton(1), Qt::LeftButton);
    // The start screen must be gone before the configurator runs, or the last check of this case
    // would hold without the trainer having gone back to it.
    VQ_WAIT_VERIFY(!w->isStartScreen(), QStringLiteral("still on the start screen"));

    vqtest::ModalAnswerer answers;
    QString folderSeen;
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = dynamic_cast<vq::Game4Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        folderSeen = dialog->exerciseFolder().absolutePath();
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly)->click();
        return dialog->result();
    });
    // Returns after the dialog has been answered, so the results can be checked right away.
    item->slot_configurator();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(folderSeen, QDir(dir->filePath(QStringLiteral("swf/user_swf/exc0004"))).absolutePath());
    QVERIFY(w->isStartScreen());
}

void TestGame4::parsesRows_data()
{
    // Words are parted by single spaces and "#" begins a new row even inside a word. In "a # b"
    // the word between the spaces is just "#": it leaves an empty word at the end of the first row
    // and another at the start of the second, giving "a,|,b".
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("rows");
    QTest::newRow("hash splits") << "a#b" << "a|b";
    QTest::newRow("spaced hash keeps empty words") << "a # b" << "a,|,b";
    QTest::newRow("two spaces") << "a  b" << "a,,b";
    QTest::newRow("empty line") << "" << "";
    QTest::newRow("only hash") << "#" << "|";
    QTest::newRow("picture") << "x \\image tall.png y" << "x,[tall.png],y";
    // With no name after it, the picture word is dropped and leaves no empty entry.
    QTest::newRow("trailing image word") << "x \\image" << "x";
    // Directly after "\image" the "#" loses its meaning as a row break and is taken as the name of
    // the picture, so all three entries stay in one row.
    QTest::newRow("hash after image is its name") << "x \\image#y" << "x,[#],y";
    QTest::newRow("case matters") << "\\Image a" << "\\Image,a";
}

void TestGame4::parsesRows()
{
    QFETCH(QString, line);
    QFETCH(QString, rows);
    vq::Game4ItemTextWImages w;
    w.setText(line, box.filePath(QStringLiteral("ex")));
    QCOMPARE(rowsText(w), rows);
    // There is one row more than there are breaks, so an empty line still has one row.
    QCOMPARE(w.textRows().size(), rows.count(QLatin1Char('|')) + 1);
}

void TestGame4::measuresRows_data()
{
    // The data function runs before init(), so the metrics are made here and not read from
    // lineHeight and space, which may not be set yet.
    const QFontMetrics fm(textFont());
    const int s = fm.horizontalAdvance(QLatin1Char(' '));
    auto wd = [&fm](const char *t) { return fm.horizontalAdvance(QString::fromUtf8(t)); };
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("estimate");
    QTest::addColumn<int>("laidOut");
    // The estimate counts a space on the side of the "#" where the row breaks, and the layout does
    // not: for "a#b" that is "a" plus a space against "a" alone. In all these rows the estimate is
    // at least as wide as the layout, so a font fitted by it does not make the text too wide.
    QTest::newRow("hash") << "a#b" << qMax(wd("a") + s, s + wd("b")) << qMax(wd("a"), wd("b"));
    QTest::newRow("spaced hash") << "aa # b" << qMax(wd("aa") + 2 * s, 2 * s + wd("b"))
                                 << qMax(wd("aa") + s, s + wd("b"));
    // Three words, the middle one empty, with a space between neighbours: two spaces in all, the
    // same in both measures.
    QTest::newRow("two spaces") << "a  b" << wd("a") + 2 * s + wd("b") << wd("a") + 2 * s + wd("b");
    QTest::newRow("empty") << "" << 0 << 0;
    // The estimate enlarges a low picture to the line, the layout does not.
    const int h = fm.height();
    // The name of a picture counts a space before it.
    QTest::newRow("low picture") << "\\image low.png" << s + int(std::lround(30.0 * h / (h / 2))) << 30;
    QTest::newRow("tall picture") << "\\image tall.png" << s + int(std::lround(30.0 * h / (2 * h))) << 15;
    // A picture that cannot be loaded has no width but still counts as a word. The layout keeps
    // the space on either side of it, and the estimate adds the one before the name.
    QTest::newRow("missing picture keeps its spaces")
        << "a \\image none.png b" << wd("a") + 3 * s + wd("b") << wd("a") + 2 * s + wd("b");
}

void TestGame4::measuresRows()
{
    QFETCH(QString, line);
    QFETCH(int, estimate);
    QFETCH(int, laidOut);
    const QString folder = box.filePath(QStringLiteral("ex"));
    QCOMPARE(vq::measureLine(line, textFont(), folder), estimate);
    vq::Game4ItemTextWImages w;
    w.setTextFont(textFont());
    w.setText(line, folder);
    QCOMPARE(w.textWidth(), laidOut);
}

void TestGame4::picturesFitTheLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("twice as high: line height, half width") << "tall.png" << QSize(15, 0);
    QTest::newRow("half as high: own size") << "low.png" << QSize(30, 0);
}

void TestGame4::picturesFitTheLine()
{
    QFETCH(QString, name);
    QFETCH(QSize, drawn);
    vq::Game4ItemTextWImages w;
    w.setTextFont(textFont());
    w.setText(QStringLiteral("\\image ") + name, box.filePath(QStringLiteral("ex")));
    w.placeIn(QRect(0, 0, 200, 200));
    QCOMPARE(w.width(), drawn.width());
    // A row is the line plus 2 pixels high, whatever the height of the picture in it.
    QCOMPARE(w.height(), lineHeight + 2);
    // The picture is drawn centred on the line at the fitted size.
    w.setAttribute(Qt::WA_TranslucentBackground);
    const QImage shot = w.grab().toImage();
    // With a line of 24 pixels the low picture is 12 high and begins at 6, so row 12 must be red
    // and row 4 must not. The tall one is shrunk to the full line and begins at 0, which leaves
    // nothing above it to look at.
    const int pictureHeight = name == QLatin1String("tall.png") ? lineHeight : lineHeight / 2;
    const int top = int((lineHeight - pictureHeight) * 0.5);
    QCOMPARE(QColor(shot.pixel(drawn.width() / 2, top + pictureHeight / 2)), QColor(Qt::red));
    if (top > 1)
        QVERIFY(QColor(shot.pixel(drawn.width() / 2, top - 2)) != QColor(Qt::red));
}

void TestGame4::picturesOutsideTheFolderAreMissing()
{
    vq::Game4ItemTextWImages w;
    w.setTextFont(textFont());
    w.setText(QStringLiteral("a \\image ../outside.png"), box.filePath(QStringLiteral("ex")));
    QCOMPARE(w.textRows().size(), 1);
    // The missing picture stays in the row as an entry with a null pixmap, so the space before it
    // still counts in the width.
    QVERIFY(w.textRows().at(0).at(1).pixmap.isNull());
    QCOMPARE(w.textWidth(), QFontMetrics(textFont()).horizontalAdvance(QStringLiteral("a")) + space);
    QCOMPARE(vq::measureLine(QStringLiteral("\\image ../outside.png"), textFont(),
                             box.filePath(QStringLiteral("ex"))),
             space);
}

void TestGame4::placesCentred()
{
    vq::Game4ItemTextWImages w;
    w.setTextFont(textFont());
    w.setText(QStringLiteral("abc#d#e"), QString());
    const int tw = w.textWidth();
    w.placeIn(QRect(10, 20, 301, 401));
    const int height = 3 * (lineHeight + 2);
    // The offset is cut to a whole pixel: a text 30 wide in 301 leaves 271, half of that is 135.5,
    // and the widget is placed 135 from the left edge of the area.
    QCOMPARE(w.placedRect(), QRect(10 + int((301 - tw) * 0.5), 20 + int((401 - height) * 0.5), tw, height));
    QCOMPARE(w.geometry(), w.placedRect());
    // Sizes of zero and below are ignored and the font keeps its last size.
    w.setPixelSize(0);
    w.setPixelSize(-3);
    QCOMPARE(w.textFont().pixelSize(), 20);
}

// --- the cover

void TestGame4::fadeOutSteps_data()
{
    // The cover loses 15 of its alpha at each step, and a remainder takes a step of its own: 255 /
    // 15 = 17, 30 takes 2 and 31 takes 3. With an alpha of 0 there is still one step, in which the
    // cover reaches its visible state.
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("steps");
    QTest::newRow("255") << 255 << 17;
    QTest::newRow("15") << 15 << 1;
    QTest::newRow("16") << 16 << 2;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("30") << 30 << 2;
    QTest::newRow("31") << 31 << 3;
}

void TestGame4::fadeOutSteps()
{
    QFETCH(int, alpha);
    QFETCH(int, steps);
    QWidget owner;
    owner.resize(500, 300);
    // The owner is declared before the fade, so the fade is destroyed first and takes itself off
    // its parent. The other way round the owner would delete an object that lies on the stack.
    vq::Game4ItemFade fade(&owner);
    fade.setParent(&owner);
    fade.setGeometry(0, 0, 500, 300);
    fade.setAlpha(alpha);
    fade.reset();
    QSignalSpy hidden(&fade, &vq::Game4ItemFade::hidden);
    QSignalSpy shown(&fade, &vq::Game4ItemFade::shown);
    // A row of -1 asks for a covered pause of that length, while 0 starts a sweep from the first
    // row.
    fade.startCover(2000, -1);
    QCOMPARE(fade.currentState(), vq::Game4ItemFade::Wait);
    // Calling the slot by hand ends the pause without waiting two seconds. No event loop runs in
    // this case, so the timer itself cannot slip a step in and the count is exact.
    fade.on_moveTimer_timeout();
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(fade.currentState(), vq::Game4ItemFade::Show);
    int n = 0;
    // The limit of 100 lets the case fail instead of hanging if the cover never reports that it is
    // gone.
    while (shown.isEmpty() && n < 100) {
        fade.on_moveTimer_timeout();
        ++n;
    }
    QCOMPARE(n, steps);
    QCOMPARE(fade.currentState(), vq::Game4ItemFade::Visible);
    // At the end the alpha is back at the configured value, ready for the next sweep.
    QCOMPARE(fade.currentAlpha(), alpha);
}

void TestGame4::sweepCoversRowByRow()
{
    QWidget owner;
    owner.resize(1000, 400);
    vq::Game4ItemFade fade(&owner);
    fade.setParent(&owner);
    fade.setGeometry(100, 0, 900, 300);
    fade.setRows(3);
    QSignalSpy hidden(&fade, &vq::Game4ItemFade::hidden);
    fade.startCover(1000, 0);
    QCOMPARE(fade.currentState(), vq::Game4ItemFade::Hide);
    // The front would cross the owner's width in the duration.
    QCOMPARE(fade.stepWidth(), 1000.0 / 1000 * 50);
    int steps = 0;
    QList<int> rowsSeen;
    // A signal is enough to end the loop; 1000 steps are far more than the 60 needed and keep a
    // sweep that never ends from blocking the run.
    while (hidden.isEmpty() && steps < 1000) {
        fade.on_moveTimer_timeout();
        if (rowsSeen.isEmpty() || rowsSeen.last() != fade.currentRow())
            rowsSeen << fade.currentRow();
        ++steps;
    }
    QCOMPARE(hidden.count(), 1);
    // Rows count from 0, so 3 is one past the last of three and means that all are covered. The
    // same value marks a covered pause in startCoverOnlyFromVisible.
    QCOMPARE(rowsSeen, QList<int>({0, 1, 2, 3}));
    // (900 + 100) / 50 steps a row
    QCOMPARE(steps, 3 * 20);
    // The fade-out begins with the very step that ends the last row.
    QCOMPARE(fade.currentState(), vq::Game4ItemFade::Show);
}

void TestGame4::sweepOfNoDurationEndsEachRowAtOnce()
{
    QWidget owner;
    owner.resize(400, 300);
    vq::Game4ItemFade fade(&owner);
    fade.setParent(&owner);
    fade.setGeometry(0, 0, 400, 300);
    fade.setRows(2);
    QSignalSpy hidden(&fade, &vq::Game4ItemFade::hidden);
    fade.startCover(0, 0);
    QVERIFY(qIsFinite(fade.stepWidth()));
    fade.on_moveTimer_timeout();
    QCOMPARE(fade.currentRow(), 1);
    // The signal waits for the last row; a finished row before it only moves the count on.
    QVERIFY(hidden.isEmpty());
    fade.on_moveTimer_timeout();
    QCOMPARE(hidden.count(), 1);
}

void TestGame4::startCoverOnlyFromVisible()
{
    QWidget owner;
    owner.resize(400, 300);
    vq::Game4ItemFade fade(&owner);
    fade.setParent(&owner);
    fade.setGeometry(0, 0, 400, 300);
    fade.startCover(1000, 0);
    fade.on_moveTimer_timeout();
    const double front = fade.frontPosition();
    // Ignored, since a sweep is running. Had it been taken, the front would be back at its start
    // and the step would be 400 / 200 * 50 = 100 pixels where 20 are expected.
    fade.startCover(200, 0);
    QCOMPARE(fade.frontPosition(), front);
    QCOMPARE(fade.stepWidth(), 400.0 / 1000 * 50);
    // A covered pause starts whatever runs.
    fade.startCover(3000, -1);
    QCOMPARE(fade.currentState(), vq::Game4ItemFade::Wait);
    QCOMPARE(fade.currentRow(), fade.rowCount());
    fade.reset();
    QCOMPARE(fade.currentState(), vq::Game4ItemFade::Visible);
    QVERIFY(!fade.isMoving());
}

void TestGame4::coveredPauseThenFadesOut()
{
    const double scale = vq::timeScale();
    vq::setTimeScale(1);
    // Puts the faster scale back when the case ends, also when one of the checks below fails and
    // returns early; otherwise the later cases would run at full length.
    const vqtest::ScopeExit restoreScale([scale] { vq::setTimeScale(scale); });
    QWidget owner;
    owner.resize(400, 300);
    vq::Game4ItemFade fade(&owner);
    fade.setParent(&owner);
    fade.setGeometry(0, 0, 400, 300);
    QSignalSpy hidden(&fade, &vq::Game4ItemFade::hidden);
    QSignalSpy shown(&fade, &vq::Game4ItemFade::shown);
    QElapsedTimer clock;
    clock.start();
    fade.startCover(300, -1);
    QVERIFY(!fade.isMoving());
    QTRY_COMPARE_WITH_TIMEOUT(hidden.count(), 1, 10000);
    // Twenty milliseconds of slack allow for a timer firing a little early. Both time checks are
    // lower bounds, and the waits have long limits, so a busy machine does not fail them.
    QVERIFY(clock.elapsed() >= 280);
    QVERIFY(fade.isMoving());
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 20000);
    // the fade-out took its 17 steps of 50 ms
    QVERIFY(clock.elapsed() >= 280 + 17 * 45);
}

void TestGame4::setRowsDuringFadeOutKeepsAllCovered()
{
    QWidget owner;
    owner.resize(400, 300);
    vq::Game4ItemFade fade(&owner);
    fade.setParent(&owner);
    fade.setGeometry(0, 0, 400, 300);
    fade.setRows(1);
    fade.startCover(0, 0);
    fade.on_moveTimer_timeout();
    QCOMPARE(fade.currentState(), vq::Game4ItemFade::Show);
    // New rows can arrive while the cover is still fading. The current row then has to jump to the
    // new count: left at 1 out of 4, it would uncover the lower rows at once. After a reset
    // nothing is covered, so new rows start from 0.
    fade.setRows(4);
    QCOMPARE(fade.currentRow(), 4);
    fade.reset();
    fade.setRows(2);
    QCOMPARE(fade.currentRow(), 0);
    QCOMPARE(fade.rowCount(), 2);
}

void TestGame4::hurry()
{
    QWidget owner;
    owner.resize(1000, 300);
    vq::Game4ItemFade fade(&owner);
    fade.setParent(&owner);
    fade.setGeometry(0, 0, 800, 300);
    fade.setRows(2);
    fade.startCover(6000, 0);
    fade.hurry();
    // A running sweep is sped up to take half a second for all rows together: 500 ms are 10 steps,
    // and two rows of 800 pixels in 10 steps make 160 each. This uses the width of the cover,
    // while a new sweep goes by the width of its owner.
    QCOMPARE(fade.stepWidth(), 800 / 500.0 * 50 * 2);
    while (fade.currentState() == vq::Game4ItemFade::Hide)
        fade.on_moveTimer_timeout();
    // One step into the fade-out brings the alpha from 255 to 240, which puts the cover into the
    // state the second hurry is about.
    fade.on_moveTimer_timeout();
    QVERIFY(fade.currentAlpha() < 255);
    // During the fade-out the screen shows at once and a half-second sweep
    // covers it again.
    fade.hurry();
    QCOMPARE(fade.currentState(), vq::Game4ItemFade::Hide);
    QCOMPARE(fade.currentRow(), 0);
    QCOMPARE(fade.currentAlpha(), 255);
    // The sweep is a new one and so goes by the owner: 1000 / 500 * 50 = 100 pixels a step.
    QCOMPARE(fade.stepWidth(), 1000.0 / 500 * 50);
}

void TestGame4::paintsBandsWithOneFreeLine()
{
    QWidget owner;
    owner.resize(200, 100);
    owner.setAttribute(Qt::WA_TranslucentBackground);
    vq::Game4ItemFade fade(&owner);
    fade.setParent(&owner);
    fade.setGeometry(0, 0, 200, 100);
    // Without it the grab would fill the unpainted parts with a background, and their alpha would
    // not read as 0.
    fade.setAttribute(Qt::WA_TranslucentBackground);
    fade.setRows(2);
    fade.startCover(1000, 0);
    // first row done, second half covered
    while (fade.currentRow() == 0)
        fade.on_moveTimer_timeout();
    for (int i = 0; i < 6; ++i)
        fade.on_moveTimer_timeout();
    const QImage shot = fade.grab().toImage();
    auto alphaAt = [&shot](int x, int y) { return qAlpha(shot.pixel(x, y)); };
    QCOMPARE(alphaAt(100, 10), 255);  // the row above
    QCOMPARE(alphaAt(100, 49), 0);    // its free line
    QCOMPARE(alphaAt(5, 60), 255);    // solid part of the current row
    QCOMPARE(alphaAt(195, 60), 0);    // not yet reached
    QCOMPARE(alphaAt(5, 99), 0);      // the free line below the current row
    fade.reset();
    const QImage clear = fade.grab().toImage();
    QCOMPARE(qAlpha(clear.pixel(100, 10)), 0);
}

// --- the panel

void TestGame4::panelSizes()
{
    QWidget owner;
    vq::Game4ItemPanel panel(&owner);
    panel.setButtonSize(40);
    // Nine square buttons in one row, 9 * 40 = 360. Stop is the third, at 80, and the speeds
    // follow from the fourth on, so speed n lies at (3 + n) * 40. The digits are 0.7 of the
    // button, here 28.
    QCOMPARE(panel.size(), QSize(360, 40));
    QCOMPARE(panel.speedButton(0)->font().pixelSize(), 28);
    QCOMPARE(panel.speedButton(5)->geometry(), QRect(8 * 40, 0, 40, 40));
    QCOMPARE(panel.stopButton()->geometry(), QRect(80, 0, 40, 40));
    QCOMPARE(panel.playButton()->iconSize(), QSize(40, 40));
    panel.setFontFamily(QStringLiteral("Serif"));
    QCOMPARE(panel.speedButton(3)->font().family(), QStringLiteral("Serif"));
    // A new family leaves the size that setButtonSize gave the digits.
    QCOMPARE(panel.speedButton(3)->font().pixelSize(), 28);
}

void TestGame4::panelMarksSpeedBeforeSignal()
{
    QWidget owner;
    vq::Game4ItemPanel panel(&owner);
    const QString grey = QStringLiteral("background: #00000000; border: 0; color:#aaaaaa");
    for (int n = 0; n < 6; ++n)
        QCOMPARE(panel.speedButton(n)->styleSheet(), grey);
    QString sheetAtSignal;
    QList<int> speeds;
    // The slot runs inside click(), so the sheet it reads is the one in force when the signal goes
    // out: a listener already finds the new speed marked.
    connect(&panel, &vq::Game4ItemPanel::speedPressed, &panel, [&](int n) {
        speeds << n;
        sheetAtSignal = panel.speedButton(3)->styleSheet();
    });
    panel.speedButton(3)->click();
    QCOMPARE(speeds, QList<int>{3});
    QCOMPARE(sheetAtSignal, QStringLiteral("background: #00000000; border: 0; color: #FF55FF00"));
    QCOMPARE(panel.speedButton(2)->styleSheet(), grey);
    QSignalSpy play(&panel, &vq::Game4ItemPanel::playPressed);
    QSignalSpy pause(&panel, &vq::Game4ItemPanel::pausePressed);
    QSignalSpy stop(&panel, &vq::Game4ItemPanel::stopPressed);
    panel.playButton()->click();
    panel.pauseButton()->click();
    panel.stopButton()->click();
    QCOMPARE(play.count() + pause.count() + stop.count(), 3);
    QCOMPARE(stop.count(), 1);
}

void TestGame4::panelIgnoresUnknownSpeed()
{
    QWidget owner;
    vq::Game4ItemPanel panel(&owner);
    panel.setSelectedSpeed(1);
    // Numbers outside 0 to 5 are ignored and the mark stays where it was.
    panel.setSelectedSpeed(7);
    panel.setSelectedSpeed(-1);
    QVERIFY(panel.speedButton(1)->styleSheet().endsWith(QLatin1String("#FF55FF00")));
}

void TestGame4::panelTintsIcons()
{
    const QString path = box.filePath(QStringLiteral("icon.png"));
    // One pixel for each case: opaque black takes the tint, a transparent one stays transparent, a
    // half-transparent dark one keeps its alpha of 200, and white stays white.
    QImage icon(4, 1, QImage::Format_ARGB32);
    icon.setPixel(0, 0, qRgba(0, 0, 0, 255));
    icon.setPixel(1, 0, qRgba(0, 0, 0, 0));
    icon.setPixel(2, 0, qRgba(0x11, 0x22, 0x33, 200));
    icon.setPixel(3, 0, qRgba(255, 255, 255, 255));
    QVERIFY(icon.save(path, "PNG"));
    // The colour names are in the order alpha, red, green, blue, so the leading FF is full
    // opacity. The conversion to ARGB32 gives all pixels one known format before they are
    // compared.
    const QImage grey = vq::Game4ItemPanel::tintedPixmap(path, QColor(QStringLiteral("#FFAAAAAA")))
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(grey.pixel(0, 0), qRgba(0xAA, 0xAA, 0xAA, 255));
    QCOMPARE(qAlpha(grey.pixel(1, 0)), 0);
    QCOMPARE(grey.pixel(3, 0), qRgba(255, 255, 255, 255));
    const QImage green = vq::Game4ItemPanel::tintedPixmap(path, QColor(QStringLiteral("#FF55FF00")))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(green.pixel(0, 0), qRgba(0x55, 0xFF, 0x00, 255));
    QCOMPARE(qAlpha(green.pixel(2, 0)), 200);
    // The panel's own icons load.
    QVERIFY(!vq::Game4ItemPanel::tintedPixmap(QStringLiteral(":/panel/resources/images/pause.png"), Qt::gray)
                 .isNull());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the class.
QTEST_MAIN(TestGame4)
#include "tst_game4.moc"
