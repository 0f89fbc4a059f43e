#ifndef VQTEST_NEWTITLE_H
#define VQTEST_NEWTITLE_H

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vqtest {

// Writes a new title file with one page, numbered 1, of the given size. With
// an author, the title is his (whoever the current user is). False, with a
// warning, when the file could not be written.
bool makeTitleFile(const QString &path, const QString &name, int width, int height,
                   const QString &author = QString());

// Inserts a page row into the open title through its connection: master 0
// and catId 0 leave those columns empty, as does an empty sub-page name.
bool addPage(int id, int ord, int master, bool hidden, const QString &sub, int catId = 0);

// The program's statement that creates table items, without the named
// columns: the items table of a title made by an older version.
QString itemsTableWithout(const QStringList &columns);

// Runs one statement with the values bound on the named connection (the
// default one, that of the open title, when none): the id of the row it
// inserted (0 when it inserted none), -1 with a warning when it failed.
int execSql(const QString &sql, const QVariantList &values = QVariantList(),
            const QString &connection = QString());

// The largest item id of the open title (through its connection): 0 when it
// has no items, -1 when the query failed.
int lastItemId();

} // namespace vqtest

#endif
