/*
 * Checks how image bank records compare under a packed sort order, and how the thumbnail cache
 * stores, finds, recycles and drops entries within a byte budget. The cache is static, so its
 * entries and budget outlast a test and cleanup() resets them after each data row. An entry is
 * found by type letter and id; the tests then tie it to its record in both directions with
 * linkEntry(). Much of the checking is about those two pointers: whichever side goes first must
 * clear the pointer held by the other.
 */
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbThumbnail.h"
#include "extras/imagebank/PhotodbThumbnailCache.h"

#include <QPixmap>
#include <QtTest>

#include <memory>
#include <vector>

using vq::PhotodbSearchDialogData;
using vq::PhotodbThumbnail;
using vq::PhotodbThumbnailCache;

class TestPhotodbCache : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void compareRecords_data();
    void compareRecords();
    void typeWords_data();
    void typeWords();
    void storeUnderExistingKey();
    void budgetDropsLeastUsed_data();
    void budgetDropsLeastUsed();
    void pixmapSizes_data();
    void pixmapSizes();
    void typesAndClear();
};

namespace {

QPixmap filledPixmap(int width, int height, QColor colour = Qt::darkGreen)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// Encodes the pixmap as the tests expect the cache to do, so an entry's cost can be worked out as
// 80 plus this size instead of being written down as a number that depends on the PNG writer.
qint64 pngSize(const QPixmap &pixmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return bytes.size();
}

// A newly stored entry has no owner, so the caller ties the two together. Both pointers are
// needed: the cache clears the record's when it drops the entry, and the record clears the entry's
// when it is deleted.
void linkEntry(PhotodbSearchDialogData *record, PhotodbThumbnail *entry)
{
    entry->owner = record;
    record->thumbnail = entry;
}

} // namespace

void TestPhotodbCache::cleanup()
{
    // QtTest runs this after every data row. A budget of 0 is not the tightest one:
    // typesAndClear() keeps two entries under it, while a budget of 1 byte leaves a single entry
    // in budgetDropsLeastUsed().
    PhotodbThumbnailCache::clear();
    PhotodbThumbnailCache::setBudget(0);
}

// The order packs sort keys into hex digits, lowest first, and a later key counts only when the
// earlier ones tie. For 0x54321 the path is compared first, then the name.
void TestPhotodbCache::compareRecords_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("created");
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("expected");
    // The other record: path "b", name "m", created "2020", type 'I', id 10.
    QTest::newRow("equal but id, default order") << "b" << "m" << QByteArray("2020") << 'I' << 3 << 0x54321 << -1;
    QTest::newRow("equal but id, larger") << "b" << "m" << QByteArray("2020") << 'I' << 12 << 0x54321 << 1;
    QTest::newRow("all equal") << "b" << "m" << QByteArray("2020") << 'I' << 10 << 0x54321 << 0;
    // Path "a" is before "b" and settles it, although name, date, type and id would all say the
    // opposite.
    QTest::newRow("path first") << "a" << "z" << QByteArray("2030") << 'V' << 99 << 0x54321 << -1;
    QTest::newRow("name decides after path") << "b" << "a" << QByteArray("2030") << 'V' << 99 << 0x54321 << -1;
    // Bit 3 of a key sorts it descending.
    QTest::newRow("key 10 is the name descending") << "b" << "a" << QByteArray("2020") << 'I' << 10 << 0xa << 1;
    // The id 1 is smaller than 10, so the result 1 shows that the date is compared before the id.
    QTest::newRow("created bytes") << "b" << "m" << QByteArray("2021") << 'I' << 1 << 0x54321 << 1;
    QTest::newRow("type letters") << "b" << "m" << QByteArray("2020") << 'V' << 1 << 0x54321 << 1;
    QTest::newRow("key 6 is the id") << "z" << "z" << QByteArray("9") << 'V' << 4 << 0x6 << -1;
    // 15 is 7 with bit 3 set: 40 is above 10, and descending turns the result into -1.
    QTest::newRow("key 15 is the id descending") << "a" << "a" << QByteArray("0") << 'I' << 40 << 0xf << -1;
    QTest::newRow("key 7 is the id") << "a" << "a" << QByteArray("0") << 'I' << 40 << 0x7 << 1;
    // Only the path differs between the two records, so key 5 ties and key 1 decides: "z" is after
    // "b".
    QTest::newRow("type before path") << "z" << "m" << QByteArray("2020") << 'I' << 10 << 0x15 << 1;
}

void TestPhotodbCache::compareRecords()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QByteArray, created);
    QFETCH(char, type);
    QFETCH(int, id);
    QFETCH(int, order);
    QFETCH(int, expected);
    const PhotodbSearchDialogData one(id, path, name, created, QByteArray("x"), type);
    const PhotodbSearchDialogData other(10, QStringLiteral("b"), QStringLiteral("m"), QByteArray("2020"),
                                        QByteArray("x"), 'I');
    QCOMPARE(one.compare(&other, order), expected);
    // Swapping the sides must flip the sign, also for descending keys, or a sort using this
    // comparison could go wrong.
    QCOMPARE(other.compare(&one, order), -expected);
}

void TestPhotodbCache::typeWords_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<QString>("word");
    QTest::newRow("image") << 'I' << QStringLiteral("Obrázek");
    QTest::newRow("sound") << 'S' << QStringLiteral("Zvuk");
    QTest::newRow("video") << 'V' << QStringLiteral("Video");
    // The letters are matched by case, and an unknown one gives an empty word.
    QTest::newRow("small letter") << 'i' << QString();
    QTest::newRow("other") << 'X' << QString();
}

void TestPhotodbCache::typeWords()
{
    QFETCH(char, type);
    QFETCH(QString, word);
    const PhotodbSearchDialogData record(1, QString(), QString(), QByteArray(), QByteArray(), type);
    QCOMPARE(record.typeText(), word);
}

void TestPhotodbCache::storeUnderExistingKey()
{
    PhotodbSearchDialogData record(7, QStringLiteral("a"), QStringLiteral("b.png"), QByteArray(), QByteArray(), 'I');
    const QPixmap small = filledPixmap(10, 10);
    PhotodbThumbnail *entry = PhotodbThumbnailCache::store('I', 7, small, 10, 10);
    linkEntry(&record, entry);
    QCOMPARE(PhotodbThumbnailCache::totalBytes(), 80 + pngSize(small));
    // Pixels that vary keep the PNG from shrinking to the size of the flat one. With equal sizes
    // the byte count below could not show whether the old picture's bytes were taken off.
    QImage noisy(50, 40, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb(x * 5, y * 6, (x * y) % 256));
    const QPixmap large = QPixmap::fromImage(noisy);
    QVERIFY(pngSize(large) != pngSize(small));
    // The entry is refilled in place, so the pointer the record already holds stays good and its
    // owner is kept. The total counts the new picture instead of the old, not both.
    QCOMPARE(PhotodbThumbnailCache::store('I', 7, large, 50, 40), entry);
    QCOMPARE(PhotodbThumbnailCache::totalBytes(), 80 + pngSize(large));
    QCOMPARE(PhotodbThumbnailCache::count(), 1);
    QCOMPARE(entry->owner, &record);
    QCOMPARE(entry->width, 50);
    QCOMPARE(entry->height, 40);
    // pixmap() hands out a new object that the caller has to delete.
    std::unique_ptr<QPixmap> back(entry->pixmap());
    QCOMPARE(back->size(), QSize(50, 40));
}

void TestPhotodbCache::budgetDropsLeastUsed_data()
{
    QTest::addColumn<int>("budgetEntries");   // the budget: that many entries and a byte
    QTest::addColumn<int>("touched");         // entry used before the new store, -1 none
    QTest::addColumn<QList<int>>("unlinked"); // records that lose their entry
    QTest::addColumn<int>("count");
    QTest::newRow("below the budget: a new entry") << 5 << -1 << QList<int>() << 5;
    // Four entries cost more than the budget of three and a byte, so entry 0 is dropped. Three now
    // fit but a fourth would not, so entry 1 is reused for the new picture and the count stays at
    // 3.
    QTest::newRow("one dropped, one recycled") << 3 << -1 << QList<int>({0, 1}) << 3;
    QTest::newRow("two dropped, one recycled") << 2 << -1 << QList<int>({0, 1, 2}) << 2;
    // Using entry 0 makes the order of age 1, 2, 3, 0, so 1 is dropped and 2 recycled.
    QTest::newRow("a used entry stays") << 3 << 0 << QList<int>({1, 2}) << 3;
    // The budget is a single byte here. Entries 0 to 2 are dropped, and the last is reused rather
    // than removed, so the new picture is still held.
    QTest::newRow("the last entry is recycled") << 0 << -1 << QList<int>({0, 1, 2, 3}) << 1;
}

void TestPhotodbCache::budgetDropsLeastUsed()
{
    QFETCH(int, budgetEntries);
    QFETCH(int, touched);
    QFETCH(QList<int>, unlinked);
    QFETCH(int, count);
    const QPixmap pixmap = filledPixmap(20, 20);
    const qint64 entryCost = 80 + pngSize(pixmap);
    PhotodbThumbnailCache::setBudget(budgetEntries > 0 ? budgetEntries * entryCost + 1 : 1);
    std::vector<std::unique_ptr<PhotodbSearchDialogData>> records;
    for (int i = 0; i < 4; ++i) {
        records.emplace_back(new PhotodbSearchDialogData(i, QString(), QString(), QByteArray(), QByteArray(), 'I'));
        // Below the budget every store makes a new entry.
        PhotodbThumbnailCache::setBudget(qMax<qint64>(PhotodbThumbnailCache::budget(), 5 * entryCost));
        linkEntry(records.back().get(), PhotodbThumbnailCache::store('I', i, pixmap, 20, 20));
    }
    // The tight budget is set only now, with all four entries in, so that the single store below
    // has to make the room.
    PhotodbThumbnailCache::setBudget(budgetEntries > 0 ? budgetEntries * entryCost + 1 : 1);
    // The call is made for its side effect: fetching the pixmap marks the entry as the most
    // recently used. The pixmap itself is thrown away.
    if (touched >= 0)
        delete records.at(touched)->thumbnail->pixmap();
    PhotodbThumbnail *fresh = PhotodbThumbnailCache::store('V', 100, pixmap, 20, 20);
    QCOMPARE(PhotodbThumbnailCache::find('V', 100), fresh);
    QCOMPARE(PhotodbThumbnailCache::newest(), fresh);
    // A recycled entry must not keep its former owner, or the new picture would be tied to the
    // wrong record.
    QVERIFY(!fresh->owner);
    QCOMPARE(PhotodbThumbnailCache::count(), count);
    QCOMPARE(PhotodbThumbnailCache::totalBytes(), count * entryCost);
    for (int i = 0; i < 4; ++i) {
        const bool lost = unlinked.contains(i);
        // A lost entry must be gone from both sides: the record's pointer is null and the old key
        // finds nothing.
        QCOMPARE(records.at(i)->thumbnail == nullptr, lost);
        QCOMPARE(PhotodbThumbnailCache::find('I', i) == nullptr, lost);
        if (!lost)
            QCOMPARE(records.at(i)->thumbnail->owner, records.at(i).get());
    }
}

void TestPhotodbCache::pixmapSizes_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("preview");
    QTest::newRow("40 x 30 stays") << QSize(40, 30) << QSize(40, 30);
    QTest::newRow("64 x 64 stays") << QSize(64, 64) << QSize(64, 64);
    // The longer side is brought to 64 and the other follows: 65 * 64 / 130 = 32. Below, 30 * 64 /
    // 120 = 16. Smaller pictures are not enlarged.
    QTest::newRow("130 x 65 fits") << QSize(130, 65) << QSize(64, 32);
    QTest::newRow("30 x 120 fits") << QSize(30, 120) << QSize(16, 64);
}

void TestPhotodbCache::pixmapSizes()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, preview);
    PhotodbThumbnail *entry =
        PhotodbThumbnailCache::store('I', 1, filledPixmap(stored.width(), stored.height()), stored.width(),
                                     stored.height());
    std::unique_ptr<QPixmap> small(entry->previewPixmap());
    QCOMPARE(small->size(), preview);
    // The exact size asked for is given, even where it does not keep the picture's proportions.
    std::unique_ptr<QPixmap> exact(entry->scaledPixmap(33, 17));
    QCOMPARE(exact->size(), QSize(33, 17));
    std::unique_ptr<QPixmap> same(entry->scaledPixmap(stored.width(), stored.height()));
    QCOMPARE(same->size(), stored);
    // With bytes that do not decode the call still returns an object, which is a null pixmap, so
    // callers have to test isNull() and not the pointer.
    entry->png = "not a picture";
    std::unique_ptr<QPixmap> broken(entry->previewPixmap());
    QVERIFY(broken->isNull());
}

void TestPhotodbCache::typesAndClear()
{
    // A picture and a video of one id are two entries.
    PhotodbThumbnail *image = PhotodbThumbnailCache::store('I', 7, filledPixmap(5, 5, Qt::red), 5, 5);
    PhotodbThumbnail *video = PhotodbThumbnailCache::store('V', 7, filledPixmap(6, 6, Qt::blue), 6, 6);
    QVERIFY(image != video);
    QCOMPARE(PhotodbThumbnailCache::find('I', 7), image);
    QCOMPARE(PhotodbThumbnailCache::find('V', 7), video);
    QCOMPARE(PhotodbThumbnailCache::oldest(), image);
    // Fetching the pixmap moves the entry to the newest end, which leaves the video as the oldest.
    delete image->pixmap();
    QCOMPARE(PhotodbThumbnailCache::newest(), image);
    QCOMPARE(PhotodbThumbnailCache::oldest(), video);
    {
        // The record lives only in this block, so its destructor runs before the owner is checked.
        PhotodbSearchDialogData record(7, QString(), QString(), QByteArray(), QByteArray(), 'V');
        linkEntry(&record, video);
    }
    // A deleted record leaves no owner behind.
    QVERIFY(!video->owner);
    // A record that outlives the cache keeps no pointer to its entry.
    PhotodbSearchDialogData kept(7, QString(), QString(), QByteArray(), QByteArray(), 'I');
    linkEntry(&kept, image);
    PhotodbThumbnailCache::clear();
    QVERIFY(!kept.thumbnail);
    QVERIFY(!PhotodbThumbnailCache::find('I', 7));
    QVERIFY(!PhotodbThumbnailCache::find('V', 7));
    QCOMPARE(PhotodbThumbnailCache::totalBytes(), 0);
    QCOMPARE(PhotodbThumbnailCache::count(), 0);
}

QTEST_MAIN(TestPhotodbCache)
#include "tst_photodbcache.moc"
