#ifndef VQ_SHOWNPAGE_H
#define VQ_SHOWNPAGE_H

class QAction;
class QObject;

namespace vq {

class FreeHandScene;
class VarnelScene;

// The page the main window shows: its scene and whether geometry mode is on,
// for items, scripts and tools that act on that page without the window's
// header. Null and false while no window exists.
namespace shownpage {

FreeHandScene *scene();
// The same scene when it is an editable page scene, else null.
VarnelScene *varnelScene();
// Geometry mode of the shown page: every shape asks each time it is painted.
bool isGeomMode();
// Whether new points and drags snap to the points of the page's shapes: the
// state of the snap action that every window shares.
bool isSnapToPointsOn();

// The window's side: the scene it shows (the slot keeps one window's scene;
// another window asking gets none), and its geometry-mode action.
void setScene(const QObject *window, FreeHandScene *scene);
FreeHandScene *sceneOf(const QObject *window);
void setGeomModeAction(QAction *action);
void setSnapToPointsAction(QAction *action);
// The snap action itself; null before the first window made it.
QAction *snapToPointsAction();

} // namespace shownpage

} // namespace vq

#endif
