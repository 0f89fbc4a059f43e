// The picture list of a single-choice picture item: pictures taken from the
// image items of the page, moved and deleted, and the right answer kept as a
// row position.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "props/SCIIImagesDialog.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// Clicks through the cell widgets of vq::SCIIImagesDialog and checks the paths, the right row and
// the check marks left at the end, then checks what vq::ItemProp takes over from the dialog.
// init() opens a new title with two items before each data row, and cleanup() closes it again. The
// steps of a row are short strings such as "del 2 yes", which rows() splits and turns into clicks.
// A click that opens a modal window does not return until that window closes, so its answer is
// queued in vqtest::ModalAnswerer beforehand.
class TestSCIIImages : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void headerAndPreviews();
    void itemPropTakesTheList_data();
    void itemPropTakesTheList();

private:
    // Returns the id it was given, or -1 when the insert fails, so a caller can compare the result
    // with the id. The values are bound in the order of the question marks: id, type, src.
    int addRow(int id, const QString &type, const QString &src)
    {
        // Uses the default database connection, so a title has to be open first.
        QSqlQuery query;
        query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) "
                                     "values(?, 1, ?, 0, 0, 10, 10, 112, ?)"));
        query.addBindValue(id);
        query.addBindValue(type);
        query.addBindValue(src);
        return query.exec() ? id : -1;
    }
    // Columns hold delete 0, change 1, the check box 2, the path 3, the preview 4, up 5 and down
    // 6. The widget is looked up at each call, so it is the one standing in the cell after the
    // earlier steps.
    static QWidget *cell(vq::SCIIImagesDialog &dialog, int row, int column)
    {
        auto *view = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
        return view->indexWidget(view->model()->index(row, column));
    }
};

void TestSCIIImages::init()
{
    vq::MainWindow::instance();
    QVERIFY(openNewTitle(QStringLiteral("Volby"), 1000, 800));
    // The ids 1 and 2 are what the steps "new 1", "new 2" and "edit 1 1" pick.
    QCOMPARE(addRow(1, QStringLiteral("image"), QStringLiteral("images/nova.png")), 1);
    QCOMPARE(addRow(2, QStringLiteral("text"), QStringLiteral("<p>text</p>")), 2);
    // 20 x 10 is the size from which headerAndPreviews() derives its expected preview.
    dir->writePicture(QStringLiteral("images/a.png"), 20, 10);
}

void TestSCIIImages::cleanup()
{
    closeTitle();
}

void TestSCIIImages::rows_data()
{
    QTest::addColumn<int>("correct");
    // Forms: "cb row", "up row", "down row", "del row yes|no", "new id", "edit row id"; "-" as the
    // id cancels the picker.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("images");
    QTest::addColumn<int>("correctAfter");
    QTest::addColumn<QString>("marks");     // one 0/1 per row of the view
    QTest::addColumn<QString>("message");   // the last message shown, "" none

    const QStringList abc = {"images/a.png", "images/b.png", "images/c.png"};
    // A plain check box would lose its mark on this click; here the marked row stays marked.
    QTest::newRow("clicking the right one keeps it") << 1 << QStringList{"cb 1"} << abc << 1 << "010" << "";
    QTest::newRow("the mark moves") << 1 << QStringList{"cb 2"} << abc << 2 << "001" << "";
    QTest::newRow("first row up does nothing") << 1 << QStringList{"up 0"} << abc << 1 << "010" << "";
    QTest::newRow("last row down does nothing") << 1 << QStringList{"down 2"} << abc << 1 << "010" << "";
    // The right answer is a row number, not tied to a picture: b.png moves from row 1 to row 0,
    // and the mark stays on row 1, which now holds a.png.
    QTest::newRow("moving the right picture up leaves the mark")
        << 1 << QStringList{"up 1"} << QStringList{"images/b.png", "images/a.png", "images/c.png"} << 1 << "010" << "";
    QTest::newRow("moving down") << 0 << QStringList{"down 0"}
                                 << QStringList{"images/b.png", "images/a.png", "images/c.png"} << 0 << "100" << "";
    // The position stays 2 although just rows 0 and 1 remain, so no box is checked.
    QTest::newRow("deleting the last right one") << 2 << QStringList{"del 2 yes"}
                                                 << QStringList{"images/a.png", "images/b.png"} << 2 << "00"
                                                 << "Opravdu smazat?";
    // Row 1 was b.png; once a.png is gone the same number marks c.png.
    QTest::newRow("deleting above the right one") << 1 << QStringList{"del 0 yes"}
                                                  << QStringList{"images/b.png", "images/c.png"} << 1 << "01"
                                                  << "Opravdu smazat?";
    QTest::newRow("answering No") << 1 << QStringList{"del 0 no"} << abc << 1 << "010" << "Opravdu smazat?";
    // The new picture is appended as row 3, which leaves the marked row 0 alone.
    QTest::newRow("adding an image item") << 0 << QStringList{"new 1"} << abc + QStringList{"images/nova.png"} << 0
                                          << "1000" << "";
    QTest::newRow("a text item is refused") << 0 << QStringList{"new 2"} << abc << 0 << "100"
                                            << "Vybraná položka není obrázek.";
    QTest::newRow("cancelled picker") << 0 << QStringList{"new -"} << abc << 0 << "100" << "";
    QTest::newRow("replacing a picture") << 2 << QStringList{"edit 1 1"}
                                         << QStringList{"images/a.png", "images/nova.png", "images/c.png"} << 2 << "001"
                                         << "";
}

void TestSCIIImages::rows()
{
    QFETCH(int, correct);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, images);
    QFETCH(int, correctAfter);
    QFETCH(QString, marks);
    QFETCH(QString, message);

    vq::SCIIImagesDialog dialog({"images/a.png", "images/b.png", "images/c.png"}, correct, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Editor obrázkových voleb"));
    vqtest::ModalAnswerer answerer;
    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        const QString what = parts.at(0);
        // For "new" this number is not used as a row; "-" converts to 0.
        const int row = parts.at(1).toInt();
        if (what == QLatin1String("cb")) {
            qobject_cast<QCheckBox *>(cell(dialog, row, 2))->click();
        } else if (what == QLatin1String("up") || what == QLatin1String("down")) {
            qobject_cast<QToolButton *>(cell(dialog, row, what == QLatin1String("up") ? 5 : 6))->click();
        } else if (what == QLatin1String("del")) {
            answerer.push(parts.at(2) == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No);
            qobject_cast<QToolButton *>(cell(dialog, row, 0))->click();
        } else {
            // The last part is the item id in both "new 1" and "edit 1 1".
            const QString pick = parts.last();
            answerer.pushDialog([pick](QWidget *shown) {
                auto *picker = qobject_cast<vq::ShowMediaList *>(shown);
                if (!picker || !picker->isPicker() || pick == QLatin1String("-"))
                    return int(QDialog::Rejected);
                // Item 1 is found at once. Item 2 is text and is not in the list until the filter
                // is emptied, so it takes the second attempt below.
                if (picker->pickItem(pick.toInt()))
                    return int(QDialog::Accepted);
                // The picker lists image items only; the user widens the
                // type filter to reach anything else.
                picker->setTypeFilter(QString());
                return picker->pickItem(pick.toInt()) ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
            if (what == QLatin1String("new"))
                dialog.findChild<QPushButton *>(QStringLiteral("pushButtonNew"))->click();
            else
                qobject_cast<QToolButton *>(cell(dialog, row, 1))->click();
        }
    }
    QCOMPARE(dialog.images(), images);
    QCOMPARE(dialog.correctIndex(), correctAfter);
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    // Checked before the loop, which takes its row count from the expected list.
    QCOMPARE(view->model()->rowCount(), images.size());
    QString shownMarks;
    for (int row = 0; row < images.size(); ++row) {
        auto *box = qobject_cast<QCheckBox *>(cell(dialog, row, 2));
        QVERIFY(box);
        shownMarks += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(qobject_cast<QPlainTextEdit *>(cell(dialog, row, 3))->toPlainText(), images.at(row));
        // The delete button carries its row number in this property, which has to match again
        // after rows were moved or deleted.
        QCOMPARE(cell(dialog, row, 0)->property("scii").toInt(), row);
    }
    QCOMPARE(shownMarks, marks);
    if (message.isEmpty()) {
        // With no message expected, either nothing modal appeared or the last thing shown was the
        // picker.
        QVERIFY(answerer.shown().isEmpty() || answerer.last().kind == QLatin1String("dialog"));
    } else {
        QCOMPARE(answerer.last().text, message);
        // The deletion title ends in a soft hyphen, U+00AD, which is hard to see on screen but
        // counts in the comparison.
        QCOMPARE(answerer.last().title, message.startsWith(QLatin1String("Opravdu"))
                                            ? QStringLiteral("Smazání") + QChar(0x00AD)
                                            : QStringLiteral("Chyba"));
    }
}

void TestSCIIImages::headerAndPreviews()
{
    // One existing picture, one missing file and one path that climbs out of the title's folder.
    vq::SCIIImagesDialog dialog({"images/a.png", "images/chybi.png", "images/../../a.png"}, 0, nullptr);
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    QVERIFY(view->verticalHeader()->isHidden());
    QCOMPARE(view->model()->columnCount(), 7);
    QCOMPARE(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Správně"));
    QCOMPARE(view->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Zdroj"));
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QString());
    // Columns run from 0 to 6, so section 7 is past the end and yields a number instead of a
    // caption.
    QCOMPARE(view->model()->headerData(7, Qt::Horizontal).toInt(), 7);
    QVERIFY(!view->model()->headerData(2, Qt::Vertical).isValid());
    // The model has no text of its own here; the path is in the widget laid over the cell.
    QVERIFY(!view->model()->data(view->model()->index(0, 3), Qt::DisplayRole).isValid());
    QCOMPARE(qobject_cast<QToolButton *>(cell(dialog, 0, 0))->text(), QStringLiteral("\u00D7"));
    QCOMPARE(qobject_cast<QToolButton *>(cell(dialog, 0, 1))->text(), QStringLiteral("Změnit"));
    QVERIFY(!cell(dialog, 0, 3)->isEnabled());
    // The picture 20 x 10 scaled into 48 x 48; a missing one and one outside
    // the title show nothing.
    const QPixmap shown = qobject_cast<QLabel *>(cell(dialog, 0, 4))->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    // The width sets the scale: 48 / 20 = 2.4, and 10 * 2.4 = 24, so the proportions are kept.
    QCOMPARE(shown.size(), QSize(48, 24));
    for (int row : {1, 2})
        QVERIFY(qobject_cast<QLabel *>(cell(dialog, row, 4))->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!qobject_cast<QToolButton *>(cell(dialog, 0, 5))->icon().isNull());
}

void TestSCIIImages::itemPropTakesTheList_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK hands the list back") << true;
    QTest::newRow("Zpět keeps the dialog's own") << false;
}

void TestSCIIImages::itemPropTakesTheList()
{
    QFETCH(bool, ok);
    vq::ItemProp prop(5, QString(), nullptr, QString());
    prop.setSCIIVisible(true);
    prop.setSCIIImages({"images/a.png", "images/b.png"});
    prop.setSCIICorrect(0);
    vqtest::ModalAnswerer answerer;
    // The callback runs while the click on pushButtonSCIIImages further down is still waiting for
    // the dialog.
    answerer.pushDialog([ok](QWidget *shown) {
        auto *list = qobject_cast<vq::SCIIImagesDialog *>(shown);
        if (!list)
            return 0;
        // Marks row 1, then moves row 0 down. The list becomes b.png, a.png and the mark stays at
        // 1, which is what OK has to hand back.
        qobject_cast<QCheckBox *>(cell(*list, 1, 2))->click();
        auto *view = list->findChild<QTableView *>(QStringLiteral("tableView"));
        qobject_cast<QToolButton *>(view->indexWidget(view->model()->index(0, 6)))->click();
        // Both edits are made before either button is pressed, so the cancelled case shows them
        // being dropped.
        list->findChild<QPushButton *>(ok ? QStringLiteral("pushButtonOK") : QStringLiteral("pushButtonCancel"))->click();
        // The click has already closed the dialog, so its own result code is passed on.
        return list->result();
    });
    prop.findChild<QPushButton *>(QStringLiteral("pushButtonSCIIImages"))->click();
    QCOMPARE(prop.sciiImages(), ok ? (QStringList{"images/b.png", "images/a.png"})
                                   : (QStringList{"images/a.png", "images/b.png"}));
    // With Cancel the values set before the dialog opened are still there: the old order and 0.
    QCOMPARE(prop.sciiCorrect(), ok ? 1 : 0);
}

QTEST_MAIN(TestSCIIImages)
#include "tst_sciiimages.moc"
