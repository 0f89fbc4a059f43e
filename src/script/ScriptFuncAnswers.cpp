// The page scripts' answers overlay: built for the shown page and handed to
// its scene, which paints it through the free-hand layer item.
#include "script/ScriptFunc.h"

#include "scene/AnswerOverlay.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"

#include <QColor>

namespace vq {

namespace {

FreeHandScene *answersScene()
{
    return shownpage::scene();
}

} // namespace

void ScriptFunc::showAnswers(const QString &color, int fontPixelSize, const QString &fontFamily)
{
    FreeHandScene *scene = answersScene();
    if (!scene)
        return;
    // At most one overlay: the former one goes before the new one is built.
    scene->setAnswerOverlay(nullptr);
    QColor colour;
    colour.setNamedColor(color);
    // The scene repaints itself whole when its overlay changes.
    scene->setAnswerOverlay(new AnswerOverlay(colour, fontPixelSize, fontFamily));
}

void ScriptFunc::hideAnswers()
{
    FreeHandScene *scene = answersScene();
    if (!scene || !scene->answers())
        return;
    scene->setAnswerOverlay(nullptr);
}

} // namespace vq
