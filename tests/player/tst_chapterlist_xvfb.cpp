// The navigation panel's chapter list on a real X display: what it shows,
// read back by OCR and from its pixels, its name filter typed and clicked,
// a click on a name, and its touch sizes.

#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "ScreenText.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "lists/ShowChapList.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Drives the chapter list of a navigation panel as a user would: clicks and keys go through the X
// server by xdo commands, and results come from widget state, from a label's painted pixels and
// from text recognised on the screen. For each test init() makes a new title and panel,
// addSampleChapters() fills the title, and openPanelList() has the panel show its list and waits
// until it stops moving. Input arrives asynchronously, so most checks after a click or typing wait
// for a condition. The preferences are global and outlive a test, so init() and cleanup() both set
// them back.
struct ChapterSpec {
    int id;
    // 0 is stored as a null parent, which marks the root chapter.
    int parentId;
    QString desc;
    int pageOrd;   // 0: a page the title does not have
    bool showInPanel;
    bool rightPart;
};

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The leftmost column of the label, as it paints itself, that holds a dark
// pixel of its text; -1 for none.
int firstInkColumn(QWidget *label)
{
    // The grab is in device pixels while margins are in logical ones, so the column is divided by
    // the pixel ratio: at a ratio of 2, image column 14 is returned as 7.
    const QImage shot = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (qGray(shot.pixel(x, y)) < 100)
                return x / qMax(1, int(label->devicePixelRatioF()));
    return -1;
}

} // namespace

// The private fixture base supplies the title and the calls that open, show and close it.
class TestChapterListXvfb : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // Needs the open title, so it is made after it in init() and destroyed before it in cleanup().
    std::unique_ptr<vq::NavigPanel> panel;
    // Collects the reasons clickAt() reports during one test, so that a later wait that times out
    // can print them.
    QString problem;

    // Ids and page order are the same number here, starting at 2 because a new title already has
    // its first page. The exact count is checked: for 8, seven pages are added to that one.
    bool addMainPages(int count)
    {
        for (int id = 2; id <= count; ++id)
            if (!vqtest::addPage(id, id, 0, false, QString()))
                return false;
        title->reloadPageCache();
        return title->mainPageIds().size() == count;
    }

    bool addChapters(const QList<ChapterSpec> &chapters)
    {
        // The rows go straight into the default database connection, past the title object, which
        // learns of them only through readChapters() below. The pages must exist already, since
        // each chapter's page id is looked up by its order. At the first failed insert the earlier
        // rows stay, but the title does not reread them.
        QSqlQuery query(QSqlDatabase::database());
        for (const ChapterSpec &chapter : chapters) {
            query.prepare(QStringLiteral("insert into chapters (id, parent_id, desc, show_in_panel, right_part, "
                                         "page_id) values (?, ?, ?, ?, ?, ?);"));
            query.addBindValue(chapter.id);
            query.addBindValue(chapter.parentId > 0 ? QVariant(chapter.parentId) : QVariant(QVariant::Int));
            query.addBindValue(chapter.desc);
            query.addBindValue(chapter.showInPanel ? 1 : 0);
            query.addBindValue(chapter.rightPart ? 1 : 0);
            // 9999 lies beyond the ids that addMainPages() hands out, so such a chapter points at
            // no page.
            query.addBindValue(chapter.pageOrd > 0 ? title->pageIdByOrd(chapter.pageOrd) : 9999);
            if (!query.exec())
                return false;
        }
        title->readChapters();
        return true;
    }

    // Atlas on page 5, Brouk on the right half of page 5, Cesta on a page
    // the title does not have; Skrytá is hidden from the panel and holds
    // Podkapitola; Úvod and Kapitola 1 for the filter.
    bool addSampleChapters()
    {
        return addMainPages(8)
            && addChapters({{1, 0, QStringLiteral("root"), 1, false, false},
                            {2, 1, QStringLiteral("Atlas"), 5, true, false},
                            {3, 1, QStringLiteral("Brouk"), 5, true, true},
                            {4, 1, QStringLiteral("Cesta"), 0, true, false},
                            {5, 1, QStringLiteral("Skrytá"), 6, false, false},
                            {6, 5, QStringLiteral("Podkapitola"), 6, true, false},
                            {7, 1, QStringLiteral("Pole"), 7, true, false},
                            {8, 1, QStringLiteral("Úvod"), 2, true, false},
                            {9, 1, QStringLiteral("Kapitola 1"), 3, true, false}});
    }

    // The panel does not hand out its list, so it is looked for among the visible top-level
    // windows; null when none is shown.
    static vq::ShowChapList *shownChapterList()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *list = qobject_cast<vq::ShowChapList *>(widget); list && list->isVisible())
                return list;
        return nullptr;
    }

    // The panel's list, shown, exposed and laid out.
    vq::ShowChapList *openPanelList()
    {
        panel->on_chapListBtn_clicked();
        vq::ShowChapList *list = shownChapterList();
        if (!list || !QTest::qWaitForWindowExposed(list, vqtest::waitMs))
            return nullptr;
        // Clicks and screen reading use global coordinates, so a window still being placed or
        // resized would make them miss. Position, size and the name column's width all have to
        // hold still.
        const bool steady = vqtest::waitSteady([list] {
            const QRect r = globalRect(list->table());
            return QStringLiteral("%1,%2 %3x%4 %5")
                .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(list->table()->columnWidth(0));
        });
        return steady ? list : nullptr;
    }

    QLabel *nameLabel(vq::ShowChapList *list, int row)
    {
        return qobject_cast<QLabel *>(list->table()->indexWidget(list->table()->model()->index(row, 0)));
    }

    // Row of the first chapter with exactly this name, or -1; looking rows up by name keeps the
    // tests free of fixed row numbers.
    int rowOf(vq::ShowChapList *list, const QString &name)
    {
        for (int row = 0; row < list->chapterRows().size(); ++row)
            if (title->getChapterDesc(list->chapterRows().at(row).chapterId) == name)
                return row;
        return -1;
    }

    // The names column of the rows on the screen.
    QRect namesArea(vq::ShowChapList *list)
    {
        // Taking the viewport leaves out the header, and taking one column leaves out page numbers
        // and buttons, so only names are recognised.
        QTableView *table = list->table();
        return QRect(table->viewport()->mapToGlobal(QPoint(0, 0)),
                     QSize(table->columnWidth(0), table->viewport()->height()));
    }

    // True means only that the command ran, not that the widget has handled the click; callers
    // wait for the effect themselves.
    bool clickAt(QWidget *widget, const QPoint &local)
    {
        const QPoint at = widget->mapToGlobal(local);
        QString reason;
        // With --sync the pointer has arrived before the button is pressed; otherwise the click
        // could land at its old place.
        const bool ran = vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                         QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                                         QStringLiteral("1")},
                                        &reason);
        problem += reason;
        return ran;
    }

    QStringList listedNames(vq::ShowChapList *list)
    {
        QStringList names;
        for (const vq::ChapterRow &row : list->chapterRows())
            names << title->getChapterDesc(row.chapterId);
        return names;
    }

private slots:
    void initTestCase()
    {
        // A skip here skips every test of the class, as real X input cannot reach another platform
        // plugin.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        vq::MainWindow::instance();
    }

    void init()
    {
        problem.clear();
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
        vq::prefs.tabletToolsSize = 64;
        QVERIFY(openNewTitle(QStringLiteral("kapitoly"), 800, 600));
        showPage(QSize(800, 600));
        panel.reset(new vq::NavigPanel(nullptr, nullptr));
    }

    void cleanup()
    {
        // The panel is null if init() gave up before making it. The lists close first, while panel
        // and title both still exist.
        if (panel)
            panel->closeLists();
        panel.reset();
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
        vq::prefs.tabletToolsSize = 64;
        closeTitle();
    }

    // The chapter without a page first, then page 5's left and right half;
    // the hidden chapter is not there, its child is, one level in.
    void panelListShowsChaptersInOrder()
    {
        QVERIFY(addSampleChapters());
        vq::ShowChapList *list = openPanelList();
        QVERIFY(list);
        // By page the order is none, 2, 3, 5 left, 5 right, 6, 7; the root and Skrytá are absent.
        QCOMPARE(listedNames(list),
                 QStringList({"Cesta", "Úvod", "Kapitola 1", "Atlas", "Brouk", "Podkapitola", "Pole"}));
        QString read;
        const QStringList order{QStringLiteral("Cesta"), QStringLiteral("Atlas"), QStringLiteral("Brouk")};
        QVERIFY2(vqtest::waitForScreenText(namesArea(list), order + QStringList{QStringLiteral("Podkapitola")},
                                           &read),
                 qPrintable(read));
        const QString plain = vqtest::ocrPlain(read);
        int at = -1;
        for (const QString &name : order) {
            // Each search begins after the previous hit. A missing name gives -1, which is never
            // greater than at, so it fails as well, even for the first name.
            const int next = plain.indexOf(vqtest::ocrPlain(name), at + 1);
            QVERIFY2(next > at, qPrintable(name + QStringLiteral(" out of order in: ") + read));
            at = next;
        }
        // Absence is checked only after the names around it have been read, so an unpainted list
        // cannot pass.
        QVERIFY2(!plain.contains(vqtest::ocrPlain(QStringLiteral("Skryta"))), qPrintable(read));

        // Depth 1 is drawn 4 pixels further in than depth 0: 7 against 3.
        QLabel *sub = nameLabel(list, rowOf(list, QStringLiteral("Podkapitola")));
        QLabel *top = nameLabel(list, rowOf(list, QStringLiteral("Pole")));
        QVERIFY(sub && top);
        QCOMPARE(sub->contentsMargins().left(), 7);
        QCOMPARE(top->contentsMargins().left(), 3);
        const int subInk = firstInkColumn(sub);
        const int topInk = firstInkColumn(top);
        QVERIFY2(subInk >= 7 && topInk >= 3, qPrintable(QStringLiteral("%1 %2").arg(subInk).arg(topInk)));
        // Both names begin with the same letter, so the gap between margin and first ink is the
        // same in each and cancels out, leaving 7 - 3 = 4.
        QCOMPARE(subInk - topInk, 4);

        // The chapter without a page cannot be shown: its button is off and
        // a click on it leaves the list and the page as they are.
        const int before = title->activePageId();
        auto *button = qobject_cast<QPushButton *>(
            list->table()->indexWidget(list->table()->model()->index(rowOf(list, QStringLiteral("Cesta")), 2)));
        QVERIFY(button && !button->isEnabled());
        QVERIFY(clickAt(button, button->rect().center()));
        QVERIFY(list->isVisible());
        QCOMPARE(title->activePageId(), before);
    }

    void filterTypedAndApplied()
    {
        QVERIFY(addSampleChapters());
        vq::ShowChapList *list = openPanelList();
        QVERIFY(list);
        QLineEdit *filter = list->filterEdit();
        QVERIFY(clickAt(filter, filter->rect().center()));
        // Typed keys go to whatever has the focus, so the click must have taken effect first.
        VQ_WAIT_VERIFY(filter->hasFocus(), problem);
        QString reason;
        QVERIFY2(vqtest::runXdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                                 QStringLiteral("kap")},
                                &reason),
                 qPrintable(reason));
        // All three letters must have arrived before the button applies the filter.
        VQ_WAIT_COMPARE(filter->text(), QStringLiteral("kap"));
        QVERIFY(clickAt(list->filterButton(), list->filterButton()->rect().center()));
        // The match ignores case and may lie inside a name, as in Podkapitola; the rows keep their
        // page order, 3 before 6.
        VQ_WAIT_COMPARE(listedNames(list), QStringList({"Kapitola 1", "Podkapitola"}));
        QString read;
        QVERIFY2(vqtest::waitForScreenText(namesArea(list), {QStringLiteral("Kapitola 1")}, &read),
                 qPrintable(read));
        QVERIFY2(!vqtest::ocrPlain(read).contains(vqtest::ocrPlain(QStringLiteral("Úvod"))), qPrintable(read));
    }

    void clickOnNameShowsPageAndCloses()
    {
        QVERIFY(addSampleChapters());
        vq::ShowChapList *list = openPanelList();
        QVERIFY(list);
        QTableView *table = list->table();
        // visualRect() is in viewport coordinates, hence the click through the viewport and not
        // the table, whose origin lies above the header.
        const QRect cell = table->visualRect(table->model()->index(rowOf(list, QStringLiteral("Brouk")), 0));
        QVERIFY(clickAt(table->viewport(), cell.center()));
        VQ_WAIT_VERIFY(!list->isVisible(), problem);
        // Read once without waiting, so the page must have changed by the time the list is hidden.
        QCOMPARE(title->activePageId(), title->pageIdByOrd(5));
    }

    void touchSizesWithLargeTools()
    {
        QVERIFY(addSampleChapters());
        // Both preferences are set before the list is built; cleanup() restores them even when a
        // check fails.
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
        vq::prefs.tabletToolsSize = 128;
        // In the touch interface the panel runs its list in the touch frame;
        // shown here on its own.
        vq::ShowChapList list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list, vqtest::waitMs));
        QTableView *table = list.table();
        VQ_WAIT_COMPARE(table->rowHeight(0), 90);
        // On the screen too: the fourth row begins 90 pixels below the third.
        QCOMPARE(table->rowViewportPosition(3) - table->rowViewportPosition(2), 90);
        QCOMPARE(list.filterEdit()->font().pointSize(), 18);
        QCOMPARE(list.filterEdit()->height(), 80);
        QString read;
        // Atlas is row 3 and begins 270 pixels down, so finding it also shows that the viewport
        // reaches that far.
        QVERIFY2(vqtest::waitForScreenText(namesArea(&list), {QStringLiteral("Cesta"), QStringLiteral("Atlas")},
                                           &read),
                 qPrintable(read));
    }
};

QTEST_MAIN(TestChapterListXvfb)
#include "tst_chapterlist_xvfb.moc"
