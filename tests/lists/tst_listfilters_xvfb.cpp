// The chapter and page filter and the quick-select menu on a real display: a
// test dialog holding the filter over a title with a three-level chapter
// tree, hidden main pages and hidden sub-pages, read back by OCR and from the
// screen's pixels.

#include "ListTitleRows.h"
#include "NewTitle.h"
#include "ScreenText.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "lists/MediaQuickSel.h"
#include "lists/ShowListChaptersFilter.h"
#include "titledb/VarnelFile.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// Pixels of the filter's yellow in the combo box as it paints itself.
int filterYellowPixels(const QWidget *widget)
{
    // grab() renders the widget itself, so windows lying over it don't matter; it isn't const,
    // hence the cast. RGB32 has no alpha, which leaves plain colours to compare.
    const QImage shot = const_cast<QWidget *>(widget)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The style shades the yellow; grey and white have blue as high as red.
            if (c.red() > 200 && c.green() > 200 && c.red() - c.blue() > 60)
                ++count;
        }
    }
    return count;
}

// Screen coordinates of the widget, as the text reader looks at the screen and not at the widget.
QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

// Every test gets a title file, a dialog and a filter of its own from init(). Keys and calls go to
// the filter's two combos, and the outcome is checked twice: in the filter's state and in what is
// painted. Painting comes later than the state change, so yellow pixels and screen texts are
// waited for, while ids and counts are compared at once.
class TestListFiltersXvfb : public QObject
{
    Q_OBJECT

    vqtest::TempTitleDir dir;
    // Owned here and also published as vq::openTitle; cleanup() ends both.
    vq::VarnelFile *title = nullptr;
    // The layout makes the dialog the parent of both combos, so it deletes them; the filter keeps
    // pointers to them.
    std::unique_ptr<QDialog> dialog;
    std::unique_ptr<vq::ShowListChaptersFilter> filter;

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        // The directory is shared by all tests of the class, so the last file goes first;
        // otherwise the page deleted by one test would be lacking in the next.
        QFile::remove(dir.titlePath());
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Filtry"), 800, 600));
        const vqtest::CliResult rows = vqtest::sqliteCli(dir.titlePath(), QString::fromUtf8(vqtest::listTitleRows));
        QVERIFY2(rows.ok, qPrintable(rows.err));
        title = new vq::VarnelFile(dir.titlePath());
        QVERIFY(title->isOpen());
        title->readChapters();
        // The filter is given just a font and no title, so the open title has to be set before it
        // is built.
        vq::openTitle = title;
        dialog.reset(new QDialog);
        QFont font(QStringLiteral("DejaVu Sans"));
        // A size in pixels doesn't depend on the display's resolution, so the text to be read
        // keeps its height.
        font.setPixelSize(20);
        dialog->setFont(font);
        filter.reset(new vq::ShowListChaptersFilter(font));
        auto *layout = new QHBoxLayout(dialog.get());
        layout->addWidget(filter->chapterCombo);
        layout->addWidget(filter->pageCombo);
        filter->chapterCombo->setMinimumWidth(360);
        filter->pageCombo->setMinimumWidth(160);
        filter->fillChapters();
        dialog->move(40, 40);
        dialog->show();
        // Nothing can be read from the screen until the window has been exposed.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void cleanup()
    {
        // The filter goes before the dialog that deletes its combos, and openTitle is cleared
        // before the title is freed, so that no pointer outlives its object.
        filter.reset();
        dialog.reset();
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
    }

    void chapterTextsAreShownPlain()
    {
        // The list opens in a window of its own, so the area read below is that of
        // popup->window(), not of the combo.
        filter->chapterCombo->showPopup();
        QAbstractItemView *popup = filter->chapterCombo->view();
        VQ_WAIT_VERIFY(popup->isVisible() && popup->window()->isVisible(), QStringLiteral("the popup is not shown"));
        QString read;
        const bool found = vqtest::waitForScreenText(globalRect(popup->window()),
                                                     {QStringLiteral("Úvod"),
                                                      QStringLiteral("Tučná barevná"), QStringLiteral("Hluboká"),
                                                      QStringLiteral("Pátá"), QStringLiteral("Devátá")},
                                                     &read);
        QVERIFY2(found, qPrintable(read));
        // The names must appear without their markup; a tag shown as text would contain one of
        // these pieces.
        QVERIFY2(!read.contains(QLatin1String("span")) && !read.contains(QLatin1String("<b")), qPrintable(read));
        QVERIFY2(!vqtest::ocrPlain(read).contains(QLatin1String("smycka")), qPrintable(read));
        filter->chapterCombo->hidePopup();
    }

    void pageChoiceShowsYellowAndClearsChapter()
    {
        QSignalSpy changed(filter.get(), &vq::ShowListChaptersFilter::changedByUser);
        // Selecting by call marks the chapter but sends no changedByUser, which the zero below
        // confirms.
        QVERIFY(filter->selectChapter(20));
        QCOMPARE(changed.count(), 0);
        // The threshold of 50 keeps a few stray yellowish pixels from passing as a painted
        // background.
        VQ_WAIT_VERIFY(filterYellowPixels(filter->chapterCombo) > 50,
                       QStringLiteral("%1 yellow pixels in the chapter combo").arg(filterYellowPixels(filter->chapterCombo)));
        QCOMPARE(filterYellowPixels(filter->pageCombo), 0);
        // The user picks the chapter's first page with the keyboard: one
        // choice, one announcement, and the page list grows to the title.
        QCOMPARE(filter->pageCombo->count(), 6);
        filter->pageCombo->setFocus();
        // The combo stands at "Vše", index 0, so Down leads to index 1, page 5, where chapter 20
        // starts.
        QTest::keyClick(filter->pageCombo, Qt::Key_Down);
        QCOMPARE(filter->currentPageId(), 5);
        // Choosing the page also resets the chapter combo, yet both changes together make one
        // signal.
        QCOMPARE(changed.count(), 1);
        // "Vše" and the 11 pages on offer, no longer just the chapter's five.
        QCOMPARE(filter->pageCombo->count(), 12);
        QCOMPARE(filter->chapterCombo->currentText(), QStringLiteral("Vše"));
        QCOMPARE(filter->currentChapterId(), -1);
        VQ_WAIT_VERIFY(filterYellowPixels(filter->pageCombo) > 50 && filterYellowPixels(filter->chapterCombo) == 0,
                       QStringLiteral("yellow: page %1, chapter %2")
                           .arg(filterYellowPixels(filter->pageCombo))
                           .arg(filterYellowPixels(filter->chapterCombo)));
        QString read;
        QVERIFY2(vqtest::waitForScreenText(globalRect(filter->chapterCombo), {QStringLiteral("Vše")}, &read),
                 qPrintable(read));
        // Counted again after the waits, so a signal that came late would show up.
        QCOMPARE(changed.count(), 1);
    }

    void refreshAfterDeletedPageLosesYellow()
    {
        filter->pageCombo->setFocus();
        // End jumps to the last entry, which is page 10.
        QTest::keyClick(filter->pageCombo, Qt::Key_End);
        QCOMPARE(filter->currentPageId(), 10);
        VQ_WAIT_VERIFY(filterYellowPixels(filter->pageCombo) > 50,
                       QStringLiteral("%1 yellow pixels").arg(filterYellowPixels(filter->pageCombo)));
        // The order matters: the row goes from the database, reloadPages() brings the title's
        // pages into line, and just then can refreshPages() notice that the chosen page is gone
        // and fall back to "Vše".
        QSqlQuery query(*title->database);
        QVERIFY(query.exec(QStringLiteral("delete from pages where id = 10")));
        title->reloadPages(*title->database);
        filter->refreshPages();
        QCOMPARE(filter->pageCombo->currentIndex(), 0);
        VQ_WAIT_VERIFY(filterYellowPixels(filter->pageCombo) == 0,
                       QStringLiteral("%1 yellow pixels").arg(filterYellowPixels(filter->pageCombo)));
        QString read;
        QVERIFY2(vqtest::waitForScreenText(globalRect(filter->pageCombo), {QStringLiteral("Vše")}, &read),
                 qPrintable(read));
    }

    void quickMenuEntries()
    {
        // The menu is tested alone; it takes nothing from the dialog or the filter.
        vq::MediaQuickSel menu(nullptr);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        menu.setFont(font);
        // popup() returns at once, where exec() would block the test until the menu closed.
        menu.popup(QPoint(600, 40));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QStringList entries{QStringLiteral("Kapitoly"), QStringLiteral("Cvičení"),  QStringLiteral("Obrázky"),
                                  QStringLiteral("Videa"),    QStringLiteral("MPV"),      QStringLiteral("Zajímavosti"),
                                  QStringLiteral("WWW"),      QStringLiteral("Audio"),    QStringLiteral("Texty"),
                                  QStringLiteral("Animace"),  QStringLiteral("Alba")};
        QString read;
        QVERIFY2(vqtest::waitForScreenText(menu.geometry(), entries, &read), qPrintable(read));
        const QString plain = vqtest::ocrPlain(read);
        // Starting from -1 makes the first search begin at 0; later ones begin one past the start
        // of the last find. An entry that isn't found gives -1, which can't exceed at, so it fails
        // the same check as one out of order.
        int at = -1;
        for (const QString &entry : entries) {
            const int next = plain.indexOf(vqtest::ocrPlain(entry), at + 1);
            QVERIFY2(next > at, qPrintable(entry + QStringLiteral(" out of order in: ") + read));
            at = next;
        }
        menu.close();
    }
};

QTEST_MAIN(TestListFiltersXvfb)
#include "tst_listfilters_xvfb.moc"
