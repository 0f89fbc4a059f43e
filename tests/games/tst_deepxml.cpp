// Configuration files of games and exercises nested far deeper than any the
// program writes, as a damaged or hostile title may hold them: every reader
// of such a file refuses it with its own failure and the program goes on;
// the same readers still read an ordinary file. The deep rows run on the
// main thread with its ordinary stack, where the program reads them.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "games/game1/Game1Dialog.h"
#include "games/game3/Game3Dialog.h"
#include "games/game4/Game4Dialog.h"
#include "games/game6/Game6Dialog.h"
#include "games/game9/Game9Dialog.h"
#include "games/game10/Game10Dialog.h"
#include "games/game10/Game10DialogLevel.h"
#include "games/game3/Game3ItemW.h"
#include "games/game4/Game4ItemW.h"
#include "games/game5/Game5ItemW.h"
#include "games/game11/Game11ItemW.h"
#include "games/game6/Game6ItemW.h"
#include "games/game7/Game7Config.h"
#include "games/game7/Game7ItemW.h"
#include "items/games/Game3Item.h"
#include "items/games/Game4Item.h"
#include "items/games/Game5Item.h"
#include "items/games/Game11Item.h"
#include "items/games/Game2Item.h"
#include "items/games/Game6Item.h"
#include "items/games/Game7Item.h"
#include "scene/VarnelScene.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl11/Tmpl11ConfigReader.h"
#include "templates/tmpl12/Tmpl12ConfigReader.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const int deep = 100000;

// What the games on a page and the configurators say when they cannot read
// their file (the games' text has a soft hyphen).
const QString gameFailure = QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.");
const QString templateFailure = QStringLiteral("Konfiguraci se nepodařilo načíst.");

// depth elements named tag, one inside the other, between before and after.
QByteArray nested(const QByteArray &before, const QByteArray &tag, int depth, const QByteArray &after)
{
    return before + QByteArray("<" + tag + ">").repeated(depth) + "x" + QByteArray("</" + tag + ">").repeated(depth)
           + after;
}

// A game file whose root holds itself again and again.
QByteArray deepGame()
{
    return nested("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "game", deep, "\n");
}

// An exercise file whose header text is markup nested again and again.
QByteArray deepTemplate()
{
    return nested("<template><workspace background=\"\" color=\"#ffffff\">"
                  "<header size=\"20\" font=\"F\" color=\"#111111\">",
                  "b", deep,
                  "</header><todo size=\"10\" font=\"T\" color=\"#222222\">T</todo></workspace></template>");
}

const char exerciseHead[] = "<template><workspace background=\"\" color=\"#ffffff\">"
                            "<header size=\"20\" font=\"F\" color=\"#111111\">Nadpis</header>"
                            "<todo size=\"10\" font=\"T\" color=\"#222222\">Úkol</todo>";

QString accountOf(const QStringList &parts)
{
    return parts.join(QLatin1String("; "));
}

} // namespace

class TestDeepXml : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readers_data();
    void readers();

private:
    // What one reader made of the file it was given, in a few words; the
    // folder is the exercise folder inside the title.
    using Reader = std::function<QString(TestDeepXml *, const QString &folder)>;
    static QHash<QString, Reader> readerTable();

    // The game row of the file on the active page, built on the page scene
    // as the page shows it; deleting the item takes it off the page.
    QGraphicsItem *placeGame(const QString &source);
    template <class Item>
    Item *shownGame(const QString &folder, const QString &file)
    {
        const QString source = QDir(dir->path()).relativeFilePath(folder + QLatin1Char('/') + file);
        return dynamic_cast<Item *>(placeGame(source));
    }
};

void TestDeepXml::initTestCase()
{
    QVERIFY(openNewTitle(QStringLiteral("Hluboké soubory"), 800, 600));
    showPage(QSize(800, 600));
}

void TestDeepXml::cleanupTestCase()
{
    closeTitle();
}

QGraphicsItem *TestDeepXml::placeGame(const QString &source)
{
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = source;
    row.left = 10;
    row.top = 20;
    row.width = 600;
    row.height = 400;
    row.layer = 111;
    row.visible = true;
    const int id = title->insertItem(row, title->activePageId());
    if (id <= 0)
        return nullptr;
    return title->createSceneItem(scene, vq::VarnelFile::getItem(id));
}

QHash<QString, TestDeepXml::Reader> TestDeepXml::readerTable()
{
    QHash<QString, Reader> readers;
    readers.insert(QStringLiteral("game 4 on a page"), [](TestDeepXml *t, const QString &folder) {
        std::unique_ptr<vq::Game4Item> item(t->shownGame<vq::Game4Item>(folder, QStringLiteral("game4_config.xml")));
        return item ? item->runtimeWidget()->textLines().join(QLatin1Char('|')) : QStringLiteral("no item");
    });
    readers.insert(QStringLiteral("game 5 on a page"), [](TestDeepXml *t, const QString &folder) {
        std::unique_ptr<vq::Game5Item> item(t->shownGame<vq::Game5Item>(folder, QStringLiteral("game5_config.xml")));
        if (!item)
            return QStringLiteral("no item");
        QStringList texts;
        for (const vq::Game5Choice &choice : item->runtimeWidget()->choiceList())
            texts << choice.text;
        return accountOf(texts);
    });
    readers.insert(QStringLiteral("game 2 on a page"), [](TestDeepXml *t, const QString &folder) {
        std::unique_ptr<vq::Game2Item> item(t->shownGame<vq::Game2Item>(folder, QStringLiteral("game2_config.xml")));
        if (!item)
            return QStringLiteral("no item");
        item->loadConfig();
        return QStringLiteral("%1 targets; %2").arg(item->pool().size()).arg(item->headerText());
    });
    readers.insert(QStringLiteral("game 3 on a page"), [](TestDeepXml *t, const QString &folder) {
        std::unique_ptr<vq::Game3Item> item(t->shownGame<vq::Game3Item>(folder, QStringLiteral("game3_config.xml")));
        return item ? QStringLiteral("%1 questions").arg(item->runtimeWidget()->questionList().size())
                    : QStringLiteral("no item");
    });
    readers.insert(QStringLiteral("game 6 on a page"), [](TestDeepXml *t, const QString &folder) {
        std::unique_ptr<vq::Game6Item> item(t->shownGame<vq::Game6Item>(folder, QStringLiteral("game6_config.xml")));
        return item ? QStringLiteral("%1 levels").arg(item->runtimeWidget()->levelCount()) : QStringLiteral("no item");
    });
    readers.insert(QStringLiteral("game 7 on a page"), [](TestDeepXml *t, const QString &folder) {
        std::unique_ptr<vq::Game7Item> item(t->shownGame<vq::Game7Item>(folder, QStringLiteral("game7_config.xml")));
        return item ? QStringLiteral("%1 levels").arg(item->runtimeWidget()->levelCount()) : QStringLiteral("no item");
    });
    readers.insert(QStringLiteral("game 11 on a page"), [](TestDeepXml *t, const QString &folder) {
        std::unique_ptr<vq::Game11Item> item(
            t->shownGame<vq::Game11Item>(folder, QStringLiteral("game11_config.xml")));
        return item ? QStringLiteral("%1 levels").arg(item->runtimeWidget()->levelList().size())
                    : QStringLiteral("no item");
    });
    readers.insert(QStringLiteral("game 7 file"), [](TestDeepXml *, const QString &folder) {
        vq::Game7Config config;
        if (!config.read(folder + QStringLiteral("/game7_config.xml")))
            return QStringLiteral("refused");
        QStringList answers;
        for (const vq::Game7ConfigLevel &level : config.levels)
            answers << level.answer;
        return accountOf(answers);
    });
    readers.insert(QStringLiteral("game 1 configurator"), [](TestDeepXml *, const QString &folder) {
        vq::Game1Dialog dialog(QDir(folder), nullptr);
        dialog.loadConfig();
        QStringList texts;
        for (const vq::Game1Choice &choice : dialog.choiceList())
            texts << choice.text;
        return accountOf(texts);
    });
    readers.insert(QStringLiteral("game 3 configurator"), [](TestDeepXml *, const QString &folder) {
        vq::Game3Dialog dialog(QDir(folder), nullptr);
        dialog.loadConfig();
        QStringList texts;
        for (const vq::Game3Question &question : dialog.questionList())
            texts << question.text;
        return accountOf(texts);
    });
    readers.insert(QStringLiteral("game 4 configurator"), [](TestDeepXml *, const QString &folder) {
        vq::Game4Dialog dialog(QDir(folder), nullptr);
        dialog.loadConfig();
        return dialog.wordFontFamily();
    });
    readers.insert(QStringLiteral("game 6 configurator"), [](TestDeepXml *, const QString &folder) {
        vq::Game6Dialog dialog(QDir(folder), nullptr);
        dialog.loadConfig();
        QStringList texts;
        for (int i = 0; i < dialog.levelList().size(); ++i)
            texts << dialog.levelXml(i).trimmed();
        return accountOf(texts);
    });
    readers.insert(QStringLiteral("game 9 configurator"), [](TestDeepXml *, const QString &folder) {
        // It reads its file when it is made.
        vq::Game9Dialog dialog(QDir(folder), nullptr);
        return QStringLiteral("%1..%2")
            .arg(dialog.findChild<QSpinBox *>(QStringLiteral("sbMin"))->value())
            .arg(dialog.findChild<QSpinBox *>(QStringLiteral("sbMax"))->value());
    });
    readers.insert(QStringLiteral("game 10 configurator"), [](TestDeepXml *, const QString &folder) {
        vq::Game10Dialog dialog(QDir(folder), nullptr);
        dialog.loadConfig();
        QStringList words;
        for (const vq::Game10DialogLevel *level : dialog.levelList())
            for (int i = 0; i < level->words->count(); ++i)
                words << level->words->item(i)->text();
        return accountOf(words);
    });
    readers.insert(QStringLiteral("template 2 file"), [](TestDeepXml *, const QString &folder) {
        QFile file(folder + QStringLiteral("/tmpl2_sample.xml"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("unreadable");
        int mode = 0;
        bool confirm = false;
        bool hasPlaces = false;
        QString text, workspaceImage, headerText, taskText, exerciseImage, fontSize;
        vq::Tmpl2PlaceList places;
        QColor workspaceColor, headerColor, taskColor, exerciseColor;
        QFont headerFont, taskFont;
        const QString error = vq::Tmpl2Dialog::parseConfig(
            file.readAll(), mode, confirm, text, places, workspaceImage, workspaceColor, headerFont, headerColor,
            headerText, taskFont, taskColor, taskText, exerciseImage, exerciseColor, fontSize, hasPlaces);
        return error.isEmpty() ? accountOf({headerText, taskText}) : error;
    });
    readers.insert(QStringLiteral("template 10 configurator"), [](TestDeepXml *, const QString &folder) {
        vq::Tmpl10Dialog dialog(QDir(folder), QStringLiteral("tmpl10.html"), nullptr);
        return accountOf({dialog.ui->hdrText->text(), dialog.ui->todoText->text()});
    });
    readers.insert(QStringLiteral("template 11 file"), [](TestDeepXml *, const QString &folder) {
        vq::Tmpl11Settings settings;
        QList<vq::Tmpl11QuestionData *> questions;
        QList<vq::Tmpl11Category> categories;
        const bool read = vq::tmpl11ReadConfig(folder + QStringLiteral("/tmpl11_sample.xml"), settings, questions,
                                               categories);
        const int count = questions.size();
        qDeleteAll(questions);
        return read ? accountOf({settings.hdrText, settings.todoText, QStringLiteral("%1 questions").arg(count)})
                    : QStringLiteral("refused");
    });
    readers.insert(QStringLiteral("template 12 file"), [](TestDeepXml *, const QString &folder) {
        vq::Tmpl12Settings settings;
        QList<vq::Tmpl12WordRec *> words;
        const bool read = vq::tmpl12ReadConfig(folder + QStringLiteral("/tmpl12_sample.xml"), settings, words);
        const int count = words.size();
        qDeleteAll(words);
        return read ? accountOf({settings.hdrText, settings.todoText, QStringLiteral("%1 words").arg(count)})
                    : QStringLiteral("refused");
    });
    return readers;
}

void TestDeepXml::readers_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    QTest::newRow("game 4, deep") << "game 4 on a page" << "game4_config.xml" << deepGame() << ""
                                  << QStringList{gameFailure};
    QTest::newRow("game 4") << "game 4 on a page" << "game4_config.xml"
                            << QByteArray("<game font=\"Arial\"><source>první řádek\ndruhý řádek</source></game>")
                            << "první řádek|druhý řádek" << none;
    QTest::newRow("game 5, deep") << "game 5 on a page" << "game5_config.xml" << deepGame() << ""
                                  << QStringList{gameFailure};
    QTest::newRow("game 5") << "game 5 on a page" << "game5_config.xml"
                            << QByteArray("<game type=\"select\"><choices>"
                                          "<choice type=\"text\" text=\"první\"><item src=\"a\" correct=\"true\"/>"
                                          "</choice><choice type=\"text\" text=\"druhá\">"
                                          "<item src=\"b\" correct=\"true\"/></choice></choices></game>")
                            << "první; druhá" << none;
    QTest::newRow("game 2, deep") << "game 2 on a page" << "game2_config.xml" << deepGame() << "0 targets; "
                                  << QStringList{gameFailure};
    QTest::newRow("game 2") << "game 2 on a page" << "game2_config.xml"
                            << QByteArray("<game><header>Najdi</header><items><item snap_mark=\"1\" value=\"a\"/>"
                                          "</items></game>")
                            << "0 targets; Najdi" << none;
    QTest::newRow("game 3, deep") << "game 3 on a page" << "game3_config.xml" << deepGame() << "0 questions"
                                  << QStringList{gameFailure};
    QTest::newRow("game 3") << "game 3 on a page" << "game3_config.xml"
                            << QByteArray("<game lanes=\"3\"><questions><question src=\"a\"><answer src=\"b\"/>"
                                          "</question></questions></game>")
                            << "1 questions" << none;
    QTest::newRow("game 6, deep") << "game 6 on a page" << "game6_config.xml" << deepGame() << "0 levels"
                                  << QStringList{gameFailure};
    QTest::newRow("game 6") << "game 6 on a page" << "game6_config.xml"
                            << QByteArray("<game type=\"select\"><text>Pes <option code=\"byl;byl|bil\">byl</option> "
                                          "doma.</text><text>Druhá <option code=\"a;a|b\">a</option></text></game>")
                            << "2 levels" << none;
    QTest::newRow("game 7, deep") << "game 7 on a page" << "game7_config.xml" << deepGame() << "0 levels"
                                  << QStringList{gameFailure};
    const QByteArray game7 = "<game version=\"4\"><level><item src=\"ko\" correct=\"true\"/>"
                             "<item src=\"ka\" correct=\"true\"/></level>"
                             "<level><item src=\"pes\" correct=\"true\"/></level></game>";
    QTest::newRow("game 7") << "game 7 on a page" << "game7_config.xml" << game7 << "2 levels" << none;
    QTest::newRow("game 11, deep") << "game 11 on a page" << "game11_config.xml" << deepGame() << "0 levels"
                                   << QStringList{gameFailure};
    QTest::newRow("game 11") << "game 11 on a page" << "game11_config.xml"
                             << QByteArray("<game version=\"1\"><level width=\"1\" height=\"1\"><item src=\"a\"/>"
                                           "</level><level width=\"1\" height=\"1\"/></game>")
                             << "2 levels" << none;
    QTest::newRow("game 7 file, deep") << "game 7 file" << "game7_config.xml" << deepGame() << "refused" << none;
    QTest::newRow("game 7 file") << "game 7 file" << "game7_config.xml" << game7 << "ko, ka; pes" << none;
    // The limit: 256 levels are read, one more is refused.
    QTest::newRow("game 7 file, 256 deep") << "game 7 file" << "game7_config.xml" << nested("", "game", 256, "")
                                           << "" << none;
    QTest::newRow("game 7 file, 257 deep") << "game 7 file" << "game7_config.xml" << nested("", "game", 257, "")
                                           << "refused" << none;
    QTest::newRow("game 1, deep") << "game 1 configurator" << "game1_config.xml" << deepGame() << ""
                                  << QStringList{gameFailure};
    QTest::newRow("game 1") << "game 1 configurator" << "game1_config.xml"
                            << QByteArray("<game version=\"2\"><choice_list>"
                                          "<item type=\"text\" src=\"kočka\"/><item type=\"text\" src=\"pes\"/>"
                                          "</choice_list></game>")
                            << "kočka; pes" << none;
    QTest::newRow("game 3 configurator, deep") << "game 3 configurator" << "game3_config.xml" << deepGame() << ""
                                               << QStringList{gameFailure};
    QTest::newRow("game 3 configurator")
        << "game 3 configurator" << "game3_config.xml"
        << QByteArray("<game><questions><question src=\"Kolik?\"/><question src=\"Kde?\"/></questions></game>")
        << "Kolik?; Kde?" << none;
    QTest::newRow("game 4 configurator, deep") << "game 4 configurator" << "game4_config.xml" << deepGame()
                                               << "Times New Roman" << QStringList{gameFailure};
    QTest::newRow("game 4 configurator") << "game 4 configurator" << "game4_config.xml"
                                         << QByteArray("<game font=\"Arial\"><source>a</source></game>") << "Arial"
                                         << none;
    QTest::newRow("game 6 configurator, deep") << "game 6 configurator" << "game6_config.xml" << deepGame()
                                               << "" << QStringList{gameFailure};
    QTest::newRow("game 6 configurator") << "game 6 configurator" << "game6_config.xml"
                                         << QByteArray("<game><text>Pes</text><text>kočka</text></game>")
                                         << "Pes; kočka" << none;
    QTest::newRow("game 9 configurator, deep") << "game 9 configurator" << "game9_config.xml" << deepGame()
                                               << "0..10" << QStringList{gameFailure};
    QTest::newRow("game 9 configurator") << "game 9 configurator" << "game9_config.xml"
                                         << QByteArray("<game start=\"3\" end=\"7\"/>") << "3..7" << none;
    QTest::newRow("game 10 configurator, deep") << "game 10 configurator" << "game10_config.xml" << deepGame()
                                                << "" << QStringList{gameFailure};
    QTest::newRow("game 10 configurator") << "game 10 configurator" << "game10_config.xml"
                                          << QByteArray("<game><level><item src=\"pes\"/><item src=\"les\"/>"
                                                        "</level></game>")
                                          << "pes; les" << none;
    QTest::newRow("template 2, deep") << "template 2 file" << "tmpl2_sample.xml" << deepTemplate()
                                      << templateFailure << none;
    QTest::newRow("template 2") << "template 2 file" << "tmpl2_sample.xml"
                                << QByteArray(exerciseHead)
                                       + "<exercise><font size=\"3\"/><question>Jedna</question></exercise>"
                                         "</workspace></template>"
                                << "Nadpis; Úkol" << none;
    QTest::newRow("template 10, deep") << "template 10 configurator" << "tmpl10_sample.xml" << deepTemplate()
                                       << "; " << QStringList{templateFailure};
    QTest::newRow("template 10") << "template 10 configurator" << "tmpl10_sample.xml"
                                 << QByteArray(exerciseHead) + "</workspace></template>"
                                 << "Nadpis; Úkol" << none;
    QTest::newRow("template 11, deep") << "template 11 file" << "tmpl11_sample.xml" << deepTemplate() << "refused"
                                       << QStringList{templateFailure};
    QTest::newRow("template 11") << "template 11 file" << "tmpl11_sample.xml"
                                 << QByteArray(exerciseHead)
                                        + "<question_area count=\"1\"><question value=\"1\">Kolik?"
                                          "<answer type=\"ok\">8</answer><answer type=\"err\">6</answer>"
                                          "</question></question_area><timer show=\"on\"/><counter show=\"on\"/>"
                                          "<evaluation score_evaluation=\"on\"/></workspace></template>"
                                 << "Nadpis; Úkol; 1 questions" << none;
    QTest::newRow("template 12, deep") << "template 12 file" << "tmpl12_sample.xml" << deepTemplate() << "refused"
                                       << QStringList{templateFailure};
    QTest::newRow("template 12") << "template 12 file" << "tmpl12_sample.xml"
                                 << QByteArray(exerciseHead)
                                        + "<crossword hlp_time=\"2\"><word char=\"2\">AB</word></crossword>"
                                          "<counter><event type=\"ok\"><sound src=\"o.mp3\"/></event>"
                                          "<event type=\"bad\"><sound src=\"e.mp3\"/></event></counter>"
                                          "</workspace></template>"
                                 << "Nadpis; Úkol; 1 words" << none;
}

void TestDeepXml::readers()
{
    QFETCH(QString, reader);
    QFETCH(QString, file);
    QFETCH(QByteArray, document);
    QFETCH(QString, account);
    QFETCH(QStringList, messages);

    const Reader read = readerTable().value(reader);
    QVERIFY2(read, qPrintable(reader));
    // Each row its own exercise folder inside the title.
    const QString rowFolder = QString::fromLatin1(QTest::currentDataTag())
                                  .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
    const QString path = dir->writeFile(QStringLiteral("swf/user_swf/%1/%2").arg(rowFolder, file), document);
    QVERIFY(!path.isEmpty());
    const QString folder = QFileInfo(path).absolutePath();
    vqtest::ModalAnswerer answers;
    const QString readAccount = read(this, folder);
    QStringList shown;
    for (const vqtest::ModalAnswerer::Shown &box : answers.shown())
        shown << box.text;
    QCOMPARE(shown, messages);
    QCOMPARE(readAccount, account);
}

QTEST_MAIN(TestDeepXml)
#include "tst_deepxml.moc"
