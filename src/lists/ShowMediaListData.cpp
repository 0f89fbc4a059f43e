/*
 * Holds one row's copied item data and derives from it the strings the list shows and the order it
 * sorts in. The stored text, source and type name are results of the row's type, src and preview,
 * so after those change setType, updateSource and updateText have to run again. Page numbers, page
 * names and chapters are looked up through openTitle at each call, with a fallback when no title
 * is open. compare sorts rows by a packed key, while comparePosition gives the order of placements
 * within the title.
 */
#include "lists/ShowMediaListData.h"

#include "titledb/FileItem.h"
#include "titledb/FileItemCache.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"

#include <QCoreApplication>
#include <QTextDocument>

namespace vq {

namespace {

int mediaListSign(int value)
{
    return (value > 0) - (value < 0);
}

QString mediaListTr(const char *text)
{
    return QCoreApplication::translate("vq::ShowMediaListData", text);
}

} // namespace

ShowMediaListData::ShowMediaListData(const FileItem &placement, const FileItem &media, const QString &text_,
                                     const QList<ItemTypeChoice> &types, char jumpKind_)
    : text(text_), name(media.name), jumpKind(jumpKind_), pgId(placement.pgId), src(media.src),
      highresImg(media.highresImg), placeId(placement.id), mediaId(media.id), visible(placement.visible),
      left(placement.left), top(placement.top), region(placement.region), prevImg(media.prevImg),
      placeCreatedBy(placement.createdBy), createdBy(media.createdBy), albumId(media.albumId), home(media.home)
{
    // The type has to be set first, because updateSource decides by it.
    setType(media.type, types);
    updateSource();
}

ShowMediaListData::~ShowMediaListData() = default;

void ShowMediaListData::setType(const QString &newType, const QList<ItemTypeChoice> &types)
{
    type = newType;
    typeName.clear();
    // A type that is not among the choices keeps order 0 and an empty name.
    typeOrder = 0;
    for (const ItemTypeChoice &choice : types) {
        if (choice.type == newType) {
            typeName = choice.name;
            typeOrder = choice.number;
            return;
        }
    }
}

void ShowMediaListData::updateText(int listMode)
{
    if (type == itemkind::text || type == itemkind::note) {
        // A row with a preview picture shows no text. In list mode 1 previewFile returns nothing
        // for these types, so the plain text is always filled in.
        if (!previewFile(listMode).isEmpty()) {
            text.clear();
        } else {
            QTextDocument document;
            document.setHtml(src);
            text = document.toPlainText();
        }
    } else if (type == itemkind::script) {
        text = src;
    }
}

void ShowMediaListData::updateSource()
{
    // Other items get an empty source, so they compare equal when sorted by source.
    if (FileItemCache::srcKind(type, src) != 0 || type == itemkind::link)
        source = src;
    else
        source.clear();
}

QString ShowMediaListData::previewFile(int listMode) const
{
    if (type == itemkind::image)
        return src;
    if (listMode == 1)
        return QString();
    if (type == itemkind::text || type == itemkind::note)
        return prevImg;
    return QString();
}

QString ShowMediaListData::displayName() const
{
    if (type == itemkind::jump) {
        bool ok = false;
        const int n = src.toInt(&ok);
        if (!ok)
            return QString();
        // An unmarked jump is shown by its target's page label, with -1 meaning the previous page.
        // A marked one is shown by the name of the target page, or as empty if that page is not
        // cached.
        if (jumpKind == 0) {
            if (n == -1)
                return mediaListTr("Skok na předchozí stranu");
            return mediaListTr("Skok na stranu ") + (openTitle ? openTitle->pageLabel(n) : QString());
        }
        if (!openTitle)
            return QString();
        const int pageId = openTitle->pageIdByOrd(n);
        return openTitle->cachedPage(pageId) ? openTitle->pageName(pageId) : QString();
    }
    if (type == itemkind::game)
        return gameName(name, src);
    // A link shows the part before the first '#', an album item the part after it: "Map#x" reads
    // "Map" as a link and "x" in an album.
    const int hash = name.indexOf(QLatin1Char('#'));
    if (type == itemkind::link)
        return hash >= 0 ? name.left(hash) : name;
    if (albumId > 0 && hash >= 0)
        return name.mid(hash + 1);
    return name;
}

void ShowMediaListData::rename(const QString &newName)
{
    // Replaces only the part that displayName shows. The link "Map#x" renamed to "Plan" becomes
    // "Plan#x", and the album item "7#Dog" renamed to "Cat" becomes "7#Cat".
    const int hash = name.indexOf(QLatin1Char('#'));
    if (type == itemkind::link && hash >= 0)
        name = newName + name.mid(hash);
    else if (type != itemkind::link && albumId > 0 && hash >= 0)
        name = name.left(hash + 1) + newName;
    else
        name = newName;
}

QString ShowMediaListData::typeText() const
{
    if (albumId > 0 && !typeName.isEmpty())
        return typeName + mediaListTr(" v albu");
    return typeName;
}

QString ShowMediaListData::authorName() const
{
    if (createdBy.isEmpty())
        return QStringLiteral("Anonymous");
    return userDisplayName(createdBy);
}

int ShowMediaListData::chapterId() const
{
    return openTitle ? openTitle->chapterOfItem(pgId, left, region) : -1;
}

// Orders by page, then left, top and the two ids, so two different rows on one spot still have a
// fixed order. Only the sign of the result counts.
int ShowMediaListData::comparePosition(const ShowMediaListData *other) const
{
    if (!other)
        return -1;
    if (openTitle) {
        if (const int pages = openTitle->comparePages(pgId, other->pgId))
            return pages;
    } else if (pgId != other->pgId) {
        // Without an open title the page ids stand in for the page order.
        return pgId < other->pgId ? -1 : 1;
    }
    if (left != other->left)
        return left - other->left;
    if (top != other->top)
        return top - other->top;
    if (placeId != other->placeId)
        return placeId - other->placeId;
    return mediaId - other->mediaId;
}

int ShowMediaListData::compareBy(int criterion, const ShowMediaListData &other) const
{
    switch (criterion) {
    case ById:
        return mediaListSign(placeId - other.placeId);
    case ByText:
        return QString::localeAwareCompare(text, other.text);
    case ByName:
        return QString::localeAwareCompare(displayName(), other.displayName());
    case BySource:
        return QString::localeAwareCompare(source, other.source);
    case ByType:
        return mediaListSign(typeOrder - other.typeOrder);
    case ByChapter: {
        const int a = chapterId();
        const int b = other.chapterId();
        // Rows without a chapter go last: a = -1 and b = 4 give 1, and two such rows are equal.
        if (a < 0 || b < 0)
            return (a < 0) - (b < 0);
        // Both ids are valid here, which implies an open title, as chapterId returns -1 without
        // one.
        return a == b ? 0 : openTitle->compareChapters(a, b);
    }
    case ByPage:
        return openTitle ? openTitle->comparePages(pgId, other.pgId) : mediaListSign(pgId - other.pgId);
    // Values 7 to 15 all end up here and sort by author.
    default:
        return QString::localeAwareCompare(authorName(), other.authorName());
    }
}

int ShowMediaListData::compare(const BalancedSortTreeData *otherData, int key) const
{
    const auto *other = dynamic_cast<const ShowMediaListData *>(otherData);
    if (!other)
        return -1;
    unsigned int criteria = static_cast<unsigned int>(key);
    // Takes the criteria from the lowest 4 bits up until one differs. The key 0x75132406 compares
    // page, id, type, name, source, text, chapter and author in that order. A short key is filled
    // up with zeros, which compare by id.
    for (int step = 0; step < 8; ++step, criteria >>= 4) {
        const int result = compareBy(int(criteria & 0xFu), *other);
        if (result != 0)
            return result < 0 ? -1 : 1;
    }
    return 0;
}

QString ShowMediaListData::gameName(const QString &name, const QString &src)
{
    if (!name.isEmpty())
        return name;
    // Each of the config file names below is 16 characters long, so any folder in front of it is
    // ignored.
    const QString ending = src.right(16);
    if (ending == QLatin1String("game1_config.xml"))
        return mediaListTr("Housenka");
    if (ending == QLatin1String("game2_config.xml"))
        return mediaListTr("Poznávačka");
    if (ending == QLatin1String("game3_config.xml"))
        return mediaListTr("Auto");
    return QString();
}

} // namespace vq
