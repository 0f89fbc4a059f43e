// Switching a picture-like item to another kind in place: the row keeps its
// id, page, geometry, layer, name and audit columns, and only the columns of
// the kind and its files are rewritten, as one undo step.

#include "titledb/VarnelFile.h"

#include "titledb/SqlText.h"
#include "titledb/TitleChanges.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vq {

namespace {

// The columns a switch read, by name.
class TypeSwitchRow
{
public:
    QString text(const QString &column) const
    {
        const QString value = values.value(column).toString();
        return value.isNull() ? QString(QLatin1String("")) : value;
    }
    int number(const QString &column, int absent) const
    {
        return VarnelFile::intOrDefault(values.value(column), absent);
    }
    // Set only when the column holds the integer 1.
    bool flag(const QString &column) const
    {
        const QVariant value = values.value(column);
        const int t = value.userType();
        const bool integer = t == QMetaType::Int || t == QMetaType::LongLong
                             || t == QMetaType::UInt || t == QMetaType::ULongLong;
        return integer && value.toLongLong() == 1;
    }

    QHash<QString, QVariant> values;
};

// The first steps of every switch: the owner check, the row of the item
// when it has the expected kind, and the column the switch needs not empty.
// False when one of them fails; nothing is written then.
bool readTypeSwitchRow(VarnelFile *title, int id, const QString &type, const QStringList &columns,
                       const QString &needed, TypeSwitchRow &row)
{
    if (!title->checkItemOwner(id))
        return false;
    const QSqlDatabase connection = VarnelFile::connectionFor(nullptr);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    QSqlQuery query(connection);
    // The column names are the program's own; the id and kind are bound.
    if (!query.prepare(QStringLiteral("select %1 from items\nwhere id = ? and type = ?;")
                           .arg(columns.join(QStringLiteral(", ")))))
        return false;
    query.addBindValue(id);
    query.addBindValue(type);
    if (!query.exec() || !query.next())
        return false;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.values.insert(record.fieldName(i), query.value(i));
    return !row.text(needed).isEmpty();
}

// The update of the switch with its values bound; after it ran, the title
// is marked changed for the item's page. False when it did not run.
bool writeTypeSwitch(VarnelFile *title, int id, const TypeSwitchRow &row, const QString &assignments,
                     QVariantList values)
{
    if (!title->checkWritable())
        return false;
    QSqlQuery query(VarnelFile::connectionFor(nullptr));
    values.append(id);
    if (!execBound(query, QStringLiteral("update items\nset %1\nwhere id = ?").arg(assignments), values))
        return false;
    title->setUnsaved(row.number(QStringLiteral("pg_id"), -1));
    return true;
}

const char *const typeSwitchNoPreview = "N";

} // namespace

bool VarnelFile::switchTextToImage(int id)
{
    TypeSwitchRow row;
    // The picture of the text is what the image will show.
    if (!readTypeSwitchRow(this, id, QStringLiteral("text"),
                           {QStringLiteral("prev_img"), QStringLiteral("home"), QStringLiteral("pg_id"),
                            QStringLiteral("highres_img")},
                           QStringLiteral("prev_img"), row))
        return false;
    const QString picture = row.text(QStringLiteral("prev_img"));
    if (!writeTypeSwitch(this, id, row, QStringLiteral("src = ?, src2 = NULL, prev_img = ?, type = ?"),
                         {picture, QLatin1String(typeSwitchNoPreview), QStringLiteral("image")}))
        return false;
    TitleChanges *changes = TitleChanges::instance();
    const bool home = row.flag(QStringLiteral("home"));
    emit changes->itemTypeChanged(id, QStringLiteral("image"));
    emit changes->itemInfoChanged(id, home, picture, row.text(QStringLiteral("highres_img")));
    emit changes->itemPrevImgChanged(id, home, QLatin1String(typeSwitchNoPreview));
    return true;
}

bool VarnelFile::switchImageToText(int id)
{
    TypeSwitchRow row;
    if (!readTypeSwitchRow(this, id, QStringLiteral("image"),
                           {QStringLiteral("src"), QStringLiteral("home"), QStringLiteral("pg_id"),
                            QStringLiteral("highres_img")},
                           QStringLiteral("src"), row))
        return false;
    // The text starts empty, its picture the former image.
    const QString picture = row.text(QStringLiteral("src"));
    if (!writeTypeSwitch(this, id, row,
                         QStringLiteral("prev_img = ?, src = NULL, src2 = NULL, type = ?, "
                                        "keep_aspect_ratio = 0"),
                         {picture, QStringLiteral("text")}))
        return false;
    TitleChanges *changes = TitleChanges::instance();
    const bool home = row.flag(QStringLiteral("home"));
    emit changes->itemTypeChanged(id, QStringLiteral("text"));
    emit changes->itemInfoChanged(id, home, QString(QLatin1String("")), row.text(QStringLiteral("highres_img")));
    emit changes->itemPrevImgChanged(id, home, picture);
    return true;
}

bool VarnelFile::switchImageToScript(int id)
{
    TypeSwitchRow row;
    if (!readTypeSwitchRow(this, id, QStringLiteral("image"),
                           {QStringLiteral("src"), QStringLiteral("home"), QStringLiteral("pg_id"),
                            QStringLiteral("script"), QStringLiteral("album_id")},
                           QStringLiteral("src"), row))
        return false;
    // A script item keeps its script in src; it belongs to no photo album.
    const QString picture = row.text(QStringLiteral("src"));
    const QString script = row.text(QStringLiteral("script"));
    if (!writeTypeSwitch(this, id, row,
                         QStringLiteral("prev_img = ?,\nsrc = ?,\nscript = NULL, highres_img = NULL, "
                                        "album_id = NULL, type = ?"),
                         {picture, script, QStringLiteral("script")}))
        return false;
    TitleChanges *changes = TitleChanges::instance();
    const bool home = row.flag(QStringLiteral("home"));
    emit changes->itemTypeChanged(id, QStringLiteral("script"));
    emit changes->itemInfoChanged(id, home, script, QString(QLatin1String("")));
    emit changes->itemPrevImgChanged(id, home, picture);
    if (!script.isEmpty())
        emit changes->itemScriptChanged(id, QString(QLatin1String("")));
    if (row.number(QStringLiteral("album_id"), 0) != 0)
        emit changes->itemStateChanged(id, 0);
    return true;
}

bool VarnelFile::switchImageToTimeLine(int id)
{
    TypeSwitchRow row;
    if (!readTypeSwitchRow(this, id, QStringLiteral("image"),
                           {QStringLiteral("src"), QStringLiteral("prev_img"), QStringLiteral("home"),
                            QStringLiteral("pg_id"), QStringLiteral("highres_img")},
                           QStringLiteral("src"), row))
        return false;
    // The time line scrolls the largest picture there is.
    const QString highres = row.text(QStringLiteral("highres_img"));
    const QString timeLineSrc = highres.isEmpty() ? row.text(QStringLiteral("src")) : highres;
    if (!writeTypeSwitch(this, id, row, QStringLiteral("src = ?, highres_img = NULL, prev_img = ?, type = ?"),
                         {timeLineSrc, QLatin1String(typeSwitchNoPreview), QStringLiteral("timeline")}))
        return false;
    TitleChanges *changes = TitleChanges::instance();
    const bool home = row.flag(QStringLiteral("home"));
    if (!highres.isEmpty())
        emit changes->itemInfoChanged(id, home, highres, QString(QLatin1String("")));
    if (row.text(QStringLiteral("prev_img")) != QLatin1String(typeSwitchNoPreview))
        emit changes->itemPrevImgChanged(id, home, QLatin1String(typeSwitchNoPreview));
    emit changes->itemTypeChanged(id, QStringLiteral("timeline"));
    return true;
}

} // namespace vq
