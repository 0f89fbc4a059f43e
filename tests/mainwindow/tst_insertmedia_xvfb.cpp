// The program's own main window on a real X display with a title this test
// builds: pictures, sounds, videos, external files, script buttons and title
// links are inserted through the Insert menu's actions (the file choosers and
// dialogs answered by the modal seam), their icons are looked at on the
// screen, "Vlastnosti..." changes them, the title is saved and read back with
// the sqlite3 tool and a listing of its folders.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "editors/CodeEdit.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsFilePixmapItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ExtAppFile.h"
#include "props/ItemProp.h"
#include "props/VQItemProp.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using vq::MainWindow;

namespace {

// Pixels of the picture in the current user's icon colour: green at full
// (the tint of the user's own items), the picture not white there.
int insertXvfbGreenPixels(const QImage &picture)
{
    int count = 0;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) > 128 && qGreen(p) >= 250 && qMin(qRed(p), qBlue(p)) < 200)
                ++count;
        }
    return count;
}

// The share of the opaque pixels whose green is at full.
double insertXvfbGreenShare(const QImage &picture)
{
    int opaque = 0;
    int green = 0;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) <= 128)
                continue;
            ++opaque;
            green += qGreen(p) >= 250 ? 1 : 0;
        }
    return opaque ? double(green) / opaque : 0.0;
}

} // namespace

class TestInsertMediaXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesThroughInsertCommand();
    void iconKinds_data();
    void iconKinds();
    void imageSetRefusesOversizedPicture();
    void chosenFilesStayInsideTitle_data();
    void chosenFilesStayInsideTitle();

private:
    QString outside;
};

void TestInsertMediaXvfb::initTestCase()
{
    vq::loadPreferences();
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    QVERIFY(openTitleWindow(QStringLiteral("ucebnice"), QStringLiteral("Učebnice")));
    outside = sandbox.filePath(QStringLiteral("plocha"));
    QVERIFY(QDir().mkpath(outside));
    QCOMPARE(vq::openTitle->document().name, QStringLiteral("Učebnice"));
}

void TestInsertMediaXvfb::picturesThroughInsertCommand()
{
    vqtest::ModalAnswerer answers;
    const QString small = vqtest::writePictureAt(outside + QStringLiteral("/maly.png"), 300, 200, qRgb(200, 30, 30));
    const QString large = vqtest::writePictureAt(outside + QStringLiteral("/velky.png"), 1600, 1200, qRgb(30, 30, 200));
    const QString huge = vqtest::writePictureAt(outside + QStringLiteral("/obri.png"), 6401, 100, qRgb(30, 200, 30));
    const QString otherSmall =
        vqtest::writePictureAt(outside + QStringLiteral("/jiny/maly.png"), 300, 200, qRgb(10, 10, 10));
    const int before = vqtest::lastItemId();

    for (const QString &file : {small, large, huge, small, otherSmall}) {
        answers.pushValue(file);
        trigger("actionInsImg");
    }
    QVERIFY(answers.sawText(QStringLiteral("Příliš velký obrázek")));
    QVERIFY(answers.sawText(QStringLiteral("Obrázek je moc velký!")));
    QCOMPARE(answers.shown().first().title, QStringLiteral("Zvol obrázek"));

    const QString rows = readBack(QStringLiteral(
        "select type, width, height, layer, snap_accept, snap_revoke, prev_img, src, "
        "ifnull(highres_img, '') from items where id > %1 order by id;").arg(before));
    QCOMPARE(rows.split(QLatin1Char('\n')),
             QStringList({
                 "image|300|200|112|2|1|N|images/user_images/maly.png|",
                 "image|800|600|112|2|1|N|images/user_images/velky_800x600.png|images/user_images/velky.png",
                 "image|300|200|112|2|1|N|images/user_images/maly.png|",
                 "image|300|200|112|2|1|N|images/user_images/maly-0000.png|",
             }));
    // The other fields of a new row: open move limits, the author, on the
    // active page, not hidden.
    const QString rest = vqtest::sqliteCli(titlePath, QStringLiteral(
        "select count(*) from items where id > %1 and left_limit is null "
        "and right_limit is null and top_limit is null and bottom_limit is null "
        "and created_by = 'ucitel' and hidden = 0 and pg_id = %2;")
        .arg(before).arg(vq::openTitle->activePageId())).out;
    QCOMPARE(rest, QStringLiteral("4"));
    // The picture 300 x 200 is centred on the view.
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select left, top from items where id = %1;").arg(before + 1)) && query.next());
    const QPointF centre = window->viewCenterScenePos();
    QCOMPARE(query.value(0).toInt(), qRound(centre.x() - 150));
    QCOMPARE(query.value(1).toInt(), qRound(centre.y() - 100));
    // The files: the refused picture left nothing behind, the same picture is
    // there once, the other one of that name under the next number.
    QCOMPARE(QDir(titleFolder + QStringLiteral("/images/user_images")).entryList(QDir::Files, QDir::Name),
             QStringList({"maly-0000.png", "maly.png", "velky.png", "velky_800x600.png"}));
    QCOMPARE(QImage(titleFolder + QStringLiteral("/images/user_images/velky.png")).size(), QSize(1600, 1200));
    QCOMPARE(QImage(titleFolder + QStringLiteral("/images/user_images/velky_800x600.png")).size(), QSize(800, 600));
    // On the page the large picture covers the page exactly, drawn in its
    // own colour.
    vq::GraphicsFileItem *largeItem = window->pageScene()->getFileItemById(before + 2);
    QVERIFY(largeItem && largeItem->graphicsItem());
    // The picture is drawn in whole screen pixels, so below zoom 1 its edges
    // may lie up to one screen pixel inside the page units it covers.
    const QRectF largeRect = largeItem->graphicsItem()->sceneBoundingRect();
    const QRectF wantedRect(qRound(centre.x() - 400), qRound(centre.y() - 300), 800, 600);
    const double onePixel = 1.0 / qMin(1.0, window->view()->transform().m11());
    QVERIFY2(qAbs(largeRect.left() - wantedRect.left()) <= onePixel
                 && qAbs(largeRect.top() - wantedRect.top()) <= onePixel
                 && qAbs(largeRect.right() - wantedRect.right()) <= onePixel
                 && qAbs(largeRect.bottom() - wantedRect.bottom()) <= onePixel,
             qPrintable(QStringLiteral("picture at %1,%2 %3x%4, zoom %5")
                            .arg(largeRect.left()).arg(largeRect.top())
                            .arg(largeRect.width()).arg(largeRect.height())
                            .arg(window->view()->transform().m11())));
    // Beside the smaller pictures that lie on top of it in the middle.
    const QRect largeOnView =
        window->view()->mapFromScene(QRectF(centre.x() + 280, centre.y() - 10, 20, 20)).boundingRect().intersected(
            window->view()->viewport()->rect());
    QVERIFY(!largeOnView.isEmpty());
    const auto largeDrawn = [&]() {
        const QImage largeShot = window->view()->viewport()->grab(largeOnView).toImage();
        return QColor(largeShot.pixel(largeShot.width() / 2, largeShot.height() / 2));
    };
    VQ_WAIT_COMPARE(largeDrawn(), QColor(30, 30, 200));
    QCOMPARE(QImage(titleFolder + QStringLiteral("/images/user_images/maly-0000.png")).pixel(5, 5),
             qRgb(10, 10, 10));
}

void TestInsertMediaXvfb::iconKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::newRow("sound") << "actionInsSnd" << "audio" << "audio/user_audio/zvonek.mp3";
    QTest::newRow("video") << "actionInsVideo" << "video" << "video/user_video/pokus.avi";
    QTest::newRow("external file") << "actionInsExtApp" << "extapp" << "ext/user_ext/tabulka.ods";
    QTest::newRow("script") << "actionInsScript" << "script" << "q.next();";
    QTest::newRow("title link") << "link" << "vq" << "../sesit/sesit.vq";
}

void TestInsertMediaXvfb::iconKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, type);
    QFETCH(QString, src);
    vqtest::ModalAnswerer answers;
    const int before = vqtest::lastItemId();
    if (type == QLatin1String("audio") || type == QLatin1String("video") || type == QLatin1String("extapp")) {
        answers.pushValue(vqtest::writeFileAt(outside + QLatin1Char('/') + QFileInfo(src).fileName(), "bytes"));
        if (type == QLatin1String("extapp"))
            answers.pushDialog([](QWidget *dialog) {
                auto *chooser = qobject_cast<vq::ExtAppFile *>(dialog);
                return chooser && chooser->cbCopy->isChecked() ? 1 : 0;
            });
        trigger(kind.toLatin1().constData());
    } else if (type == QLatin1String("script")) {
        trigger("actionInsScript");
        vq::CodeEdit *editor = nullptr;
        for (vq::CodeEdit *candidate : window->findChildren<vq::CodeEdit *>())
            if (candidate->editedId() == vqtest::lastItemId())
                editor = candidate;
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor, vqtest::waitMs));
        editor->findChild<QPlainTextEdit *>()->setPlainText(src);
        editor->butOK->click();
    } else {
        window->insertVQLinkItem(src, QStringLiteral("OpenReplace:1"));
    }
    const int id = vqtest::lastItemId();
    QCOMPARE(id, before + 1);

    // The icon on the page: the current user's green set, also on the screen.
    vq::GraphicsFileItem *fileItem = window->pageScene()->getFileItemById(id);
    auto *icon = dynamic_cast<vq::GraphicsFilePixmapItem *>(fileItem);
    QVERIFY(icon);
    QVERIFY(insertXvfbGreenPixels(icon->pixmap().toImage()) > 20);
    QVERIFY(insertXvfbGreenShare(icon->pixmap().toImage()) > 0.9);
    const QRect onView = window->view()->mapFromScene(icon->sceneBoundingRect()).boundingRect();
    const auto greenOnView = [&]() {
        return insertXvfbGreenPixels(window->view()->viewport()->grab(onView).toImage());
    };
    VQ_WAIT_VERIFY(greenOnView() > 20, QStringLiteral("%1: %2 green pixels").arg(type).arg(greenOnView()));

    // "Vlastnosti..." moves it; the change is saved.
    answers.pushDialog([](QWidget *dialog) {
        // Title links have their own property dialog, with the same boxes.
        if (!qobject_cast<vq::ItemProp *>(dialog) && !qobject_cast<vq::VQItemProp *>(dialog))
            return 0;
        dialog->findChild<QSpinBox *>(QStringLiteral("left"))->setValue(40);
        dialog->findChild<QSpinBox *>(QStringLiteral("top"))->setValue(60);
        return 1;
    });
    QVERIFY(QMetaObject::invokeMethod(icon, "editProp", Qt::DirectConnection));
    QCOMPARE(icon->pos(), QPointF(40, 60));

    const QString row = readBack(QStringLiteral(
        "select type, src, left, top, width, height, layer, hidden, created_by, ifnull(region, '') "
        "from items where id = %1;").arg(id));
    QCOMPARE(row, QStringLiteral("%1|%2|40|60|32|32|112|0|ucitel|%3")
                      .arg(type, src, type == QLatin1String("vq") ? QStringLiteral("OpenReplace:1") : QString()));
    if (src.contains(QLatin1Char('/')) && type != QLatin1String("vq"))
        QVERIFY(QFile::exists(titleFolder + QLatin1Char('/') + src));
}

// The captioned image set checks every chosen picture first: one over
// 6400 x 4800 refuses the whole selection with its own message.
void TestInsertMediaXvfb::imageSetRefusesOversizedPicture()
{
    vqtest::ModalAnswerer answers;
    const QString good = vqtest::writePictureAt(outside + QStringLiteral("/sada/dobry.png"), 120, 80, qRgb(1, 2, 3));
    const QString huge = vqtest::writePictureAt(outside + QStringLiteral("/sada/veliky.png"), 100, 4801, qRgb(4, 5, 6));
    const QStringList before = QDir(titleFolder + QStringLiteral("/images/user_images")).entryList(QDir::Files);
    const int lastId = vqtest::lastItemId();
    answers.push(QMessageBox::Ok);
    answers.pushValue(QStringList({good, huge}));
    trigger("actionInsImgSet");
    QCOMPARE(answers.shown().size(), 3);
    QCOMPARE(answers.shown().at(0).title, QStringLiteral("Vložení obrázků s popisky"));
    QCOMPARE(answers.shown().at(1).title, QStringLiteral("Zvol obrázky"));
    QCOMPARE(answers.last().title, QStringLiteral("Příliš velký obrázek"));
    QCOMPARE(answers.last().text,
             QStringLiteral("Obrázek %1 je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete.")
                 .arg(QDir::toNativeSeparators(huge)));
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where id > %1;").arg(lastId)),
             QStringLiteral("0"));
    QCOMPARE(QDir(titleFolder + QStringLiteral("/images/user_images")).entryList(QDir::Files), before);
}

void TestInsertMediaXvfb::chosenFilesStayInsideTitle_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("src"); // empty: nothing is inserted
    QTest::newRow("sound chosen through a link out of the title")
        << "link in audio" << "audio/user_audio/kohout.mp3";
    QTest::newRow("picture folder that is a link out of the title") << "linked user_images" << "";
    QTest::newRow("picture named with climbing backslashes") << "backslash name" << "";
}

// A file the user chooses lands only inside the title's own folders: a
// folder of the title that leads out of it is neither referenced nor written
// into, and a name that would climb out on another system is not used.
void TestInsertMediaXvfb::chosenFilesStayInsideTitle()
{
    QFETCH(QString, setup);
    QFETCH(QString, src);
    vqtest::ModalAnswerer answers;
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString userImages = titleFolder + QStringLiteral("/images/user_images");
    const QString parked = titleFolder + QStringLiteral("/images/user_images.parked");
    const int lastId = vqtest::lastItemId();
    const QStringList titleFilesBefore = QDir(titleFolder).entryList(QDir::Files);
    const char *action = "actionInsImg";
    QString chosen;
    if (setup == QLatin1String("link in audio")) {
        QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/audio")));
        vqtest::writeFileAt(elsewhere.filePath(QStringLiteral("kohout.mp3")), "kikiriki");
        QVERIFY(QFile::link(elsewhere.path(), titleFolder + QStringLiteral("/audio/cizi")));
        chosen = titleFolder + QStringLiteral("/audio/cizi/kohout.mp3");
        action = "actionInsSnd";
    } else if (setup == QLatin1String("linked user_images")) {
        QVERIFY(QDir().rename(userImages, parked));
        QVERIFY(QFile::link(elsewhere.path(), userImages));
        chosen = vqtest::writePictureAt(outside + QStringLiteral("/sova.png"), 50, 40, qRgb(7, 8, 9));
    } else {
        chosen = vqtest::writePictureAt(outside + QStringLiteral("/hloubka/..\\..\\uniknout.png"), 50, 40,
                                   qRgb(7, 8, 9));
    }
    QVERIFY(!chosen.isEmpty());
    const QStringList outsideBefore = QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    answers.pushValue(chosen);
    trigger(action);

    const QString rows = readBack(QStringLiteral("select src from items where id > %1;").arg(lastId));
    if (setup == QLatin1String("linked user_images")) {
        QFile::remove(userImages);
        QVERIFY(QDir().rename(parked, userImages));
    }
    QCOMPARE(rows, src);
    // Nothing new where the link leads, beside the title or in the chooser's
    // folder; a copy in the title is a real file.
    const QStringList linked = QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(linked, setup == QLatin1String("link in audio") ? QStringList({"kohout.mp3"}) : QStringList());
    QCOMPARE(QDir(titleFolder).entryList(QDir::Files), titleFilesBefore);
    QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outsideBefore);
    QCOMPARE(QDir(sandbox.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"plocha", "ucebnice"}));
    if (!src.isEmpty()) {
        const QFileInfo copy(titleFolder + QLatin1Char('/') + src);
        QVERIFY(copy.isFile() && !copy.isSymLink());
        QVERIFY(!vq::resolveInside(titleFolder, src).isEmpty());
    }
    QFile::remove(titleFolder + QStringLiteral("/audio/cizi"));
}

QTEST_MAIN(TestInsertMediaXvfb)
#include "tst_insertmedia_xvfb.moc"
