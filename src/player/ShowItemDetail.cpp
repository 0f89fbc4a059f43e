/*
 * Browses a list of entries and shows the name and, for images and texts, the picture of one item
 * at a time. All display goes through showEntry, which the buttons, the constructor and the count
 * changes call. The slots keep a signed count per item in removals; an item whose count is not 0
 * is shown as an empty row. countItem holds the shared steps, and each slot supplies its limits
 * and the moment to redraw.
 */
#include "player/ShowItemDetail.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "titledb/VarnelFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// The largest side a shown picture keeps; bigger ones are scaled down.
const int detailMaxSide = 1000;

bool detailShowsPicture(const QString &type)
{
    return type == QLatin1String("image") || type == QLatin1String("text");
}

} // namespace

ShowItemDetail::ShowItemDetail(const Entries &entries, int start, QWidget *parent)
    : QWidget(parent), list(entries)
{
    setWindowTitle(tr("Detail"));
    caption = new QLabel;
    caption->setObjectName(QStringLiteral("caption"));
    picture = new QLabel;
    picture->setObjectName(QStringLiteral("picture"));
    picture->setAlignment(Qt::AlignCenter);
    previous = new QPushButton(tr("Předchozí"));
    previous->setObjectName(QStringLiteral("previous"));
    next = new QPushButton(tr("Další"));
    next->setObjectName(QStringLiteral("next"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(previous);
    buttons->addStretch();
    buttons->addWidget(next);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(picture, 1);
    layout->addLayout(buttons);
    // The lambdas read current at the click, so each click moves on from the entry shown then.
    connect(previous, &QPushButton::clicked, this, [this] { showEntry(current - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showEntry(current + 1); });
    // Comes last because showEntry writes to the labels and buttons made above. The start is
    // clamped: 7 with 3 entries opens entry 2. With no entries the index is 0, showEntry returns
    // at once and current stays -1.
    showEntry(qBound(0, start, qMax(0, list.size() - 1)));
}

ShowItemDetail::~ShowItemDetail() = default;

bool ShowItemDetail::hasDetail(const QString &type)
{
    static const char *const withDetail[] = {"note", "text", "image", "timeline", "mathml", "web"};
    for (const char *name : withDetail)
        if (type == QLatin1String(name))
            return true;
    return false;
}

int ShowItemDetail::shownItemId() const
{
    if (current < 0 || current >= list.size())
        return -1;
    // Only an action of group 0 names the item to show; the first one in the entry wins.
    for (const ImageMapAction &action : list.at(current))
        if (action.group == 0)
            return action.id;
    return -1;
}

void ShowItemDetail::showEntry(int index)
{
    if (index < 0 || index >= list.size())
        return;
    current = index;
    previous->setEnabled(current > 0);
    next->setEnabled(current + 1 < list.size());
    // An item counted as removed is not read from the title.
    const int shownId = shownItemId();
    // value() gives 0 for an item that was never counted, so only a count above or below 0
    // suppresses the read.
    const FileItem row = removals.value(shownId) != 0 ? FileItem() : VarnelFile::getItem(shownId);
    caption->setText(row.name.isEmpty() ? row.type : row.name);
    QImage shown;
    if (row.id > 0 && detailShowsPicture(row.type)) {
        bool pending = false;
        signed char variant = 0;
        // The item's own loading: its paths stay inside the title.
        shown = GraphicsFileProxyImageItem::imageById(0, 0, 1, row.id, row.home, row.displayImage(),
                                                      row.highresImg, row.createdBy, pending, variant);
    }
    // The aspect ratio is kept: 2000 x 500 becomes 1000 x 250.
    if (shown.width() > detailMaxSide || shown.height() > detailMaxSide)
        shown = shown.scaled(detailMaxSide, detailMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A null image sets an empty pixmap, which clears the picture of the entry shown before.
    picture->setPixmap(shown.isNull() ? QPixmap() : QPixmap::fromImage(shown));
}

bool ShowItemDetail::isComplete() const
{
    for (auto it = removals.constBegin(); it != removals.constEnd(); ++it)
        if (it.value() != 0)
            return false;
    return true;
}

bool ShowItemDetail::showsItem(int itemId) const
{
    for (const QList<ImageMapAction> &entry : list)
        for (const ImageMapAction &action : entry)
            if (action.id == itemId)
                return true;
    return false;
}

void ShowItemDetail::countItem(int itemId, int step, bool (*allowed)(int count),
                               bool (*rebuildAt)(int before, int after))
{
    // Changes to items that no entry names are ignored, so removals holds only ids from the list.
    if (!showsItem(itemId))
        return;
    const int before = removals.value(itemId);
    if (!allowed(before))
        return;
    const int after = before + step;
    // A count back at 0 is taken out of the hash instead of being stored.
    if (after == 0)
        removals.remove(itemId);
    else
        removals.insert(itemId, after);
    if (rebuildAt(before, after))
        showEntry(current);
}

void ShowItemDetail::itemRemoved(int itemId)
{
    // Two removals and one undelete run 0, 1, 2, 1: only the first step redraws, and the item
    // stays hidden until a second undelete reaches 0.
    countItem(itemId, 1, [](int count) { return count >= 0; },
              [](int before, int) { return before == 0; });
}

void ShowItemDetail::itemUndeleted(int itemId)
{
    countItem(itemId, -1, [](int count) { return count > 0; },
              [](int, int after) { return after == 0; });
}

void ShowItemDetail::itemCreationUndone(int itemId)
{
    // Goes from 0 to -1 and further down, but not while the item counts as removed, so the two
    // kinds of count never mix.
    countItem(itemId, -1, [](int count) { return count <= 0; },
              [](int before, int) { return before == 0; });
}

void ShowItemDetail::itemCreationRedone(int itemId)
{
    countItem(itemId, 1, [](int count) { return count < 0; },
              [](int, int after) { return after == 0; });
}

} // namespace vq

#include "moc_ShowItemDetail.cpp"
