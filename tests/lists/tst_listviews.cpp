// The view pieces of the content lists in a test window: the object
// manager's header strip (hit test, sorting by a title, dragging a grip,
// swallowed keys), the table view's border drag, the quick-select menu and
// the two guideposts.

#include "app/PrefStore.h"
#include "app/UserPref.h"
#include "lists/MediaQuickSel.h"
#include "lists/SearchGuidepost.h"
#include "lists/ShowMediaListChBox.h"
#include "lists/ShowMediaListHost.h"
#include "lists/ShowMediaListTV.h"
#include "lists/ShowMediaListTVH.h"
#include "lists/ToolTipsModeGuidepost.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A mouse move with the left button held, delivered to the widget itself.
void dragMove(QWidget *widget, const QPoint &pos)
{
    // The event names no changed button but reports the left one as held, which is what sets a
    // drag step apart from a hover. Local and global position come from the same point, so code
    // may read either.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Brings flag n of the shared preferences to the wanted state. It toggles just when the state
// differs, so asking for the same state twice changes nothing.
void setViewsFlag(int n, bool on)
{
    if (vq::prefs.flags.test(n) != on)
        vq::prefs.flags.toggle(n);
}

// A dialog that records what the strip and the row boxes ask of it.
class RecordingListHost : public QWidget, public vq::ShowMediaListHost
{
public:
    void resort() override { ++resorts; }
    // Both drag calls write to one list, so a test can check their order as well as their numbers:
    // pulling grip 5 by 25 pixels reads "begin 5", "drag 25".
    void beginColumnDrag(int listColumn) override { drags << QStringLiteral("begin %1").arg(listColumn); }
    void dragColumn(int offset) override { drags << QStringLiteral("drag %1").arg(offset); }
    void focusTable() override { ++focusCalls; }
    void rowVisibilityClicked(int row, bool checked) override
    {
        visibility << QStringLiteral("%1 %2").arg(row).arg(checked ? 1 : 0);
    }

    int resorts = 0;
    int focusCalls = 0;
    int keys = 0;
    QStringList drags;
    QStringList visibility;

protected:
    // Counts the presses the focused child left unhandled, since Qt passes an ignored key event on
    // to the parent widget. A swallowed key leaves the count as it was.
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

} // namespace

// Runs the strip inside a recording host that is built anew for each data row, so hidden columns,
// sort keys and recorded calls do not carry over. Flag 16 of the shared preferences switches to
// touch behaviour and outlives the host, which is why it is cleared both before and after a test.
class TestListViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingListHost> host;
    // The host owns the button and the strip as its children; these pointers are valid from init()
    // until cleanup() resets the host.
    QRadioButton *textButton = nullptr;
    vq::ShowMediaListTVH *strip = nullptr;

    // A point in the title row of strip column c, dx pixels from its left edge.
    QPoint titlePoint(int c, int dx) const
    {
        // Row 2 is 16 pixels high, so 8 pixels down is its middle. In a title column of 100
        // pixels, dx 0 is the first pixel, 50 the centre and 99 the last.
        return QPoint(strip->columnViewportPosition(c) + dx, strip->rowViewportPosition(2) + 8);
    }

private slots:
    void init()
    {
        setViewsFlag(16, false);
        host.reset(new RecordingListHost);
        auto *layout = new QVBoxLayout(host.get());
        textButton = new QRadioButton(QStringLiteral("text"), host.get());
        strip = new vq::ShowMediaListTVH(host.get(), textButton, host.get());
        layout->addWidget(strip);
        layout->addWidget(textButton);
        host->resize(1800, 120);
        strip->setColumnWidth(0, 10);
        for (int c = 1; c <= 31; c += 2)
            strip->setColumnWidth(c, 100);
        host->show();
        // The tests take their points from the laid out strip, so they must not start before the
        // window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }

    void cleanup()
    {
        // Deleting the host deletes the strip and the button too, so both pointers are nulled next
        // and cannot lead to freed widgets.
        host.reset();
        strip = nullptr;
        textButton = nullptr;
        setViewsFlag(16, false);
    }

    void hitTest_data()
    {
        QTest::addColumn<bool>("touch");
        // This is a strip column, not a list column. Title column c stands over list column (c -
        // 1) / 2, so 13 belongs to list column 6, and the grip 12 before it resizes list column 5.
        // Result 1 is a sort, 0 a resize and -1 no hit.
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("hideColumn");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("value");   // list column of a resize, criterion of a sort
        QTest::newRow("title of Typ") << false << 13 << 50 << -1 << 1 << 4;
        QTest::newRow("title of Id") << false << 5 << 50 << -1 << 1 << 0;
        // Column 17 already sorts first, so its title has nothing to change and gives no hit.
        QTest::newRow("title of the first criterion") << false << 17 << 50 << -1 << -1 << -1;
        QTest::newRow("beside a centred title") << false << 13 << 12 << -1 << -1 << -1;
        QTest::newRow("title of an unsortable column") << false << 3 << 50 << -1 << -1 << -1;
        QTest::newRow("grip") << false << 12 << 0 << -1 << 0 << 5;
        QTest::newRow("first column") << false << 0 << 5 << -1 << -1 << -1;
        QTest::newRow("desktop: at the left border") << false << 13 << 0 << -1 << 0 << 5;
        QTest::newRow("desktop: at the right border") << false << 13 << 99 << -1 << 0 << 6;
        QTest::newRow("desktop: 20 pixels in") << false << 13 << 20 << -1 << -1 << -1;
        // The same 20 pixels miss the border in the desktop row above. In touch mode the border
        // reaches further into the title, yet the centre still sorts.
        QTest::newRow("touch: 20 pixels in resizes the left one") << true << 13 << 20 << -1 << 0 << 5;
        QTest::newRow("touch: 20 pixels before the right border") << true << 13 << 80 << -1 << 0 << 6;
        QTest::newRow("touch: centre sorts") << true << 13 << 50 << -1 << 1 << 4;
        // Title column 17 stands over list column 8. Its left neighbour, list column 7, is strip
        // column 15 and hidden, so the resize passes on to list column 6.
        QTest::newRow("touch: left neighbour hidden") << true << 17 << 10 << 15 << 0 << 6;
        QTest::newRow("desktop: left neighbour hidden") << false << 17 << 0 << 15 << 0 << 6;
    }

    void hitTest()
    {
        QFETCH(bool, touch);
        QFETCH(int, column);
        QFETCH(int, dx);
        QFETCH(int, hideColumn);
        QFETCH(int, result);
        QFETCH(int, value);
        setViewsFlag(16, touch);
        if (hideColumn >= 0)
            strip->setColumnHidden(hideColumn, true);
        // Neither output starts at -1, so a hit test that leaves one unwritten fails wherever -1
        // is expected.
        int listColumn = -9;
        int criterion = -9;
        QCOMPARE(strip->hitTest(titlePoint(column, dx), listColumn, criterion), result);
        QCOMPARE(result == 1 ? criterion : listColumn, value);
        if (result != 1)
            QCOMPARE(criterion, -1);
    }

    void hitTestOutsideTheStrip_data()
    {
        QTest::addColumn<QPoint>("point");
        // The rows are 33, 6 and 16 pixels high, so the titles span y 39 to 54. At y 45 just the x
        // is wrong; y 5 is the top row, y 36 the grip row, and y 400 lies below all three.
        QTest::newRow("left of the strip") << QPoint(-2, 45);
        QTest::newRow("right of the strip") << QPoint(100000, 45);
        QTest::newRow("below the strip") << QPoint(500, 400);
        QTest::newRow("top row") << QPoint(500, 5);
        QTest::newRow("grip row") << QPoint(500, 36);
    }

    void hitTestOutsideTheStrip()
    {
        QFETCH(QPoint, point);
        // Touch mode has the wider reach around a border, so it is the harder case for points that
        // must give nothing.
        setViewsFlag(16, true);
        int listColumn = -9;
        int criterion = -9;
        QCOMPARE(strip->hitTest(point, listColumn, criterion), -1);
        QCOMPARE(listColumn, -1);
    }

    void hiddenColumnsAreNothing()
    {
        // Column 34 (the current index) and a hidden title column have no
        // cell to hit, also at the strip's last pixels.
        QVERIFY(strip->isColumnHidden(34));
        strip->setColumnHidden(13, true);
        int listColumn = -9;
        int criterion = -9;
        // Walks the title row pixel by pixel, because a hidden column has no width and its
        // neighbours meet at one x. Strip column 13 carries criterion 4 and list column 6, and
        // neither may come back.
        for (int x = 0; x < strip->viewport()->width(); ++x) {
            const int hit = strip->hitTest(QPoint(x, strip->rowViewportPosition(2) + 8), listColumn, criterion);
            QVERIFY(hit != 1 || criterion != 4);
            QVERIFY(hit != 0 || listColumn != 6);
        }
    }

    void clickOnTitleSorts()
    {
        // A sort key holds one criterion per hex digit, the first criterion in the lowest digit. A
        // click moves its criterion there and keeps the order of the rest: Typ is 4, so 0x75132406
        // loses its 4 and gets it back at the end as 0x75132064.
        QCOMPARE(strip->itemSortKey, 0x75132406);
        QCOMPARE(strip->textSortKey, 0x74310526);
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::NoModifier, titlePoint(13, 50));
        QCOMPARE(host->resorts, 1);
        QCOMPARE(strip->itemSortKey, 0x75132064);
        QCOMPARE(strip->textSortKey, 0x74310526);
        QVERIFY(host->focusCalls >= 1);
        // The first criterion again, and beside a title: nothing.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::NoModifier, titlePoint(13, 50));
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::NoModifier, titlePoint(9, 10));
        QCOMPARE(host->resorts, 1);
        QCOMPARE(strip->itemSortKey, 0x75132064);
        QVERIFY(host->drags.isEmpty());
        // Text mode keeps its own key.
        textButton->setChecked(true);
        // Id is criterion 0, so 0x74310526 becomes 0x74315260, while the key of the other mode
        // stays as the first click left it.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::NoModifier, titlePoint(5, 50));
        QCOMPARE(host->resorts, 2);
        QCOMPARE(strip->textSortKey, 0x74315260);
        QCOMPARE(strip->itemSortKey, 0x75132064);
    }

    void stripTitles()
    {
        const QAbstractItemModel *model = strip->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->columnCount(), 35);
        QCOMPARE(model->index(2, 13).data().toString(), QStringLiteral("Typ"));
        QCOMPARE(model->index(2, 3).data().toString(), QStringLiteral("Zobrazit"));
        QCOMPARE(model->index(2, 9).data().toString(), QStringLiteral("Název"));
        QCOMPARE(model->index(0, 13).data().toString(), QString());
        QCOMPARE(model->index(2, 12).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::gray));
        // The underline marks a title that can be clicked to sort, so Typ has it and the
        // unsortable column 3 has not.
        QVERIFY(model->index(2, 13).data(Qt::FontRole).value<QFont>().underline());
        QVERIFY(!model->index(2, 3).data(Qt::FontRole).value<QFont>().underline());
        textButton->setChecked(true);
        QCOMPARE(model->index(2, 9).data().toString(), QStringLiteral("Řetězec"));
        QCOMPARE(strip->rowHeight(0), 33);
        QCOMPARE(strip->rowHeight(1), 6);
        QCOMPARE(strip->rowHeight(2), 16);
        // 33 + 6 + 16 = 55, so the strip asks for exactly the height of its three rows.
        QCOMPARE(strip->sizeHint(), QSize(1, 55));
        QVERIFY(strip->titleWidths[2][1] > strip->titleWidths[2][0]);
    }

    void cursorFollowsTheHit_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("shape");
        QTest::newRow("title") << 13 << 50 << int(Qt::PointingHandCursor);
        QTest::newRow("grip") << 12 << 0 << int(Qt::SizeHorCursor);
        QTest::newRow("beside a title") << 13 << 12 << int(Qt::ArrowCursor);
    }

    void cursorFollowsTheHit()
    {
        QFETCH(int, column);
        QFETCH(int, dx);
        QFETCH(int, shape);
        const QPoint at = titlePoint(column, dx);
        // No button is held, so this is a hover: it may change the cursor but must not start a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(strip->viewport()->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip->viewport(), &move);
        QCOMPARE(int(strip->cursor().shape()), shape);
        QVERIFY(host->drags.isEmpty());
    }

    void gripDrag()
    {
        const QPoint grip = titlePoint(12, 0);
        // The press fixes the starting point and the offset counts from there. The release at the
        // place of the last move adds no further entry to the host's list.
        QTest::mousePress(strip->viewport(), Qt::LeftButton, Qt::NoModifier, grip);
        dragMove(strip->viewport(), grip + QPoint(25, 0));
        QTest::mouseRelease(strip->viewport(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(25, 0));
        QCOMPARE(host->drags, QStringList({QStringLiteral("begin 5"), QStringLiteral("drag 25")}));
        QCOMPARE(host->resorts, 0);
        QVERIFY(!strip->dragging);
    }

    void keysAreSwallowed()
    {
        strip->setFocus();
        QTest::keyClick(strip, Qt::Key_Right);
        QTest::keyClick(strip, Qt::Key_A);
        QCOMPARE(host->keys, 0);
        // An arrow key would normally move the current index; it has to stay in the hidden column
        // 34, where no title shows it.
        QCOMPARE(strip->currentIndex().column(), 34);
        QCOMPARE(host->resorts, 0);
        // The keys a dialog answers (search, close) reach it.
        QTest::keyClick(strip, Qt::Key_Return);
        QTest::keyClick(strip, Qt::Key_Enter);
        QTest::keyClick(strip, Qt::Key_Escape);
        QCOMPARE(host->keys, 3);
        QCOMPARE(strip->currentIndex().column(), 34);
    }

    void tableBorderDrag()
    {
        // Declared before the view, so the model is destroyed after it.
        QStandardItemModel model(3, 3);
        vq::ShowMediaListTV view;
        view.setModel(&model);
        view.horizontalHeader()->hide();
        view.verticalHeader()->hide();
        for (int c = 0; c < 3; ++c)
            view.setColumnWidth(c, 60);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy resized(&view, &vq::ShowMediaListTV::signalColumnExplicitlyResized);
        // The last pixel of column 0. The border is caught on this pixel and on the first one of
        // column 1; one pixel further is plain cell.
        const QPoint border(view.columnViewportPosition(1) - 1, view.rowViewportPosition(0) + 5);
        QCOMPARE(view.borderColumnAt(border), 0);
        QCOMPARE(view.borderColumnAt(border + QPoint(1, 0)), 0);
        QCOMPARE(view.borderColumnAt(border + QPoint(2, 0)), -1);
        QCOMPARE(view.borderColumnAt(QPoint(90, border.y())), -1);
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, border);
        dragMove(view.viewport(), border + QPoint(20, 0));
        QCOMPARE(view.columnWidth(0), 80);
        dragMove(view.viewport(), border - QPoint(55, 0));
        // 60 - 55 would leave 5 pixels, but a dragged column stops at 16.
        QCOMPARE(view.columnWidth(0), 16);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, border - QPoint(55, 0));
        QVERIFY(view.columnsExplicitlyResized);
        // One signal for each of the two moves; the press and the release add none.
        QCOMPARE(resized.count(), 2);
        QCOMPARE(view.resizeColumn, -1);
        // A press on a row's push button starts no resize.
        view.setColumnWidth(0, 60);
        auto *button = new QPushButton(QStringLiteral("Ukázat"));
        // The view takes ownership of the button. It fills cell (1, 1), so in this row it covers
        // the pixels at both borders of column 1.
        view.setIndexWidget(model.index(1, 1), button);
        const QPoint onButton(view.columnViewportPosition(2) - 1, view.rowViewportPosition(1) + 5);
        QCOMPARE(view.borderColumnAt(onButton), -1);
        const QPoint buttonLeft(view.columnViewportPosition(1), view.rowViewportPosition(1) + 5);
        QCOMPARE(view.borderColumnAt(buttonLeft), -1);
        // The press goes straight to the viewport although the button lies there, so the view
        // itself has to refuse the spot. The width stays 60 and the signal count 2.
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, onButton);
        dragMove(view.viewport(), onButton + QPoint(30, 0));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, onButton + QPoint(30, 0));
        QCOMPARE(view.columnWidth(1), 60);
        QCOMPARE(resized.count(), 2);
    }

    void rowBox()
    {
        vq::ShowMediaListChBox box(host.get(), 7);
        box.show();
        box.click();
        box.click();
        QCOMPARE(host->visibility, QStringList({QStringLiteral("7 1"), QStringLiteral("7 0")}));
        box.setDownTrue();
        QVERIFY(box.isDown());
    }

    void quickMenu_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<int>("toolsSize");
        QTest::addColumn<int>("pointSize");
        // A point size of -1 means the default font must be untouched. The touch rows fit an
        // eighth of the tools size, rounded down: 64 gives 8 and 100 gives 12.
        QTest::newRow("desktop") << false << 64 << -1;
        QTest::newRow("touch, size 64") << true << 64 << 8;
        QTest::newRow("touch, size 100") << true << 100 << 12;
    }

    void quickMenu()
    {
        QFETCH(bool, touch);
        QFETCH(int, toolsSize);
        QFETCH(int, pointSize);
        setViewsFlag(16, touch);
        const int keptSize = vq::prefs.tabletToolsSize;
        vq::prefs.tabletToolsSize = toolsSize;
        vq::MediaQuickSel menu(nullptr);
        // The menu has taken the size while it was built, so the shared preference is put back
        // before the first check, as a failed check returns from the function at once.
        vq::prefs.tabletToolsSize = keptSize;
        QStringList texts;
        for (QAction *action : menu.actions()) {
            QVERIFY2(!action->isSeparator(), "no separators");
            QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
            QVERIFY(action->shortcut().isEmpty());
            texts << action->text();
        }
        // Joining the texts compares the entries, their number and their order in one step.
        QCOMPARE(texts.join(QLatin1Char('|')), QStringLiteral("Kapitoly|Cvičení|Obrázky|Videa|MPV|Zajímavosti|WWW|"
                                                              "Audio|Texty|Animace|Alba"));
        QCOMPARE(menu.styleSheet(), QStringLiteral("background-color: #6CB538; font-weight: bold;"));
        if (pointSize > 0)
            QCOMPARE(menu.font().pointSize(), pointSize);
        else
            QCOMPARE(menu.font(), QFont());
        // Entries without a panel do nothing, and do not crash.
        for (QAction *action : menu.actions()) {
            if (action->objectName() != QLatin1String("quickAlbums"))
                action->trigger();
        }
    }

    void quickMenuRemembersPress()
    {
        vq::MediaQuickSel menu(nullptr);
        menu.popup(QPoint(200, 200));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QPoint inside(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(inside), QPointF(menu.mapToGlobal(inside)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&menu, &press);
        // The menu keeps the press in screen coordinates, so the expected point is mapped from its
        // inside.
        QCOMPARE(QPoint(menu.closingPressX, menu.closingPressY), menu.mapToGlobal(inside));
        menu.close();
    }

    void searchGuidepost_data()
    {
        QTest::addColumn<bool>("allObjects");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("stored");
        QTest::newRow("all objects, remembered") << true << true << true << 1
                                                 << "#searchRememberTheChoice#searchDefaultDialog=1#";
        QTest::newRow("printed text, remembered") << false << true << true << 0
                                                  << "#searchRememberTheChoice#searchDefaultDialog=0#";
        QTest::newRow("all objects, not remembered") << true << false << true << 1 << "";
        QTest::newRow("cancel") << true << true << false << 1 << "";
    }

    void searchGuidepost()
    {
        QFETCH(bool, allObjects);
        QFETCH(bool, remember);
        QFETCH(bool, ok);
        QFETCH(int, choice);
        QFETCH(QString, stored);
        // The choice is kept in a preference text shared by the rows; it is reset so that an entry
        // left by an earlier row cannot satisfy the checks.
        vq::storeUserPref(QString());
        vq::SearchGuidepost guidepost;
        QCOMPARE(guidepost.windowTitle(), QStringLiteral("Prohledat"));
        QVERIFY(guidepost.rbSearchLetterCoords->isChecked());
        QCOMPARE(guidepost.choice(), 0);
        (allObjects ? guidepost.rbShowMediaList : guidepost.rbSearchLetterCoords)->setChecked(true);
        guidepost.cbRemember->setChecked(remember);
        QCOMPARE(guidepost.choice(), choice);
        guidepost.findChild<QPushButton *>(ok ? QStringLiteral("butOK") : QStringLiteral("butCancel"))->click();
        QCOMPARE(guidepost.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
        // Entries are separated by #. With one more at each end the first and the last entry are
        // enclosed too, so the searches below match a whole entry wherever it stands.
        const QString wrapped = QLatin1Char('#') + vq::storedUserPref() + QLatin1Char('#');
        if (stored.isEmpty()) {
            QVERIFY2(!wrapped.contains(QLatin1String("search")), qPrintable(wrapped));
        } else {
            QVERIFY2(wrapped.contains(QLatin1String("#searchRememberTheChoice#")), qPrintable(wrapped));
            QVERIFY2(wrapped.contains(QStringLiteral("#searchDefaultDialog=%1#").arg(choice)), qPrintable(wrapped));
        }
    }

    void toolTipsGuidepost_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("storedAfter");
        QTest::newRow("all items, remembered") << false << true << 1 << 1;
        QTest::newRow("selected items, remembered") << true << true << 2 << 2;
        // The dialog answers mode 2, but without the tick the stored mode stays at the 0 set
        // before it was opened.
        QTest::newRow("selected items, not remembered") << true << false << 2 << 0;
    }

    void toolTipsGuidepost()
    {
        QFETCH(bool, selected);
        QFETCH(bool, remember);
        QFETCH(int, mode);
        QFETCH(int, storedAfter);
        vq::setToolTipsMode(0);
        vq::ToolTipsModeGuidepost guidepost;
        QCOMPARE(guidepost.mode(), 1);
        (selected ? guidepost.rbSelectedItems : guidepost.rbAllItems)->setChecked(true);
        guidepost.cbRemember->setChecked(remember);
        QCOMPARE(guidepost.mode(), mode);
        guidepost.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        QCOMPARE(guidepost.result(), int(QDialog::Accepted));
        QCOMPARE(vq::prefs.toolTipsMode, storedAfter);
        // 7 is not a mode the store accepts, so it falls back to 0. This also keeps a remembered
        // choice from reaching the next row.
        vq::setToolTipsMode(7);
        QCOMPARE(vq::prefs.toolTipsMode, 0);
    }
};

// The generated main creates the application object and runs the private slots, with init() and
// cleanup() around each data row; a slot takes its rows from its namesake ending in _data. The moc
// include that follows is needed because the Q_OBJECT class is defined in this source.
QTEST_MAIN(TestListViews)
#include "tst_listviews.moc"
