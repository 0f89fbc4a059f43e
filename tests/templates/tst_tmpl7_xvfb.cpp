// Memory cards on a real display: the configurator opened by the Insert
// action of the program's own main window over a title this test builds,
// its card editor, "Nastavit všem", the table's context menu and a write
// that fails; then the saved exercise played in a web view by real clicks.
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "dialogs/InsExcProp.h"
#include "templates/tmpl7/Tmpl7Card.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7TableView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>
#include <QtTest>


using vq::Tmpl7Card;
using vq::Tmpl7Dialog;

namespace {

// Walks the dialog's linked list from its head, so row 0 is the pair added last. A row past the
// end gives nullptr. Column 0 picks the pair's first card, and another column its second.
Tmpl7Card *tmpl7CardAt(Tmpl7Dialog *d, int row, int column)
{
    vq::Tmpl7Pair *pair = d->pairs;
    for (int i = 0; pair && i < row; ++i)
        pair = pair->next;
    return !pair ? nullptr : column == 0 ? pair->first : pair->second;
}

// Each colour channel is compared on its own and the limit is inclusive: with the default 16, a
// wanted red of 220 accepts 204 but not 203. Alpha is ignored.
bool tmpl7Near(QRgb a, const QColor &b, int tolerance = 16)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
           && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// The exercise-properties dialog: the name, shown as a page-filling exercise.
vqtest::ModalAnswerer::DialogFiller tmpl7Properties(const QString &name)
{
    // The name is captured by copy, because the filler runs later, when the reference passed in
    // may no longer be valid.
    return [name](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        // Another kind of dialog is rejected instead of being followed through a null pointer; the
        // checks made after the action then report the failure.
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        // Clicking the real OK button runs the dialog's own acceptance, so result() tells what the
        // dialog decided and is not simply assumed to be Accepted.
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        return prop->result();
    };
}

// As the user double-clicks: a click, then the second press that the
// system reports as a double-click.
void doubleClick(QWidget *widget, const QPoint &at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// A snapshot of one card element on the page, with the raw attribute texts and the centre in
// viewport pixels. It does not follow later turns, so the test reads the cards again after clicks
// that change them.
struct Tmpl7CardState {
    QString pair;
    QString side;
    bool found = false;
    QPoint centre;
};

} // namespace

// Both tests share the title opened in initTestCase, and Qt Test runs the slots in the order of
// declaration. The first test must leave no exercise item behind, since the second expects exactly
// one web row in the database.
class TestTmpl7Xvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void configuratorThroughInsert();
    void savedExercisePlays();

private:
    // Runs inside the filler of the open configurator. A failing check returns only from this
    // method, so the caller still has to close the dialog and ask whether the test failed.
    void driveConfigurator(Tmpl7Dialog *d, vqtest::ModalAnswerer &answers);
    QStringList readRows(const QString &sql);
    // The relative part is joined after a slash, so it is given without a leading one.
    QString swf(const QString &relative) const { return titleFolder + QStringLiteral("/swf/") + relative; }

    // The player.
    bool loadPlayer(QWebView &view, const QString &page);
    QList<Tmpl7CardState> cards(QWebView &view);
    QString js(QWebView &view, const QString &script);
    QPoint centreOf(QWebView &view, const QString &selector);
    void click(QWebView &view, const QPoint &at);
    QString picturePath;
};

void TestTmpl7Xvfb::initTestCase()
{
    // Must be set before a web page plays media. GStreamer's fakesink discards the sound, so no
    // audio device is needed.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("pexeso"), QStringLiteral("Pexeso")));
    // A picture of the author's, outside the title.
    QImage wide(200, 100, QImage::Format_RGB32);
    // One plain colour and a 2:1 shape: fitted into a square thumbnail, the picture leaves strips
    // above and below it where the card's background can be checked.
    wide.fill(QColor(220, 0, 0));
    picturePath = sandbox.filePath(QStringLiteral("obrazky/zaba.png"));
    // QImage::save does not create missing folders, so the folder comes first.
    QVERIFY(QDir().mkpath(sandbox.filePath(QStringLiteral("obrazky"))));
    QVERIFY(wide.save(picturePath));
}

QStringList TestTmpl7Xvfb::readRows(const QString &sql)
{
    const QString out = readBack(sql);
    // Splitting an empty string would give a list with one empty entry. The separate branch makes
    // "no rows" a list of size 0, which the row counts rely on.
    return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
}

void TestTmpl7Xvfb::driveConfigurator(Tmpl7Dialog *d, vqtest::ModalAnswerer &answers)
{
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Konfigurátor pexesa"));
    // Tall enough for an empty area below two rows.
    d->resize(684, 760);
    d->show();
    // Clicks by position and grabbed pixels need a window that is really laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(d, vqtest::waitMs));

    // Two pairs, the newer first.
    d->ui->addButton->click();
    // The address of the first pair is kept because two fresh pairs are both empty and could not
    // be told apart by content.
    vq::Tmpl7Pair *older = d->pairs;
    d->ui->addButton->click();
    QCOMPARE(d->pairCount, 2);
    QCOMPARE(d->view->model()->rowCount(), 2);
    QVERIFY(d->pairs != older);
    QCOMPARE(d->pairs->next, older);

    // A double-click opens the card; Cancel keeps it.
    Tmpl7Card *card = tmpl7CardAt(d, 0, 0);
    // The point is in viewport coordinates, so the mouse events go to viewport() and not to the
    // view itself. The same point serves the right press further down.
    const QPoint cell = d->view->visualRect(d->view->model()->index(0, 0)).center();
    // The answer has to be queued before the double-click, which returns only after the editor it
    // opens has been closed.
    answers.pushDialog([](QWidget *w) {
        auto *editor = qobject_cast<Tmpl7Card *>(w);
        if (!editor)
            return int(QDialog::Rejected);
        editor->show();
        editor->ui->text->setText(QStringLiteral("zrušeno"));
        editor->ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
        return editor->result();
    });
    // The growth by exactly one proves that the single click inside the double-click does not open
    // an editor of its own.
    const int before = answers.shown().size();
    doubleClick(d->view->viewport(), cell);
    QCOMPARE(answers.shown().size(), before + 1);
    QCOMPARE(answers.last().title, QStringLiteral("Kartička pexesa"));
    QCOMPARE(card->text, QString());

    // OK with a picture, a background and a text.
    answers.pushDialog([](QWidget *w) {
        auto *editor = qobject_cast<Tmpl7Card *>(w);
        if (!editor)
            return int(QDialog::Rejected);
        editor->show();
        editor->ui->text->setText(QStringLiteral("Žába"));
        editor->ui->selBgCol->click();
        editor->ui->selPicture->click();
        editor->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        return editor->result();
    });
    // These two answers are used while the editor's filler runs, so their order must follow its
    // clicks: the colour button first, then the picture button.
    answers.pushValue(QColor(0, 0, 200));
    answers.pushValue(picturePath);
    doubleClick(d->view->viewport(), cell);
    // The pointer was taken before the edit, so this also checks that OK changes the existing card
    // and does not put another in its place.
    QCOMPARE(card->text, QStringLiteral("Žába"));
    QCOMPARE(card->bgColor, QColor(0, 0, 200));
    QVERIFY(!card->picture.isEmpty());
    // Brought into the title at once.
    QVERIFY2(QFileInfo(QDir(swf(QStringLiteral("user_swf/exc0001"))).filePath(card->picture)).isFile(),
             qPrintable(card->picture));
    QCOMPARE(vq::prompts::imageFileDialogPath(), QFileInfo(picturePath).absolutePath());
    // The thumbnail: the picture centred over the background, the text on
    // a half-transparent white band at the bottom.
    auto *label = qobject_cast<QLabel *>(d->view->indexWidget(d->view->model()->index(0, 0)));
    // indexWidget returns null for a cell that has no widget set.
    QVERIFY(label);
    VQ_WAIT_VERIFY(label->isVisible(), QStringLiteral("hidden"));
    const QImage shot = label->grab().toImage();
    QVERIFY2(shot.width() >= 100 && shot.height() >= 100, qPrintable(QStringLiteral("%1x%2").arg(shot.width()).arg(shot.height())));
    // In a 100-pixel square the 200 x 100 picture shrinks to 100 x 50 and covers about rows 25 to
    // 75. So (50, 50) falls on its red, while (50, 8) lies above it on the blue background.
    QVERIFY2(tmpl7Near(shot.pixel(50, 50), QColor(220, 0, 0)), qPrintable(QColor(shot.pixel(50, 50)).name()));
    QVERIFY2(tmpl7Near(shot.pixel(50, 8), QColor(0, 0, 200)), qPrintable(QColor(shot.pixel(50, 8)).name()));
    // White at half strength over (0, 0, 200) gives (0 + 255) / 2 = 127 for red and green and (200
    // + 255) / 2 = 227 for blue. The wider tolerance leaves room for rounding in the blend.
    QVERIFY2(tmpl7Near(shot.pixel(2, 98), QColor(127, 127, 227), 24), qPrintable(QColor(shot.pixel(2, 98)).name()));
    // The other card of the same pair was not edited, so its thumbnail must still be white.
    const QImage other = qobject_cast<QLabel *>(d->view->indexWidget(d->view->model()->index(0, 1)))->grab().toImage();
    QVERIFY(tmpl7Near(other.pixel(50, 50), QColor(Qt::white)));

    // "Nastavit všem" with only a background colour changes only that.
    answers.pushDialog([](QWidget *w) {
        auto *editor = qobject_cast<Tmpl7Card *>(w);
        if (!editor)
            return int(QDialog::Rejected);
        editor->show();
        editor->ui->selBgCol->click();
        editor->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        return editor->result();
    });
    answers.pushValue(QColor(0, 160, 0));
    // Taken before the action, as the loop below compares against the state the cards had then.
    const QString picture = card->picture;
    const QFont font = card->font;
    d->ui->editAllButton->click();
    // Two pairs make four cards, and only the one at (0, 0) has a text and a picture. Copying the
    // editor's whole content to every card would wipe these two values and fail here.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            Tmpl7Card *c = tmpl7CardAt(d, row, column);
            QCOMPARE(c->bgColor, QColor(0, 160, 0));
            QCOMPARE(c->textColor, QColor(Qt::black));
            QCOMPARE(c->font, font);
            QCOMPARE(c->text, row == 0 && column == 0 ? QStringLiteral("Žába") : QString());
            QCOMPARE(c->picture, row == 0 && column == 0 ? picture : QString());
        }
    }
    // This cell has no picture, so the new green must reach its middle. The check shows that the
    // table's labels were redrawn and not only the card data changed.
    const QImage again = qobject_cast<QLabel *>(d->view->indexWidget(d->view->model()->index(1, 1)))->grab().toImage();
    QVERIFY(tmpl7Near(again.pixel(50, 50), QColor(0, 160, 0)));

    // A right press on a row opens the menu; below the rows none opens.
    QString menuSeen;
    // The open menu holds up the mouse press that caused it, so the code after the press cannot
    // look at it. The timer fires in the menu's own event loop, notes the entries and closes it,
    // which lets the press return.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&menuSeen]() {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            const QList<QAction *> actions = popup->actions();
            // Each entry adds its text and a bar, so the expected string fixes both the order and
            // the number of entries.
            for (QAction *a : actions)
                menuSeen += a->text() + QLatin1Char('|');
            popup->close();
        }
    });
    closer.start(50);
    QTest::mousePress(d->view->viewport(), Qt::RightButton, Qt::NoModifier, cell);
    QTest::mouseRelease(d->view->viewport(), Qt::RightButton, Qt::NoModifier, cell);
    QCOMPARE(menuSeen, QStringLiteral("Zadat kartu|Odebrat pár|"));
    QVERIFY(d->ui->delButton->isEnabled());
    // Emptied so that only the second press could fill it again. The timer keeps running and would
    // record and close a menu opened by mistake.
    menuSeen.clear();
    // Top of the last row plus its height plus 20 pixels: a row at 110 that is 110 high gives y =
    // 240. The next check makes sure that this point is still inside the viewport, which is why
    // the dialog was made tall.
    const int below = d->view->rowViewportPosition(1) + d->view->rowHeight(1) + 20;
    QVERIFY(below < d->view->viewport()->height());
    QTest::mousePress(d->view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, below));
    QTest::mouseRelease(d->view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, below));
    // Gives a menu that was only posted as an event the chance to appear before its absence is
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(menuSeen, QString());
    QVERIFY(!QApplication::activePopupWidget());
    // The press on the row enabled this button; the press on the empty area must take the choice
    // away again.
    QVERIFY(!d->ui->delButton->isEnabled());
    closer.stop();

    // OK on a folder that cannot be written: the warning, the dialog stays.
    const QString folder = swf(QStringLiteral("user_swf/exc0001"));
    // A named local lives until the method ends, so it is still there when the save button is
    // clicked.
    const vqtest::LockedFolder locked(folder);
    // QSKIP leaves only this method and does not count as a failure, so the caller goes on to
    // reject the dialog and run its own checks.
    if (!locked.isLocked())
        QSKIP("the superuser writes in read-only folders and chattr is not allowed here");
    // Queued before the click, because the warning is answered while the click is still being
    // handled.
    answers.push(QMessageBox::Ok);
    d->ui->saveButton->click();
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
    QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nemohu zapsat soubor ")), qPrintable(answers.last().text));
    QVERIFY(d->isVisible());
    QVERIFY(d->result() != QDialog::Accepted);
    // The failed write must not leave a partial configuration file either.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/tmpl7_sample.xml")));
}

void TestTmpl7Xvfb::configuratorThroughInsert()
{
    // With this preference off, the first dialog the action shows is the configurator itself, as
    // the check of the first title below expects.
    vq::prefs.setNewExerciseByWizard(false);
    {
        vqtest::ModalAnswerer answers;
        // The answerer is captured by reference because driveConfigurator queues further answers
        // while this filler is still running.
        answers.pushDialog([this, &answers](QWidget *w) {
            auto *d = qobject_cast<Tmpl7Dialog *>(w);
            driveConfigurator(d, answers);
            // Cancelled after the failed write.
            if (d)
                d->reject();
            return d ? d->result() : int(QDialog::Rejected);
        });
        trigger("actionInsTmpl7Cfg");
        // A failed check inside driveConfigurator does not stop this test by itself, so it is
        // asked for here.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!answers.shown().isEmpty());
        QCOMPARE(answers.shown().first().title, QStringLiteral("Konfigurátor pexesa"));
        // The properties of an exercise were never asked for.
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            QVERIFY(shown.title != QStringLiteral("Vlastnosti cvičení"));
    }
    // A count query returns one row even when nothing matches, so the expected result is the text
    // "0" and not an empty list.
    QCOMPARE(readRows(QStringLiteral("select count(*) from items where type in ('web', 'link');")),
             QStringList{QStringLiteral("0")});
}

// --- the player

QString TestTmpl7Xvfb::js(QWebView &view, const QString &script)
{
    // The result is turned into text: a length of 0 gives "0", and undefined gives an empty
    // string. Scripts that must tell undefined apart therefore wrap the value in String().
    return view.page()->mainFrame()->evaluateJavaScript(script).toString();
}

bool TestTmpl7Xvfb::loadPlayer(QWebView &view, const QString &page)
{
    // The spy must exist before load() is called, or the signal could be missed.
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.load(QUrl::fromLocalFile(page));
    if (!vqtest::waitUntil([&] { return !loaded.isEmpty(); }))
        return false;
    // The end of loading does not yet mean that the page's script has built the board. The
    // attributes on the body tell when the game can be clicked; false after the time limit lets
    // the caller print the page.
    return vqtest::waitUntil([&] {
        return js(view, QStringLiteral("document.body.getAttribute('data-state')")) == QLatin1String("shown")
               && js(view, QStringLiteral("document.body.getAttribute('data-game')")) == QLatin1String("playing");
    });
}

QList<Tmpl7CardState> TestTmpl7Xvfb::cards(QWebView &view)
{
    // The cards come in document order, so within one game an index names the same card in every
    // call. A NodeList is not an array, hence the borrowed map. Each card becomes five values that
    // are unpacked by position below.
    const QVariantList list = view.page()->mainFrame()->evaluateJavaScript(QStringLiteral(
        "Array.prototype.map.call(document.querySelectorAll('.t7-card'), function (c) {"
        "  var r = c.getBoundingClientRect();"
        "  return [c.getAttribute('data-pair'), c.getAttribute('data-side'), c.getAttribute('data-found'),"
        "          Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];"
        "})")).toList();
    QList<Tmpl7CardState> out;
    for (const QVariant &v : list) {
        const QVariantList l = v.toList();
        Tmpl7CardState s;
        // value() gives an invalid variant when an entry is missing, so a short list ends as empty
        // texts and zeros instead of an assertion.
        s.pair = l.value(0).toString();
        s.side = l.value(1).toString();
        s.found = l.value(2).toString() == QLatin1String("true");
        s.centre = QPoint(l.value(3).toInt(), l.value(4).toInt());
        out << s;
    }
    return out;
}

QPoint TestTmpl7Xvfb::centreOf(QWebView &view, const QString &selector)
{
    // The selector is placed between single quotes and so must not contain one. If nothing
    // matches, the script throws, the list is empty and the point becomes (0, 0).
    const QVariantList l = view.page()->mainFrame()->evaluateJavaScript(QStringLiteral(
        "(function () { var r = document.querySelector('%1').getBoundingClientRect();"
        " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; }())").arg(selector)).toList();
    return QPoint(l.value(0).toInt(), l.value(1).toInt());
}

void TestTmpl7Xvfb::click(QWebView &view, const QPoint &at)
{
    // Page coordinates are passed on as widget coordinates; this holds because the view is not
    // zoomed.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
}

void TestTmpl7Xvfb::savedExercisePlays()
{
    vq::prefs.setNewExerciseByWizard(false);
    // A card text that is also valid HTML. If the page inserted it as markup, the image would fail
    // to load and its handler would set window.vqRan. The checks below therefore want that
    // variable undefined, no such image on the board and the whole string as plain text.
    const QString attack = QStringLiteral("<img src=x onerror=\"window.vqRan=1\">");
    QString previewed;          // the page the preview showed
    // Filled in while the preview is open, because a check made after the action could not tell
    // whether the files were written before the preview or only by the later save.
    bool writtenBeforeIt = false;
    bool openAfterIt = false;
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([&](QWidget *w) {
            auto *d = qobject_cast<Tmpl7Dialog *>(w);
            if (!d)
                return int(QDialog::Rejected);
            d->ui->hdrText->setText(QStringLiteral("Zvířata"));
            d->ui->addButton->click();
            d->pairs->first->text = QStringLiteral("pes");
            d->pairs->second->text = QStringLiteral("Pes#štěká");
            // The page only has to hand this string on to Audio unchanged; the test creates no
            // such sound file.
            d->pairs->first->sound = QStringLiteral("../../audio/pes.mp3");
            d->ui->addButton->click();
            // The second add put a new pair at the head, so the same expression now names that
            // pair, and the one filled before has moved to second place.
            d->pairs->first->text = attack;
            d->pairs->second->text = QStringLiteral("kočka");
            // The preview writes the file, unpacks the player and shows the
            // page; the configurator stays open.
            answers.pushDialog([&](QWidget *browser) {
                previewed = browser->metaObject()->className();
                const QDir exercises(swf(QStringLiteral("user_swf")));
                // The name of the exercise folder is not assumed: one folder that holds both the
                // configuration and the player script is enough.
                for (const QString &name : exercises.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                    writtenBeforeIt = writtenBeforeIt
                                      || (QFileInfo::exists(exercises.filePath(name + QStringLiteral("/tmpl7_sample.xml")))
                                          && QFileInfo::exists(exercises.filePath(name + QStringLiteral("/tmpl7.js"))));
                return int(QDialog::Rejected);
            });
            d->ui->prevButton->click();
            openAfterIt = d->result() != QDialog::Accepted;
            // Queued only after the preview has been answered, so that the answers stay in the
            // order in which the dialogs open.
            answers.pushDialog(tmpl7Properties(QStringLiteral("Pexeso")));
            d->ui->saveButton->click();
            return d->result();
        });
        trigger("actionInsTmpl7Cfg");
        // The configurator, the preview and the properties: a warning on the way would make it
        // four.
        QCOMPARE(answers.shown().size(), 3);
    }
    QCOMPARE(previewed, QStringLiteral("vq::Browser"));
    QVERIFY(writtenBeforeIt);
    QVERIFY(openAfterIt);
    const QStringList rows = readRows(QStringLiteral("select src from items where type = 'web';"));
    // The cancelled run of the earlier test left no item, so the only web row is the exercise just
    // saved. Its src is relative to the title's folder.
    QCOMPARE(rows.size(), 1);
    const QString page = titleFolder + QLatin1Char('/') + rows.first();
    QVERIFY2(QFileInfo(page).isFile(), qPrintable(page));
    const QString folder = QFileInfo(page).absolutePath();
    for (const char *file : {"tmpl7.js", "tmpl7.css", "pexeso.png", "btn_blb.png", "ok.wav", "err.wav"})
        QVERIFY2(QFileInfo(folder + QLatin1Char('/') + QLatin1String(file)).isFile(), file);

    QWebView view;
    view.resize(1024, 768);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, vqtest::waitMs));
    QVERIFY2(loadPlayer(view, page), qPrintable(js(view, QStringLiteral("document.body.outerHTML.substr(0, 400)"))));
    QCOMPARE(js(view, QStringLiteral("document.getElementById('exc-header').textContent")), QStringLiteral("Zvířata"));

    // Two pairs on "2 x 2", face down; texts as text, the "#" a line break.
    QList<Tmpl7CardState> all = cards(view);
    QCOMPARE(all.size(), 4);
    for (const Tmpl7CardState &c : all)
        QCOMPARE(c.side, QStringLiteral("back"));
    QCOMPARE(js(view, QStringLiteral("String(window.vqRan)")), QStringLiteral("undefined"));
    QCOMPARE(js(view, QStringLiteral("document.querySelectorAll('#t7-board img[src=\"x\"]').length")), QStringLiteral("0"));
    // The texts are joined and searched as a whole, since the place of a card on the board is not
    // assumed.
    QVERIFY(js(view, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.t7-card-text'), function (t) { return t.textContent; }).join('|')"))
                .contains(attack));
    QVERIFY(js(view, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.t7-card-text'), function (t) { return t.innerHTML; }).join('|')"))
                .contains(QStringLiteral("Pes<br>štěká")));
    // The cards' texts in the configurator's size, 24 points.
    QCOMPARE(js(view, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.t7-card-text'), function (t) {"
                                     " return window.getComputedStyle(t).fontSize; }).join('|')")),
             QStringLiteral("32px|32px|32px|32px"));
    // The backs show the back-side picture.
    QCOMPARE(js(view, QStringLiteral("document.querySelector('.t7-back img').getAttribute('src')")), QStringLiteral("pexeso.png"));

    // Finds the card of a pair after passing over "skip" earlier ones. With the pairs 1, 0, 1, 0
    // on the board, pair 0 gives index 1 for skip 0 and index 3 for skip 1. The count goes down
    // only on a match, because && tests the pair first; -1 means not found.
    auto indexOfPair = [](const QList<Tmpl7CardState> &list, const QString &pair, int skip) {
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).pair == pair && skip-- == 0)
                return i;
        return -1;
    };
    const int a0 = indexOfPair(all, QStringLiteral("0"), 0);
    const int a1 = indexOfPair(all, QStringLiteral("0"), 1);
    const int b0 = indexOfPair(all, QStringLiteral("1"), 0);
    const int b1 = indexOfPair(all, QStringLiteral("1"), 1);
    QVERIFY(a0 >= 0 && a1 >= 0 && b0 >= 0 && b1 >= 0);

    // Sounds are heard through the page's Audio objects.
    js(view, QStringLiteral("window.vqPlayed = []; window.Audio = function (src) {"
                            " this.play = function () { window.vqPlayed.push(src); }; }; ''"));

    // A miss turns back after one second.
    click(view, all.at(a0).centre);
    VQ_WAIT_COMPARE(cards(view).at(a0).side, QStringLiteral("face"));
    QElapsedTimer missed;
    click(view, all.at(b0).centre);
    // The clock starts after the click has been handled, slightly later than the page's own delay,
    // so the limit below is 900 ms and not the full 1000.
    missed.start();
    // Read at once, without waiting: both cards must be seen face up before they turn back.
    QCOMPARE(cards(view).at(b0).side, QStringLiteral("face"));
    VQ_WAIT_COMPARE(cards(view).at(b0).side, QStringLiteral("back"));
    QVERIFY2(missed.elapsed() >= 900, qPrintable(QString::number(missed.elapsed())));
    QCOMPARE(cards(view).at(a0).side, QStringLiteral("back"));
    // The next pick waits until the page reports that it is playing again, so it does not fall
    // into the handling of the miss.
    VQ_WAIT_COMPARE(js(view, QStringLiteral("document.body.getAttribute('data-game')")), QStringLiteral("playing"));

    // A matching pick stays open; the last pair ends the game.
    click(view, all.at(a0).centre);
    click(view, all.at(a1).centre);
    // The snapshot is renewed because the found flags in the old one date from before the picks.
    all = cards(view);
    QVERIFY(all.at(a0).found && all.at(a1).found);
    QCOMPARE(all.at(a1).side, QStringLiteral("face"));
    // One pair of two is found, so the closing panel must still be shut.
    QCOMPARE(js(view, QStringLiteral("document.getElementById('t7-final').getAttribute('data-open')")), QStringLiteral("false"));
    click(view, all.at(b1).centre);
    click(view, all.at(b0).centre);
    QCOMPARE(js(view, QStringLiteral("document.getElementById('t7-final').getAttribute('data-open')")), QStringLiteral("true"));
    QCOMPARE(js(view, QStringLiteral("document.getElementById('t7-final').textContent")), QStringLiteral("Konec hry"));
    // Two finds and one miss give 2: a miss adds nothing to the count.
    QCOMPARE(js(view, QStringLiteral("document.querySelector('#t7-player1 .t7-count').textContent")), QStringLiteral("2"));
    // Every card turned once at least: the card with a sound played it,
    // the finds and the miss theirs.
    const QStringList played = js(view, QStringLiteral("window.vqPlayed.join('|')")).split(QLatin1Char('|'));
    QVERIFY2(played.contains(QStringLiteral("../../audio/pes.mp3")), qPrintable(played.join(' ')));
    QCOMPARE(played.count(QStringLiteral("ok.wav")), 2);
    QCOMPARE(played.count(QStringLiteral("err.wav")), 1);
    // The sound button silences them.
    click(view, centreOf(view, QStringLiteral("#t7-sound")));
    QCOMPARE(js(view, QStringLiteral("document.getElementById('t7-sound').getAttribute('data-on')")), QStringLiteral("false"));

    // The game for two: a miss passes the turn, each box counts its pairs.
    click(view, centreOf(view, QStringLiteral("#t7-game2")));
    VQ_WAIT_COMPARE(js(view, QStringLiteral("document.getElementById('t7-player2').style.display")), QStringLiteral("block"));
    QCOMPARE(js(view, QStringLiteral("document.getElementById('t7-player1').getAttribute('data-active')")), QStringLiteral("true"));
    // A new game has begun, so the old indexes no longer apply and the cards are looked up afresh.
    all = cards(view);
    const int c0 = indexOfPair(all, QStringLiteral("0"), 0);
    const int c1 = indexOfPair(all, QStringLiteral("0"), 1);
    const int d0 = indexOfPair(all, QStringLiteral("1"), 0);
    const int d1 = indexOfPair(all, QStringLiteral("1"), 1);
    // One card from each pair is a miss by the first player, which hands the turn to the second.
    click(view, all.at(c0).centre);
    click(view, all.at(d0).centre);
    VQ_WAIT_COMPARE(js(view, QStringLiteral("document.getElementById('t7-player2').getAttribute('data-active')")), QStringLiteral("true"));
    VQ_WAIT_COMPARE(js(view, QStringLiteral("document.body.getAttribute('data-game')")), QStringLiteral("playing"));
    click(view, all.at(d0).centre);
    click(view, all.at(d1).centre);
    // The find is credited to the second player alone; the first still has 0 after the miss.
    QCOMPARE(js(view, QStringLiteral("document.querySelector('#t7-player2 .t7-count').textContent")), QStringLiteral("1"));
    QCOMPARE(js(view, QStringLiteral("document.querySelector('#t7-player1 .t7-count').textContent")), QStringLiteral("0"));
    // A find keeps the turn.
    QCOMPARE(js(view, QStringLiteral("document.getElementById('t7-player2').getAttribute('data-active')")), QStringLiteral("true"));
    // The second player takes the remaining pair without a change of turn, which makes 2 and ends
    // the game.
    click(view, all.at(c1).centre);
    click(view, all.at(c0).centre);
    QCOMPARE(js(view, QStringLiteral("document.querySelector('#t7-player2 .t7-count').textContent")), QStringLiteral("2"));
    QCOMPARE(js(view, QStringLiteral("document.getElementById('t7-final').getAttribute('data-open')")), QStringLiteral("true"));

    // The whole game for two, with a miss and two finds, was played with the sound off, so the
    // number of recorded sounds must be the same as before it.
    QCOMPARE(js(view, QStringLiteral("String(window.vqPlayed.length)")), QString::number(played.size()));

    // "Ukázat" shows every card, "Skrýt" hides them again.
    click(view, centreOf(view, QStringLiteral("#t7-game1")));
    VQ_WAIT_COMPARE(js(view, QStringLiteral("document.getElementById('t7-player2').style.display")), QStringLiteral("none"));
    QCOMPARE(js(view, QStringLiteral("document.getElementById('t7-show').textContent")), QStringLiteral("Ukázat"));
    click(view, centreOf(view, QStringLiteral("#t7-show")));
    for (const Tmpl7CardState &c : cards(view))
        QCOMPARE(c.side, QStringLiteral("face"));
    QCOMPARE(js(view, QStringLiteral("document.getElementById('t7-show').textContent")), QStringLiteral("Skrýt"));
    click(view, centreOf(view, QStringLiteral("#t7-show")));
    for (const Tmpl7CardState &c : cards(view))
        QCOMPARE(c.side, QStringLiteral("back"));

    // The inverse mode starts face up and a pick covers the card.
    {
        vqtest::ModalAnswerer answers;
        // The dialog is built on the saved folder and page name. Having two pairs and no message
        // shown proves that it read the stored exercise back.
        Tmpl7Dialog d(QDir(folder), QStringLiteral("tmpl7.html"), nullptr);
        QVERIFY(answers.shown().isEmpty());
        QCOMPARE(d.pairCount, 2);
        d.ui->invMode->setChecked(true);
        // Nine cells leave room for the four cards and a fixed one in the centre.
        d.ui->defaultCount->setCurrentText(QStringLiteral("3 x 3"));
        d.ui->fixedImg->setText(QStringLiteral("btn_blb.png"));
        QVERIFY(d.writeConfig());
    }
    // The file is read again, not taken from the cache.
    QWebSettings::clearMemoryCaches();
    // Going to an empty page first means that the next load starts a new document, without the
    // state of the games just played.
    view.load(QUrl(QStringLiteral("about:blank")));
    QVERIFY(loadPlayer(view, page));
    QCOMPARE(js(view, QStringLiteral("document.body.getAttribute('data-mode')")), QStringLiteral("inverse"));
    all = cards(view);
    // The centre card does not carry the class the script looks for, so the count is still 4 on
    // the larger board.
    QCOMPARE(all.size(), 4);
    for (const Tmpl7CardState &c : all)
        QCOMPARE(c.side, QStringLiteral("face"));
    click(view, all.first().centre);
    QCOMPARE(cards(view).first().side, QStringLiteral("back"));
    // The centre card stands on the middle cell of the 3 x 3 board.
    QCOMPARE(js(view, QStringLiteral("document.querySelector('#t7-fixed img').getAttribute('src')")), QStringLiteral("btn_blb.png"));
    const QPoint middle = centreOf(view, QStringLiteral("#t7-fixed"));
    // The limits start at the opposite extremes, so the first card sets both of them.
    QPoint low(INT_MAX, INT_MAX), high(INT_MIN, INT_MIN);
    for (const Tmpl7CardState &c : all) {
        QVERIFY(c.centre != middle);
        low = QPoint(qMin(low.x(), c.centre.x()), qMin(low.y(), c.centre.y()));
        high = QPoint(qMax(high.x(), c.centre.x()), qMax(high.y(), c.centre.y()));
    }
    // Only a rough check: the four cards may all lie on one side of the centre, hence the margin
    // of 200 pixels. The exact cell is worked out next.
    QVERIFY2(middle.x() > low.x() - 200 && middle.x() < high.x() + 200, qPrintable(QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y())));
    // Three square cells of width w with gaps of 5 take 3w + 10, centred on the board. With a
    // board 610 wide and w = 100, the margin is (610 - 310) / 2 = 150, so a card whose left edge
    // is at 255 gives (255 - 150) / 105 = column 1. Columns and rows count from 0, which makes the
    // middle cell "1,1".
    const QString cell = js(view, QStringLiteral(
        "(function () { var b = document.getElementById('t7-fixed').getBoundingClientRect();"
        " var cards = document.querySelectorAll('.t7-card'); var w = b.width;"
        " var a = document.getElementById('t7-board').getBoundingClientRect();"
        " var col = Math.round((b.left - a.left - (a.width - 3 * w - 10) / 2) / (w + 5));"
        " var row = Math.round((b.top - a.top - (a.height - 3 * w - 10) / 2) / (w + 5));"
        " return col + ',' + row; }())"));
    QCOMPARE(cell, QStringLiteral("1,1"));
    // Asked again because this is a new document, built from the configuration that the dialog
    // read and wrote back.
    QCOMPARE(js(view, QStringLiteral("String(window.vqRan)")), QStringLiteral("undefined"));
}

QTEST_MAIN(TestTmpl7Xvfb)
#include "tst_tmpl7_xvfb.moc"
