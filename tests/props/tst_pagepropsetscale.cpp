// The page-scale dialog: the exact ratio of a line of the open title to the
// length it stands for, and what it refuses.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"

#include "mainwindow/MainWindow.h"
#include "props/PagePropSetScale.h"
#include "titledb/VarnelFile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The dialogs are never run with exec: the tests fill the fields, click the button directly and
// read the result, against a title opened once for the whole class. Rows come from the slots with
// the ending _data.
class TestPagePropSetScale : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

    int addItem(const QString &type, int width, int height)
    {
        // The item goes on the active page, with its corner at 10, 10. The result serves as the
        // new item's id, and the caller checks that it is above zero.
        return vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer) "
                                              "values(?, ?, 10, 10, ?, ?, 1);"),
                               {title->activePageId(), type, width, height});
    }

private slots:
    void initTestCase()
    {
        vq::MainWindow::instance();
        QVERIFY(openNewTitle(QStringLiteral("Měřítko"), 800, 600));
    }

    void cleanupTestCase()
    {
        closeTitle();
    }

    void scaleOfALine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("scale");   // empty: refused with message
        QTest::addColumn<QString>("message");
        // A tenth of the line's length in the title is set against the typed length: 100 gives 10,
        // and 10 to 5 is 2:1.
        QTest::newRow("10 to 5") << "line" << 100 << 0 << "5" << "2:1" << QString();
        QTest::newRow("half a unit") << "line" << 100 << 0 << "0.5" << "20:1" << QString();
        // The length is taken along the slope: 3 and 4 give 5, a tenth is 0.5, and 0.5 to 2 is
        // 1:4.
        QTest::newRow("3-4-5 line") << "line" << 3 << 4 << "2" << "1:4" << QString();
        QTest::newRow("1:5") << "line" << 50 << 0 << "25" << "1:5" << QString();
        QTest::newRow("1:1") << "line" << 1000 << 0 << "100" << "1:1" << QString();
        // Seven times 0.1 in doubles is not exactly 0.7 but 6305039478318695 / 2^53, and the scale
        // keeps that exact fraction. Dividing 7 by 10 would give a numerator ending in 694, so
        // this row also notices a change in the arithmetic.
        QTest::newRow("inexact tenth") << "line" << 7 << 0 << "1" << "6305039478318695:9007199254740992" << QString();
        QTest::newRow("too small") << "line" << 100 << 0 << "1e-300" << QString() << "Zadaná délka je příliš malá.";
        // The tenth of 7 needs 53 doublings, which carry 1e300 past the largest double.
        QTest::newRow("too large") << "line" << 7 << 0 << "1e300" << QString() << "Zadaná délka je příliš velká.";
        // A line with no extent has no ratio to anything, so it is refused before a scale like 0:1
        // can arise.
        QTest::newRow("no length") << "line" << 0 << 0 << "5" << QString() << "Čára %1 má nulovou délku.";
        QTest::newRow("not a line") << "image" << 100 << 0 << "5" << QString() << "Čára %1 neexistuje.";
        // The empty type tells the test to add no item and to use an id that is not in the title.
        QTest::newRow("no such item") << QString() << 0 << 0 << "5" << QString() << "Čára %1 neexistuje.";
    }

    void scaleOfALine()
    {
        QFETCH(QString, type);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, length);
        QFETCH(QString, scale);
        QFETCH(QString, message);
        const int id = type.isEmpty() ? 999999 : addItem(type, width, height);
        QVERIFY(id > 0);
        // Has to exist before the click, because a refusal opens a modal message box that would
        // otherwise wait for a user.
        vqtest::ModalAnswerer answers;
        vq::PagePropSetScale dialog(nullptr);
        dialog.findChild<QLineEdit *>(QStringLiteral("id"))->setText(QString::number(id));
        dialog.findChild<QLineEdit *>(QStringLiteral("length"))->setText(length);
        auto *set = dialog.findChild<QPushButton *>(QStringLiteral("butSet"));
        // The button is enabled even for rows that end in a refusal: it depends on the form of the
        // input, and the item itself is looked up on the click.
        QVERIFY(set->isEnabled());
        set->click();
        QCOMPARE(dialog.scale(), scale);
        if (scale.isEmpty()) {
            // Rejected is also the value a dialog starts with, so this says that the dialog was
            // never accepted, not that it was closed.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            // Only the messages about the line carry its id. Those about the length have no place
            // for it, and arg would warn about that.
            QCOMPARE(answers.last().text, message.contains(QLatin1String("%1")) ? message.arg(id) : message);
        } else {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(answers.shown().isEmpty());
        }
    }

    void setNeedsAnIdAndALength_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both") << "3" << "0.5" << true;
        // The length is read with a decimal point whatever the language of the texts, so "0,5" is
        // no number.
        QTest::newRow("decimal comma") << "3" << "0,5" << false;
        QTest::newRow("zero id") << "0" << "1" << false;
        QTest::newRow("negative length") << "3" << "-1" << false;
        QTest::newRow("no id") << "" << "1" << false;
        // Both convert or overflow to infinity, which is no length.
        QTest::newRow("inf") << "3" << "inf" << false;
        QTest::newRow("1e999") << "3" << "1e999" << false;
        // 1e308 lies just below the largest double, about 1.8e308, and is the counterpart to 1e999
        // above.
        QTest::newRow("largest finite") << "3" << "1e308" << true;
    }

    // A length that is no finite number never makes a scale text, even when
    // the computation is reached without the button.
    void infiniteLengthMakesNoScale()
    {
        QString error;
        // Calls the computation directly with a width of 100 and a height of 0, past the button
        // that would hold infinity back. The reason comes back through error, the empty text as
        // the result.
        QCOMPARE(vq::PagePropSetScale::scaleForLine(100, 0, qInf(), error), QString());
        QCOMPARE(error, QStringLiteral("Zadaná délka je příliš velká."));
    }

    void setNeedsAnIdAndALength()
    {
        QFETCH(QString, id);
        QFETCH(QString, length);
        QFETCH(bool, enabled);
        vq::PagePropSetScale dialog(nullptr);
        dialog.findChild<QLineEdit *>(QStringLiteral("id"))->setText(id);
        // setText emits textChanged but not textEdited, so the button has to follow every change
        // of the text, not just typing.
        dialog.findChild<QLineEdit *>(QStringLiteral("length"))->setText(length);
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("butSet"))->isEnabled(), enabled);
    }
};

QTEST_MAIN(TestPagePropSetScale)
#include "tst_pagepropsetscale.moc"
