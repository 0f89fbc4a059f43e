// Game 1, the caterpillar, on its page without a display: the arrow pad's
// presses, the caterpillar's steps and length, the board's layout, the
// turns (placing, eating in order, blanks between words, boards too small,
// hints, win and loss), the page item's header and background, the reload
// after the configurator and a file the configurator wrote.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "games/common/GameControllerArrows.h"
#include "games/common/GameHeaderWidget.h"
#include "games/game1/Game1BoardItem.h"
#include "games/game1/Game1Dialog.h"
#include "ui_Game1Dialog.h"
#include "dialogs/GameHeaderDialog.h"
#include "games/game1/Game1ItemHead.h"
#include "games/game1/Game1ItemW.h"
#include "games/game1/Game1Segment.h"
#include "items/games/Game1Item.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMediaPlayer>
#include <QTextEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

const char g1Folder[] = "swf/user_swf/exc0001/";

// A game-1 file of the current layout: 10 x 8 cells, the speed menu, and
// what the row adds (header, worm, sounds, choices ...).
QByteArray g1File(const QString &inner, const QString &gameAttributes = QString())
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                          "<game version=\"2\" wrap=\"false\" background=\"\" background_color=\"#64ffffff\" "
                          "in_order=\"true\" font=\"Sans\" font_color=\"#ffcc00\" %1>\n"
                          "<difficulty menu=\"true\" menu_header=\"Housenka\" custom=\"0\" speed1=\"500\" "
                          "speed2=\"350\" speed3=\"250\" />\n"
                          "<grid width=\"10\" height=\"8\" show=\"true\" />\n"
                          "%2\n</game>\n")
        .arg(gameAttributes, inner)
        .toUtf8();
}

QString g1Word(const QStringList &parts, const QStringList &sounds = QStringList())
{
    QString xml = QStringLiteral("<item type=\"text\" header=\"\" header_type=\"text\" sound=\"slovo.wav\" "
                                 "bad_count=\"3\">\n");
    for (int i = 0; i < parts.size(); ++i)
        xml += QStringLiteral("<part value=\"%1\" sound=\"%2\" />\n").arg(parts.at(i), sounds.value(i));
    return xml + QStringLiteral("</item>\n");
}

QString g1Choices(const QStringList &items)
{
    return QStringLiteral("<choice_list>\n") + items.join(QString()) + QStringLiteral("</choice_list>\n");
}

const QStringList kocka{QStringLiteral("K"), QStringLiteral("O"), QStringLiteral("Č"), QStringLiteral("K"),
                        QStringLiteral("A")};
const QStringList kockaSounds{QStringLiteral("k.wav"), QStringLiteral("o.wav"), QStringLiteral("c.wav"),
                              QStringLiteral("k2.wav"), QStringLiteral("a.wav")};

QByteArray g1Wav()
{
    const quint32 samples = 800;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(0);
    return data;
}

QString g1Loaded(vq::AbstractAudioPlayer *player)
{
    auto *multimedia = qobject_cast<vq::MultimediaAudioPlayer *>(player);
    if (!multimedia)
        return QString();
    if (QMediaPlayer *engine = multimedia->multimediaEngine())
        return QFileInfo(engine->media().request().url().toLocalFile()).fileName();
    if (QObject *engine = reinterpret_cast<QObject *>(multimedia->avEngine()))
        return QFileInfo(engine->property("file").toString()).fileName();
    return QString();
}

// The signals of the pad in the order they came.
QStringList g1Emitted(GameControllerArrows *pad, const QPoint &at)
{
    QStringList seen;
    QObject::connect(pad, &GameControllerArrows::left_pressed, pad, [&seen]() { seen << "left"; });
    QObject::connect(pad, &GameControllerArrows::right_pressed, pad, [&seen]() { seen << "right"; });
    QObject::connect(pad, &GameControllerArrows::up_pressed, pad, [&seen]() { seen << "up"; });
    QObject::connect(pad, &GameControllerArrows::down_pressed, pad, [&seen]() { seen << "down"; });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    press.setAccepted(false);
    pad->handleMousePress(&press);
    QObject::disconnect(pad, nullptr, pad, nullptr);
    if (press.isAccepted())
        seen << "accepted";
    return seen;
}

} // namespace

class TestGame1 : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // The game on the page from the file, 900 x 700 unless told.
    vq::Game1Item *game(const QByteArray &file, const QSize &size = QSize(900, 700))
    {
        dir->writeFile(QLatin1String(g1Folder) + QStringLiteral("game1_config.xml"), file);
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = QLatin1String(g1Folder) + QStringLiteral("game1_config.xml");
        row.name = QStringLiteral("Housenka");
        row.width = size.width();
        row.height = size.height();
        row.layer = 111;
        row.visible = true;
        row.locked = true;
        const int id = title->insertItem(row, title->activePageId());
        if (id <= 0)
            return nullptr;
        auto *item = new vq::Game1Item(view, vq::VarnelFile::getItem(id), false, 0);
        scene->addItem(item);
        return item;
    }

    static vq::Game1BoardItem *lying(vq::Game1ItemW *w, const QString &value, int nth = 0)
    {
        for (vq::Game1BoardItem *item : w->boardItems())
            if (item->value() == value && nth-- == 0)
                return item;
        return nullptr;
    }

    static QPoint cellOf(vq::Game1ItemW *w, double x, double y)
    {
        const int c = w->cellSize().width();
        return c > 0 ? QPoint(int(x - w->boardRect().left()) / c, int(y - w->boardRect().top()) / c) : QPoint();
    }

    static void keys(vq::Game1ItemW *w, const QString &steps)
    {
        for (const QChar step : steps) {
            const Qt::Key key = step == 'L' ? Qt::Key_Left
                                : step == 'R' ? Qt::Key_Right
                                : step == 'U' ? Qt::Key_Up
                                              : Qt::Key_Down;
            QTest::keyClick(w, key);
        }
    }

private slots:
    void initTestCase()
    {
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    }

    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Housenka"), 1000, 800));
        showPage(QSize(1000, 800));
        for (const QString &sound : kockaSounds + QStringList{"dobre.wav", "spatne.wav", "naraz.wav", "slovo.wav"})
            dir->writeFile(QLatin1String(g1Folder) + sound, g1Wav());
    }

    void cleanup()
    {
        closeTitle();
    }

    // --- the arrow pad

    void padPresses_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QString>("lit");
        QTest::newRow("left edge") << QSize(400, 300) << QPoint(10, 150) << QStringList{"left", "accepted"} << "L";
        QTest::newRow("top edge") << QSize(400, 300) << QPoint(200, 10) << QStringList{"up", "accepted"} << "U";
        QTest::newRow("middle lights all") << QSize(400, 300) << QPoint(200, 150) << QStringList() << "LRUD";
        QTest::newRow("left-top diagonal") << QSize(400, 300) << QPoint(5, 5) << QStringList{"up", "accepted"}
                                           << "U";
        QTest::newRow("right-top corner") << QSize(400, 300) << QPoint(399, 5)
                                          << QStringList{"right", "accepted"} << "R";
        QTest::newRow("bottom edge") << QSize(400, 300) << QPoint(200, 295) << QStringList{"down", "accepted"}
                                     << "D";
        QTest::newRow("wide pad overlaps") << QSize(800, 200) << QPoint(699, 100)
                                           << QStringList{"right", "up", "down", "accepted"} << "RUD";
        // Twice as wide: the edges are twice as deep, at the top too.
        QTest::newRow("resized, deeper top") << QSize(800, 300) << QPoint(400, 100)
                                             << QStringList{"up", "accepted"} << "U";
    }

    void padPresses()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        QFETCH(QStringList, emitted);
        QFETCH(QString, lit);
        GameControllerArrows pad;
        pad.resizePad(400, 300);
        pad.resizePad(size.width(), size.height());
        QCOMPARE(g1Emitted(&pad, at), emitted);
        QCOMPARE(pad.leftIntensity(), lit.contains('L') ? 255 : 0);
        QCOMPARE(pad.rightIntensity(), lit.contains('R') ? 255 : 0);
        QCOMPARE(pad.upIntensity(), lit.contains('U') ? 255 : 0);
        QCOMPARE(pad.downIntensity(), lit.contains('D') ? 255 : 0);
        QVERIFY(pad.isFading());
    }

    void padFades()
    {
        GameControllerArrows pad;
        pad.resizePad(400, 300);
        QSignalSpy released(&pad, &GameControllerArrows::left_released);
        g1Emitted(&pad, QPoint(10, 150));
        for (int i = 0; i < 5; ++i)
            pad.step();
        QCOMPARE(pad.leftIntensity(), 205);
        // A second press resets the arrow to full light.
        g1Emitted(&pad, QPoint(10, 150));
        QCOMPARE(pad.leftIntensity(), 255);
        for (int i = 0; i < 26; ++i)
            pad.step();
        QCOMPARE(pad.leftIntensity(), 0);
        QVERIFY(pad.isFading());
        pad.step();
        QVERIFY(!pad.isFading());
        QCOMPARE(released.count(), 0);
        // At rest nothing of the pad shows.
        QImage shot(400, 300, QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        pad.render(&shot);
        QCOMPARE(shot.pixelColor(10, 150).alpha(), 0);
    }

    // --- the caterpillar

    void steps_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<bool>("crashed");
        QTest::newRow("one cell a press") << false << QPoint(4, 4) << "RR" << QPoint(6, 4) << false;
        QTest::newRow("no reversing") << false << QPoint(4, 4) << "LR" << QPoint(3, 4) << false;
        QTest::newRow("same way steps again") << false << QPoint(4, 4) << "LL" << QPoint(2, 4) << false;
        QTest::newRow("turns up at once") << false << QPoint(4, 4) << "RU" << QPoint(5, 3) << false;
        QTest::newRow("wraps at the right") << true << QPoint(9, 2) << "R" << QPoint(0, 2) << false;
        QTest::newRow("wraps at the top") << true << QPoint(3, 0) << "U" << QPoint(3, 7) << false;
        QTest::newRow("wall at the right") << false << QPoint(9, 2) << "R" << QPoint(9, 2) << true;
        QTest::newRow("wall at the bottom") << false << QPoint(3, 7) << "D" << QPoint(3, 7) << true;
        QTest::newRow("into its own body") << false << QPoint(4, 4) << "RRRDLU" << QPoint(6, 4) << true;
    }

    void steps()
    {
        QFETCH(bool, wrap);
        QFETCH(QPoint, start);
        QFETCH(QString, steps);
        QFETCH(QPoint, end);
        QFETCH(bool, crashed);
        // No choices: nothing to eat; a crash shows the loss text.
        const QString worm = QStringLiteral("<worm grow=\"false\" size=\"3\" left=\"%1\" top=\"%2\" show_legs=\"true\" />"
                                            "<final_item win=\"\" loss=\"\" winText=\"\" lossText=\"Konec\" />")
                                 .arg(start.x() * 81)
                                 .arg(start.y() * 81);
        QByteArray file = g1File(worm);
        if (wrap)
            file.replace("wrap=\"false\"", "wrap=\"true\"");
        vq::Game1Item *item = game(file);
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        QCOMPARE(w->cellSize(), QSize(81, 81));
        keys(w, steps);
        QVERIFY(w->isWaitingForStart());
        QCOMPARE(cellOf(w, w->head()->x(), w->head()->y()), start);
        w->speedButton(0)->click();
        QVERIFY(!w->isWaitingForStart());
        QCOMPARE(w->head()->stepInterval(), 0);
        // Three segments lie on the head; the grown body unrolls.
        w->head()->setLength(3);
        keys(w, steps);
        QCOMPARE(cellOf(w, w->head()->x(), w->head()->y()), end);
        QCOMPARE(w->finalText(), crashed ? QStringLiteral("Konec") : QString());
        QCOMPARE(w->head()->isAlive(), !crashed);
        QVERIFY(!w->head()->isStepping());
        if (crashed) {
            // Only Space restarts.
            QTest::keyClick(w, Qt::Key_Left);
            QCOMPARE(w->finalText(), QStringLiteral("Konec"));
            QTest::keyClick(w, Qt::Key_Space);
            QVERIFY(w->finalText().isEmpty());
            QCOMPARE(cellOf(w, w->head()->x(), w->head()->y()), start);
        }
    }

    void lengths()
    {
        vq::Game1Item *item = game(g1File(QStringLiteral("<worm grow=\"false\" size=\"0\" left=\"0\" top=\"0\" />"))
                                       .replace("wrap=\"false\"", "wrap=\"true\""));
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        vq::Game1ItemHead *head = w->head();
        QCOMPARE(head->segments().size(), 1);
        head->setLength(3);
        QCOMPARE(head->segments().size(), 4);
        for (const vq::Game1Segment *segment : head->segments())
            QCOMPARE(QPointF(segment->x(), segment->y()), QPointF(head->x(), head->y()));
        head->setLength(4);
        w->speedButton(0)->click();
        // Unrolled one segment a step.
        keys(w, QStringLiteral("RRRRRR"));
        QList<QPointF> places;
        for (const vq::Game1Segment *segment : head->segments())
            places << QPointF(segment->x(), segment->y());
        for (int i = 0; i < places.size(); ++i)
            QCOMPARE(places.at(i), QPointF(head->x() - 81 * (i + 1), head->y()));
        head->segments().at(0)->setPixmap(QPixmap(10, 10));
        head->setLength(1);
        QCOMPARE(head->segments().size(), 2);
        QCOMPARE(QPointF(head->segments().last()->x(), head->segments().last()->y()), places.at(1));
        QVERIFY(head->segments().first()->hasPixmap());
        QCOMPARE(head->firstEmptySegment(), -1);
        QCOMPARE(vq::Game1ItemHead::angleOf(0, 0, 0, 0), 90);
        QCOMPARE(vq::Game1ItemHead::angleOf(5, 0, 0, 0), 180);
        QCOMPARE(vq::Game1ItemHead::angleOf(0, 5, 0, 0), 270);
    }

    // --- the board

    void layout_data()
    {
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QRect>("board");
        QTest::newRow("no header") << 0 << 81 << QRect(QPoint(45, 26), QPoint(854, 673));
        QTest::newRow("60 px header") << 60 << 74 << QRect(QPoint(80, 84), QPoint(819, 675));
    }

    void layout()
    {
        QFETCH(int, header);
        QFETCH(int, cell);
        QFETCH(QRect, board);
        const QString strip = QStringLiteral("<header src=\"Slovo @w\" font=\"Sans\" size=\"%1\" color=\"#112233\" "
                                             "background_color=\"#ddeeff\" show=\"%2\" />")
                                  .arg(header)
                                  .arg(header > 0 ? "true" : "false");
        vq::Game1Item *item = game(g1File(strip));
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        QCOMPARE(w->size(), QSize(900, 700));
        QCOMPARE(item->headerHeight(), header);
        QCOMPARE(w->cellSize(), QSize(cell, cell));
        QCOMPARE(w->boardRect(), board);
        QCOMPARE(item->headerTemplate(), header > 0 ? QStringLiteral("Slovo @w") : QStringLiteral("@w"));
        QVERIFY(item->gridShown());
        // The caterpillar stands in the board's top-left cell.
        QCOMPARE(QPointF(w->head()->x(), w->head()->y()), QPointF(board.topLeft()));
    }

    // --- turns

    void eating_data()
    {
        QTest::addColumn<QStringList>("eat");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("end");
        QTest::newRow("first part, next part's sound") << QStringList{"K"} << 1 << "o.wav" << "";
        QTest::newRow("either K first") << QStringList{"K#1"} << 1 << "o.wav" << "";
        QTest::newRow("three in order") << QStringList{"K", "O", "Č"} << 3 << "k2.wav" << "";
        QTest::newRow("wrong letter") << QStringList{"O"} << 0 << "spatne.wav" << "lost";
        QTest::newRow("second K too early") << QStringList{"K", "K"} << 0 << "spatne.wav" << "lost";
        QTest::newRow("whole word") << QStringList{"K", "O", "Č", "K", "A"} << 5 << "dobre.wav" << "won";
    }

    void eating()
    {
        QFETCH(QStringList, eat);
        QFETCH(int, expected);
        QFETCH(QString, sound);
        QFETCH(QString, end);
        const QString rest = QStringLiteral("<worm grow=\"true\" size=\"0\" left=\"0\" top=\"0\" />"
                                            "<final_item win=\"\" loss=\"\" winText=\"Výborně\" lossText=\"\" />"
                                            "<sounds correct=\"dobre.wav\" wrong=\"spatne.wav\" collision=\"naraz.wav\" "
                                            "delay=\"0\" type=\"off\" />");
        vq::Game1Item *item = game(g1File(rest + g1Choices({g1Word(kocka, kockaSounds), g1Word({"P", "E", "S"})})));
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        w->speedButton(0)->click();
        QCOMPARE(w->currentChoice()->text, QStringLiteral("KOČKA"));
        QCOMPARE(w->boardItems().size(), 5);
        for (const QString &value : eat) {
            // "letter#index": the part and which of its copies is eaten.
            const QStringList part = value.split('#');
            vq::Game1BoardItem *on = lying(w, part.first(), part.value(1).toInt());
            QVERIFY2(on, qPrintable(value));
            w->head()->eatItem(on);
        }
        QCOMPARE(g1Loaded(item->audioPlayer()), sound);
        if (end == QLatin1String("lost")) {
            // No loss picture or text: the same word again at once.
            QVERIFY(w->head()->isAlive());
            QCOMPARE(w->currentChoice()->text, QStringLiteral("KOČKA"));
            QCOMPARE(w->boardItems().size(), 5);
            QCOMPARE(w->expectedPart(), 0);
            QCOMPARE(w->head()->segments().size(), 1);
            return;
        }
        QCOMPARE(w->expectedPart(), expected);
        QCOMPARE(w->eatenPictures().size(), expected);
        if (end.isEmpty()) {
            QCOMPARE(w->boardItems().size(), 5 - expected);
            QCOMPARE(w->head()->segments().size(), expected + 1);
            for (int i = 0; i < expected; ++i)
                QVERIFY(!w->head()->segments().at(i)->pixmap().isNull());
            return;
        }
        // The win: the parade enters from the right at 500 ms a step.
        QCOMPARE(w->finalText(), QStringLiteral("Výborně"));
        QVERIFY(w->boardItems().isEmpty());
        QCOMPARE(w->restartTimerObject()->interval(), (900 / 81 + 5 + 2) * 500);
        QVERIFY(w->restartTimerObject()->isActive());
        QCOMPARE(w->head()->x(), 900.0);
        QCOMPARE(w->head()->directionX(), -1);
        QCOMPARE(w->head()->stepInterval(), 500);
        QVERIFY(!w->head()->isAlive() && !w->head()->isWrap());
        QCOMPARE(w->head()->segments().size(), 6);
        // The parade steps; the restart brings the next word.
        w->head()->move();
        QCOMPARE(w->head()->x(), 900.0 - 81);
        w->slot_restart();
        QCOMPARE(w->currentChoice()->text, QStringLiteral("PES"));
        QVERIFY(w->finalText().isEmpty());
        QVERIFY(w->head()->isAlive());
    }

    void blanks_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<bool>("wordMode");
        QTest::newRow("speed 0: words") << 0 << true;
        QTest::newRow("speed 3: gaps") << 3 << false;
    }

    // "ko č ka": each letter lies on the board once, the blanks never.
    void blanks()
    {
        QFETCH(int, speed);
        QFETCH(bool, wordMode);
        const QString rest = QStringLiteral("<worm grow=\"false\" size=\"0\" left=\"0\" top=\"0\" />"
                                            "<final_item win=\"\" loss=\"\" winText=\"Výborně\" lossText=\"\" />");
        vq::Game1Item *item = game(g1File(rest + g1Choices({g1Word({"k", "o", " ", "č", " ", "k", "a"})})));
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        w->speedButton(speed)->click();
        QCOMPARE(w->isWordMode(), wordMode);
        // The speed applies from the next turn on.
        w->slot_restart();
        QStringList lying;
        for (const vq::Game1BoardItem *on : w->boardItems())
            lying << on->value();
        lying.sort();
        QCOMPARE(lying, QStringList({"a", "k", "k", "o", "č"}));
        QCOMPARE(w->expectedPart(), 0);
        QCOMPARE(w->head()->segments().size() - 1, wordMode ? 2 : 7);
        w->head()->eatItem(this->lying(w, "k"));
        w->head()->eatItem(this->lying(w, "o"));
        // Past the blank: the next word's body, or a gap.
        QCOMPARE(w->expectedPart(), 3);
        QCOMPARE(w->eatenPictures().size(), 3);
        if (wordMode) {
            QCOMPARE(w->head()->segments().size() - 1, 1);
            QVERIFY(!w->head()->segments().first()->hasPixmap());
        } else {
            QVERIFY(w->head()->segments().at(2)->hasPixmap());
            QVERIFY(w->head()->segments().at(2)->pixmap().isNull());
        }
        w->head()->eatItem(this->lying(w, "č"));
        QCOMPARE(w->expectedPart(), 5);
        w->head()->eatItem(this->lying(w, "k"));
        QVERIFY(w->finalText().isEmpty());
        w->head()->eatItem(this->lying(w, "a"));
        QCOMPARE(w->finalText(), QStringLiteral("Výborně"));
        QCOMPARE(w->eatenPictures().size(), 7);
    }

    void smallBoards_data()
    {
        QTest::addColumn<bool>("inOrder");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("played");
        // Three cells in a row: the caterpillar's cell and the one its edge
        // touches are taken, one is free.
        QTest::newRow("in order, first too long") << true << QStringList{"AB", "C"} << "C";
        QTest::newRow("at random, one fits") << false << QStringList{"AB", "C", "DE"} << "C";
        QTest::newRow("nothing fits") << true << QStringList{"AB"} << "";
    }

    void smallBoards()
    {
        QFETCH(bool, inOrder);
        QFETCH(QStringList, words);
        QFETCH(QString, played);
        QStringList items;
        for (const QString &word : words)
            items << g1Word(word.split(QString(), Qt::SkipEmptyParts));
        QByteArray file = g1File(QStringLiteral("<worm grow=\"false\" size=\"0\" left=\"0\" top=\"0\" />")
                                 + g1Choices(items));
        file.replace("<grid width=\"10\" height=\"8\"", "<grid width=\"3\" height=\"1\"");
        if (!inOrder)
            file.replace("in_order=\"true\"", "in_order=\"false\"");
        vq::Game1Item *item = game(file);
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        QCOMPARE(w->freeCellCount(), 1);
        for (int turn = 0; turn < 5; ++turn) {
            w->slot_restart();
            QCOMPARE(w->currentChoice() ? w->currentChoice()->text : QString(), played);
            QCOMPARE(w->boardItems().size(), played.size());
        }
        // A full board takes nothing more.
        QVERIFY(!w->placeItem(QStringLiteral("text"), QStringLiteral("X")) || played.isEmpty());
    }

    void placedOnFreeCells()
    {
        vq::Game1Item *item = game(g1File(QStringLiteral("<worm grow=\"false\" size=\"0\" left=\"0\" top=\"0\" />")
                                          + g1Choices({g1Word(kocka)})));
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        for (int turn = 0; turn < 30; ++turn) {
            w->slot_restart();
            QSet<QPair<int, int>> cells;
            for (const vq::Game1BoardItem *on : w->boardItems()) {
                const QPoint cell = cellOf(w, on->x(), on->y());
                QVERIFY2(cell.x() > 1 || cell.y() > 1, qPrintable(QStringLiteral("%1,%2").arg(cell.x()).arg(cell.y())));
                cells << qMakePair(cell.x(), cell.y());
            }
            QCOMPARE(cells.size(), 5);
        }
    }

    // A part the caterpillar must leave again lies with two open sides: it
    // cannot turn back, so a first letter in a corner with the second
    // beside it would end every turn in a crash or on the wrong letter.
    void noPartWalledIn()
    {
        QByteArray file = g1File(QStringLiteral("<worm grow=\"false\" size=\"0\" left=\"0\" top=\"0\" />")
                                 + g1Choices({g1Word({"A", "B"})}));
        file.replace("<grid width=\"10\" height=\"8\"", "<grid width=\"3\" height=\"3\"");
        vq::Game1Item *item = game(file);
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        for (int turn = 0; turn < 50; ++turn) {
            w->slot_restart();
            QCOMPARE(w->boardItems().size(), 2);
            const QPoint first = cellOf(w, lying(w, "A")->x(), lying(w, "A")->y());
            const QPoint second = cellOf(w, lying(w, "B")->x(), lying(w, "B")->y());
            int open = 0;
            for (const QPoint &side : {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)}) {
                const QPoint next = first + side;
                open += (next.x() >= 0 && next.y() >= 0 && next.x() < 3 && next.y() < 3 && next != second) ? 1 : 0;
            }
            QVERIFY2(open >= 2, qPrintable(QStringLiteral("A at %1,%2, B at %3,%4")
                                               .arg(first.x())
                                               .arg(first.y())
                                               .arg(second.x())
                                               .arg(second.y())));
        }
    }

    void hints_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("played");
        QTest::addColumn<int>("interval");
        QTest::newRow("part every 4 s") << "part" << 4 << "k.wav" << 4000;
        QTest::newRow("item once") << "item" << 0 << "slovo.wav" << 0;
        QTest::newRow("off") << "off" << 4 << "" << 0;
    }

    void hints()
    {
        QFETCH(QString, type);
        QFETCH(int, delay);
        QFETCH(QString, played);
        QFETCH(int, interval);
        const QString rest = QStringLiteral("<sounds correct=\"\" wrong=\"\" collision=\"\" delay=\"%1\" type=\"%2\" />")
                                 .arg(delay)
                                 .arg(type);
        vq::Game1Item *item = game(g1File(rest + g1Choices({g1Word(kocka, kockaSounds)})));
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        QCOMPARE(g1Loaded(item->audioPlayer()), played);
        QCOMPARE(w->hintTimerObject()->isActive(), interval > 0);
        if (interval > 0)
            QCOMPARE(w->hintTimerObject()->interval(), interval);
    }

    void speeds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("wordMode");
        QTest::newRow("menu, speed 3") << g1File(QString()) << 3 << true << 250 << false;
        QTest::newRow("menu, speed 2") << g1File(QString()) << 2 << true << 350 << true;
        QTest::newRow("menu, speed 0") << g1File(QString()) << 0 << true << 0 << true;
        const QByteArray old = "<game wrap=\"false\" background=\"#ff00ff00\" difficulty=\"%1\" grid=\"true\" "
                               "in_order=\"true\">\n<worm grow=\"false\" size=\"0\" left=\"0\" top=\"0\">"
                               "<segment width=\"50\" height=\"50\" /></worm>\n</game>\n";
        QTest::newRow("version 1, difficulty 3") << QByteArray(old).replace("%1", "3") << 0 << false << 350 << false;
        QTest::newRow("version 1, difficulty 5") << QByteArray(old).replace("%1", "5") << 0 << false << 100 << false;
        // An unknown difficulty keeps the interval as it was.
        QTest::newRow("version 1, difficulty 7") << QByteArray(old).replace("%1", "7") << 0 << false << 0 << false;
    }

    void speeds()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, button);
        QFETCH(bool, menu);
        QFETCH(int, interval);
        QFETCH(bool, wordMode);
        vq::Game1Item *item = game(file);
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        QCOMPARE(w->hasSpeedMenu(), menu);
        QCOMPARE(w->speedButton(1) != nullptr, menu);
        QCOMPARE(w->speedButton(0)->text(), menu ? QStringLiteral("0") : QStringLiteral("Start"));
        w->speedButton(button)->click();
        QVERIFY(!w->speedButton(button)->isVisible());
        QCOMPARE(w->head()->stepInterval(), interval);
        QCOMPARE(w->isWordMode(), wordMode);
        if (!menu) {
            // Without the speed menu the custom interval steps the caterpillar by itself.
            QTest::keyClick(w, Qt::Key_Right);
            QCOMPARE(w->head()->isStepping(), interval > 0);
        }
    }

    // --- the page item

    void backgroundV1_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("picture");
        QTest::newRow("half-transparent red") << "#80FF0000" << QColor(255, 0, 0, 128) << false;
        QTest::newRow("a picture") << "pozadi.png" << QColor(255, 255, 255, 100) << true;
        QTest::newRow("a picture of the title folder") << "../../../pozadi.png" << QColor(255, 255, 255, 100) << true;
        QTest::newRow("a picture out of the title") << "../../../../pozadi.png" << QColor(255, 255, 255, 100)
                                                    << false;
        QTest::newRow("not a colour") << "#zz112233" << QColor(255, 255, 255, 100) << false;
    }

    void backgroundV1()
    {
        QFETCH(QString, value);
        QFETCH(QColor, colour);
        QFETCH(bool, picture);
        dir->writePicture(QLatin1String(g1Folder) + QStringLiteral("pozadi.png"), 30, 20);
        dir->writePicture(QStringLiteral("pozadi.png"), 30, 20);
        vq::Game1Item *item = game("<game difficulty=\"1\" background=\"" + value.toUtf8()
                                   + "\"><worm><segment width=\"60\" height=\"60\" /></worm>"
                                     "<geometry width=\"0\" height=\"0\" /></game>");
        QVERIFY(item);
        QCOMPARE(item->backgroundColor(), colour);
        QCOMPARE(!item->backgroundPixmap().isNull(), picture);
        vq::Game1ItemW *w = item->runtimeWidget();
        QCOMPARE(w->configVersion(), 0);
        // Segments of 60 on the page: (855 / 60) columns, ((655 - 0) / 60) rows.
        QCOMPARE(w->gridColumns(), 14);
        QCOMPARE(w->gridRows(), 10);
        QVERIFY(!w->hasSpeedMenu());
    }

    void paintsAtAnyZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("200 %") << 2.0;
    }

    void paintsAtAnyZoom()
    {
        QFETCH(double, zoom);
        const QString rest = QStringLiteral("<worm grow=\"false\" size=\"2\" left=\"0\" top=\"0\" show_legs=\"true\" />"
                                            "<header src=\"\" font=\"Sans\" size=\"60\" color=\"#000000\" "
                                            "background_color=\"#ffffff\" show=\"true\" />"
                                            "<final_item win=\"\" loss=\"\" winText=\"Výborně\" lossText=\"\" />");
        vq::Game1Item *item = game(g1File(rest + g1Choices({g1Word(kocka)})));
        QVERIFY(item);
        view->resetTransform();
        view->scale(zoom, zoom);
        QCOMPARE(item->zoom(), zoom);
        vq::Game1ItemW *w = item->runtimeWidget();
        w->speedButton(0)->click();
        QImage shot = w->grab().toImage();
        // The board is framed black (no wrap), the letters lie on it.
        const QRect board = w->boardRect();
        QCOMPARE(shot.pixelColor(board.left(), board.center().y()), QColor(Qt::black));
        vq::Game1BoardItem *k = lying(w, "K");
        QVERIFY(k);
        bool coloured = false;
        const QRect r = k->drawRect();
        for (int x = r.left(); x < r.right() && !coloured; ++x)
            coloured = shot.pixelColor(x, r.center().y()) == QColor(0xff, 0xcc, 0x00);
        QVERIFY(coloured);
        // The win darkens the game and writes the text in white.
        for (const QString &part : kocka)
            w->head()->eatItem(lying(w, part));
        QCOMPARE(w->finalText(), QStringLiteral("Výborně"));
        shot = w->grab().toImage();
        const QColor corner = shot.pixelColor(w->width() - 3, w->height() - 3);
        QVERIFY2(corner.red() < 140, qPrintable(corner.name()));
    }

    // --- the configurator

    void reloadShowsTheStartScreen()
    {
        const QString header = QStringLiteral("<header-widget margin-bottom=\"0\"><header font=\"Arial\" font-size=\"20\" "
                                              "color=\"#000000\">Hra</header></header-widget>");
        vq::Game1Item *item = game(g1File(header + g1Choices({g1Word(kocka)})));
        QVERIFY(item && item->headerWidget());
        vq::Game1ItemW *w = item->runtimeWidget();
        w->speedButton(2)->click();
        QVERIFY(item->headerWidget()->isHidden());
        vqtest::ModalAnswerer answers;
        int columns = 0;
        answers.pushDialog([&columns](QWidget *dialog) {
            auto *configurator = qobject_cast<vq::Game1Dialog *>(dialog);
            columns = configurator ? configurator->findChild<QSpinBox *>(QStringLiteral("sbGridWidth"))->value() : -1;
            return int(QDialog::Accepted);
        });
        item->slot_configurator();
        QCOMPARE(columns, 10);
        QVERIFY(w->isWaitingForStart());
        QVERIFY(!item->headerWidget()->isHidden());
        for (int n = 0; n < 4; ++n) {
            QVERIFY(w->speedButton(n)->isVisibleTo(w) && w->speedButton(n)->isEnabled());
            QCOMPARE(w->speedButton(n)->text(), QString::number(n));
        }
        // Rejected: nothing is read again.
        w->speedButton(1)->click();
        answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
        item->slot_configurator();
        QVERIFY(!w->isWaitingForStart());
    }

    // A file as the configurator writes it, every setting changed, plays
    // without change.
    void configuratorFilePlays()
    {
        const QString folder = dir->filePath(QLatin1String(g1Folder));
        QDir().mkpath(folder);
        {
            vqtest::ModalAnswerer answers;
            vq::Game1Dialog dialog{QDir(folder), nullptr};
            Ui::Game1Dialog *ui = dialog.form();
            ui->cbWrap->setChecked(true);
            ui->cbInOrder->setChecked(true);
            ui->cbShowMenu->setChecked(false);
            ui->cbAutoMove->setChecked(true);
            ui->sbDifficulty->setValue(420);
            ui->header->setText(QStringLiteral("Poskládej @w."));
            ui->sbHeaderSize->setValue(30);
            ui->gbHeader->setChecked(true);
            ui->cbGrow->setChecked(true);
            ui->sbLength->setValue(5);
            ui->cbLegs->setChecked(true);
            ui->cbGridShow->setChecked(true);
            dialog.setGridSize(12, 9);
            ui->finalText->setText(QStringLiteral("Výborně"));
            ui->failText->setText(QStringLiteral("Škoda"));
            ui->sndCorrect->setText(QStringLiteral("dobre.wav"));
            ui->sbAudioDelay->setValue(7);
            ui->rbParts->setChecked(true);
            ui->cbShowHeader->setChecked(true);
            dialog.headerDialog()->header->setPlainText(QStringLiteral("Housenka"));
            dialog.addTextChoices(QStringLiteral("KOČKA;ko-čka"));
            dialog.addImageChoice({QStringLiteral("a.png"), QStringLiteral("b.png")});
            QVERIFY(dialog.saveConfig());
        }
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = QLatin1String(g1Folder) + QStringLiteral("game1_config.xml");
        row.width = 900;
        row.height = 700;
        row.visible = true;
        const int id = title->insertItem(row, title->activePageId());
        auto *item = new vq::Game1Item(view, vq::VarnelFile::getItem(id), false, 0);
        scene->addItem(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        QCOMPARE(w->configVersion(), 2);
        QVERIFY(item->headerWidget());
        QVERIFY(w->head()->isWrap() && w->head()->isGrow() && w->isInOrder());
        QVERIFY(!w->hasSpeedMenu());
        QCOMPARE(w->customStepInterval(), 420);
        QCOMPARE(item->headerHeight(), 30);
        QCOMPARE(item->headerTemplate(), QStringLiteral("Poskládej @w."));
        QVERIFY(item->legsShown() && item->gridShown());
        QCOMPARE(QSize(w->gridColumns(), w->gridRows()), QSize(12, 9));
        QCOMPARE(w->initialBodyLength(), 5);
        QCOMPARE(w->hintKind(), QStringLiteral("part"));
        QCOMPARE(w->hintSeconds(), 7);
        QCOMPARE(w->boardTextColour(), QColor(Qt::white));
        QCOMPARE(w->choiceList().size(), 3);
        QCOMPARE(w->choiceList().at(0).parts, kocka);
        QCOMPARE(w->choiceList().at(0).text, QStringLiteral("KOČKA"));
        // The game joins the syllables without the configurator's "-".
        QCOMPARE(w->choiceList().at(1).parts, QStringList({"ko", "čka"}));
        QCOMPARE(w->choiceList().at(1).text, QStringLiteral("kočka"));
        QCOMPARE(w->choiceList().at(2).text, QStringLiteral("a.png//b.png"));
        w->speedButton(0)->click();
        QCOMPARE(w->head()->stepInterval(), 420);
        QCOMPARE(w->currentChoice()->text, QStringLiteral("KOČKA"));
        QCOMPARE(w->boardItems().size(), 5);
        QCOMPARE(w->head()->segments().size(), 6);
    }

    // Pictures the file names are read only inside the title; one that
    // leaves it is missing, and the game goes on.
    void picturesStayInTheTitle()
    {
        dir->writePicture(QLatin1String(g1Folder) + QStringLiteral("a.png"), 40, 30);
        dir->writePicture(QLatin1String(g1Folder) + QStringLiteral("vyhra.png"), 40, 30);
        const QString file = QStringLiteral(
            "<header src=\"\" font=\"Sans\" size=\"60\" color=\"#000000\" background_color=\"#ffffff\" "
            "show=\"true\" />"
            "<final_item win=\"../../../../vyhra.png\" loss=\"\" winText=\"\" lossText=\"\" />"
            "<choice_list><item type=\"image\" header=\"\"><part src=\"a.png\" sound=\"\" />"
            "<part src=\"../../../../a.png\" sound=\"../../../../k.wav\" /></item></choice_list>");
        vq::Game1Item *item = game(g1File(file));
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        w->speedButton(0)->click();
        QCOMPARE(w->headerPixmaps().size(), 2);
        QVERIFY(!w->headerPixmaps().at(0).isNull());
        QVERIFY(w->headerPixmaps().at(1).isNull());
        QCOMPARE(w->boardItems().size(), 2);
        vq::Game1BoardItem *inside = lying(w, dir->filePath(QLatin1String(g1Folder) + QStringLiteral("a.png")));
        QVERIFY(inside && !inside->pixmap().isNull());
        w->head()->eatItem(inside);
        QVERIFY(!item->audioPlayer());
        vq::Game1BoardItem *outside = lying(w, QString());
        QVERIFY(outside && outside->pixmap().isNull());
        w->head()->eatItem(outside);
        // Won, with no picture and no text: nothing of the end is drawn.
        QVERIFY(w->finalPixmap().isNull());
        QVERIFY(w->restartTimerObject()->isActive());
        QVERIFY(!w->grab().isNull());
    }

    // Sizes of 0 anywhere divide nothing.
    void zeroSizes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("segment of 0") << QByteArray("<game difficulty=\"2\"><worm><segment width=\"0\" height=\"0\" "
                                                    "/></worm><choice_list><item type=\"text\"><part value=\"A\" />"
                                                    "</item></choice_list></game>")
                                      << QSize(300, 200);
        QTest::newRow("grid of 0") << g1File(g1Choices({g1Word(kocka)})).replace("width=\"10\" height=\"8\"",
                                                                             "width=\"0\" height=\"0\"")
                                   << QSize(300, 200);
        QTest::newRow("widget of 1 x 1") << g1File(g1Choices({g1Word(kocka)})) << QSize(1, 1);
        QTest::newRow("widget of 0 x 0") << g1File(g1Choices({g1Word(kocka)})) << QSize(0, 0);
    }

    void zeroSizes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, size);
        vq::Game1Item *item = game(file, size);
        QVERIFY(item);
        vq::Game1ItemW *w = item->runtimeWidget();
        w->speedButton(0)->click();
        w->fitTextFont();
        QVERIFY(!w->placeItem(QStringLiteral("text"), QStringLiteral("A")) || w->cellSize().width() >= 0);
        keys(w, QStringLiteral("RDLU"));
        w->turnWon();
        QVERIFY(w->restartTimerObject()->interval() >= 1000);
        w->slot_restart();
        w->grab();
    }

    // In the game window a version-1 game takes its grid from the stored
    // size; a stored size of 0 keeps the grid it had.
    void oldFileInTheWindow_data()
    {
        QTest::addColumn<int>("storedWidth");
        QTest::addColumn<QSize>("grid");
        QTest::newRow("stored 600 x 400") << 600 << QSize(10, 6);
        QTest::newRow("stored 0 x 0") << 0 << QSize(0, 0);
    }

    void oldFileInTheWindow()
    {
        QFETCH(int, storedWidth);
        QFETCH(QSize, grid);
        dir->writeFile(QLatin1String(g1Folder) + QStringLiteral("game1_config.xml"),
                       QStringLiteral("<game difficulty=\"3\"><worm><segment width=\"60\" height=\"60\" /></worm>"
                                      "<geometry width=\"%1\" height=\"%2\" /></game>")
                           .arg(storedWidth)
                           .arg(storedWidth * 2 / 3)
                           .toUtf8());
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = QLatin1String(g1Folder) + QStringLiteral("game1_config.xml");
        row.width = 1200;
        row.height = 900;
        row.locked = true;
        QGraphicsScene window;
        auto *item = new vq::Game1Item(nullptr, row, true, 0);
        window.addItem(item);
        QVERIFY(item->inGameWindow());
        QCOMPARE(QSize(item->runtimeWidget()->gridColumns(), item->runtimeWidget()->gridRows()), grid);
        QCOMPARE(item->zoom(), 1.0);
    }
};

QTEST_MAIN(TestGame1)

#include "tst_game1.moc"
