/*
 * Shows one HTML page of the title as a live web view. The constructor does most of the work: it
 * picks the title folder or its home copy, resolves the page inside it, copies the page's folder
 * into the cache when needed, sees to missing media and support scripts, and hands the finished
 * text to loadHtml. usesHome, usingMirror and srcDir, settled on the way, decide which files the
 * page may read and what its relative addresses mean, so they must be final before confineView and
 * loadHtml run. Afterwards the item deals with layout, the context menu, and clicks and drops on
 * its image map. Files put beside the page for display are removed by the destructor.
 */
#include "items/WebItem.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "items/SVGItem.h"
#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "net/NetUtils.h"
#include "script/JavascriptAudioObject.h"
#include "script/ScriptQuote.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titledb/WindowState.h"
#include "util/ColorText.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "items/GuardedCopy.h"
#include "util/PathConfinement.h"
#include "util/SafeFileWriter.h"
#include "util/TitleLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTimer>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <cstdlib>

namespace vq {

namespace {

// The sound bridge of exercise pages: their Audio objects play through the
// program's audio player, relative to the page's folder.
const char *const audioBridgeScript = "<script>\n"
                                      "Audio = function(soundfile) {\n"
                                      "this.soundfile = %1 + \"/\" + soundfile;\n"
                                      "this.play = function() {\n"
                                      "JavascriptAudioObject.playAudioFile(this.soundfile);\n"
                                      "}\n"
                                      "}\n"
                                      "</script>\n";

// A release no farther than this from its press, in screen pixels on each
// axis, is a click.
const int webClickSlop = 9;

// Gives the folder without a trailing slash: "ex/a/page.html" gives "ex/a", and "page.html" gives
// an empty string. Callers add their own separator. Backslashes are not seen as separators here.
QString folderOf(const QString &relative)
{
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

} // namespace

// pagePath, srcDir and bytes describe the same page and must change together: a copy into the
// cache or a switch of player sets them again before the text is decoded. A step that reads the
// page's folder belongs after those two, and a step that changes the text belongs before loadHtml.
WebItem::WebItem(QGraphicsView *view_, const FileItem &row, bool deployScripts_, bool resizeEmbed_,
                 int home_)
    : GraphicsWebViewFileItem(view_, row, false), deployScripts(deployScripts_),
      resizeEmbed(resizeEmbed_), homeHint(home_)
{
    // The item's type becomes web even for a game row, so the game test further down reads
    // row.type and not this field.
    FileItem::type = itemkind::web;

    // Three cases in this order: a row marked home is looked up in the home copy and home_ is
    // ignored; a negative home_ lets the missing-file check decide; otherwise 0 means the title
    // folder and any other value the home copy. The check works on a copy of the source, so
    // row.src stays as it is.
    if (row.home) {
        usesHome = NetUtils::isHomeRowFileInHome(row.src);
    } else if (home_ < 0) {
        QString probe = row.src;
        usesHome = NetUtils::isWebFileMissing(probe, row.createdBy);
    } else {
        usesHome = home_ != 0;
    }

    setPos(row.left, row.top);
    setResizesToContents(false);
    applyLayout();
    setZValue(row.layer);
    updateToolTip();
    prevImg.clear();
    normalizeSeparators(src);

    // A game row's source is its configuration file, not a page: the game
    // item builds the page itself.
    gamePage = row.type == itemkind::game;

    // The player kind is fixed here from the source as built, with the file name compared in lower
    // case. The maxi switch below does not compute it again.
    const QString builtSrc = src;
    const QString builtName = QFileInfo(builtSrc).fileName().toLower();
    const bool isJaris = builtName == QLatin1String("jarisflvplayer.html");
    const bool isSwfPlay = builtName == QLatin1String("swfplay.html");
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setAcceptHoverEvents(true);
    const bool plainVideo = isJaris || builtSrc.contains(QLatin1String("flvplay.html"), Qt::CaseInsensitive);
    setRenderHint(QPainter::Antialiasing, !plainVideo);
    setRenderHint(QPainter::SmoothPixmapTransform, !plainVideo);

    // Page and folder: a src that leaves the title folder shows nothing and
    // writes nothing.
    const QString titleFolder = titlecontext::docFolderPath(usesHome);
    QString pagePath = resolveInside(titleFolder, src);
    // A default QDir stands for "no folder": its path is ".", so isAbsolute() is false, which
    // loadHtml and confineGameView test.
    srcDir = pagePath.isEmpty() ? QDir() : QFileInfo(pagePath).absoluteDir();
    isExercise = !pagePath.isEmpty() && isExerciseTemplatePage(QFileInfo(pagePath).fileName());
    // Two flags for two halves of the sound bridge: audioShim puts the Audio script into the page
    // text, isExercise exposes the object which that script calls. The script without the object
    // would fail at its first play().
    audioShim = isExercise;
    // A game row stops here with its folder known and the view confined, but with no page read,
    // copied or loaded. useGamePage later puts in the page to show and connects the bridge to it.
    if (gamePage) {
        confineView();
        setStaticContent(false);
        mapScale = QPointF(1.0, 1.0);
        mapOffset = QPointF(0.0, 0.0);
        return;
    }
    QByteArray bytes = readPage(pagePath);

    bool maxi = false;
    if (!pagePath.isEmpty()) {
        // Up to the copy below usingMirror means "a copy is needed"; after it, "the copy is in
        // use". A failed copy sets it back to false, and the page is then shown from its original
        // folder with the bytes already read.
        usingMirror = MainWindow::isOutsideCache(pagePath);
        QString title;
        QString question;
        if (!usingMirror) {
            // A folder that needs no copy for its place may still need one for its player files.
            // That case fills in the title and question; for a page outside the cache both stay
            // empty.
            scanPlayerFolder(srcDir, isJaris, usingMirror, maxi);
            if (usingMirror) {
                title = tr("Soubory se musí překopírovat");
                question = tr("Soubory nelze měnit, proto je nutné vytvořit jejich kopii. To může chvíli "
                              "trvat.\nVytvořit kopii?");
            }
        }
        if (usingMirror) {
            const QString cache = MainWindow::docCacheFolder();
            const QString mirrorPath = cache.isEmpty() ? QString() : resolveInside(cache, src);
            const QString result = mirrorPath.isEmpty()
                                       ? tr("Složku pro kopii nelze použít.")
                                       : copyFolderToFolderChecked(title, question, srcDir.absolutePath(),
                                                                   QFileInfo(mirrorPath).absolutePath());
            // An empty result is success. "-" is a failure that shows no message; any other text
            // is the error to show.
            if (result.isEmpty()) {
                pagePath = mirrorPath;
                srcDir = QFileInfo(pagePath).absoluteDir();
                bytes = readPage(pagePath);
            } else {
                usingMirror = false;
                if (result != QLatin1String("-"))
                    prompts::critical(prompts::dialogParent(), tr("Chyba"), result);
            }
        }
        bool needsCopy = false;
        // srcDir may be the fresh copy by now, so the folder is scanned again. This needsCopy is
        // not acted on, so no second copy is started; the scan is repeated for its work on the
        // folder and for maxi.
        scanPlayerFolder(srcDir, isJaris, needsCopy, maxi);
        if (maxi) {
            switchMaxi2JarisPlayer(this, row);
            // The switch may have changed src, so the page is looked up again by its new file name
            // in the same folder. The bytes read earlier belong to the old player page.
            pagePath = resolveInside(srcDir.absolutePath(), QFileInfo(src).fileName());
            bytes = readPage(pagePath);
        }
    }

    QString text = decodePage(bytes);
    // flashVarSource takes bytes, so the decoded text is encoded in the system's locale before the
    // search. The swfplay page names its file in an embed element instead.
    const QString ref = isSwfPlay ? embedSrc(text)
                                  : flashVarSource(QTextCodec::codecForLocale()->fromUnicode(text));
    // Stays empty when the page names no media or when the name leads out of the page's folder.
    // The steps below then neither fetch nor look for the file.
    const QString mediaPath = ref.isEmpty() || pagePath.isEmpty() ? QString()
                                                                  : resolveInside(srcDir.absolutePath(), ref);
    const bool ownTitleRow = openTitle && row.createdBy == openTitle->document().createdBy;
    // Missing media are seen to when the row has the same creator as the open title. A Jaris page
    // has its text replaced at once, while a swfplay page keeps its text and gets the file by copy
    // or download.
    if (ownTitleRow && !ref.isEmpty() && !mediaPath.isEmpty() && !QFileInfo::exists(mediaPath)) {
        if (isJaris)
            onlinePage(this, text);
        else if (isSwfPlay)
            fetchMissingMedia(mediaPath, ref);
    }
    if (prompts::isTouchInterface() && isJaris && !mediaPath.isEmpty() && QFileInfo::exists(mediaPath))
        adaptPlayerForTouch(text);

    // The scripts must lie in the folder before loadHtml, because the page asks for them while it
    // loads.
    if (deployScripts && !pagePath.isEmpty())
        deploySupportScripts();

    if (!isJaris && !isSwfPlay && !maxi && !deployScripts && !pagePath.isEmpty()) {
        QString error;
        QByteArray definition;
        QByteArray glyphPage = bytes;
        SVGItem::convertHtmlToSvg(error, definition, glyphPage, false, nullptr,
                                  srcDir.absoluteFilePath(QStringLiteral("SVGTEXT")), nullptr, nullptr, false);
    }

    // This changes the text given to the view; the page file keeps its own size.
    if (resizeEmbed)
        setEmbedSize(text, width, height, 'H');

    // The match is tied to the start of src: "tmpl8.html" keeps the caches, while "ex/tmpl8.html"
    // or "page.html" clears them. The caches are shared by all web views of the program.
    static const QRegularExpression templatePage(QStringLiteral("\\Atmpl.+[.]html"));
    if (!templatePage.match(src).hasMatch())
        QWebSettings::clearMemoryCaches();

    bool offset = false;
    int x = 0;
    int y = 0;
    applyViewOptions(offset, x, y);
    confineView();
    // The page's own scripts may run while it loads: the bridge is there
    // before any of them.
    connect(page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, &WebItem::exposeAudioBridge);
    loadHtml(text);
    // The visible part starts at (x, y), so that point of the page lands in the item's top left
    // corner. applyViewOptions has already turned both scroll bars off for this case.
    if (offset)
        page()->setActualVisibleContentRect(QRect(x, y, 32767, 32767));

    mapScale = QPointF(1.0, 1.0);
    mapOffset = QPointF(0.0, 0.0);
    setImageMaps(VarnelFile::readImageMap(id));

    const QColor background = colorFromString(brushColor);
    if (background.isValid()) {
        QPalette colours = palette();
        colours.setBrush(QPalette::Base, QBrush(background));
        setPalette(colours);
    }
}

// Read when confineView runs, so it must be set before the item is built; a later change leaves
// the schemes of an existing page as they are. Game pages do not look at it, since they get no
// network scheme anyway.
bool WebItem::offlineRendering = false;

WebItem::~WebItem()
{
    // The menu owns its actions, the base's lock and unlock actions among them.
    delete menu;
    // The base destructor runs after this body and would otherwise find pointers to deleted
    // actions.
    lockAction = nullptr;
    unlockAction = nullptr;
    for (const QString &file : qAsConst(tempFiles))
        removeFile(file);
}

void WebItem::confineView()
{
    if (gamePage) {
        confineGameView();
        return;
    }
    QStringList folders;
    const QString titleFolder = titlecontext::docFolderPath(usesHome);
    // An empty folder adds nothing, and "/" is left out because it would open the whole disk to
    // the page.
    if (!titleFolder.isEmpty() && titleFolder != QLatin1String("/"))
        folders << titleFolder;
    // The cache comes in addition to the title folder, since a copied page is loaded from there.
    if (usingMirror && !MainWindow::docCacheFolder().isEmpty())
        folders << MainWindow::docCacheFolder();
    // Files only of the title in use; web addresses as a browser would,
    // except for a page drawn for its thumbnail, which stays off the network.
    QStringList schemes{QStringLiteral("qrc"), QStringLiteral("data")};
    if (!offlineRendering)
        schemes << QStringLiteral("http") << QStringLiteral("https");
    isolateWebPage(page(), folders, schemes);
    QWebSettings *settings = page()->settings();
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    // loadHtml gives the page a file: base, so WebKit treats it as local content. Without these
    // two attributes its scripts could reach neither web addresses nor other files; the folders
    // and schemes given above set the bounds.
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebSettings::Accelerated2dCanvasEnabled, true);
    settings->setAttribute(QWebSettings::WebAudioEnabled, true);
    settings->setAttribute(QWebSettings::AcceleratedCompositingEnabled, false);
}

void WebItem::confineGameView()
{
    // The game's page, its scripts (qrc) and the files of its own folder,
    // nothing of the network and no plugins.
    QStringList folders;
    // isAbsolute() has to be asked first: for a row without a folder, absolutePath() would turn
    // "." into the program's working directory and open that to the game.
    if (srcDir.isAbsolute() && srcDir.absolutePath() != QLatin1String("/"))
        folders << srcDir.absolutePath();
    isolateWebPage(page(), folders, {QStringLiteral("qrc")});
    QWebSettings *settings = page()->settings();
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    // The page reads its configuration file beside it (the manager above
    // answers only inside the game folder).
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebSettings::Accelerated2dCanvasEnabled, true);
    settings->setAttribute(QWebSettings::AcceleratedCompositingEnabled, false);
}

// Confinement, settings and the bridge's signal belong to a page object and not to the view, so
// all of them are set up again after setPage. Call this before the new page loads anything. With
// the item as parent, the page is deleted together with it.
void WebItem::useGamePage(QWebPage *gamePageObject)
{
    gamePageObject->setParent(this);
    setPage(gamePageObject);
    page()->installEventFilter(this);
    confineView();
    connect(page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, &WebItem::exposeAudioBridge);
}

// The menu is built once and kept, so an old one is thrown away for contextMenu to build it with
// the exercise entry. The lock actions belonged to it and must not outlive it. The sound script
// reaches the page at the next loadHtml.
void WebItem::markExercise()
{
    isExercise = true;
    audioShim = true;
    delete menu;
    menu = nullptr;
    lockAction = nullptr;
    unlockAction = nullptr;
}

// Two paths are made from the page's folder: with src "ex/swfplay.html", ref "a.swf" and a title
// folder named "T", rel is "ex/a.swf" and titleRel "T/ex/a.swf". The local mirror is tried first;
// a source outside it or a failed copy falls through to the download.
void WebItem::fetchMissingMedia(const QString &mediaPath, const QString &ref)
{
    QString rel = folderOf(src);
    rel = (rel.isEmpty() ? QString() : rel + QLatin1Char('/')) + ref;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString titleRel = QFileInfo(titlecontext::docFolder()).fileName() + QLatin1Char('/') + rel;
    const QString mirrorRoot = prefs.localDocRootMirror;
    if (!mirrorRoot.isEmpty()) {
        if (!makePath(QFileInfo(mediaPath).absolutePath()))
            return;
        const QString source = resolveInside(mirrorRoot, titleRel);
        if (!source.isEmpty() && QFile::copy(source, mediaPath))
            return;
    }
    QString folderInUse = usingMirror ? MainWindow::docCacheFolder() : titlecontext::docFolderPath(usesHome);
    while (folderInUse.endsWith(QLatin1Char('/')))
        folderInUse.chop(1);
    // The download target is the same file, confined to the folder in use.
    if (resolveInside(folderInUse, rel) != mediaPath || !MainWindow::exists())
        return;
    const QList<int> ids{id};
    // Set when a download has really started; refresh reloads the page on the strength of this
    // field.
    if (windowstate::netUtils()->startFileDownload(titleRel, folderInUse, false, rel, false, 0, &ids))
        pendingFile = mediaPath;
}

// The row's list is separated by "#", and the last part of an entry names the built-in resource
// while the whole entry names the target. "jquery.js#js/move.js" puts jquery.js from the exc
// resources beside the page and move.js from the anim resources into its "js" folder.
void WebItem::deploySupportScripts()
{
    const QString folder = srcDir.absolutePath();
    const QStringList entries = script.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QString name = entry.mid(entry.lastIndexOf(QLatin1Char('/')) + 1);
        const QString resource = (name == QLatin1String("jquery.js")
                                      ? QStringLiteral(":/html5/exc/resources/web/html5/exc/")
                                      : QStringLiteral(":/html5/anim/resources/web/html5/anim/"))
                                 + name;
        QFile from(resource);
        // Tested before anything is removed, so an entry without a built-in resource leaves a file
        // of that name alone.
        if (name.isEmpty() || !from.open(QIODevice::ReadOnly))
            continue;
        // An entry that leaves the page folder writes and removes nothing.
        const QString target = resolveInside(folder, entry);
        if (target.isEmpty())
            continue;
        // A file already at the target gives way to the built-in one, which the destructor removes
        // in turn through tempFiles.
        removeFile(target);
        if (entry.contains(QLatin1Char('/')) && !makePath(QFileInfo(target).absolutePath()))
            continue;
        // The folder may have changed while it was made: the target is checked again.
        if (resolveInside(folder, entry) != target)
            continue;
        // Copies made for the page while it is shown, removed with it: written
        // inside the page folder without a note in the title's pending files.
        if (writeFileInside(folder, target, from.readAll()))
            tempFiles.append(target);
    }
}

void WebItem::applyViewOptions(bool &offset, int &x, int &y)
{
    bool hsbOff = false;
    bool vsbOff = false;
    parseRegionOptions(region, hsbOff, vsbOff, x, y);
    // One coordinate is enough: x = 0, y = 40 counts as an offset and turns both bars off,
    // whatever the row's own options say.
    offset = x != 0 || y != 0;
    if (offset)
        hsbOff = vsbOff = true;
    if (hsbOff)
        page()->mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    if (vsbOff)
        page()->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
}

void WebItem::loadHtml(QString text)
{
    // The first "<head>" is looked for in exactly this spelling; a page with "<HEAD>" or
    // attributes in the tag gets no script. Inserting 6 characters on, right behind the tag,
    // replaces Audio before the page's own head scripts run. For "ex/tmpl8.html", Audio("a.mp3")
    // then plays "ex/a.mp3".
    const int head = text.indexOf(QLatin1String("<head>"));
    if (head >= 0 && audioShim) {
        // The folder is the row's own text: it reaches the script as a quoted literal.
        text.insert(head + 6, QString::fromLatin1(audioBridgeScript).arg(jsQuote(folderOf(src))));
    }
    static const QRegularExpression active(QStringLiteral("<(?:script|object|video|iframe|frame)(?:\\s|>)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Tested after the insertion, so a page that got the sound script counts as active. The name
    // must be followed by a space or ">", so "<objects>" does not match.
    setStaticContent(!active.match(text).hasMatch());
    // A page whose path left the title has no folder: it gets no base either.
    const bool hasFolder = srcDir.isAbsolute();
    // The closing slash matters: without it relative addresses would resolve against the parent
    // folder.
    setHtml(text, hasFolder ? QUrl::fromLocalFile(srcDir.absolutePath() + QLatin1Char('/')) : QUrl());
    exposeAudioBridge();
}

// WebKit drops added objects whenever the script window is cleared, so this runs on that signal as
// well as after setHtml.
void WebItem::exposeAudioBridge()
{
    if (isExercise)
        page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("JavascriptAudioObject"),
                                                         JavascriptAudioObject::instance());
}

// Asking also sets keepAspectRatio for template pages, overriding the row: "tmpl21.html" gets true
// and so the item's size, "tmpl8.html" gets false and the fixed layout if it has a support script.
// Other pages keep the row's value. A row without a script is not laid out fixed.
bool WebItem::usesFixedLayout()
{
    static const QRegularExpression ownSize(QStringLiteral("tmpl2[0-3][.]html"));
    static const QRegularExpression templatePage(QStringLiteral("tmpl.+[.]html"));
    if (ownSize.match(src).hasMatch())
        keepAspectRatio = true;
    else if (templatePage.match(src).hasMatch())
        keepAspectRatio = false;
    return !script.isEmpty() && !keepAspectRatio;
}

void WebItem::applyLayout()
{
    if (usesFixedLayout()) {
        const QSizeF layout(1024, 768);
        setPreferredSize(layout);
        resize(layout);
        // The smaller ratio fits the whole layout into the item: 512 x 600 gives 0.5 and about
        // 0.78, so the page is drawn at 0.5, covering 512 x 384.
        const double s = qMin(width / 1024.0, height / 768.0);
        setTransform(QTransform::fromScale(s, s));
    } else {
        const QSizeF own(width, height);
        setPreferredSize(own);
        resize(own);
        // Clears the scale left by an earlier fixed layout.
        setTransform(QTransform());
    }
}

// Negative sizes become 0. The size of an embedded object is written into the page text by the
// constructor and does not change here.
void WebItem::setSize(int w, int h)
{
    width = qMax(0, w);
    height = qMax(0, h);
    applyLayout();
}

bool WebItem::runDropRegions(const QPointF &scenePoint)
{
    if (imageMaps.isEmpty() || !MainWindow::exists())
        return false;
    // 1 asks for the drop actions, where a click passes 0. The scene point is turned into item
    // coordinates first, the same kind that mouseReleaseEvent gives to mapPointAt.
    return MainWindow::instance()->runImageMapActions(1, imageMaps, mapPointAt(mapFromScene(scenePoint)));
}

bool WebItem::imageMapDropAt(const QPointF &scenePoint)
{
    return runDropRegions(scenePoint);
}

void WebItem::updateToolTip()
{
    setToolTip(name);
}

void WebItem::refresh()
{
    if (pendingFile.isEmpty())
        return;
    // The document as it stands now, with what its scripts changed, is loaded again so that the
    // embedded file is asked for anew.
    loadHtml(page()->mainFrame()->toHtml());
}

QMenu *WebItem::contextMenu()
{
    // The exercise, game and lock states are read once, while the menu is built. A later change of
    // the lock has to go through lockAction and unlockAction.
    if (menu)
        return menu;
    menu = new QMenu;
    menu->addAction(tr("Posunout nahoru"), this, &WebItem::shiftFront);
    menu->addAction(tr("Do horní vrstvy"), this, &WebItem::toFront);
    menu->addAction(tr("Do střední vrstvy"), this, &WebItem::toMiddle);
    menu->addAction(tr("Do spodní vrstvy"), this, &WebItem::toBack);
    menu->addAction(tr("Posunout dolů"), this, &WebItem::shiftBack);
    menu->addSeparator();
    lockAction = menu->addAction(tr("Uzamknout"), this, &WebItem::lockAnonymous);
    unlockAction = menu->addAction(tr("Odemknout"), this, &WebItem::unlockAnonymous);
    lockAction->setEnabled(!locked);
    unlockAction->setEnabled(locked);
    menu->addSeparator();
    if (isExercise)
        menu->addAction(tr("Upravit cvičení..."), this, &WebItem::editExc);
    // A game's page is made by the program anew each time: no regions over it.
    if (!gamePage)
        menu->addAction(tr("Obrázková mapa..."), this, &WebItem::editImageMaps);
    menu->addAction(tr("Odstranit"), this, &WebItem::deleteSlot);
    menu->addSeparator();
    menu->addAction(tr("Vlastnosti..."), this, &WebItem::editProp);
    return menu;
}

void WebItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (scene())
        scene()->clearSelection();
    // exec() runs its own event loop until the menu closes, and the event is still used
    // afterwards. A command that destroys the item must therefore wait, as deleteSlot does.
    contextMenu()->exec(event->screenPos());
    event->accept();
}

void WebItem::deleteSlot()
{
    if (!MainWindow::exists())
        return;
    // The item goes once its menu has closed; a locked item (an exercise
    // filling its page) cannot be selected, so the command gets it by name.
    MainWindow *window = MainWindow::instance();
    // The item may be gone before the timer fires, and the pointer is then null. With the window
    // as context, the call is dropped if the window goes first.
    const QPointer<WebItem> self(this);
    QTimer::singleShot(0, window, [window, self]() {
        if (self)
            window->deleteItems({self.data()});
    });
}

void WebItem::hoverLeavedSlot()
{
    GraphicsWebViewFileItem::hoverLeavedSlot();
}

void WebItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsWebViewFileItem::hoverEnterEvent(event);
    itemHoverEnter(event->pos());
}

void WebItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsWebViewFileItem::hoverMoveEvent(event);
    itemHoverMove(event->pos());
}

void WebItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsWebViewFileItem::hoverLeaveEvent(event);
    itemHoverLeave();
}

void WebItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The page handles the press first, so the accept() below has the last word over what the web
    // view left in the event.
    GraphicsWebViewFileItem::mousePressEvent(event);
    // The release of a click on the regions comes back to this item even
    // where the page itself takes no mouse.
    if (event->button() == Qt::LeftButton && !imageMaps.isEmpty() && imageMaps.first().actionType() == 0)
        event->accept();
}

void WebItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsWebViewFileItem::mouseDoubleClickEvent(event);
}

void WebItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsWebViewFileItem::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Measured on the screen, so the view's scale does not matter: 9 pixels on both axes is still
    // a click, 10 on either is a drag.
    const QPoint press = event->buttonDownScreenPos(Qt::LeftButton);
    const QPoint release = event->screenPos();
    if (std::abs(release.x() - press.x()) > webClickSlop || std::abs(release.y() - press.y()) > webClickSlop)
        return;
    // The first region's action type stands for the whole list. The page has had the release
    // already, so its own links and buttons work beside the regions.
    if (imageMaps.isEmpty() || imageMaps.first().actionType() != 0 || !MainWindow::exists())
        return;
    MainWindow::instance()->runImageMapActions(0, imageMaps, mapPointAt(event->pos()));
}

} // namespace vq

#include "moc_WebItem.cpp"
