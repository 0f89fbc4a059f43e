/*
 * Lists, inserts and stores template pages, moving rows and files between the templates database
 * and the title open in the program. Each of the three operations opens a TemplatesConnection
 * first, then runs upgradeTemplatesOnce(), and only then touches the tables. Inserting writes to
 * the open title under a savepoint, while saving writes to the templates database under a
 * transaction, so the undo sits on the side that receives the rows. Inserting and saving report
 * failure as false with a text; reading just leaves its lists empty.
 */
#include "lists/TemplatePages.h"

#include "interchange/CopyPageItems.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/TitleContext.h"
#include "titledb/FilePageRow.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <algorithm>

namespace vq {

namespace {

// Qt registers connections by name, and addDatabase() with a name already in use replaces the
// earlier connection. Two TemplatesConnection objects must therefore not be alive at the same
// time.
const char *const templatesConnectionName = "qt_sql_tmpl_connection";
bool templatesUpgraded = false;

// The templates title on its own connection for as long as this lives; the
// connection is removed again on every way out.
class TemplatesConnection
{
public:
    TemplatesConnection()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(templatesConnectionName));
        db.setDatabaseName(templatesFilePath());
        // A non-empty refusal short-circuits the next line: db.open() is not called, and
        // openError() adds the refusal as a second line.
        refusal = databaseSideFileRefusal(templatesFilePath());
        opened = refusal.isEmpty() && db.open();
    }
    ~TemplatesConnection()
    {
        db.close();
        // removeDatabase() expects no QSqlDatabase handle left on the connection, so the member is
        // reset to an empty one first. A copy of db that outlives this object would break that.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(templatesConnectionName));
    }
    TemplatesConnection(const TemplatesConnection &) = delete;
    TemplatesConnection &operator=(const TemplatesConnection &) = delete;

    bool isOpen() const { return opened; }
    QString openError() const
    {
        const QString text = QObject::tr("Nepodařilo se otevřít databázi ") + templatesFilePath();
        return refusal.isEmpty() ? text : text + QLatin1Char('\n') + refusal;
    }

    QSqlDatabase db;
    bool opened = false;
    QString refusal;
};

// The other end of the file copying from templatesFolderPath(): the target in
// insertTemplatePage(), the source in savePageAsTemplate().
QString templatesTitleFolder()
{
    return titlecontext::docFolderPath(titlecontext::homeMode != 0);
}

} // namespace

QString templatesFolderPath()
{
    return titlecontext::appFolder + QStringLiteral("/templates/");
}

QString templatesFilePath()
{
    return templatesFolderPath() + QStringLiteral("templates.vq");
}

void upgradeTemplatesOnce(QSqlDatabase *db)
{
    if (templatesUpgraded)
        return;
    templatesUpgraded = true;
    VarnelFile::upgradeTables(db, false);
}

void readPageTemplates(QList<int> &ids, QStringList &names)
{
    // Cleared before the open, so a failure leaves empty lists and not the caller's old entries.
    // Both lists run in parallel: the same index means the same page.
    ids.clear();
    names.clear();
    TemplatesConnection templates;
    if (!templates.isOpen())
        return;
    upgradeTemplatesOnce(&templates.db);
    // Offered as the templates file holds them; the chooser's position is
    // what picks the template.
    const QList<FilePageRow> rows = VarnelFile::readPages(&templates.db);
    for (const FilePageRow &row : rows) {
        ids.append(row.id);
        names.append(row.name);
    }
}

bool insertTemplatePage(QString &error, int templateId)
{
    error.clear();
    TemplatesConnection templates;
    if (!templates.isOpen()) {
        error = templates.openError();
        return false;
    }
    upgradeTemplatesOnce(&templates.db);
    if (!openTitle || !openTitle->database) {
        error = QObject::tr("Není otevřen žádný titul.");
        return false;
    }
    // A copy that fails half way takes its rows back with it.
    TitleSavepoint work(*openTitle->database, QStringLiteral("vq_template_page"));
    error = copyPageFromDatabase(&templates.db, openTitle, templatesFolderPath(), templatesTitleFolder(),
                                 templateId);
    if (!error.isEmpty())
        work.fail(error);
    // The copy's own message wins; reason() is used only when the copy reported nothing and
    // finish() still failed.
    if (!work.finish()) {
        if (error.isEmpty())
            error = work.reason();
        openTitle->reloadPageCache();
        return false;
    }
    return true;
}

bool savePageAsTemplate(QString &error, const QString &name)
{
    error.clear();
    TemplatesConnection templates;
    if (!templates.isOpen()) {
        error = templates.openError();
        return false;
    }
    upgradeTemplatesOnce(&templates.db);
    if (!openTitle || !openTitle->database) {
        error = QObject::tr("Není otevřen žádný titul.");
        return false;
    }
    // The highest ord in use, but at least 1: pages with ord 1, 2 and 5 give 5, and an empty
    // templates title gives 1.
    int after = 1;
    for (const FilePageRow &row : VarnelFile::readPages(&templates.db))
        after = std::max(after, row.ord);
    QSqlDatabase &db = templates.db;
    db.transaction();
    // Passing &db directs the row to the templates database, although the method is called on the
    // open title. From here on each failing exit rolls back.
    const int pageId = openTitle->insertPage(after, &db);
    if (pageId < 1) {
        db.rollback();
        error = QObject::tr("Nepodařilo se vložit novou stránku na konec databáze ") + templatesFilePath();
        return false;
    }
    error = copyActivePageItems(openTitle, &db, templatesTitleFolder(), templatesFolderPath(), pageId);
    if (!error.isEmpty()) {
        db.rollback();
        return false;
    }
    openTitle->setPageName(pageId, name, &db);
    if (!db.commit()) {
        // The text is taken before the rollback, which could replace the connection's last error.
        error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace vq
