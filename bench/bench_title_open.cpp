// Opening a title as the user does (File > Open): MainWindow::openTitleFile
// (not quiet, as the menu command calls it) with another title open before,
// until the page view's first paint of the new title's first page has
// ended, the events that come before that paint run as the window runs
// them. Titles of 125, 500 and 2,000 pages of 20 shapes each (rectangles,
// ellipses and lines of a few colours); the title closed is as large as the
// one opened, and a day's backup of it is made (backups are on, as they are
// by default): the program makes it once the new page is painted, and each
// round waits for it and checks that its open made it.
// The window takes input when the event loop comes to the window system's
// queue: at the end of the paint a mouse move is handed to that queue (as
// the platform hands over the user's input, asynchronously) and the time
// of its delivery to the window is taken; the move is stopped there. The
// work the open leaves for after the paint runs in turns between the
// window's input (InputTurns: one slice of work for each round of posted
// events), so a move waits for no more than the round it came in. Until
// the open's work is all done, each delivery has the next round hand the
// window another move: the longest time between two deliveries (the first
// counted from the paint) is the longest an input of the user that came
// meanwhile would have waited, and the paint plus that is the time until
// the window takes input at worst, the figure set against the floor (an
// input handed over at the paint alone can slip in before the round that
// holds the work). Its first delivery is printed too. And the time until
// all the open's work is done (every page row read, the lists filled, the
// backup in place: the first zero timer that finds it so, the timers
// running after each round of posted events), against the floor's whole,
// so that nothing left for the turns is hidden.
// The floor is the least that gives the user the same: its plain view shows
// the page of the round before, as the window shows the closed title's, and
// that page's items are cleared from its scene; the rows the first
// page needs read on a connection of its own (the document row for the page
// size, the first page's id and its items' places, kinds, colours and
// layers), that page painted once as plain QGraphicsItems in a plain view of
// the page view's size and transform (its viewport filled once, by the
// background, without antialiasing: no fill of the scroll area's before it),
// and after it the one copy of the
// closed title's file that its daily backup is (copy_file_range into the
// day folder). It takes no write lock, checks nothing about the file and
// builds no caches; it takes input once all of it is done.
// Both run in the one process and share its SQLite, set as the program's
// library loads: it keeps no count of its memory (no mutex at each of the
// allocations of a statement's preparation or of the schema's load).
// The machine's load is printed first and last. Printed at each size: the
// median and best of the rounds until the first paint (and the median of the
// open command alone, before the paint) against the floor's rows and paint;
// the median and best until the window takes input at worst, with the
// median of the longest waits and of the first delivery, against the
// floor's whole; the median and best until all
// the open's work is done against the floor's whole; the ratios, and how
// many pixels of the page differ between the page view and the plain view.
// Page counts given as arguments run those sizes only.
// Where the program's time goes beyond the floor (stage timers): the file's
// schema is read once (the connection it is checked on before the old title
// closes becomes the title's own), the check runs in one transaction (its
// write test last in it, taken back by the rollback that ends it when
// nothing else wrote; the schema's text, by which a schema found complete
// before is known, read without opening the connection's temporary
// database, which holds nothing, its columns each through a plus), the
// check reads the document row (each column through a plus) with the
// categories' highest id and walks
// the main tables in one statement (walked again only when its transaction
// wrote) and the title takes all of it over (and the check's finding that
// the schema is complete: the check asks its version only when it wrote)
// while nobody wrote the file since (its data version), the title is taken
// for one the user may write from the check's write test, the file's kind
// and identity are asked of the system once for the check (its path is
// made relative to the documents folder only for a home copy or a damaged
// title), the
// title takes over the check's write test while its disk has room to
// spare and the lock of use the check takes in the same look at the lock
// folders as the in-use test (a lock file not there yet made at once: one
// opening of it for both, and its name not looked at again once it is
// held; the title file asked about once for the look, and once more by the
// title's open, which finds its use standing without the lock folders; the
// names of the state folder's lock folder worked out once while the
// environment names the same base folder, its three folders of the
// program's looked at each time, with one ask for the user; most of the
// rest is the ext4 create of the lock file, a new inode each open, as the
// release after the next paint removes it),
// the file dialogs' folders follow the new title looking at the names
// below the old title's folder only (its own path walked only when one of
// them is a link), and only after the paint, in the refresh below (or as
// soon as something asks for one of them), the window's caption and the
// title list's icon are refreshed right after the paint, in the same pass
// over the posted events
// (posted behind the paint request, at its priority), so before the window
// takes any input and out of the paint's own backing-store sync (the
// widgets they change are painted in the next pass), whether backups are on
// (the INI file, read only when it changed) and whether the closed title's
// file is still there are asked by the backup's first turn after the paint,
// the backup that waits is no child of the window (a child's arrival is
// sent to the window through the program's event filters), the SQLite
// connection under a Qt connection of the title or the check is looked up
// once while it is open, the day's backup is read through the closed title's own
// connection, which is kept open with its write lock until the backup is
// made after the next title's first paint (its day folder is made then
// too), the closed title's page cache is freed after that paint too (the
// rows its open left waiting are never read, nor what waits for them run), the
// window's undo actions are set for the next title by the refresh that the
// closed title's undo log queues as it goes, the
// look for what a cut run left in the title folder (the user's records of
// the title) waits for it as well, the new title's page cache holds only
// the first sheet until then (read whole in the walk of the pages that
// finds it, one statement, and its letters on another, both made and
// finalised without Qt's driver, their columns named in a list made once
// and each taken through a plus, which SQLite prepares without the column's
// declared type and origin; its other rows are read after the paint, the
// page strip and quick panel filled with them, and the items walked after
// them), the open asks of the pages only whether there is one (they are
// counted when a caller asks how many, and walked with the items after the
// paint), the first page's rows are read in one pass of one statement
// (kept for the next page, the read-ahead and the turns; the loader puts the
// rows in order itself, so that no statement of row ids is needed; a text
// that a row repeats from one of the four rows before it, a kind, a colour
// or an owner, is shared with that row, not converted again), the
// preferences, the chapters and the users the layers menu lists in one
// statement (the menu takes those users while nothing was written since),
// stepped by hand like the page's rows (one compound of those rows and the
// check's, padded to one width, takes longer to prepare than the two
// statements), the closed title's page statement and the rows it read ahead go
// with its kept connection (finalised when it closes after the paint: about
// 40 microseconds for the page statement), the open's own transaction goes
// on when it wrote nothing, and the undo log waits for the first write
// (on the new connection it drops nothing: the open counts as a change of
// the schema all the same, as the handling of a damaged page row read after
// the paint needs), the quick panel looks for the window's action of a tool
// only when the tool is on (its tools' keys made once for the run), and the
// open title's path under the documents folder, asked several times an
// open, is worked out once for the same file and folder.
// The page's items join the scene with its index kept (it is paused only
// for a page of some hundreds of rows, where each item's change of place
// would be looked up in the index's growing list of items to index; a
// shape's change notices hand their value on without copies, and a row
// without a source is not looked at for paths to convert), the paper and
// the free-hand layer item that the page before left waiting on the scene
// are fitted to the new page (set only where it differs; neither is taken
// off the scene, made or added again), the page is fitted to the view once, and the title's style sheet is checked
// for its body rule by a scan (its declarations read in place).
// After the paint, in turns: the rows of the
// pages, 250 at a time or as many as a turn reads in 0.15 ms, on one
// statement kept prepared from turn to turn (at 2,000
// pages about 1.5 ms in all, two thirds of it SQLite's own steps; the
// letters and the walk of the pages and the items in a turn of their own
// after the last, about 0.35 ms at 2,000 pages), the page strip and the
// quick panel, the look for leftovers, the backup (the kept connection's
// transaction ended and begun again in a turn, which takes the write lock
// anew before the copy; today's folder found in
// a turn; its part file made and its note sent to the disk, about 0.8 ms of
// which 0.25 ms is the processor's, most of it the kernel's, on a worker
// thread in five steps, each started by the first turn that finds the one
// before done: the part made and locked (an ext4 create, 0.03 ms, more
// where the folder's group holds many inodes freed within the last
// minutes, which the allocator passes over one by one), the note's text
// and the state folder (found once, then only looked at), the note made
// and written at a name that is its part's alone (no temporary name and
// rename: a note cut off is of no known form, by which a reader removes
// nothing), its bytes set out to the disk, and the waits for its and the folder's entry; then
// a quarter of a MiB a turn read through the kept connection's own file;
// then the rename on the worker too, as a rename over the day's earlier
// copy sends the new one's blocks on their way to the disk, and the note's
// removal in a worker step of its own (a file system mounted with discard
// tells the disk of its freed block at once); the kept connection closed
// and its lock of use let go in turns of their own; about a third slower
// than copy_file_range, which would need a second descriptor of the file,
// and closing one drops every lock the process holds on it), the next
// page's rows read ahead and the closed title's pages freed (250 at a
// time, or as many as 0.15 ms frees). Run on one core, the worker takes
// the processor from the window while a step of it runs, inside the turn
// that started it or the one it wakes in from a wait for the disk, so no
// step is longer than about 0.1 ms of the processor (the longest wait
// without input then a turn and a step, or the page read-ahead and a
// turn); on two cores it is not. What
// the floor does not do is work of every open whatever the title's size:
// the check's write test (which finds a damaged file before the old title
// is given up; its statements run on SQLite's handle, without a result of
// Qt's driver; most of it is the journal that its delete makes beside the
// title and the rollback removes again: on this machine about 0.1 ms,
// the journal's creation, its four writes, the rollback's reads of it and
// its removal; secure deletion is off while it runs, read, set and set
// back in about 0.01 ms, so that a title's stored page previews are not
// copied into that journal), the in-use test (the lock file made and locked, the lock
// folders looked at), the walk of the documents and the test for
// a page (in the check's transaction; the title's open makes it again only
// when the file was written since), the old title's transaction ended and
// begun again even when it wrote nothing, both on SQLite's handle (about
// 0.04 ms, most of it SQLite's
// locking calls: the new BEGIN takes anew the write lock that the process
// loses whenever a descriptor of the file is closed in it, and the kept
// connection must hold it until the backup is made: left for the backup's
// turn, a lock lost before the close would let another program write into
// the closed file until then), the old title's
// connection closed and the page scene cleared
// (about 0.06 ms for the old page's 20 shapes, most of it their removal
// from the scene and their deletion, Qt's own; the page items are picked
// topmost first with each item class asked once whether it is one, and the
// scene's index stays, as pausing it pays only on a page of some hundreds
// of items; the paper and the free-hand layer item stay on the scene, fully
// transparent, for the next page), the page's rows
// read on a statement new to the connection (its 46 columns are most of its
// parse, each read as "+name" so that SQLite copies no declared type or
// origin for it, which was a fifth of the parse; its filter holds only the
// terms that can leave a row out: without a web-service user and with the
// anonymous layer shown, the page's id and the page screens' owner, a
// tenth of the parse less), the
// preferences (whether the panels show, full screen), the chapters (the
// page's chapter name is shown with it) and the users of the layers menu
// (the page shows the rows of the users it lists); at 2,000 pages the
// first sheet's look-up in the pages grows with the title.

#include "app/ModalSeam.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include "BenchPictures.h"
#include "BenchPlainView.h"
#include "BenchTitle.h"

#include <QAbstractGraphicsShapeItem>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QPaintEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int titleOpenRounds = 21;
// Rounds run first at each size and not counted: the first opens of a run
// set up what later ones find ready (on both sides).
const int titleOpenWarmUps = 3;
const QList<int> titleOpenSizes{125, 500, 2000};
const int titleOpenPageItems = 20;
const int titleOpenWidth = 1024;
const int titleOpenHeight = 768;

// Fills every page of the title on the connection with 20 shapes: item i of
// a page, number n of all, lies at (n * 37 % 960, n * 53 % 700), is 20 + n %
// 60 wide and 15 + n % 45 high, on layer i, a rectangle, ellipse, rectangle
// or line by i % 4, of one of four colours by n % 4.
bool titleOpenFill(const QString &connection, int pages)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery item(db);
    if (!item.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                     "pen_color, pen_width, created_by, sync_id) values(?, ?, ?, ?, ?, ?, ?, ?, "
                                     "'#ff000000', 1, 'autor', ?);")))
        return false;
    const QStringList types{QStringLiteral("rect"), QStringLiteral("ellipse"), QStringLiteral("rect"),
                            QStringLiteral("line")};
    const QStringList colours{QStringLiteral("#ffff0000"), QStringLiteral("#ff0000ff"), QStringLiteral("#ff00c000"),
                              QStringLiteral("#80ffcc00")};
    int n = 0;
    for (int page = 1; page <= pages; ++page) {
        for (int i = 0; i < titleOpenPageItems; ++i, ++n) {
            item.addBindValue(page);
            item.addBindValue(types.at(i % 4));
            item.addBindValue(n * 37 % 960);
            item.addBindValue(n * 53 % 700);
            item.addBindValue(20 + n % 60);
            item.addBindValue(15 + n % 45);
            item.addBindValue(i);
            item.addBindValue(colours.at(n % 4));
            item.addBindValue(QStringLiteral("item%1").arg(n));
            if (!item.exec())
                return false;
        }
    }
    return true;
}

// A title of that many pages in a folder of its own under the base folder:
// <base>/<name>/<name>.vq. Its path, or empty.
QString titleOpenMake(const QString &base, const QString &name, int pages)
{
    const QString folder = base + QLatin1Char('/') + name;
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".vq");
    const QString connection = QStringLiteral("bench-open-") + name;
    if (!QDir().mkpath(folder) || !benchOpenTitleWithPages(path, connection, pages)
        || !titleOpenFill(connection, pages) || !benchCommitTitle(connection))
        return QString();
    return path;
}

// The floor's copy of a file: the kernel copies it within itself
// (copy_file_range), the fastest plain copy here: QFile::copy reads and
// writes in small blocks and takes about four times as long for a title of
// 2,000 pages, whole 1 MiB reads and writes about a fifth longer.
bool titleOpenCopy(const QString &source, const QString &target)
{
    const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return false;
    const int to = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    struct stat info;
    bool copied = to >= 0 && ::fstat(from, &info) == 0;
    for (off_t left = copied ? info.st_size : 0; copied && left > 0;) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, size_t(left), 0);
        copied = n > 0;
        left -= n;
    }
    if (to >= 0)
        copied = ::close(to) == 0 && copied;
    ::close(from);
    return copied;
}

// The first page of the floor: its rows read on the open connection and
// made plain items of the scene, as the generator wrote them.
bool titleOpenFloorPage(const QSqlDatabase &db, QGraphicsScene &scene)
{
    QSqlQuery document(db);
    if (!document.exec(QStringLiteral("select width, height from documents where id = 1;")) || !document.next())
        return false;
    scene.setSceneRect(0, 0, document.value(0).toInt(), document.value(1).toInt());
    QSqlQuery page(db);
    if (!page.exec(QStringLiteral("select id from pages where ord = 1;")) || !page.next())
        return false;
    QSqlQuery items(db);
    items.prepare(QStringLiteral("select type, left, top, width, height, layer, brush_color from items "
                                 "where pg_id = ? order by layer, id;"));
    items.addBindValue(page.value(0));
    if (!items.exec())
        return false;
    const QPen pen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    while (items.next()) {
        const QString type = items.value(0).toString();
        const QRectF box(0, 0, items.value(3).toDouble(), items.value(4).toDouble());
        QGraphicsItem *item = nullptr;
        if (type == QLatin1String("line")) {
            auto *line = new QGraphicsLineItem(QLineF(box.topLeft(), box.bottomRight()));
            line->setPen(pen);
            item = line;
        } else {
            QAbstractGraphicsShapeItem *shape = nullptr;
            if (type == QLatin1String("ellipse"))
                shape = new QGraphicsEllipseItem(box);
            else
                shape = new QGraphicsRectItem(box);
            shape->setBrush(QColor(items.value(6).toString()));
            shape->setPen(pen);
            item = shape;
        }
        item->setPos(items.value(1).toDouble(), items.value(2).toDouble());
        item->setZValue(items.value(5).toDouble());
        scene.addItem(item);
    }
    return true;
}

// Times from the request until the end of the watched widget's first paint
// that shows what is awaited (paints before it go on as usual): that paint
// is handed on from inside the filter and then stopped there.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget)
        : watched(widget)
    {
        widget->installEventFilter(this);
    }

    // The milliseconds since start.
    double elapsed() const { return timer.nsecsElapsed() / 1e6; }
    QElapsedTimer &clock() { return timer; }
    bool hasPainted() const { return painted; }
    // Called as soon as the awaited paint has ended.
    void setAfterPaint(std::function<void()> call) { afterPaint = std::move(call); }

    void start(std::function<bool()> awaited)
    {
        shows = std::move(awaited);
        painted = false;
        timer.start();
    }

    // The milliseconds until the paint ended, once it did within the
    // deadline (the events run meanwhile); -1 when it did not.
    double waitForPaint()
    {
        QElapsedTimer deadline;
        deadline.start();
        while (!painted && deadline.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return painted ? paintedAt : -1;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object != watched || event->type() != QEvent::Paint || inside || painted || !shows())
            return false;
        inside = true;
        QCoreApplication::sendEvent(watched, event);
        inside = false;
        paintedAt = timer.nsecsElapsed() / 1e6;
        painted = true;
        if (afterPaint)
            afterPaint();
        return true;
    }

private:
    QWidget *watched;
    std::function<bool()> shows;
    std::function<void()> afterPaint;
    QElapsedTimer timer;
    bool painted = true;
    bool inside = false;
    double paintedAt = -1;
};

// Hands the window a mouse move through the window system's queue, as the
// platform hands it the user's input (it is delivered when the event loop
// next comes to that queue), and times its delivery to the window; the
// move is stopped there and reaches no widget. While the open's work is not
// all done, each delivery has the next round of posted events hand the
// window the next move: the longest time between two deliveries is the
// longest an input of the user that came in between would have waited.
class InputProbe : public QObject
{
public:
    InputProbe(QWindow *window, QElapsedTimer &clock)
        : window(window)
        , clock(clock)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputProbe() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Starts the chain of moves (at the paint); workDone tells when it ends.
    void start(std::function<bool()> done)
    {
        workDone = std::move(done);
        delivered = -1;
        longest = 0;
        startedAt = clock.nsecsElapsed() / 1e6;
        lastDelivered = startedAt;
        running = true;
        post();
    }
    bool isRunning() const { return running; }
    // When the move handed over at the paint was delivered (ms of the
    // clock), -1 until it was.
    double firstDelivered() const { return delivered; }
    // When the chain began (ms of the clock).
    double startedAt = 0;
    // The longest time between two deliveries (the first after the start):
    // the longest an input that came meanwhile waited.
    double longestWait() const { return longest; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!running || object != window || event->type() != QEvent::MouseMove
            || static_cast<QMouseEvent *>(event)->localPos() != at)
            return false;
        // An input that came just after the last delivery waited until
        // this one: the window took none in between.
        const double now = clock.nsecsElapsed() / 1e6;
        longest = std::max(longest, now - lastDelivered);
        lastDelivered = now;
        if (delivered < 0)
            delivered = now;
        // The next move is handed over from the next round of posted
        // events: one handed over from here would be delivered within the
        // same pass over the queue, before anything else ran.
        if (workDone())
            running = false;
        else
            QMetaObject::invokeMethod(
                this, [this] { post(); }, Qt::QueuedConnection);
        return true;
    }

private:
    void post()
    {
        // Two points in turn: a move to where the pointer is already may
        // be dropped on the way.
        at = at == QPointF(3, 3) ? QPointF(4, 3) : QPointF(3, 3);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, at, window->mapToGlobal(at.toPoint()), Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    }

    QWindow *window;
    QElapsedTimer &clock;
    std::function<bool()> workDone;
    // Where the last move went, kept from one size's probe to the next: a
    // new probe's first move to where the last one left the pointer would
    // be dropped, and the chain would end there.
    static QPointF at;
    double lastDelivered = 0;
    double delivered = -1;
    double longest = 0;
    bool running = false;
};

QPointF InputProbe::at;

// Where the page view's pixels over the page differ from the plain view's,
// and the largest difference of a colour channel.
struct TitleOpenDifference {
    int pixels = 0;
    int most = 0;
};

TitleOpenDifference titleOpenCompare(const QImage &program, const QImage &plain, const QRect &page)
{
    TitleOpenDifference d;
    forEachDifferingPixel(program, plain, page, [&d](int, int, int most) {
        ++d.pixels;
        d.most = std::max(d.most, most);
    });
    return d;
}

// The pixels wholly on the page in the view.
QRect titleOpenPageInView(const QGraphicsView &view)
{
    const QRectF page = view.viewportTransform().mapRect(QRectF(0, 0, titleOpenWidth, titleOpenHeight));
    return QRect(QPoint(int(std::ceil(page.left())), int(std::ceil(page.top()))),
                 QPoint(int(std::floor(page.right())) - 1, int(std::floor(page.bottom())) - 1));
}

QString titleOpenMs(double ms)
{
    return QString::number(ms, 'f', 2) + QStringLiteral(" ms");
}

} // namespace

int main(int argc, char **argv)
{
    benchOffscreenPlatform();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The sizes may be named on the command line (page counts), for a
    // profile of one of them.
    QList<int> sizes;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument.toInt() > 0)
            sizes << argument.toInt();
    }
    if (sizes.isEmpty())
        sizes = titleOpenSizes;

    // An open of a sound title asks nothing: a box is a failure, told and
    // answered with its default button.
    int boxes = 0;
    vq::ModalSeam::setHandler([&boxes](vq::ModalSeam::Request &request) {
        ++boxes;
        QTextStream(stderr) << "box shown: " << request.title << ": " << request.text << "\n";
        return request.defaultButton;
    });
    // Two titles of each size, opened in turn: each open closes the other.
    // All are made before the window opens one (the program's title code
    // makes them on the connection the open title uses).
    QHash<int, QStringList> made;
    for (int pages : qAsConst(sizes)) {
        const QString base = dir.filePath(QString::number(pages));
        const QStringList titles{titleOpenMake(base, QStringLiteral("prvni"), pages),
                                 titleOpenMake(base, QStringLiteral("druhy"), pages)};
        if (titles.contains(QString())) {
            out << "making the titles of " << pages << " pages failed\n";
            return 1;
        }
        made.insert(pages, titles);
    }

    vq::MainWindow *window = vq::MainWindow::instance();
    window->resize(1280, 960);
    window->show();
    QCoreApplication::processEvents();

    // The floor's plain view, of the page view's size and transform once a
    // title is shown.
    QGraphicsScene plainScene(0, 0, titleOpenWidth, titleOpenHeight);
    plainScene.setBackgroundBrush(Qt::white);
    BenchPlainView plainView(&plainScene);
    plainView.setFrameShape(QFrame::Box);
    plainView.setLineWidth(1);
    plainView.setRenderHint(QPainter::Antialiasing, true);

    out << "load " << benchMachineLoad() << " on " << QThread::idealThreadCount() << " cores\n";
    out << "open through MainWindow::openTitleFile with a title of the same size open before, until the page "
           "view's first paint of the new title's first page; "
        << titleOpenPageItems << " shapes a page; median of " << titleOpenRounds << " rounds\n";
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    for (int pages : qAsConst(sizes)) {
        const QStringList &titles = made.value(pages);
        QString first = titles[0];
        if (!window->openTitleFile(first, nullptr, 0, 0, false, QByteArray())) {
            out << "opening " << titles[0] << " failed\n";
            return 1;
        }
        vq::VarnelView *view = window->view();
        if (!view || !window->varnelScene()) {
            out << "the main window has no page view\n";
            return 1;
        }
        PaintWatch watch(view->viewport());
        InputProbe probe(window->windowHandle(), watch.clock());
        QList<double> program;
        QList<double> programInput;
        QList<double> programFirstInput;
        QList<double> programWait;
        QList<double> programWhole;
        QList<double> command;
        QList<double> floor;
        QList<double> floorWhole;
        QList<double> floorCopying;
        QList<double> floorReading;
        QImage shown;
        for (int r = 0; r < titleOpenWarmUps + titleOpenRounds; ++r) {
            const QString opened = titles[(r + 1) % 2];
            const QString closed = titles[r % 2];
            // The day's backup of the title closed, made by this open.
            const QString backup = QFileInfo(closed).absolutePath() + QStringLiteral("/bak/") + day
                + QLatin1Char('/') + QFileInfo(closed).fileName();
            QFile::remove(backup);
            QCoreApplication::processEvents();
            view->viewport()->repaint();
            // All the open's work is done once the paint has come, nothing
            // it left waits any more (AfterFirstPaint, the turns between the
            // input), every page row is read and the backup is there.
            const auto workDone = [&watch, &backup] {
                return watch.hasPainted() && vq::AfterFirstPaint::waiting() == 0 && vq::openTitle
                    && vq::openTitle->pagesComplete() && QFileInfo::exists(backup);
            };
            // The first zero timer that finds it so: the timers run after
            // each round of posted events, the turns among them.
            double whole = -1;
            QTimer wholeProbe;
            wholeProbe.setInterval(0);
            QObject::connect(&wholeProbe, &QTimer::timeout, [&] {
                if (whole < 0 && workDone()) {
                    whole = watch.elapsed();
                    wholeProbe.stop();
                }
            });
            wholeProbe.start();
            watch.setAfterPaint([&probe, workDone] { probe.start(workDone); });
            watch.start([window, &opened] {
                vq::VarnelScene *scene = window->varnelScene();
                return vq::openTitle && vq::openTitle->fileName() == opened && scene
                    && scene->pageId() == vq::openTitle->activePageId()
                    && scene->items().size() >= titleOpenPageItems;
            });
            QString path = opened;
            if (!window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()) || !vq::openTitle
                || vq::openTitle->fileName() != opened) {
                out << "opening " << opened << " failed\n";
                return 1;
            }
            command << watch.elapsed();
            const double ms = watch.waitForPaint();
            if (ms < 0 || window->varnelScene()->items().size() < titleOpenPageItems) {
                out << "the first page of " << opened << " was not painted\n";
                return 1;
            }
            if (boxes > 0) {
                out << "the open showed a box\n";
                return 1;
            }
            program << ms;
            // The input handed over at the paint, the moves after it and the
            // rest of the open's work are waited for before anything else
            // runs.
            QElapsedTimer deadline;
            deadline.start();
            while ((whole < 0 || probe.isRunning()) && deadline.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (whole < 0 || probe.isRunning()) {
                out << "the open of " << opened << " did not end its work, or the window took no input\n";
                return 1;
            }
            programFirstInput << probe.firstDelivered();
            programWait << probe.longestWait();
            programInput << probe.startedAt + probe.longestWait();
            programWhole << whole;
            shown = view->viewport()->grab().toImage();
            if (QFileInfo(backup).size() != QFileInfo(closed).size()) {
                out << "no backup of " << closed << " at " << backup << "\n";
                return 1;
            }

            // The floor: the same copy, the same page read and painted. Its
            // view shows the page of the round before, as the window shows
            // the closed title's: that page's items go first.
            plainView.resize(view->size());
            plainView.setTransform(view->transform());
            plainView.show();
            QCoreApplication::processEvents();
            const QString floorDay = QFileInfo(closed).absolutePath() + QStringLiteral("/floor/") + day;
            const QString floorCopy = floorDay + QLatin1Char('/') + QFileInfo(closed).fileName();
            QDir().mkpath(floorDay);
            QFile::remove(floorCopy);
            const QString connection = QStringLiteral("bench-floor");
            QElapsedTimer timer;
            timer.start();
            plainScene.clear();
            bool ok = false;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                db.setDatabaseName(opened);
                ok = db.open() && titleOpenFloorPage(db, plainScene);
                floorReading << timer.nsecsElapsed() / 1e6;
                plainView.viewport()->repaint();
                floor << timer.nsecsElapsed() / 1e6;
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
            ok = titleOpenCopy(closed, floorCopy) && ok;
            floorWhole << timer.nsecsElapsed() / 1e6;
            floorCopying << floorWhole.last() - floor.last();
            if (!ok) {
                out << "the floor's open of " << opened << " failed\n";
                return 1;
            }
        }
        for (QList<double> *times : {&program, &programInput, &programFirstInput, &programWait, &programWhole,
                                     &command, &floor, &floorWhole, &floorCopying, &floorReading})
            *times = times->mid(titleOpenWarmUps);
        const TitleOpenDifference d =
            titleOpenCompare(shown, plainView.viewport()->grab().toImage(), titleOpenPageInView(*view));
        const BenchTimes p = benchOf(program);
        const BenchTimes f = benchOf(floor);
        const BenchTimes pi = benchOf(programInput);
        const BenchTimes pw = benchOf(programWhole);
        const BenchTimes fw = benchOf(floorWhole);
        out << pages << " pages (" << QFileInfo(titles[0]).size() / 1024 << " KiB): first paint: program "
            << titleOpenMs(p.median) << " (best " << titleOpenMs(p.best) << "; the open command "
            << titleOpenMs(benchOf(command).median) << ", the paint after it), floor " << titleOpenMs(f.median)
            << " (rows " << titleOpenMs(benchOf(floorReading).median) << ", the paint after them; best "
            << titleOpenMs(f.best) << "), ratio " << QString::number(p.median / f.median, 'f', 2) << " (best "
            << QString::number(p.best / f.best, 'f', 2) << "); until the window takes input, at worst: program "
            << titleOpenMs(pi.median) << " (best " << titleOpenMs(pi.best) << "; the paint, then at most "
            << titleOpenMs(benchOf(programWait).median) << " without input until the open's work is done; "
            << "the input handed over at the paint delivered at " << titleOpenMs(benchOf(programFirstInput).median)
            << "), floor "
            << titleOpenMs(fw.median) << " (all of it), ratio " << QString::number(pi.median / fw.median, 'f', 2)
            << " (best " << QString::number(pi.best / fw.best, 'f', 2)
            << "); until all the open's work is done, the backup in place: program " << titleOpenMs(pw.median)
            << ", floor " << titleOpenMs(fw.median) << " (copy " << titleOpenMs(benchOf(floorCopying).median)
            << "), ratio " << QString::number(pw.median / fw.median, 'f', 2) << " (best "
            << QString::number(pw.best / fw.best, 'f', 2) << "); " << d.pixels << " pixels of the page differ (max "
            << d.most << ")\n";
        if (titleOpenPageInView(*view) != titleOpenPageInView(plainView))
            out << "(the plain view does not show the page where the page view does)\n";
    }
    out << "load at the end " << benchMachineLoad() << "\n";
    return 0;
}
