/*
 * Shows a link's icon and keeps its target, name and picture the same in the dialog, the item and
 * the open title. Whether the target is an exercise page decides much of the flow: the icon set,
 * the extra menu entry, the locked source field and the copying of files into the home folder.
 * editRecord() does most of the work: it fills the dialog, writes the texts that differ to the
 * title, updates the item and saves the geometry last. The icon tables are shared by all links and
 * filled on first use.
 */
#include "items/LinkItem.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "items/WebItem.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/Folders.h"
#include "util/ItemIcons.h"
#include "util/PathConfinement.h"
#include "util/TextFunctions.h"
#include "util/TitleLimits.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QMenu>

#include <memory>

namespace vq {

QPixmap *LinkItem::otherUserIcon[2] = {};
QPixmap *LinkItem::currentUserIcon[2] = {};
QPixmap *LinkItem::noOwnerIcon[2] = {};

LinkItem::LinkItem(QGraphicsView *view_, const FileItem &row, bool askBeforeOpen_,
                   bool editable_, int webFileMissing_)
    : GraphicsFilePixmapItem(view_, row, nullptr), askBeforeOpen(askBeforeOpen_),
      editable(editable_), webFileMissing(webFileMissing_)
{
    queueRendering();
    updateToolTip();
}

LinkItem::~LinkItem() = default;

bool LinkItem::isExerciseLink(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.startsWith(QLatin1String("swf/")))
        return false;
    // Only the file name is tested, and at least one character must stand between "tmpl" and
    // ".html": "swf/a/tmpl_1.html" matches, "swf/a/tmpl.html" and "swf/tmpl_1/index.html" do not.
    // Being static, the pattern is compiled once.
    static const QRegularExpression exercisePage(QStringLiteral("\\Atmpl.+[.]html\\z"));
    return exercisePage.match(p.mid(p.lastIndexOf(QLatin1Char('/')) + 1)).hasMatch();
}

void LinkItem::initIcons()
{
    const char *pictures[2] = {":/general/resources/images/weblink_gray.png",
                               ":/general/resources/images/exc.png"};
    for (int set = 0; set < 2; ++set) {
        // Allocates on every call, so ownerPixmap() checks noOwnerIcon[0] before calling.
        otherUserIcon[set] = new QPixmap;
        currentUserIcon[set] = new QPixmap;
        noOwnerIcon[set] = new QPixmap;
        makeTintedIcons(QString::fromLatin1(pictures[set]), otherUserIcon[set], currentUserIcon[set],
                        noOwnerIcon[set]);
    }
}

QPixmap LinkItem::plainIcon(bool exercise)
{
    return exercise ? *iconExercise() : QPixmap(QStringLiteral(":/general/resources/images/weblink_gray.png"));
}

QPixmap LinkItem::ownerPixmap() const
{
    if (!noOwnerIcon[0])
        initIcons();
    // Decided anew on each call, so the icon follows a target that became an exercise or stopped
    // being one.
    const int set = isExercise() ? 1 : 0;
    return ownerIcon(createdBy, otherUserIcon[set], currentUserIcon[set], noOwnerIcon[set],
                     plainIcon(set == 1));
}

void LinkItem::addMenuEntries()
{
    // addAction() appends each time, so a second call would show the entries twice.
    if (menuEntriesAdded)
        return;
    if (isExercise())
        contextMenu()->addAction(tr("Upravit cvičení"), this, &LinkItem::editExc);
    if (editable)
        addPropertiesEntry();
    menuEntriesAdded = true;
}

void LinkItem::editExc()
{
    // editExercise() reads only the id and the src, so the other fields keep their defaults.
    FileItem row;
    row.id = id;
    row.src = src;
    editExercise(row, this);
}

void LinkItem::editExercise(const FileItem &row, LinkItem *item)
{
    // Checked again because the target may have changed since the menu entry was added.
    if (!isExerciseLink(row.src)) {
        prompts::warning(prompts::dialogParent(), tr("Není cvičení"), tr("Tato položka přestala být cvičením."),
                            QMessageBox::Ok);
        return;
    }
    // The original title's files and a copy mirrored from the server's cache
    // stay as they are; an exercise inserted into the home copy has its
    // files there and is configured like any other.
    const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(row.src);
    const bool original = titlecontext::homeMode != 0 && !spot.inHome;
    const QString cache = MainWindow::docCacheFolder();
    // An empty cache path has to be ruled out first, since a QDir made from an empty string means
    // the current directory.
    const bool mirrored = spot.found() && !cache.isEmpty() && isInsideDir(spot.path, QDir(cache));
    if (original || mirrored) {
        prompts::warning(prompts::dialogParent(), tr("Nelze editovat"), tr("Kopii nelze editovat."),
                            QMessageBox::Ok);
        return;
    }
    WebItem::editExerciseById(row.id, item, spot.inHome ? 1 : 0);
}

void LinkItem::updateToolTip()
{
    // For "Map#Old town" the tip shows "Map"; a name without "#" is shown whole.
    const int hash = name.indexOf(QLatin1Char('#'));
    setToolTip(plainToolTip(hash >= 0 ? name.left(hash) : name));
}

void LinkItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void LinkItem::applyProp(const FileItem &row, bool save)
{
    // applyGeometry() takes a row it may change, so it gets a copy and the caller's row stays as
    // it is.
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void LinkItem::applyGeometry(FileItem &row, LinkItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

QString LinkItem::askSource(QWidget *parent, const QString &current)
{
    bool ok = false;
    const QString text = prompts::getText(parent, QObject::tr("Zdroj"), QObject::tr("Zdroj:"), QLineEdit::Normal,
                                             current, &ok);
    // Cancelling and confirming an empty field give the same result, and edit() treats both as no
    // change.
    return ok ? text : QString();
}

void LinkItem::edit()
{
    // Normalized before the comparison, so the new text is compared in the form in which it would
    // be stored.
    const QString target = normalizeTarget(askSource(prompts::dialogParent(), src));
    if (!target.isEmpty() && target != src)
        setSrc(target);
}

void LinkItem::setSrc(const QString &text)
{
    src = text;
    // The title is told the item's home flag along with the id, so home has to be right before
    // this call.
    if (openTitle)
        openTitle->setItemSrc(id, home, src);
    updateToolTip();
}

bool LinkItem::copyExerciseHome(const QString &src, QString &newSrc)
{
    const QString homeFolder = titlecontext::docFolderPath(true);
    const QString folder = VarnelFile::newExerciseFolder(homeFolder);
    QString relative = src;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString page = resolveInside(titlecontext::docFolderPath(false), relative);
    const QString target = resolveInside(homeFolder, QStringLiteral("swf/") + folder);
    QString error;
    // The paths are tested before the copy starts, so an empty one means that nothing is written.
    // The page's whole folder is copied, not just the page.
    if (folder.isEmpty() || page.isEmpty() || target.isEmpty()
        || !copyDirRecursive(QFileInfo(page).absolutePath(), target, error)) {
        // The link keeps pointing at the exercise that is there.
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             tr("Cvičení nelze zkopírovat: %1").arg(error.isEmpty() ? relative : error),
                             QMessageBox::Ok);
        return false;
    }
    // With a new folder "n1", "swf/ex3/tmpl_a.html" becomes "swf/n1/tmpl_a.html". On failure
    // newSrc is left untouched.
    newSrc = QStringLiteral("swf/") + folder + QLatin1Char('/') + QFileInfo(page).fileName();
    return true;
}

bool LinkItem::editRecord(FileItem &row, LinkItem *item)
{
    // inHome tells which folder holds the link's file. For a row outside the home copy, a file
    // missing on the web is taken to be in the home folder.
    bool inHome = row.home && NetUtils::isHomeRowFileInHome(row.src);
    if (!row.home) {
        QString probe = row.src;
        if (item) {
            // -1 means not tested yet; the answer, 1 for missing or 0 for present, is kept in the
            // item so that the next edit need not ask again.
            if (item->webFileMissing == -1)
                item->webFileMissing = NetUtils::isWebFileMissing(probe, row.createdBy) ? 1 : 0;
            inHome = item->webFileMissing != 0;
        } else {
            inHome = NetUtils::isWebFileMissing(probe, row.createdBy);
        }
    }
    auto dialog = std::make_unique<ItemProp>(row.id, QString(), nullptr, QString());
    showGeometry(*dialog, row);
    dialog->setSrcVisible(true);
    dialog->setSelSrcVisible(false);
    QString folder;
    const bool exercise = isExerciseLink(row.src);
    if (exercise) {
        folder = QFileInfo(titlecontext::docFolderPath(inHome) + row.src).absolutePath();
        // An exercise's target cannot be typed over here, since it has to stay a path to an
        // exercise page.
        dialog->disableSrc();
    }
    dialog->setSrc(row.src, 0, folder);
    const int hash = row.name.indexOf(QLatin1Char('#'));
    dialog->setNameVisible(true);
    // The split is at the first "#", so "Map#See a#b" gives the name "Map" and the description
    // "See a#b".
    dialog->setName(hash >= 0 ? row.name.left(hash) : row.name);
    dialog->setDescVisible(true);
    dialog->setDesc(hash >= 0 ? row.name.mid(hash + 1) : QString());
    dialog->setPrevImg(row.home, row.prevImg, row.createdBy);
    dialog->enableHeight();

    const int result = item ? item->execDialog(dialog.get()) : prompts::runDialog(dialog.get());
    // 1 is QDialog::Accepted. Up to here neither the row nor the title has been changed.
    if (result != 1)
        return false;
    takeGeometry(*dialog, row);
    row.refPoint = dialog->refPoint();
    QString newSrc = normalizeTarget(dialog->src());
    bool home = row.home;
    QString relative;
    QString full;
    const int r = dialog->prevImg(&relative, &full);
    // home can differ from row.home only after this branch, where r is not 0, so the assignment
    // under r != 0 below catches every change.
    if (r < 0 && titlecontext::homeMode != 0 && !row.home) {
        home = true;
        if (newSrc == row.src && exercise && !inHome) {
            QString copied;
            // The copied path makes newSrc differ from row.src, and that is what gets it stored
            // further down. If the copy fails, the target stays the same.
            if (copyExerciseHome(row.src, copied))
                newSrc = copied;
        }
    }
    // The "#" is added even when the description is empty, so a stored "Map" becomes "Map#" after
    // an accepted dialog; the tip still shows "Map".
    const QString newName = dialog->name() + QLatin1Char('#') + dialog->desc();
    if (r != 0) {
        row.home = home;
        row.prevImg = relative;
        if (openTitle)
            openTitle->setItemPrevImg(row.id, home, relative);
    }
    if (newSrc != row.src) {
        row.src = newSrc;
        // Uses the new home flag, not the one the row had when the dialog opened.
        if (openTitle)
            openTitle->setItemSrc(row.id, home, newSrc);
    }
    if (newName != row.name) {
        row.name = newName;
        if (openTitle)
            openTitle->setItemName(row.id, newName);
    }
    if (item) {
        if (r != 0) {
            item->home = home;
            item->FileItem::prevImg = relative;
            // No file path means the standard link picture; a chosen picture is read with a limit
            // on its number of pixels.
            item->setItemPixmap(full.isEmpty() ? QPixmap(QStringLiteral(":/general/resources/images/weblink_gray.png"))
                                               : QPixmap::fromImage(readLimitedImage(full, maxPicturePixels())));
        }
        item->src = row.src;
        item->name = row.name;
    }
    // takeGeometry() changed only the row; this call saves the geometry and applies it to the
    // item, if there is one.
    applyGeometry(row, item, true);
    return true;
}

void LinkItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq

#include "moc_LinkItem.cpp"
