// The page scripts' answers overlay: built for the shown page and handed to
// its scene, which paints it through the free-hand layer item.
#include "script/ScriptFunc.h"

#include "mainwindow/MainWindow.h"
#include "scene/AnswerOverlay.h"
#include "scene/FreeHandScene.h"

#include <QColor>

namespace vq {

namespace {

FreeHandScene *answersScene()
{
    return MainWindow::exists() ? MainWindow::instance()->pageScene() : nullptr;
}

} // namespace

void ScriptFunc::showAnswers(const QString &colourName, int number, const QString &text)
{
    FreeHandScene *scene = answersScene();
    if (!scene)
        return;
    scene->setAnswerOverlay(nullptr);
    scene->setAnswerOverlay(new AnswerOverlay(QColor(colourName), number, text));
}

void ScriptFunc::hideAnswers()
{
    if (FreeHandScene *scene = answersScene())
        scene->setAnswerOverlay(nullptr);
}

} // namespace vq
