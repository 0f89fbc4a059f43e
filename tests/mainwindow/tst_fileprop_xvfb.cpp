// "Vlastnosti souboru" in the program's own window on a real X display:
// " Nastavit na dnes " reports the title's problem files in the program's
// words, and after Yes rebuilds table web_files, positions the words of the
// text items and shows today's date; OK stores the date and removes the page
// screens. The title is read back with the sqlite3 tool.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "../titledb/SqliteCli.h"

#include "titledb/FileProp.h"
#include "titledb/VarnelFile.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Drives the menu action actionFileProp in one shared title window and scripts the modal dialogs
// it opens. Each test queues its answers in a ModalAnswerer before calling trigger, clicks the
// date button from inside the dialog's callback, then compares the messages shown and the rows
// read back from the title. Qt Test runs the slots in declaration order and the title stays open
// between them, so cancelledReportChangesNothing starts from the web_files row that
// setTodayRebuildsAndStores leaves behind.
class TestFilePropXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private:
    // Puts the item on the active page with a fixed geometry. The tests use the result as the new
    // row's id, so it must be above zero.
    int addItem(const QString &type, const QString &src, const QString &createdBy = QString())
    {
        return vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                              "created_by) values(?, ?, 10, 10, 200, 60, 1, ?, ?);"),
                               {vq::openTitle->activePageId(), type, src, createdBy});
    }

    void write(const QString &relative, const QByteArray &bytes)
    {
        // A failed QVERIFY returns only from this helper; the test is marked as failed, but its
        // caller runs on.
        QVERIFY(!vqtest::writeFileAt(titleFolder + QLatin1Char('/') + relative, bytes).isEmpty());
    }

private slots:
    void initTestCase()
    {
        // If this fails, Qt Test skips the test slots, which all need the open window.
        QVERIFY(openTitleWindow(QStringLiteral("Vlastnosti"), QStringLiteral("Vlastnosti")));
    }

    void setTodayRebuildsAndStores()
    {
        // The picture really exists, so the report can object only to the diacritics in its name.
        vqtest::writePictureAt(titleFolder + QStringLiteral("/images/žába.png"), 20, 20);
        write(QStringLiteral("swf/exc1/tmpl2.html"), "<html></html>");
        write(QStringLiteral("swf/exc1/tmpl2_sample.xml"), "<c><q img=\"obr.png\"/></c>");
        write(QStringLiteral("swf/exc1/obr.png"), "o");
        const int frog = addItem(QStringLiteral("image"), QStringLiteral("images/žába.png"));
        // The path is given with a backslash, while the report is expected to print it as
        // images/chybi.png.
        const int missing = addItem(QStringLiteral("image"), QStringLiteral("images\\chybi.png"));
        const int exercise = addItem(QStringLiteral("web"), QStringLiteral("swf/exc1/tmpl2.html"));
        const int text = addItem(QStringLiteral("text"), QStringLiteral("<p>Dobrý den, milí žáci</p>"));
        // This item and the user below carry the page_screens mark; both must be gone after OK.
        QVERIFY(addItem(QStringLiteral("rect"), QString(), QStringLiteral("page_screens")) > 0);
        QVERIFY(vqtest::execSql(QStringLiteral("insert into users(login, passwd, color) "
                                               "values('page_screens', 'x', '#000000');")) >= 0);
        QVERIFY(frog > 0 && missing > 0 && exercise > 0 && text > 0);

        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        vqtest::ModalAnswerer answers;
        QString shownDate;
        // The callback runs while the dialog is open, so the click inside it raises the report,
        // which takes the next queued answer before the callback returns. The label is copied out
        // here because the dialog pointer is not used afterwards.
        answers.pushDialog([&](QWidget *dialog) {
            auto *props = qobject_cast<vq::FileProp *>(dialog);
            if (!props)
                return int(QDialog::Rejected);
            props->show();
            props->butUpdatedToday->click();
            shownDate = props->labelUpdated->text();
            return int(QDialog::Accepted);
        });
        answers.push(QMessageBox::Yes);   // the report: go on
        answers.push(QMessageBox::No);    // no new page previews
        trigger("actionFileProp");

        // Entry 0 is the dialog itself, entry 1 the report and entry 2 the question about
        // previews.
        QCOMPARE(answers.shown().size(), 3);
        const vqtest::ModalAnswerer::Shown report = answers.shown().at(1);
        QCOMPARE(report.kind, QStringLiteral("warning"));
        QCOMPARE(report.title, QStringLiteral("Pokračovat?"));
        QCOMPARE(report.text,
                 QStringLiteral("Položka %1 typu image odkazuje na soubor s diakritikou \"images/žába.png\".\n"
                                "Položka %2 typu image odkazuje na neexistující soubor \"images/chybi.png\".\n"
                                "Pokračovat?")
                     .arg(frog)
                     .arg(missing));
        QCOMPARE(answers.shown().at(2).text, QStringLiteral("Aktualizovat náhledy stran?"));
        QCOMPARE(shownDate, today);

        // One row, for the web item only. The names are sorted and joined with colons, and include
        // player files this test never wrote, such as bg1.png; the sample xml has its own column.
        QCOMPARE(readBack(QStringLiteral("select id || '|' || files || '|' || tmpl || '|' || xml from web_files;")),
                 QStringLiteral("%1|bg1.png:bg3.png:btn_blb.png:cfg_btn.png:close.png:err.mp3:exc_layout.js:"
                                "exc_markup.js:exc_player.css:exc_player.js:exc_stage.js:hlp_bg.png:hlp_btn.png:"
                                "next.png:obr.png:"
                                "ok.mp3:prev.png:rst_btn.png:snd_btn.png:tmpl2.css:tmpl2.html:tmpl2.js|tmpl2|"
                                "tmpl2_sample.xml")
                     .arg(exercise));
        // In SQLite the length of NULL is NULL, so an unfilled src2 would not read back as 1.
        QCOMPARE(readBack(QStringLiteral("select length(src2) > 0 from items where id = %1;").arg(text)),
                 QStringLiteral("1"));
        QCOMPARE(readBack(QStringLiteral("select updated_on from documents;")), today);
        QCOMPARE(readBack(QStringLiteral("select (select count(*) from items where created_by = 'page_screens') "
                                         "|| '|' || (select count(*) from users where login = 'page_screens');")),
                 QStringLiteral("0|0"));
    }

    void cancelledReportChangesNothing()
    {
        QCOMPARE(readBack(QStringLiteral("select count(*) from web_files;")), QStringLiteral("1"));
        // Emptying the table and committing gives a known zero, so a rebuild stored despite Cancel
        // would show up as a row for the exercise item that is still there.
        QVERIFY(vqtest::execSql(QStringLiteral("delete from web_files;")) >= 0);
        QVERIFY(vq::openTitle->commitChanges());
        vqtest::ModalAnswerer answers;
        QString shownDate;
        answers.pushDialog([&](QWidget *dialog) {
            auto *props = qobject_cast<vq::FileProp *>(dialog);
            if (!props)
                return int(QDialog::Rejected);
            props->butUpdatedToday->click();
            shownDate = props->updatedToday();
            return int(QDialog::Rejected);
        });
        // Only the report is answered: after Cancel no question about previews may follow, hence
        // two entries in all.
        answers.push(QMessageBox::Cancel);
        trigger("actionFileProp");
        QCOMPARE(answers.shown().size(), 2);
        QCOMPARE(answers.last().title, QStringLiteral("Pokračovat?"));
        QVERIFY(shownDate.isEmpty());
        QCOMPARE(readBack(QStringLiteral("select count(*) from web_files;")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestFilePropXvfb)

#include "tst_fileprop_xvfb.moc"
