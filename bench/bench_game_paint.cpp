// Game 5's paint of four picture cards under the hint overlay, and the
// reading trainer's width estimate over a text of 200 lines, each beside the
// same drawing or measuring done directly with QPainter and QFontMetrics in
// the same run (the direct face fills itself whole, with no window
// background painted under it); the paint also as a share of a 16.7 ms
// frame.

#include "games/game4/Game4ItemTextWImages.h"
#include "games/game5/Game5ItemW.h"
#include "items/games/Game5Item.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include "BenchMedian.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Runs two comparisons in one process. For the first, main builds a title with one game-5 item,
// presses the speaker to bring up the overlay, copies the resulting rectangles into DirectFace and
// lets benchGrab time both widgets the same way. For the second, it measures the same 200 lines
// with vq::measureLine and with QFontMetrics. The game needs openTitle and the page scene in place
// before its item is created, and the teardown at the end releases them in a fixed order.
const int benchRounds = 200;

// The same face drawn straight: background, four framed boxes with their
// pictures, the speaker, the dimmed overlay with a framed picture and a text
// box.
class DirectFace : public QWidget
{
public:
    // The paint fills the whole face first: no window background under it.
    DirectFace() { setAttribute(Qt::WA_OpaquePaintEvent); }

    // Filled from the game's own card rectangles, so both faces cover the same areas. card is
    // reused for the speaker picture.
    QList<QRect> boxes;
    QPixmap card;
    QPixmap hint;
    QRect speaker;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(Qt::NoPen);
        // The opaque attribute means that Qt clears nothing beforehand, so this fill has to cover
        // the whole widget before anything else is drawn.
        p.fillRect(rect(), Qt::white);
        for (const QRect &box : boxes) {
            p.setBrush(QColor(255, 200, 200));
            // The frame is one hundredth of the height, 5 pixels at 500. Below a height of 100 it
            // becomes 0, which Qt draws as a one-pixel line.
            p.setPen(QPen(QColor(255, 0, 0), int(height() * 0.01)));
            p.drawRect(box);
            p.drawPixmap(QRectF(box.adjusted(10, 10, -10, -10)), card, QRectF());
        }
        p.drawPixmap(QRectF(speaker), card, QRectF());
        // Black at alpha 0x99, which is 153 of 255 or 60 %, dims what is already painted. What
        // follows stays at full brightness, so the order matters.
        p.fillRect(rect(), QColor(0, 0, 0, 0x99));
        const QRect frame(width() / 10, height() / 10, width() * 8 / 10, height() * 6 / 10);
        p.setPen(QPen(Qt::black, int(height() * 0.01)));
        p.setBrush(Qt::white);
        p.drawRect(frame);
        p.drawPixmap(QRectF(frame), hint, QRectF());
        QFont f;
        f.setPixelSize(int(height() * 0.15));
        p.setFont(f);
        // bottom() is the last row inside the frame. At 800 by 500 the frame is 640 by 300 from
        // (80, 50), so this box starts at y 349 and measures 400 by 100, overlapping the frame by
        // one row.
        const QRect box(width() / 4, frame.bottom(), width() / 2, height() / 5);
        p.setPen(QPen(Qt::black, 3));
        // The white brush set for the frame is still active and fills this box too.
        p.drawRect(box);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("kočka"));
    }
};

// grab() renders into a new pixmap without the widget having to be on screen. The pixmap's
// creation is inside the timed span for both faces, so it weighs equally on them. The result is a
// median in milliseconds.
double benchGrab(QWidget *w)
{
    QList<double> times;
    for (int i = 0; i < benchRounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QPixmap shot = w->grab();
        times << clock.nsecsElapsed() / 1e6;
        Q_UNUSED(shot)
    }
    return benchMedian(times);
}

QPixmap benchPicture(int w, int h, QColor c)
{
    // A new QImage has undefined pixels until it is filled. The conversion to QPixmap needs a
    // running QApplication, so main calls this only after creating one.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return QPixmap::fromImage(image);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // fakesink is the GStreamer sink that discards its input, so playback needs no sound device.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    vq::titlecontext::setDocFolder(dir.path(), 0);
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    vq::FileDocument doc;
    doc.name = QStringLiteral("Bench");
    doc.width = 1024;
    doc.height = 768;
    auto *title = new vq::VarnelFile(path, doc);
    if (!title->hasConnection()) {
        out << "making the title failed\n";
        return 1;
    }
    vq::openTitle = title;

    const QString exercise = dir.filePath(QStringLiteral("swf/user_swf/exc0005"));
    // Creates the missing parent folders as well; saving a picture would not.
    QDir().mkpath(exercise);
    const char *names[] = {"a", "b", "c", "d"};
    for (const char *n : names)
        benchPicture(400, 300, Qt::red).save(exercise + QLatin1Char('/') + QLatin1String(n) + QStringLiteral(".png"));
    benchPicture(64, 64, Qt::black).save(exercise + QStringLiteral("/repro.png"));
    QFile config(exercise + QStringLiteral("/game5_config.xml"));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write("<game type=\"select\" keep_cards=\"true\" background_color=\"#ffffffff\"><graphics "
                 "style=\"rectangle\" align=\"center\"><speaker src=\"repro.png\" width=\"80\" height=\"80\"/>"
                 "<box color=\"#ffffc8c8\"/></graphics><choices><choice type=\"images\" hint_type=\"images\">"
                 "<item src=\"a.png\" hint=\"b.png\" text=\"kočka\" correct=\"true\"/><item src=\"b.png\"/>"
                 "<item src=\"c.png\"/><item src=\"d.png\"/></choice></choices></game>");
    // Flushes the configuration to disk before the game item is created from it.
    config.close();

    auto *scene = new vq::VarnelScene;
    QGraphicsView view(scene);
    vq::MainWindow::instance()->setPageScene(scene);
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = QStringLiteral("swf/user_swf/exc0005/game5_config.xml");
    row.width = 800;
    row.height = 500;
    row.layer = 111;
    row.visible = true;
    const int id = title->insertItem(row, title->activePageId());
    // The row is read back by its new id, so the scene item is built from what the title returns.
    // The cast gives null when another kind of item, or none, was made.
    auto *item = dynamic_cast<vq::Game5Item *>(title->createSceneItem(scene, vq::VarnelFile::getItem(id)));
    if (!item) {
        out << "the game item was not made\n";
        return 1;
    }
    vq::Game5ItemW *game = item->runtimeWidget();
    game->resize(800, 500);
    // Lets events posted by the creation and the resize run first, because the speaker's rectangle
    // is read next and the press is aimed at its centre.
    QCoreApplication::processEvents();
    const QPoint speaker = game->speakerSymbol().rect.center();
    QMouseEvent press(QEvent::MouseButtonPress, speaker, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(game, &press);
    // The comparison draws four cards under an overlay, so a game in another state would not match
    // it.
    if (game->cardList().size() != 4 || !game->overlay) {
        out << "the level was not dealt\n";
        return 1;
    }

    DirectFace direct;
    direct.resize(game->size());
    for (const vq::Game5Card &card : game->cardList())
        direct.boxes << card.rect;
    // Same 400 by 300 size as the files written for the game, so both sides scale pictures of
    // equal size.
    direct.card = benchPicture(400, 300, Qt::red);
    direct.hint = benchPicture(400, 300, Qt::blue);
    direct.speaker = game->speakerSymbol().rect;

    const double gamePaint = benchGrab(game);
    const double directPaint = benchGrab(&direct);
    out << "game 5 paintWidget (4 picture cards, hint overlay) " << gamePaint << " ms, direct QPainter "
        << directPaint << " ms, ratio " << (directPaint > 0 ? gamePaint / directPaint : 0) << ", "
        << gamePaint / 16.7 * 100 << " % of a 16.7 ms frame\n";

    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("Řádek %1 textu na čtení#a jeho druhá část %2").arg(i).arg(i * 7);
    QFont font;
    font.setPixelSize(40);
    QList<double> measured;
    QList<double> plain;
    // Collects the widths of both loops and is printed as sink % 2, so the compiler cannot drop
    // the measuring as unused.
    int sink = 0;
    for (int r = 0; r < 50; ++r) {
        QElapsedTimer clock;
        clock.start();
        for (const QString &line : lines)
            sink += vq::measureLine(line, font, exercise);
        measured << clock.nsecsElapsed() / 1e6;
        clock.restart();
        // Built inside the timed span, so the direct figure includes setting up the metrics once
        // per round.
        const QFontMetrics fm(font);
        for (const QString &line : lines)
            for (const QString &part : line.split(QLatin1Char('#')))
                sink += fm.horizontalAdvance(part);
        plain << clock.nsecsElapsed() / 1e6;
    }
    const double m = benchMedian(measured);
    const double p = benchMedian(plain);
    out << "vq::measureLine over 200 lines " << m << " ms, QFontMetrics directly " << p << " ms, ratio "
        << (p > 0 ? m / p : 0) << " (" << (sink % 2) << ")\n";

    // The main window lets go of the scene before it is deleted. The scene goes before the title,
    // so its items are destroyed while openTitle still points to a living object.
    vq::MainWindow::instance()->setPageScene(nullptr);
    delete scene;
    vq::openTitle = nullptr;
    delete title;
    return 0;
}
