#ifndef VQTEST_TITLEWINDOWFIXTURE_H
#define VQTEST_TITLEWINDOWFIXTURE_H

#include "ModalAnswerer.h"

#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QGraphicsItem;

namespace vq {
class MainWindow;
}

namespace vqtest {

// The program's main window on the display with a new title of the test's
// own, <sandbox>/<folder>/<folder>.vq with a page of 800 x 600 (or the size
// given). A test class inherits it for the
// members and calls openTitleWindow() in initTestCase().
class TitleWindowFixture
{
protected:
    // Makes the title (see makeTitleFile) and opens it in the main window
    // shown for the local user. False, with a warning, when a step failed.
    bool openTitleWindow(const QString &folder, const QString &name, const QString &author = QString(),
                         const QString &login = QStringLiteral("ucitel"), const QSize &pageSize = QSize(800, 600));
    // Opens a title file that is there already in the main window shown for
    // the local user, its page on the scene (a child process on its
    // parent's title). False, with a warning, when a step failed.
    bool openTitleWindowOn(const QString &path, const QString &login = QStringLiteral("ucitel"));
    // Triggers a form action of the window (enabled first: the edition may
    // hide it); the test fails when there is no such action.
    void trigger(const char *name);
    // Saves the title through the Save action and runs the SQL on its file
    // with the sqlite3 tool: its output.
    QString readBack(const QString &sql);
    // Inserts game <number> through its menu action, the configurator
    // answered by the filler; the new row's source ("" when none was made)
    // and the title of the dialog shown.
    QString insertGame(int number, const ModalAnswerer::DialogFiller &filler, QString *title = nullptr);
    // The game item of that source once it stands on the page (null, with a
    // warning, when it does not come).
    template <class T>
    T *pageItem(const QString &source)
    {
        T *found = nullptr;
        waitForPageItem(source, [&found, &source](QGraphicsItem *item) {
            auto *game = dynamic_cast<T *>(item);
            if (game && game->src == source)
                found = game;
            return found != nullptr;
        });
        return found;
    }

    QTemporaryDir sandbox;
    QString titleFolder;
    QString titlePath;
    vq::MainWindow *window = nullptr;

private:
    void waitForPageItem(const QString &source, const std::function<bool(QGraphicsItem *)> &matches);
};

} // namespace vqtest

#endif
