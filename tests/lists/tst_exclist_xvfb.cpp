// The exercise list on a real display, opened from the navigation panel over
// a title of 120 exercise rows: the pager read by OCR, the filters, sorting
// through the header strip, check boxes read back with sqlite3, the row
// actions, column fitting and the touch form.

#include "ExerciseTitle.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "ScreenText.h"
#include "TextFit.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "lists/ItemMarking.h"
#include "lists/ShowExcList.h"
#include "lists/ShowExcListButton.h"
#include "lists/ShowExcListChBox.h"
#include "lists/ShowExcListData.h"
#include "lists/ShowExcListTVH.h"
#include "lists/ShowMediaListTV.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsItem>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// The OCR helper is given a rectangle of the screen, so the widget's own corner (0, 0) is mapped
// to global coordinates. widget->geometry() would not do, since for a child widget it is relative
// to the parent.
QRect excXvfbGlobalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Counts the yellow pixels in a rendering of the widget, the tint a filter box takes while it
// narrows the list. Callers compare the count with 0 or with 50, so neither the exact shade nor
// the size of the box matters much.
int excXvfbYellowPixels(QWidget *widget)
{
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Bright red and green with clearly less blue make a yellow: (255, 255, 150) has a
            // difference of 105 and counts, while white and light grey have a difference near 0
            // and do not.
            if (c.red() > 200 && c.green() > 200 && c.red() - c.blue() > 60)
                ++count;
        }
    return count;
}

// Looks the item up afresh in the scene of the page shown. Null means either that there is no
// scene or that the item is not on the page. Tests call this again after a change instead of
// keeping the pointer, because the page may have dropped the graphics item by then.
QGraphicsItem *excXvfbSceneItem(int itemId)
{
    vq::FreeHandScene *scene = vq::shownpage::scene();
    if (!scene)
        return nullptr;
    for (QGraphicsItem *item : scene->items())
        if (vq::itemIdOf(item) == itemId)
            return item;
    return nullptr;
}

} // namespace

// The slots share one window, one title file and one list, and QtTest runs them in the order of
// their declaration. A slot that filters, checks, logs in or closes something therefore puts it
// back at its end, as the next one starts from the state it finds.
class TestExcListXvfb : public QObject
{
    Q_OBJECT

    QTemporaryDir sandbox;
    QString titlePath;
    vq::MainWindow *window = nullptr;
    // Filled by writeExerciseTitle() in initTestCase(); filters() and runExerciseLinks() compare
    // item ids with it.
    vqtest::ExerciseTitleIds ids;
    // A QPointer turns null by itself when the list is destroyed. headerTextsWhole() relies on
    // that to see that closeLists() really got rid of the list, and openList() points it at the
    // next one.
    QPointer<vq::ShowExcList> list;

    QPushButton *button(const char *name) const { return list->findChild<QPushButton *>(QLatin1String(name)); }
    QLabel *pagerLabel() const { return list->findChild<QLabel *>(QStringLiteral("pgLabel")); }

    // Calls the slot of the panel's button directly and then takes over the pointer the panel
    // holds. Tests that close the list call this again, so that the slots after them find a
    // visible list.
    void openList()
    {
        window->navigPanelObj->on_excListBtn_clicked();
        list = window->navigPanelObj->excList;
        QVERIFY(list);
        VQ_WAIT_VERIFY(list->isVisible() && QTest::qWaitForWindowExposed(list), QStringLiteral("list hidden"));
    }

    void chooseType(const QString &text)
    {
        // findText() compares the whole text by default, so the leading spaces of an indented
        // entry such as "  Počty" belong to the argument. An entry that is not there gives -1, and
        // the message then names it.
        const int index = list->typeFilter->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        list->typeFilter->setCurrentIndex(index);
    }

    // The middle of a title cell in the header strip, whose row 1 holds the titles. The point is
    // in viewport coordinates, so clicks at it go to header->viewport() and not to the header
    // itself. A column that starts at x = 200 and is 80 wide gives x = 240.
    QPoint titleCentre(int headerColumn) const
    {
        vq::ShowExcListTVH *header = list->header;
        return QPoint(header->columnViewportPosition(headerColumn) + header->columnWidth(headerColumn) / 2,
                      header->rowViewportPosition(1) + header->rowHeight(1) / 2);
    }

    // Finds a row on the page of the list now shown. The result is a display row from 0 to
    // pageRows - 1, the index for checkBoxes, actionButtons and deleteButtons, and not an index
    // into sortedRows; -1 means no match.
    int displayRowOf(const std::function<bool(const vq::ShowExcListData *)> &wanted) const
    {
        // Past the end of a short page rowData() is null, so it is tested before the predicate,
        // which dereferences the row. Rows that a deletion has hidden are still present as data
        // and are left out through isShown().
        for (int r = 0; r < vq::ShowExcList::pageRows; ++r)
            if (const vq::ShowExcListData *row = list->rowData(r))
                if (wanted(row) && row->isShown())
                    return r;
        return -1;
    }

    // Saves the title first, because sqlite3 opens the file on its own and a second connection
    // sees only what has been committed. The output ends in a newline, which is trimmed so that
    // callers can compare plain values.
    QString sql(const QString &statement)
    {
        QAction *save = window->formAction("actionSave");
        if (save) {
            // trigger() does nothing on a disabled action, so the action is enabled whatever state
            // the window has given it.
            save->setEnabled(true);
            save->trigger();
        }
        return vqtest::sqliteCli(titlePath, statement).out.trimmed();
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagerByOcr();
    void smallPagers();
    void filters();
    void sorting();
    void checkBoxes();
    void activePageItemVanishes();
    void columns();
    void rowActions();
    void deleteAndUndo();
    void runExerciseLinks();
    void touchForm();
    void headerTextsWhole_data();
    void headerTextsWhole();
};

// Builds the title with its 120 rows, opens it in the main window as user "ucitel" and shows the
// list. The slots that follow take their row counts from this title.
void TestExcListXvfb::initTestCase()
{
    QVERIFY(sandbox.isValid());
    const QString folder = sandbox.filePath(QStringLiteral("cviceni"));
    QVERIFY(QDir().mkpath(folder));
    titlePath = folder + QStringLiteral("/cviceni.vq");
    QVERIFY(vqtest::writeExerciseTitle(titlePath, 120, true, &ids));
    // The preference is set before the window and the list are made, because the list takes other
    // sizes in its touch form, as touchForm() shows.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    vq::setCurrentUser(vq::UserCredentials());
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A copy is handed over, so titlePath stays the path that sql() reads even if the call changes
    // its argument.
    QString path = titlePath;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true) && vq::openTitle);
    // The scene has to hold the active page before the list is used, since later tests look up
    // graphics items on it.
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == vq::openTitle->activePageId(),
                   QStringLiteral("page not shown"));
    openList();
}

void TestExcListXvfb::cleanupTestCase()
{
    // QtTest stops the test slots when initTestCase() fails, and the window may then still be
    // null.
    if (window && window->navigPanelObj)
        window->navigPanelObj->closeLists();
}

// Reads the pager from the screen instead of from the label's text, so a label that is cut off or
// covered fails here. At 50 rows a page the 120 rows make the pages 1-50, 51-100 and 101-120.
void TestExcListXvfb::pagerByOcr()
{
    QCOMPARE(list->sortedRows.size(), 120);
    QTest::mouseClick(button("pgLL"), Qt::LeftButton);
    // The label's place on the screen as one string, for waitSteady(). The label may move or grow
    // when its text changes, and a rectangle taken too early could cut off part of the text before
    // it is read.
    const auto labelPlace = [this]() {
        const QRect r = excXvfbGlobalRect(pagerLabel());
        return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY(vqtest::waitSteady(labelPlace));
    // Receives the text that was recognised, so that a failure reports what stood there instead.
    QString read;
    QVERIFY2(vqtest::waitForScreenText(excXvfbGlobalRect(pagerLabel()), {QStringLiteral("Zobrazeno 1-50 ze 120")},
                                       &read),
             qPrintable(read));
    QTest::mouseClick(button("pgRR"), Qt::LeftButton);
    QVERIFY(vqtest::waitSteady(labelPlace));
    QVERIFY2(vqtest::waitForScreenText(excXvfbGlobalRect(pagerLabel()),
                                       {QStringLiteral("Zobrazeno 101-120 ze 120")}, &read),
             qPrintable(read));
    // On the last page the two forward buttons are off and the two backward ones stay on.
    QVERIFY(!button("pgR")->isEnabled() && !button("pgRR")->isEnabled());
    QVERIFY(button("pgL")->isEnabled() && button("pgLL")->isEnabled());
    // Twenty rows on the last page, the other display rows hidden.
    QVERIFY(list->rowData(19) && !list->rowData(20));
    QVERIFY(!list->table->isRowHidden(19) && list->table->isRowHidden(20));
}

void TestExcListXvfb::smallPagers()
{
    // A name that only some pages have gives short lists on the same title.
    const struct {
        const char *name;
        const char *label;
    } cases[] = {{"Psaní 11", "Zobrazeno 1-2 ze 2"}, {"zzz", ""}};
    for (const auto &entry : cases) {
        list->nameFilter->setText(QString::fromUtf8(entry.name));
        QTest::mouseClick(list->searchButton, Qt::LeftButton);
        // Waits for the label because the search is queued by the click and has not run yet when
        // mouseClick() returns.
        VQ_WAIT_COMPARE(pagerLabel()->text(), QString::fromUtf8(entry.label));
    }
    // The loop above ended with "zzz", which matches nothing, and a list without rows has no page
    // to go to in either direction. The order of the cases matters for this check.
    for (const char *name : {"pgLL", "pgL", "pgR", "pgRR"})
        QVERIFY2(!button(name)->isEnabled(), name);
    // The empty name brings back the 120 rows that the following slots count on.
    list->nameFilter->clear();
    QTest::mouseClick(list->searchButton, Qt::LeftButton);
    VQ_WAIT_COMPARE(list->sortedRows.size(), 120);
}

void TestExcListXvfb::filters()
{
    // The plain box has no yellow pixel at all. This baseline is what gives the test for more than
    // 50 pixels below its meaning.
    QCOMPARE(excXvfbYellowPixels(list->typeFilter), 0);
    chooseType(QStringLiteral("Stránková cvičení"));
    // The loop after this would pass over an empty list without checking anything. Unlike the name
    // filter, the type filter acts at once, so nothing is waited for.
    QVERIFY(!list->rows.isEmpty());
    for (const vq::ShowExcListData *row : qAsConst(list->rows))
        QVERIFY(row->excPageId != -1);
    QVERIFY(excXvfbYellowPixels(list->typeFilter) > 50);

    chooseType(QStringLiteral("  Počty"));
    // The multiples of 3 from 3 to 117 number 117 / 3 = 39.
    QCOMPARE(list->rows.size(), 39);   // n % 3 == 0 up to 117
    for (const vq::ShowExcListData *row : qAsConst(list->rows))
        QCOMPARE(row->typeDisplay(), QStringLiteral("Počty"));

    chooseType(QStringLiteral("Doplňování"));
    QStringList kinds;
    for (const vq::ShowExcListData *row : qAsConst(list->rows))
        kinds << QString::number(row->excItemId);
    // The rows come in the list's sort order, which is not the point here. Both sides are sorted
    // as text, so it does not matter that text order can differ from the order of the numbers.
    kinds.sort();
    QStringList expected{QString::number(ids.tmpl2Web), QString::number(ids.tmpl2Link)};
    expected.sort();
    QCOMPARE(kinds, expected);

    chooseType(QStringLiteral("Vše"));
    QCOMPARE(excXvfbYellowPixels(list->typeFilter), 0);
    // The box is filled again first, so that anonymousIndex fits its present entries.
    list->refillAuthorFilter();
    list->authorFilter->setCurrentIndex(list->anonymousIndex);
    QVERIFY(excXvfbYellowPixels(list->authorFilter) > 50);
    // The expected number is counted in the file itself, as the sum of exercise pages, web items
    // on page 101 and links below swf/, each without a creator. sqliteCli() is called without the
    // save that sql() does, since no test has changed the title so far.
    const QString anonymous = vqtest::sqliteCli(titlePath,
        QStringLiteral("select (select count(*) from pages p where p.exc = 1 and p.created_by is null and p.id "
                       "<= 217 and p.id <> 101) + (select count(*) from items where type = 'web' and pg_id = 101 "
                       "and created_by is null) + (select count(*) from items where type = 'link' and src like "
                       "'swf/%' and created_by is null);")).out.trimmed();
    QCOMPARE(QString::number(list->rows.size()), anonymous);
    for (const vq::ShowExcListData *row : qAsConst(list->rows))
        QVERIFY(row->excCreatedBy.isEmpty());
    list->authorFilter->setCurrentIndex(0);
    VQ_WAIT_COMPARE(list->sortedRows.size(), 120);
}

void TestExcListXvfb::sorting()
{
    vq::ShowExcListTVH *header = list->header;
    // The start order. The click on strip column 13 further down has to lead back to this same
    // value.
    QCOMPARE(header->sortKey, 0x501243);
    // Rows without a chapter (the jumps on pages 1 and 2, the links) come last.
    bool chapterless = false;
    // One pass is enough: after the first row without a chapter the flag stays set, and a later
    // row with a chapter fails.
    for (const vq::ShowExcListData *row : qAsConst(list->sortedRows)) {
        if (row->chapterId() == -1)
            chapterless = true;
        else
            QVERIFY2(!chapterless, "a row with a chapter after one without");
    }
    // Without a single row lacking a chapter the loop above would have proved nothing.
    QVERIFY(chapterless);

    // Beside the centred title text nothing sorts.
    const int typeColumn = 9;
    // Three pixels inside the left edge of the column is still the title cell, but left of its
    // centred text. The height is that of the text, so only the horizontal place differs from the
    // click that does sort.
    const QPoint beside(header->columnViewportPosition(typeColumn) + 3, titleCentre(typeColumn).y());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    QCOMPARE(header->sortKey, 0x501243);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, titleCentre(typeColumn));
    QCOMPARE(header->sortKey, 0x501432);
    QCOMPARE(list->first, 0);
    // Comparing neighbours is enough to prove the whole order. Equal types are allowed, hence <=
    // 0.
    for (int i = 1; i < list->sortedRows.size(); ++i)
        QVERIFY(QString::localeAwareCompare(list->sortedRows.at(i - 1)->typeDisplay(),
                                            list->sortedRows.at(i)->typeDisplay()) <= 0);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, titleCentre(13));
    QCOMPARE(header->sortKey, 0x501243);
    for (int i = 1; i < list->sortedRows.size(); ++i) {
        const vq::ShowExcListData *a = list->sortedRows.at(i - 1);
        const vq::ShowExcListData *b = list->sortedRows.at(i);
        // Page order is asked for only inside one chapter; two neighbours from different chapters
        // are skipped.
        if (a->chapterId() == b->chapterId())
            QVERIFY(vq::openTitle->comparePages(a->pgId, b->pgId) <= 0);
    }
}

// A plain click changes one box and makes its row the anchor; a click with Shift carries the new
// state to the rows between the anchor and the clicked one. Seven rows are watched, so that the
// row just after the range shows whether it ends where it should.
void TestExcListXvfb::checkBoxes()
{
    QTest::mouseClick(button("pgLL"), Qt::LeftButton);
    // The check boxes are a detail column.
    QTest::mouseClick(button("butMoreColumns"), Qt::LeftButton);
    QVERIFY(!list->detailsHidden);
    QList<int> items;
    for (int r = 0; r < 7; ++r) {
        QVERIFY(list->rowData(r));
        // The ids are noted before the clicks, so the values read from the file belong to the rows
        // as they were at the start.
        items << list->rowData(r)->itemId;
        QVERIFY(list->checkBoxes[r]->isChecked());
    }
    vq::ShowExcListChBox *firstBox = list->checkBoxes[0];
    QTest::mouseClick(firstBox, Qt::LeftButton, Qt::NoModifier, firstBox->rect().center());
    vq::ShowExcListChBox *sixthBox = list->checkBoxes[5];
    // Row 0 was just switched off and is the anchor. Shift on row 5 takes rows 0 to 5 along, and
    // row 6 has to stay checked.
    QTest::mouseClick(sixthBox, Qt::LeftButton, Qt::ShiftModifier, sixthBox->rect().center());
    for (int r = 0; r < 7; ++r)
        QCOMPARE(list->checkBoxes[r]->isChecked(), r == 6);
    QStringList hidden;
    for (int r = 0; r < 7; ++r)
        hidden << sql(QStringLiteral("select hidden from items where id = %1;").arg(items.at(r)));
    // The column stores the opposite of the box: unchecked rows have hidden = 1, and the untouched
    // seventh has 0.
    QCOMPARE(hidden, QStringList({"1", "1", "1", "1", "1", "1", "0"}));
    // Shown again, one by one.
    for (int r = 0; r < 6; ++r) {
        vq::ShowExcListChBox *box = list->checkBoxes[r];
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    }
    QCOMPARE(sql(QStringLiteral("select count(*) from items where hidden = 1;")), QStringLiteral("0"));

    const auto click = [this](int r, Qt::KeyboardModifiers modifiers) {
        vq::ShowExcListChBox *box = list->checkBoxes[r];
        QTest::mouseClick(box, Qt::LeftButton, modifiers, box->rect().center());
    };
    // The seven boxes as one string, so a failed comparison shows the whole pattern at once. With
    // just row 3 off it is "1110111".
    const auto states = [this]() {
        QString text;
        for (int r = 0; r < 7; ++r)
            text += list->checkBoxes[r]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    };
    // Paging drops the anchor: Shift alone changes the clicked row only.
    QTest::mouseClick(button("pgRR"), Qt::LeftButton);
    QTest::mouseClick(button("pgLL"), Qt::LeftButton);
    click(3, Qt::ShiftModifier);
    QCOMPARE(states(), QStringLiteral("1110111"));
    click(3, Qt::NoModifier);
    // An anchor whose box has the other state: the clicked row only.
    click(1, Qt::NoModifier);
    // Two clicks leave row 1 checked and make it the anchor. Shift on row 4 switches that box off,
    // a state row 1 does not have, so rows 2 and 3 in between stay as they are.
    click(1, Qt::NoModifier);
    click(4, Qt::ShiftModifier);
    QCOMPARE(states(), QStringLiteral("1111011"));
    click(4, Qt::NoModifier);
    QCOMPARE(states(), QStringLiteral("1111111"));
}

void TestExcListXvfb::activePageItemVanishes()
{
    const int active = vq::openTitle->activePageId();
    // The jumps on the first pages have no chapter and are sorted to the end, so the active page's
    // rows are found on the last page of the list.
    QTest::mouseClick(button("pgRR"), Qt::LeftButton);
    const int r = displayRowOf([active](const vq::ShowExcListData *row) { return row->pgId == active; });
    QVERIFY(r >= 0);
    const int itemId = list->rowData(r)->itemId;
    QGraphicsItem *item = excXvfbSceneItem(itemId);
    QVERIFY(item && item->isVisible());
    vq::VarnelView *view = window->view();
    // The item's rectangle in view pixels, cut to what the viewport shows. An empty area would
    // make the picture comparisons below meaningless, so it is ruled out first.
    const QRect area = view->mapFromScene(item->sceneBoundingRect()).boundingRect().intersected(view->viewport()->rect());
    QVERIFY(!area.isEmpty());
    const QImage before = view->viewport()->grab(area).toImage();
    vq::ShowExcListChBox *box = list->checkBoxes[r];
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    VQ_WAIT_VERIFY(view->viewport()->grab(area).toImage() != before, QStringLiteral("the item still shows"));
    // Hiding may take the graphics item out of the scene or leave it there invisible; both pass.
    // It is looked up again because the earlier pointer may no longer be valid.
    QVERIFY(!excXvfbSceneItem(itemId) || !excXvfbSceneItem(itemId)->isVisible());
    const QImage hidden = view->viewport()->grab(area).toImage();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    VQ_WAIT_VERIFY(view->viewport()->grab(area).toImage() != hidden, QStringLiteral("the item does not show again"));
    QVERIFY(excXvfbSceneItem(itemId) && excXvfbSceneItem(itemId)->isVisible());
}

void TestExcListXvfb::columns()
{
    vq::ShowMediaListTV *table = list->table;
    // The first show filled the screen's available height.
    const QScreen *screen = list->windowHandle()->screen();
    QCOMPARE(list->frameGeometry().height(), screen->availableGeometry().height());

    // The details toggle columns 0, 1, 2, 9, 10, 11 and their strip columns.
    auto *details = button("butMoreColumns");
    // The slots before this one may leave the details open, so they are closed first and the
    // toggling below starts from a known state.
    if (!list->detailsHidden)
        QTest::mouseClick(details, Qt::LeftButton);
    QCOMPARE(details->text(), QStringLiteral("Podrobnosti"));
    // Table column c has the strip columns 2c + 1 and 2c + 2, so column 9 goes with 19 and 20. If
    // one of them stayed visible, the titles would no longer stand above their columns.
    for (int column : {0, 1, 2, 9, 10, 11})
        QVERIFY(table->isColumnHidden(column) && list->header->isColumnHidden(2 * column + 1)
                && list->header->isColumnHidden(2 * column + 2));
    QTest::mouseClick(details, Qt::LeftButton);
    QCOMPARE(details->text(), QStringLiteral("Skrýt podrobnosti"));
    for (int column : {0, 1, 2, 9, 10, 11})
        QVERIFY(!table->isColumnHidden(column) && !list->header->isColumnHidden(2 * column + 1)
                && !list->header->isColumnHidden(2 * column + 2));
    // The details end up hidden here; rowActions() begins by toggling them once.
    QTest::mouseClick(details, Qt::LeftButton);
    QVERIFY(table->isColumnHidden(0));

    // A drag on the border after Typ (strip column 10) far to the left stops at 16.
    vq::ShowExcListTVH *header = list->header;
    const int border = header->columnViewportPosition(10);
    const int y = titleCentre(9).y();
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border, y));
    // The event is built by hand so that it carries the held left button, which tells a drag from
    // a mere hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(border - 2000, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border - 2000, y));
    // Strip column 9 is the title part of table column 4 (2 * 4 + 1). Its lowest width is one
    // pixel less than that of the table column.
    QCOMPARE(table->columnWidth(4), 16);
    QCOMPARE(header->columnWidth(9), 15);
    QVERIFY(table->columnsExplicitlyResized);

    const QVector<int> widths{table->columnWidth(3), table->columnWidth(4), table->columnWidth(5),
                              table->columnWidth(7)};
    list->resize(list->width(), list->height() - 60);
    // The window gives up 60 pixels and the test asks for more than 40, which leaves some play for
    // the window manager.
    VQ_WAIT_VERIFY(list->height() < screen->availableGeometry().height() - 40, QString::number(list->height()));
    QCOMPARE(QVector<int>({table->columnWidth(3), table->columnWidth(4), table->columnWidth(5),
                           table->columnWidth(7)}),
             widths);
    // A change of height alone kept the dragged widths. A change of width drops them and fits the
    // columns anew, so column 4 has to grow beyond 16 again.
    list->resize(list->width() - 100, list->height());
    VQ_WAIT_VERIFY(!table->columnsExplicitlyResized && table->columnWidth(4) > 16,
                   QString::number(table->columnWidth(4)));
}

void TestExcListXvfb::rowActions()
{
    QTest::mouseClick(button("pgLL"), Qt::LeftButton);
    // "Označit" goes to the jump's page and frames it there.
    QTest::mouseClick(button("butMoreColumns"), Qt::LeftButton);
    int r = displayRowOf([](const vq::ShowExcListData *row) { return row->excPageId != -1; });
    QVERIFY(r >= 0);
    const int jumpId = list->rowData(r)->itemId;
    const int jumpPage = list->rowData(r)->pgId;
    QTest::mouseClick(list->actionButtons[r][1], Qt::LeftButton);
    VQ_WAIT_COMPARE(vq::openTitle->activePageId(), jumpPage);
    // The list remembers the marked item, and the item itself is raised to z value 1000, above its
    // neighbours on the page.
    QCOMPARE(list->markedItemId, jumpId);
    QGraphicsItem *marked = excXvfbSceneItem(jumpId);
    QVERIFY(marked);
    QCOMPARE(marked->zValue(), 1000.0);

    // "Spustit" on a page row shows the exercise page and closes the list.
    r = displayRowOf([](const vq::ShowExcListData *row) { return row->excPageId != -1; });
    // The page id is read before the click, because running the exercise closes the list.
    const int exercisePage = list->rowData(r)->excPageId;
    QTest::mouseClick(list->actionButtons[r][0], Qt::LeftButton);
    VQ_WAIT_COMPARE(vq::openTitle->activePageId(), exercisePage);
    VQ_WAIT_VERIFY(!list->isVisible(), QStringLiteral("the list stays open"));
    // The run has left another page active and the list closed; both are put back for the next
    // slot.
    QVERIFY(window->gotoPage(1));
    openList();
}

void TestExcListXvfb::deleteAndUndo()
{
    QTest::mouseClick(button("pgLL"), Qt::LeftButton);
    if (list->detailsHidden)
        QTest::mouseClick(button("butMoreColumns"), Qt::LeftButton);
    // Another user's jump: the button is off, and the title refuses the
    // delete itself, so that no row changes.
    window->setCurrentUserLogin(QStringLiteral("jiny"));
    // The lists follow the user change in queued steps.
    QCoreApplication::sendPostedEvents();
    QTest::mouseClick(button("pgRR"), Qt::LeftButton);
    int r = displayRowOf([](const vq::ShowExcListData *row) { return row->itemCreatedBy == QLatin1String("ucitel"); });
    QVERIFY(r >= 0);
    QVERIFY(!list->deleteButtons[r]->isEnabled());
    int refused = list->rowData(r)->itemId;
    {
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        // A disabled button swallows mouse clicks, so the slot is called directly. The question
        // still comes up and is answered with Yes, which leaves the refusal to the title. The
        // answer has to be queued beforehand, as the call does not return while the dialog is
        // open.
        list->rowButtonClicked(r, 0);
        QVERIFY(answers.sawText(QStringLiteral("Opravdu smazat?")));
    }
    QVERIFY(!list->table->isRowHidden(r) && list->rowData(r)->isShown());
    QCOMPARE(sql(QStringLiteral("select count(*) from items where id = %1;").arg(refused)), QStringLiteral("1"));
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    QCoreApplication::sendPostedEvents();
    QTest::mouseClick(button("pgLL"), Qt::LeftButton);

    // Yes removes the row and the item.
    r = displayRowOf([](const vq::ShowExcListData *row) {
        // A jump without a creator may be deleted by the user logged in, unlike one of somebody
        // else.
        return row->excPageId != -1 && row->itemCreatedBy.isEmpty();
    });
    QVERIFY(r >= 0);
    const int itemId = list->rowData(r)->itemId;
    QVERIFY(list->deleteButtons[r]->isEnabled());
    {
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        QTest::mouseClick(list->deleteButtons[r], Qt::LeftButton);
        QCOMPARE(answers.last().title, QStringLiteral("Smazání"));
        QCOMPARE(answers.last().text, QStringLiteral("Opravdu smazat?"));
    }
    QVERIFY(list->table->isRowHidden(r));
    // A deleted row is hidden and not taken out, so the number of rows stays at 120 and the paging
    // does not shift.
    QCOMPARE(list->sortedRows.size(), 120);

    // Undo and redo elsewhere show and hide the row without a reload.
    const vq::ShowExcListData *row = list->rowData(r);
    vq::openTitle->undo(false);
    VQ_WAIT_VERIFY(!list->table->isRowHidden(r), QStringLiteral("row hidden after undo"));
    // The same pointer as before the undo proves that the row was shown again and not loaded anew.
    QCOMPARE(list->rowData(r), row);
    vq::openTitle->redo();
    VQ_WAIT_VERIFY(list->table->isRowHidden(r), QStringLiteral("row shown after redo"));
    QCOMPARE(list->rowData(r), row);
    QCOMPARE(sql(QStringLiteral("select count(*) from items where id = %1;").arg(itemId)), QStringLiteral("0"));

    // A jump on the page shown leaves the page as well.
    const int active = vq::openTitle->activePageId();
    QTest::mouseClick(button("pgRR"), Qt::LeftButton);
    r = displayRowOf([active](const vq::ShowExcListData *each) { return each->pgId == active; });
    QVERIFY(r >= 0);
    const int shownJump = list->rowData(r)->itemId;
    QVERIFY(excXvfbSceneItem(shownJump));
    {
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        QTest::mouseClick(list->deleteButtons[r], Qt::LeftButton);
    }
    QVERIFY(list->table->isRowHidden(r));
    VQ_WAIT_VERIFY(!excXvfbSceneItem(shownJump), QStringLiteral("the jump is still on the page"));
}

// "Spustit" on an exercise link shows its page in the program's browser and
// keeps the list open; a link whose path leaves the title opens nothing.
void TestExcListXvfb::runExerciseLinks()
{
    // From swf/ the path climbs two levels: the first ".." reaches the title's folder and the
    // second leaves it. The id that comes back is compared with excItemId below.
    const int outside = vqtest::execSql(
        QStringLiteral("insert into items(pg_id, type, left, top, width, height, src, name, layer, created_by) "
                       "values(2, 'link', 600, 40, 60, 30, 'swf/../../outside/tmpl2.html', 'Mimo', 1, 'ucitel');"));
    QVERIFY(outside > 0);
    const struct {
        const char *name;
        int excItemId;
        bool browser;
    } cases[] = {{"Mimo", outside, false}, {"Doplň", ids.tmpl2Link, true}};
    for (const auto &entry : cases) {
        list->nameFilter->setText(QString::fromUtf8(entry.name));
        QTest::mouseClick(list->searchButton, Qt::LeftButton);
        // The search runs queued, after the click.
        VQ_WAIT_VERIFY(list->rowData(0) && list->rowData(0)->excItemId == entry.excItemId,
                       QString::number(list->sortedRows.size()));
        QCOMPARE(list->sortedRows.size(), 1);
        vqtest::ModalAnswerer answers;
        QStringList shown;
        // Notes which dialog came up and rejects it, so the modal browser ends and mouseClick()
        // returns. For the link that leads outside nothing is noted and the count stays 0.
        answers.pushDialog([&shown](QWidget *dialog) {
            shown << QLatin1String(dialog->metaObject()->className());
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(list->actionButtons[0][0], Qt::LeftButton);
        QCOMPARE(shown.size(), entry.browser ? 1 : 0);
        QVERIFY(list->isVisible());
    }
    list->nameFilter->clear();
    QTest::mouseClick(list->searchButton, Qt::LeftButton);
}

void TestExcListXvfb::touchForm()
{
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    vq::prefs.tabletToolsSize = 64;
    // A list of its own, made after the preferences are set, because the shared one was built in
    // the desktop form. It is not shown; the sizes are there once the rows are loaded.
    vq::ShowExcList touchList;
    touchList.loadRows(false);
    QCOMPARE(touchList.table->rowHeight(0), 38);
    QCOMPARE(touchList.header->height(), 89);
    QCOMPARE(touchList.header->rowHeight(0), 44);
    // headerTextsWhole() opens its lists afterwards and expects the desktop form.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
}

void TestExcListXvfb::headerTextsWhole_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("default font") << 1.0;
    QTest::newRow("font 1.5x") << 1.5;
}

// The list as the navigation panel opens it: the column titles ("Strana"
// among them), the filters above them ("Vše") and the buttons show whole,
// with the program's font as it comes and half as large again.
void TestExcListXvfb::headerTextsWhole()
{
    QFETCH(double, scale);
    window->navigPanelObj->closeLists();
    // The pointer is null only if the list was destroyed, so openList() below has to build a new
    // one with the scaled font.
    QVERIFY(!list);
    {
        // The scaled font holds until the end of this block. The list is closed inside it, and the
        // one opened after the block is built with the usual font again.
        const vqtest::ScaledAppFont font(scale);
        openList();
        QString seen;
        vqtest::waitSteady(
            [this]() -> QString {
                // The empty strip right of the titles runs past the view as
                // it is made to.
                QStringList cells = vqtest::clippedCells(list->header).split(QStringLiteral("; "), Qt::SkipEmptyParts);
                cells.erase(std::remove_if(cells.begin(), cells.end(),
                                           [](const QString &cell) {
                                               // The space after the number makes the match cover
                                               // the whole column number and not just its
                                               // beginning.
                                               return cell.contains(QLatin1String("column 18 "))
                                                      || cell.contains(QLatin1String("column 25 "));
                                           }),
                            cells.end());
                // The helpers name what is cut off, so an empty string means that everything shows
                // whole. Joined, the four results make one failure message.
                return cells.join(QStringLiteral("; ")) + vqtest::clippedCombos(list) + vqtest::clippedButtons(list)
                       + vqtest::clippedTexts(list);
            },
            &seen);
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
        window->navigPanelObj->closeLists();
    }
    openList();
}

QTEST_MAIN(TestExcListXvfb)
#include "tst_exclist_xvfb.moc"
