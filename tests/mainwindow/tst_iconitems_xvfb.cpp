// The icon items in the program's own main window on a real X display: each
// kind that the Insert menu makes (sound, video, external file, script button,
// title link) is inserted through its action, shows the icon of its owner's
// colour on the screen, opens "Vlastnosti..." from its context menu, and the
// property dialog's changes are saved into the title, read back with the
// sqlite3 tool.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "dialogs/RadioButtonsDialog.h"
#include "editors/CodeEdit.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsFilePixmapItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ExtAppFile.h"
#include "titledb/TitleContext.h"
#include "../titledb/SqliteCli.h"
#include "props/ItemProp.h"
#include "props/VQItemProp.h"
#include "props/VQItemEdit.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using vq::MainWindow;

namespace {

const char iconFolder[] = ":/general/resources/images/";

QImage iconXvfbImage(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The tinted variant of a class picture: "red", "green", "blue" or "plain".
QImage iconXvfbVariant(const QString &picture, const QString &variant)
{
    QPixmap red;
    QPixmap green;
    QPixmap blue;
    vq::GraphicsFilePixmapItem::makeTintedIcons(picture, &red, &green, &blue);
    if (variant == QLatin1String("red"))
        return iconXvfbImage(red);
    if (variant == QLatin1String("green"))
        return iconXvfbImage(green);
    if (variant == QLatin1String("blue"))
        return iconXvfbImage(blue);
    return iconXvfbImage(QPixmap(picture));
}

// Counts the opaque pixels of a screen shot whose green channel is at full
// while red or blue is not: the current user's tint, never the white page.
int iconXvfbGreenPixels(const QImage &shot)
{
    int count = 0;
    const QImage argb = shot.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qGreen(p) >= 250 && qMin(qRed(p), qBlue(p)) < 200)
                ++count;
        }
    return count;
}

int iconXvfbEntries(QMenu *menu, const QString &text)
{
    int count = 0;
    for (QAction *action : menu->actions())
        count += action->text() == text ? 1 : 0;
    return count;
}

} // namespace

class TestIconItemsXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertShowEditSave_data();
    void insertShowEditSave();
    void authorsIconIsPlain();
    void titleLinkCancelledInsertsNothing();
    void cleanupTestCase();

private:
    // Inserts one icon item through the Insert menu; id: the new row's id
    // or -1.
    void insertThroughMenu(const QString &type, const QString &src, int *id);
    // Opens the item's context menu with a right click on the view and
    // returns the menu on the screen.
    QMenu *openContextMenu(vq::GraphicsFilePixmapItem *icon);
    QImage grabIcon(vq::GraphicsFilePixmapItem *icon);

    QString outside;
    QString linkTarget;
    QString linkSyncEntry;
};

void TestIconItemsXvfb::initTestCase()
{
    vq::loadPreferences();
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    // The target of the title link: a title of one page, printed 12, below
    // the documents folder that the main window names.
    vq::MainWindow::instance();
    linkTarget = vq::titlecontext::documentsDir() + QStringLiteral("/dejepis/dejepis6.vq");
    QVERIFY(QDir().mkpath(QFileInfo(linkTarget).absolutePath()));
    QVERIFY(QFile::exists(linkTarget) || vqtest::makeTitleFile(linkTarget, QStringLiteral("Dějepis"), 800, 600));
    const vqtest::CliResult numbered =
        vqtest::sqliteCli(linkTarget, QStringLiteral("update documents set start_page = 12;"));
    QVERIFY2(numbered.ok, qPrintable(numbered.err));
    const vqtest::CliResult syncId = vqtest::sqliteCli(linkTarget, QStringLiteral("select hex(sync_id) from pages;"));
    QVERIFY2(syncId.ok && !syncId.out.trimmed().isEmpty(), qPrintable(syncId.err));
    linkSyncEntry = QStringLiteral("OpenPageSyncId:")
        + QString::fromUtf8(vq::encodeLinkText(QByteArray::fromHex(syncId.out.trimmed().toLatin1())));
    // The title's author is someone else than the teacher who inserts.
    QVERIFY(openTitleWindow(QStringLiteral("zemepis"), QStringLiteral("Zeměpis"), QStringLiteral("autor")));
    outside = sandbox.filePath(QStringLiteral("plocha"));
    QVERIFY(QDir().mkpath(outside));
    QCOMPARE(vq::openTitle->document().createdBy, QStringLiteral("autor"));
}

void TestIconItemsXvfb::cleanupTestCase()
{
    if (!linkTarget.isEmpty())
        QDir(QFileInfo(linkTarget).absolutePath()).removeRecursively();
}

void TestIconItemsXvfb::insertThroughMenu(const QString &type, const QString &src, int *id)
{
    *id = -1;
    vqtest::ModalAnswerer answers;
    if (type == QLatin1String("audio") || type == QLatin1String("video") || type == QLatin1String("extapp")) {
        answers.pushValue(vqtest::writeFileAt(outside + QLatin1Char('/') + QFileInfo(src).fileName(), "bytes"));
        if (type == QLatin1String("extapp"))
            answers.pushDialog([](QWidget *dialog) {
                auto *chooser = qobject_cast<vq::ExtAppFile *>(dialog);
                return chooser && chooser->cbCopy->isChecked() ? 1 : 0;
            });
        const char *action = type == QLatin1String("audio") ? "actionInsSnd"
            : type == QLatin1String("video")                 ? "actionInsVideo"
                                                             : "actionInsExtApp";
        trigger(action);
        *id = vqtest::lastItemId();
        return;
    }
    if (type == QLatin1String("script")) {
        trigger("actionInsScript");
        const int made = vqtest::lastItemId();
        vq::CodeEdit *editor = nullptr;
        for (vq::CodeEdit *candidate : window->findChildren<vq::CodeEdit *>())
            if (candidate->editedId() == made)
                editor = candidate;
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor, vqtest::waitMs));
        editor->findChild<QPlainTextEdit *>()->setPlainText(src);
        editor->butOK->click();
        *id = made;
        return;
    }
    // The title link: the user keeps the first kind of link, types the
    // title file into the link's dialog and picks its page from the list.
    const int before = vqtest::lastItemId();
    answers.pushDialog([](QWidget *dialog) { return qobject_cast<vq::RadioButtonsDialog *>(dialog) ? 1 : 0; });
    answers.pushDialog([src](QWidget *dialog) {
        auto *edit = dynamic_cast<vq::VQItemEdit *>(dialog);
        if (!edit)
            return 0;
        const int hash = src.lastIndexOf(QLatin1Char('#'));
        edit->findChild<QLineEdit *>(QStringLiteral("src"))->setText(src.left(hash));
        auto *pages = edit->findChild<QComboBox *>(QStringLiteral("cbPage"));
        const int entry = pages ? pages->findText(src.mid(hash + 1)) : -1;
        if (entry < 1)
            return 0;
        pages->setCurrentIndex(entry);
        return 1;
    });
    trigger("actionInsVQLink");
    *id = vqtest::lastItemId() > before ? vqtest::lastItemId() : -1;
}

QImage TestIconItemsXvfb::grabIcon(vq::GraphicsFilePixmapItem *icon)
{
    QWidget *viewport = window->view()->viewport();
    const QRect onView =
        window->view()->mapFromScene(icon->sceneBoundingRect()).boundingRect().intersected(viewport->rect());
    return onView.isEmpty() ? QImage() : viewport->grab(onView).toImage();
}

QMenu *TestIconItemsXvfb::openContextMenu(vq::GraphicsFilePixmapItem *icon)
{
    QWidget *viewport = window->view()->viewport();
    const QPoint at = window->view()->mapFromScene(icon->sceneBoundingRect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QMenu *menu = nullptr;
    vqtest::waitUntil([&menu]() { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); });
    // A menu that never gets exposed is not one the user could click.
    if (menu && !QTest::qWaitForWindowExposed(menu, vqtest::waitMs))
        return nullptr;
    return menu;
}

void TestIconItemsXvfb::insertShowEditSave_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("picture");   // the class picture of the icon
    QTest::addColumn<QString>("prevImg");   // typed into the picture field, "-" leaves it
    QTest::addColumn<QString>("region");
    QTest::newRow("sound") << "audio" << "audio/user_audio/vitr.mp3" << "audio.png" << "-" << "";
    QTest::newRow("video") << "video" << "video/user_video/sopka.avi" << "video.png"
                           << ":/general/resources/images/note.png" << "";
    QTest::newRow("external file") << "extapp" << "ext/user_ext/mapa.ods" << "extapp.png" << "-" << "";
    QTest::newRow("script") << "script" << "q.next();" << "script.png" << "-" << "";
    // The link keeps the chosen page's sync id (%1).
    QTest::newRow("title link") << "vq" << "documents/dejepis/dejepis6.vq#12" << "jump_vq.png" << "-"
                                << "OpenReplace:1|%1";
}

void TestIconItemsXvfb::insertShowEditSave()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(QString, picture);
    QFETCH(QString, prevImg);
    QFETCH(QString, region);
    if (region.contains(QLatin1String("%1")))
        region = region.arg(linkSyncEntry);
    const QString classPicture = QLatin1String(iconFolder) + picture;
    const int before = vqtest::lastItemId();
    int id = -1;
    insertThroughMenu(type, src, &id);
    QCOMPARE(id, before + 1);

    // The new icon: 32 x 32 page units, in the inserting teacher's green.
    auto *icon = dynamic_cast<vq::GraphicsFilePixmapItem *>(window->pageScene()->getFileItemById(id));
    QVERIFY(icon);
    QCOMPARE(icon->FileItem::type, type);
    QCOMPARE(icon->createdBy, QStringLiteral("ucitel"));
    QCOMPARE(icon->sceneBoundingRect(), QRectF(icon->left, icon->top, 32, 32));
    QCOMPARE(iconXvfbImage(icon->shownPixmap()), iconXvfbVariant(classPicture, QStringLiteral("green")));
    VQ_WAIT_VERIFY(iconXvfbGreenPixels(grabIcon(icon)) > 20,
                   QStringLiteral("%1: %2 green pixels").arg(type).arg(iconXvfbGreenPixels(grabIcon(icon))));

    // The context menu holds "Vlastnosti..." once, however often it opens.
    QMenu *menu = openContextMenu(icon);
    QVERIFY(menu);
    menu->close();
    menu = openContextMenu(icon);
    QVERIFY(menu);
    QCOMPARE(iconXvfbEntries(menu, QStringLiteral("Vlastnosti...")), 1);
    QAction *properties = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QLatin1String("Vlastnosti..."))
            properties = action;
    QVERIFY(properties);

    // The form: a new place, a wider icon with the height left as it was, a
    // lower layer and (for the video) a picture of its own.
    vqtest::ModalAnswerer answers;
    bool filled = false;
    answers.pushDialog([&filled, prevImg](QWidget *dialog) {
        // The title link has a property dialog of its own with the same
        // fields.
        QDialog *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            prop = qobject_cast<vq::VQItemProp *>(dialog);
        if (!prop)
            return 0;
        prop->findChild<QCheckBox *>(QStringLiteral("cbResizeProp"))->setChecked(false);
        prop->findChild<QSpinBox *>(QStringLiteral("left"))->setValue(40);
        prop->findChild<QSpinBox *>(QStringLiteral("top"))->setValue(60);
        prop->findChild<QSpinBox *>(QStringLiteral("width"))->setValue(64);
        prop->findChild<QSpinBox *>(QStringLiteral("layer"))->setValue(80);
        if (prevImg != QLatin1String("-"))
            prop->findChild<QLineEdit *>(QStringLiteral("prevImg"))->setText(prevImg);
        filled = true;
        return 1;
    });
    // Chosen with the mouse, as the user does.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(properties).center());
    VQ_WAIT_VERIFY(filled, QStringLiteral("%1 boxes shown").arg(answers.shown().size()));
    QCOMPARE(answers.shown().size(), 1);
    VQ_WAIT_VERIFY(!QApplication::activePopupWidget(), QStringLiteral("the menu is still open"));

    // The item follows at once: its place, its layer, and a height that
    // keeps the picture's proportions (the class pictures are square).
    QCOMPARE(icon->pos(), QPointF(40, 60));
    QCOMPARE(icon->zValue(), 80.0);
    QCOMPARE(icon->sceneBoundingRect(), QRectF(40, 60, 64, 64));
    const QImage shown = iconXvfbImage(icon->shownPixmap());
    if (prevImg == QLatin1String("-"))
        QCOMPARE(shown, iconXvfbVariant(classPicture, QStringLiteral("green")));
    else
        QCOMPARE(shown, iconXvfbImage(QPixmap(prevImg)));
    if (prevImg == QLatin1String("-"))
        VQ_WAIT_VERIFY(iconXvfbGreenPixels(grabIcon(icon)) > 20,
                   QStringLiteral("%1: %2 green pixels").arg(type).arg(iconXvfbGreenPixels(grabIcon(icon))));

    // The title keeps the dialog's values: the height as it was typed.
    const QString row = readBack(QStringLiteral(
        "select type, src, left, top, width, height, angle, layer, prev_img, created_by, ifnull(region, '') "
        "from items where id = %1;").arg(id));
    QCOMPARE(row, QStringLiteral("%1|%2|40|60|64|32|0|80|%3|ucitel|%4")
                      .arg(type, src, prevImg == QLatin1String("-") ? QString() : prevImg, region));
    if (type == QLatin1String("audio") || type == QLatin1String("video") || type == QLatin1String("extapp"))
        QVERIFY(QFileInfo(titleFolder + QLatin1Char('/') + src).isFile());
}

// The title's author inserting into his own title gets the class picture
// untinted, although he is the current user too.
void TestIconItemsXvfb::titleLinkCancelledInsertsNothing()
{
    const int before = vqtest::lastItemId();
    {
        vqtest::ModalAnswerer answers;   // the choice of the link's kind is cancelled
        trigger("actionInsVQLink");
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("dialog"));
        QCOMPARE(answers.last().title, QStringLiteral("Vložit odkaz na VQ soubor"));
        QCOMPARE(vqtest::lastItemId(), before);
    }
    vqtest::ModalAnswerer answers;   // the link's own dialog is cancelled
    answers.pushDialog([](QWidget *dialog) { return qobject_cast<vq::RadioButtonsDialog *>(dialog) ? 1 : 0; });
    trigger("actionInsVQLink");
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.last().title, QStringLiteral("Odkaz na soubor VQ"));
    QCOMPARE(vqtest::lastItemId(), before);
}

void TestIconItemsXvfb::authorsIconIsPlain()
{
    window->setCurrentUserLogin(QStringLiteral("autor"));
    int id = -1;
    insertThroughMenu(QStringLiteral("audio"), QStringLiteral("audio/user_audio/hrom.mp3"), &id);
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    QVERIFY(id > 0);
    auto *icon = dynamic_cast<vq::GraphicsFilePixmapItem *>(window->pageScene()->getFileItemById(id));
    QVERIFY(icon);
    const QString classPicture = QLatin1String(iconFolder) + QStringLiteral("audio.png");
    QCOMPARE(iconXvfbImage(icon->shownPixmap()), iconXvfbVariant(classPicture, QStringLiteral("plain")));
    QCOMPARE(iconXvfbImage(icon->ownerPixmap()), iconXvfbVariant(classPicture, QStringLiteral("plain")));
    QCOMPARE(readBack(QStringLiteral("select created_by from items where id = %1;").arg(id)),
             QStringLiteral("autor"));
}

QTEST_MAIN(TestIconItemsXvfb)
#include "tst_iconitems_xvfb.moc"
