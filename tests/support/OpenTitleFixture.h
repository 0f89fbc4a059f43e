#ifndef VQTEST_OPENTITLEFIXTURE_H
#define VQTEST_OPENTITLEFIXTURE_H

#include "TempTitleDir.h"

#include <QSize>
#include <QString>

#include <memory>

class QGraphicsView;

namespace vq {
class VarnelFile;
class VarnelScene;
}

namespace vqtest {

// A new title in a temporary folder, open as the program's title, and a page
// scene with its view that the main window works on. A test class inherits
// it for the members: openNewTitle() and showPage() in init(), closeTitle()
// in cleanup().
class OpenTitleFixture
{
protected:
    // Makes the title (see makeTitleFile), points the main window's document
    // folder at it and opens it. False, with a warning, when a step failed.
    bool openNewTitle(const QString &name, int width, int height, const QString &author = QString());
    // A new scene and its view (of the size, when given) as the main
    // window's page scene.
    void showPage(const QSize &viewSize = QSize());
    // Takes the scene from the main window and closes and removes the title.
    void closeTitle();

    std::unique_ptr<TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
    vq::VarnelScene *scene = nullptr;
    QGraphicsView *view = nullptr;
};

} // namespace vqtest

#endif
