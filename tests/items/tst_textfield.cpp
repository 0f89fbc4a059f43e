// The answer field on the page: laid out at the view's resolution and
// scaled to its box, the typed text kept for the running program, the fill
// tool and the property dialog writing the row.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "items/TextFieldItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"

#include <QCheckBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QtTest>

#include <memory>

// Builds text field items in a new 800 x 600 title for every data row, changes them by resizing,
// typing, filling, the dialog or a script, and compares the results. Depending on the case, the
// check looks at the item's own members, its line edit and the stored row read back through
// getItem. Typed text passes through the main window's textFieldValues, a map keyed by row id that
// is shared between the cases, so init empties it. QtTest runs init and cleanup around each row of
// a _data function, which means no case may rely on what another one left behind.
class TestTextField : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    vq::FileItem fieldRow(int width, int height) const
    {
        // The row is only filled in here and gets no id. Cases that skip the database set a fixed
        // id themselves, while addField stores the row and takes the id it is given. Later checks
        // rely on the position 40, 30.
        vq::FileItem row;
        row.pgId = title->activePageId();
        row.type = QStringLiteral("textfield");
        row.left = 40;
        row.top = 30;
        row.width = width;
        row.height = height;
        row.layer = 112;
        row.visible = true;
        return row;
    }

    // A stored field, built on the page.
    vq::TextFieldItem *addField(const QString &brush = QString(), const QString &prop = QString())
    {
        vq::FileItem row = fieldRow(100, 20);
        row.brushColor = brush;
        row.prop = prop;
        // A result of zero or less means the insert failed. The null pointer returned then is
        // caught by the caller's QVERIFY(item).
        const int id = title->insertItem(row, title->activePageId());
        if (id <= 0)
            return nullptr;
        // The row is read back so that the item starts from what was stored, including its id, and
        // not from the local copy.
        row = vq::VarnelFile::getItem(id);
        auto *item = new vq::TextFieldItem(view, row);
        // The scene owns the item from here on, so the tests never delete what addField returns.
        scene->addItem(item);
        return item;
    }

private slots:
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Odpovedi"), 800, 600));
        showPage(QSize(800, 600));
        // Texts left from an earlier case would fill a new field with the same id. The case with
        // id 502 ends with "jiny" stored, and its next data row expects an empty field.
        vq::MainWindow::instance()->textFieldValues.clear();
    }

    void cleanup() { closeTitle(); }

    // The line edit is laid out in view pixels and the item is scaled back by the inverse. At view
    // scale 2 a 100 x 20 box gets a 200 x 40 edit and the item scale 0.5, which covers 100 x 20 on
    // the page again. The font follows the edit's height but not in proportion: 11 pixels at
    // height 20, 27 at height 40.
    void layoutAtTheViewScale_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("viewScale");
        QTest::addColumn<QSize>("editSize");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<double>("itemScale");
        QTest::newRow("height 20 at scale 1") << 100 << 20 << 1.0 << QSize(100, 20) << 11 << 1.0;
        QTest::newRow("height 5: the smallest font") << 100 << 5 << 1.0 << QSize(100, 5) << 4 << 1.0;
        QTest::newRow("100 x 20 at scale 2") << 100 << 20 << 2.0 << QSize(200, 40) << 27 << 0.5;
        // The edit is never smaller than one pixel each way, and the font stays at 4 pixels, the
        // same as for height 5.
        QTest::newRow("no height is one") << 100 << 0 << 1.0 << QSize(100, 1) << 4 << 1.0;
        QTest::newRow("negative width: one pixel wide") << -30 << 20 << 1.0 << QSize(1, 20) << 11 << 1.0;
        QTest::newRow("setSize(-5, 20)") << -5 << 20 << 1.0 << QSize(1, 20) << 11 << 1.0;
        // A view scale that is no positive finite number counts as 1.
        QTest::newRow("view scale 0") << 100 << 20 << 0.0 << QSize(100, 20) << 11 << 1.0;
        QTest::newRow("mirrored view") << 100 << 20 << -2.0 << QSize(100, 20) << 11 << 1.0;
        // NaN fails every ordinary comparison, so a plain test for zero or less would let it
        // through.
        QTest::newRow("view scale not a number") << 100 << 20 << qQNaN() << QSize(100, 20) << 11 << 1.0;
    }

    void layoutAtTheViewScale()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, viewScale);
        QFETCH(QSize, editSize);
        QFETCH(int, fontPixels);
        QFETCH(double, itemScale);
        // The view has its scale before the item exists, so both the construction and setSize run
        // under it.
        view->setTransform(QTransform::fromScale(viewScale, viewScale));
        vq::FileItem row = fieldRow(100, 20);
        row.id = 501;
        // This item never joins the scene, so the test has to own it.
        std::unique_ptr<vq::TextFieldItem> item(new vq::TextFieldItem(view, row));
        item->setSize(width, height);
        // The stored width stops at 0 while the edit stops at 1: setSize(-30, 20) leaves width 0
        // and an edit of 1 x 20.
        QCOMPARE(item->width, qMax(0, width));
        QCOMPARE(item->lineEdit()->size(), editSize);
        QCOMPARE(item->lineEdit()->font().pixelSize(), fontPixels);
        QCOMPARE(item->transform().m11(), itemScale);
        QCOMPARE(item->transform().m22(), itemScale);
        // On the page it covers its box.
        QCOMPARE(item->pos(), QPointF(40, 30));
        // With a side of zero or less the one-pixel minimum takes over, and the covered box no
        // longer equals the requested size.
        if (width > 0 && height > 0)
            QCOMPARE(item->mapRectToScene(item->boundingRect()).size(), QSizeF(width, height));
        view->setTransform(QTransform());
    }

    void typedTextOutlivesTheItem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("an answer") << QStringLiteral("zluty kun");
    }

    void typedTextOutlivesTheItem()
    {
        QFETCH(QString, typed);
        vq::FileItem row = fieldRow(100, 20);
        row.id = 502;
        {
            // The first item lives only in this block. Its destruction must leave the text in the
            // map, where the next item with the same id finds it.
            vq::TextFieldItem first(view, row);
            QVERIFY(first.lineEdit()->text().isEmpty());
            if (!typed.isEmpty())
                QTest::keyClicks(first.lineEdit(), typed);
        }
        // When nothing was typed, value() gives an empty string whether or not the map has an
        // entry for 502.
        QCOMPARE(vq::MainWindow::instance()->textFieldValues.value(502), typed);
        vq::TextFieldItem again(view, row);
        QCOMPARE(again.lineEdit()->text(), typed);
        QCOMPARE(vq::TextFieldItem::fieldText(&again), typed);
        // Setting the text from code has to reach both the edit and the map, just as typing does.
        vq::TextFieldItem::setFieldText(&again, QStringLiteral("jiny"));
        QCOMPARE(again.lineEdit()->text(), QStringLiteral("jiny"));
        QCOMPARE(vq::MainWindow::instance()->textFieldValues.value(502), QStringLiteral("jiny"));
    }

    // Colours are written with alpha first, so opaque red is "#ffff0000". The "ignored" column
    // holds a colour that the fill must leave alone, and an empty string means there is none.
    void fillTool_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QString>("ignored");
        QTest::addColumn<QString>("after");
        QTest::newRow("new colour") << "#ffffffff" << QColor(255, 0, 0) << "" << "#ffff0000";
        QTest::newRow("the colour it has") << "#ffff0000" << QColor(255, 0, 0) << "" << "#ffff0000";
        QTest::newRow("no colour yet") << "" << QColor(0, 0, 255) << "" << "#ff0000ff";
        // The field is #ffffffff and the ignored colour #fff8f8f8, 255 against 248 in each
        // channel. The fill is still refused, so an ignored colour also covers near ones. Black in
        // the next row is too far away and the fill goes ahead.
        QTest::newRow("a colour the scripts keep") << "#ffffffff" << QColor(255, 0, 0) << "#fff8f8f8"
                                                   << "#ffffffff";
        QTest::newRow("another colour kept") << "#ffffffff" << QColor(255, 0, 0) << "#ff000000"
                                             << "#ffff0000";
    }

    void fillTool()
    {
        QFETCH(QString, before);
        QFETCH(QColor, fill);
        QFETCH(QString, ignored);
        QFETCH(QString, after);
        vq::TextFieldItem *item = addField(before);
        QVERIFY(item);
        // Adding the field changes the title. After the commit isModified starts at 0, and the
        // later check sees only what the fill did.
        QVERIFY(title->commitChanges());
        QCOMPARE(title->isModified(), 0);
        if (!ignored.isEmpty())
            vq::ScriptFunc::fillIgnoreColors = {vq::colorFromString(ignored).rgba()};
        item->fillAt(fill, 5, 5);
        // The list is static and outlives this case. It is emptied before the comparisons because
        // a failed one leaves the function at once.
        vq::ScriptFunc::fillIgnoreColors.clear();
        QCOMPARE(item->brushColor, after);
        QCOMPARE(vq::VarnelFile::getItem(item->id).brushColor, after);
        // Nothing is written when nothing changes.
        QCOMPARE(title->isModified() != 0, after != before);
        if (!after.isEmpty())
            QCOMPARE(item->lineEdit()->palette().color(QPalette::Base), vq::colorFromString(after));
    }

    void propertyDialog_data()
    {
        QTest::addColumn<QString>("propBefore");
        QTest::addColumn<bool>("noFill");
        QTest::addColumn<QString>("propAfter");
        QTest::newRow("ticked adds the key") << "" << true << "NoFill";
        QTest::newRow("ticked again keeps it once") << "NoFill" << true << "NoFill";
        QTest::newRow("unticked removes it") << "NoFill" << false << "";
        QTest::newRow("left unticked") << "" << false << "";
    }

    void propertyDialog()
    {
        QFETCH(QString, propBefore);
        QFETCH(bool, noFill);
        QFETCH(QString, propAfter);
        // This row serves only to turn the key into the stored form of prop, so the test does not
        // depend on how that string is written.
        vq::FileItem probe;
        if (!propBefore.isEmpty()) {
            QMap<QString, QString> map;
            // The value is empty because the presence of the key is what counts.
            map.insert(propBefore, QString());
            probe.setPropMap(map);
        }
        vq::TextFieldItem *item = addField(QStringLiteral("#ffffffff"), probe.prop);
        QVERIFY(item);
        vqtest::ModalAnswerer answerer;
        bool boxShown = false;
        // The callback runs while editProp waits for the dialog, so the locals it holds by
        // reference are still alive. Its return value becomes the dialog's result.
        answerer.pushDialog([&](QWidget *dialog) {
            auto *prop = qobject_cast<vq::ItemProp *>(dialog);
            if (!prop)
                return int(QDialog::Rejected);
            auto *box = prop->findChild<QCheckBox *>(QStringLiteral("cbNoFill"));
            if (!box)
                return int(QDialog::Rejected);
            // This turns true only if the box was found and its first state matched the row:
            // ticked for "NoFill", unticked for an empty prop. On the early returns it stays false
            // and the test fails.
            boxShown = box->isChecked() == !propBefore.isEmpty();
            box->setChecked(noFill);
            prop->setLeft(60);
            prop->setTop(70);
            prop->setItemWidth(150);
            prop->setItemHeight(30);
            prop->setBgColor(QColor(255, 255, 0));
            prop->setPenColor(QColor(0, 0, 128));
            return int(QDialog::Accepted);
        });
        item->editProp();
        QVERIFY(boxShown);
        const vq::FileItem stored = vq::VarnelFile::getItem(item->id);
        QCOMPARE(stored.hasProp(QStringLiteral("NoFill")), !propAfter.isEmpty());
        // Comparing the joined keys also catches a stray second key, which hasProp alone would
        // miss.
        QCOMPARE(stored.propMap().keys().join(QLatin1Char(',')), propAfter);
        QCOMPARE(QRect(stored.left, stored.top, stored.width, stored.height), QRect(60, 70, 150, 30));
        QCOMPARE(stored.brushColor, QStringLiteral("#ffffff00"));
        QCOMPARE(stored.penColor, QStringLiteral("#ff000080"));
        // The item on the page must follow the dialog at once, without being built again from its
        // row.
        QCOMPARE(item->pos(), QPointF(60, 70));
        QCOMPARE(item->mapRectToScene(item->boundingRect()).size(), QSizeF(150, 30));
        QCOMPARE(item->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(item->lineEdit()->palette().color(QPalette::Text), QColor(0, 0, 128));
    }

    // The dialog of a field has no proportions box: accepting it writes the
    // row's keep_aspect_ratio back as it was.
    void propertyDialogKeepsAspectFlag_data()
    {
        QTest::addColumn<bool>("kept");
        // Both values are tried, since a dialog that wrote one fixed value would pass one of the
        // rows.
        QTest::newRow("not kept") << false;
        QTest::newRow("kept") << true;
    }

    void propertyDialogKeepsAspectFlag()
    {
        QFETCH(bool, kept);
        vq::TextFieldItem *item = addField(QStringLiteral("#ffffffff"));
        QVERIFY(item);
        title->setItemKeepAspectRatio(item->id, kept);
        vqtest::ModalAnswerer answerer;
        answerer.pushDialog([](QWidget *dialog) {
            auto *prop = qobject_cast<vq::ItemProp *>(dialog);
            if (!prop)
                return int(QDialog::Rejected);
            // Moving the field from 40 to 55 proves that the accepted dialog really wrote the row.
            // Without a change, an untouched flag would say nothing.
            prop->setLeft(55);
            return int(QDialog::Accepted);
        });
        item->editProp();
        const vq::FileItem stored = vq::VarnelFile::getItem(item->id);
        QCOMPARE(stored.left, 55);
        QCOMPARE(stored.keepAspectRatio, kept);
    }

    void scriptBackground_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("green") << "#ff00ff00" << QColor(0, 255, 0);
        // Alpha 0x80 is 128, and it has to survive into the palette.
        QTest::newRow("half-transparent blue") << "#800000ff" << QColor(0, 0, 255, 128);
        // A text that is no colour leaves the white the field was built with.
        QTest::newRow("not a colour: kept") << "zelena" << QColor(255, 255, 255);
    }

    void scriptBackground()
    {
        QFETCH(QString, colour);
        QFETCH(QColor, shown);
        vq::TextFieldItem *item = addField(QStringLiteral("#ffffffff"));
        QVERIFY(item);
        vq::ScriptFunc(item->id).setTextFieldBgCol(item->id, colour);
        QCOMPARE(item->lineEdit()->palette().color(QPalette::Base), shown);
        // The row keeps its colour.
        QCOMPARE(vq::VarnelFile::getItem(item->id).brushColor, QStringLiteral("#ffffffff"));
    }

    void cancelledDialogChangesNothing()
    {
        vq::TextFieldItem *item = addField(QStringLiteral("#ffffffff"));
        QVERIFY(item);
        vqtest::ModalAnswerer answerer;
        answerer.pushDialog([](QWidget *dialog) {
            // The value is changed before the dialog is rejected, so finding 40 afterwards shows
            // that the edit was dropped.
            if (auto *prop = qobject_cast<vq::ItemProp *>(dialog))
                prop->setLeft(300);
            return int(QDialog::Rejected);
        });
        item->editProp();
        QCOMPARE(vq::VarnelFile::getItem(item->id).left, 40);
        QCOMPARE(item->pos(), QPointF(40, 30));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestTextField)
#include "tst_textfield.moc"
