// The text editors share one window rectangle: each opens where, and as
// large as, the last one was when it was closed.

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "editors/CommonEdit.h"

#include <QtTest>

// Real editor windows are shown, closed or destroyed, and the outcome is read from the two places
// that keep the shared rectangle: the textEditGeom setting and vq::prefs. Both outlive an editor,
// so init() empties them before each test function and data row.
class TstCommonEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void stored_data();
    void stored();
    void nextEditorOpensThere();
    void firstEditorKeepsItsOwnSize();
};

void TstCommonEdit::init()
{
    vq::settingsStore()->clear();
    vq::settingsStore()->sync();
    vq::prefs.textEditGeom = QRect();
}

void TstCommonEdit::stored_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("closeFirst");
    QTest::addColumn<QString>("setting");
    QTest::newRow("never shown stores nothing") << false << false << QString();
    // The text reads x,y:widthxheight, so move(100, 50) with resize(700, 400) gives
    // 100,50:700x400.
    QTest::newRow("closed") << true << true << "100,50:700x400";
    QTest::newRow("destroyed while shown") << true << false << "100,50:700x400";
}

void TstCommonEdit::stored()
{
    QFETCH(bool, show);
    QFETCH(bool, closeFirst);
    QFETCH(QString, setting);
    {
        // The inner scope destroys the editor before the comparisons, which the row without
        // close() depends on.
        vq::CommonEdit editor;
        editor.resize(700, 400);
        editor.move(100, 50);
        if (show) {
            editor.show();
            // Showing may let the window system place the window, so the position is set again.
            editor.move(100, 50);
        }
        if (closeFirst) {
            editor.close();
            // a later change is not stored again at destruction
            editor.move(300, 300);
        }
    }
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("textEditGeom")).toString(), setting);
    QCOMPARE(vq::prefs.textEditGeom.isValid(), !setting.isEmpty());
}

void TstCommonEdit::nextEditorOpensThere()
{
    {
        vq::CommonEdit first;
        first.show();
        first.resize(700, 400);
        first.move(100, 50);
        first.close();
    }
    vq::CommonEdit next;
    // A size unlike the first editor's, so a match can only come from the shared rectangle.
    next.resize(300, 200);
    next.show();
    QCOMPARE(next.pos(), QPoint(100, 50));
    QCOMPARE(next.size(), QSize(700, 400));
}

void TstCommonEdit::firstEditorKeepsItsOwnSize()
{
    vq::CommonEdit editor;
    editor.resize(321, 123);
    editor.show();
    QCOMPARE(editor.size(), QSize(321, 123));
}

QTEST_MAIN(TstCommonEdit)
#include "tst_commonedit.moc"
