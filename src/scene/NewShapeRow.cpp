/*
 * Prepares the row of a newly drawn item and supplies the palette's current colours and pen width
 * for it, with fixed defaults when there is no palette. Nothing here writes to the title: the
 * caller completes the row and inserts it, and reportUnsavedShape tells the user if that fails.
 */
#include "scene/NewShapeRow.h"

#include "app/Prompts.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/WindowToolBars.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "util/WriteFailure.h"

#include <QCoreApplication>

#include <climits>

namespace vq {

namespace {

// May be null, so each reader below tests it and has its own fallback.
const ColPalToolBar *palette()
{
    return windowtoolbars::palette();
}

} // namespace

FileItem newShapeRow(const QString &type, int left, int top, int width, int height)
{
    // Without an open title the row is still built, but with page id -1.
    const int pageId = openTitle ? openTitle->activePageId() : -1;
    FileItem row(-1, pageId, type, left, top, width, height, QString(), newItemLayer, QString(), QString(), QString(),
                 QString(), 1, titlecontext::homeMode != 0, QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                 QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.visible = true;
    return row;
}

QString palettePenColourText()
{
    const ColPalToolBar *bar = palette();
    return colorToString(bar ? bar->penColor() : QColor(Qt::black));
}

QString paletteBrushColourText()
{
    const ColPalToolBar *bar = palette();
    return colorToString(bar ? bar->brushColor() : QColor(Qt::white));
}

int palettePenWidth()
{
    const ColPalToolBar *bar = palette();
    return bar ? bar->penWidth() : 1;
}

void reportUnsavedShape()
{
    // Read from the title at the time of the call, so report a failure before trying another
    // insert or closing the title.
    const QString reason = openTitle ? openTitle->lastInsertFailure() : QString();
    prompts::critical(prompts::dialogParent(), QCoreApplication::translate("vq::VarnelScene", "Chyba"),
                      sentenceWithReason(QCoreApplication::translate("vq::VarnelScene",
                                                                     "Položku se nepodařilo uložit do titulu."),
                                         reason));
}

} // namespace vq
