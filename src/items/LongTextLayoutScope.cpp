/*
 * Gathers views whose long body text still awaits layout and lays them out together, on request or
 * when the scope ends.
 */
#include "items/LongTextLayoutScope.h"

#include "items/LongBodyText.h"

#include <QGraphicsWebView>
#include <QWebFrame>
#include <QWebPage>

namespace vq {

namespace {

LongTextLayoutScope *openScope = nullptr;

} // namespace

LongTextLayoutScope::LongTextLayoutScope()
{
    if (!openScope)
        openScope = this;
}

LongTextLayoutScope::~LongTextLayoutScope()
{
    layOut();
    // A scope opened inside another never became openScope, so its end must leave the outer one in
    // place.
    if (openScope == this)
        openScope = nullptr;
}

void LongTextLayoutScope::layOut()
{
    // A layout may run what makes further items: those wait for the next
    // call.
    const QList<QPointer<QGraphicsWebView>> waiting = views;
    views.clear();
    for (const QPointer<QGraphicsWebView> &view : waiting) {
        if (view)
            layOutLongBodyText(view->page()->mainFrame());
    }
}

bool LongTextLayoutScope::takeLater(QGraphicsWebView *view)
{
    if (!openScope || !view)
        return false;
    // The list holds guarded pointers, so a view deleted before the layout is skipped there.
    openScope->views.append(view);
    return true;
}

} // namespace vq
