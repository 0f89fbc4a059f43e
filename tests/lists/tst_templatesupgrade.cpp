// The templates file is brought to the current schema once in a run of the
// program: by the first template operation, even one that fails afterwards.

#include "../titledb/SqliteCli.h"
#include "NewTitle.h"

#include "lists/TemplatePages.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A templates file of an older schema (documents without bgcol1) and
// without a pages table, so that saving into it fails.
bool makeOldTemplates(const QTemporaryDir &app)
{
    const QString path = app.path() + QStringLiteral("/templates/templates.vq");
    return QDir().mkpath(app.path() + QStringLiteral("/templates"))
           && vqtest::makeTitleFile(path, QStringLiteral("Šablony"), 800, 600)
           && vqtest::sqliteCli(path, QStringLiteral("alter table documents drop column bgcol1; drop table pages;")).ok;
}

QString documentColumns(const QTemporaryDir &app)
{
    return vqtest::sqliteCli(app.path() + QStringLiteral("/templates/templates.vq"),
                             QStringLiteral("select count(*) from pragma_table_info('documents') "
                                            "where name = 'bgcol1';"))
        .out;
}

} // namespace

class TestTemplatesUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void upgradedOncePerRun()
    {
        const QString savedApp = vq::titlecontext::appFolder;
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(makeOldTemplates(first));
        QVERIFY(makeOldTemplates(second));
        QCOMPARE(documentColumns(first), QStringLiteral("0"));

        vq::titlecontext::appFolder = first.path();
        QString error;
        QVERIFY(!vq::savePageAsTemplate(error, QStringLiteral("Úvod")));
        QVERIFY(!error.isEmpty());
        QCOMPARE(documentColumns(first), QStringLiteral("1"));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_tmpl_connection")));

        vq::titlecontext::appFolder = second.path();
        QList<int> ids;
        QStringList names;
        vq::readPageTemplates(ids, names);
        vq::titlecontext::appFolder = savedApp;
        QVERIFY(ids.isEmpty());
        QCOMPARE(documentColumns(second), QStringLiteral("0"));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_tmpl_connection")));
    }
};

QTEST_MAIN(TestTemplatesUpgrade)
#include "tst_templatesupgrade.moc"
