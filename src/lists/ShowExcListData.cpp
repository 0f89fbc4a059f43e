/*
 * Works out a row's shown name, type, author and chapter when asked, and orders rows by the same
 * values. For a row with an exercise page, name and type come first from the open title's page
 * cache; other rows use the fields set at construction. compare() splits the sort key into groups
 * and leaves each one to compareBy(). Sorting by author reads authorName, which has to be filled
 * in beforehand, or the login is used.
 */
#include "lists/ShowExcListData.h"

#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

namespace vq {

namespace {

QString excListNameBeforeHash(const QString &text)
{
    const int hash = text.indexOf(QLatin1Char('#'));
    return hash < 0 ? text : text.left(hash);
}

int excListSign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

ShowExcListData::ShowExcListData(const FileItem &rowItem, const QString &typeText, const QString &name,
                                 int excItemId, int excPageId, const QString &excCreatedBy)
    : name(name), pgId(rowItem.pgId), visible(rowItem.visible), left(rowItem.left), region(rowItem.region),
      itemId(rowItem.id), excItemId(excItemId), excPageId(excPageId), itemCreatedBy(rowItem.createdBy),
      excCreatedBy(excCreatedBy), typeText(typeText), itemType(rowItem.type)
{
}

ShowExcListData::~ShowExcListData() = default;

QString ShowExcListData::displayName() const
{
    if (excPageId != -1) {
        // The row's own name plays no part here, and a page missing from the cache gives an empty
        // name.
        const FilePage *page = openTitle ? openTitle->cachedPage(excPageId) : nullptr;
        return page ? excListNameBeforeHash(page->name) : QString();
    }
    if (itemType == itemkind::link)
        return excListNameBeforeHash(name);
    return name;
}

QString ShowExcListData::typeDisplay() const
{
    if (excPageId == -1)
        return typeText;
    const FilePage *page = openTitle ? openTitle->cachedPage(excPageId) : nullptr;
    if (page) {
        const int hash = page->name.indexOf(QLatin1Char('#'));
        // "Intro#Quiz" gives "Quiz", while "Intro#" has nothing after its hash and falls through
        // to the template name.
        if (hash >= 0 && hash + 1 < page->name.size())
            return page->name.mid(hash + 1);
    }
    if (!typeText.isEmpty())
        return typeText;
    return QCoreApplication::translate("QObject", "Stránkové cvičení");
}

QString ShowExcListData::authorDisplay() const
{
    if (excCreatedBy.isEmpty())
        return QStringLiteral("Anonymous");
    return authorName.isEmpty() ? excCreatedBy : authorName;
}

int ShowExcListData::typeTextWidth() const
{
    // The text is only measured: a painter needs some device to work on, and the huge rectangle
    // sets no practical limit.
    QPixmap pixmap(1, 1);
    QPainter painter(&pixmap);
    return painter.boundingRect(QRect(0, 0, 2147483646, 2147483646), Qt::AlignHCenter | Qt::AlignVCenter,
                                typeDisplay())
        .width();
}

int ShowExcListData::chapterId() const
{
    return openTitle ? openTitle->chapterOfItem(pgId, left, region) : -1;
}

int ShowExcListData::compareBy(int criterion, const ShowExcListData &other) const
{
    switch (criterion) {
    case ById:
        return itemId - other.itemId;
    case ByName:
        return QString::localeAwareCompare(displayName(), other.displayName());
    case ByType:
        return QString::localeAwareCompare(typeDisplay(), other.typeDisplay());
    case ByChapter: {
        // -2 stands for "not looked up", because -1 is already a result, meaning no chapter.
        const int mine = chapterForSort != -2 ? chapterForSort : chapterId();
        const int theirs = other.chapterForSort != -2 ? other.chapterForSort : other.chapterId();
        // Rows without a chapter come after every row with one.
        if (mine == -1)
            return theirs == -1 ? 0 : 1;
        if (theirs == -1)
            return -1;
        return openTitle ? openTitle->compareChapters(mine, theirs) : 0;
    }
    case ByPage:
        return openTitle ? openTitle->comparePages(pgId, other.pgId) : 0;
    default:
        return QString::localeAwareCompare(authorDisplay(), other.authorDisplay());
    }
}

int ShowExcListData::compare(const BalancedSortTreeData *other, int sortKey) const
{
    const auto *row = static_cast<const ShowExcListData *>(other);
    // Key 0x21 compares names (1), then types (2), then ids for the four zero groups left. Rows
    // made from one jump share its id, so two of them can still come out equal.
    for (int group = 0; group < 6; ++group) {
        const int result = excListSign(compareBy((sortKey >> (4 * group)) & 0xF, *row));
        if (result != 0)
            return result;
    }
    return 0;
}

} // namespace vq
