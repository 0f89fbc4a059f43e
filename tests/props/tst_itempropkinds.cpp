// The item property dialog as each kind of page item opens it from its
// "Vlastnosti..." operation: exactly the widgets of the kind's groups and
// the rows every dialog has, and the row's place shown in the dialog and
// saved back from it.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TextFit.h"
#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QGraphicsItem>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

// Builds a scene item straight from a fresh row of the items table and opens its dialog through
// the item's own editProp. A handler queued beforehand inspects or fills the dialog during that
// call, and the test compares what it collected or what the row holds afterwards. Since init and
// cleanup run around each data row, every case has a new title, a shown page and the picture
// images/obrazek.png. The _data functions list the kinds, so a new kind usually needs only a new
// row there.
class TestItemPropKinds : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void widgetsOfTheKind_data();
    void widgetsOfTheKind();
    void placeShownAndSaved_data();
    void placeShownAndSaved();
    void webItemShowsWholeTexts_data();
    void webItemShowsWholeTexts();

private:
    // Inserts a row at a fixed place on the active page and returns its id, or -1 on failure. The
    // numbers 10, 20, 64, 48 and 112 come back in the expected text of placeShownAndSaved, so both
    // must change together.
    int addRow(const QString &type, const QString &src, const QString &prevImg)
    {
        QSqlQuery query;
        query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                                     "region, zoom, created_by, angle) values(?, ?, 10, 20, 64, 48, 112, ?, ?, '', '', '', 0)"));
        query.addBindValue(title->activePageId());
        query.addBindValue(type);
        query.addBindValue(src);
        query.addBindValue(prevImg);
        return query.exec() ? query.lastInsertId().toInt() : -1;
    }
};

void TestItemPropKinds::init()
{
    vq::MainWindow::instance();
    QVERIFY(openNewTitle(QStringLiteral("Druhy"), 1000, 800));
    showPage(QSize(800, 600));
    dir->writePicture(QStringLiteral("images/obrazek.png"), 80, 60);
}

// QtTest calls this after a failed check as well, so a title does not stay open into the next data
// row.
void TestItemPropKinds::cleanup()
{
    closeTitle();
}

void TestItemPropKinds::widgetsOfTheKind_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QStringList>("groups");

    // Each list holds the object names of widgets that come together. Their order has no meaning,
    // since both sides are sorted before they are compared.
    const QStringList preview{"prevImgLabel", "prevImg", "selPrevImg", "cbResizeProp"};
    // The folder button shows the folder of the stored source.
    const QStringList source{"srcLabel", "src", "selSrc", "butFolder"};
    const QStringList snapping{"snapMarkLabel", "snapMark"};
    const QStringList name{"nameLabel", "name"};
    const QStringList jump{"pgOrdLabel", "rbJmpHistPg", "rbJmpPrevPg", "rbJmpPgOrd", "comboBoxPgOrd"};
    QTest::newRow("note") << "note" << "" << preview;
    QTest::newRow("flash") << "flash" << "swf/a.swf" << preview;
    QTest::newRow("album") << "album" << "1" << preview;
    QTest::newRow("audio") << "audio" << "audio/a.mp3" << snapping + preview + source;
    QTest::newRow("video") << "video" << "video/a.avi" << preview + source;
    QTest::newRow("external application") << "extapp" << "ext/a.txt" << preview + source;
    QTest::newRow("jump") << "jump" << "1" << preview + jump;
    QTest::newRow("script") << "script" << "" << name + preview + snapping;
    // A link has the source label and field, but neither the choice button nor the folder button,
    // so the source list cannot be used for it.
    QTest::newRow("link") << "link" << "http://example.org/" << name + QStringList{"descLabel", "desc"} + preview
                                                                   + QStringList{"srcLabel", "src"};
    // cbResizeProp is part of the preview list. The formula and the picture have no preview
    // widgets, so they name that box on their own.
    QTest::newRow("formula") << "mathml" << "<math><mn>1</mn></math>"
                             << QStringList{"labelPenColor", "butPenColor", "butPenColorDropper", "labelBgColor",
                                            "butBgColor", "butBgColorDropper", "cbResizeProp"};
    QTest::newRow("picture") << "image" << "images/obrazek.png" << name + source + snapping
                                                                       + QStringList{"cbResizeProp"};
}

// Compares the complete list of names, so a missing widget fails just as one that the kind should
// not have. The dialog is rejected, as only its looks matter here.
void TestItemPropKinds::widgetsOfTheKind()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(QStringList, groups);

    const int id = addRow(type, src, QString());
    QVERIFY(id > 0);
    vq::FileItem row = vq::VarnelFile::getItem(id);
    // The item is made directly from the row that was read back, without showing the page again.
    QGraphicsItem *item = title->createItem(scene, row);
    QVERIFY(item);
    auto *object = dynamic_cast<QObject *>(item);
    QVERIFY(object);
    QStringList shown;
    // Starts as false, so the last check also fails if the handler left before it reached the
    // height field.
    bool enabledHeight = false;
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        // Only named direct children count. This leaves out the inner parts of spin boxes and
        // other compound widgets, and those that Qt names "qt_...". isVisibleTo tells whether a
        // widget would be seen once the dialog is shown, so the dialog need not be on the screen.
        for (QWidget *widget : prop->findChildren<QWidget *>()) {
            const QString objectName = widget->objectName();
            if (!objectName.isEmpty() && !objectName.startsWith(QLatin1String("qt_")) && widget->isVisibleTo(prop)
                && widget->parentWidget() == prop)
                shown << objectName;
        }
        enabledHeight = prop->findChild<QWidget *>(QStringLiteral("height"))->isEnabled();
        return int(QDialog::Rejected);
    });
    QVERIFY(QMetaObject::invokeMethod(object, "editProp"));
    // invokeMethod succeeds as soon as editProp could be called, whether or not a dialog came up,
    // so this is checked on its own.
    QVERIFY2(!answerer.shown().isEmpty(), "no dialog was opened");
    // The names that all the kinds in the table share; the groups of the kind are added to them.
    // Joined into one string, both lists are printed whole when they differ.
    QStringList expected{"label_7", "id", "label", "left", "label_2", "top", "label_3", "width", "label_4", "height",
                         "refPointButton", "labelAngle", "angle", "label_6", "layer", "label_5", "cbNoFill",
                         "buttonBox"};
    expected += groups;
    shown.sort();
    expected.sort();
    QCOMPARE(shown.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    QVERIFY(enabledHeight);
}

void TestItemPropKinds::placeShownAndSaved_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("script");
    // False where the dialog shows no angle field. The angle is then neither read nor typed, and
    // the row has to keep it.
    QTest::addColumn<bool>("withAngle");
    // Each kind's dialog fills and reads its position, size, layer and,
    // where it shows one, angle with its own code path.
    QTest::newRow("note") << "note" << "" << "" << true;
    QTest::newRow("link") << "link" << "http://example.org/" << "" << true;
    QTest::newRow("rectangle") << "rect" << "" << "" << true;
    QTest::newRow("title link") << "vq" << "" << "" << true;
    QTest::newRow("picture") << "image" << "images/obrazek.png" << "" << true;
    QTest::newRow("text field") << "textfield" << "" << "" << true;
    QTest::newRow("video") << "video2" << "video/a.webm" << "" << false;
    // The text ##IMAGES## goes into the row's script column, which the test writes before the item
    // is made.
    QTest::newRow("picture choice") << "singlechoice" << "" << "##IMAGES##" << false;
}

// Reads the fields before it types anything, then types new values, accepts the dialog and reads
// the row again. The first half checks the way from row to dialog, the second the way back.
void TestItemPropKinds::placeShownAndSaved()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(QString, script);
    QFETCH(bool, withAngle);

    const int id = addRow(type, src, QString());
    QVERIFY(id > 0);
    // addRow sets the angle to 0 and leaves the script out. Both are written here, before getItem
    // reads the row, and an angle of 15 can be told from a field that was never filled.
    QSqlQuery update;
    update.prepare(QStringLiteral("update items set angle = 15, script = ? where id = ?"));
    update.addBindValue(script);
    update.addBindValue(id);
    QVERIFY(update.exec());
    vq::FileItem row = vq::VarnelFile::getItem(id);
    QGraphicsItem *item = title->createItem(scene, row);
    QVERIFY(item);
    auto *object = dynamic_cast<QObject *>(item);
    QVERIFY(object);

    QStringList fields{"left", "top", "width", "height", "layer"};
    if (withAngle)
        fields << QStringLiteral("angle");
    QStringList shown;
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        // With proportional resizing on, the two sizes would not be independent: at 64 x 48,
        // typing height 50 would pull the width from 70 to about 67. Some dialogs have no such
        // box, hence the test for null.
        if (auto *proportional = dialog->findChild<QCheckBox *>(QStringLiteral("cbResizeProp")))
            proportional->setChecked(false);
        // Sizes first: a new size may move the position about the
        // reference point.
        const QList<QPair<QString, int>> typed{
            {"width", 70}, {"height", 50}, {"left", 31}, {"top", 42}, {"layer", 117}, {"angle", 25}};
        // A field that is not found is listed as "none", so the comparison names the gap instead
        // of reading through a null pointer.
        for (const QString &name : fields) {
            auto *box = dialog->findChild<QSpinBox *>(name);
            shown << (box ? QString::number(box->value()) : QStringLiteral("none"));
        }
        // The list includes the angle for every kind. Where the angle box is absent or hidden it
        // is skipped, so 25 is not typed and the row's 15 can survive.
        for (const auto &field : typed) {
            auto *box = dialog->findChild<QSpinBox *>(field.first);
            if (box && box->isVisibleTo(dialog))
                box->setValue(field.second);
        }
        return int(QDialog::Accepted);
    });
    QVERIFY(QMetaObject::invokeMethod(object, "editProp"));
    QVERIFY2(!answerer.shown().isEmpty(), "no dialog was opened");
    QCOMPARE(shown.join(QLatin1Char(' ')),
             withAngle ? QStringLiteral("10 20 64 48 112 15") : QStringLiteral("10 20 64 48 112"));

    // Read from the database again, because the copy in "row" dates from before the dialog.
    const vq::FileItem saved = vq::VarnelFile::getItem(id);
    const QString place = QStringLiteral("%1 %2 %3 %4 %5 %6")
                              .arg(saved.left)
                              .arg(saved.top)
                              .arg(saved.width)
                              .arg(saved.height)
                              .arg(saved.layer)
                              .arg(saved.angle);
    // A dialog without the angle leaves the row's angle as it was.
    QCOMPARE(place, withAngle ? QStringLiteral("31 42 70 50 117 25") : QStringLiteral("31 42 70 50 117 15"));
}

void TestItemPropKinds::webItemShowsWholeTexts_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("default font") << 1.0;
    QTest::newRow("font 1.5x") << 1.5;
}

// A web item's "Vlastnosti...": the content row with its shifts and both
// scroll-bar boxes, and every other text of the dialog, whole, with the
// program's font as it comes and half as large again.
void TestItemPropKinds::webItemShowsWholeTexts()
{
    QFETCH(double, scale);
    // A named object, so that it lives to the end of the function and covers the making of the
    // item and the dialog. It has to come before both.
    const vqtest::ScaledAppFont font(scale);
    dir->writeFile(QStringLiteral("swf/stranka/index.html"), "<html><body>Stránka</body></html>");
    const int id = addRow(QStringLiteral("web"), QStringLiteral("swf/stranka/index.html"), QString());
    QVERIFY(id > 0);
    vq::FileItem row = vq::VarnelFile::getItem(id);
    QGraphicsItem *item = title->createItem(scene, row);
    auto *object = dynamic_cast<QObject *>(item);
    QVERIFY(object);
    // An empty text means that nothing is cut off, so the start value must not be empty: if the
    // handler leaves early, the last check fails with "no dialog".
    QString cut = QStringLiteral("no dialog");
    QStringList boxes;
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        // The dialog is really shown, because whether a text fits can only be told from the sizes
        // of laid-out widgets.
        prop->show();
        if (!QTest::qWaitForWindowExposed(prop))
            return 0;
        // The ending picks the two scroll-bar boxes by the text the user reads and passes over
        // other check boxes of the dialog.
        for (QCheckBox *box : prop->findChildren<QCheckBox *>())
            if (box->isVisibleTo(prop) && box->text().endsWith(QStringLiteral("posuvník")))
                boxes << box->text();
        // Waits until the list of clipped texts no longer changes and leaves the last one in
        // "cut", so a layout still in progress is not taken for a fault.
        vqtest::waitSteady([prop]() -> QString { return vqtest::clippedTexts(prop) + vqtest::clippedButtons(prop); }, &cut);
        return int(QDialog::Rejected);
    });
    QVERIFY(QMetaObject::invokeMethod(object, "editProp"));
    // Sorted because the order of findChildren follows the object tree, not the place on the
    // screen; "Svislý" then comes before "Vodorovný".
    boxes.sort();
    QCOMPARE(boxes, (QStringList{QStringLiteral("Svislý posuvník"), QStringLiteral("Vodorovný posuvník")}));
    QCOMPARE(cut, QString());
}

QTEST_MAIN(TestItemPropKinds)
#include "tst_itempropkinds.moc"
