// The page strip on a title this test makes: how it lays out its columns for
// a width, which window of pages it shows around the active one, what a
// click on a cell or an arrow does, the sub-page strip's owner colours, and
// which associated titles it agrees to read.
#include "NewTitle.h"
#include "OpenTitleFixture.h"

#include "mainwindow/MainWindow.h"
#include "player/PageScroll.h"
#include "titledb/VarnelFile.h"
#include "titledb/VarnelFileCache.h"
#include "users/SessionUser.h"
#include "util/ColorText.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Columns of the strip read back: the width of each shown column, -1 for a
// hidden one.
QList<int> columnWidths(const vq::PageScroll &strip)
{
    QList<int> widths;
    for (int column = 0; column < strip.model()->columnCount(); ++column)
        widths << (strip.isColumnHidden(column) ? -1 : strip.columnWidth(column));
    return widths;
}

} // namespace

class TestPageScroll : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // Pages 2 to count after the title's first page, in that order.
    bool addMainPages(int count)
    {
        for (int id = 2; id <= count; ++id)
            if (!vqtest::addPage(id, id, 0, false, QString()))
                return false;
        title->reloadPageCache();
        return title->pageCount() >= count;
    }

    // A strip of the open title, its contents exactly width wide, shown.
    std::unique_ptr<vq::PageScroll> shownStrip(int width)
    {
        std::unique_ptr<vq::PageScroll> strip(new vq::PageScroll(nullptr, false));
        strip->setFrameShape(QFrame::NoFrame);
        strip->resize(width, 30);
        strip->show();
        return strip;
    }

    void clickColumn(vq::PageScroll &strip, int column)
    {
        strip.slot_clicked(strip.model()->index(0, column));
    }

private slots:
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("strip"), 800, 600));
        showPage(QSize(800, 600));
    }
    void cleanup() { closeTitle(); }

    void layoutForWidth_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("contentsWidth");
        QTest::addColumn<int>("activeIndex");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("firstVisible");

        // Beside the two arrows of 15 there is no room at all.
        QTest::newRow("width 29") << 1 << 29 << 0 << QList<int>{} << 0;
        QTest::newRow("width 30") << 1 << 30 << 0 << QList<int>{} << 0;
        // No whole cell fits: one cell takes the 15 pixels.
        QTest::newRow("width 45") << 1 << 45 << 0 << QList<int>{15, -1, 15, -1, 15} << 0;
        QTest::newRow("10 pages in 200") << 10 << 230 << 0
                                         << QList<int>{15, -1, 20, -1, 20, -1, 20, -1, 20, -1, 20, -1,
                                                       20, -1, 20, -1, 20, -1, 20, -1, 20, -1, 15}
                                         << 0;
        QTest::newRow("3 pages in 100") << 3 << 130 << 0
                                        << QList<int>{15, 10, 20, 10, 20, 10, 20, 10, 15} << 0;
        const QList<int> nine{15, -1, 20, -1, 20, -1, 20, -1, 20, -1, 20, -1, 20, -1, 20, -1, 20, -1, 20, -1, 15};
        QTest::newRow("30 pages, marked 20") << 30 << 210 << 20 << nine << 16;
        QTest::newRow("30 pages, marked 27") << 30 << 210 << 27 << nine << 21;
        QTest::newRow("30 pages, marked 3") << 30 << 210 << 3 << nine << 0;
    }

    void layoutForWidth()
    {
        QFETCH(int, pages);
        QFETCH(int, contentsWidth);
        QFETCH(int, activeIndex);
        QFETCH(QList<int>, widths);
        QFETCH(int, firstVisible);
        QVERIFY(addMainPages(pages));
        const QList<int> ids = title->mainPageIds();
        QVERIFY(title->setActivePage(ids.at(activeIndex)) >= 0);
        auto strip = shownStrip(contentsWidth);
        QCOMPARE(strip->contentsRect().width(), contentsWidth);
        QCOMPARE(columnWidths(*strip), widths);
        QCOMPARE(strip->firstVisibleIndex(), firstVisible);
        if (widths.isEmpty())
            return;
        // The marked cell is the active page, in the highlight colour.
        const int marked = activeIndex - firstVisible;
        QCOMPARE(strip->currentPageId(), ids.at(activeIndex));
        QCOMPARE(strip->cellColor(marked), vq::highlightColor());
        QCOMPARE(strip->cellText(marked), QString::number(activeIndex + 1));
        if (strip->cellCount() > 1)
            QCOMPARE(strip->cellColor(marked == 0 ? 1 : 0), QColor(Qt::white));
    }

    // Cells and arrows: a cell shows its page; the arrows step from the
    // active page and stop at the ends.
    void clicksTurnPages_data()
    {
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<QString>("click");   // "cell N", "left" or "right"
        QTest::addColumn<int>("endIndex");
        QTest::newRow("cell 12") << 0 << "cell 12" << 11;
        QTest::newRow("right arrow") << 4 << "right" << 5;
        QTest::newRow("left arrow") << 4 << "left" << 3;
        QTest::newRow("right arrow on the last page") << 29 << "right" << 29;
        QTest::newRow("left arrow on the first page") << 0 << "left" << 0;
    }

    void clicksTurnPages()
    {
        QFETCH(int, startIndex);
        QFETCH(QString, click);
        QFETCH(int, endIndex);
        QVERIFY(addMainPages(30));
        const QList<int> ids = title->mainPageIds();
        QVERIFY(title->setActivePage(ids.at(startIndex)) >= 0);
        // Room for all thirty cells.
        auto strip = shownStrip(30 + 30 * 20);
        QCOMPARE(strip->cellCount(), 30);
        const int lastColumn = strip->model()->columnCount() - 1;
        if (click == QLatin1String("left"))
            clickColumn(*strip, 0);
        else if (click == QLatin1String("right"))
            clickColumn(*strip, lastColumn);
        else
            clickColumn(*strip, 2 * click.mid(5).toInt());
        QCOMPARE(title->activePageId(), ids.at(endIndex));
        QCOMPARE(strip->currentPageId(), ids.at(endIndex));
        QCOMPARE(strip->cellColor(endIndex), vq::highlightColor());
        // A separator takes no click.
        clickColumn(*strip, 1);
        QCOMPARE(title->activePageId(), ids.at(endIndex));
    }

    // The sub-pages of the active page in the colours of their owners; the
    // page strip marks their master page.
    void subPagesInOwnerColours()
    {
        QVERIFY(addMainPages(3));
        QVERIFY(vqtest::addPage(10, 10, 2, false, QStringLiteral("a")));
        QVERIFY(vqtest::addPage(11, 11, 2, false, QStringLiteral("b")));
        QVERIFY(vqtest::addPage(12, 12, 2, false, QStringLiteral("c")));
        QVERIFY(vqtest::addPage(13, 13, 2, true, QStringLiteral("d")));
        const QString login = vq::sessionuser::login();
        QVERIFY(vqtest::execSql(QStringLiteral("update pages set created_by = ? where id = 11;"),
                                {login.isEmpty() ? QStringLiteral("jiny") : login})
                >= 0);
        QVERIFY(vqtest::execSql(QStringLiteral("update pages set created_by = 'nekdo-jiny' where id = 12;")) >= 0);
        title->reloadPageCache();
        QVERIFY(title->setActivePage(10) >= 0);

        std::unique_ptr<vq::PageScroll> pages(new vq::PageScroll(nullptr, false));
        std::unique_ptr<vq::PageScroll> subs(new vq::PageScroll(pages.get(), false));
        for (vq::PageScroll *strip : {pages.get(), subs.get()}) {
            strip->setFrameShape(QFrame::NoFrame);
            strip->resize(200, 30);
            strip->show();
        }
        QCOMPARE(pages->currentPageId(), 2);
        QCOMPARE(pages->cellColor(1), vq::highlightColor());
        QCOMPARE(subs->cellCount(), 3);
        QCOMPARE(subs->cellText(0), QStringLiteral("a"));
        QCOMPARE(subs->cellText(1), QStringLiteral("b"));
        QCOMPARE(subs->cellText(2), QStringLiteral("c"));
        QCOMPARE(subs->cellColor(0), vq::highlightColor());
        QCOMPARE(subs->cellColor(1), login.isEmpty() ? QColor(255, 119, 119) : QColor(119, 255, 119));
        QCOMPARE(subs->cellColor(2), QColor(255, 119, 119));
        // Another page: the master has sub-pages, the owner-less sub-page is
        // blue.
        QVERIFY(title->setActivePage(1) >= 0);
        pages->rebuild(false);
        QCOMPARE(pages->cellColor(1), QColor(223, 223, 255));
        QVERIFY(title->setActivePage(11) >= 0);
        pages->rebuild(false);
        QCOMPARE(subs->cellColor(0), QColor(119, 119, 255));
    }

    // A page-list text from the other window is taken whole or not at all.
    void pageListTextIsStrict_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pages");
        QTest::newRow("three pages") << "N1 2 1 2 3" << 3;
        QTest::newRow("no pages") << "Y1 -1" << 0;
        QTest::newRow("letter in a number") << "N1 2 1 x 3" << 0;
        QTest::newRow("doubled blank") << "N1 2 1  3" << 0;
        QTest::newRow("trailing blank") << "N1 2 1 " << 0;
        QTest::newRow("sheets out of order") << "N1 2 3 1" << 0;
        QTest::newRow("sheet 0") << "N1 2 0 1" << 0;
        QTest::newRow("sign on a sheet") << "N1 2 -3" << 0;
        QTest::newRow("too long a number") << "N1 2 1234567890" << 0;
        QTest::newRow("unknown kind") << "X1 2 1" << 0;
        QTest::newRow("empty") << "" << 0;
        QString huge = QStringLiteral("N1 1");
        for (int ord = 1; huge.size() <= vq::VarnelFileCache::maxPageListTextLength; ++ord)
            huge += QLatin1Char(' ') + QString::number(ord);
        QTest::newRow("oversized") << huge << 0;
    }

    void pageListTextIsStrict()
    {
        QFETCH(QString, text);
        QFETCH(int, pages);
        vq::VarnelFileCache cache;
        cache.setFromPageListText(QStringLiteral("N1 1 1 2"));
        QCOMPARE(cache.setFromPageListText(text), pages > 0 || text == QLatin1String("Y1 -1"));
        QCOMPARE(cache.pageCount(), pages);
    }

    // The associated title comes from the title and the settings: only a
    // ".vq" title inside the working folder or the documents folders is
    // read.
    void associatedTitlePaths_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("title in the working folder") << "sesit/sesit.vq" << true;
        QTest::newRow("any letter case") << "sesit/SESIT2.VQ" << true;
        QTest::newRow("absolute path") << "ABS" << false;
        QTest::newRow("leaves the folder") << "../venku.vq" << false;
        QTest::newRow("not a title name") << "sesit/sesit.txt" << false;
        QTest::newRow("not a title") << "sesit/prazdny.vq" << false;
        QTest::newRow("missing") << "sesit/chybi.vq" << false;
        QTest::newRow("page suffix") << "sesit/sesit.vq#3" << false;
    }

    void associatedTitlePaths()
    {
        QFETCH(QString, reference);
        QFETCH(bool, accepted);
        // The titles made here take the default connection.
        closeTitle();
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("sesit")));
        const QString folder = work.path() + QStringLiteral("/sesit/");
        QVERIFY(vqtest::makeTitleFile(folder + QStringLiteral("sesit.vq"), QStringLiteral("Sešit"), 800, 600));
        QVERIFY(QFile::copy(folder + QStringLiteral("sesit.vq"), folder + QStringLiteral("SESIT2.VQ")));
        QVERIFY(QFile::copy(folder + QStringLiteral("sesit.vq"), folder + QStringLiteral("sesit.txt")));
        QFile empty(folder + QStringLiteral("prazdny.vq"));
        QVERIFY(empty.open(QIODevice::WriteOnly) && empty.write("not a database") > 0);
        empty.close();
        QVERIFY(vqtest::makeTitleFile(work.path() + QStringLiteral("/venku.vq"), QStringLiteral("Venku"), 800, 600));
        if (reference == QLatin1String("ABS"))
            reference = folder + QStringLiteral("sesit.vq");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        const QString resolved = vq::PageScroll::associatedTitlePath(reference);
        QDir::setCurrent(before);
        QCOMPARE(!resolved.isEmpty(), accepted);
        if (accepted)
            QVERIFY(resolved.startsWith(QDir(work.path()).canonicalPath())
                    || resolved.startsWith(work.path()));
    }

    // The associated title is only read: the file keeps every byte and its
    // time, and no journal is left beside it.
    void associatedTitleStaysUnchanged()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("sesit")));
        const QString workbook = work.path() + QStringLiteral("/sesit/sesit.vq");
        // A copy of the open title (a new title would take the default
        // connection from it).
        QVERIFY(vqtest::execSql(QStringLiteral("update documents set assoc_vq_file = 'sesit/sesit.vq';")) >= 0);
        title->reloadDocument();
        QVERIFY(QFile::copy(title->fileName(), workbook));
        // An old schema version, which opening the title for editing would
        // bring up to date.
        {
            const QString connection = QStringLiteral("pagescroll-workbook");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                db.setDatabaseName(workbook);
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY(query.exec(QStringLiteral("insert into pages(doc_id, ord, hidden) values(1, 2, 0);")));
                QVERIFY(query.exec(QStringLiteral("pragma user_version = 1;")));
            }
            QSqlDatabase::removeDatabase(connection);
        }
        QFile file(workbook);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        const QDateTime modified = QFileInfo(workbook).lastModified();
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        std::unique_ptr<vq::PageScroll> strip(new vq::PageScroll(nullptr, true));
        QDir::setCurrent(before);
        strip->setFrameShape(QFrame::NoFrame);
        strip->resize(200, 30);
        strip->show();
        QCOMPARE(QFileInfo(strip->fileName()).canonicalFilePath(), QFileInfo(workbook).canonicalFilePath());
        QCOMPARE(strip->cellCount(), 2);
        QCOMPARE(strip->cellColor(0), QColor(204, 204, 204));
        strip.reset();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == bytes);
        QCOMPARE(QFileInfo(workbook).lastModified(), modified);
        const QStringList beside = QDir(work.path() + QStringLiteral("/sesit")).entryList(QDir::Files);
        QCOMPARE(beside, QStringList{QStringLiteral("sesit.vq")});
    }
};

QTEST_MAIN(TestPageScroll)
#include "tst_pagescroll.moc"
