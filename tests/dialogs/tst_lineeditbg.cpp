// The line edit that paints a snapshot of itself: white margins inside the
// frame take the base colour, the frame and what is not white stay, a white
// base leaves the snapshot as the line edit painted it, and a widget grown
// past its snapshot paints only the snapshot's part.

#include "dialogs/LineEditBG.h"

#include <QPainter>
#include <QtTest>

namespace {

const int generousMs = 60000;

// A base brush white at the top and the bottom and red in the middle; a
// picture brush counts as the colour black.
QBrush stripedBase()
{
    QImage stripes(1, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        stripes.setPixel(0, y, y >= 12 && y < 28 ? 0xffff0000u : 0xffffffffu);
    return QBrush(stripes);
}

// How a plain line edit of the same look paints.
QImage plainRendering(const QPalette &palette, bool framed, const QSize &size, bool opaque,
                      const QString &selectedText = QString())
{
    QLineEdit plain(selectedText);
    plain.selectAll();
    plain.setPalette(palette);
    plain.setFrame(framed);
    plain.resize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    if (opaque)
        painter.setBackgroundMode(Qt::OpaqueMode);
    plain.render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

} // namespace

class TestLineEditBG : public QObject
{
    Q_OBJECT

private slots:
    void snapshot_data()
    {
        QTest::addColumn<QBrush>("base");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<bool>("filled");   // the white margins take the base colour
        QTest::newRow("white base") << QBrush(Qt::white) << true << false;
        QTest::newRow("half-transparent white is no colour") << QBrush(QColor(255, 255, 255, 100)) << true << false;
        QTest::newRow("coloured, framed") << stripedBase() << true << true;
        QTest::newRow("coloured, without a frame") << stripedBase() << false << true;
    }

    void snapshot()
    {
        QFETCH(QBrush, base);
        QFETCH(bool, framed);
        QFETCH(bool, filled);
        QPalette palette;
        palette.setBrush(QPalette::All, QPalette::Base, base);
        palette.setColor(QPalette::All, QPalette::Window, QColor(200, 200, 200));
        vq::LineEditBG edit(QString(), nullptr);
        edit.setPalette(palette);
        edit.setFrame(framed);
        edit.resize(160, 40);
        QVERIFY(edit.paintsItself());
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit, generousMs));
        // The window's update requests take the snapshots.
        QTRY_VERIFY_WITH_TIMEOUT(!edit.paintsItself(), generousMs);
        const QImage shot = edit.lastSnapshot();
        QCOMPARE(shot.size(), QSize(160, 40));
        const QImage plain = plainRendering(palette, framed, edit.size(), filled);
        if (!filled) {
            QCOMPARE(shot, plain);
            return;
        }
        const int m = framed ? 2 : 0;
        const int bottom = framed ? 40 - 3 : 40 - 1;
        const QColor black(Qt::black);
        QCOMPARE(QColor(plain.pixel(80, m)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(80, m)), black);
        QCOMPARE(QColor(plain.pixel(80, bottom)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(80, bottom)), black);
        // What is not white stays.
        QCOMPARE(QColor(shot.pixel(80, 20)), QColor(Qt::red));
        QCOMPARE(shot.pixel(80, 20), plain.pixel(80, 20));
        // The frame's two outer rows and columns are never touched.
        for (int i = 0; i < m; ++i) {
            QCOMPARE(shot.pixel(80, i), plain.pixel(80, i));
            QCOMPARE(shot.pixel(80, 39 - i), plain.pixel(80, 39 - i));
            QCOMPARE(shot.pixel(i, 20), plain.pixel(i, 20));
            QCOMPARE(shot.pixel(159 - i, 20), plain.pixel(159 - i, 20));
        }
        // The widget paints the snapshot.
        QCOMPARE(QColor(edit.grab().toImage().pixel(80, m)), black);
    }

    // Text drawn with an opaque background covers the selection with the
    // base colour; the snapshot shows the selection as the line edit does.
    void selectionKeepsItsHighlight()
    {
        const QRgb highlight = 0xff0000c8u;
        QPalette palette;
        palette.setColor(QPalette::All, QPalette::Base, QColor(200, 230, 255));
        palette.setColor(QPalette::All, QPalette::Highlight, QColor(highlight));
        vq::LineEditBG edit(QStringLiteral("WWWW MMMM"), nullptr);
        edit.setPalette(palette);
        edit.resize(200, 40);
        edit.selectAll();
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit, generousMs));
        QTRY_VERIFY_WITH_TIMEOUT(!edit.paintsItself(), generousMs);
        QVERIFY(edit.hasSelectedText());
        const auto highlighted = [](const QImage &image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixel(x, y) == highlight ? 1 : 0;
            return count;
        };
        const QImage plain = plainRendering(palette, true, edit.size(), false, edit.text());
        const int shown = highlighted(edit.lastSnapshot());
        QVERIFY2(highlighted(plain) > 50, qPrintable(QString::number(highlighted(plain))));
        QVERIFY2(shown >= highlighted(plain) * 9 / 10,
                 qPrintable(QStringLiteral("%1 of %2").arg(shown).arg(highlighted(plain))));
    }

    void grownWidgetPaintsTheSnapshotOnly()
    {
        QPalette palette;
        palette.setBrush(QPalette::All, QPalette::Base, stripedBase());
        vq::LineEditBG edit(QString(), nullptr);
        edit.setPalette(palette);
        edit.resize(160, 40);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit, generousMs));
        QTRY_VERIFY_WITH_TIMEOUT(!edit.paintsItself(), generousMs);
        const QImage shot = edit.lastSnapshot();
        // Hidden, the widget takes no update requests: grown, it is larger
        // than its snapshot.
        edit.hide();
        edit.resize(300, 80);
        QImage painted(300, 80, QImage::Format_RGB32);
        painted.fill(QColor(1, 2, 3));
        {
            QPainter painter(&painted);
            edit.render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
        }
        QVERIFY(!edit.paintsItself());
        QCOMPARE(edit.lastSnapshot().size(), QSize(160, 40));
        QCOMPARE(painted.pixel(80, 2), shot.pixel(80, 2));
        QCOMPARE(painted.pixel(159, 39), shot.pixel(159, 39));
        QCOMPARE(QColor(painted.pixel(250, 60)), QColor(1, 2, 3));
    }
};

QTEST_MAIN(TestLineEditBG)
#include "tst_lineeditbg.moc"
