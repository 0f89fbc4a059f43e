/*
 * Passes each call from the page on as a signal with the name unchanged.
 */
#include "editors/ShowStylesJS.h"

namespace vq {

ShowStylesJS::ShowStylesJS(QObject *parent)
    : PageScriptObject(parent)
{
}

void ShowStylesJS::f(const QString &name)
{
    emit cssStyleSelected(name);
}

} // namespace vq

#include "moc_ShowStylesJS.cpp"
