// The page property dialog in the program's own main window on a real X
// display, driven with real pointer and key events: opened from the menu,
// an invalid scale typed in turns red and holds OK back, the scale taken
// from a line through the scale dialog and refused for an image; on an
// exercise page the exercise type chosen and OK storing name, scale and
// unit, read back by sqlite3 after a save.

#include "ModalDriver.h"
#include "RunWithTimeout.h"
#include "MenuClicks.h"
#include "ScreenText.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both ids are fixed so that the steps can type them. The picture's number also stands literally
// in the refusal "Čára 12 neexistuje" which the scale test expects, so a new id has to be changed
// there as well.
const int pagePropXvfbLineId = 11;
const int pagePropXvfbImageId = 12;

// Clicks into the field and types the text there, as a user does; false
// when xdotool failed or the field did not take the text.
bool pagePropXvfbType(vqtest::ModalDriver &driver, QLineEdit *field, const QString &text)
{
    // A null field gives false here, so callers can pass the result of findChild unchecked.
    if (!field || !driver.click(field))
        return false;
    // The click travels through the X server and comes back as an event. Keys sent before the
    // field has the focus would go to another widget.
    if (!vqtest::waitUntil([field] { return field->hasFocus(); })) {
        driver.problem += QStringLiteral(" %1 took no focus").arg(field->objectName());
        return false;
    }
    // With the old content selected, the first typed character replaces it. Otherwise "1:0" would
    // be added to what the field held and the comparison below would fail.
    field->selectAll();
    QString problem;
    // The delay is in milliseconds between keystrokes.
    if (!vqtest::runXdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text}, &problem)) {
        driver.problem += QLatin1Char(' ') + problem;
        return false;
    }
    // The field must hold exactly the typed text. If a character gets lost or is rejected, the
    // wait runs out and both texts go into the problem.
    if (!vqtest::waitUntil([field, text] { return field->text() == text; })) {
        driver.problem += QStringLiteral(" %1 shows \"%2\", typed \"%3\"").arg(field->objectName(), field->text(), text);
        return false;
    }
    return true;
}

// The pixels of the widget on the screen that are clearly red.
int pagePropXvfbRedPixels(QWidget *widget, const QString &shotPath)
{
    const QImage screen = vqtest::rootScreenShot(shotPath);
    // Minus one means that no picture was taken, which differs from a picture without red. It
    // fails a comparison with 0 as well as a test for more than 5, so neither passes by mistake.
    if (screen.isNull())
        return -1;
    // The widget's corner is turned into screen coordinates to cut its area out of the whole
    // screen. Whatever covers the widget at that moment is counted too.
    const QImage part = screen.copy(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    int red = 0;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const QRgb pixel = part.pixel(x, y);
            // Pure red (255, 0, 0) counts, while pink (255, 200, 200) and orange (255, 165, 0)
            // fail on green, and dark red (139, 0, 0) fails on red. Only a strong red is counted,
            // so a faint tint does not pass as the error mark.
            if (qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90)
                ++red;
        }
    }
    return red;
}

// What tesseract reads in the area of the screen with every pixel darker
// than the threshold made black and the rest white, enlarged three times:
// the grey text of disabled widgets is read as well so.
QString pagePropXvfbGreyText(const QRect &area, int threshold, const QString &folder)
{
    const QImage screen = vqtest::rootScreenShot(folder + QStringLiteral("/grey-screen.png"));
    // An area of 300 by 200 becomes 900 by 600. The smooth scaling comes before the black and
    // white step, so the threshold also decides about the blended pixels at the letters' edges.
    const QImage part = screen.copy(area).scaled(area.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A failed screenshot ends here too, as a copy of a null image is null again.
    if (part.isNull())
        return QString();
    QImage ink(part.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < part.height(); ++y) {
        // With a threshold of 215, grey text of 190 turns black and a background of 240 turns
        // white. A background darker than the threshold would turn black together with the text
        // and leave nothing to read.
        for (int x = 0; x < part.width(); ++x)
            ink.setPixel(x, y, qGray(part.pixel(x, y)) < threshold ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    const QString file = folder + QStringLiteral("/grey.png");
    QString out;
    // A picture that can't be saved or a nonzero exit code of tesseract gives an empty text, which
    // a polling caller sees as a reading without the wanted words and tries again.
    if (!ink.save(file)
        || vqtest::runWithTimeout(QStringLiteral("tesseract"),
                                  {file, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("ces")},
                                  vqtest::waitMs, &out)
               != 0)
        return QString();
    return out;
}

// Waits until one single reading holds every wanted text. Words found in different readings are
// not added up. The last reading stays in read even when the wait fails, so the caller can report
// it. The pointer must not be null.
bool pagePropXvfbWaitForGreyText(const QRect &area, const QStringList &wanted, QString *read)
{
    QTemporaryDir folder;
    // No single threshold suits every grey, so the readings go through the three in turn: 215,
    // 205, 225, then 215 again. A pixel of 210 is ink at 215 and 225 but background at 205.
    static const int thresholds[] = {215, 205, 225};
    int reading = 0;
    return vqtest::waitUntil([&] {
        *read = pagePropXvfbGreyText(area, thresholds[reading++ % 3], folder.path()).simplified();
        // The reading and the wanted text go through the same simplification, so differences it
        // removes do not matter to the match.
        const QString plain = vqtest::ocrPlain(*read);
        for (const QString &text : wanted) {
            if (!plain.contains(vqtest::ocrPlain(text)))
                return false;
        }
        return true;
    });
}

// The scale dialog's steps: the line's id and its length typed in, then
// "Nastavit" clicked once it is enabled.
vqtest::ModalDriver::Action pagePropXvfbSetScale(int id, const QString &length)
{
    // The action runs only when the driver meets the dialog, long after this function has
    // returned, so id and length are captured by value.
    return [id, length](QWidget *w, vqtest::ModalDriver &d) {
        auto *set = w->findChild<QPushButton *>(QStringLiteral("butSet"));
        // The order counts: the button is waited for only after both fields took their text, and
        // the null check of set comes before the lambda that uses it.
        if (!pagePropXvfbType(d, w->findChild<QLineEdit *>(QStringLiteral("id")), QString::number(id))
            || !pagePropXvfbType(d, w->findChild<QLineEdit *>(QStringLiteral("length")), length) || !set
            || !vqtest::waitUntil([set] { return set->isEnabled(); })) {
            d.problem += QStringLiteral(" no scale set");
            // The dialog is closed by hand on failure, because an open modal dialog would keep its
            // event loop running and block the test. The noted problem then makes the test fail.
            qobject_cast<QDialog *>(w)->done(QDialog::Rejected);
            return;
        }
        d.click(set);
    };
}

} // namespace

// Each test queues its steps in a ModalDriver, opens the page dialog and lets the steps run as
// dialogs appear, named by class or by window title. The page dialog has several steps in a row
// because it becomes the active dialog again whenever the scale dialog over it closes. The steps
// only collect values in most places; the checks follow once no dialog is left.
class TestPagePropXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Must run before exercisePageStored, and Qt Test runs the slots in the order of their
    // declaration. It expects page 1 to have no scale in the title, while the other test stores
    // 2:1 there.
    void scaleTypedAndTakenFromALine();
    void exercisePageStored();

private:
    // The page that owns the line and the picture. The dialog is opened for page 1, so the tests
    // also show that a line of another page can give the scale.
    int exercisePage = 0;
};

void TestPagePropXvfb::initTestCase()
{
    // Any value of the variable skips the tests, even xcb. A skip in initTestCase skips the test
    // functions too.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("stranky"), QStringLiteral("Stránky"), QString(),
                            QStringLiteral("ucitel")));
    // A second page, an exercise of type 3, holds a line and a picture.
    QSqlQuery query;
    // The exercise type is kept in the name behind a "#", so this page has type 3. That is also
    // what puts "3" among the types offered in exercisePageStored.
    QVERIFY2(query.exec(QStringLiteral("insert into pages(doc_id, ord, exc, name) values(1, 2, 1, 'Cvičení#3')")),
             qPrintable(query.lastError().text()));
    // Read before the query is used again, as the next exec replaces the result.
    exercisePage = query.lastInsertId().toInt();
    QVERIFY(exercisePage > 0);
    // The line is 100 wide and 0 high. With the length 5 typed in, that gives the scale 2:1 both
    // tests expect.
    QVERIFY2(query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) values"
                                       "(%1, %3, 'line', 10, 10, 100, 0, 1), (%2, %3, 'image', 10, 50, 40, 40, 2)")
                            .arg(pagePropXvfbLineId)
                            .arg(pagePropXvfbImageId)
                            .arg(exercisePage)),
             qPrintable(query.lastError().text()));
    // The rows were written past the program's page cache, which has to be read again to know the
    // new page.
    vq::openTitle->reloadPageCache();
}

void TestPagePropXvfb::scaleTypedAndTakenFromALine()
{
    QAction *action = window->formAction("actionPageProp");
    QVERIFY(action);
    const QString shot = sandbox.filePath(QStringLiteral("screen.png"));
    QString title;
    QStringList named;
    QString read;
    int redBefore = -1;
    int redAfter = -1;
    // The starting values are the failing ones: if the first step never gets to its measurements,
    // true here and -1 in the red counts make the checks at the end fail.
    bool okWhileRed = true;
    QString fromLine;
    QString refusal;
    QString refusalRead;
    vqtest::ModalDriver driver;
    // The steps write to the locals above by reference, so the test must not use these values
    // before the driver has finished.
    driver.add(QStringLiteral("vq::PageProp"), [&](QWidget *w, vqtest::ModalDriver &d) {
        title = w->windowTitle();
        // The name the display holds for the window; without a window
        // manager no title bar is drawn for OCR to read.
        vqtest::waitUntil([&] {
            // The pattern is anchored at both ends, so a longer title does not match. The wait
            // ends only when the dialog's own window id is among the hits.
            return vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QStringLiteral("^Vlastnosti stránky 1$")},
                                     &named)
                   && named.contains(QString::number(w->winId()));
        });
        vqtest::waitForScreenText(w->frameGeometry(),
                                  {QStringLiteral("Název"), QStringLiteral("Podklad"), QStringLiteral("Měřítko")},
                                  &read);
        auto *scale = w->findChild<QLineEdit *>(QStringLiteral("scale"));
        // Counted before typing, so that red found later is known to come from the invalid text.
        redBefore = pagePropXvfbRedPixels(scale, shot);
        if (!pagePropXvfbType(d, scale, QStringLiteral("1:0")))
            return;
        // The count is assigned inside the condition, so the last one is kept for the failure
        // message when the wait runs out. A few stray red pixels, up to 5, are not enough.
        vqtest::waitUntil([&] { return (redAfter = pagePropXvfbRedPixels(scale, shot)) > 5; });
        // Asked only after the red has shown, when the dialog has surely dealt with the text.
        okWhileRed = w->findChild<QPushButton *>(QStringLiteral("butOK"))->isEnabled();
        d.click(w->findChild<QPushButton *>(QStringLiteral("butSetScale")));
    });
    driver.add(QStringLiteral("vq::PagePropSetScale"), pagePropXvfbSetScale(pagePropXvfbLineId, QStringLiteral("5")));
    // The scale dialog has closed, and its 2:1 must now stand in place of the invalid "1:0".
    driver.add(QStringLiteral("vq::PageProp"), [&](QWidget *w, vqtest::ModalDriver &d) {
        fromLine = w->findChild<QLineEdit *>(QStringLiteral("scale"))->text();
        d.click(w->findChild<QPushButton *>(QStringLiteral("butSetScale")));
    });
    // The picture's id exists in the title, so this shows that the type of the item is looked at
    // and not just its id.
    driver.add(QStringLiteral("vq::PagePropSetScale"), pagePropXvfbSetScale(pagePropXvfbImageId, QStringLiteral("5")));
    driver.add(QStringLiteral("Chyba"), [&](QWidget *w, vqtest::ModalDriver &d) {
        refusal = qobject_cast<QMessageBox *>(w) ? qobject_cast<QMessageBox *>(w)->text() : QString();
        vqtest::waitForScreenText(w->frameGeometry(), {QStringLiteral("Čára 12 neexistuje")}, &refusalRead);
        vqtest::ModalDriver::pressBox(QMessageBox::Ok)(w, d);
    });
    // The refusal leaves the scale dialog open under the message box, so it needs a step of its
    // own to be cancelled before the page dialog is active again.
    driver.add(QStringLiteral("vq::PagePropSetScale"), [](QWidget *w, vqtest::ModalDriver &d) {
        d.click(w->findChild<QPushButton *>(QStringLiteral("butCancel")));
    });
    driver.add(QStringLiteral("vq::PageProp"), [](QWidget *w, vqtest::ModalDriver &d) {
        d.click(w->findChild<QPushButton *>(QStringLiteral("butCancel")));
    });
    // Taken before the dialog opens, to compare with the count after Storno.
    const int loads = vq::VarnelFile::pageLoadCount();
    QString problem;
    QVERIFY2(vqtest::chooseFromMenuBar(window, action, &problem), qPrintable(problem));
    // Both conditions are needed: the last step may have run while its dialog is still closing.
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    // Storno does not show the page again.
    QCOMPARE(vq::VarnelFile::pageLoadCount(), loads);
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.seenText()));
    QCOMPARE(title, QStringLiteral("Vlastnosti stránky 1"));
    QVERIFY2(!named.isEmpty(), "no window named \"Vlastnosti stránky 1\" on the display");
    QVERIFY2(vqtest::ocrPlain(read).contains(QStringLiteral("meritko")), qPrintable(read));
    QCOMPARE(redBefore, 0);
    QVERIFY2(redAfter > 5, qPrintable(QString::number(redAfter)));
    QVERIFY(!okWhileRed);
    QCOMPARE(fromLine, QStringLiteral("2:1"));
    QCOMPARE(refusal, QStringLiteral("Čára 12 neexistuje."));
    QVERIFY2(vqtest::ocrPlain(refusalRead).contains(QStringLiteral("cara12neexistuje")), qPrintable(refusalRead));
    // Storno: nothing of it reached the title.
    QCOMPARE(readBack(QStringLiteral("select ifnull(scale, '') from pages where ord = 1;")).trimmed(), QString());
}

void TestPagePropXvfb::exercisePageStored()
{
    QSqlQuery query;
    // Page 1 becomes an exercise without a type, as its name has no "#". The type chosen later can
    // then be told apart from one that was there before.
    QVERIFY2(query.exec(QStringLiteral("update pages set exc = 1, name = 'Slova' where ord = 1")),
             qPrintable(query.lastError().text()));
    vq::openTitle->reloadPageCache();
    QVERIFY(window->varnelScene());
    QStringList locked;
    QString read;
    QString typeShown;
    QString nameShown;
    vqtest::ModalDriver driver;
    driver.add(QStringLiteral("vq::PageProp"), [&](QWidget *w, vqtest::ModalDriver &d) {
        // A name is noted when its widget is missing, hidden or enabled, so an empty list means
        // that the four are visible and disabled.
        for (const char *name : {"cbCat", "butSelectIcon", "exc", "hidden"}) {
            auto *widget = w->findChild<QWidget *>(QLatin1String(name));
            if (!widget || !widget->isVisible() || widget->isEnabled())
                locked << QLatin1String(name);
        }
        nameShown = w->findChild<QLineEdit *>(QStringLiteral("name"))->text();
        // These labels belong to disabled widgets and are drawn in grey, hence the reading with
        // thresholds.
        if (!pagePropXvfbWaitForGreyText(w->frameGeometry(),
                                         {QStringLiteral("Kategorie"), QStringLiteral("Vyber"),
                                          QStringLiteral("Cvičení"), QStringLiteral("Skrytá")},
                                         &read))
            d.problem += QStringLiteral(" read only: ") + read;
        d.click(w->findChild<QPushButton *>(QStringLiteral("butExcType")));
    });
    driver.add(QStringLiteral("vq::ShowExcListSelType"), [](QWidget *w, vqtest::ModalDriver &d) {
        auto *types = w->findChild<QComboBox *>(QStringLiteral("cbPageType"));
        auto *typed = w->findChild<QLineEdit *>(QStringLiteral("pageType"));
        const int three = types ? types->findText(QStringLiteral("3")) : -1;
        if (three < 0 || !typed) {
            d.problem += QStringLiteral(" type 3 not offered");
            qobject_cast<QDialog *>(w)->done(QDialog::Rejected);
            return;
        }
        // Down from the empty first entry to the offered types, as the keyboard does.
        for (int i = types->currentIndex(); i < three; ++i)
            d.key(types, QStringLiteral("Down"));
        // The line edit has to follow the list before OK is clicked, since the key presses arrive
        // as events and may still be on their way.
        if (!vqtest::waitUntil([typed] { return typed->text() == QLatin1String("3"); }))
            d.problem += QStringLiteral(" the choice shows \"%1\"").arg(typed->text());
        d.click(w->findChild<QPushButton *>(QStringLiteral("butOK")));
    });
    driver.add(QStringLiteral("vq::PageProp"), [&](QWidget *w, vqtest::ModalDriver &d) {
        typeShown = w->findChild<QLineEdit *>(QStringLiteral("excType"))->text();
        d.click(w->findChild<QPushButton *>(QStringLiteral("butSetScale")));
    });
    driver.add(QStringLiteral("vq::PagePropSetScale"), pagePropXvfbSetScale(pagePropXvfbLineId, QStringLiteral("5")));
    // The dialog is back from the scale dialog. A wrong scale is only noted and the step goes on
    // to OK, so the dialog still closes and the test can report it.
    driver.add(QStringLiteral("vq::PageProp"), [](QWidget *w, vqtest::ModalDriver &d) {
        auto *scale = w->findChild<QLineEdit *>(QStringLiteral("scale"));
        if (scale->text() != QLatin1String("2:1"))
            d.problem += QStringLiteral(" the scale shows \"%1\"").arg(scale->text());
        if (!pagePropXvfbType(d, w->findChild<QLineEdit *>(QStringLiteral("unit")), QStringLiteral("km")))
            return;
        d.click(w->findChild<QPushButton *>(QStringLiteral("butOK")));
    });
    // The page scene's property operation runs the dialog for the active page.
    const int loads = vq::VarnelFile::pageLoadCount();
    window->varnelScene()->editProp();
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    // The changed page is shown again from the title.
    QVERIFY2(vq::VarnelFile::pageLoadCount() > loads, qPrintable(QString::number(loads)));
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.seenText()));
    QVERIFY2(locked.isEmpty(), qPrintable(QStringLiteral("not shown disabled: ") + locked.join(QLatin1Char(' '))));
    QCOMPARE(nameShown, QStringLiteral("Slova"));
    for (const QString &label : {QStringLiteral("kategorie"), QStringLiteral("vyber"), QStringLiteral("cviceni"),
                                 QStringLiteral("skryta")})
        QVERIFY2(vqtest::ocrPlain(read).contains(label), qPrintable(read));
    QCOMPARE(typeShown, QStringLiteral("3"));
    // The sqlite3 shell puts "|" between columns. The name "Slova" and the chosen type 3 are
    // stored together as "Slova#3", with the scale and the unit in columns of their own.
    QCOMPARE(readBack(QStringLiteral("select name, scale, unit from pages where ord = 1;")).trimmed(),
             QStringLiteral("Slova#3|2:1|km"));
}

QTEST_MAIN(TestPagePropXvfb)
#include "tst_pageprop_xvfb.moc"
