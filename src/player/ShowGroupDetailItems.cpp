// The display copies of page items that the group detail window (and every
// other view that shows page items by id without their behaviour) builds.

#include "player/ShowGroupDetail.h"

#include "items/AlbumItem.h"
#include "items/ArcItem.h"
#include "items/AudioItem.h"
#include "items/EllipseItem.h"
#include "items/ExtAppItem.h"
#include "items/FlashItem.h"
#include "items/GraphicsItemExtension.h"
#include "items/ImageItem.h"
#include "items/JumpItem.h"
#include "items/LineItem.h"
#include "items/LinkItem.h"
#include "items/MathMLItem.h"
#include "items/NoteItem.h"
#include "items/OCRItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "items/RectItem.h"
#include "items/SVGItem.h"
#include "items/ScriptItem.h"
#include "items/SingleChoiceItem.h"
#include "items/SvgTextItem.h"
#include "items/TextFieldItem.h"
#include "items/TextItem.h"
#include "items/TimeLineItem.h"
#include "items/VQItem.h"
#include "items/VideoItem.h"
#include "items/VideoItem2QtAV.h"
#include "items/WebItem.h"
#include "items/games/Game1Item.h"
#include "items/games/Game2Item.h"
#include "items/games/Game3Item.h"
#include "items/games/Game4Item.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "items/ItemGeometry.h"
#include "util/PathConfinement.h"
#include "titledb/TitleContext.h"

#include <QGraphicsView>

namespace vq {

namespace {

// True when the title-relative path stays inside the title folder or its
// home copy.
bool groupCopyPathInside(const QString &path)
{
    // With no title folder there is no root to hold the path, so every path counts as outside and
    // confineGroupCopyRow drops it.
    if (titlecontext::docFolder().isEmpty())
        return false;
    // resolveInside answers with an empty string when the path leaves the given root. One root
    // that holds the path is enough, so a file present only under the home copy passes.
    return !resolveInside(titlecontext::docFolderPath(false), path).isEmpty()
        || !resolveInside(titlecontext::docFolderPath(true), path).isEmpty();
}

// The row comes from the title: a file name in it that leads out of the
// title folder and its home copy is dropped, so that the copy is built
// without its file (as for a missing file) and never reads outside.
void confineGroupCopyRow(FileItem &row)
{
    // The kind decides whether src is checked as a path at all: only for -1 and -2. For any other
    // kind src passes through unchanged.
    const int kind = FileItemCache::srcKind(row.type, row.src);
    if ((kind == -1 || kind == -2) && !row.src.isEmpty() && !groupCopyPathInside(row.src))
        row.src.clear();
    // The loop runs over pointers so that clear() empties the row's own fields and not copies.
    // Names that start with a colon are Qt resources built into the program; they lie in neither
    // folder and would be lost if they were checked.
    for (QString *name : {&row.prevImg, &row.highresImg}) {
        if (!name->isEmpty() && !name->startsWith(QLatin1Char(':')) && !groupCopyPathInside(*name))
            name->clear();
    }
}

// The SVG text of a web row: the file SVGTEXT beside its page, in the title
// folder or, when the row's files are in the home copy, there.
QByteArray groupCopySvgText(const FileItem &row)
{
    // An empty answer is not an error here: groupCopyFor then builds a WebItem instead of an
    // SvgTextItem.
    if (row.src.isEmpty() || titlecontext::docFolder().isEmpty())
        return QByteArray();
    // The lookup works on a copy of the path, so whatever it does to it does not reach row.src,
    // which is resolved below.
    QString relative = row.src;
    const bool home = NetUtils::isItemWebFileInHome(row.home, relative, row.getCreatedBy());
    const QString page = resolveInside(titlecontext::docFolderPath(home), row.src);
    // An empty page path means that src leads out of the chosen folder; nothing is read from disk
    // then.
    return page.isEmpty() ? QByteArray() : SvgTextItem::readSvgTextFile(page);
}

// The game is told by the last 16 characters of src, the length of each config name, so a folder
// in front does not matter: "quiz/game2_config.xml" gives a Game2Item. The comparison is case
// sensitive. Any other ending gives null, and loadItems skips the row.
QGraphicsItem *groupCopyGame(QGraphicsView *view, const FileItem &row)
{
    const QString config = row.src.right(16);
    if (config == QLatin1String("game1_config.xml"))
        return new Game1Item(view, row, false, -1);
    if (config == QLatin1String("game2_config.xml"))
        return new Game2Item(view, row, -1);
    if (config == QLatin1String("game3_config.xml"))
        return new Game3Item(view, row, false, -1);
    if (config == QLatin1String("game4_config.xml"))
        return new Game4Item(view, row, false, -1);
    return nullptr;
}

// The copy for the row's type; null for a type without a copy.
QGraphicsItem *groupCopyFor(QGraphicsView *view, const FileItem &row, bool txt2img, const QImage &picture,
                            bool highRes, bool &plainRotation)
{
    const QString &type = row.type;
    // Set before the first return, so that the caller gets a value for every type. loadItems uses
    // it after the build to choose between the item's own setRotation and setItemRotation; a new
    // type that needs the plain turn has to be added here.
    plainRotation = type == itemkind::point || type == itemkind::poly
        || type == itemkind::polyline || type == itemkind::arc
        || type == itemkind::singlechoice;
    // A picture handed in by the caller counts only when prevImg is exactly "N", and only image
    // and timeline rows use it. In every other case the constructor without a picture is taken.
    const bool ownPicture = !picture.isNull() && row.prevImg == QLatin1String("N");
    if (type == itemkind::image)
        return ownPicture ? new ImageItem(view, row, picture, highRes ? 1 : 0) : new ImageItem(view, row);
    if (type == itemkind::text) {
        // A text row is shown as a picture only if it names one. When prevImg is empty, also
        // because confineGroupCopyRow cleared it, the row falls back to a real TextItem.
        if (txt2img && !row.prevImg.isEmpty())
            return new ImageItem(view, row);
        return new TextItem(view, row, nullptr);
    }
    if (type == itemkind::flash)
        return new FlashItem(view, row, nullptr);
    if (type == itemkind::point)
        return new PointItem(view, row);
    if (type == itemkind::line)
        return new LineItem(view, row);
    if (type == itemkind::rect)
        return new RectItem(view, row);
    if (type == itemkind::ellipse)
        return new EllipseItem(view, row);
    if (type == itemkind::svg)
        return new SVGItem(view, row, false, -1);
    if (type == itemkind::audio)
        return new AudioItem(view, row, nullptr);
    if (type == itemkind::video)
        return new VideoItem(view, row, nullptr);
    if (type == itemkind::video2)
        return new VideoItem2QtAV(view, row, -1);
    if (type == itemkind::extapp)
        return new ExtAppItem(view, row, nullptr);
    if (type == itemkind::note)
        return new NoteItem(view, row, nullptr);
    if (type == itemkind::jump)
        return new JumpItem(view, row, nullptr);
    if (type == itemkind::script)
        return new ScriptItem(view, row, nullptr);
    if (type == itemkind::link)
        return new LinkItem(view, row, true, true, -1);
    if (type == itemkind::album)
        return new AlbumItem(view, row, nullptr);
    if (type == itemkind::vqTitle)
        return new VQItem(view, row, nullptr);
    if (type == itemkind::web) {
        // SVG text found beside the page wins over the page itself; a WebItem is built only when
        // there is none.
        const QByteArray svgText = groupCopySvgText(row);
        if (!svgText.isEmpty())
            return new SvgTextItem(view, row, svgText, false);
        return new WebItem(view, row, !row.script.isEmpty(), false, -1);
    }
    if (type == itemkind::mathml)
        return new MathMLItem(view, row, nullptr);
    if (type == itemkind::timeline)
        return ownPicture ? new TimeLineItem(view, row, picture) : new TimeLineItem(view, row);
    if (type == itemkind::ocr)
        return new OCRItem(view, row);
    if (type == itemkind::poly)
        return new PolyItem(view, row);
    if (type == itemkind::polyline)
        return new PolyLineItem(view, row);
    if (type == itemkind::arc)
        return new ArcItem(view, row);
    if (type == itemkind::textfield)
        return new TextFieldItem(view, row);
    if (type == itemkind::singlechoice)
        return new SingleChoiceItem(view, row);
    if (type == itemkind::game)
        return groupCopyGame(view, row);
    return nullptr;
}

} // namespace

// Builds one copy per id, in the order of the list, and adds it to the scene, which owns it from
// then on. Rows that are missing or have no copy are left out without a message, so the scene can
// end up with fewer items than there are ids.
void ShowGroupDetail::loadItems(const QList<int> &ids, bool txt2img, QGraphicsView *view, FreeHandScene *scene,
                                const PictureList *pictures, bool showHidden)
{
    if (!scene)
        return;
    // The copies are built as for a page rendered off screen.
    const bool offscreen = MainWindow::renderingOffscreen;
    // The flag is global to the program. The loop skips rows with continue and never returns, so
    // the old value is put back after it; a return added inside the loop would leave the flag set
    // for all later code.
    MainWindow::renderingOffscreen = true;
    for (int i = 0; i < ids.size(); ++i) {
        FileItem row = VarnelFile::getItem(ids.at(i));
        if (row.id < 0)
            continue;
        // The copies show no measure and perform no actions.
        row.measure = false;
        row.deactivate();
        // Separators are unified before confineGroupCopyRow runs, so the check sees the same
        // spelling of the path that the item will get. Resource names, and a src of kind 0, stay
        // as they are.
        if (row.srcKind() != 0 && !row.src.startsWith(QLatin1Char(':')))
            normalizeSeparators(row.src);
        if (!row.prevImg.startsWith(QLatin1Char(':')))
            normalizeSeparators(row.prevImg);
        // Has to run before groupCopyFor, because the item constructors take their file names from
        // this row.
        confineGroupCopyRow(row);
        QImage picture;
        bool highRes = false;
        // Pictures belong to ids by position, not by id, and a skipped row does not shift them.
        // The list may be null or shorter: with 3 ids and 2 pictures the third item gets a null
        // image and loads its own.
        if (pictures && i < pictures->size()) {
            picture = pictures->at(i).first;
            highRes = pictures->at(i).second;
        }
        bool plainRotation = false;
        QGraphicsItem *item = groupCopyFor(view, row, txt2img, picture, highRes, plainRotation);
        if (!item)
            continue;
        // Not every item has to carry the extension; one without it passes through unmarked. The
        // empty list takes away the image map regions, so a copy has none to react to.
        if (auto *extension = dynamic_cast<GraphicsItemExtension *>(item)) {
            extension->setDisplayCopy(true);
            extension->setImageMaps(QList<ImageMapRegion>());
        }
        item->setVisible(row.visible || showHidden);
        item->setFlag(QGraphicsItem::ItemIsMovable, false);
        item->setFlag(QGraphicsItem::ItemIsSelectable, false);
        // Without accepted buttons the scene does not deliver mouse presses to the item itself.
        item->setAcceptedMouseButtons(Qt::NoButton);
        scene->addItem(item);
        // The angle changes sign: a row with angle 30 is turned by -30, which is counterclockwise,
        // as Qt counts positive angles clockwise.
        if (plainRotation)
            item->setRotation(-row.angle);
        else
            setItemRotation(item, -row.angle);
    }
    MainWindow::renderingOffscreen = offscreen;
}

} // namespace vq
