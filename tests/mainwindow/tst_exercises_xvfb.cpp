// The program's own main window on a real X display with a title this test
// builds: exercises and games are inserted through the Insert menu's actions
// (configurators, wizards and the exercise-properties dialog answered by the
// modal seam), the title is saved and read back with the sqlite3 tool, and
// the exercise folders are listed with find as a user would see them.
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "mainwindow/MainWindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QWizard>
#include <QtTest>

using vq::MainWindow;

namespace {

const char initFailure[] = "se nepodařilo inicializovat";

// The author types the header and task into the configurator or wizard and
// accepts it (or cancels).
vqtest::ModalAnswerer::DialogFiller author(const QString &header, const QString &task, bool accept)
{
    return [header, task, accept](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        auto *wizard = qobject_cast<QWizard *>(widget);
        if (wizard)
            wizard->show();
        if (auto *edit = configuratorEdit(widget, "headerEdit", "hdrText"))
            edit->setText(header);
        if (auto *edit = configuratorEdit(widget, "taskEdit", "todoText"))
            edit->setText(task);
        if (wizard)
            wizard->button(accept ? QWizard::FinishButton : QWizard::CancelButton)->click();
        else if (auto *box = widget->findChild<QDialogButtonBox *>())
            box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        else
            closeConfigurator(dialog, accept);
        return dialog->result();
    };
}

// The exercise-properties dialog: the name, shown as a page-filling exercise.
vqtest::ModalAnswerer::DialogFiller properties(const QString &name, bool accept)
{
    return [name, accept](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        prop->buttonBox->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return prop->result();
    };
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestExercisesXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void template8InsertCancelAndNext();
    void everyTemplateAndGame_data();
    void everyTemplateAndGame();
    void takenFolderIsPassedOver();

private:
    // Saves the open title and runs the SQL on its file with sqlite3: the
    // output lines.
    QStringList readRows(const QString &sql);
    // The files below the title's "swf" folder as find lists them, sorted.
    QStringList swfListing();
    QString swf(const QString &relative) const { return titleFolder + QStringLiteral("/swf/") + relative; }

    int nextFolder = 1;
};

void TestExercisesXvfb::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("cviceni"), QStringLiteral("Cvičení")));
}

QStringList TestExercisesXvfb::readRows(const QString &sql)
{
    const QString out = readBack(sql);
    return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
}

QStringList TestExercisesXvfb::swfListing()
{
    if (!QFileInfo(titleFolder + QStringLiteral("/swf")).isDir())
        return {};
    QProcess find;
    find.setWorkingDirectory(titleFolder + QStringLiteral("/swf"));
    find.start(QStringLiteral("find"), {QStringLiteral("."), QStringLiteral("-type"), QStringLiteral("f")});
    if (!find.waitForFinished(vqtest::waitMs) || find.exitCode() != 0)
        return {QStringLiteral("find failed")};
    QStringList files = QString::fromUtf8(find.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &file : files)
        file.remove(0, 2);   // "./"
    files.sort();
    return files;
}

void TestExercisesXvfb::template8InsertCancelAndNext()
{
    vq::prefs.setNewExerciseByWizard(false);
    // The exercise shown on the page has its support script beside it.
    const QStringList player{QStringLiteral("bad.png"),       QStringLiteral("btn3.png"),
                             QStringLiteral("btn_blb.png"),   QStringLiteral("cfg_btn.png"),
                             QStringLiteral("close.png"),     QStringLiteral("err.mp3"),
                             QStringLiteral("exc_markup.js"), QStringLiteral("exc_player.css"),
                             QStringLiteral("exc_player.js"), QStringLiteral("exc_stage.css"),
                             QStringLiteral("exc_stage.js"),  QStringLiteral("hlp_bg.png"),
                             QStringLiteral("hlp_btn.png"),   QStringLiteral("jquery.js"),
                             QStringLiteral("ok.mp3"),        QStringLiteral("right.png"),
                             QStringLiteral("rst_btn.png"),   QStringLiteral("sample.xml"),
                             QStringLiteral("snd_btn.png"),   QStringLiteral("tmpl8.css"),
                             QStringLiteral("tmpl8.html"),    QStringLiteral("tmpl8.js")};
    auto expectedListing = [&player](const QStringList &folders) {
        QStringList files;
        for (const QString &folder : folders)
            for (const QString &file : player)
                files << QStringLiteral("user_swf/%1/%2").arg(folder, file);
        files.sort();
        return files;
    };

    // Inserted: the folder with the player and its configuration, one row.
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(author(QStringLiteral("Zvířata"), QStringLiteral("Roztřiď [b]zvířata[/b]"), true));
        answers.pushDialog(properties(QStringLiteral("Třídění"), true));
        trigger("actionInsTmpl8Cfg");
        QCOMPARE(answers.shown().size(), 2);
        QVERIFY(!answers.sawText(QString::fromUtf8(initFailure)));
    }
    QCOMPARE(readRows(QStringLiteral("select type, src, name from items where type in ('web', 'link') order by id;")),
             QStringList{QStringLiteral("web|swf/user_swf/exc0001/tmpl8.html|Třídění")});
    QCOMPARE(swfListing(), expectedListing({QStringLiteral("exc0001")}));
    const QString config = QString::fromUtf8(fileBytes(swf(QStringLiteral("user_swf/exc0001/sample.xml"))));
    QVERIFY(config.contains(QStringLiteral(">Zvířata</header>")));
    QVERIFY(config.contains(QStringLiteral(">Roztřiď [b]zvířata[/b]</todo>")));
    QVERIFY(fileBytes(swf(QStringLiteral("user_swf/exc0001/tmpl8.html"))).contains("data-config=\"sample.xml\""));
    // The unpacked player, opened in a web view on the display, shows the
    // exercise's header and task (the inline codes as markup).
    {
        QWebView view;
        view.resize(640, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, vqtest::waitMs));
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.load(QUrl::fromLocalFile(swf(QStringLiteral("user_swf/exc0001/tmpl8.html"))));
        VQ_WAIT_VERIFY(!loaded.isEmpty(), view.url().toString());
        QWebFrame *frame = view.page()->mainFrame();
        VQ_WAIT_COMPARE(
            frame->evaluateJavaScript(QStringLiteral("document.body.getAttribute('data-state')")).toString(),
            QStringLiteral("shown"));
        QCOMPARE(frame->findFirstElement(QStringLiteral("#exc-header")).toPlainText(), QStringLiteral("Zvířata"));
        QCOMPARE(frame->findFirstElement(QStringLiteral("#exc-task")).toInnerXml(),
                 QStringLiteral("Roztřiď <b>zvířata</b>"));
        // Something is drawn: the window is not one plain colour.
        const QImage shot = view.grab().toImage();
        QVERIFY(!shot.isNull());
        bool varied = false;
        for (int y = 0; y < shot.height() && !varied; y += 2)
            for (int x = 0; x < shot.width() && !varied; x += 2)
                varied = shot.pixel(x, y) != shot.pixel(0, 0);
        QVERIFY(varied);
    }

    // Cancelled in the configurator, then in the properties dialog: nothing
    // made stays, no row is added.
    for (const bool configuratorAccepted : {false, true}) {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(author(QStringLiteral("Jiné"), QStringLiteral("Jiný"), configuratorAccepted));
        answers.pushDialog(properties(QStringLiteral("Jiné"), false));
        trigger("actionInsTmpl8Cfg");
        QCOMPARE(answers.shown().size(), configuratorAccepted ? 2 : 1);
        QCOMPARE(readRows(QStringLiteral("select count(*) from items where type in ('web', 'link');")),
                 QStringList{QStringLiteral("1")});
        QVERIFY(!QFileInfo::exists(swf(QStringLiteral("user_swf/exc0002"))));
        QCOMPARE(swfListing(), expectedListing({QStringLiteral("exc0001")}));
    }

    // The next insertion takes the next number.
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(author(QStringLiteral("Rostliny"), QStringLiteral("Roztřiď rostliny"), true));
        answers.pushDialog(properties(QStringLiteral("Rostliny"), true));
        trigger("actionInsTmpl8Cfg");
        QCOMPARE(answers.shown().size(), 2);
    }
    QCOMPARE(readRows(QStringLiteral("select src from items where type in ('web', 'link') order by id;")),
             (QStringList{QStringLiteral("swf/user_swf/exc0001/tmpl8.html"),
                          QStringLiteral("swf/user_swf/exc0002/tmpl8.html")}));
    QCOMPARE(swfListing(), expectedListing({QStringLiteral("exc0001"), QStringLiteral("exc0002")}));
    // The first exercise's configuration is untouched by the second.
    QCOMPARE(QString::fromUtf8(fileBytes(swf(QStringLiteral("user_swf/exc0001/sample.xml")))), config);
    nextFolder = 3;
}

void TestExercisesXvfb::everyTemplateAndGame_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("byWizard");
    QTest::addColumn<QString>("source");   // the item's file in its folder
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("type");

    const QList<QPair<int, const char *>> templates{
        {8, "sample.xml"}, {2, "tmpl2_sample.xml"}, {7, "tmpl7_sample.xml"},
        {10, "tmpl10_sample.xml"}, {11, "tmpl11_sample.xml"}, {24, "tmpl24_sample.xml"},
        {12, "tmpl12_sample.xml"}, {13, "tmpl13_sample.xml"}, {14, "tmpl14_sample.xml"},
        {15, "tmpl15_sample.xml"}, {17, "tmpl17_sample.xml"}, {19, "tmpl19_sample.xml"},
        {20, "tmpl20_sample.xml"}, {21, "tmpl21_config.xml"}, {22, "tmpl22_config.xml"},
        {23, "tmpl23_config.xml"}};
    for (const auto &t : templates) {
        for (const bool byWizard : {true, false}) {
            if (!byWizard && t.first >= 20 && t.first <= 23)
                continue;   // no wizard: one row is enough
            QTest::addRow("template %d%s", t.first, byWizard ? "" : " configurator")
                << QStringLiteral("actionInsTmpl%1Cfg").arg(t.first) << byWizard
                << QStringLiteral("tmpl%1.html").arg(t.first) << QString::fromLatin1(t.second)
                << QStringLiteral("web");
        }
    }
    for (int n = 1; n <= 11; ++n) {
        const QString config = QStringLiteral("game%1_config.xml").arg(n);
        QTest::addRow("game %d", n) << QStringLiteral("actionInsGame%1Cfg").arg(n) << true << config
                                    << config << QStringLiteral("game");
    }
}

void TestExercisesXvfb::everyTemplateAndGame()
{
    QFETCH(QString, action);
    QFETCH(bool, byWizard);
    QFETCH(QString, source);
    QFETCH(QString, config);
    QFETCH(QString, type);

    vq::prefs.setNewExerciseByWizard(byWizard);
    const QString folder = QStringLiteral("user_swf/exc%1").arg(nextFolder, 4, 10, QLatin1Char('0'));
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(author(QStringLiteral("Nadpis"), QStringLiteral("Úkol"), true));
        answers.pushDialog(properties(QStringLiteral("Cvičení"), true));
        trigger(action.toLatin1().constData());
        QVERIFY2(!answers.sawText(QString::fromUtf8(initFailure)), qPrintable(answers.last().text));
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            QCOMPARE(shown.kind, QStringLiteral("dialog"));
        QCOMPARE(answers.shown().size(), type == QLatin1String("web") ? 2 : 1);
    }
    ++nextFolder;
    QCOMPARE(readRows(QStringLiteral("select type, src from items order by id desc limit 1;")),
             QStringList{type + QStringLiteral("|swf/") + folder + QLatin1Char('/') + source});

    const QStringList listing = swfListing().filter(QRegularExpression(QLatin1Char('^') + folder + QLatin1Char('/')));
    QVERIFY2(listing.contains(folder + QLatin1Char('/') + source), qPrintable(listing.join(' ')));
    QVERIFY2(listing.contains(folder + QLatin1Char('/') + config), qPrintable(listing.join(' ')));
    if (type == QLatin1String("web")) {
        QVERIFY(listing.contains(folder + QStringLiteral("/exc_player.js")));
        QVERIFY(listing.contains(folder + QStringLiteral("/exc_markup.js")));
        // The player names the configuration file it reads.
        QVERIFY(fileBytes(swf(folder + QLatin1Char('/') + source))
                    .contains("data-config=\"" + config.toLatin1() + '"'));
    } else if (source == QLatin1String("game8_config.xml")) {
        QCOMPARE(listing.size(), 4);
    } else {
        QCOMPARE(listing.size(), 1);
    }
    QVERIFY(QString::fromUtf8(fileBytes(swf(folder + QLatin1Char('/') + config)))
                .contains(QStringLiteral(">Úkol</todo>")));
}

void TestExercisesXvfb::takenFolderIsPassedOver()
{
    // A folder that no item names is somebody's: it is left as it is and the
    // insertion takes the number after it.
    const QString taken = QStringLiteral("user_swf/exc%1").arg(nextFolder, 4, 10, QLatin1Char('0'));
    const QString next = QStringLiteral("user_swf/exc%1").arg(nextFolder + 1, 4, 10, QLatin1Char('0'));
    QVERIFY(QDir().mkpath(swf(taken)));
    QFile mine(swf(taken + QStringLiteral("/tmpl8.html")));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("my own page");
    mine.close();
    vq::prefs.setNewExerciseByWizard(false);
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(author(QStringLiteral("H"), QStringLiteral("T"), true));
        answers.pushDialog(properties(QStringLiteral("P"), true));
        trigger("actionInsTmpl8Cfg");
        QCOMPARE(answers.shown().size(), 2);
    }
    QCOMPARE(readRows(QStringLiteral("select src from items order by id desc limit 1;")),
             QStringList{QStringLiteral("swf/") + next + QStringLiteral("/tmpl8.html")});
    QCOMPARE(swfListing().filter(QRegularExpression(QLatin1Char('^') + taken + QLatin1Char('/'))),
             QStringList{taken + QStringLiteral("/tmpl8.html")});
    QCOMPARE(fileBytes(swf(taken + QStringLiteral("/tmpl8.html"))), QByteArray("my own page"));
}

QTEST_MAIN(TestExercisesXvfb)
#include "tst_exercises_xvfb.moc"
