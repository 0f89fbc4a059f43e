#include "lists/TemplatePages.h"

#include "interchange/CopyPageFiles.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vq {

namespace {

const char *const templatesConnectionName = "qt_sql_tmpl_connection";

// The templates title on its own connection for as long as this lives.
class TemplatesConnection
{
public:
    TemplatesConnection()
    {
        const QString path = templatesFilePath();
        if (!QFileInfo(path).isFile())
            return;
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(templatesConnectionName));
        db.setDatabaseName(path);
        if (!db.open())
            db.close();
    }
    ~TemplatesConnection()
    {
        if (!db.isValid())
            return;
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(templatesConnectionName));
    }
    TemplatesConnection(const TemplatesConnection &) = delete;
    TemplatesConnection &operator=(const TemplatesConnection &) = delete;

    bool isOpen() const { return db.isValid() && db.isOpen(); }
    static QString openError() { return QObject::tr("Nepodařilo se otevřít databázi ") + templatesFilePath(); }

    QSqlDatabase db;
};

// The item columns both titles have, without the row id and the page.
QStringList templateItemColumns(const QSqlDatabase &from, const QSqlDatabase &to)
{
    const QSqlRecord source = from.record(QStringLiteral("items"));
    const QSqlRecord target = to.record(QStringLiteral("items"));
    QStringList columns;
    for (int i = 0; i < source.count(); ++i) {
        const QString name = source.fieldName(i);
        if (name != QLatin1String("id") && name != QLatin1String("pg_id") && target.contains(name))
            columns.append(name);
    }
    return columns;
}

// Copies the item rows of a page to a page of another title; every value bound.
bool copyTemplateItemRows(const QSqlDatabase &from, int fromPage, const QSqlDatabase &to, int toPage,
                          QString &error)
{
    const QStringList columns = templateItemColumns(from, to);
    if (columns.isEmpty()) {
        error = QObject::tr("Tabulku položek stránky se nepodařilo přečíst.");
        return false;
    }
    QSqlQuery read(from);
    read.prepare(QStringLiteral("select %1 from items where pg_id = ? order by id;").arg(columns.join(QStringLiteral(", "))));
    read.addBindValue(fromPage);
    if (!read.exec()) {
        error = read.lastError().text();
        return false;
    }
    QStringList marks;
    for (int i = 0; i <= columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    QSqlQuery write(to);
    if (!write.prepare(QStringLiteral("insert into items(pg_id, %1) values(%2);")
                           .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
        error = write.lastError().text();
        return false;
    }
    while (read.next()) {
        write.addBindValue(toPage);
        for (int i = 0; i < columns.size(); ++i)
            write.addBindValue(read.value(i));
        if (!write.exec()) {
            error = write.lastError().text();
            return false;
        }
    }
    return true;
}

bool templateStatement(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    return query.exec(sql);
}

} // namespace

QString templatesFilePath()
{
    return QDir::cleanPath(MainWindow::appFolder + QStringLiteral("/templates/templates.vq"));
}

void listTemplatePages(QList<int> &ids, QStringList &names)
{
    ids.clear();
    names.clear();
    TemplatesConnection templates;
    if (!templates.isOpen())
        return;
    QSqlQuery query(templates.db);
    if (!query.exec(QStringLiteral("select id, ifnull(name, '') from pages order by ord, id;")))
        return;
    while (query.next()) {
        ids.append(query.value(0).toInt());
        names.append(query.value(1).toString());
    }
}

bool insertTemplatePage(QString &error, int templateId)
{
    if (!openTitle || !openTitle->database) {
        error = QObject::tr("Není otevřen žádný titul.");
        return false;
    }
    TemplatesConnection templates;
    if (!templates.isOpen()) {
        error = TemplatesConnection::openError();
        return false;
    }
    const QSqlDatabase target = *openTitle->database;
    const int pageId = openTitle->activePageId();
    // The rows and the files go in together or not at all.
    if (!templateStatement(target, QStringLiteral("SAVEPOINT template_page;"))) {
        error = QObject::tr("Stránku se nepodařilo vložit.");
        return false;
    }
    bool done = copyTemplateItemRows(templates.db, templateId, target, pageId, error);
    QStringList created;
    if (done) {
        error = copyPageFiles(templates.db, QFileInfo(templatesFilePath()).absolutePath(), nullptr,
                              MainWindow::docFolder(), templateId, &created);
        done = error.isEmpty();
    }
    if (!done) {
        templateStatement(target, QStringLiteral("ROLLBACK TO template_page;"));
        templateStatement(target, QStringLiteral("RELEASE template_page;"));
        removeCopiedPaths(created);
        return false;
    }
    templateStatement(target, QStringLiteral("RELEASE template_page;"));
    openTitle->setUnsaved(pageId);
    return true;
}

bool saveActivePageAsTemplate(const QString &name, QString &error)
{
    if (!openTitle || !openTitle->database) {
        error = QObject::tr("Není otevřen žádný titul.");
        return false;
    }
    TemplatesConnection templates;
    if (!templates.isOpen()) {
        error = TemplatesConnection::openError();
        return false;
    }
    QSqlDatabase &db = templates.db;
    if (!db.transaction()) {
        error = TemplatesConnection::openError();
        return false;
    }
    QSqlQuery page(db);
    page.prepare(QStringLiteral("insert into pages(ord, name, doc_id) select ifnull(max(ord), 0) + 1, ?, "
                                "ifnull((select min(id) from documents), 1) from pages;"));
    page.addBindValue(name);
    bool done = page.exec();
    const int newPage = page.lastInsertId().toInt();
    if (!done || newPage <= 0)
        error = QObject::tr("Nepodařilo se vložit novou stránku na konec databáze ") + page.lastError().text();
    else
        done = copyTemplateItemRows(*openTitle->database, openTitle->activePageId(), db, newPage, error);
    QStringList created;
    if (done) {
        error = copyPageFiles(*openTitle->database, MainWindow::docFolder(), nullptr,
                              QFileInfo(templatesFilePath()).absolutePath(), openTitle->activePageId(), &created);
        done = error.isEmpty();
    }
    if (!done || !db.commit()) {
        db.rollback();
        removeCopiedPaths(created);
        if (error.isEmpty())
            error = db.lastError().text();
        return false;
    }
    return true;
}

} // namespace vq
