// The drag-and-drop map generator in the program's own main window: the
// fields made from a picture's image-map regions, the answer grid, closing a
// field's tab, the position dialog, and the configuration it keeps in the
// picture's script, written, read back and carried along by the page copier.
#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "imagemap/ImageMapRegion.h"
#include "interchange/CopyPageItems.h"
#include "items/GraphicsFileItem.h"
#include "lists/ItemMarking.h"
#include "mainwindow/MainWindow.h"
#include "props/ColorDropper.h"
#include "scene/VarnelScene.h"
#include "script/DragAndDropDialog2.h"
#include "script/DragAndDropDialogAnswerButton.h"
#include "script/DragAndDropDialogPosition.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using vq::DragAndDropDialog2;

namespace {

// Item ids of the page the test builds; they lie far above the ids of a new
// title, so that copies get other ids.
enum : int {
    // Several of these ids are repeated as plain numbers in the SQL and in the configuration
    // texts, such as q.itemId(50) or q.itemId(61). Renumbering here means changing those texts as
    // well.
    pictureId = 50,
    detailA = 51,
    detailB = 52,
    detailC = 53,
    firstAnswerId = 60,   // seven answers, 60 to 66
    textItemId = 70,
    scriptItemId = 71,
    otherPageScriptId = 72,
    // The two outside items exist during a single test, which inserts and deletes them itself.
    outsideAnswerId = 80,
    outsideDetailId = 81,
};

// Compared to the letter with the style sheet of an answer button. An answer that is not chosen
// for the current field has an empty style sheet.
const QString selectedStyle = QStringLiteral("border: 3px solid blue;");

QStringList tabLabels(const QTabWidget *tabs)
{
    QStringList labels;
    for (int i = 0; i < tabs->count(); ++i)
        labels << tabs->tabText(i);
    return labels;
}

QList<int> detailIds(const DragAndDropDialog2 &dialog)
{
    QList<int> ids;
    for (const DragAndDropDialog2::Field &field : dialog.fields)
        ids << field.detailId;
    return ids;
}

// Collects the ids in the order of the text, repeats and values such as -1 included:
// "q.itemId(50),q.itemId(-1)" gives 50 and -1. The page copy test relies on that order to pair old
// references with new ones.
QList<int> refsIn(const QString &text)
{
    static const QRegularExpression ref(QStringLiteral("q\\.itemId\\((-?\\d+)\\)"));
    QList<int> ids;
    auto it = ref.globalMatch(text);
    while (it.hasNext())
        ids << it.next().captured(1).toInt();
    return ids;
}

// The buttons on a field's page are repeated for every field, so they are found by their caption
// within one page. Gives null when no button has the caption.
QPushButton *buttonOnPage(QWidget *page, const QString &text)
{
    for (QPushButton *button : page->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

// Each test makes its own dialog, but the title, the page and the picture's script are shared. A
// test that inserts rows or stores a script therefore has to remove them again, in the database
// and on the scene, or the next tests start from another state.
class TestDndMapDialogXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each test function and also before each data row of one.
    void init();
    void menuActionOpensAFreshDialog();
    void pictureGivesOneTabPerRegion();
    void addedFieldSharesTheDetail();
    void answersFillTheGrid();
    void answerClickedTwiceIsNotSelected();
    void deletedAnswerLeavesEveryField();
    void sourcesOutsideTheTitleShowNothing();
    void closedTabDeletesOnlyWhatMayGo();
    void positionDialogEditsTheRectangle();
    void pickersTakeTheFirstSelectedPageItem_data();
    void pickersTakeTheFirstSelectedPageItem();
    void fieldColourFollowsTheChoice();
    void answerMenuAsksForDeletion();
    void shownAnswerFieldIsMarkedUntilTheDialogGoes();
    void configurationIsWrittenBare_data();
    void configurationIsWrittenBare();
    void configurationReadsBackTheSame();
    void olderLimitScriptGoes();
    void writerStoresOnlyWhereItMay();
    void storedTextIsRead_data();
    void storedTextIsRead();
    void readFieldsFollowTheRegions();
    void copiedPageRenumbersTheConfiguration();

private:
    bool insertItem(int id, int page, const QString &type, const QString &src, int left, int top, int width,
                    int height, int layer, const QString &owner = QStringLiteral("ucitel"));
    void select(const QList<int> &ids);
    // Handed over as an owning pointer, so the dialog is destroyed at the end of the test. Some
    // tests reset it earlier to see what its destruction leaves behind.
    std::unique_ptr<DragAndDropDialog2> newDialog();
    void fillHarness(DragAndDropDialog2 &dialog);
    QTabWidget *tabsOf(DragAndDropDialog2 &dialog) { return dialog.findChild<QTabWidget *>("twLevels"); }
    QSpinBox *spin(DragAndDropDialog2 &dialog, const char *name) { return dialog.findChild<QSpinBox *>(name); }
    QCheckBox *check(DragAndDropDialog2 &dialog, const char *name) { return dialog.findChild<QCheckBox *>(name); }
    QPushButton *button(QWidget &dialog, const char *name) { return dialog.findChild<QPushButton *>(name); }

    int page = 0;
    int otherPage = 0;
    // The saved ids in the order in which the regions were given, so entry 0 belongs to detailA,
    // which has ord 2.
    QList<int> regionIds;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
};

bool TestDndMapDialogXvfb::insertItem(int id, int pageId, const QString &type, const QString &src, int left,
                                       int top, int width, int height, int layer, const QString &owner)
{
    QSqlQuery query(*vq::openTitle->database);
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer, "
                                 "pen_width, hidden, created_by) values(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"));
    // Ten values for the ten placeholders in column order. The owner comes last and is "ucitel"
    // unless the caller names another user, as the tests of foreign items do.
    for (const QVariant &value : QVariantList{id, pageId, type, src, left, top, width, height, layer, owner})
        query.addBindValue(value);
    if (!query.exec())
        qWarning("%s", qPrintable(query.lastError().text()));
    return query.isActive();
}

void TestDndMapDialogXvfb::initTestCase()
{
    answerer.reset(new vqtest::ModalAnswerer());
    // The title the page is copied into; making a title file uses the
    // default connection, so it is made before the program's title opens.
    QVERIFY(QDir().mkpath(sandbox.filePath(QStringLiteral("kopie"))));
    QVERIFY(vqtest::makeTitleFile(sandbox.filePath(QStringLiteral("kopie/kopie.vq")), QStringLiteral("Kopie"), 800,
                                  600));
    QVERIFY(openTitleWindow(QStringLiteral("mapa"), QStringLiteral("Mapa")));
    page = vq::openTitle->activePageId();
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    QImage picture(40, 30, QImage::Format_RGB32);
    // One picture file serves the map, the details and the answers. The tests tell the items apart
    // by id and position, not by what they show.
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/a.png")));
    // A picture beside the title folder, which a source "../" would reach.
    QVERIFY(picture.save(sandbox.filePath(QStringLiteral("outside.png"))));

    QVERIFY(insertItem(pictureId, page, QStringLiteral("image"), QStringLiteral("images/a.png"), 100, 100, 300,
                       200, 5));
    QVERIFY(insertItem(detailA, page, QStringLiteral("image"), QStringLiteral("images/a.png"), 110, 110, 40, 30, 6));
    QVERIFY(insertItem(detailB, page, QStringLiteral("image"), QStringLiteral("images/a.png"), 200, 120, 50, 20, 6));
    QVERIFY(insertItem(detailC, page, QStringLiteral("image"), QStringLiteral("images/a.png"), 300, 150, 30, 40, 6));
    // The seven answers stand in a row at x 20, 70 and so on to 320, one more than a row of the
    // answer grid holds.
    for (int i = 0; i < 7; ++i)
        QVERIFY(insertItem(firstAnswerId + i, page, QStringLiteral("image"), QStringLiteral("images/a.png"),
                           20 + 50 * i, 400, 40, 30, 7));
    QVERIFY(insertItem(textItemId, page, QStringLiteral("text"), QStringLiteral("<p>x</p>"), 500, 20, 60, 20, 7));
    QVERIFY(insertItem(scriptItemId, page, QStringLiteral("script"), QString(), 0, 0, 32, 32, 112));

    // Regions stored with ord 2, 1, 3, each with its detail cut from it.
    QList<vq::ImageMapRegion> regions;
    // The order of storing and the ord values differ on purpose. A test can then tell whether
    // fields follow the stored order (A, B, C) or the ord (B, A, C).
    for (int ord : {2, 1, 3}) {
        vq::ImageMapRegion region;
        region.setOrd(ord);
        // One closed square of 10 x 10. The tests look at which regions there are and not at their
        // shape.
        region.cycles.append(vq::ImageMapCycle(-1, -1, QStringLiteral("0,0;10,0;10,10;0,10")));
        regions.append(region);
    }
    regionIds = vq::openTitle->saveImageMap(pictureId, regions);
    QCOMPARE(regionIds.size(), 3);
    // Links each detail picture to its region through im_id, by index. The generator finds the
    // picture of a region's field by way of this column. A result of 0 or more from execSql counts
    // as success.
    const QList<int> details{detailA, detailB, detailC};
    for (int i = 0; i < 3; ++i)
        QVERIFY(vqtest::execSql(QStringLiteral("update items set im_id = ? where id = ?"),
                                {QString::number(regionIds.at(i)), details.at(i)})
                >= 0);

    otherPage = vq::openTitle->insertPage(1);
    QVERIFY(otherPage > 0);
    QVERIFY(insertItem(otherPageScriptId, otherPage, QStringLiteral("script"), QString(), 0, 0, 32, 32, 112));
    QVERIFY(vq::openTitle->commitChanges());
    // The test page is made active again after the second page was inserted, so that the items
    // appear on the scene and pages are told apart as shown and other.
    vq::openTitle->setActivePage(page);
    vq::openTitle->showActPage();
    // The last of the seven answers stands for the whole page: once it is on the scene the tests
    // may select items.
    QVERIFY(vqtest::waitUntil([this]() { return window->varnelScene()->getFileItemById(firstAnswerId + 6); }));
}

void TestDndMapDialogXvfb::init()
{
    // The messages of the test before are forgotten. Otherwise the checks that nothing, or exactly
    // one thing, was shown would count those as well.
    answerer->clear();
    window->varnelScene()->clearSelection();
}

void TestDndMapDialogXvfb::select(const QList<int> &ids)
{
    vq::VarnelScene *scene = window->varnelScene();
    scene->clearSelection();
    for (int id : ids) {
        vq::GraphicsFileItem *item = scene->getFileItemById(id);
        QVERIFY2(item, qPrintable(QStringLiteral("no page item %1").arg(id)));
        // Without this flag setSelected would have no effect on the item.
        item->graphicsItem()->setFlag(QGraphicsItem::ItemIsSelectable);
        item->graphicsItem()->setSelected(true);
    }
}

std::unique_ptr<DragAndDropDialog2> TestDndMapDialogXvfb::newDialog()
{
    std::unique_ptr<DragAndDropDialog2> dialog(new DragAndDropDialog2(window));
    dialog->show();
    // A fixed size, so that the number of answers in a grid row does not depend on the window
    // manager or the fonts. The grid test checks the width again before it counts columns.
    dialog->resize(494, 378);
    return dialog;
}

void TestDndMapDialogXvfb::menuActionOpensAFreshDialog()
{
    trigger("actionGenDragAndDropMap");
    // Guards against a dangling pointer: the dialog deletes itself after closing, and the last
    // check waits for just that.
    QPointer<DragAndDropDialog2> open;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<DragAndDropDialog2 *>(top))
            open = dialog;
    }
    QVERIFY(open);
    QVERIFY(open->isVisible());
    // The page has to stay usable while the dialog is open, because the pickers take their items
    // from the page's selection.
    QVERIFY(!open->isModal());
    QCOMPARE(open->parentWidget(), static_cast<QWidget *>(window));
    QCOMPARE(open->objectName(), QStringLiteral("DragAndDropDialog2"));
    QCOMPARE(open->windowTitle(), QStringLiteral("Generovat Drag&Drop Cvičení"));
    QCOMPARE(open->fields.size(), 0);
    // The value -1 stands for "none yet" in the ids and the base layer, while the list of fields
    // simply starts empty.
    QCOMPARE(open->imageMapId, -1);
    QCOMPARE(open->baseLayer, -1);
    QVERIFY(tabsOf(*open)->tabsClosable());
    QCOMPARE(open->size(), QSize(494, 378));
    open->close();
    VQ_WAIT_VERIFY(open.isNull(), QStringLiteral("the dialog still there after closing"));
}

void TestDndMapDialogXvfb::pictureGivesOneTabPerRegion()
{
    auto dialog = newDialog();
    select({pictureId});
    button(*dialog, "btnSelImageMap")->click();
    QCOMPARE(dialog->imageMapId, int(pictureId));
    QCOMPARE(dialog->baseLayer, 15);
    // A picture without a stored configuration gives the fields in the order in which the regions
    // were saved, not by ord, which would be B, A, C.
    QCOMPARE(detailIds(*dialog), (QList<int>{detailA, detailB, detailC}));
    QCOMPARE(tabLabels(tabsOf(*dialog)), (QStringList{"1", "2", "3"}));
    // The highlight is taken from the detail item's own place and size as inserted in
    // initTestCase.
    QCOMPARE(dialog->fields.at(1).highlight, QRect(200, 120, 50, 20));

    // A second press on a new picture adds a second set of fields.
    button(*dialog, "btnSelImageMap")->click();
    // Fields are appended and not replaced, so three regions give six fields. This holds while the
    // picture has no configuration to read.
    QCOMPARE(dialog->fields.size(), 6);
    QCOMPARE(tabsOf(*dialog)->count(), 6);
}

void TestDndMapDialogXvfb::addedFieldSharesTheDetail()
{
    auto dialog = newDialog();
    select({pictureId});
    button(*dialog, "btnSelImageMap")->click();
    QTabWidget *tabs = tabsOf(*dialog);
    tabs->setCurrentIndex(1);
    buttonOnPage(tabs->widget(1), QStringLiteral("Přidat pole"))->click();
    // The new field stands right after the one it was added from, so its detail now has two tabs
    // and both get a letter. The number of the next detail stays 3.
    QCOMPARE(tabLabels(tabs), (QStringList{"1", "2a", "2b", "3"}));
    QCOMPARE(detailIds(*dialog), (QList<int>{detailA, detailB, detailB, detailC}));
    QCOMPARE(dialog->fields.at(2).highlight, dialog->fields.at(1).highlight);
    // The new field shares the detail and the highlight with its neighbour but not the chosen
    // answers.
    QVERIFY(dialog->fields.at(2).selected.isEmpty());
    QVERIFY(dialog->fields.at(2).answerFieldBox != dialog->fields.at(1).answerFieldBox);
    // The box must lie on the new field's own page. If the lists of fields and tabs were shifted
    // against each other, an edit would go to the wrong field.
    QCOMPARE(dialog->fields.at(2).answerFieldBox->parentWidget(), tabs->widget(2));

    // With the fields cut by colour the new field's box and "Vybrat" are off.
    check(*dialog, "cbAutoMakeFields")->setChecked(true);
    tabs->setCurrentIndex(3);
    buttonOnPage(tabs->widget(3), QStringLiteral("Přidat pole"))->click();
    QCOMPARE(tabLabels(tabs), (QStringList{"1", "2a", "2b", "3a", "3b"}));
    QVERIFY(!dialog->fields.at(4).answerFieldBox->isEnabled());
    QVERIFY(!buttonOnPage(tabs->widget(4), QStringLiteral("Vybrat"))->isEnabled());
    // The switch works in both directions and also on fields that existed before it was turned.
    check(*dialog, "cbAutoMakeFields")->setChecked(false);
    QVERIFY(dialog->fields.at(4).answerFieldBox->isEnabled());
    QVERIFY(buttonOnPage(tabs->widget(4), QStringLiteral("Vybrat"))->isEnabled());

    // Fields of details 5, 5, 7, 5 are 1a, 1b, 2, 3.
    dialog.reset();
    dialog = newDialog();
    // The same detail comes back after another one. Letters are shared by neighbours alone, so the
    // last detailA is counted as a new number, 3, and not as 1c.
    for (int id : {detailA, detailA, detailB, detailA})
        dialog->addField(id, false);
    dialog->renumberTabs();
    QCOMPARE(tabLabels(tabsOf(*dialog)), (QStringList{"1a", "1b", "2", "3"}));
}

void TestDndMapDialogXvfb::answersFillTheGrid()
{
    auto dialog = newDialog();
    // The expected cells hold for this width.
    QCOMPARE(dialog->width(), 494);
    QList<int> ids;
    for (int i = 0; i < 7; ++i)
        ids << firstAnswerId + i;
    select(ids);
    button(*dialog, "btnSelAnswers")->click();
    // The same items again add nothing.
    button(*dialog, "btnSelAnswers")->click();
    // An answer is known by its item id, so the second press finds all seven and adds none.
    QCOMPARE(dialog->answers.size(), 7);
    auto *grid = dialog->findChild<QGridLayout *>("layoutAnswers");
    QList<QPoint> cells;
    for (const DragAndDropDialog2::Answer &answer : dialog->answers) {
        // The place is asked from the layout through the button, since the answer itself does not
        // hold its cell.
        const int index = grid->indexOf(answer.button);
        QVERIFY(index >= 0);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // The point holds the column as x and the row as y.
        cells << QPoint(column, row);
        QCOMPARE(answer.button->size(), QSize(64, 64));
        // The button carries its answer's id as a dynamic property, so the answer can be found
        // from the button alone.
        QCOMPARE(answer.button->property("dnd_ans_id").toInt(), answer.id);
        QVERIFY(!answer.button->icon().isNull());
    }
    // Six answers to a row: the seventh wraps to column 0 of row 1.
    QCOMPARE(cells, (QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 1}}));
}

void TestDndMapDialogXvfb::answerClickedTwiceIsNotSelected()
{
    auto dialog = newDialog();
    select({pictureId});
    button(*dialog, "btnSelImageMap")->click();
    select({firstAnswerId, firstAnswerId + 1});
    button(*dialog, "btnSelAnswers")->click();
    // A copy of the entry, but its button pointer still leads to the one button on the form, so
    // its style can be followed through the clicks.
    DragAndDropDialog2::Answer answer = dialog->answers.first();
    QTest::mouseClick(answer.button, Qt::LeftButton);
    QCOMPARE(dialog->fields.at(0).selected, QList<int>{answer.id});
    QCOMPARE(answer.button->styleSheet(), selectedStyle);
    // Another tab shows its own choice.
    tabsOf(*dialog)->setCurrentIndex(1);
    // The choice belongs to the field and not to the button. The buttons are styled anew whenever
    // the current tab changes, here to a field that has chosen nothing.
    QCOMPARE(answer.button->styleSheet(), QString());
    tabsOf(*dialog)->setCurrentIndex(0);
    QCOMPARE(answer.button->styleSheet(), selectedStyle);
    // The same click that chose the answer takes it back, and the border goes with it.
    QTest::mouseClick(answer.button, Qt::LeftButton);
    QVERIFY(dialog->fields.at(0).selected.isEmpty());
    QCOMPARE(answer.button->styleSheet(), QString());
}

void TestDndMapDialogXvfb::deletedAnswerLeavesEveryField()
{
    auto dialog = newDialog();
    select({pictureId});
    button(*dialog, "btnSelImageMap")->click();
    select({firstAnswerId, firstAnswerId + 1});
    button(*dialog, "btnSelAnswers")->click();
    const int gone = dialog->answers.first().id;
    const int kept = dialog->answers.last().id;
    // The entry in the answer list goes away in the deletion, so the button is watched through a
    // guarded pointer of its own.
    QPointer<vq::DragAndDropDialogAnswerButton> goneButton = dialog->answers.first().button;
    QTabWidget *tabs = tabsOf(*dialog);
    // Both answers are chosen in the first and the third field, and the deletion then happens with
    // the second one shown. The id therefore has to be taken out of fields that are not the
    // current one.
    for (int tab : {0, 2}) {
        tabs->setCurrentIndex(tab);
        dialog->answers.first().button->click();
        dialog->answers.last().button->click();
    }
    tabs->setCurrentIndex(1);
    // Calls the slot itself, which spares opening the context menu. The menu has its own test.
    goneButton->on_delete();
    QCOMPARE(dialog->answers.size(), 1);
    QCOMPARE(dialog->answers.first().id, kept);
    for (const DragAndDropDialog2::Field &field : dialog->fields)
        QVERIFY(!field.selected.contains(gone));
    QCOMPARE(dialog->fields.at(0).selected, QList<int>{kept});
    QCOMPARE(dialog->fields.at(2).selected, QList<int>{kept});
    // The list is right at once, but the button may still be there for a moment, so its end is
    // waited for.
    VQ_WAIT_VERIFY(goneButton.isNull(), QStringLiteral("the button still there"));
}

void TestDndMapDialogXvfb::sourcesOutsideTheTitleShowNothing()
{
    // From the title folder this path leads to a picture that was really saved in initTestCase. An
    // empty preview therefore means that the source was refused and not that the file could not be
    // found.
    QVERIFY(insertItem(outsideAnswerId, page, QStringLiteral("image"), QStringLiteral("../outside.png"), 600, 400,
                       40, 30, 7));
    QVERIFY(insertItem(outsideDetailId, page, QStringLiteral("image"), QStringLiteral("../outside.png"), 600, 450,
                       40, 30, 7));
    auto dialog = newDialog();
    dialog->addAnswer(vq::VarnelFile::getItem(outsideAnswerId));
    dialog->addAnswer(vq::VarnelFile::getItem(firstAnswerId));
    // The answer is still added, with no picture and no icon. The answer after it shows that a
    // source inside the title loads as usual.
    QVERIFY(dialog->answers.at(0).picture.isNull());
    QVERIFY(dialog->answers.at(0).button->icon().isNull());
    QVERIFY(!dialog->answers.at(1).picture.isNull());

    dialog->addField(outsideDetailId, false);
    dialog->addField(detailA, false);
    // No item has this id. The field is made all the same, so that the tabs stay complete, but its
    // detail becomes -1 and its highlight the empty rectangle.
    dialog->addField(9999, false);
    // The preview is the first label on the field's page. It holds either the picture or the text
    // that none was found.
    auto labelOf = [&](int tab) {
        QList<QLabel *> labels = tabsOf(*dialog)->widget(tab)->findChildren<QLabel *>();
        return labels.isEmpty() ? nullptr : labels.first();
    };
    QCOMPARE(labelOf(0)->text(), QStringLiteral("Náhled nenalezen."));
    QVERIFY(labelOf(0)->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!labelOf(1)->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(labelOf(2)->text(), QStringLiteral("Náhled nenalezen."));
    QCOMPARE(dialog->fields.at(2).detailId, -1);
    QCOMPARE(dialog->fields.at(2).highlight, QRect());
    // The items are deleted so that later tests find the page as it was.
    QVERIFY(vqtest::execSql(QStringLiteral("delete from items where id in (?, ?)"), {outsideAnswerId, outsideDetailId})
            >= 0);
}

void TestDndMapDialogXvfb::closedTabDeletesOnlyWhatMayGo()
{
    // The field's generated items: its own on the shown page, one on the
    // other page, one of another user on the shown page, its own again.
    QVERIFY(insertItem(90, page, QStringLiteral("script"), QString(), 0, 32, 32, 32, 112));
    // Four items test two conditions: an item goes with its field if it is on the shown page and
    // belongs to the user. Items 90 and 93 meet both, 91 is on the other page, and 92 has another
    // owner.
    QVERIFY(insertItem(91, otherPage, QStringLiteral("script"), QString(), 0, 64, 32, 32, 112));
    QVERIFY(insertItem(92, page, QStringLiteral("rect"), QString(), 0, 96, 32, 32, 8, QStringLiteral("jiny")));
    QVERIFY(insertItem(93, page, QStringLiteral("rect"), QString(), 0, 128, 32, 32, 8));
    auto dialog = newDialog();
    select({pictureId});
    button(*dialog, "btnSelImageMap")->click();
    // A reference into the dialog's own list. It is good until the tab is closed, which takes this
    // entry out, so it is not used after that.
    DragAndDropDialog2::Field &field = dialog->fields[1];
    field.scrDetailId = 90;
    field.scrDropId = 91;
    field.correctId = 92;
    field.wrongId = 93;
    QTabWidget *tabs = tabsOf(*dialog);
    QPointer<QWidget> closedPage = tabs->widget(1);
    // Sends the signal the tab bar gives when its closing cross is clicked, without needing to
    // know where the cross is drawn.
    QMetaObject::invokeMethod(tabs, "tabCloseRequested", Q_ARG(int, 1));
    QCOMPARE(detailIds(*dialog), (QList<int>{detailA, detailC}));
    QCOMPARE(tabs->count(), 2);
    QVERIFY(closedPage.isNull());
    // getItem gives an item with id -1 when the row does not exist, so this check means "deleted"
    // and the next one means "still there".
    QCOMPARE(vq::VarnelFile::getItem(90).id, -1);
    QCOMPARE(vq::VarnelFile::getItem(91).id, 91);
    QCOMPARE(vq::VarnelFile::getItem(92).id, 92);
    QCOMPARE(vq::VarnelFile::getItem(93).id, -1);
    // An index outside the list changes nothing.
    QMetaObject::invokeMethod(tabs, "tabCloseRequested", Q_ARG(int, 5));
    QCOMPARE(dialog->fields.size(), 2);
    // The two items that had to survive are removed by hand.
    QVERIFY(vqtest::execSql(QStringLiteral("delete from items where id in (91, 92)")) >= 0);
}

void TestDndMapDialogXvfb::positionDialogEditsTheRectangle()
{
    vq::DragAndDropDialogPosition position(window);
    // QRect counts both corners as inside, so 10 to 109 is a width of 100 and 20 to 69 a height of
    // 50. A dialog that subtracted the corners would show 99 and 49.
    position.setRect(QRect(QPoint(10, 20), QPoint(109, 69)));
    auto values = [&]() {
        QList<int> list;
        for (const char *name : {"sbX", "sbY", "sbWidth", "sbHeight"})
            list << position.findChild<QSpinBox *>(name)->value();
        return list;
    };
    QCOMPARE(values(), (QList<int>{10, 20, 100, 50}));
    QCOMPARE(position.rect(), QRect(QPoint(10, 20), QPoint(109, 69)));
    // The box stops at its upper limit instead of taking the value.
    position.findChild<QSpinBox *>("sbX")->setValue(200000);
    QCOMPARE(position.findChild<QSpinBox *>("sbX")->value(), 99999);
    position.setRect(QRect(QPoint(10, 20), QPoint(109, 69)));

    QPushButton *fromItem = button(position, "btnFromItem");
    QCOMPARE(fromItem->text(), QStringLiteral("Podle označené položky"));
    // With nothing selected the button has to leave the four boxes as they are.
    window->varnelScene()->clearSelection();
    fromItem->click();
    QCOMPARE(values(), (QList<int>{10, 20, 100, 50}));
    // A selected graphics item that is no page item.
    auto *foreign = window->varnelScene()->addRect(0, 0, 5, 5);
    foreign->setFlag(QGraphicsItem::ItemIsSelectable);
    foreign->setSelected(true);
    fromItem->click();
    QCOMPARE(values(), (QList<int>{10, 20, 100, 50}));
    // Deleting a graphics item also takes it off the scene, so it does not disturb the next
    // selection.
    delete foreign;
    select({pictureId});
    fromItem->click();
    QCOMPARE(values(), (QList<int>{100, 100, 300, 200}));

    // The generator's detail area goes through it.
    auto dialog = newDialog();
    button(*dialog, "btnDetailPosSet")->click();
    // An area that was not set yet opens as four zeros.
    QCOMPARE(dialog->positionDialog->rect(), QRect(0, 0, 0, 0));
    // The detail area changes through "Ok" on the position dialog and not through setting its
    // boxes. The two corner notation in the check below is the same rectangle of 100 x 50.
    dialog->positionDialog->setRect(QRect(10, 20, 100, 50));
    button(*dialog->positionDialog, "btnOk")->click();
    QCOMPARE(dialog->detailArea, QRect(QPoint(10, 20), QPoint(109, 69)));
}

void TestDndMapDialogXvfb::pickersTakeTheFirstSelectedPageItem_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("boxName");
    QTest::newRow("eval") << "btnEvalIdSel" << "sbEvalId";
    QTest::newRow("back") << "btnBackIdSel" << "sbBackId";
    QTest::newRow("correct") << "btnCorrectIdSel" << "sbCorrectId";
    QTest::newRow("wrong") << "btnWrongIdSel" << "sbWrongId";
    // An empty box name marks the row whose spin box and button lie on a field's page. They are
    // reached through the field and the caption instead of an object name.
    QTest::newRow("answer field") << "Vybrat" << "";
}

void TestDndMapDialogXvfb::pickersTakeTheFirstSelectedPageItem()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, boxName);
    auto dialog = newDialog();
    dialog->addField(detailA, false);
    QSpinBox *box = boxName.isEmpty() ? dialog->fields.first().answerFieldBox
                                      : dialog->findChild<QSpinBox *>(boxName);
    QPushButton *picker = boxName.isEmpty() ? buttonOnPage(tabsOf(*dialog)->widget(0), buttonName)
                                            : dialog->findChild<QPushButton *>(buttonName);
    QVERIFY(box && picker);
    // A value that no item selected here has, so a box that stays at 5 was left alone and one that
    // changes was written.
    box->setValue(5);
    vq::VarnelScene *scene = window->varnelScene();
    scene->clearSelection();
    picker->click();
    QCOMPARE(box->value(), 5);
    // A graphics item that is no page item, first in the list.
    auto *foreign = scene->addRect(0, 0, 5, 5);
    foreign->setFlag(QGraphicsItem::ItemIsSelectable);
    foreign->setSelected(true);
    QCOMPARE(scene->selectedItems().size(), 1);
    picker->click();
    QCOMPARE(box->value(), 5);
    delete foreign;
    // Of two selected items the first of the list.
    select({firstAnswerId, firstAnswerId + 3});
    // Qt promises no order for selectedItems, so the expected id is read from the same list that
    // the picker sees. Selecting 60 before 63 would not make 60 the first.
    const QList<QGraphicsItem *> selection = scene->selectedItems();
    QCOMPARE(selection.size(), 2);
    const int first = vq::itemIdOf(selection.first());
    picker->click();
    QCOMPARE(box->value(), first);
}

void TestDndMapDialogXvfb::fieldColourFollowsTheChoice()
{
    auto dialog = newDialog();
    QPushButton *colourButton = button(*dialog, "btnFieldColor");
    QCOMPARE(dialog->fieldColor, QColor(Qt::white));
    QCOMPARE(colourButton->styleSheet(), QStringLiteral("background-color: white;"));
    // Cancelled: nothing changes.
    colourButton->click();
    QCOMPARE(answerer->last().kind, QStringLiteral("getColor"));
    QCOMPARE(answerer->last().title, QStringLiteral("Zvol barvu pozadí"));
    // The colour dialog opens with the colour in use, so that it can be adjusted rather than
    // chosen anew.
    QCOMPARE(answerer->last().value.value<QColor>(), QColor(Qt::white));
    QCOMPARE(dialog->fieldColor, QColor(Qt::white));
    QCOMPARE(colourButton->styleSheet(), QStringLiteral("background-color: white;"));
    // The answer is laid ready before the click, because the click does not return until the
    // colour dialog has been answered.
    answerer->pushValue(QColor(255, 0, 0));
    colourButton->click();
    QCOMPARE(dialog->fieldColor, QColor(255, 0, 0));
    // The style is compared as text. The start value is written with the name and a semicolon, and
    // a chosen colour as #rrggbb without one.
    QCOMPARE(colourButton->styleSheet(), QStringLiteral("background-color: #ff0000"));
    // A colour picked from the screen.
    auto *dropper = dialog->findChild<vq::ColorDropper *>("btnFieldColorDropper");
    QVERIFY(dropper);
    // The signal is sent by the test itself, so no pixel has to be picked. The colour 0, 128, 10
    // becomes #00800a, which shows that small parts keep their leading zero.
    emit dropper->colorDropped(QColor(0, 128, 10));
    QCOMPARE(dialog->fieldColor, QColor(0, 128, 10));
    QCOMPARE(colourButton->styleSheet(), QStringLiteral("background-color: #00800a"));
    // An invalid colour means that nothing was picked, and the last colour stays.
    emit dropper->colorDropped(QColor());
    QCOMPARE(dialog->fieldColor, QColor(0, 128, 10));
}

void TestDndMapDialogXvfb::answerMenuAsksForDeletion()
{
    vq::DragAndDropDialogAnswerButton answerButton;
    answerButton.resize(64, 64);
    answerButton.show();
    QSignalSpy requests(&answerButton, &vq::DragAndDropDialogAnswerButton::delete_request);
    QStringList seen;
    // The menu runs its own loop: it is answered from a timer while it is open.
    auto chooseDelete = [&]() {
        // Sending the event below does not return while the menu is open, so the choice has to be
        // prepared beforehand. The timer belongs to the button and lives no longer than it.
        QTimer *poll = new QTimer(&answerButton);
        QObject::connect(poll, &QTimer::timeout, [&, poll]() {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // The menu is not open yet: the timer tries again after 20 ms.
            if (!menu)
                return;
            // Stopped before the action is triggered, so that each menu is answered once and the
            // second round does not meet an old timer.
            poll->stop();
            poll->deleteLater();
            for (QAction *action : menu->actions())
                seen << action->text();
            menu->actions().first()->trigger();
            // Triggering an action from code does not close the menu. Closing it ends its loop and
            // lets sendEvent return.
            menu->close();
        });
        poll->start(20);
    };
    // Two rounds show that the menu can be opened again and does not gain a second "Smazat" each
    // time.
    for (int round = 0; round < 2; ++round) {
        chooseDelete();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), answerButton.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&answerButton, &event);
        QVERIFY(event.isAccepted());
    }
    QCOMPARE(requests.count(), 2);
    QCOMPARE(seen, (QStringList{QStringLiteral("Smazat"), QStringLiteral("Smazat")}));
    QVERIFY(answerButton.contextMenu());
    QCOMPARE(answerButton.contextMenu()->actions().size(), 1);
}

void TestDndMapDialogXvfb::shownAnswerFieldIsMarkedUntilTheDialogGoes()
{
    auto dialog = newDialog();
    dialog->addField(detailA, false);
    dialog->fields.first().answerFieldBox->setValue(detailC);
    buttonOnPage(tabsOf(*dialog)->widget(0), QStringLiteral("Zobrazit"))->click();
    QCOMPARE(dialog->markedItemId, int(detailC));
    vq::GraphicsFileItem *marked = window->varnelScene()->getFileItemById(detailC);
    QVERIFY(marked);
    // The shown field is lifted to layer 1000, above every item the tests put on the page, so that
    // it can be seen.
    QCOMPARE(marked->graphicsItem()->zValue(), 1000.0);
    // Destroying the dialog has to put the item back on its own layer, which is 6 for detailC. The
    // item is looked up again rather than trusting the earlier pointer.
    dialog.reset();
    marked = window->varnelScene()->getFileItemById(detailC);
    QVERIFY(marked);
    QCOMPARE(marked->graphicsItem()->zValue(), 6.0);

    // An answer field that names nothing takes the mark off.
    dialog = newDialog();
    dialog->addField(detailA, false);
    dialog->fields.first().answerFieldBox->setValue(detailC);
    buttonOnPage(tabsOf(*dialog)->widget(0), QStringLiteral("Zobrazit"))->click();
    // No item has this id. The old mark is taken off although no new one can be set, and
    // markedItemId goes back to -1.
    dialog->fields.first().answerFieldBox->setValue(9999);
    buttonOnPage(tabsOf(*dialog)->widget(0), QStringLiteral("Zobrazit"))->click();
    QCOMPARE(dialog->markedItemId, -1);
    QCOMPARE(window->varnelScene()->getFileItemById(detailC)->graphicsItem()->zValue(), 6.0);
}

// The harness state of a generated exercise.
void TestDndMapDialogXvfb::fillHarness(DragAndDropDialog2 &dialog)
{
    // The state is set field by field, without the generator itself, so that the expected text is
    // known in advance. The ids 7, 8 and 9 are mere numbers here, and the box for the correct
    // marker is left at 0.
    dialog.imageMapId = pictureId;
    dialog.baseLayer = 15;
    spin(dialog, "sbEvalId")->setValue(7);
    spin(dialog, "sbBackId")->setValue(8);
    spin(dialog, "sbWrongId")->setValue(9);
    dialog.scrClickId = scriptItemId;
    dialog.highlightId = detailC;
    for (int id : {detailB, detailA, detailC})
        dialog.addField(id, false);
    // The details were added as B, A, C, which is already the order of the regions. After this
    // call fields[0] therefore belongs to detailB, fields[1] to detailA and fields[2] to detailC.
    dialog.reorderFieldsByRegions();
    dialog.fields[0].answerFieldBox->setValue(textItemId);
    // Given in descending order so that the written text shows that the order of choosing is kept
    // and not sorted.
    dialog.fields[0].selected = {firstAnswerId + 1, firstAnswerId};
    dialog.fields[1].correctId = detailC;
    // An empty rectangle has to be written as four zeros and not left out.
    dialog.fields[2].highlight = QRect();
    dialog.addAnswer(vq::VarnelFile::getItem(firstAnswerId));
    dialog.addAnswer(vq::VarnelFile::getItem(firstAnswerId + 1));
    dialog.answers[0].copies = {firstAnswerId + 2, firstAnswerId + 3};
    dialog.answers[1].details = {firstAnswerId + 4};
    // The labels are made last, when the order of the fields is settled.
    dialog.renumberTabs();
}

void TestDndMapDialogXvfb::configurationIsWrittenBare_data()
{
    QTest::addColumn<bool>("showDetails");
    QTest::newRow("without details") << false;
    QTest::newRow("with details") << true;
}

void TestDndMapDialogXvfb::configurationIsWrittenBare()
{
    QFETCH(bool, showDetails);
    auto dialog = newDialog();
    fillHarness(*dialog);
    // Set in both rows, though the text holds it in one. The tick decides whether the area is
    // written.
    dialog->detailArea = QRect(QPoint(10, 20), QPoint(109, 69));
    check(*dialog, "cbShowDetails")->setChecked(showDetails);
    check(*dialog, "cbKeepSizes")->setChecked(true);
    dialog->writeConfiguration();
    const QString text = readBack(QStringLiteral("select script from items where id = 50;")).trimmed();
    QVERIFY2(text.startsWith(QStringLiteral("var cfg = {")), qPrintable(text));
    QVERIFY(text.endsWith(QLatin1Char('}')));
    QVERIFY(text.contains(QStringLiteral("\"eval\":q.itemId(7)")));
    QVERIFY(text.contains(QStringLiteral("\"back\":q.itemId(8)")));
    // A box at 0 is written as 0, while an id the dialog does not have yet is written as -1.
    // Neither is left out.
    QVERIFY(text.contains(QStringLiteral("\"correct\":q.itemId(0)")));
    QVERIFY(text.contains(QStringLiteral("\"scr_detail\":q.itemId(-1)")));
    QVERIFY(text.contains(QStringLiteral("\"selected\":[q.itemId(61),q.itemId(60)]")));
    QVERIFY(text.contains(QStringLiteral("\"copies\":[q.itemId(62),q.itemId(63)]")));
    QVERIFY(text.contains(QStringLiteral("\"highlight\":{\"height\":0,\"left\":0,\"top\":0,\"width\":0}")));
    QVERIFY(text.contains(QStringLiteral("\"keep_layers\":false")));
    QVERIFY(text.contains(QStringLiteral("\"keep_sizes\":true")));
    // The references must stand bare, as calls and not as strings, so that the text runs as a
    // script and the page copier finds the ids.
    QVERIFY(!text.contains(QStringLiteral("\"q.itemId")));
    // "var cfg = " is ten characters long, so the search starts at the opening brace. From there
    // on the JSON has to be compact, without a single space.
    QCOMPARE(text.indexOf(QLatin1Char(' '), 10), -1);
    QCOMPARE(text.contains(QStringLiteral("\"detail_area\":{\"height\":50,\"left\":10,\"top\":20,\"width\":100}")),
             showDetails);
    // The page shown holds the same text.
    QCOMPARE(window->varnelScene()->getFileItemById(pictureId)->script, text);

    // Takes off the prefix of ten characters and puts each reference into quotes, so that
    // q.itemId(50) becomes a string and the rest can be parsed as plain JSON.
    QString quoted = text.mid(10);
    quoted.replace(QRegularExpression(QStringLiteral("(q\\.itemId\\(-?\\d+\\))")), QStringLiteral("\"\\1\""));
    const QJsonObject object = QJsonDocument::fromJson(quoted.toUtf8()).object();
    // The one key more is detail_area.
    QCOMPARE(object.size(), showDetails ? 17 : 16);
    QCOMPARE(object.value(QStringLiteral("image_map")).toString(), QStringLiteral("q.itemId(50)"));

    // Unchanged state, identical bytes.
    dialog->writeConfiguration();
    QCOMPARE(readBack(QStringLiteral("select script from items where id = 50;")).trimmed(), text);
}

void TestDndMapDialogXvfb::configurationReadsBackTheSame()
{
    auto dialog = newDialog();
    fillHarness(*dialog);
    check(*dialog, "cbShowDetails")->setChecked(true);
    dialog->detailArea = QRect(QPoint(10, 20), QPoint(109, 69));
    // Builds the text without storing it, so the picture's script stays as it was.
    const QString text = dialog->configurationText();

    auto again = newDialog();
    QVERIFY(again->readConfiguration(text));
    QVERIFY(answerer->shown().isEmpty());
    // Whatever the reader dropped or changed would show as a difference between the two texts. The
    // single checks after it look at values which the text alone cannot show in the form.
    QCOMPARE(again->configurationText(), text);
    QCOMPARE(again->imageMapId, int(pictureId));
    QCOMPARE(again->baseLayer, 15);
    QCOMPARE(again->scrClickId, int(scriptItemId));
    QCOMPARE(again->detailArea, QRect(QPoint(10, 20), QPoint(109, 69)));
    QVERIFY(check(*again, "cbShowDetails")->isChecked());
    QCOMPARE(tabLabels(tabsOf(*again)), (QStringList{"1", "2", "3"}));
    // The first tab is the field of detailB, which has chosen 61 and 60. Answer 0 is item 60, so
    // its button has to carry the border right after reading.
    QCOMPARE(again->answers.at(0).button->styleSheet(), selectedStyle);
}

void TestDndMapDialogXvfb::olderLimitScriptGoes()
{
    // A script item as an older configuration names it under scr_limit.
    QVERIFY(insertItem(95, page, QStringLiteral("script"), QString(), 32, 0, 32, 32, 112));
    auto dialog = newDialog();
    QVERIFY(dialog->readConfiguration(
        QStringLiteral("var cfg = {\"image_map\":q.itemId(50),\"scr_limit\":q.itemId(95)}")));
    QCOMPARE(dialog->scrLimitId, 95);
    dialog->writeConfiguration();
    // Writing deletes the item and leaves the key out of the new text. The dialog still holds the
    // id afterwards, as the next check shows.
    QCOMPARE(vq::VarnelFile::getItem(95).id, -1);
    QCOMPARE(dialog->scrLimitId, 95);
    const QString text = vq::VarnelFile::getItem(pictureId).script;
    QVERIFY2(text.startsWith(QStringLiteral("var cfg = {")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("scr_limit")));
    // The script is emptied in the row and on the scene. A later test counts the stored
    // configurations and expects none.
    QVERIFY(vqtest::execSql(QStringLiteral("update items set script = '' where id = 50")) >= 0);
    window->varnelScene()->getFileItemById(pictureId)->script.clear();
}

// A picture of another user keeps its script, on the page too; without a
// picture the text goes nowhere.
void TestDndMapDialogXvfb::writerStoresOnlyWhereItMay()
{
    QVERIFY(insertItem(96, page, QStringLiteral("image"), QStringLiteral("images/a.png"), 500, 300, 40, 30, 5,
                       QStringLiteral("jiny")));
    // A script of its own, so that a write which should not have happened can be seen.
    QVERIFY(vqtest::execSql(QStringLiteral("update items set script = 'q.hide(1);' where id = 96")) >= 0);
    // The page is shown again to bring the new item onto the scene, since its copy of the script
    // is checked as well as the row.
    vq::openTitle->showActPage();
    QVERIFY(vqtest::waitUntil([this]() { return window->varnelScene()->getFileItemById(96) != nullptr; }));
    auto dialog = newDialog();
    dialog->imageMapId = 96;
    dialog->writeConfiguration();
    QCOMPARE(vq::VarnelFile::getItem(96).script, QStringLiteral("q.hide(1);"));
    QCOMPARE(window->varnelScene()->getFileItemById(96)->script, QStringLiteral("q.hide(1);"));

    dialog->imageMapId = -1;
    dialog->writeConfiguration();
    QSqlQuery query(*vq::openTitle->database);
    // Without a picture there is no row to write to, so no item of the title may hold a
    // configuration. This also needs the tests before to have emptied the picture's script.
    QVERIFY(query.exec(QStringLiteral("select count(*) from items where script like 'var cfg = %'")) && query.next());
    QCOMPARE(query.value(0).toInt(), 0);
    QVERIFY(vqtest::execSql(QStringLiteral("delete from items where id = 96")) >= 0);
    // Shown once more so that the deleted item leaves the scene too.
    vq::openTitle->showActPage();
    QVERIFY(vqtest::waitUntil([this]() { return window->varnelScene()->getFileItemById(96) == nullptr; }));
}

void TestDndMapDialogXvfb::storedTextIsRead_data()
{
    QTest::addColumn<QString>("text");
    // Tells whether the text counts as a configuration at all. If not, the picture is taken as a
    // new one and gives base layer 15 and its three fields.
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("imageMap");
    QTest::addColumn<int>("baseLayer");
    QTest::addColumn<int>("evalBox");
    QTest::addColumn<int>("scrClick");
    QTest::addColumn<int>("fieldCount");
    // The message expected, or empty for none. {page} and {other} stand for the page ids, which
    // are not known until the title is open.
    QTest::addColumn<QString>("warning");

    // An object without keys is a valid configuration with nothing in it: no picture, no fields,
    // and 110 as the base layer.
    QTest::newRow("empty object") << "var cfg = {}" << true << -1 << 110 << 0 << -1 << 0 << QString();
    QTest::newRow("no closing brace") << "var cfg = x" << false << int(pictureId) << 15 << 0 << -1 << 3
                                      << QString();
    QTest::newRow("other letter case") << "Var cfg = {}" << false << int(pictureId) << 15 << 0 << -1 << 3
                                       << QString();
    QTest::newRow("plain script") << "q.hide(5);" << false << int(pictureId) << 15 << 0 << -1 << 3 << QString();
    // The prefix and the braces are enough to count as a configuration. Text that cannot be parsed
    // then acts like the empty object and does not fall back to a new picture.
    QTest::newRow("invalid JSON") << "var cfg = {oops}" << true << -1 << 110 << 0 << -1 << 0 << QString();
    // Older texts with plain numbers are read like references. One field is stored for detail 52,
    // yet three are expected, because regions without a stored field get one when the picture is
    // known.
    QTest::newRow("plain numbers")
        << "var cfg = {\"image_map\":50,\"eval\":7,\"scr_click\":71,\"fields\":[{\"detail\":52}]}" << true
        << int(pictureId) << 15 << 7 << int(scriptItemId) << 3 << QString();
    // The same result with bare references, a semicolon at the end and no fields stored at all.
    QTest::newRow("bare references")
        << "var cfg = {\"image_map\":q.itemId(50),\"eval\":q.itemId(7),\"scr_click\":q.itemId(71)};" << true
        << int(pictureId) << 15 << 7 << int(scriptItemId) << 3 << QString();
    // A click item of the wrong type is reported and becomes -1. The scr_drop of the field has the
    // same wrong type but brings no second message, and its id is kept.
    QTest::newRow("click on a text item")
        << "var cfg = {\"scr_click\":q.itemId(70),\"fields\":[{\"detail\":q.itemId(51),\"scr_drop\":q.itemId(70)}]}"
        << true << -1 << 110 << 0 << -1 << 1
        << QStringLiteral("Neodpovídá typ položky, id: 70, str.: {page}");
    QTest::newRow("click item missing") << "var cfg = {\"scr_click\":q.itemId(9999)}" << true << -1 << 110 << 0
                                        << -1 << 0 << QStringLiteral("Nepodařilo se načíst položku, id: 9999");
    // The item exists and is a script, but on the other page, which is a case of its own beside
    // the wrong type and the missing row.
    QTest::newRow("click item on another page")
        << "var cfg = {\"scr_click\":q.itemId(72)}" << true << -1 << 110 << 0 << -1 << 0
        << QStringLiteral("Položka se nachází na jiné straně, id: 72, str.: {other}");
    // A value of the wrong kind is treated as if the key were absent, without a message. The
    // number 1 for keep_layers, for example, does not tick the box.
    QTest::newRow("wrong types count as missing")
        << "var cfg = {\"image_map\":\"q.itemId(x)\",\"eval\":true,\"fields\":5,\"answers\":[3,\"q.itemId(60)\"],"
           "\"keep_layers\":1,\"scr_click\":[q.itemId(71)]}"
        << true << -1 << 110 << 0 << -1 << 0 << QString();
    // 50.5 is no whole number and 1e20 does not fit an int. Both give the default rather than a
    // rounded or cut value such as 50.
    QTest::newRow("numbers not whole") << "var cfg = {\"image_map\":50.5,\"eval\":1e20}" << true << -1 << 110 << 0
                                       << -1 << 0 << QString();
}

void TestDndMapDialogXvfb::storedTextIsRead()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(int, imageMap);
    QFETCH(int, baseLayer);
    QFETCH(int, evalBox);
    QFETCH(int, scrClick);
    QFETCH(int, fieldCount);
    QFETCH(QString, warning);
    // The text goes into the row and onto the scene's item, so the result is the same whichever of
    // them the dialog reads.
    QVERIFY(vqtest::execSql(QStringLiteral("update items set script = ? where id = 50"), {text}) >= 0);
    window->varnelScene()->getFileItemById(pictureId)->script = text;
    auto dialog = newDialog();
    select({pictureId});
    // The reading is started through the button as a user would, so the choice between reading and
    // starting anew is tested as well.
    button(*dialog, "btnSelImageMap")->click();
    QCOMPARE(dialog->imageMapId, imageMap);
    QCOMPARE(dialog->baseLayer, baseLayer);
    QCOMPARE(spin(*dialog, "sbEvalId")->value(), evalBox);
    QCOMPARE(dialog->scrClickId, scrClick);
    QCOMPARE(dialog->fields.size(), fieldCount);
    // A tab for each field, also where fields were added for regions or the stored list was not
    // usable.
    QCOMPARE(tabsOf(*dialog)->count(), fieldCount);
    QVERIFY(!check(*dialog, "cbKeepLayers")->isChecked());
    QVERIFY(dialog->answers.size() <= 1);
    if (warning.isEmpty()) {
        QVERIFY(answerer->shown().isEmpty());
    } else {
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->last().title, QStringLiteral("Chyba konfigurace"));
        // The placeholders are filled in here because the data rows are made from texts that name
        // no real page id.
        QCOMPARE(answerer->last().text, QString(warning)
                                            .replace(QStringLiteral("{page}"), QString::number(page))
                                            .replace(QStringLiteral("{other}"), QString::number(otherPage)));
    }
    // Holds for the row with the text item: the field's scr_drop is taken over as 70 although the
    // click item with the same id was refused.
    if (read && fieldCount == 1 && text.contains(QStringLiteral("scr_drop")))
        QCOMPARE(dialog->fields.first().scrDropId, int(textItemId));
    // Both copies of the script are emptied again, so that the next row and the next test start
    // with a picture without a configuration.
    window->varnelScene()->getFileItemById(pictureId)->script.clear();
    QVERIFY(vqtest::execSql(QStringLiteral("update items set script = '' where id = 50")) >= 0);
}

void TestDndMapDialogXvfb::readFieldsFollowTheRegions()
{
    // Stored in the order C, A, B, an unknown detail, B; read in the order
    // of the regions (ord 2, 1, 3: B, A, C), fields of one region together.
    const QString text = QStringLiteral(
        "var cfg = {\"image_map\":q.itemId(50),\"fields\":[{\"detail\":q.itemId(53),\"id\":q.itemId(3)},"
        "{\"detail\":q.itemId(51),\"id\":q.itemId(1)},{\"detail\":q.itemId(52),\"id\":q.itemId(21)},"
        "{\"detail\":q.itemId(9999),\"id\":q.itemId(4)},{\"detail\":q.itemId(52),\"id\":q.itemId(22),"
        "\"highlight\":{\"left\":1,\"top\":2,\"width\":3,\"height\":4}}],"
        "\"answers\":[{\"id\":q.itemId(60),\"details\":[q.itemId(61)],\"detail\":q.itemId(62)},"
        "{\"id\":q.itemId(61),\"detail\":q.itemId(63)},{\"id\":q.itemId(9999),\"copies\":[q.itemId(1)]}]}");
    auto dialog = newDialog();
    QVERIFY(dialog->readConfiguration(text));
    // The two fields of detailB come together at the front, then A and C. The unknown detail
    // becomes -1 and belongs to no region, so it goes to the end.
    QCOMPARE(detailIds(*dialog), (QList<int>{detailB, detailB, detailA, detailC, -1}));
    // Each stored field has its own number under "id", which lands in its answer field box. The
    // list shows which field went where, as the detail ids alone cannot tell the two fields of
    // detailB apart.
    QList<int> boxes;
    for (const DragAndDropDialog2::Field &field : dialog->fields)
        boxes << field.answerFieldBox->value();
    // 21 stays before 22: fields of the same region keep the order in which they were stored.
    QCOMPARE(boxes, (QList<int>{21, 22, 1, 3, 4}));
    QCOMPARE(dialog->fields.at(1).highlight, QRect(1, 2, 3, 4));
    QCOMPARE(tabLabels(tabsOf(*dialog)), (QStringList{"1a", "1b", "2", "3", "4"}));
    // Moving a field has to move its tab page too. Otherwise the label and the boxes on a tab
    // would belong to another field.
    for (int i = 0; i < dialog->fields.size(); ++i)
        QCOMPARE(dialog->fields.at(i).answerFieldBox->parentWidget(), tabsOf(*dialog)->widget(i));
    // Of three stored answers the one with id 9999 is dropped, since no such item exists.
    QCOMPARE(dialog->answers.size(), 2);
    // The list under "details" wins over the single "detail". The second answer has the single one
    // alone, and it becomes a list of one.
    QCOMPARE(dialog->answers.at(0).details, QList<int>{61});
    QCOMPARE(dialog->answers.at(1).details, QList<int>{63});
}

void TestDndMapDialogXvfb::copiedPageRenumbersTheConfiguration()
{
    auto dialog = newDialog();
    fillHarness(*dialog);
    // Every reference above 0 names an item of the page.
    spin(*dialog, "sbEvalId")->setValue(textItemId);
    spin(*dialog, "sbBackId")->setValue(detailA);
    spin(*dialog, "sbWrongId")->setValue(detailC);
    dialog->writeConfiguration();
    const QString text = readBack(QStringLiteral("select script from items where id = 50;")).trimmed();
    const QList<int> oldRefs = refsIn(text);
    QVERIFY(oldRefs.contains(pictureId));

    const QString destFolder = sandbox.filePath(QStringLiteral("kopie"));
    const QString destPath = destFolder + QStringLiteral("/kopie.vq");
    {
        // The second title is opened under a connection name of its own, so the program's
        // connection is not replaced. The block around it makes the database and query objects end
        // before removeDatabase, which would otherwise warn that the connection is still in use.
        QSqlDatabase dest = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dndmap_dest"));
        dest.setDatabaseName(destPath);
        QVERIFY(dest.open());
        QSqlQuery pages(QStringLiteral("select id from pages order by ord limit 1"), dest);
        QVERIFY(pages.next());
        const int destPage = pages.value(0).toInt();
        // The copier returns an error text, so an empty string means success. Both folders are
        // passed with a slash at the end.
        QCOMPARE(vq::copyActivePageItems(vq::openTitle, &dest, titleFolder + QLatin1Char('/'),
                                         destFolder + QLatin1Char('/'), destPage),
                 QString());
        dest.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dndmap_dest"));

    const QStringList copied =
        vqtest::sqliteLines(destPath, QStringLiteral("select script from items where script like 'var cfg = %';"));
    // The text holds no line feed, so one line is one row, and exactly one copied item carries a
    // configuration.
    QCOMPARE(copied.size(), 1);
    const QList<int> newRefs = refsIn(copied.first());
    // Equal counts allow the pairing by index in the loop below: the copier changes ids but
    // neither adds nor drops references.
    QCOMPARE(newRefs.size(), oldRefs.size());
    for (int i = 0; i < oldRefs.size(); ++i) {
        const int oldId = oldRefs.at(i);
        const int newId = newRefs.at(i);
        // 0, -1 and ids without an item have no copy they could point to, so they must come
        // through unchanged.
        if (oldId <= 0 || vq::VarnelFile::getItem(oldId).id == -1) {
            QCOMPARE(newId, oldId);
            continue;
        }
        // The ids of the page start at 50, far above those in a new title, so an unchanged number
        // here means that it was not renumbered.
        QVERIFY2(newId != oldId, qPrintable(QStringLiteral("q.itemId(%1) kept").arg(oldId)));
        const vq::FileItem original = vq::VarnelFile::getItem(oldId);
        // The ids differ, so the copy is recognised by its type and its corner. No two items named
        // in the configuration share both, which makes a mixed-up reference show.
        const QStringList row = vqtest::sqliteLines(
            destPath, QStringLiteral("select type || ' ' || left || ' ' || top from items where id = %1;").arg(newId));
        QCOMPARE(row, QStringList{QStringLiteral("%1 %2 %3").arg(original.type).arg(original.left).arg(original.top)});
    }
    const QStringList holder = vqtest::sqliteLines(
        destPath, QStringLiteral("select id from items where script like 'var cfg = %';"));
    // The keys are written in alphabetical order, so "answers" stands first in the copy as in the
    // original.
    QVERIFY(copied.first().startsWith(QStringLiteral("var cfg = {\"answers\"")));
    // The configuration also names the picture it is stored in. That reference has to follow to
    // the picture's new id.
    QVERIFY(copied.first().contains(QStringLiteral("\"image_map\":q.itemId(%1)").arg(holder.first())));
}

// Makes the main function with a QApplication, which the widgets need. The moc output is included
// after it because the test class is declared in this source file.
QTEST_MAIN(TestDndMapDialogXvfb)
#include "tst_dndmapdialog_xvfb.moc"
