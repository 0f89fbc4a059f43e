#include "interchange/PageImports.h"

#include "interchange/ImportVQBalancedSortTreePage.h"
#include "interchange/ImportVQDialog.h"
#include "interchange/ImportVQPages.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace vq {

void importXml(QString &error, ImportXMLState &state)
{
    state.lastError = QCoreApplication::translate(
        "importXml", "Import stránek ze souboru XML není v této verzi programu k dispozici.");
    error = state.lastError;
}

namespace {

const char importConnection[] = "qt_sql_import_connection";

// One round of the page dialog on the other title, opened read-only and
// with its schema's own functions distrusted: the import never writes it.
// back is set when the user went back to the first dialog.
QString importVqPages(int mode, const QString &path, BalancedSortTreePage **destPages, int destCount,
                      QList<int> &replacedIds, bool &back)
{
    back = false;
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(importConnection));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            result = QCoreApplication::translate("importVq", "Vstupní soubor nelze otevřít.") + QLatin1Char('\n')
                     + QCoreApplication::translate("importVq", "Chyba: ") + db.lastError().text();
        } else {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA trusted_schema=OFF;"));
            QWidget *parent = MainWindow::exists() ? MainWindow::instance() : nullptr;
            ImportVQPages pages(mode, &db, destPages, destCount, QFileInfo(path).absolutePath() + QLatin1Char('/'),
                                &replacedIds, parent);
            if (pages.error == QLatin1String("-"))
                MainWindow::runDialog(&pages);
            back = pages.back;
            result = pages.error;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(importConnection));
    return result;
}

} // namespace

void importVq(QString &error, QList<int> &createdPageIds)
{
    createdPageIds.clear();
    error = QStringLiteral("-");
    VarnelFile *title = openTitle;
    if (!title)
        return;
    QString path = ImportVQDialog::chooseFile(MainWindow::dialogParent());
    if (path.isEmpty())
        return;
    QList<BalancedSortTreePage> destList;
    for (auto it = title->pagesCache.cbegin(); it != title->pagesCache.cend(); ++it) {
        if (it.value() && it.value()->sub.isEmpty())
            destList.append(BalancedSortTreePage(it.key(), it.value()->ord));
    }
    std::unique_ptr<BalancedSortTreePage *[]> destPages(sortedPageArray(destList));
    int mode = 0;
    for (;;) {
        {
            ImportVQDialog dialog(mode, MainWindow::dialogParent());
            dialog.path = path;
            const bool accepted = MainWindow::runDialog(&dialog) == QDialog::Accepted;
            path = dialog.path;
            mode = dialog.mode();
            if (!accepted || path.isEmpty())
                return;
        }
        bool back = false;
        const QString result = importVqPages(mode, path, destPages.get(), destList.size(), createdPageIds, back);
        if (!back) {
            error = result;
            return;
        }
    }
}

} // namespace vq
