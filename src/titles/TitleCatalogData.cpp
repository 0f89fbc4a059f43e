/*
 * Holds one catalogue title: its sort order, the labels for its cells and its icon. A label or the
 * icon download is created on first request and then kept until the record is destroyed. The
 * download writes straight into the record's pixmap, so it must not outlive the record. Sorting
 * goes through compare, which reads up to six keys from one packed number.
 */
#include "titles/TitleCatalogData.h"

#include "titles/CommonDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/TitleCatalogIconDownload.h"

#include <QFileInfo>
#include <QLabel>

namespace vq {

TitleCatalogData::TitleCatalogData(QObject *catalogue_, const QString &catalogPath_, const QString &name_,
                                   const QString &description_, const QString &actionText_, const QString &date_,
                                   const QString &catalogCode_, int grade_, const QString &subject_,
                                   const QString &kind_, const QFont &font_)
    : catalogPath(catalogPath_)
    , name(name_)
    , description(description_)
    , actionText(actionText_)
    , date(date_)
    , catalogCode(catalogCode_)
    , grade(grade_)
    , subject(subject_)
    , kind(kind_)
    , catalogue(catalogue_)
    , font(font_)
{
}

QLabel *TitleCatalogData::label(int index)
{
    // These are the addresses of the members, so a label made below is stored in the record and
    // returned by the next call. Its text is fixed at that moment: a later change to name or grade
    // does not reach it.
    QLabel **cells[4] = {&titleLabel, &actionLabel, &gradeLabel, &subjectLabel};
    if (index < 0 || index >= 4)
        return nullptr;
    if (!*cells[index])
        *cells[index] = makeLabel(index, labelText(index), font);
    return *cells[index];
}

QString TitleCatalogData::labelText(int index) const
{
    switch (index) {
    case 0:
        return QStringLiteral("<b>") + name + QStringLiteral("</b><br/>") + description;
    case 1:
        return actionText;
    case 2:
        return ShowDocIndexModel::gradeText(grade);
    case 3:
        return subject;
    default:
        return QString();
    }
}

QLabel *TitleCatalogData::makeLabel(int index, const QString &text, const QFont &font)
{
    QLabel *made = CommonDocIndexData::makeCellLabel(text);
    // Only cell 0 is built with markup; in the other cells a character such as < is shown
    // literally.
    made->setTextFormat(index == 0 ? Qt::RichText : Qt::PlainText);
    made->setFont(font);
    return made;
}

void TitleCatalogData::startIcon()
{
    // The pointer stays set after the download has ended, so a failed icon is not requested again
    // from here.
    if (!iconDownload)
        iconDownload = new TitleCatalogIconDownload(catalogue, &icon, iconPath(catalogPath), QSize(1000, 65), 0, nullptr);
}

TitleCatalogData::~TitleCatalogData()
{
    // A running download holds the address of icon, so it has to go while that member still
    // exists.
    delete iconDownload;
    delete titleLabel;
    delete actionLabel;
    delete gradeLabel;
    delete subjectLabel;
}

QString TitleCatalogData::iconPath(const QString &path)
{
    // "Math/Algebra.vq" gives "Math/index.png"; without a slash, left(0) leaves just "index.png".
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return path.left(slash + 1) + QStringLiteral("index.png");
}

QString TitleCatalogData::folderKey() const
{
    // "Math/Algebra.vq" gives "math", so titles in the same folder share one key.
    return QFileInfo(catalogPath).path().toLower();
}

int TitleCatalogData::compare(const BalancedSortTreeData *other, int order) const
{
    return compare(*static_cast<const TitleCatalogData *>(other), order);
}

int TitleCatalogData::compare(const TitleCatalogData &other, int order) const
{
    // Keys are taken four bits at a time, lowest first: 0x25 compares subjects, then names, and
    // the four remaining rounds read 0, which compares catalogue codes.
    for (int round = 0; round < 6; ++round) {
        const int r = compareKey(other, order & 0xF);
        if (r < 0)
            return -1;
        if (r > 0)
            return 1;
        order >>= 4;
    }
    return 0;
}

int TitleCatalogData::compareKey(const TitleCatalogData &other, int key) const
{
    switch (key) {
    case 2:
        return QString::localeAwareCompare(name, other.name);
    case 3:
        return QString::localeAwareCompare(actionText, other.actionText);
    case 4:
        // Grade 0 sorts after the other grades, and two zeros are equal.
        if (grade == 0)
            return other.grade != 0 ? 1 : 0;
        if (other.grade == 0)
            return -1;
        return grade - other.grade;
    case 5:
        // An empty subject likewise goes last instead of first.
        if (subject.isEmpty())
            return other.subject.isEmpty() ? 0 : 1;
        if (other.subject.isEmpty())
            return -1;
        return QString::localeAwareCompare(subject, other.subject);
    case 6:
        return QString::compare(date, other.date, Qt::CaseSensitive);
    default:
        return QString::compare(catalogCode, other.catalogCode, Qt::CaseSensitive);
    }
}

} // namespace vq
