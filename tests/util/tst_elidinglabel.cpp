// Labels that cut their text to their width with "...": plain text letter by
// letter, formatted text node by node with its markup kept; the chapter
// label that floats above a tool bar.

#include "player/AlbumPreviewLabel.h"
#include "player/DockedChapLabel.h"
#include "player/QLabelDotDotDot.h"

#include "WaitUntil.h"

#include <QTextDocument>
#include <QToolBar>
#include <QtTest>

namespace {

// Reduces formatted text to the letters a reader sees, so tests can compare them without depending
// on how the markup is written. Plain text is returned untouched, since parsing it as HTML could
// change it.
QString shownPlain(const QLabel &label)
{
    if (label.textFormat() == Qt::PlainText)
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText().trimmed();
}

// The width a plain label needs for the text.
int plainWidth(const QString &text)
{
    // Measures with a real QLabel, so font and margins enter the width just as they do for a label
    // under test, and expectations hold whatever font is installed.
    QLabel probe;
    probe.setTextFormat(Qt::PlainText);
    probe.setText(text);
    return probe.sizeHint().width();
}

} // namespace

// Stands in for an album view: counts the rename requests.
class AlbumViewProbe : public QObject
{
    Q_OBJECT

public:
    int renames = 0;

public slots:
    // The label cannot know this test class, so it reaches the slot by name through the
    // meta-object; the name and the empty argument list must stay.
    void renameAlbum() { ++renames; }
};

class TestElidingLabel : public QObject
{
    Q_OBJECT

private slots:
    void plainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("roomFor");   // the label is as wide as this needs
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << QStringLiteral("abcdef") << QStringLiteral("abcdef") << QStringLiteral("abcdef");
        QTest::newRow("room for four") << QStringLiteral("abcdef") << QStringLiteral("abcd...")
                                       << QStringLiteral("abcd...");
        // An empty roomFor becomes a width of one pixel. Even the dots do not fit there, yet they
        // are what must remain.
        QTest::newRow("no room: dots alone") << QStringLiteral("abcdef") << QString()
                                             << QStringLiteral("...");
    }

    void plainText()
    {
        QFETCH(QString, text);
        QFETCH(QString, roomFor);
        QFETCH(QString, expected);
        vq::QLabelDotDotDot label;
        label.setTextFormat(Qt::PlainText);
        label.setFixedWidth(roomFor.isEmpty() ? 1 : plainWidth(roomFor));
        // Shown before the text is set, so that the cut happens inside setText; text given to a
        // hidden label is only stored.
        label.show();
        label.setText(text);
        QCOMPARE(label.text(), expected);
        // The whole text stays available however much of it was cut.
        QCOMPARE(label.fullText(), text);
    }

    void textBeforeFirstShowAndWiderAgain()
    {
        vq::QLabelDotDotDot label;
        label.setTextFormat(Qt::PlainText);
        label.setText(QStringLiteral("Kapitola první"));
        // Not shown yet: only kept.
        QCOMPARE(label.text(), QString());
        label.setFixedWidth(plainWidth(QStringLiteral("Kapi...")));
        label.show();
        QCOMPARE(label.text(), QStringLiteral("Kapi..."));
        // Widening must start again from the stored text, since the letters missing from "Kapi..."
        // cannot be recovered from what is shown.
        label.setFixedWidth(plainWidth(QStringLiteral("Kapitola první")));
        QCOMPARE(label.text(), QStringLiteral("Kapitola první"));
        // A minimum of one pixel lets a layout make the label narrower than its text; with the
        // usual QLabel hint the text would hold the width open.
        QVERIFY(label.minimumSizeHint().width() == 1);
    }

    void emptyTextIsNeverCut_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("plain") << int(Qt::PlainText);
        QTest::newRow("rich") << int(Qt::RichText);
    }

    void emptyTextIsNeverCut()
    {
        QFETCH(int, format);
        vq::QLabelDotDotDot label;
        label.setTextFormat(Qt::TextFormat(format));
        // A long text comes first, so the empty one has to replace a label that was already cut,
        // with no dots left behind.
        label.setText(QStringLiteral("dlouhý text"));
        label.setFixedWidth(1);
        label.show();
        label.setText(QString());
        QCOMPARE(label.text(), QString());
        // A changed width brings another pass over the text, which must not turn an empty text
        // into "..." even though the dots would be all that is left.
        label.setFixedWidth(2);
        QCOMPARE(label.text(), QString());
    }

    void richTextKeepsItsMarkup()
    {
        const QString html = QStringLiteral("<b>Tučné</b> obyčejné");
        vq::QLabelDotDotDot label;
        label.setTextFormat(Qt::RichText);
        QLabel probe;
        probe.setTextFormat(Qt::RichText);
        // The probe carries the same markup as the expected cut, because bold letters usually take
        // more room than plain ones.
        probe.setText(QStringLiteral("<b>Tučné</b> oby..."));
        label.setFixedWidth(probe.sizeHint().width());
        label.show();
        label.setText(html);
        QVERIFY2(label.sizeHint().width() <= label.width(), qPrintable(label.text()));
        QVERIFY2(label.text().contains(QStringLiteral("<b>Tučné</b>")), qPrintable(label.text()));
        // Only the start is fixed, so the test does not depend on exactly where after "oby" the
        // cut falls.
        QVERIFY2(shownPlain(label).startsWith(QStringLiteral("Tučné oby")), qPrintable(shownPlain(label)));
        QVERIFY(shownPlain(label).endsWith(QStringLiteral("...")));

        // Narrower than the bold word: the plain word is gone and the bold
        // word is cut inside its markup.
        probe.setText(QStringLiteral("<b>Tu...</b>"));
        // No new setText here: the resize alone must cut the stored text again.
        label.setFixedWidth(probe.sizeHint().width());
        // Letters may stand between "Tu" and the dots, but no tag: "<b>Tuč...</b>" matches, while
        // dots placed after "</b>" do not.
        QVERIFY2(label.text().contains(QRegularExpression(QStringLiteral("<b>Tu[^<]*\\.\\.\\.</b>"))),
                 qPrintable(label.text()));
        QVERIFY(!shownPlain(label).contains(QStringLiteral("obyč")));

        // No room at all: cutting ends when no text is left.
        label.setFixedWidth(1);
        // One pixel can never be satisfied, so cutting has to stop for lack of text and not
        // because the label fits.
        QVERIFY2(shownPlain(label).endsWith(QStringLiteral("...")), qPrintable(shownPlain(label)));
    }

    void richTextRunsNothingOfItsOwn()
    {
        // Scripts and handlers of the text never run while it is cut: each
        // would replace the body with a word its source does not hold whole.
        vq::QLabelDotDotDot label;
        label.setTextFormat(Qt::RichText);
        QLabel probe;
        probe.setTextFormat(Qt::RichText);
        probe.setText(QStringLiteral("slovo dlouhé..."));
        label.setFixedWidth(probe.sizeHint().width());
        label.show();
        label.setText(QStringLiteral("<p>slovo dlouhé slovo ještě delší</p>"
                                     "<img src=\"file:///etc/hostname\" onerror=\"document.body.innerHTML='ZM'+'ENA'\""
                                     " onload=\"document.body.innerHTML='ZM'+'ENA'\">"
                                     "<script>document.body.innerHTML='ZM'+'ENA';</script>"));
        // The source holds only 'ZM'+'ENA', so script text left in the label would not match; the
        // joined word appears only if the expression was evaluated.
        QVERIFY2(!label.text().contains(QStringLiteral("ZMENA")), qPrintable(label.text()));
        // Guards the check above, which an empty label would also pass.
        QVERIFY2(label.text().contains(QStringLiteral("slovo")), qPrintable(label.text()));
        QVERIFY(label.sizeHint().width() <= label.width());
    }

    void albumLabelCutsItsNameAndAsksForANewOne()
    {
        // Declared before the label, so it is destroyed after it and outlives the pointer the
        // label was given.
        AlbumViewProbe view;
        vq::AlbumPreviewLabel label(&view);
        QLabel probe;
        probe.setTextFormat(Qt::RichText);
        probe.setText(QStringLiteral("<b>Výlet</b> do..."));
        label.setFixedWidth(probe.sizeHint().width());
        label.show();
        label.setText(QStringLiteral("<b>Výlet</b> do hor a lesů"));
        QVERIFY2(label.text().contains(QStringLiteral("<b>Výlet</b>")), qPrintable(label.text()));
        QVERIFY2(shownPlain(label).endsWith(QStringLiteral("...")), qPrintable(shownPlain(label)));
        QVERIFY(label.sizeHint().width() <= label.width());
        // Sends a press and a release, which together must lead to exactly one rename request.
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(view.renames, 1);
    }

    void chapterLabelFollowsItsToolBar()
    {
        QToolBar toolBar;
        // Qt::Tool makes the bar a window of its own, so it counts as floating without a main
        // window to be torn from.
        toolBar.setWindowFlags(Qt::Tool);
        toolBar.resize(200, 30);
        toolBar.move(300, 200);
        toolBar.show();
        QVERIFY(toolBar.isFloating());
        vq::DockedChapLabel label(&toolBar, Qt::yellow, Qt::black, QFont(), 120, 24);
        QCOMPARE(label.minimumSize(), QSize(120, 24));
        QVERIFY(label.windowFlags() & Qt::FramelessWindowHint);
        label.setText(QStringLiteral("&nbsp;&nbsp;Úvod"));
        label.show();
        const QPoint below = toolBar.mapToGlobal(QPoint(0, 0));
        // The label sits directly on top of the bar, shifted up by its own height of 24: with the
        // bar's corner at (300, 200) it belongs at (300, 176).
        QCOMPARE(label.pos(), below - QPoint(0, 24));
        toolBar.move(500, 400);
        // The expected place is taken from the bar itself and not from (500, 400), since a window
        // manager may put the bar elsewhere. It is waited for because the move may be reported
        // late.
        VQ_WAIT_COMPARE(label.pos(), toolBar.mapToGlobal(QPoint(0, 0)) - QPoint(0, 24));
    }
};

QTEST_MAIN(TestElidingLabel)
#include "tst_elidinglabel.moc"
