// The documents row and the first page of a new title, and the later changes
// of the documents row: settings, style sheet, version date, text as images.

#include "titledb/VarnelFile.h"

#include "app/PrefStore.h"
#include "titledb/SqlText.h"
#include "titledb/SyncId.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

const QStringList VarnelFile::alwaysBodyCssStyle = {
    QStringLiteral("cursor:default"),
    QStringLiteral("-webkit-user-select:none"),
    QStringLiteral("tab-size:1"),
};

void VarnelFile::insertFirstRows()
{
    ensureBodyStyles(document_.styles);
    const QSqlDatabase db = QSqlDatabase::database();

    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "insert into documents(name, desc, dbl_pg, txt2img, width, height, styles,start_page, "
        "assoc_vq_file, bgcol1, sync_id)\nvalues(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"));
    query.addBindValue(sqlTextValue(document_.name));
    query.addBindValue(sqlTextValue(document_.desc));
    query.addBindValue(document_.dblPg ? 1 : 0);
    query.addBindValue(document_.txt2img ? 1 : 0);
    query.addBindValue(document_.width);
    query.addBindValue(document_.height);
    query.addBindValue(sqlTextValue(document_.styles));
    query.addBindValue(document_.startPage);
    query.addBindValue(sqlTextValue(document_.assocVqFile));
    query.addBindValue(sqlTextValue(document_.bgcol1));
    query.addBindValue(syncIdValue(QByteArray()));
    query.exec();

    documentId = 1;

    QSqlQuery page(db);
    page.prepare(QStringLiteral("insert into pages(doc_id, ord, scale, sync_id)\nvalues(?, 1, ?, ?);"));
    page.addBindValue(documentId);
    page.addBindValue(sqlTextValue(prefs.defaultScale));
    page.addBindValue(syncIdValue(QByteArray()));
    activePageId_ = page.exec() ? page.lastInsertId().toInt() : 0;
    previousPageId_ = -1;
}

namespace {

// The blanks a rule may have between its name and its brace: the ASCII
// ones only, as a regular expression's \s matches them.
bool firstRowsBlank(QChar c)
{
    const ushort code = c.unicode();
    return code == ' ' || (code >= '\t' && code <= '\r');
}

// The body of the first rule "body {...}" that starts a line (or the style
// sheet) and is closed: where it starts in the sheet and how long it is;
// false when there is none. It is found at every open: a scan, not a
// regular expression.
bool firstBodyRule(const QString &styles, int *bodyStart, int *bodyLength)
{
    const QLatin1String body("body");
    for (int at = styles.indexOf(body); at >= 0; at = styles.indexOf(body, at + 1)) {
        if (at > 0 && styles.at(at - 1) != QLatin1Char('\n') && styles.at(at - 1) != QLatin1Char('\r'))
            continue;
        int open = at + body.size();
        while (open < styles.size() && firstRowsBlank(styles.at(open)))
            ++open;
        if (open >= styles.size() || styles.at(open) != QLatin1Char('{'))
            continue;
        const int close = styles.indexOf(QLatin1Char('}'), open + 1);
        // No brace closes this rule, nor any later one.
        if (close < 0)
            return false;
        *bodyStart = open + 1;
        *bodyLength = close - open - 1;
        return true;
    }
    return false;
}

} // namespace

bool VarnelFile::ensureBodyStyles(QString &styles)
{
    int bodyStart = 0;
    int bodyLength = 0;
    if (!firstBodyRule(styles, &bodyStart, &bodyLength)) {
        QString rule = QStringLiteral("body {\n");
        for (const QString &declaration : alwaysBodyCssStyle)
            rule += declaration + QStringLiteral(";\n");
        rule += QStringLiteral("}\n");
        styles.prepend(rule);
        return true;
    }

    QString body = styles.mid(bodyStart, bodyLength);
    bool changed = false;

    for (int d = alwaysBodyCssStyle.size() - 1; d >= 0; --d) {
        const QString &declaration = alwaysBodyCssStyle.at(d);
        const int colonAt = declaration.indexOf(QLatin1Char(':'));
        const QString property = declaration.left(colonAt).trimmed();
        const QString value = declaration.mid(colonAt + 1);
        bool found = false;
        int start = 0;
        while (start <= body.size()) {
            int end = body.indexOf(QLatin1Char(';'), start);
            if (end < 0)
                end = body.size();
            // Read in place: the body changes only where the loop ends.
            const QStringRef part = body.midRef(start, end - start);
            const int partColon = part.indexOf(QLatin1Char(':'));
            if (partColon < 0) {
                if (part.trimmed() == property) {
                    // A property without a value: give it the value.
                    const int nameEnd = start + part.indexOf(property) + property.size();
                    body.insert(nameEnd, QLatin1Char(':') + value);
                    changed = true;
                    found = true;
                    break;
                }
            } else if (part.left(partColon).trimmed() == property) {
                found = true;
                if (part.mid(partColon + 1).trimmed() != value.trimmed()) {
                    int last = part.size() - 1;
                    while (last > partColon && part.at(last).isSpace())
                        --last;
                    const int valueStart = start + partColon + 1;
                    body.replace(valueStart, start + last + 1 - valueStart, value);
                    changed = true;
                }
                break;
            }
            if (end >= body.size())
                break;
            start = end + 1;
        }
        if (!found) {
            body.prepend(QLatin1Char('\n') + declaration + QLatin1Char(';'));
            changed = true;
        }
    }

    if (!changed)
        return false;
    styles.replace(bodyStart, bodyLength, body);
    return true;
}

void VarnelFile::updateDocument(const FileDocument &record)
{
    if (!database || !checkWritable() || !checkDocumentOwner())
        return;
    const QString createdBy = document_.createdBy;
    const QString styles = document_.styles;
    document_ = record;
    document_.createdBy = createdBy;
    document_.styles = styles;
    setUnsaved(-1);

    QSqlQuery query(*database);
    query.prepare(QStringLiteral("update documents set\n"
                                 "name = ?,\n"
                                 "desc = ?,\n"
                                 "width = ?,\n"
                                 "height = ?,\n"
                                 "dbl_pg = ?,\n"
                                 "txt2img = ?,\n"
                                 "start_page = ?,\n"
                                 "assoc_vq_file = ?,\n"
                                 "bgcol1 = ?\n"
                                 "where id = ?;"));
    query.addBindValue(sqlTextValue(document_.name));
    query.addBindValue(sqlTextValue(document_.desc));
    query.addBindValue(document_.width);
    query.addBindValue(document_.height);
    query.addBindValue(document_.dblPg ? 1 : 0);
    query.addBindValue(document_.txt2img ? 1 : 0);
    query.addBindValue(document_.startPage);
    query.addBindValue(sqlTextValue(document_.assocVqFile));
    query.addBindValue(sqlTextValue(document_.bgcol1));
    query.addBindValue(documentId);
    query.exec();
}

bool VarnelFile::setDocumentStyles(const QString &styles)
{
    if (!database || !checkWritable() || !checkDocumentOwner())
        return false;
    setUnsaved(-1);
    QSqlQuery query(*database);
    query.prepare(QStringLiteral("update documents\nset styles = ?\nwhere id = ?;"));
    query.addBindValue(sqlTextValue(styles));
    query.addBindValue(documentId);
    const bool written = query.exec();
    document_.styles = styles;
    return written;
}

void VarnelFile::setDocumentUpdatedOn(const QString &updatedOn, QSqlDatabase *db)
{
    const bool own = db == nullptr;
    if (own && (!database || !checkWritable()))
        return;
    QSqlQuery query(own ? *database : *db);
    // Every documents row: a title has one.
    query.prepare(QStringLiteral("update documents set updated_on = ?;"));
    query.addBindValue(sqlTextValue(updatedOn));
    if (query.exec() && own) {
        setUnsaved(-1);
        reloadDocument();
    }
}

bool VarnelFile::setTxt2img(bool on)
{
    if (!database || !checkWritable() || !checkDocumentOwner())
        return false;
    setUnsaved(-1);
    QSqlQuery query(*database);
    if (!query.prepare(QStringLiteral("update documents\nset txt2img = ?\nwhere id = ?;")))
        return false;
    query.addBindValue(on ? 1 : 0);
    query.addBindValue(documentId);
    // The cached flag follows only a written row: the pictures shown and the
    // title file never disagree.
    if (!query.exec())
        return false;
    document_.txt2img = on;
    return true;
}

} // namespace vq
