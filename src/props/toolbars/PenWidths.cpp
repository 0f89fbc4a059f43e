/*
 * Keeps one width for each group of tools and moves four of them between memory and the settings.
 * load() passes each stored value through readPenWidth(), which limits it, while save() writes the
 * fields as they stand, so a width out of range is corrected only at the next load().
 */
#include "props/toolbars/PenWidths.h"

#include "app/VarnelSettings.h"

#include <QVariant>

namespace vq {

namespace {

const char geomKey[] = "penWidthGeomTools";
const char freeHandKey[] = "penWidthFreeHand";
const char eraserKey[] = "penWidthEraser";
const char highlighterKey[] = "penWidthHighlighter";

} // namespace

int readPenWidth(const QString &key, int defaultWidth)
{
    if (!settings)
        return defaultWidth;
    // A missing key gives an invalid QVariant whose toInt() clears ok, just as text that is no
    // number does. A stored 0 is a number and so becomes 1, not the default.
    bool ok = false;
    const int width = settings->value(key).toInt(&ok);
    if (!ok)
        return defaultWidth;
    if (width <= 0)
        return 1;
    if (width > 22)
        return 22;
    return width;
}

// Returns a reference, so a caller changes the width of the whole group by assigning to it:
// setting it for tool 4 also changes tools 1, 5 and 13.
int &PenWidths::forTool(int tool)
{
    switch (tool) {
    case 1:
    case 4:
    case 5:
    case 13:
        return geomTools;
    case 3:
        return freeHand;
    case 9:
        return eraser;
    case 10:
        return highlighter;
    default:
        return otherTools;
    }
}

void PenWidths::load()
{
    geomTools = readPenWidth(QLatin1String(geomKey), 8);
    freeHand = readPenWidth(QLatin1String(freeHandKey), 8);
    eraser = readPenWidth(QLatin1String(eraserKey), 16);
    highlighter = readPenWidth(QLatin1String(highlighterKey), 16);
    otherTools = 8;
}

void PenWidths::save() const
{
    if (!settings)
        return;
    settings->setValue(QLatin1String(geomKey), geomTools);
    settings->setValue(QLatin1String(freeHandKey), freeHand);
    settings->setValue(QLatin1String(eraserKey), eraser);
    settings->setValue(QLatin1String(highlighterKey), highlighter);
}

} // namespace vq
