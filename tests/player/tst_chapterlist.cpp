// The chapter list (its order, indents, filter, clicks and touch sizes), the
// kinetic scrolling of the lists, and the page preview rendering, on a title
// this test makes.
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "lists/ChapterTree.h"
#include "lists/ShowChapList.h"
#include "props/QsKineticScroller.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/previews/PagePreview.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Answers every text with its translation context before it.
class ContextShowingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return QString::fromLatin1(context) + QLatin1Char('/') + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }
};

struct ChapterSpec {
    int id;
    int parentId;
    QString desc;
    int pageOrd;   // 0: a page the title does not have
    bool showInPanel;
    bool rightPart;
};

} // namespace

class TestChapterList : public QObject, private vqtest::OpenTitleFixture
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

    bool addChapters(const QList<ChapterSpec> &chapters)
    {
        QSqlQuery query(QSqlDatabase::database());
        for (const ChapterSpec &chapter : chapters) {
            query.prepare(QStringLiteral("insert into chapters (id, parent_id, desc, show_in_panel, right_part, "
                                         "page_id) values (?, ?, ?, ?, ?, ?);"));
            query.addBindValue(chapter.id);
            query.addBindValue(chapter.parentId > 0 ? QVariant(chapter.parentId) : QVariant());
            query.addBindValue(chapter.desc);
            query.addBindValue(chapter.showInPanel ? 1 : 0);
            query.addBindValue(chapter.rightPart ? 1 : 0);
            query.addBindValue(chapter.pageOrd > 0 ? title->pageIdByOrd(chapter.pageOrd) : 9999);
            if (!query.exec())
                return false;
        }
        title->readChapters();
        return true;
    }

    // The names, depths and page cells of the listed rows, "name/depth/page".
    static QStringList shownRows(vq::ShowChapList &list)
    {
        QStringList shown;
        QAbstractItemModel *model = list.table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            auto *name = qobject_cast<QLabel *>(list.table()->indexWidget(model->index(row, 0)));
            shown << QStringLiteral("%1/%2/%3")
                         .arg(name ? name->text() : QStringLiteral("?"))
                         .arg(list.chapterRows().at(row).depth)
                         .arg(model->data(model->index(row, 1)).toString());
        }
        return shown;
    }

    static QPushButton *rowButton(vq::ShowChapList &list, int row)
    {
        return qobject_cast<QPushButton *>(list.table()->indexWidget(list.table()->model()->index(row, 2)));
    }

    static vq::ShowChapList *shownChapterList()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *list = qobject_cast<vq::ShowChapList *>(widget); list && list->isVisible())
                return list;
        return nullptr;
    }

    // The root chapter, a chapter hidden from the panel with a child, and
    // three chapters on one sheet or on none.
    bool addSampleChapters()
    {
        return addMainPages(8)
            && addChapters({{1, 0, QStringLiteral("Kořen"), 1, true, false},
                            {2, 1, QStringLiteral("Kapitola 1"), 5, true, false},
                            {3, 1, QStringLiteral("Kapitola 2"), 5, true, true},
                            {4, 1, QStringLiteral("Úvod"), 0, true, false},
                            {5, 1, QStringLiteral("Skrytá"), 2, false, false},
                            {6, 5, QStringLiteral("Podkapitola"), 3, true, false},
                            {7, 1, QStringLiteral("Dodatek"), 7, true, false}});
    }

private slots:
    void init()
    {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
        vq::prefs.tabletToolsSize = 64;
        QVERIFY(openNewTitle(QStringLiteral("kapitoly"), 800, 600));
        showPage(QSize(800, 600));
    }
    void cleanup()
    {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
        closeTitle();
    }

    // Listing order: page ord, then left half before right, then id; chapters
    // without a known page first; a chapter hidden from the panel is left
    // out but its children are listed at their own depth, indented by it.
    void rowsInListingOrder()
    {
        QVERIFY(addSampleChapters());
        const QList<vq::ChapterRow> tree = vq::chapterTree(title);
        QCOMPARE(tree.size(), 5);
        vq::ShowChapList list;
        list.show();
        QCOMPARE(shownRows(list),
                 QStringList({QStringLiteral("Úvod/0/"), QStringLiteral("Podkapitola/1/3"),
                              QStringLiteral("Kapitola 1/0/5"), QStringLiteral("Kapitola 2/0/5"),
                              QStringLiteral("Dodatek/0/7")}));
        auto *sub = qobject_cast<QLabel *>(list.table()->indexWidget(list.table()->model()->index(1, 0)));
        auto *top = qobject_cast<QLabel *>(list.table()->indexWidget(list.table()->model()->index(2, 0)));
        QVERIFY(sub && top);
        QCOMPARE(sub->contentsMargins().left(), 7);
        QCOMPARE(top->contentsMargins().left(), 3);
        QVERIFY(sub->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The chapter without a page cannot be shown.
        QVERIFY(rowButton(list, 0) && !rowButton(list, 0)->isEnabled());
        QVERIFY(rowButton(list, 2)->isEnabled());
        QCOMPARE(rowButton(list, 2)->text(), QStringLiteral("Zobrazit"));
        QCOMPARE(list.table()->rowHeight(2), 22);
        QCOMPARE(list.table()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Název"));
        QCOMPARE(list.table()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Strana"));
        QCOMPARE(list.table()->columnWidth(1), 70);
        QCOMPARE(list.table()->columnWidth(2), 70);
    }

    // The window's own form is translated in the context "ShowChapList", the
    // model's and the buttons' texts in those of their classes.
    void textsInTheirTranslationContexts()
    {
        QVERIFY(addSampleChapters());
        ContextShowingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const std::unique_ptr<QTranslator, void (*)(QTranslator *)> installed(
            &translator, [](QTranslator *t) { QCoreApplication::removeTranslator(t); });
        vq::ShowChapList list;
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("ShowChapList/Kapitoly"));
        auto *heading = list.findChild<QLabel *>(QStringLiteral("label"));
        QVERIFY(heading);
        QCOMPARE(heading->text(), QStringLiteral("ShowChapList/Kapitoly"));
        QCOMPARE(list.filterButton()->text(), QStringLiteral("ShowChapList/Hledat"));
        QCOMPARE(list.table()->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("vq::ShowChapListModel/Název"));
        QCOMPARE(rowButton(list, 2)->text(), QStringLiteral("vq::ShowChapListButton/Zobrazit"));
    }

    // A damaged title whose root chapter has a parent below itself: every
    // chapter is listed once and the listing ends.
    void loopedChaptersListedOnce()
    {
        QVERIFY(addMainPages(3));
        QVERIFY(addChapters({{1, 2, QStringLiteral("Kořen"), 1, true, false},
                             {2, 1, QStringLiteral("A"), 2, true, false},
                             {5, 2, QStringLiteral("D"), 3, true, false},
                             {6, 6, QStringLiteral("E"), 3, true, false}}));
        const QList<vq::ChapterRow> tree = vq::chapterTree(title);
        QCOMPARE(tree.size(), 2);
        QCOMPARE(tree.at(0).chapterId, 2);
        QCOMPARE(tree.at(0).depth, 0);
        QCOMPARE(tree.at(1).chapterId, 5);
        QCOMPARE(tree.at(1).depth, 1);
    }

    void filterNarrowsRows_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("kap") << "kap" << QStringList{"Podkapitola", "Kapitola 1", "Kapitola 2"};
        QTest::newRow("upper case") << "KAPITOLA 2" << QStringList{"Kapitola 2"};
        QTest::newRow("empty") << "" << QStringList{"Úvod", "Podkapitola", "Kapitola 1", "Kapitola 2", "Dodatek"};
        QTest::newRow("nothing") << "xyz" << QStringList{};
    }

    void filterNarrowsRows()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        QVERIFY(addSampleChapters());
        vq::ShowChapList list;
        list.show();
        QVERIFY(list.filterEdit()->text().isEmpty());
        list.filterEdit()->setText(filter);
        QTest::mouseClick(list.filterButton(), Qt::LeftButton);
        QStringList shown;
        for (const vq::ChapterRow &row : list.chapterRows())
            shown << title->getChapterDesc(row.chapterId);
        QCOMPARE(shown, names);
        QCOMPARE(list.table()->model()->rowCount(), names.size());
        // The cells of the rows filtered away go with them.
        for (int row = names.size(); row < 5; ++row) {
            QVERIFY(!list.table()->indexWidget(list.table()->model()->index(row, 0)));
            QVERIFY(!list.table()->indexWidget(list.table()->model()->index(row, 2)));
        }
        // Showing the list again starts without a filter.
        list.hide();
        list.show();
        QVERIFY(list.filterEdit()->text().isEmpty());
        QCOMPARE(list.chapterRows().size(), 5);
    }

    // A click on a name or on the row's button shows the chapter's page and
    // closes the list; a click on the page cell does nothing; a chapter
    // without a page closes the list and leaves the page.
    void clicksGoToChapter_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");   // 2: the button
        QTest::addColumn<int>("pageOrd");  // 0: the page stays
        QTest::addColumn<bool>("closes");
        QTest::newRow("name") << 2 << 0 << 5 << true;
        QTest::newRow("button") << 4 << 2 << 7 << true;
        QTest::newRow("page cell") << 2 << 1 << 0 << false;
        QTest::newRow("name without page") << 0 << 0 << 0 << true;
    }

    void clicksGoToChapter()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, pageOrd);
        QFETCH(bool, closes);
        QVERIFY(addSampleChapters());
        const int before = title->activePageId();
        vq::ShowChapList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTableView *table = list.table();
        if (column == 2) {
            QTest::mouseClick(rowButton(list, row), Qt::LeftButton);
        } else {
            // The kinetic scroller takes the press and hands the click back
            // posted.
            QSignalSpy clicked(table, &QAbstractItemView::clicked);
            const QRect cell = table->visualRect(table->model()->index(row, column));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QTRY_COMPARE(clicked.count(), 1);
        }
        QCOMPARE(list.isVisible(), !closes);
        QCOMPARE(title->activePageId(), pageOrd > 0 ? title->pageIdByOrd(pageOrd) : before);
    }

    void touchSizes_data()
    {
        QTest::addColumn<int>("toolsSize");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("pageColumn");
        QTest::addColumn<int>("filterPoints");
        QTest::addColumn<int>("filterHeight");
        QTest::newRow("64") << 64 << 38 << 96 << 12 << 40;
        QTest::newRow("128") << 128 << 90 << 192 << 18 << 80;
    }

    void touchSizes()
    {
        QFETCH(int, toolsSize);
        QFETCH(int, rowHeight);
        QFETCH(int, pageColumn);
        QFETCH(int, filterPoints);
        QFETCH(int, filterHeight);
        QVERIFY(addSampleChapters());
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
        vq::prefs.tabletToolsSize = toolsSize;
        vq::ShowChapList list;
        list.show();
        QCOMPARE(list.table()->rowHeight(2), rowHeight);
        QCOMPARE(list.table()->columnWidth(1), pageColumn);
        // The button column is fitted to its buttons.
        QVERIFY(list.table()->columnWidth(2) != pageColumn);
        QVERIFY(list.table()->columnWidth(2) >= rowButton(list, 2)->sizeHint().width());
        QCOMPARE(list.filterEdit()->font().pointSize(), filterPoints);
        QCOMPARE(list.filterEdit()->height(), filterHeight);
        const QString buttonFont = QStringLiteral("font-size:%1px").arg(toolsSize / 2);
        QCOMPARE(rowButton(list, 2)->styleSheet(), buttonFont);
        QCOMPARE(list.filterButton()->styleSheet(), QStringLiteral("font-size: %1px").arg(toolsSize / 2));
    }

    // The name column takes what the other two leave, never less than 20.
    void nameColumnTakesTheRest_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 592;
        QTest::newRow("narrow") << 150;
    }

    void nameColumnTakesTheRest()
    {
        QFETCH(int, width);
        QVERIFY(addSampleChapters());
        vq::ShowChapList list;
        list.show();
        list.resize(width, list.height());
        QTableView *table = list.table();
        const auto rest = [table]() {
            int left = table->contentsRect().width() - 140;
            if (table->verticalScrollBar()->maximum() != 0)
                left -= table->verticalScrollBar()->sizeHint().width();
            return qMax(20, left);
        };
        // The window system reports the new size when it has taken it.
        QTRY_COMPARE(table->columnWidth(0), rest());
        if (width < 200) {
            QVERIFY(table->contentsRect().width() < 140);
            QCOMPARE(table->columnWidth(0), 20);
        }
    }

    // The lists' kinetic scroller: the fifth move after a press starts a
    // drag that the content follows; a quick release flicks on at no more
    // than 60 units a tick; with the scroll held, or without moves, the
    // press stays a click; the right button is left alone.
    void kineticScrollerDragsAndFlicks_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::addColumn<int>("moveBy");   // the pointer's last move, upwards
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("drag and flick") << false << 40 << true;
        QTest::newRow("scroll held") << true << 40 << false;
        QTest::newRow("no drag") << false << 0 << false;
    }

    void kineticScrollerDragsAndFlicks()
    {
        QFETCH(bool, hold);
        QFETCH(int, moveBy);
        QFETCH(bool, scrolls);
        QTableWidget table(200, 1);
        table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        table.resize(200, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        vq::QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(&table);
        scroller.holdScroll = hold;
        QScrollBar *bar = table.verticalScrollBar();
        QVERIFY(bar->maximum() > 1000);
        QWidget *port = table.viewport();
        QSignalSpy clicked(&table, &QAbstractItemView::clicked);
        const auto send = [port](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, at, port->mapTo(port->window(), at), port->mapToGlobal(at), button, held,
                              Qt::NoModifier);
            return QApplication::sendEvent(port, &event) && event.isAccepted();
        };
        const QPoint start(50, 150);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(bar->value(), 0);
        QPoint at = start;
        if (moveBy > 0) {
            for (int k = 1; k <= 5; ++k)
                send(QEvent::MouseMove, at = start - QPoint(0, k), Qt::NoButton, Qt::LeftButton);
            // The five moves only decided that this is a drag.
            QCOMPARE(bar->value(), 0);
            send(QEvent::MouseMove, at = start - QPoint(0, moveBy), Qt::NoButton, Qt::LeftButton);
            QCOMPARE(bar->value(), scrolls ? moveBy : 0);
            // Far and fast: the flick is held to its limit.
            if (scrolls)
                send(QEvent::MouseMove, at = start - QPoint(0, 1000), Qt::NoButton, Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        if (scrolls) {
            QCOMPARE(bar->value(), 1000);
            QCOMPARE(scroller.currentVelocity(), -60);
            QVERIFY(scroller.isFlicking());
            // 60 + 59 + ... + 1 units, and then it stops.
            QTRY_VERIFY(!scroller.isFlicking());
            QCOMPARE(bar->value(), qMin(bar->maximum(), 1000 + 1830));
            QCOMPARE(clicked.count(), 0);
        } else {
            QCOMPARE(bar->value(), 0);
            QTRY_COMPARE(clicked.count(), 1);
        }
        // The right button passes untouched.
        QMouseEvent right(QEvent::MouseButtonPress, start, port->mapToGlobal(start), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QVERIFY(!scroller.eventFilter(port, &right));
    }

    // The panel keeps one list in the desktop layout; it goes with the title.
    void panelKeepsOneList()
    {
        QVERIFY(addSampleChapters());
        vq::NavigPanel panel(nullptr, nullptr);
        panel.on_chapListBtn_clicked();
        vq::ShowChapList *list = shownChapterList();
        QVERIFY(list);
        QCOMPARE(list->chapterRows().size(), 5);
        QVERIFY(list->windowFlags() & Qt::WindowStaysOnTopHint);
        list->hide();
        panel.on_chapListBtn_clicked();
        QCOMPARE(shownChapterList(), list);
        QVERIFY(vq::MainWindow::listDialogs.contains(list));
        panel.closeLists();
        QVERIFY(!shownChapterList());
        QVERIFY(!vq::MainWindow::listDialogs.contains(list));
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
