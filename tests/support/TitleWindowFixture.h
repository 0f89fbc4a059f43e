#ifndef VQTEST_TITLEWINDOWFIXTURE_H
#define VQTEST_TITLEWINDOWFIXTURE_H

#include <QSize>
#include <QString>
#include <QTemporaryDir>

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
    // Triggers a form action of the window (enabled first: the edition may
    // hide it); the test fails when there is no such action.
    void trigger(const char *name);
    // Saves the title through the Save action and runs the SQL on its file
    // with the sqlite3 tool: its output.
    QString readBack(const QString &sql);

    QTemporaryDir sandbox;
    QString titleFolder;
    QString titlePath;
    vq::MainWindow *window = nullptr;
};

} // namespace vqtest

#endif
