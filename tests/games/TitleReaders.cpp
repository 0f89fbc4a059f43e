/*
 * Keeps a table of ways to read a game or template file, through the program's own items, dialogs
 * and readers. An entry holds the file name, the kind of document, and the account and messages
 * expected when the file is refused. Its read function loads that file from a folder and returns
 * the account, a short text of what arrived, such as a count or the header. titleReaders() fills
 * the table through four helpers. The functions at the end make XML to feed in, nested to a chosen
 * depth or split into a head and a tail.
 */
#include "TitleReaders.h"

#include "games/game1/Game1Dialog.h"
#include "games/game1/Game1ItemW.h"
#include "games/game10/Game10Dialog.h"
#include "games/game10/Game10DialogLevel.h"
#include "games/game10/Game10ItemW.h"
#include "games/game11/Game11Dialog.h"
#include "games/game11/Game11ItemW.h"
#include "games/game2/Game2Dialog.h"
#include "games/game3/Game3Dialog.h"
#include "games/game3/Game3ItemW.h"
#include "games/game4/Game4Dialog.h"
#include "games/game4/Game4ItemW.h"
#include "games/game5/Game5ItemW.h"
#include "games/game6/Game6Dialog.h"
#include "games/game6/Game6ItemW.h"
#include "games/game7/Game7Config.h"
#include "games/game7/Game7ItemW.h"
#include "games/game8/Game8Dialog.h"
#include "games/game8/Game8ItemW.h"
#include "games/game9/Game9Dialog.h"
#include "items/games/Game10Item.h"
#include "items/games/Game11Item.h"
#include "items/games/Game1Item.h"
#include "items/games/Game2Item.h"
#include "items/games/Game3Item.h"
#include "items/games/Game4Item.h"
#include "items/games/Game5Item.h"
#include "items/games/Game6Item.h"
#include "items/games/Game7Item.h"
#include "items/games/Game8Item.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl11/Tmpl11ConfigReader.h"
#include "templates/tmpl12/Tmpl12ConfigReader.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
#include "templates/tmpl14/Tmpl14ConfigReader.h"
#include "templates/tmpl15/Tmpl15Dialog.h"
#include "templates/tmpl17/Tmpl17Dialog.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl20/Tmpl20Dialog.h"
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl22/Tmpl22DialogGrid.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>

namespace vqtest {

// The read failure of the games and of template 12 may break after "načí"
// (a soft hyphen); the other templates write it whole.
const QString hyphenedFailure = QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.");
// Both strings are built during static initialisation, whose order between source files C++ leaves
// open. A call of titleReaders() from another file's static initialiser could find them empty.
const QString plainFailure = QStringLiteral("Konfiguraci se nepodařilo načíst.");

// Leaves template and workspace open, so whoever uses it has to add the exercise and both closing
// tags. Its header is complete, unlike that of templateBefore.
const char exerciseHead[] = "<template><workspace background=\"\" color=\"#ffffff\">"
                            "<header size=\"20\" font=\"F\" color=\"#111111\">Nadpis</header>"
                            "<todo size=\"10\" font=\"T\" color=\"#222222\">Úkol</todo>";

namespace {

// Stops inside the open header element, where templateAfter goes on. What is put between the two
// becomes header content, and the result is a complete template with the task text T.
const char templateBefore[] = "<template><workspace background=\"\" color=\"#ffffff\">"
                              "<header size=\"20\" font=\"F\" color=\"#111111\">";
const char templateAfter[] = "</header><todo size=\"10\" font=\"T\" color=\"#222222\">T</todo></workspace></template>";

QString accountOf(const QStringList &parts)
{
    // Empty parts keep their separators: two empty texts give "; ", while an empty list gives an
    // empty string. The refused accounts below rely on this, for instance "; ; 0 pictures" for two
    // empty texts and a count.
    return parts.join(QLatin1String("; "));
}

// The text of the dialog's line edit of that name.
QString lineText(const QWidget &dialog, const char *name)
{
    // findChild() looks through the whole widget tree. A name that isn't found comes back as text,
    // such as "no hdrText", so a renamed field shows up as a wrong account and not as a crash.
    const auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(name));
    return edit ? edit->text() : QStringLiteral("no %1").arg(QLatin1String(name));
}

// The game row of the file, built on the page scene as the page shows it;
// deleting the item takes it off the page.
QGraphicsItem *placeGame(const ReaderPlace &place, const QString &folder, const QString &file)
{
    vq::FileItem row;
    row.type = QStringLiteral("game");
    // The row names its file relative to the title's folder: with the title in /t and the game in
    // /t/g, the source is g/game1_config.xml.
    row.src = QDir(place.titleFolder).relativeFilePath(folder + QLatin1Char('/') + file);
    row.left = 10;
    row.top = 20;
    row.width = 600;
    row.height = 400;
    row.layer = 111;
    row.visible = true;
    const int id = place.title->insertItem(row, place.title->activePageId());
    // An id of zero or less is taken as a failed insert. The null passes through shownGame() and
    // ends as the account "no item".
    if (id <= 0)
        return nullptr;
    // The item is made from the row fetched by its new id, not from the local one, so it is built
    // from what the title file gives back.
    return place.title->createSceneItem(place.scene, vq::VarnelFile::getItem(id));
}

// Gives the caller ownership of the placed item, typed as the class it expects. The item lives as
// long as the returned pointer, so a read function has to take its account before that pointer
// goes out of scope.
template <class Item>
std::unique_ptr<Item> shownGame(const ReaderPlace &place, const QString &folder, const QString &file)
{
    QGraphicsItem *item = placeGame(place, folder, file);
    // dynamic_cast gives null for a null item and for one of another class. In the second case the
    // item would stay on the page with nobody to own it here, so it is deleted; deleting null does
    // nothing.
    Item *game = dynamic_cast<Item *>(item);
    if (!game)
        delete item;
    return std::unique_ptr<Item>(game);
}

using Read = std::function<QString(const ReaderPlace &, const QString &folder)>;

// Enters one reader under its name. QMap::insert() replaces an entry with the same key, so the
// names have to differ, while file names may repeat, as they do for the two readers of
// game7_config.xml. readsItsFile isn't set here and keeps its default.
void addGame(QMap<QString, TitleReader> &readers, const QString &name, const QString &file,
             const QString &refusedAccount, const QStringList &refusedMessages, const Read &read)
{
    TitleReader reader;
    reader.file = file;
    reader.document = ReaderDocument::Game;
    reader.refusedAccount = refusedAccount;
    reader.refusedMessages = refusedMessages;
    reader.read = read;
    readers.insert(name, reader);
}

// Enters the reader like a game, then changes the kind of document. The kind decides what
// deepDocument() and the head and tail functions produce, so a template reader entered as a game
// would be given a file with the wrong root element.
void addTemplate(QMap<QString, TitleReader> &readers, const QString &name, const QString &file,
                 const QString &refusedAccount, const QStringList &refusedMessages, const Read &read)
{
    addGame(readers, name, file, refusedAccount, refusedMessages, read);
    readers[name].document = ReaderDocument::Template;
}

// The games as a page shows them, and the plain reader of game 7. The page readers place the game
// through shownGame() and ask the item or its running widget. After a refused file the item is
// expected to be there but empty, so the account is a zero count or an empty text and not "no
// item".
void addGamePages(QMap<QString, TitleReader> &readers)
{
    const QStringList failed{hyphenedFailure};
    addGame(readers, QStringLiteral("game 1 on a page"), QStringLiteral("game1_config.xml"),
            QStringLiteral("0 choices"), failed, [](const ReaderPlace &place, const QString &folder) {
                const auto item = shownGame<vq::Game1Item>(place, folder, QStringLiteral("game1_config.xml"));
                return item ? QStringLiteral("%1 choices").arg(item->runtimeWidget()->choiceList().size())
                            : QStringLiteral("no item");
            });
    addGame(readers, QStringLiteral("game 2 on a page"), QStringLiteral("game2_config.xml"),
            QStringLiteral("0 targets; "), failed, [](const ReaderPlace &place, const QString &folder) {
                const auto item = shownGame<vq::Game2Item>(place, folder, QStringLiteral("game2_config.xml"));
                if (!item)
                    return QStringLiteral("no item");
                // Game 2 is told to load here, while the other page games are asked as soon as
                // they are placed. A refused file leaves an empty pool and an empty header, hence
                // "0 targets; ".
                item->loadConfig();
                return QStringLiteral("%1 targets; %2").arg(item->pool().size()).arg(item->headerText());
            });
    addGame(readers, QStringLiteral("game 3 on a page"), QStringLiteral("game3_config.xml"),
            QStringLiteral("0 questions"), failed, [](const ReaderPlace &place, const QString &folder) {
                const auto item = shownGame<vq::Game3Item>(place, folder, QStringLiteral("game3_config.xml"));
                return item ? QStringLiteral("%1 questions").arg(item->runtimeWidget()->questionList().size())
                            : QStringLiteral("no item");
            });
    addGame(readers, QStringLiteral("game 4 on a page"), QStringLiteral("game4_config.xml"), QString(), failed,
            [](const ReaderPlace &place, const QString &folder) {
                const auto item = shownGame<vq::Game4Item>(place, folder, QStringLiteral("game4_config.xml"));
                // A refused file leaves no lines, and joining none gives the empty account, which
                // stays distinct from "no item".
                return item ? item->runtimeWidget()->textLines().join(QLatin1Char('|')) : QStringLiteral("no item");
            });
    addGame(readers, QStringLiteral("game 5 on a page"), QStringLiteral("game5_config.xml"), QString(), failed,
            [](const ReaderPlace &place, const QString &folder) {
                const auto item = shownGame<vq::Game5Item>(place, folder, QStringLiteral("game5_config.xml"));
                if (!item)
                    return QStringLiteral("no item");
                // Reports the texts of the choices and not their number, so the refused account is
                // empty here where game 1 has "0 choices".
                QStringList texts;
                for (const vq::Game5Choice &choice : item->runtimeWidget()->choiceList())
                    texts << choice.text;
                return accountOf(texts);
            });
    addGame(readers, QStringLiteral("game 6 on a page"), QStringLiteral("game6_config.xml"), QStringLiteral("0 levels"),
            failed, [](const ReaderPlace &place, const QString &folder) {
                const auto item = shownGame<vq::Game6Item>(place, folder, QStringLiteral("game6_config.xml"));
                return item ? QStringLiteral("%1 levels").arg(item->runtimeWidget()->levelCount())
                            : QStringLiteral("no item");
            });
    addGame(readers, QStringLiteral("game 7 on a page"), QStringLiteral("game7_config.xml"), QStringLiteral("0 levels"),
            failed, [](const ReaderPlace &place, const QString &folder) {
                const auto item = shownGame<vq::Game7Item>(place, folder, QStringLiteral("game7_config.xml"));
                return item ? QStringLiteral("%1 levels").arg(item->runtimeWidget()->levelCount())
                            : QStringLiteral("no item");
            });
    addGame(readers, QStringLiteral("game 8 on a page"), QStringLiteral("game8_config.xml"), QStringLiteral("0 levels"),
            failed, [](const ReaderPlace &place, const QString &folder) {
                const auto item = shownGame<vq::Game8Item>(place, folder, QStringLiteral("game8_config.xml"));
                return item ? QStringLiteral("%1 levels").arg(item->runtimeWidget()->levelList().size())
                            : QStringLiteral("no item");
            });
    addGame(readers, QStringLiteral("game 10 on a page"), QStringLiteral("game10_config.xml"),
            QStringLiteral("0 letters"), failed, [](const ReaderPlace &place, const QString &folder) {
                const auto item = shownGame<vq::Game10Item>(place, folder, QStringLiteral("game10_config.xml"));
                return item ? QStringLiteral("%1 letters").arg(item->runtimeWidget()->letters().size())
                            : QStringLiteral("no item");
            });
    addGame(readers, QStringLiteral("game 11 on a page"), QStringLiteral("game11_config.xml"),
            QStringLiteral("0 levels"), failed, [](const ReaderPlace &place, const QString &folder) {
                const auto item = shownGame<vq::Game11Item>(place, folder, QStringLiteral("game11_config.xml"));
                return item ? QStringLiteral("%1 levels").arg(item->runtimeWidget()->levelList().size())
                            : QStringLiteral("no item");
            });
    // Reads the same file as game 7 on a page, but through the config class alone, so the place
    // isn't used. Refusal comes back as the return value, and no message is expected.
    addGame(readers, QStringLiteral("game 7 file"), QStringLiteral("game7_config.xml"), QStringLiteral("refused"), {},
            [](const ReaderPlace &, const QString &folder) {
                vq::Game7Config config;
                if (!config.read(folder + QStringLiteral("/game7_config.xml")))
                    return QStringLiteral("refused");
                QStringList answers;
                for (const vq::Game7ConfigLevel &level : config.levels)
                    answers << level.answer;
                return accountOf(answers);
            });
}

// Each dialog is made over the folder without a parent and lives on the stack until its account is
// taken. Except for game 9, loadConfig() is called directly, so the dialogs needn't be shown.
void addGameConfigurators(QMap<QString, TitleReader> &readers)
{
    const QStringList failed{hyphenedFailure};
    addGame(readers, QStringLiteral("game 1 configurator"), QStringLiteral("game1_config.xml"), QString(), failed,
            [](const ReaderPlace &, const QString &folder) {
                vq::Game1Dialog dialog(QDir(folder), nullptr);
                dialog.loadConfig();
                QStringList texts;
                for (const vq::Game1Choice &choice : dialog.choiceList())
                    texts << choice.text;
                return accountOf(texts);
            });
    addGame(readers, QStringLiteral("game 2 configurator"), QStringLiteral("game2_config.xml"), QString(), failed,
            [](const ReaderPlace &, const QString &folder) {
                vq::Game2Dialog dialog(QDir(folder), nullptr);
                dialog.loadConfig();
                // A refused file leaves this field empty; a field that isn't found would give "no
                // header" instead.
                return lineText(dialog, "header");
            });
    addGame(readers, QStringLiteral("game 3 configurator"), QStringLiteral("game3_config.xml"), QString(), failed,
            [](const ReaderPlace &, const QString &folder) {
                vq::Game3Dialog dialog(QDir(folder), nullptr);
                dialog.loadConfig();
                QStringList texts;
                for (const vq::Game3Question &question : dialog.questionList())
                    texts << question.text;
                return accountOf(texts);
            });
    // Times New Roman is the family the dialog holds after a refused file. A file meant to show a
    // successful read has to name another one, or the two outcomes look alike.
    addGame(readers, QStringLiteral("game 4 configurator"), QStringLiteral("game4_config.xml"),
            QStringLiteral("Times New Roman"), failed, [](const ReaderPlace &, const QString &folder) {
                vq::Game4Dialog dialog(QDir(folder), nullptr);
                dialog.loadConfig();
                return dialog.wordFontFamily();
            });
    addGame(readers, QStringLiteral("game 6 configurator"), QStringLiteral("game6_config.xml"), QString(), failed,
            [](const ReaderPlace &, const QString &folder) {
                vq::Game6Dialog dialog(QDir(folder), nullptr);
                dialog.loadConfig();
                QStringList texts;
                // levelXml() takes the index of a level, so the loop counts instead of going over
                // the list. Trimming takes the blanks round each level's text out of the account.
                for (int i = 0; i < dialog.levelList().size(); ++i)
                    texts << dialog.levelXml(i).trimmed();
                return accountOf(texts);
            });
    addGame(readers, QStringLiteral("game 8 configurator"), QStringLiteral("game8_config.xml"), QStringLiteral("0 levels"),
            failed, [](const ReaderPlace &, const QString &folder) {
                vq::Game8Dialog dialog(QDir(folder), nullptr);
                dialog.loadConfig();
                return QStringLiteral("%1 levels").arg(dialog.levelList().size());
            });
    // 0..10 is the range the spin boxes hold after a refused file, so a good file has to carry
    // another range to prove that it was read.
    addGame(readers, QStringLiteral("game 9 configurator"), QStringLiteral("game9_config.xml"), QStringLiteral("0..10"),
            failed, [](const ReaderPlace &, const QString &folder) {
                // It reads its file when it is made.
                vq::Game9Dialog dialog(QDir(folder), nullptr);
                return QStringLiteral("%1..%2")
                    .arg(dialog.findChild<QSpinBox *>(QStringLiteral("sbMin"))->value())
                    .arg(dialog.findChild<QSpinBox *>(QStringLiteral("sbMax"))->value());
            });
    addGame(readers, QStringLiteral("game 10 configurator"), QStringLiteral("game10_config.xml"), QString(), failed,
            [](const ReaderPlace &, const QString &folder) {
                vq::Game10Dialog dialog(QDir(folder), nullptr);
                dialog.loadConfig();
                // The words of all levels go into one flat list, so the account shows their order
                // but not where a level ends.
                QStringList words;
                for (const vq::Game10DialogLevel *level : dialog.levelList())
                    for (int i = 0; i < level->words->count(); ++i)
                        words << level->words->item(i)->text();
                return accountOf(words);
            });
    addGame(readers, QStringLiteral("game 11 configurator"), QStringLiteral("game11_config.xml"),
            QStringLiteral("0 levels"), failed, [](const ReaderPlace &, const QString &folder) {
                vq::Game11Dialog dialog(QDir(folder), nullptr);
                dialog.loadConfig();
                return QStringLiteral("%1 levels").arg(dialog.levelWidgets().size());
            });
}

// The exercises whose file is markup in their header: their configurators
// and readers.
void addHeaderTemplates(QMap<QString, TitleReader> &readers)
{
    // parseConfig() hands its error back as text, and that text becomes the account. That is why
    // plainFailure stands as the refused account here and the list of messages is empty.
    addTemplate(readers, QStringLiteral("template 2 file"), QStringLiteral("tmpl2_sample.xml"), plainFailure, {},
                [](const ReaderPlace &, const QString &folder) {
                    QFile file(folder + QStringLiteral("/tmpl2_sample.xml"));
                    // Kept apart from a refusal: "unreadable" means that the file couldn't be
                    // opened, before any parsing.
                    if (!file.open(QIODevice::ReadOnly))
                        return QStringLiteral("unreadable");
                    // parseConfig() takes the whole set of results at once; the account uses
                    // headerText and taskText and drops the others.
                    int mode = 0;
                    bool confirm = false;
                    bool hasPlaces = false;
                    QString text, workspaceImage, headerText, taskText, exerciseImage, fontSize;
                    vq::Tmpl2PlaceList places;
                    QColor workspaceColor, headerColor, taskColor, exerciseColor;
                    QFont headerFont, taskFont;
                    const QString error = vq::Tmpl2Dialog::parseConfig(
                        file.readAll(), mode, confirm, text, places, workspaceImage, workspaceColor, headerFont,
                        headerColor, headerText, taskFont, taskColor, taskText, exerciseImage, exerciseColor,
                        fontSize, hasPlaces);
                    return error.isEmpty() ? accountOf({headerText, taskText}) : error;
                });
    // The read function opens the file itself and passes the bytes on, instead of leaving that to
    // the reader. The line has to follow addTemplate(), as inserting the entry afterwards would
    // put the default back.
    readers[QStringLiteral("template 2 file")].readsItsFile = false;
    // No load call is needed: the fields are asked as soon as the dialog is made. After a refused
    // file both are empty, which gives "; ".
    addTemplate(readers, QStringLiteral("template 2 configurator"), QStringLiteral("tmpl2_sample.xml"),
                QStringLiteral("; "), {plainFailure}, [](const ReaderPlace &, const QString &folder) {
                    vq::Tmpl2Dialog dialog(QDir(folder), QStringLiteral("tmpl2.html"), nullptr);
                    return accountOf({lineText(dialog, "hdrText"), lineText(dialog, "todoText")});
                });
    // The fields are reached through the form and not by name, so a renamed one stops the build
    // here instead of changing the account.
    addTemplate(readers, QStringLiteral("template 10 configurator"), QStringLiteral("tmpl10_sample.xml"),
                QStringLiteral("; "), {plainFailure}, [](const ReaderPlace &, const QString &folder) {
                    vq::Tmpl10Dialog dialog(QDir(folder), QStringLiteral("tmpl10.html"), nullptr);
                    return accountOf({dialog.ui->hdrText->text(), dialog.ui->todoText->text()});
                });
    addTemplate(readers, QStringLiteral("template 11 file"), QStringLiteral("tmpl11_sample.xml"),
                QStringLiteral("refused"), {plainFailure}, [](const ReaderPlace &, const QString &folder) {
                    vq::Tmpl11Settings settings;
                    QList<vq::Tmpl11QuestionData *> questions;
                    QList<vq::Tmpl11Category> categories;
                    const bool read = vq::tmpl11ReadConfig(folder + QStringLiteral("/tmpl11_sample.xml"), settings,
                                                           questions, categories);
                    // The list holds raw pointers that are freed here whether or not the read
                    // succeeded, in case a refused file had filled in some questions. After that
                    // the account needs just their number.
                    const int count = questions.size();
                    qDeleteAll(questions);
                    return read ? accountOf({settings.hdrText, settings.todoText,
                                             QStringLiteral("%1 questions").arg(count)})
                                : QStringLiteral("refused");
                });
    addTemplate(readers, QStringLiteral("template 12 file"), QStringLiteral("tmpl12_sample.xml"),
                QStringLiteral("refused"), {hyphenedFailure}, [](const ReaderPlace &, const QString &folder) {
                    vq::Tmpl12Settings settings;
                    QList<vq::Tmpl12WordRec *> words;
                    const bool read = vq::tmpl12ReadConfig(folder + QStringLiteral("/tmpl12_sample.xml"), settings, words);
                    // The word records are owned like the questions of template 11: counted, then
                    // freed on both outcomes.
                    const int count = words.size();
                    qDeleteAll(words);
                    return read ? accountOf({settings.hdrText, settings.todoText, QStringLiteral("%1 words").arg(count)})
                                : QStringLiteral("refused");
                });
    addTemplate(readers, QStringLiteral("template 13 configurator"), QStringLiteral("tmpl13_sample.xml"),
                QStringLiteral("; ; 0 pictures"), {hyphenedFailure}, [](const ReaderPlace &, const QString &folder) {
                    // It reads its file when it is made.
                    vq::Tmpl13Dialog dialog(QDir(folder), QStringLiteral("tmpl13.html"), nullptr);
                    const auto *pictures = dialog.findChild<QListWidget *>(QStringLiteral("listWidgetImages"));
                    // -1 marks a list widget that wasn't found, a number no real count can have; a
                    // refused file gives 0 pictures.
                    return accountOf({lineText(dialog, "hdrText"), lineText(dialog, "taskText"),
                                      QStringLiteral("%1 pictures").arg(pictures ? pictures->count() : -1)});
                });
    // {folder} stands literally in the message, because the folder is known when the read function
    // runs and not when the table is built. Whoever compares the messages has to put the path in.
    addTemplate(readers, QStringLiteral("template 14 file"), QStringLiteral("tmpl14_sample.xml"),
                QStringLiteral("refused"), {QStringLiteral("Konfiguraci \"{folder}/tmpl14_sample.xml\" se nepodařilo načíst.")},
                [](const ReaderPlace &, const QString &folder) {
                    vq::Tmpl14Settings settings;
                    QList<vq::Tmpl14QuestionRec *> questions;
                    const bool read = vq::tmpl14ReadConfig(folder + QStringLiteral("/tmpl14_sample.xml"), settings,
                                                           questions);
                    const int count = questions.size();
                    qDeleteAll(questions);
                    return read ? accountOf({settings.hdrText, settings.todoText,
                                             QStringLiteral("%1 questions").arg(count)})
                                : QStringLiteral("refused");
                });
    // One field is reported, so the account has no separator and a refused file gives an empty
    // text.
    addTemplate(readers, QStringLiteral("template 15 configurator"), QStringLiteral("tmpl15_sample.xml"),
                QString(), {plainFailure}, [](const ReaderPlace &, const QString &folder) {
                    // It reads its file when it is first shown.
                    vq::Tmpl15Dialog dialog(QDir(folder), QStringLiteral("tmpl15.html"), nullptr);
                    dialog.show();
                    return lineText(dialog, "todoText");
                });
    addTemplate(readers, QStringLiteral("template 17 configurator"), QStringLiteral("tmpl17_sample.xml"),
                QStringLiteral("; "), {plainFailure}, [](const ReaderPlace &, const QString &folder) {
                    vq::Tmpl17Dialog dialog(QDir(folder), QStringLiteral("tmpl17.html"), nullptr);
                    // Shown before the fields are asked, as for template 15. show() doesn't wait
                    // for the user, so the account is taken straight after it.
                    dialog.show();
                    return accountOf({lineText(dialog, "hdrText"), lineText(dialog, "todoText")});
                });
    addTemplate(readers, QStringLiteral("template 19 configurator"), QStringLiteral("tmpl19_sample.xml"),
                QStringLiteral("; "), {plainFailure}, [](const ReaderPlace &, const QString &folder) {
                    vq::Tmpl19Dialog dialog(QDir(folder), QStringLiteral("tmpl19.html"), nullptr);
                    return accountOf({lineText(dialog, "hdrText"), lineText(dialog, "todoText")});
                });
}

// The configurators of templates 20 to 23, whose files are games.
void addGameTemplates(QMap<QString, TitleReader> &readers)
{
    // These readers are entered with addGame() in spite of their names, so the documents made for
    // them have game as the root element and the failure text is the one with the soft hyphen.
    const QStringList failed{hyphenedFailure};
    addGame(readers, QStringLiteral("template 20 configurator"), QStringLiteral("tmpl20_sample.xml"),
            QStringLiteral("; "), failed, [](const ReaderPlace &, const QString &folder) {
                // Templates 20 to 23 read their file when they are first shown.
                vq::Tmpl20Dialog dialog(QDir(folder), QStringLiteral("tmpl20.html"), nullptr);
                dialog.show();
                return accountOf({lineText(dialog, "header"), lineText(dialog, "todo")});
            });
    addGame(readers, QStringLiteral("template 21 configurator"), QStringLiteral("tmpl21_config.xml"),
            QStringLiteral("0 examples; "), failed, [](const ReaderPlace &, const QString &folder) {
                vq::Tmpl21Dialog dialog(QDir(folder), QStringLiteral("tmpl21.html"), nullptr);
                dialog.show();
                const auto *examples = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
                // -1 marks a missing table. A refused file leaves no rows and an empty image
                // field, hence "0 examples; ".
                return accountOf({QStringLiteral("%1 examples").arg(examples ? examples->rowCount() : -1),
                                  lineText(dialog, "leFinalImage")});
            });
    // 5 columns is what the grid has after a refused file, so a file meant to show a successful
    // read needs another number.
    addGame(readers, QStringLiteral("template 22 configurator"), QStringLiteral("tmpl22_config.xml"),
            QStringLiteral("5 columns"), failed, [](const ReaderPlace &, const QString &folder) {
                vq::Tmpl22Dialog dialog(QDir(folder), QStringLiteral("tmpl22.html"), nullptr);
                dialog.show();
                const auto *grid = dialog.findChild<vq::Tmpl22DialogGrid *>(QStringLiteral("gameArea"));
                return QStringLiteral("%1 columns").arg(grid ? grid->columnCount() : -1);
            });
    // A file it could not read is kept aside before OK writes over it.
    addGame(readers, QStringLiteral("template 23 configurator"), QStringLiteral("tmpl23_config.xml"),
            QStringLiteral("at least 4"),
            {hyphenedFailure, QStringLiteral("Soubor tmpl23_config.xml se podařilo načíst jen zčásti: dialog ukazuje jen "
                                         "to, co v něm stálo před chybou. Před prvním uložením se původní soubor "
                                         "uschová vedle nového jako tmpl23_config.xml.bak.")},
            [](const ReaderPlace &, const QString &folder) {
                // A refused file is expected to bring two messages, the failure and then the
                // notice about the .bak copy. The read function doesn't confirm the dialog, so it
                // doesn't get as far as the save that the notice speaks of.
                vq::Tmpl23Dialog dialog(QDir(folder), QStringLiteral("tmpl23.html"), nullptr);
                dialog.show();
                // 4 is the value the spin box holds after a refused file, and -1 would mean that
                // the box wasn't found.
                const auto *least = dialog.findChild<QSpinBox *>(QStringLiteral("sbMinAnswers"));
                return QStringLiteral("at least %1").arg(least ? least->value() : -1);
            });
}

} // namespace

// Puts depth copies of the tag round a single x: tag b with depth 2 gives two opening b tags, x
// and two closing ones between before and after. The tag has to be a bare name, since it is used
// for the closing tags too. A depth of zero or less leaves just the x, because repeated() then
// returns an empty array.
QByteArray nestedXml(const QByteArray &before, const QByteArray &tag, int depth, const QByteArray &after)
{
    return before + QByteArray("<" + tag + ">").repeated(depth) + "x" + QByteArray("</" + tag + ">").repeated(depth)
           + after;
}

// Makes a document whose nesting can be driven as deep as a test wants, in the form that the
// reader's kind of file has. In a template the b elements sit in the header, below template,
// workspace and header, so the whole depth is three more than asked.
QByteArray deepDocument(ReaderDocument document, int depth)
{
    if (document == ReaderDocument::Template)
        return nestedXml(templateBefore, "b", depth, templateAfter);
    // The game elements are nested in one another and the outermost is the root, so the whole
    // depth is the number asked for. It has to be at least 1, as zero would leave a bare x without
    // a root element.
    return nestedXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "game", depth, "\n");
}

// With a text and textDocumentTail() of the same kind behind it, this makes a complete document.
// The text lands in the header of a template or directly in the root of a game, and it has to be
// escaped by the caller.
QByteArray textDocumentHead(ReaderDocument document)
{
    return document == ReaderDocument::Template ? QByteArray(templateBefore)
                                                : QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game>");
}

// Closes what textDocumentHead() left open; a head and a tail of different kinds don't fit
// together.
QByteArray textDocumentTail(ReaderDocument document)
{
    return document == ReaderDocument::Template ? QByteArray(templateAfter) : QByteArray("</game>\n");
}

// Builds a new map on each call. QMap keeps its keys sorted as text, so a walk through it meets
// "game 10 configurator" before "game 2 configurator", whatever the order of the four calls. The
// read functions capture nothing, so a copied entry can be used after the map is gone.
QMap<QString, TitleReader> titleReaders()
{
    QMap<QString, TitleReader> readers;
    addGamePages(readers);
    addGameConfigurators(readers);
    addHeaderTemplates(readers);
    addGameTemplates(readers);
    return readers;
}

} // namespace vqtest
