// The question after a title update how its missing media are fetched:
// the size shown, the choice it gives and the options a caller hides.

#include "titles/DownloadTitleUpdate.h"

#include "ui_DownloadTitleUpdate.h"

#include <QtTest>

class TestUpdateMediaOptions : public QObject
{
    Q_OBJECT

private slots:
    // The choice is 1 for now without videos, 0 for now with videos and 2 for later, whatever the
    // video box says. The label follows the box alone: 3200000 bytes read as 3 MB and 45000000 as
    // 45 MB, so the second size is the whole download with videos, not an amount added to the
    // first.
    void choices_data()
    {
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("videoEnabled");
        QTest::newRow("as it opens") << false << false << 1 << "Dotáhnout chybějící multimédia (3 MB)" << true;
        QTest::newRow("now with videos") << false << true << 0 << "Dotáhnout chybějící multimédia (45 MB)" << true;
        QTest::newRow("later") << true << false << 2 << "Dotáhnout chybějící multimédia (3 MB)" << false;
        QTest::newRow("later, videos ticked") << true << true << 2 << "Dotáhnout chybějící multimédia (45 MB)"
                                              << false;
    }

    void choices()
    {
        QFETCH(bool, later);
        QFETCH(bool, video);
        QFETCH(int, choice);
        QFETCH(QString, label);
        QFETCH(bool, videoEnabled);
        vq::DownloadTitleUpdate dialog(qint64(3200000), qint64(45000000), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Aktualizace"));
        QVERIFY(dialog.form->rbNow->isChecked());
        QVERIFY(!dialog.form->cbVideo->isChecked());
        // The video box is clicked before later is chosen, since later disables it and a disabled
        // box ignores clicks. The click lands near the left end because a check box stretched by
        // its layout need not react over its whole width.
        if (video)
            QTest::mouseClick(dialog.form->cbVideo, Qt::LeftButton, {}, QPoint(4, dialog.form->cbVideo->height() / 2));
        if (later)
            dialog.form->rbLater->click();
        QCOMPARE(dialog.form->cbVideo->isChecked(), video);
        QCOMPARE(dialog.choice(), choice);
        QCOMPARE(dialog.form->labelWithSize->text(), label);
        QCOMPARE(dialog.form->cbVideo->isEnabled(), videoEnabled);
        // Back to "now": the video box takes part again.
        dialog.form->rbNow->click();
        QVERIFY(dialog.form->cbVideo->isEnabled());
        // The tick survives the detour through later, so the choice returns to 0 with videos and
        // to 1 without.
        QCOMPARE(dialog.choice(), video ? 0 : 1);
    }

    void okAcceptsAndKeepsForAll_data()
    {
        QTest::addColumn<bool>("forAll");
        QTest::newRow("this update") << false;
        QTest::newRow("all updates") << true;
    }

    void okAcceptsAndKeepsForAll()
    {
        QFETCH(bool, forAll);
        vq::DownloadTitleUpdate dialog(qint64(1500), qint64(2500), nullptr);
        QCOMPARE(dialog.form->labelWithSize->text(), QStringLiteral("Dotáhnout chybějící multimédia (1500 B)"));
        // Ticking from code must refresh the label just as a click does: 2500 bytes round up to 3
        // KB, while 1500 are still written in bytes.
        dialog.checkVideo();
        QCOMPARE(dialog.form->labelWithSize->text(), QStringLiteral("Dotáhnout chybějící multimédia (3 KB)"));
        dialog.form->cbForAll->setChecked(forAll);
        dialog.show();
        dialog.form->butOK->click();
        // A dialog nobody has answered has the result Rejected, so this holds only if the button
        // really accepted it.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.choice(), 0);
        QCOMPARE(dialog.forAll(), forAll);
    }

    void callerHidesOptions()
    {
        vq::DownloadTitleUpdate dialog(qint64(10), qint64(20), nullptr);
        // A widget counts as visible only while its window is shown, so without this the checks
        // after hiding would pass for nothing.
        dialog.show();
        QVERIFY(dialog.form->cbVideo->isVisible());
        QVERIFY(dialog.form->cbForAll->isVisible());
        dialog.hideVideo();
        dialog.hideForAll();
        QVERIFY(!dialog.form->cbVideo->isVisible());
        QVERIFY(!dialog.form->cbForAll->isVisible());
        QVERIFY(dialog.form->rbLater->isVisible());
    }
};

QTEST_MAIN(TestUpdateMediaOptions)
#include "tst_updatemediaoptions.moc"
