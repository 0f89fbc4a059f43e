// Names from a title shown as tool tips: a name written as HTML shows as
// written and loads no picture.

#include "OpenTitleFixture.h"

#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "util/TextFunctions.h"

#include <QGraphicsItem>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// Puts a name full of HTML into a title and checks what the tool tips make of it. init saves a
// real picture, hostileName builds a name whose img tag points at it, and cleanup closes the title
// and removes the picture after each row. Item names travel through the database row and
// createItem to checkShowsAsWritten; the title's name is checked at the title list button. QObject
// has to stay the first base class, as moc requires.
class TstItemToolTips : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void itemNameStaysText_data();
    void itemNameStaysText();
    void titleNameStaysText();

private:
    QString hostileName() const;
    static void checkShowsAsWritten(const QString &toolTip, const QString &text);

    // Set anew by init, so hostileName gives a usable name only after init has run.
    QString picturePath;
};

void TstItemToolTips::init()
{
    // The picture a hostile name points at lies outside the title folder.
    picturePath = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                      .filePath(QStringLiteral("folvex-tooltip-%1.png").arg(QCoreApplication::applicationPid()));
    // The file really exists and can be decoded, so a name taken as markup would have a picture to
    // load. The process id in its name keeps runs at the same time apart.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(picturePath));
}

void TstItemToolTips::cleanup()
{
    closeTitle();
    QFile::remove(picturePath);
}

QString TstItemToolTips::hostileName() const
{
    // The name mixes a tag with quotes, a nested tag, an ampersand and a letter outside ASCII, so
    // escaping only some of them still fails the comparison.
    return QStringLiteral("<img src=\"file://%1\" width=\"400\"> <b>Kočka</b> & \"pes\"").arg(picturePath);
}

// Qt takes the tool tip for rich text, which shows exactly the text and holds
// no picture to load.
void TstItemToolTips::checkShowsAsWritten(const QString &toolTip, const QString &text)
{
    // A failed check returns from this helper only; the test is marked as failed, but its caller
    // goes on.
    QVERIFY2(!toolTip.contains(QStringLiteral("<img")), qPrintable(toolTip));
    // If Qt took the escaped tool tip for plain text, the user would see "&lt;" instead of "<".
    QVERIFY(Qt::mightBeRichText(toolTip));
    QTextDocument shown;
    shown.setHtml(toolTip);
    QCOMPARE(shown.toPlainText(), text);
    // Pictures sit in the text as fragments with an image format, so each fragment of each block
    // is looked at.
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            QVERIFY2(!it.fragment().charFormat().isImageFormat(), qPrintable(toolTip));
    }
    QCOMPARE(vq::toolTipShownText(toolTip), text);
}

void TstItemToolTips::itemNameStaysText_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("suffix");   // a link shows its name up to "#"
    QTest::newRow("picture") << "image" << "images/none.png" << QString();
    QTest::newRow("sound icon") << "audio" << "audio/none.mp3" << QString();
    // The row is stored as the name followed by "#kotva", and the tool tip has to show the name
    // without that ending.
    QTest::newRow("link") << "link" << "http://example.org/" << "#kotva";
}

void TstItemToolTips::itemNameStaysText()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(QString, suffix);
    QVERIFY(openNewTitle(QStringLiteral("Popisky"), 800, 600));
    showPage(QSize(800, 600));
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, name, src, left, top, width, height, layer) "
                                 "values(1, 1, ?, ?, ?, 10, 10, 100, 80, 100)"));
    query.addBindValue(type);
    query.addBindValue(QString(hostileName() + suffix));
    query.addBindValue(src);
    QVERIFY(query.exec());
    // Reading the row back gives createItem the name as the database holds it, not the string
    // built here.
    vq::FileItem row = vq::VarnelFile::getItem(1);
    QGraphicsItem *item = title->createItem(scene, row);
    QVERIFY(item);
    checkShowsAsWritten(item->toolTip(), hostileName());
}

void TstItemToolTips::titleNameStaysText()
{
    QVERIFY(openNewTitle(hostileName(), 800, 600));
    showPage(QSize(800, 600));
    vq::NavigPanel *panel = vq::MainWindow::instance()->navigPanelObj;
    QVERIFY(panel);
    // Called directly so that the button's tool tip is set while the title with the HTML name is
    // open.
    panel->updateTitleListIcon();
    // The title list button names the list, never the title.
    auto *button = vq::MainWindow::instance()->findChild<QPushButton *>(QStringLiteral("titleList"));
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Seznam titulů"));
}

QTEST_MAIN(TstItemToolTips)
#include "tst_itemtooltips.moc"
