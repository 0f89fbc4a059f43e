// Inserting exercises made from templates and games: the exercise folder,
// the player unpacked into it, the configurator, the game item and the
// clean-up after a cancelled insertion.
#include "mainwindow/MainWindow.h"

#include "app/PrefStore.h"
#include "games/game1/Game1Dialog.h"
#include "games/game10/Game10Dialog.h"
#include "games/game11/Game11Dialog.h"
#include "games/game2/Game2Dialog.h"
#include "games/game3/Game3Dialog.h"
#include "games/game4/Game4Dialog.h"
#include "games/game5/Game5Dialog.h"
#include "games/game6/Game6Dialog.h"
#include "games/game7/Game7Dialog.h"
#include "games/game8/Game8Dialog.h"
#include "games/game9/Game9Dialog.h"
#include "scene/FreeHandScene.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl10/Tmpl10Wizard.h"
#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl11/Tmpl11Wizard.h"
#include "templates/tmpl12/Tmpl12Dialog.h"
#include "templates/tmpl12/Tmpl12Wizard.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
#include "templates/tmpl13/Tmpl13Wizard.h"
#include "templates/tmpl14/Tmpl14Dialog.h"
#include "templates/tmpl14/Tmpl14Wizard.h"
#include "templates/tmpl15/Tmpl15Dialog.h"
#include "templates/tmpl15/Tmpl15Wizard.h"
#include "templates/tmpl17/Tmpl17Dialog.h"
#include "templates/tmpl17/Tmpl17Wizard.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl19/Tmpl19Wizard.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl2/Tmpl2Wizard.h"
#include "templates/tmpl20/Tmpl20Dialog.h"
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl7/Tmpl7Wizard.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "titledb/FileItem.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/ResourceZip.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QPointF>
#include <QRect>
#include <QStringList>

#include <climits>

namespace vq {

namespace {

// It ends in a slash because the sound names are appended to it directly.
const char exercisesGame8SoundPrefix[] = ":/games/game8/resources/audio/game8/";
// Shared by copyGame8Sounds and removeExerciseConfig, so a sound added here is both copied on
// insertion and named for removal after a cancel.
const char *const exercisesGame8Sounds[] = {"page_flip.mp3", "right.mp3", "wrong.mp3"};

// What an insertion made in and above its exercise folder, so that a
// cancelled insertion takes back exactly that and nothing else: the folders
// that did not exist (the exercise folder first, then its parents upwards)
// and the entries the folder already held (none for a new folder).
struct ExercisesMade
{
    // Deepest folder first: rmdir takes only empty folders, so a child has to go before its
    // parent.
    QStringList createdFolders;
    // Filled only when createdFolders is empty, that is when the exercise folder was there
    // already.
    QStringList entriesBefore;
};

// One record for each exercise folder, keyed by exercisesFolderKey. A record lives from
// exercisesMakeFolder until either exercisesForget (the insertion succeeded) or
// exercisesRemoveMade (it did not) drops it.
QHash<QString, ExercisesMade> &exercisesMadeRecords()
{
    static QHash<QString, ExercisesMade> records;
    return records;
}

// Hidden and system entries count too, since a single one left behind would make the final rmdir
// fail. Leaving out "." and ".." matters in exercisesRemoveMade, which deletes each listed name
// that was not there before and would otherwise climb into the parent folder.
const QDir::Filters exercisesAllEntries =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

// Brings different spellings of a folder to one key, so that "/t/swf/x/" and "/t/swf/./x" both
// find the record stored under "/t/swf/x".
QString exercisesFolderKey(const QDir &folder)
{
    return QDir::cleanPath(folder.absolutePath());
}

// Makes the exercise folder with its parents only inside the title's
// folder and never through a link, and records what it made for
// exercisesRemoveMade. False after the author was told why (a link on the
// way named); nothing was made then.
bool exercisesMakeFolder(const QDir &folder)
{
    const QString key = exercisesFolderKey(folder);
    // A record left from an earlier insertion into the same folder must not survive a failure
    // below, or a later clean-up would act on outdated lists.
    exercisesMadeRecords().remove(key);
    const FolderMaking making = makeFolderInside(MainWindow::docFolderPath(MainWindow::homeMode != 0), key);
    if (!making.ok()) {
        warnFolderNotMade(making);
        return false;
    }
    ExercisesMade made;
    // Copied back to front to get the order exercisesRemoveMade needs: with "swf" at index 0 and
    // "swf/x" at index 1, "swf/x" is stored first and "swf" last.
    for (int i = making.made.size() - 1; i >= 0; --i)
        made.createdFolders.append(making.made.at(i));
    // The snapshot has to be taken here, before the caller unpacks or copies anything, because
    // whatever is missing from it later counts as made by the insertion.
    if (made.createdFolders.isEmpty())
        made.entriesBefore = QDir(key).entryList(exercisesAllEntries);
    exercisesMadeRecords().insert(key, made);
    return true;
}

// Called once the item is in the title. From then on the folder's content belongs to the exercise,
// and no record may remain that could have it deleted.
void exercisesForget(const QDir &folder)
{
    exercisesMadeRecords().remove(exercisesFolderKey(folder));
}

// Takes back what the insertion into the folder made. Without a record of
// it only the named files go, and the folder when that left it empty.
void exercisesRemoveMade(const QDir &folder, const QStringList &namedFiles)
{
    const QString key = exercisesFolderKey(folder);
    QHash<QString, ExercisesMade> &records = exercisesMadeRecords();
    const auto found = records.constFind(key);
    if (found == records.constEnd()) {
        // Without a snapshot there is no telling which other entries are new, so nothing beyond
        // the given names is touched.
        for (const QString &name : namedFiles) {
            const QString path = key + QLatin1Char('/') + name;
            if (QFileInfo(path).isFile())
                removeFile(path);
        }
        // rmdir refuses a folder that still holds something, so foreign files keep the folder
        // alive; the result needs no check.
        QDir().rmdir(key);
        return;
    }
    // Copied out first, because removing the record invalidates the iterator and the value it
    // points to.
    const ExercisesMade made = found.value();
    records.remove(key);
    const QDir dir(key);
    const QStringList entries = dir.entryList(exercisesAllEntries);
    for (const QString &name : entries) {
        // The comparison goes by name. If the folder held "a.png" before and now lists "a.png",
        // "js" and "tmpl2.html", only the last two are removed.
        if (made.entriesBefore.contains(name))
            continue;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        // isDir follows links, so a link to a folder would pass that test alone. The second test
        // sends it to removeFile, which keeps the recursive delete out of the folder the link
        // points to.
        if (info.isDir() && !info.isSymLink())
            removeDirRecursive(path);
        else
            removeFile(path);
    }
    // Only folders this insertion created, and only while they are empty.
    for (const QString &created : made.createdFolders) {
        // Once one folder stays, its parent is not empty either, so going further up would achieve
        // nothing.
        if (!QDir().rmdir(created))
            break;
    }
}

// The folder of a new exercise below the open title's "swf" folder: its
// absolute path and its path relative to the title folder. False when no
// title is open or no usable name was given. It is made only inside the
// title's folder and never through a link (exercisesMakeFolder): a "swf"
// that is a link pointing elsewhere would take the exercise out of the
// title.
bool exercisesNewFolder(QString &folderPath, QString &relativePath)
{
    // With true returned, callers rely on an open title with a connection; exercisesGameBox, for
    // one, uses openTitle without a test of its own.
    if (!openTitle || !openTitle->hasConnection())
        return false;
    const QString titleFolder = MainWindow::docFolderPath(MainWindow::homeMode != 0);
    const QString name = VarnelFile::newExerciseFolder(titleFolder);
    // Nothing has been created on disk at this point, so the callers can return without any
    // clean-up.
    if (name.isEmpty())
        return false;
    // Always written with forward slashes. This relative form, with the file name added, becomes
    // the item's path, while the absolute one serves only the work on disk.
    relativePath = QStringLiteral("swf") + QLatin1Char('/') + name;
    // The two parts are joined without a separator, so the title folder has to bring its own
    // trailing slash: "/t/" and "swf/x" give "/t/swf/x".
    folderPath = QDir::cleanPath(titleFolder + relativePath);
    return true;
}

// A new game's box: two thirds of the active page in each direction, centred
// on the view's centre and kept on the page.
QRect exercisesGameBox(const QPointF &centre)
{
    // At least 1, so that the box never gets an empty size and the upper bounds given to qBound
    // below never fall under 0.
    const int pageWidth = qMax(openTitle->activePageWidth(), 1);
    const int pageHeight = qMax(openTitle->activePageHeight(), 1);
    const int width = qMax(pageWidth * 2 / 3, 1);
    const int height = qMax(pageHeight * 2 / 3, 1);
    // On a 1280 x 800 page the box is 853 x 533. A view centre of (640, 400) puts it at 640 - 426
    // = 214 and 400 - 266 = 134. A centre of (100, 100) would give -326 and -166, which become 0;
    // one of (1200, 700) would give 774 and 434, which are cut to 427 and 267, so the box ends at
    // the page edge.
    const int left = qBound(0, int(centre.x()) - width / 2, pageWidth - width);
    const int top = qBound(0, int(centre.y()) - height / 2, pageHeight - height);
    return QRect(left, top, width, height);
}

using ExercisesDialogMaker = QDialog *(*)(const QDir &, const QString &, QWidget *);

// Gives the constructors of unrelated dialog classes one common signature, so that
// exercisesInsertTemplate can take them as plain function pointers. The caller owns the returned
// dialog.
template <class T>
QDialog *exercisesMake(const QDir &folder, const QString &pageFile, QWidget *parent)
{
    return new T(folder, pageFile, parent);
}

// Tmpl11Dialog takes a fourth argument and so does not fit exercisesMake; this and
// exercisesMakeTmpl24 differ only in the flag they pass.
QDialog *exercisesMakeTmpl11(const QDir &folder, const QString &pageFile, QWidget *parent)
{
    return new Tmpl11Dialog(folder, pageFile, parent, false);
}

QDialog *exercisesMakeTmpl24(const QDir &folder, const QString &pageFile, QWidget *parent)
{
    return new Tmpl11Dialog(folder, pageFile, parent, true);
}

// Runs a template insertion from start to end: choose a folder, make it and unpack the player,
// build the dialog, insert the item. Each way out after the folder was made must end in either
// exercisesForget or removeExerciseHtml, otherwise a record or a half-made folder stays behind. A
// null wizard means the template has only a configurator.
void exercisesInsertTemplate(MainWindow *window, const QString &baseName,
                             ExercisesDialogMaker configurator, ExercisesDialogMaker wizard,
                             bool keepAspectRatio)
{
    QString folderPath;
    QString relativePath;
    if (!exercisesNewFolder(folderPath, relativePath))
        return;
    const QDir folder(folderPath);
    // False means the folder could not be made, so there is nothing to take back.
    if (!window->prepareExerciseFolder(folder, baseName))
        return;
    const QString pageFile = baseName + QStringLiteral(".html");
    // The pointer is tested before the preference, so a template without a wizard gets its
    // configurator whatever the author prefers. The dialog is built only now because it is handed
    // a folder that must exist.
    std::unique_ptr<QDialog> dialog((wizard && prefs.newExerciseByWizard()) ? wizard(folder, pageFile, window)
                                                                            : configurator(folder, pageFile, window));
    const QString pagePath = relativePath + QLatin1Char('/') + pageFile;
    // Ownership of the dialog goes along with the call, so it must not be used afterwards.
    if (window->insertExerciseItem(pagePath, std::move(dialog), keepAspectRatio))
        exercisesForget(folder);
    else
        window->removeExerciseHtml(folder, baseName);
}

// The counterpart of exercisesInsertTemplate for games. It is a template over the dialog class
// because the dialog lives on the stack and takes only a folder and a parent; insertGameItem
// borrows it and must not delete it.
template <class T>
void exercisesInsertGame(MainWindow *window, const QString &baseName)
{
    QString folderPath;
    QString relativePath;
    if (!exercisesNewFolder(folderPath, relativePath))
        return;
    const QDir folder(folderPath);
    // Called for each game, not just game8, since this is also the step that makes the folder.
    if (!window->copyGame8Sounds(folder, baseName))
        return;
    T dialog(folder, window);
    // The file name matters beyond this function: insertGameItem recognises game2 by it, and
    // removeExerciseConfig builds the same name again for the clean-up.
    const QString configPath = relativePath + QLatin1Char('/') + baseName + QStringLiteral("_config.xml");
    if (window->insertGameItem(configPath, &dialog))
        exercisesForget(folder);
    else
        window->removeExerciseConfig(folder, baseName);
}

} // namespace

// Returns 0 when there is nothing to unpack (a swf page, an empty base name or no archive for it),
// otherwise the code from unpackArchive, of which prepareExerciseFolder accepts 1 as success. The
// page itself need not exist; only its path is used.
int MainWindow::unpackHtml5Exercise(QString pagePath)
{
    // Outside Windows QFileInfo takes a backslash for an ordinary character, and the whole path
    // would then count as the file name. The parameter is a copy, so the caller's string stays as
    // it was.
    pagePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo page(pagePath);
    if (page.suffix().toLower() == QLatin1String("swf"))
        return 0;
    const QString fileName = page.fileName();
    // Cuts at the first dot, not the last: "tmpl2.html" and "tmpl2.x.html" both give "tmpl2", and
    // ".html" gives an empty base, which ends in 0 below.
    const int dot = fileName.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString archive = html5ExcZipPath(base);
    // Tested before the removal below, so a page without an archive leaves the folder untouched.
    if (base.isEmpty() || !QFile::exists(archive))
        return 0;
    // Earlier versions left their copy of the archive beside the page.
    removeFile(page.path() + QLatin1Char('/') + base + QStringLiteral(".zip"));
    // Entries are confined to the folder: names that would leave it are
    // never written.
    return unpackArchive(archive, page.path());
}

// False only when the folder could not be made. A failed unpacking is shown with its code and the
// insertion goes on to the dialog.
bool MainWindow::prepareExerciseFolder(const QDir &folder, const QString &baseName)
{
    if (!exercisesMakeFolder(folder))
        return false;
    const QString page = folder.absoluteFilePath(baseName + QStringLiteral(".html"));
    const int code = unpackHtml5Exercise(page);
    if (code != 1) {
        critical(dialogParent(), tr("Chyba"),
                 tr("Cvičení \"%1\" se nepodařilo inicializovat, kód %2.")
                     .arg(QDir::toNativeSeparators(page), QString::number(code)),
                 QMessageBox::Ok);
    }
    return true;
}

// The page name counts only when no record exists for the folder; with a record, everything the
// insertion added is removed.
void MainWindow::removeExerciseHtml(const QDir &folder, const QString &baseName)
{
    exercisesRemoveMade(folder, {baseName + QStringLiteral(".html")});
}

// Makes the folder for any game and adds the sounds for game8 alone. False only when the folder
// could not be made.
bool MainWindow::copyGame8Sounds(const QDir &folder, const QString &baseName)
{
    if (!exercisesMakeFolder(folder))
        return false;
    if (baseName == QLatin1String("game8")) {
        const QString path = folder.absolutePath() + QLatin1Char('/');
        for (const char *sound : exercisesGame8Sounds) {
            // Files copied out of Qt resources arrive read-only, so write permission is added for
            // the owner. This happens only after a successful copy, which leaves the permissions
            // of an existing file alone.
            const QString target = path + QLatin1String(sound);
            // A failed copy is not reported; an existing file is kept.
            if (QFile::copy(QLatin1String(exercisesGame8SoundPrefix) + QLatin1String(sound), target))
                QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                  | QFile::ReadOther);
        }
    }
    return true;
}

// Names the files copyGame8Sounds may have placed as well as the configuration, for the case that
// the folder has no record.
void MainWindow::removeExerciseConfig(const QDir &folder, const QString &baseName)
{
    QStringList named{baseName + QStringLiteral("_config.xml")};
    if (baseName == QLatin1String("game8")) {
        for (const char *sound : exercisesGame8Sounds)
            named.append(QLatin1String(sound));
    }
    exercisesRemoveMade(folder, named);
}

// Runs the configurator and, once accepted, stores a game item on the active page and shows it in
// the scene. False on a cancel, without an open title or when the row was not stored; the caller
// then clears the exercise folder.
bool MainWindow::insertGameItem(const QString &configPath, QDialog *configurator)
{
    // 1 is QDialog::Accepted.
    if (!configurator || runDialog(configurator) != 1)
        return false;
    // Tested after the dialog has returned, because everything below uses openTitle directly.
    if (!openTitle || !openTitle->hasConnection())
        return false;
    // "game2_config.xml" has exactly 16 characters, so the folder part in front does not matter. A
    // name like "game12_config.xml" would be cut to "ame12_config.xml" and not match.
    const bool game2 = configPath.right(16) == QLatin1String("game2_config.xml");
    // game2 gets a fixed 32 x 32 box in the page's top left corner and, further down, stays
    // unlocked; the other games get the large centred box and are locked.
    const QRect box = game2 ? QRect(0, 0, 32, 32) : exercisesGameBox(viewCenterScenePos());
    // Above everything the page holds already, so that it is seen and
    // played; smaller than the page, whose background stays around it.
    int layer = newItemLayer;
    // Starts from newItemLayer and only ever rises: with newItemLayer at 5 and items on layers 3
    // and 9 the result is 9.
    for (const FileItem &item : VarnelFile::readItems(-1, openTitle->activePageId()))
        layer = qMax(layer, item.layer);
    FileItem row(-1, -1, QStringLiteral("game"), box.left(), box.top(), box.width(), box.height(), configPath,
                 layer, QString(), QString(), QString(), QString(), 1, homeMode != 0, QString(), 0, false, false, 0, 0,
                 QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.penStyle = 1;
    row.setLocked(!game2);
    // Ids start at 1, so anything lower means that the row was not stored.
    const int id = openTitle->insertItem(row, -1);
    if (id < 1)
        return false;
    // The id exists only after the insertion. It, the page and the creator must be set before the
    // copy for the scene is taken, or the shown item would not match its stored row.
    row.setId(id);
    row.pgId = openTitle->activePageId();
    row.setCreatedBy(userOrEmpty(currentUserLogin()));
    // Without a scene the item is still stored in the title, so the insertion counts as
    // successful.
    if (FreeHandScene *scene = pageScene()) {
        FileItem copy(row);
        openTitle->createItem(scene, copy);
    }
    return true;
}

// --- the template actions

void MainWindow::on_actionInsTmpl8Cfg_triggered()
{
    // The base name selects the archive, names the page inside the folder and is used again for
    // the clean-up, so it must agree with the archive's name.
    exercisesInsertTemplate(this, QStringLiteral("tmpl8"), exercisesMake<Tmpl8Dialog>,
                            exercisesMake<Tmpl8Wizard>, false);
}

void MainWindow::on_actionInsTmpl2Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl2"), exercisesMake<Tmpl2Dialog>,
                            exercisesMake<Tmpl2Wizard>, false);
}

void MainWindow::on_actionInsTmpl7Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl7"), exercisesMake<Tmpl7Dialog>,
                            exercisesMake<Tmpl7Wizard>, false);
}

void MainWindow::on_actionInsTmpl10Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl10"), exercisesMake<Tmpl10Dialog>,
                            exercisesMake<Tmpl10Wizard>, false);
}

void MainWindow::on_actionInsTmpl11Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl11"), exercisesMakeTmpl11,
                            exercisesMake<Tmpl11Wizard>, false);
}

// Shares both dialog classes with tmpl11. The base name leads to a different archive and page, and
// the configurator gets the flag set to true.
void MainWindow::on_actionInsTmpl24Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl24"), exercisesMakeTmpl24,
                            exercisesMake<Tmpl11Wizard>, false);
}

void MainWindow::on_actionInsTmpl12Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl12"), exercisesMake<Tmpl12Dialog>,
                            exercisesMake<Tmpl12Wizard>, false);
}

void MainWindow::on_actionInsTmpl13Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl13"), exercisesMake<Tmpl13Dialog>,
                            exercisesMake<Tmpl13Wizard>, false);
}

void MainWindow::on_actionInsTmpl14Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl14"), exercisesMake<Tmpl14Dialog>,
                            exercisesMake<Tmpl14Wizard>, false);
}

void MainWindow::on_actionInsTmpl15Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl15"), exercisesMake<Tmpl15Dialog>,
                            exercisesMake<Tmpl15Wizard>, false);
}

void MainWindow::on_actionInsTmpl17Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl17"), exercisesMake<Tmpl17Dialog>,
                            exercisesMake<Tmpl17Wizard>, false);
}

void MainWindow::on_actionInsTmpl19Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl19"), exercisesMake<Tmpl19Dialog>,
                            exercisesMake<Tmpl19Wizard>, false);
}

void MainWindow::on_actionInsTmpl20Cfg_triggered()
{
    // No wizard here, so the wizard preference has no effect; the item is asked to keep its aspect
    // ratio.
    exercisesInsertTemplate(this, QStringLiteral("tmpl20"), exercisesMake<Tmpl20Dialog>, nullptr,
                            true);
}

void MainWindow::on_actionInsTmpl21Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl21"), exercisesMake<Tmpl21Dialog>, nullptr,
                            true);
}

void MainWindow::on_actionInsTmpl22Cfg_triggered()
{
    // Like tmpl20 without a wizard, but the aspect ratio is left free.
    exercisesInsertTemplate(this, QStringLiteral("tmpl22"), exercisesMake<Tmpl22Dialog>, nullptr,
                            false);
}

void MainWindow::on_actionInsTmpl23Cfg_triggered()
{
    exercisesInsertTemplate(this, QStringLiteral("tmpl23"), exercisesMake<Tmpl23Dialog>, nullptr,
                            false);
}

// --- the game actions

void MainWindow::on_actionInsGame1Cfg_triggered()
{
    exercisesInsertGame<Game1Dialog>(this, QStringLiteral("game1"));
}

void MainWindow::on_actionInsGame2Cfg_triggered()
{
    // insertGameItem depends on this exact name for the small, unlocked box.
    exercisesInsertGame<Game2Dialog>(this, QStringLiteral("game2"));
}

void MainWindow::on_actionInsGame3Cfg_triggered()
{
    exercisesInsertGame<Game3Dialog>(this, QStringLiteral("game3"));
}

void MainWindow::on_actionInsGame4Cfg_triggered()
{
    exercisesInsertGame<Game4Dialog>(this, QStringLiteral("game4"));
}

void MainWindow::on_actionInsGame5Cfg_triggered()
{
    exercisesInsertGame<Game5Dialog>(this, QStringLiteral("game5"));
}

void MainWindow::on_actionInsGame6Cfg_triggered()
{
    exercisesInsertGame<Game6Dialog>(this, QStringLiteral("game6"));
}

void MainWindow::on_actionInsGame7Cfg_triggered()
{
    exercisesInsertGame<Game7Dialog>(this, QStringLiteral("game7"));
}

void MainWindow::on_actionInsGame8Cfg_triggered()
{
    // This exact name is what makes copyGame8Sounds and removeExerciseConfig handle the sound
    // files.
    exercisesInsertGame<Game8Dialog>(this, QStringLiteral("game8"));
}

void MainWindow::on_actionInsGame9Cfg_triggered()
{
    exercisesInsertGame<Game9Dialog>(this, QStringLiteral("game9"));
}

void MainWindow::on_actionInsGame10Cfg_triggered()
{
    exercisesInsertGame<Game10Dialog>(this, QStringLiteral("game10"));
}

void MainWindow::on_actionInsGame11Cfg_triggered()
{
    exercisesInsertGame<Game11Dialog>(this, QStringLiteral("game11"));
}

} // namespace vq
