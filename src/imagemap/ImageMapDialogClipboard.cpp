// Regions copied and pasted as plain text, and duplicated in place.
#include "imagemap/ImageMapDialog.h"
#include "ui_ImageMapDialog.h"

#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "util/QuotedList.h"
#include "util/TitleLimits.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vq {

namespace {

// Clipboard text comes from any program: coordinates beyond this range, or
// a cycle wider or higher than it, make a line malformed. A ring pulled back
// onto the map then still lies within the int range, and no width, height,
// move or rounding of it can overflow.
constexpr int clipCoordinateLimit = 1 << 30;

QString clipHeader(bool exercise)
{
    return exercise ? QStringLiteral("Folvex ImageMap 1.1") : QStringLiteral("Folvex ImageMap 1.0");
}

QString clipKindName(int kind)
{
    switch (kind) {
    case ImageMapKindPage:
        return QStringLiteral("Page");
    case ImageMapKindExercise:
        return QStringLiteral("Exc");
    case ImageMapKindAnswer:
        return QStringLiteral("Answer");
    default:
        return QString();
    }
}

// One line after the header as the check found it.
struct ClipLine {
    bool skipped = false;
    bool hasKind = false;
    int kind = ImageMapKindNone;
    QList<ImageMapCycle> cycles;
};

// The cycles of a region text; false when a point is malformed or out of
// range, or when the text would take more points than are left in budget.
bool clipParseRegion(const QString &text, QList<ImageMapCycle> &cycles, int &budget)
{
    // Each point holds exactly one comma: the count bounds the points before
    // anything is split.
    const int commas = text.count(QLatin1Char(','));
    if (commas > budget)
        return false;
    budget -= commas;
    parseRegionCycles(cycles, -1, text);
    if (cycles.isEmpty())
        return false;
    for (const ImageMapCycle &cycle : cycles) {
        qint64 minX = cycle.points.first().x();
        qint64 maxX = minX;
        qint64 minY = cycle.points.first().y();
        qint64 maxY = minY;
        for (const QPoint &p : cycle.points) {
            if (p.x() < -clipCoordinateLimit || p.x() > clipCoordinateLimit || p.y() < -clipCoordinateLimit
                || p.y() > clipCoordinateLimit)
                return false;
            minX = qMin<qint64>(minX, p.x());
            maxX = qMax<qint64>(maxX, p.x());
            minY = qMin<qint64>(minY, p.y());
            maxY = qMax<qint64>(maxY, p.y());
        }
        if (maxX - minX > clipCoordinateLimit || maxY - minY > clipCoordinateLimit)
            return false;
    }
    return true;
}

// The lines of a pasted text checked; false abandons the whole paste.
bool clipCheckLines(const QStringList &lines, bool version11, QList<ClipLine> &out)
{
    int budget = ImageMapDialog::maxPastedPoints;
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        ClipLine entry;
        QString regionText = line;
        if (version11) {
            const QStringList fields = splitQuoted(line);
            if (fields.size() < 2)
                return false;
            const QString name = fields.at(0);
            if (name.isEmpty()) {
                entry.hasKind = false;
            } else if (name == QLatin1String("Page") || name == QLatin1String("Exc")
                       || name == QLatin1String("Answer")) {
                entry.hasKind = true;
                entry.kind = name == QLatin1String("Page")  ? ImageMapKindPage
                             : name == QLatin1String("Exc") ? ImageMapKindExercise
                                                            : ImageMapKindAnswer;
            } else {
                entry.skipped = true;
                out.append(entry);
                continue;
            }
            regionText = fields.at(1);
        }
        if (!clipParseRegion(regionText, entry.cycles, budget))
            return false;
        out.append(entry);
    }
    return true;
}

} // namespace

QString ImageMapDialog::copyRegionsText(const QList<ImageMapEditRegion *> &regions)
{
    QString result;
    for (ImageMapEditRegion *node : regions) {
        if (!node)
            continue;
        if (result.isEmpty())
            result = clipHeader(exercise);
        ImageMapRegion region;
        node->toRegion(&region, mapModel->mapWidth, mapModel->mapHeight);
        result += QLatin1Char('\n');
        if (exercise)
            result += joinQuoted({clipKindName(node->kind), region.text()});
        else
            result += region.text();
    }
    return result;
}

void ImageMapDialog::pasteRegionsText(const QString &text)
{
    if (!mapModel)
        return;
    // A text larger than any title text, or with more lines or commas than
    // the point limit allows, is refused before it is split.
    if (text.size() > maxTitleTextBytes || text.count(QLatin1Char('\n')) > maxPastedPoints
        || text.count(QLatin1Char(',')) > 2 * maxPastedPoints + 1)
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return;
    const QString header = lines.first().trimmed();
    const bool version11 = header == QLatin1String("Folvex ImageMap 1.1");
    if (!version11 && header != QLatin1String("Folvex ImageMap 1.0"))
        return;
    QList<ClipLine> checked;
    if (!clipCheckLines(lines, version11, checked))
        return;
    bool anyKept = false;
    bool anyKind = false;
    for (const ClipLine &line : checked) {
        anyKept = anyKept || !line.skipped;
        anyKind = anyKind || (!line.skipped && line.hasKind);
    }
    if (!anyKept)
        return;
    int askedKind = ImageMapKindNone;
    if (exercise && !anyKind) {
        askedKind = askRegionKind();
        if (askedKind < ImageMapKindPage || askedKind > ImageMapKindAnswer)
            return;
    }
    ImageMapEditRegion *firstAdded = nullptr;
    for (ClipLine &line : checked) {
        if (line.skipped || (exercise && anyKind && !line.hasKind))
            continue;
        const int kind = !exercise ? ImageMapKindNone : anyKind ? line.kind : askedKind;
        if (exercise)
            for (int c = line.cycles.size() - 1; c >= 0; --c)
                if (!line.cycles.at(c).isRectangle(kind))
                    line.cycles[c].makeRectangle(kind);
        ImageMapRegion region;
        region.cycles = line.cycles;
        ImageMapEditRegion *node = mapModel->addRegion(kind, region);
        if (!firstAdded)
            firstAdded = node;
    }
    if (!firstAdded)
        return;
    while (ringsLieOnEarlier(firstAdded))
        for (ImageMapEditRegion *node = firstAdded; node; node = node->next)
            for (ImageMapDialogPoint *head : node->rings)
                head->moveRingBy(10, 10);
    if (exercise) {
        unmarkAll();
        ui->butDel->setEnabled(true);
    }
    for (ImageMapEditRegion *node = firstAdded; node; node = node->next) {
        for (ImageMapDialogPoint *head : node->rings)
            pullRingIntoImage(head);
        if (exercise)
            toggleRegionMarks(node);
    }
    updateRegionButtons();
    updateDisjoinButton();
    refreshVisibility(false);
    updateStatus();
}

bool ImageMapDialog::ringsLieOnEarlier(ImageMapEditRegion *firstAdded) const
{
    for (ImageMapEditRegion *added = firstAdded; added; added = added->next)
        for (ImageMapDialogPoint *ring : added->rings)
            for (ImageMapEditRegion *old = mapModel->regionList(); old && old != firstAdded; old = old->next)
                for (ImageMapDialogPoint *oldRing : old->rings)
                    if (ring->ringLiesOn(oldRing))
                        return true;
    return false;
}

void ImageMapDialog::copyToClipboard()
{
    QList<ImageMapEditRegion *> marked;
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        if (ImageMapEditRegion::anyRingMarked(node->rings))
            marked.append(node);
    const QString text = copyRegionsText(marked);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void ImageMapDialog::pasteFromClipboard()
{
    pasteRegionsText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

} // namespace vq
