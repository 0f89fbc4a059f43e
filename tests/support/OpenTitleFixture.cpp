/*
 * Opens a fresh title the way the program holds one, through the global vq::openTitle, and lends
 * the main window a scene to work on. The fixture owns the title, the scene and the view as plain
 * pointers, so closeTitle() has to run after each test, also after openNewTitle() returned false
 * half way.
 */
#include "OpenTitleFixture.h"

#include "NewTitle.h"

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "titledb/TitleContext.h"

#include <QGraphicsView>

namespace vqtest {

bool OpenTitleFixture::openNewTitle(const QString &name, int width, int height, const QString &author)
{
    dir.reset(new TempTitleDir);
    vq::titlecontext::setDocFolder(dir->path(), 0);
    if (!dir->isValid() || !makeTitleFile(dir->titlePath(), name, width, height, author))
        return false;
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    if (!title->hasConnection()) {
        qWarning("the title %s did not open", qPrintable(dir->titlePath()));
        return false;
    }
    if (!author.isEmpty() && title->document().createdBy != author) {
        qWarning("the title is by %s", qPrintable(title->document().createdBy));
        return false;
    }
    return true;
}

void OpenTitleFixture::showPage(const QSize &viewSize)
{
    scene = new vq::VarnelScene;
    view = new QGraphicsView(scene);
    if (viewSize.isValid())
        view->resize(viewSize);
    vq::MainWindow::instance()->setPageScene(scene);
}

void OpenTitleFixture::closeTitle()
{
    // The main window lets go of the scene before it is deleted, and the view goes before the
    // scene it shows. The folder is removed last, once the title in it is closed.
    vq::MainWindow::instance()->setPageScene(nullptr);
    delete view;
    view = nullptr;
    delete scene;
    scene = nullptr;
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

} // namespace vqtest
