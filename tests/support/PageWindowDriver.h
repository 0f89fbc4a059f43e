#ifndef VQTEST_PAGEWINDOWDRIVER_H
#define VQTEST_PAGEWINDOWDRIVER_H

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vq {
class MainWindow;
}

namespace vqtest {

// Whether each colour channel of the pixel lies within tolerance of expected.
bool nearColour(QRgb pixel, const QColor &expected, int tolerance = 40);
QString rgbText(QRgb pixel);
// The largest difference of a colour channel between two pictures of one
// size (256 for pictures of two sizes); where it lies, in where.
int largestDifference(const QImage &a, const QImage &b, QPoint *where);

// A test's hands on the main window's page on an X display: the pointer
// and the keys as X events from xdotool, the screen read back as
// screenshots, the file with the sqlite3 tool. The test sets window and
// titlePath; every failure leaves its text in lastError.
class PageWindowDriver
{
public:
    // Where a point of the page lies on the screen now.
    QPoint globalOf(const QPointF &scenePos) const;
    bool click(const QPointF &scenePos);
    // Presses at from, moves there in 20 steps with the button held, releases.
    bool stroke(const QPointF &from, const QPointF &to);
    // The keys to the main window, made the active window first.
    bool key(const QString &keys);
    // Screenshots until every page point shows its colour; the failure text,
    // or empty.
    QString waitForColours(const QList<QPair<QPointF, QColor>> &expected);
    // Turns to the page of the ord (1 = first), unzoomed, and waits until it
    // is shown and the view has settled.
    bool turnToPage(int ord);
    // Ctrl+S (already sent), then the file: waits until the title is saved.
    bool savedAfterKeys(QString *seen);
    // The id of the first page item of the type on the scene, or -1.
    int itemOfType(const QString &type) const;
    // The page's preview as the title file stores it.
    QImage storedPreview(int pageId) const;
    // The scene as a preview of it would show it now, nothing selected.
    QImage currentPagePicture();

protected:
    bool xdo(const QStringList &args);

    QTemporaryDir shots;
    // The file the window has open.
    QString titlePath;
    vq::MainWindow *window = nullptr;
    QString lastError;
};

} // namespace vqtest

#endif
