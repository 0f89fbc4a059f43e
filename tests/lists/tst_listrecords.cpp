// The records and models the content lists share, on a real title file laid
// out with the sqlite3 tool: object manager rows (names, renames, type and
// author texts, the eight-criteria order), the table model's cells, the
// item-type names and choices, the order of search hits and the chapter and
// page filter with its page-span rule.

#include "ListTitleRows.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "util/BalancedSortTree.h"
#include "lists/ItemTypeNames.h"
#include "lists/SearchLetterCoordsData.h"
#include "lists/SearchLetterCoordsOverstrikeRect.h"
#include "lists/ShowChapListModel.h"
#include "lists/ShowListChaptersFilter.h"
#include "lists/ShowMediaListData.h"
#include "lists/ShowMediaListModel.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"

#include <QComboBox>
#include <QLabel>
#include <QPen>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// The flags can be tested and toggled, so a toggle is made only when the state differs; repeating
// a call changes nothing.
void setListFlag(int n, bool on)
{
    if (vq::prefs.flags.test(n) != on)
        vq::prefs.flags.toggle(n);
}

// An item in memory only, not written to the title file. The defaults stand for an item without an
// author and outside an album.
vq::FileItem listItem(int id, int pageId, const QString &type, const QString &name, const QString &src, int left,
                      int top, const QString &createdBy = QString(), int albumId = -1)
{
    vq::FileItem item;
    item.id = id;
    item.pgId = pageId;
    item.type = type;
    item.name = name;
    item.src = src;
    item.left = left;
    item.top = top;
    item.createdBy = createdBy;
    item.albumId = albumId;
    item.visible = true;
    return item;
}

// One string with | between the entries, so that the leading blanks which show a chapter's depth
// stay visible in the comparison.
QString comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts.join(QLatin1Char('|'));
}

} // namespace

// Tests of records and models run against a title file that init() builds anew each time. Items
// are mostly made in memory by listItem() and wrapped by row(), while page labels, chapters and
// page names come from the title published as vq::openTitle. Page ids such as 77 and 78 are used
// for pages the title doesn't have. The filter tests need no window: they set combo indexes and
// read the entries, the style sheet and the signal count.
class TestListRecords : public QObject
{
    Q_OBJECT

    vqtest::TempTitleDir dir;
    // Owned by the fixture: made in init(), freed in cleanup(), and reached through vq::openTitle
    // by rows and filters, which are given no title when built.
    vq::VarnelFile *title = nullptr;
    // The choices of mode 1, the longest list. A type without an entry here, such as "freehand",
    // gets no type text and the type order 0.
    QList<vq::ItemTypeChoice> types = vq::itemTypeChoices(1);

    // The one item serves for both item arguments of the record. A jumpKind of 0 is an ordinary
    // jump; 'V' and 'F' are video and flash jumps.
    vq::ShowMediaListData row(const vq::FileItem &item, char jumpKind = 0, const QString &text = QString())
    {
        return vq::ShowMediaListData(item, item, text, types, jumpKind);
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        QFile::remove(dir.titlePath());
        // The title's author is "autor"; modelCells() depends on it to tell own rows from those of
        // others.
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Seznamy"), 800, 600,
                                      QStringLiteral("autor")));
        const vqtest::CliResult rows = vqtest::sqliteCli(dir.titlePath(), QString::fromUtf8(vqtest::listTitleRows));
        QVERIFY2(rows.ok, qPrintable(rows.err));
        title = new vq::VarnelFile(dir.titlePath());
        QVERIFY(title->isOpen());
        title->readChapters();
        vq::openTitle = title;
        // Preferences are global and outlive a test. refreshChapters() leaves flag 20 as its row
        // set it, so both flags are put back here before each test.
        setListFlag(16, false);
        setListFlag(20, false);
    }

    void cleanup()
    {
        // Cleared before the title is freed, so openTitle doesn't point to a deleted object in
        // between.
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("src");
        QTest::addColumn<int>("albumId");
        // The jump kind travels as an int and is turned into a char when the test builds its row.
        QTest::addColumn<int>("jumpKind");
        QTest::addColumn<QString>("expected");
        // An ordinary jump reads its target from src; "sem" is no number, so there is nothing to
        // show, and the item's own name "x" is not used instead.
        QTest::newRow("jump, src not a number") << "jump" << "x" << "sem" << -1 << 0 << QString();
        // -1 is a target with a text of its own, not a page number to print.
        QTest::newRow("jump to the previous page") << "jump" << "x" << "-1" << -1 << 0
                                                    << QStringLiteral("Skok na předchozí stranu");
        QTest::newRow("jump to a page") << "jump" << "x" << "4" << -1 << 0 << QStringLiteral("Skok na stranu 4");
        // For a video jump the name comes from page 6 of the title, and the item's name "x" is
        // ignored.
        QTest::newRow("video jump: the target page's name") << "jump" << "x" << "6" << -1 << int('V')
                                                             << QStringLiteral("Klip");
        // Page 77 isn't in the title, so there is no page to take a name from and the result is
        // empty.
        QTest::newRow("flash jump to a page not cached") << "jump" << "x" << "77" << -1 << int('F') << QString();
        QTest::newRow("game with a name") << "game" << "Moje hra" << "g/game1_config.xml" << -1 << 0
                                          << QStringLiteral("Moje hra");
        // With an empty name the game is recognised by how src ends. The row for game 3 has no
        // folder in front, so the ending must match without a slash too.
        QTest::newRow("game 1 without a name") << "game" << "" << "g/game1_config.xml" << -1 << 0
                                               << QStringLiteral("Housenka");
        QTest::newRow("game 2 without a name") << "game" << "" << "g/game2_config.xml" << -1 << 0
                                               << QStringLiteral("Poznávačka");
        QTest::newRow("game 3 without a name") << "game" << "" << "game3_config.xml" << -1 << 0
                                               << QStringLiteral("Auto");
        QTest::newRow("game 4 has no built-in name") << "game" << "" << "g/game4_config.xml" << -1 << 0 << QString();
        // The ending is compared with regard to case, so "GAME2_config.xml" is not taken for game
        // 2.
        QTest::newRow("game ending in another case") << "game" << "" << "g/GAME2_config.xml" << -1 << 0 << QString();
        // A link and an album item are cut at the same first # but keep opposite sides: "Web#a#b"
        // shows "Web", while "12#Foto#2" shows "Foto#2".
        QTest::newRow("link up to the first #") << "link" << "Web#a#b" << "http://x" << -1 << 0
                                                << QStringLiteral("Web");
        QTest::newRow("link without #") << "link" << "Web" << "http://x" << -1 << 0 << QStringLiteral("Web");
        QTest::newRow("album item after the first #") << "image" << "12#Foto#2" << "a.png" << 3 << 0
                                                      << QStringLiteral("Foto#2");
        QTest::newRow("album item without #") << "image" << "Foto" << "a.png" << 3 << 0 << QStringLiteral("Foto");
        // Album id 0 counts as no album, just like -1, so the # and the number before it stay in
        // the name.
        QTest::newRow("item outside an album keeps #") << "image" << "12#Foto" << "a.png" << 0 << 0
                                                        << QStringLiteral("12#Foto");
    }

    void displayName()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, src);
        QFETCH(int, albumId);
        QFETCH(int, jumpKind);
        QFETCH(QString, expected);
        const vq::ShowMediaListData data = row(listItem(5, 1, type, name, src, 0, 0, QString(), albumId),
                                               char(jumpKind));
        QCOMPARE(data.displayName(), expected);
    }

    // Renaming has to touch just the part displayName() shows and keep the hidden part, or a link
    // would lose what follows its # and an album item what stands before it.
    void rename_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("albumId");
        QTest::addColumn<QString>("stored");
        // "Web" is replaced and "#kotva#2" stays, the second # included.
        QTest::newRow("link keeps the part from #") << "link" << "Web#kotva#2" << -1 << "Nový#kotva#2";
        QTest::newRow("link without #") << "link" << "Web" << -1 << "Nový";
        // "12#" stays and all behind it goes, so the later "#x" is lost with the old name.
        QTest::newRow("album item keeps the part up to #") << "image" << "12#Foto#x" << 4 << "12#Nový";
        QTest::newRow("album item without #") << "image" << "Foto" << 4 << "Nový";
        // The link rule is applied before the album rule: "#k" is kept although the item has an
        // album id.
        QTest::newRow("link in an album keeps its own rule") << "link" << "Web#k" << 4 << "Nový#k";
        QTest::newRow("other item replaced whole") << "image" << "12#Foto" << -1 << "Nový";
    }

    void rename()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(int, albumId);
        QFETCH(QString, stored);
        vq::ShowMediaListData data = row(listItem(5, 1, type, name, QStringLiteral("x"), 0, 0, QString(), albumId));
        data.rename(QStringLiteral("Nový"));
        QCOMPARE(data.name, stored);
        // Read back through displayName(), the new name must come out whole under each of the
        // rules.
        QCOMPARE(data.displayName(), QStringLiteral("Nový"));
    }

    // Columns are QString, yet the rows may pass plain literals: Qt Test reads them as UTF-8, so
    // the Czech letters survive.
    void typeAndAuthorTexts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("albumId");
        QTest::addColumn<QString>("createdBy");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("author");
        QTest::newRow("image") << "image" << -1 << "karel" << "Obrázek" << "karel";
        // A positive album id adds "v albu" to the type's name, and an empty author is shown as
        // "Anonymous".
        QTest::newRow("image in an album") << "image" << 2 << "" << "Obrázek v albu" << "Anonymous";
        QTest::newRow("note") << "note" << 0 << "" << "Text" << "Anonymous";
        // Without a name for the type the album suffix is dropped too, so the text is empty and
        // not a lone "v albu".
        QTest::newRow("type not in the list, in an album") << "freehand" << 2 << "karel" << "" << "karel";
    }

    void typeAndAuthorTexts()
    {
        QFETCH(QString, type);
        QFETCH(int, albumId);
        QFETCH(QString, createdBy);
        QFETCH(QString, typeText);
        QFETCH(QString, author);
        const vq::ShowMediaListData data = row(listItem(5, 1, type, QStringLiteral("n"), QStringLiteral("s"), 0, 0,
                                                        createdBy, albumId));
        QCOMPARE(data.typeText(), typeText);
        QCOMPARE(data.authorName(), author);
        // Type order 0 is kept for types without a text, and a type with a text must have another
        // number.
        QCOMPARE(data.typeOrder == 0, typeText.isEmpty());
    }

    void sourceAndText()
    {
        vq::ShowMediaListData link = row(listItem(1, 1, QStringLiteral("link"), QStringLiteral("a"),
                                                  QStringLiteral("http://x"), 0, 0));
        QCOMPARE(link.source, QStringLiteral("http://x"));
        vq::ShowMediaListData jump = row(listItem(2, 1, QStringLiteral("jump"), QStringLiteral("a"),
                                                  QStringLiteral("4"), 0, 0));
        // A jump's src is a page number and not a source, so the column stays empty; the other
        // kinds checked here show src unchanged.
        QCOMPARE(jump.source, QString());
        vq::ShowMediaListData image = row(listItem(2, 1, QStringLiteral("image"), QStringLiteral("a"),
                                                   QStringLiteral("img/a.png"), 0, 0));
        QCOMPARE(image.source, QStringLiteral("img/a.png"));
        vq::ShowMediaListData note = row(listItem(3, 1, QStringLiteral("note"), QStringLiteral("a"),
                                                  QStringLiteral("<p><b>Ahoj</b> světe</p>"), 0, 0));
        // A note keeps its rich text in src; updateText(1) turns it into plain words without the
        // tags.
        note.updateText(1);
        QCOMPARE(note.text, QStringLiteral("Ahoj světe"));
        // With a preview image set and 0 passed, the text filled in above must be cleared, not
        // left standing.
        note.prevImg = QStringLiteral("n.png");
        note.updateText(0);
        QCOMPARE(note.text, QString());
        vq::ShowMediaListData script = row(listItem(4, 1, QStringLiteral("script"), QStringLiteral("a"),
                                                    QStringLiteral("go(1);"), 0, 0));
        // Script code is taken as it is.
        script.updateText(1);
        QCOMPARE(script.text, QStringLiteral("go(1);"));
    }

    // A key holds eight criteria of four bits each, the lowest digit first. 0x26 compares by 6,
    // the page, and then by 2, the name. The digits above those written are 0, the Id, so 0x2
    // alone falls back to the Id when names are equal.
    void compare_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typeA");
        QTest::addColumn<int>("pageA");
        QTest::addColumn<int>("leftA");
        QTest::addColumn<QString>("typeB");
        QTest::addColumn<int>("pageB");
        QTest::addColumn<int>("leftB");
        QTest::addColumn<int>("expected");
        // Row a has id 7, row b id 3; names "Alfa" and "Beta"; a is by karel, b anonymous.
        QTest::newRow("Id") << 0x0 << "image" << 1 << 0 << "image" << 1 << 0 << 1;
        QTest::newRow("name") << 0x2 << "image" << 1 << 0 << "image" << 1 << 0 << -1;
        // Types are ordered by their Czech names as listed among the choices, not by the internal
        // words.
        QTest::newRow("type order by names: Obrázek before Video") << 0x4 << "image" << 1 << 0 << "video" << 1 << 0
                                                                   << -1;
        QTest::newRow("page order") << 0x6 << "image" << 2 << 0 << "image" << 5 << 0 << -1;
        // Page 12 is the sub-page 4-a, so it follows its master page 4.
        QTest::newRow("sub-page after its master") << 0x6 << "image" << 12 << 0 << "image" << 4 << 0 << 1;
        // Both are on page 4, so 6 gives no answer and 2 decides: "Alfa" comes before "Beta".
        QTest::newRow("same page: next criterion") << 0x26 << "image" << 4 << 0 << "image" << 4 << 0 << -1;
        // Page 4 belongs to chapter 12 and page 2 to chapter 11, which comes earlier in the tree.
        QTest::newRow("chapter: deeper chapter later in the tree") << 0x5 << "image" << 4 << 0 << "image" << 2 << 0
                                                                    << 1;
        // Page 5 is shared by two chapters. On a page 800 wide, left 600 falls in the right half,
        // where chapter 20 begins, and left 10 still belongs to chapter 12.
        QTest::newRow("chapter: right half of page 5 after the left") << 0x5 << "image" << 5 << 600 << "image" << 5
                                                                       << 10 << 1;
        // "karel" is compared with the shown name "Anonymous", not with an empty string, and comes
        // after it.
        QTest::newRow("author") << 0x7 << "image" << 1 << 0 << "image" << 1 << 0 << 1;
        // 0xC is 12; codes above 7 are treated as 7.
        QTest::newRow("code above 7 is the author") << 0xC << "image" << 1 << 0 << "image" << 1 << 0 << 1;
        // All eight digits are 5, so no digit is left for the Id and the rows count as equal
        // though their ids are 7 and 3.
        QTest::newRow("equal under every criterion of the key") << 0x55555555 << "image" << 4 << 0 << "image" << 4
                                                                 << 0 << 0;
        QTest::newRow("default key: page first") << vq::ShowMediaListData::defaultItemSortKey << "image" << 2 << 0 << "image" << 1
                                                  << 0 << 1;
        // Page and the rest agree here, so the Ids decide: 7 is after 3.
        QTest::newRow("default key: Id on the same page") << vq::ShowMediaListData::defaultItemSortKey << "image" << 1 << 0
                                                           << "image" << 1 << 0 << 1;
    }

    void compare()
    {
        QFETCH(int, key);
        QFETCH(QString, typeA);
        QFETCH(int, pageA);
        QFETCH(int, leftA);
        QFETCH(QString, typeB);
        QFETCH(int, pageB);
        QFETCH(int, leftB);
        QFETCH(int, expected);
        const vq::ShowMediaListData a = row(listItem(7, pageA, typeA, QStringLiteral("Alfa"), QStringLiteral("a.png"),
                                                     leftA, 0, QStringLiteral("karel")));
        const vq::ShowMediaListData b = row(listItem(3, pageB, typeB, QStringLiteral("Beta"), QStringLiteral("a.png"),
                                                     leftB, 0));
        QCOMPARE(a.compare(&b, key), expected);
        // Swapping the rows has to flip the sign; a comparison that disagreed with itself would
        // make the sorted order depend on the input order.
        QCOMPARE(b.compare(&a, key), -expected);
    }

    void rowWithoutChapterSortsLast()
    {
        // Page 1 of a copy without chapters has none; compare against a
        // chaptered row through a page not in any chapter: there is none
        // here, so a missing page stands for it.
        const vq::ShowMediaListData none = row(listItem(1, 77, QStringLiteral("image"), QStringLiteral("a"),
                                                        QStringLiteral("a.png"), 0, 0));
        const vq::ShowMediaListData chaptered = row(listItem(2, 2, QStringLiteral("image"), QStringLiteral("a"),
                                                             QStringLiteral("a.png"), 0, 0));
        // -1 means no chapter. As a plain number it would sort first, but the next checks require
        // such a row to come after one with a chapter.
        QCOMPARE(none.chapterId(), -1);
        QCOMPARE(chaptered.chapterId(), 11);
        QCOMPARE(none.compare(&chaptered, 0x5), 1);
        QCOMPARE(chaptered.compare(&none, 0x5), -1);
        const vq::ShowMediaListData none2 = row(listItem(3, 78, QStringLiteral("image"), QStringLiteral("a"),
                                                         QStringLiteral("a.png"), 0, 0));
        // Two rows without a chapter tie on this criterion, even though their pages 77 and 78
        // differ.
        QCOMPARE(none.compare(&none2, 0x55555555), 0);
        // Without a chapter on either side the next criterion decides.
        QCOMPARE(none.compare(&none2, 0x5), -1);
    }

    void modelCells()
    {
        // The model takes its mode from this button. Unchecked, it lists items; modelTextMode()
        // checks it to list text hits.
        QRadioButton textButton;
        QFont font(QStringLiteral("DejaVu Sans"), 9);
        vq::ShowMediaListModel model(&textButton, font);
        // The model is handed plain pointers and the records stay owned here, so they have to live
        // for as long as cells are read.
        std::vector<std::unique_ptr<vq::ShowMediaListData>> owned;
        owned.emplace_back(new vq::ShowMediaListData(row(listItem(7, 1, QStringLiteral("image"), QStringLiteral("A"),
                                                                  QStringLiteral("a.png"), 0, 0), 0,
                                                         QStringLiteral("náhled")))); // anonymous
        owned.emplace_back(new vq::ShowMediaListData(row(listItem(8, 2, QStringLiteral("link"), QStringLiteral("B"),
                                                                  QStringLiteral("http://b"), 0, 0,
                                                                  QStringLiteral("autor"), 3))));
        owned.emplace_back(new vq::ShowMediaListData(row(listItem(9, 12, QStringLiteral("audio"), QStringLiteral("C"),
                                                                  QStringLiteral("c.mp3"), 0, 0,
                                                                  QStringLiteral("cizí")))));
        vq::ShowMediaListData *rows[3] = {owned[0].get(), owned[1].get(), owned[2].get()};
        model.setRows(rows, QList<int>{2, 0, 1});
        // The model reports 20 lines for three records; the 17 lines below them are blank.
        QCOMPARE(model.rowCount(), 20);
        QCOMPARE(model.columnCount(), 16);
        QCOMPARE(model.index(1, 2).data().toInt(), 7);
        QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("náhled"));
        QCOMPARE(model.index(2, 5).data().toString(), QStringLiteral("http://b"));
        QCOMPARE(model.index(2, 6).data().toString(), QStringLiteral("Odkaz v albu"));
        QCOMPARE(model.index(0, 8).data().toString(), title->pageLabelById(12));
        // The page cell holds the label: page id 12 is shown as "4-a".
        QCOMPARE(model.index(0, 8).data().toString(), QStringLiteral("4-a"));
        QCOMPARE(model.index(1, 9).data().toString(), QStringLiteral("Anonymous"));
        // Columns without content in this mode give an invalid value, not an empty string. Column
        // 4 is filled in text mode.
        QCOMPARE(model.index(1, 4).data(), QVariant());
        QCOMPARE(model.index(1, 12).data(), QVariant());
        // 0x80 is centred vertically; 1 adds left and 4 adds the horizontal centre, so texts stand
        // left and page labels in the middle.
        QCOMPARE(model.index(1, 3).data(Qt::TextAlignmentRole).toInt(), 0x81);
        QCOMPARE(model.index(1, 8).data(Qt::TextAlignmentRole).toInt(), 0x84);
        QCOMPARE(model.index(1, 8).data(Qt::FontRole).value<QFont>(), font);
        // Blank lines must have no background either, or the colours of authors would run on below
        // the last record.
        for (int r = 3; r < 20; ++r) {
            for (int c = 0; c < 16; ++c)
                QVERIFY2(!model.index(r, c).data(Qt::DisplayRole).isValid()
                             && !model.index(r, c).data(Qt::BackgroundRole).isValid(),
                         qPrintable(QStringLiteral("cell %1,%2").arg(r).arg(c)));
        }
        QVERIFY(!model.index(-1, 2).data().isValid());
        QVERIFY(!model.index(20, 2).data().isValid());
        QVERIFY(!model.index(0, 16).data().isValid());
        // An absent colour turns into a default brush here, which is black, so it can't be
        // mistaken for one of the expected colours.
        const auto background = [&model](int r, int c) {
            return model.index(r, c).data(Qt::BackgroundRole).value<QBrush>().color();
        };
        // Page 1 is the active page: the anonymous row's page cell is marked.
        QCOMPARE(title->activePageId(), 1);
        // The mark of the active page goes over the author's colour, but in the page cell alone;
        // the cells at columns 2 and 9 keep the bluish tone of an anonymous author.
        QCOMPARE(background(1, 8), QColor(255, 255, 119));
        QCOMPARE(background(1, 2), QColor(171, 171, 255));
        QCOMPARE(background(1, 9), QColor(171, 171, 255));
        QCOMPARE(background(2, 2), QColor(Qt::white));
        QCOMPARE(background(0, 2), QColor(255, 171, 171));
        model.current = 0;
        QCOMPARE(background(1, 2), QColor(Qt::yellow));
        QCOMPARE(background(1, 8), QColor(255, 255, 119));
        QCOMPARE(model.shownRowOf(0), 1);
        QCOMPARE(model.shownRowOf(2), 0);
        QCOMPARE(model.shownRowOf(5), -1);
        int depth = -7;
        QCOMPARE(model.rowChapter(depth, 0), 12);
        QCOMPARE(depth, 2);
        depth = -7;
        QCOMPARE(model.rowChapter(depth, 5), -1);
        QCOMPARE(depth, -7);
        QLabel label;
        // Four different margins, so that a change to the wrong one is noticed.
        label.setContentsMargins(9, 1, 2, 3);
        model.showRowChapter(&label, 0);
        // The left margin is 3 + 4 * depth, so depth 2 gives 11; the other three margins are kept.
        QCOMPARE(label.contentsMargins(), QMargins(11, 1, 2, 3));
        QCOMPARE(label.text(), QStringLiteral("Hluboká"));
        model.showRowChapter(&label, 5);
        // Without a chapter the indent drops to 0, not to the 3 of a top chapter, and the old
        // chapter's name is cleared.
        QCOMPARE(label.contentsMargins(), QMargins(0, 1, 2, 3));
        QCOMPARE(label.text(), QString());
        model.first = 1;
        QCOMPARE(model.index(0, 2).data().toInt(), 7);
        QVERIFY(!model.index(2, 2).data().isValid());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The two calls differ in how much they announce: columns 0 to 9 of all 20 lines, or just
        // the page column 8.
        model.refreshRows();
        model.refreshPageColumn();
        QCOMPARE(changed.count(), 2);
        // Puts the two corners carried by one dataChanged signal into a short
        // "row,column-row,column" text.
        const auto span = [&changed](int i) {
            const QModelIndex from = changed.at(i).at(0).value<QModelIndex>();
            const QModelIndex to = changed.at(i).at(1).value<QModelIndex>();
            return QStringLiteral("%1,%2-%3,%4").arg(from.row()).arg(from.column()).arg(to.row()).arg(to.column());
        };
        QCOMPARE(span(0), QStringLiteral("0,0-19,9"));
        QCOMPARE(span(1), QStringLiteral("0,8-19,8"));
        // New rows reset the scroll position and the current record; either could point past the
        // end of a shorter list.
        model.setRows(rows, QList<int>{1});
        QCOMPARE(model.first, 0);
        QCOMPARE(model.current, -1);
        QCOMPARE(model.index(0, 2).data().toInt(), 8);
    }

    // With the button checked the model shows hits in place of items. The line count then follows
    // the number of hits, with no blank lines to fill a page.
    void modelTextMode()
    {
        QRadioButton textButton;
        textButton.setChecked(true);
        vq::ShowMediaListModel model(&textButton, QFont());
        vq::SearchLetterCoordsData first(4, 0, QStringLiteral("první"), 1, false, 10, 10);
        // The flag after the page number says that the hit lies in the right half of its page,
        // which decides its chapter on page 5.
        vq::SearchLetterCoordsData second(9, 1, QStringLiteral("druhý"), 5, true, 500, 10);
        vq::SearchLetterCoordsData *hits[2] = {&first, &second};
        model.setHits(hits, 2);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, 4).data().toString(), QStringLiteral("první"));
        QCOMPARE(model.index(1, 8).data().toString(), QStringLiteral("5"));
        QVERIFY(!model.index(0, 2).data().isValid());
        // The first hit is on page 1, the active page, so its page cell is marked; the hit on page
        // 5 gets no background at all.
        QCOMPARE(model.index(0, 8).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 119));
        QVERIFY(!model.index(1, 8).data(Qt::BackgroundRole).isValid());
        // Hits have a current index of their own, apart from the current record of the item list.
        model.currentHit = 1;
        QCOMPARE(model.index(1, 3).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
        QVERIFY(!model.index(2, 4).data().isValid());
        int depth = -1;
        // The right half of page 5 belongs to chapter 20, a top chapter with depth 0.
        QCOMPARE(model.rowChapter(depth, 1), 20);
        QCOMPARE(depth, 0);
        QCOMPARE(model.rowChapter(depth, 0), 10);
    }

    void itemTypeName_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("image") << "image" << "Obrázek";
        QTest::newRow("flash") << "flash" << "Animace";
        QTest::newRow("text") << "text" << "Text";
        // "text" and "note" share one name, which later makes them share one number among the
        // choices.
        QTest::newRow("note") << "note" << "Text";
        QTest::newRow("script") << "script" << "Skript";
        QTest::newRow("line") << "line" << "Čára";
        QTest::newRow("rect") << "rect" << "Obdélník";
        QTest::newRow("polyline") << "polyline" << "Lomená čára";
        QTest::newRow("game") << "game" << "Hra";
        // Types without a name give an empty string and not the type word itself.
        QTest::newRow("freehand") << "freehand" << "";
        QTest::newRow("mathml") << "mathml" << "";
        QTest::newRow("album") << "album" << "";
        QTest::newRow("empty") << "" << "";
        // "Image" is not "image": the type is compared with regard to case.
        QTest::newRow("case counts") << "Image" << "";
    }

    void itemTypeName()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QCOMPARE(vq::itemTypeName(type), name);
    }

    // Modes 1, 2 and 3 have lists of their own; the other values tried, 4 and -1, get the same
    // list as 0.
    void itemTypeList_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("types");
        const QString media = QStringLiteral("video jump image audio flash link text note web svg");
        QTest::newRow("media list") << 0 << media;
        QTest::newRow("mode 4") << 4 << media;
        QTest::newRow("mode -1") << -1 << media;
        QTest::newRow("video picker") << 2 << "video jump";
        QTest::newRow("item picker") << 3 << media + QStringLiteral(" script");
        // The order is part of the result, since the test joins the list and compares it as one
        // string.
        QTest::newRow("object manager") << 1 << media + QStringLiteral(" script line point rect poly polyline arc "
                                                                       "ellipse game");
    }

    void itemTypeList()
    {
        QFETCH(int, mode);
        QFETCH(QString, types);
        QCOMPARE(vq::itemTypeList(mode).join(QLatin1Char(' ')), types);
    }

    void itemTypeChoicesOfVideoPicker()
    {
        // The type list of mode 2 reads "video jump", but the choices are sorted by name, so
        // "Skok" comes before "Video" and gets number 1.
        const QList<vq::ItemTypeChoice> choices = vq::itemTypeChoices(2);
        QCOMPARE(choices.size(), 2);
        QCOMPARE(choices.at(0).type, QStringLiteral("jump"));
        QCOMPARE(choices.at(0).name, QStringLiteral("Skok"));
        QCOMPARE(choices.at(0).number, 1);
        QCOMPARE(choices.at(1).type, QStringLiteral("video"));
        QCOMPARE(choices.at(1).name, QStringLiteral("Video"));
        QCOMPARE(choices.at(1).number, 2);
    }

    void itemTypeChoicesOfMediaList()
    {
        const QList<vq::ItemTypeChoice> choices = vq::itemTypeChoices(0);
        QCOMPARE(choices.size(), 10);
        QStringList seen;
        for (int i = 0; i < choices.size(); ++i) {
            const vq::ItemTypeChoice &choice = choices.at(i);
            QCOMPARE(choice.name, vq::itemTypeName(choice.type));
            seen << choice.type;
            if (i == 0)
                continue;
            const vq::ItemTypeChoice &before = choices.at(i - 1);
            // Equal names share a number and a new name takes the next one, so sorting by number
            // treats "text" and "note" as one type.
            if (before.name == choice.name) {
                QCOMPARE(choice.number, before.number);
            } else {
                QCOMPARE(choice.number, before.number + 1);
                QVERIFY2(QString::localeAwareCompare(before.name, choice.name) < 0, qPrintable(choice.name));
            }
        }
        QCOMPARE(choices.first().number, 1);
        // Ten choices but nine names, as "Text" occurs twice.
        QCOMPARE(choices.last().number, 9);
        // Within the shared name "note" stands before "text", the reverse of their order in the
        // type list.
        const int note = seen.indexOf(QStringLiteral("note"));
        QCOMPARE(seen.indexOf(QStringLiteral("text")), note + 1);
        seen.sort();
        // Both lists are sorted before they are compared: the choices must hold the same types,
        // with none lost or doubled, whatever their order.
        QStringList all = vq::itemTypeList(0);
        all.sort();
        QCOMPARE(seen, all);
    }

    void searchHitOrder_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("expected");
        // Hits: A page 5 left "delta", B page 5 right "beta", C page 9 right
        // "alfa", D page 2 "gama", E page 1 "omega", F sub-page 12 "epsilon",
        // G page 77 (no chapter) "aaa", H printed text at the same point as
        // I, an SVG-text hit, on page 2, "gama" both.
        QTest::newRow("chapter, then text") << 0x25 << "E I H D A F B C G";
        // Pages count by their place in the title: F on page 12, label 4-a, comes before A on page
        // 5. Within page 5 the left half goes before the right. G, whose page isn't in the title,
        // is last.
        QTest::newRow("position") << 0x0 << "E I H D F A B C G";
        QTest::newRow("text") << 0x2 << "G C B A F I H D E";
    }

    void searchHitOrder()
    {
        QFETCH(int, order);
        QFETCH(QString, expected);
        // Passing a range makes a hit in SVG text; the hits built with a plain 0 lie in printed
        // text.
        const int range[4] = {0, 0, 0, 0};
        std::vector<std::unique_ptr<vq::SearchLetterCoordsData>> hits;
        hits.emplace_back(new vq::SearchLetterCoordsData(1, 0, QStringLiteral("delta"), 5, false, 100, 50));
        hits.emplace_back(new vq::SearchLetterCoordsData(2, 0, QStringLiteral("beta"), 5, true, 500, 10));
        hits.emplace_back(new vq::SearchLetterCoordsData(3, 0, QStringLiteral("alfa"), 9, true, 500, 10));
        hits.emplace_back(new vq::SearchLetterCoordsData(4, 0, QStringLiteral("gama"), 2, false, 10, 90));
        hits.emplace_back(new vq::SearchLetterCoordsData(5, 0, QStringLiteral("omega"), 1, false, 10, 10));
        hits.emplace_back(new vq::SearchLetterCoordsData(6, 0, QStringLiteral("epsilon"), 12, false, 10, 10));
        hits.emplace_back(new vq::SearchLetterCoordsData(7, 0, QStringLiteral("aaa"), 77, false, 10, 10));
        hits.emplace_back(new vq::SearchLetterCoordsData(8, 0, QStringLiteral("gama"), 2, false, 10, 20));
        hits.emplace_back(new vq::SearchLetterCoordsData(30, range, QStringLiteral("gama"), 2, false, 10, 20));
        const QString names = QStringLiteral("ABCDEFGHI");
        // Handed over in reverse, so a sort that returned its input as it came would not pass.
        QList<vq::BalancedSortTreeData *> list;
        for (auto it = hits.rbegin(); it != hits.rend(); ++it)
            list.append(it->get());
        // The returned array belongs to the caller and is freed with delete[]; the hits it points
        // to stay with the vector above.
        vq::BalancedSortTreeData **sorted = vq::balancedSort(list, order);
        QStringList got;
        for (int i = 0; i < list.size(); ++i) {
            // Looks up each sorted pointer among the hits and notes its letter, as the hits were
            // added in the order A to I.
            for (std::size_t k = 0; k < hits.size(); ++k) {
                if (sorted[i] == hits[k].get())
                    got << names.mid(int(k), 1);
            }
        }
        delete[] sorted;
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
    }

    void svgHitRanges()
    {
        // The order of comparison is not the order in the array: after index 0 comes index 2,
        // before index 1. With a and b index 0 is equal and 2 is less than 3, so a goes first
        // although 5 is greater than 4 at index 1.
        const int a[4] = {1, 5, 2, 9};
        const int b[4] = {1, 4, 3, 9};
        const int c[4] = {1, 5, 2, 8};
        const vq::SearchLetterCoordsData hitA(30, a, QStringLiteral("x"), 2, false, 10, 10);
        const vq::SearchLetterCoordsData hitB(30, b, QStringLiteral("x"), 2, false, 10, 10);
        const vq::SearchLetterCoordsData hitC(30, c, QStringLiteral("x"), 2, false, 10, 10);
        const vq::SearchLetterCoordsData otherItem(31, a, QStringLiteral("x"), 2, false, 10, 10);
        QVERIFY(!hitA.inPrintedText);
        // First fragment equal: the first character decides before the last fragment.
        QCOMPARE(hitA.compare(&hitB, 0), -1);
        // a and c differ in the last number alone, 9 against 8, so that one decides.
        QCOMPARE(hitA.compare(&hitC, 0), 1);
        // The same range in items 30 and 31: the item's id settles the order.
        QCOMPARE(hitA.compare(&otherItem, 0), -1);
        QCOMPARE(hitA.compare(&hitA, 0), 0);
        QCOMPARE(hitA.chapter(title), 11);
    }

    void overstrikeRect()
    {
        vq::SearchLetterCoordsOverstrikeRect rect;
        // The rectangle starts out not current and without a parent. The alpha of 150 out of 255
        // lets the text below it show through.
        QCOMPARE(rect.zValue(), 906.0);
        QCOMPARE(rect.pen().style(), Qt::NoPen);
        QCOMPARE(rect.brush().color(), QColor(255, 255, 0, 150));
        QCOMPARE(rect.brush().style(), Qt::SolidPattern);
        QVERIFY(!rect.current);
        QVERIFY(!rect.parentItem());
    }

    void chapterEntries()
    {
        vq::ShowListChaptersFilter filter(QFont(QStringLiteral("DejaVu Sans"), 10));
        // No layout adopts the combos here, so the test has to delete them; in a dialog the parent
        // would do it.
        std::unique_ptr<QComboBox> chapters(filter.chapterCombo);
        std::unique_ptr<QComboBox> pages(filter.pageCombo);
        QCOMPARE(comboTexts(filter.chapterCombo), QStringLiteral("Vše"));
        filter.fillChapters();
        // Each reachable chapter once, indented by depth; the loop and the
        // orphan are out of reach.
        QCOMPARE(comboTexts(filter.chapterCombo),
                 QStringLiteral("Vše|Úvod| Tučná barevná|  Hluboká|Pátá|Devátá"));
        // A second fill replaces the entries; the count stays at "Vše" and five chapters.
        filter.fillChapters();
        QCOMPARE(filter.chapterCombo->count(), 6);
        // Chapter 40 isn't among the entries: the call answers false and leaves the choice alone.
        QVERIFY(!filter.selectChapter(40));
        QCOMPARE(filter.currentChapterId(), -1);
        // Hidden main page 3 is not offered, hidden sub-page 11 is.
        QCOMPARE(comboTexts(filter.pageCombo), QStringLiteral("Vše|1|2|4|4-a|4-b|5|6|7|8|9|10"));
        QVERIFY(filter.selectChapter(12));
        QCOMPARE(filter.currentChapterId(), 12);
        // The pages shrink to the chapter's own. Page 5 is included although chapter 20 starts on
        // it, as its left half still belongs to chapter 12.
        QCOMPARE(comboTexts(filter.pageCombo), QStringLiteral("Vše|4|4-a|4-b|5"));
        // The mark is appended to the font's CSS, so taking the yellow away means setting the
        // plain style again.
        QVERIFY(filter.chapterCombo->styleSheet().endsWith(QLatin1String("; background: yellow")));
        QCOMPARE(filter.style, vq::fontCss(QFont(QStringLiteral("DejaVu Sans"), 10)));
    }

    void chapterLoopThroughTheRoot()
    {
        // The root names a chapter of its own tree as its parent, and a
        // chapter names itself: the lists still end and offer each chapter
        // once.
        QSqlQuery query(*title->database);
        QVERIFY(query.exec(QStringLiteral("update chapters set parent_id = 12 where id = 1")));
        QVERIFY(query.exec(QStringLiteral("update chapters set parent_id = 30 where id = 30")));
        // The statements above changed the database alone; the title knows the new parents after
        // reading the chapters again.
        title->readChapters();
        vq::ShowListChaptersFilter filter{QFont()};
        std::unique_ptr<QComboBox> chapters(filter.chapterCombo);
        std::unique_ptr<QComboBox> pages(filter.pageCombo);
        filter.fillChapters();
        QVERIFY(filter.selectChapter(12));
        // False says that the refresh left the choice as it was.
        QVERIFY(!filter.refreshChapters());
        QCOMPARE(filter.currentChapterId(), 12);
        // Under "searchSelChap" the active page's chapter is asked for: it
        // comes back, whatever the damaged tree answers.
        setListFlag(20, true);
        filter.refreshChapters();
        setListFlag(20, false);
        QVERIFY(filter.selectChapter(12));
        // Chapter 30, "Devátá", now hangs on itself and can't be reached from the root, so it is
        // gone. The others appear once each despite the loop at the root.
        QCOMPARE(comboTexts(filter.chapterCombo), QStringLiteral("Vše|Úvod| Tučná barevná|  Hluboká|Pátá"));
        int start = 0;
        int end = 0;
        bool startRight = false;
        bool endRight = false;
        // Fills four values: the first and last page and, for each, whether the boundary lies at
        // the right half. Here the end is page 5 with endRight set, as the next chapter starts in
        // its right half.
        filter.chapterPageRange(start, startRight, end, endRight, title);
        QCOMPARE(start, 4);
        QCOMPARE(end, 5);
        QVERIFY(endRight);
        QCOMPARE(comboTexts(filter.pageCombo), QStringLiteral("Vše|4|4-a|4-b|5"));
        // Filling again on the looped tree must end as well and give the same five entries.
        filter.fillChapters();
        QCOMPARE(filter.chapterCombo->count(), 5);
    }

    void chapterSpan_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("passes");
        // Chapter 20 runs from the right half of page 5 to the left half of page 9. Pages are 800
        // wide, so the border is at 400: left 399 is still in the left half and 400 already in the
        // right.
        QTest::newRow("left half of the start page") << 5 << 10 << false;
        QTest::newRow("right half of the start page") << 5 << 400 << true;
        QTest::newRow("page inside") << 7 << 10 << true;
        QTest::newRow("left half of the end page") << 9 << 399 << true;
        QTest::newRow("right half of the end page") << 9 << 400 << false;
        QTest::newRow("page after") << 10 << 10 << false;
        QTest::newRow("page before") << 4 << 600 << false;
    }

    void chapterSpan()
    {
        QFETCH(int, pageId);
        QFETCH(int, left);
        QFETCH(bool, passes);
        vq::ShowListChaptersFilter filter{QFont()};
        std::unique_ptr<QComboBox> chapters(filter.chapterCombo);
        std::unique_ptr<QComboBox> pages(filter.pageCombo);
        filter.fillChapters();
        int start = 0;
        int end = 0;
        // Both flags start as true, so the check below sees that the call really sets them to
        // false when no chapter is chosen.
        bool startRight = true;
        bool endRight = true;
        filter.chapterPageRange(start, startRight, end, endRight, title);
        // -1 for both pages means that there is no limit by chapter.
        QCOMPARE(start, -1);
        QVERIFY(!startRight && !endRight);
        QCOMPARE(end, -1);
        QVERIFY(filter.selectChapter(20));
        filter.chapterPageRange(start, startRight, end, endRight, title);
        QCOMPARE(start, 5);
        // startRight leaves out the left half of the first page, while endRight leaves out the
        // right half of the last.
        QVERIFY(startRight);
        QCOMPARE(end, 9);
        QVERIFY(endRight);
        QCOMPARE(comboTexts(filter.pageCombo), QStringLiteral("Vše|5|6|7|8|9"));
        // The item's left edge alone places it in a half; its width plays no part.
        const vq::FileItem item = listItem(1, pageId, QStringLiteral("image"), QString(), QString(), left, 0);
        QCOMPARE(item.isInPageSpan(start, startRight, end, endRight, title), passes);
    }

    void pageChoiceClearsChapter()
    {
        vq::ShowListChaptersFilter filter{QFont()};
        std::unique_ptr<QComboBox> chapters(filter.chapterCombo);
        std::unique_ptr<QComboBox> pages(filter.pageCombo);
        filter.fillChapters();
        QSignalSpy changed(&filter, &vq::ShowListChaptersFilter::changedByUser);
        // setCurrentIndex() on the combo counts as the user's act and sends the signal, unlike
        // selectChapter(), which is used where silence is wanted.
        filter.chapterCombo->setCurrentIndex(4); // "Pátá", as the user would
        QCOMPARE(changed.count(), 1);
        QCOMPARE(filter.currentChapterId(), 20);
        // The pages now read "Vše", 5, 6, 7, so index 3 is page 7.
        filter.pageCombo->setCurrentIndex(3); // page 7
        // One more signal, although the chapter is reset and the page list filled anew in the same
        // step.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(filter.currentChapterId(), -1);
        QCOMPARE(filter.chapterCombo->styleSheet(), filter.style);
        // With the full list back page 7 moves from index 3 to index 8, so the choice has to be
        // restored by page id and not by index.
        QCOMPARE(filter.currentPageId(), 7);
        QCOMPARE(filter.pageCombo->currentText(), QStringLiteral("7"));
        QCOMPARE(filter.pageCombo->count(), 12);
        QVERIFY(filter.pageCombo->styleSheet().endsWith(QLatin1String("; background: yellow")));
        // Choosing a chapter resets the page.
        filter.chapterCombo->setCurrentIndex(1);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(filter.currentPageId(), -1);
        // Without its yellow the page combo has exactly the base style again.
        QCOMPARE(filter.pageCombo->styleSheet(), filter.style);
        filter.pageCombo->setCurrentIndex(2);
        QCOMPARE(changed.count(), 4);
        QCOMPARE(filter.currentPageId(), 2);
        // Programmatic changes stay quiet.
        const int before = changed.count();
        QVERIFY(filter.selectPage(8));
        // Page 3 is a hidden main page and isn't offered, so it can't be selected.
        QVERIFY(!filter.selectPage(3));
        QVERIFY(filter.selectChapter(30));
        filter.resetPageFilter();
        filter.fillPages(-1);
        filter.fillChapters();
        // None of the calls above may signal, whether they succeed, fail or merely refill; a list
        // that reloads on changedByUser would otherwise run again for its own changes.
        QCOMPARE(changed.count(), before);
    }

    void refreshAfterDeletedPage()
    {
        vq::ShowListChaptersFilter filter{QFont()};
        std::unique_ptr<QComboBox> chapters(filter.chapterCombo);
        std::unique_ptr<QComboBox> pages(filter.pageCombo);
        // pageIds has no entry for "Vše", hence the + 1. The pages are there as soon as the filter
        // is built, without fillChapters().
        filter.pageCombo->setCurrentIndex(filter.pageIds.indexOf(8) + 1);
        QCOMPARE(filter.currentPageId(), 8);
        // A refresh while the page is still there keeps it chosen and marked.
        filter.refreshPages();
        QCOMPARE(filter.currentPageId(), 8);
        QCOMPARE(filter.pageCombo->currentText(), QStringLiteral("8"));
        QVERIFY(filter.pageCombo->styleSheet().endsWith(QLatin1String("; background: yellow")));
        QSqlQuery query(*title->database);
        QVERIFY(query.exec(QStringLiteral("delete from pages where id = 8")));
        // The title has to read its pages again first; the filter would otherwise still find page
        // 8 in them.
        title->reloadPages(*title->database);
        filter.refreshPages();
        // The choice falls back to "Vše" instead of passing to the page that moved into the old
        // index.
        QCOMPARE(filter.currentPageId(), -1);
        QCOMPARE(filter.pageCombo->currentIndex(), 0);
        QCOMPARE(filter.pageCombo->styleSheet(), filter.style);
    }

    void refreshChapters_data()
    {
        QTest::addColumn<bool>("selChap");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("activePage");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("after");
        // With selChap off the active page plays no part and the choice is kept, be it a chapter
        // or none.
        QTest::newRow("nothing chosen") << false << -1 << 1 << false << -1;
        QTest::newRow("chapter kept") << false << 20 << 1 << false << 20;
        // With selChap on the active page wins: page 4 lies in chapter 12, so the chosen 20 gives
        // way and the call reports a change.
        QTest::newRow("active page's chapter") << true << 20 << 4 << true << 12;
        // Both rows end at -1, but a change is reported only where a chapter had been chosen
        // before.
        QTest::newRow("active page outside chapters, nothing chosen") << true << -1 << 77 << false << -1;
        QTest::newRow("active page outside chapters, chapter chosen") << true << 30 << 77 << true << -1;
    }

    void refreshChapters()
    {
        QFETCH(bool, selChap);
        QFETCH(int, chosen);
        QFETCH(int, activePage);
        QFETCH(bool, changed);
        QFETCH(int, after);
        vq::ShowListChaptersFilter filter{QFont()};
        std::unique_ptr<QComboBox> chapters(filter.chapterCombo);
        std::unique_ptr<QComboBox> pages(filter.pageCombo);
        filter.fillChapters();
        if (chosen > 0)
            QVERIFY(filter.selectChapter(chosen));
        // Set after the chapter is chosen, so the flag affects just the refresh under test.
        setListFlag(20, selChap);
        // The value 4 means two steps forward from page 1, by way of 2 to 4, as main page 3 is
        // hidden. With 77 the active page remains 1 and loses its chapter, because chapter 10 is
        // deleted after the filter was filled.
        if (activePage == 4)
            QCOMPARE(title->goToNextPage(true) > 0 && title->goToNextPage(true) > 0, true);
        else if (activePage == 77)
            QVERIFY(title->deleteChapter(10));
        QCOMPARE(filter.refreshChapters(), changed);
        QCOMPARE(filter.currentChapterId(), after);
    }

    void otherAuthors()
    {
        QSqlQuery query(*title->database);
        // The rows cover a repeated type by one author, a type without a name, the word
        // "Anonymous", an empty author, a null author and a name with a quote in it.
        const char *const rows[] = {
            "insert into items(id, pg_id, left, top, width, height, layer, type, created_by) "
            "values(101, 1, 0, 0, 1, 1, 0, 'image', 'karel')",
            "insert into items(id, pg_id, left, top, width, height, layer, type, created_by) "
            "values(102, 1, 0, 0, 1, 1, 0, 'image', 'karel')",
            "insert into items(id, pg_id, left, top, width, height, layer, type, created_by) "
            "values(103, 2, 0, 0, 1, 1, 0, 'audio', 'karel')",
            "insert into items(id, pg_id, left, top, width, height, layer, type, created_by) "
            "values(104, 2, 0, 0, 1, 1, 0, 'freehand', 'petr')",
            "insert into items(id, pg_id, left, top, width, height, layer, type, created_by) "
            "values(105, 2, 0, 0, 1, 1, 0, 'text', 'Anonymous')",
            "insert into items(id, pg_id, left, top, width, height, layer, type, created_by) "
            "values(106, 2, 0, 0, 1, 1, 0, 'text', '')",
            "insert into items(id, pg_id, left, top, width, height, layer, type, created_by) "
            "values(107, 2, 0, 0, 1, 1, 0, 'text', null)",
            "insert into items(id, pg_id, left, top, width, height, layer, type, created_by) "
            "values(108, 4, 0, 0, 1, 1, 0, 'link', 'O''Brien')",
        };
        for (const char *sql : rows)
            QVERIFY2(query.exec(QLatin1String(sql)), sql);
        const QMultiMap<QString, QString> logins = title->otherAuthors();
        // "petr" has just a freehand item, a type the lists don't name, and is left out together
        // with the three anonymous rows. "O'Brien" comes first, as capitals sort before small
        // letters.
        QCOMPARE(logins.uniqueKeys(), QStringList({QStringLiteral("O'Brien"), QStringLiteral("karel")}));
        QStringList karel = logins.values(QStringLiteral("karel"));
        karel.sort();
        // Two images and one sound by "karel" give two types: each type is listed once per author.
        QCOMPARE(karel, QStringList({QStringLiteral("audio"), QStringLiteral("image")}));
        // Read once: later items do not show.
        QVERIFY(query.exec(QStringLiteral("insert into items(id, pg_id, left, top, width, height, layer, type, "
                                          "created_by) values(109, 4, 0, 0, 1, 1, 0, 'web', 'eva')")));
        // The item by "eva" was added after the first read, so the title must still answer with
        // the authors it remembers.
        QCOMPARE(title->itemAuthors(), logins);
    }

    void chapterListModel()
    {
        const QList<vq::ChapterRow> rows = vq::chapterTree(title);
        // The model receives a pointer to the list, which therefore has to outlive it.
        vq::ShowChapListModel model(&rows, QFont());
        QLabel label;
        model.showRowChapter(&label, 0);
        QCOMPARE(label.contentsMargins().left(), 3);
        model.showRowChapter(&label, 2);
        QCOMPARE(label.contentsMargins().left(), 11);
        int depth = 5;
        // A line past the end answers -1 and leaves depth untouched, as the item list does.
        QCOMPARE(model.rowChapter(depth, 99), -1);
        QCOMPARE(depth, 5);
    }
};

QTEST_MAIN(TestListRecords)
#include "tst_listrecords.moc"
