// The navigation panel's chapter list and the page preview rendering, on a
// title this test makes.
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "lists/ShowChapList.h"
#include "player/NavigPanel.h"
#include "player/previews/PagePreview.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

class TestChapterList : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    static bool addChapter(int id, int parentId, const QString &desc, int pageId)
    {
        QSqlQuery query(QSqlDatabase::database());
        query.prepare(QStringLiteral("insert into chapters (id, parent_id, desc, page_id) values (?, ?, ?, ?);"));
        query.addBindValue(id);
        query.addBindValue(parentId > 0 ? QVariant(parentId) : QVariant());
        query.addBindValue(desc);
        query.addBindValue(pageId);
        return query.exec();
    }

    static QTreeWidget *chapterList()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *list = qobject_cast<vq::ShowChapList *>(widget); list && list->isVisible())
                return list->tree();
        return nullptr;
    }

private slots:
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("kapitoly"), 800, 600));
        showPage(QSize(800, 600));
    }
    void cleanup() { closeTitle(); }

    // Chapters in the order of their pages, sub-chapters below their
    // chapter; activating one shows its page.
    void listShowsChaptersAndGoesToPage()
    {
        const int first = title->activePageId();
        const int second = title->insertPage(1);
        const int third = title->insertPage(2);
        QVERIFY(second > 0 && third > 0);
        QVERIFY(addChapter(1, 0, QStringLiteral("Druhá"), second));
        QVERIFY(addChapter(2, 0, QStringLiteral("První"), first));
        QVERIFY(addChapter(3, 1, QStringLiteral("Podkapitola"), third));
        title->readChapters();

        vq::NavigPanel panel(nullptr, nullptr);
        panel.on_chapListBtn_clicked();
        QTreeWidget *tree = chapterList();
        QVERIFY(tree);
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("První"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Druhá"));
        QCOMPARE(tree->topLevelItem(1)->childCount(), 1);
        QTreeWidgetItem *sub = tree->topLevelItem(1)->child(0);
        QCOMPARE(sub->text(0), QStringLiteral("Podkapitola"));
        emit tree->itemActivated(sub, 0);
        QCOMPARE(title->activePageId(), third);
        // The list goes with the title.
        panel.closeLists();
        QVERIFY(!chapterList());
    }

    // The preview of a loaded page is stored at the preview size.
    void previewIsRenderedAndStored()
    {
        const int page = title->activePageId();
        vq::loadPageForPreview(scene, page);
        bool stored = false;
        const QPixmap preview = vq::renderPagePreview(scene, page, &stored);
        QVERIFY(stored);
        QCOMPARE(preview.size(), QSize(212, 159));
        QCOMPARE(title->getPagePreview(page).size(), QSize(212, 159));
    }
};

QTEST_MAIN(TestChapterList)
#include "tst_chapterlist.moc"
