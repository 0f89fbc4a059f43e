#ifndef VQ_WEBITEM_H
#define VQ_WEBITEM_H

#include "items/GraphicsWebViewFileItem.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

class QDialog;
class QMenu;
class QWebPage;

namespace vq {

class SvgTextItem;

// The page files of the exercise templates, each between two ":".
extern const QString exerciseTemplatePages;

// Whether fileName is one of exerciseTemplatePages, whole and with case.
bool isExerciseTemplatePage(const QString &fileName);

// An HTML page of the title shown live on the page (type "web"): exercise
// players, Flash player pages and pages written by other tools. The static
// members read and rewrite the page forms such pages use.
class WebItem : public GraphicsWebViewFileItem
{
    Q_OBJECT

public:
    // deployScripts: the row's support scripts are put beside the page;
    // resizeEmbed: the embedded object follows the item's size; home: -1 the
    // item decides, 0 the title folder, 1 the title's home copy.
    WebItem(QGraphicsView *view, const FileItem &row, bool deployScripts, bool resizeEmbed,
            int home);
    ~WebItem() override;

    // Puts a page text into the view: the sound bridge for exercise pages,
    // the snapshot rule, the page's folder as base and the bridge object.
    void loadHtml(QString text);
    // Exercise pages keep the 1024 x 768 layout of their players unless the
    // row asks otherwise; templates 20 to 23 always use the item's size.
    bool usesFixedLayout();
    void applyLayout();
    // A new size of the row, laid out by the layout rule.
    void setSize(int width, int height);
    // Runs the drop regions (action type 1) under the scene point; true when
    // one ran.
    bool runDropRegions(const QPointF &scenePoint);
    bool imageMapDropAt(const QPointF &scenePoint) override;

    void updateToolTip() override;
    void refresh() override;
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    // The item's context menu, built at the first call and kept.
    QMenu *contextMenu();

    // --- page texts (WebItemPageText.cpp)
    // A page file's bytes, read up to the size limit of title texts; empty,
    // with ok false, when it cannot be read whole.
    static QByteArray readPage(const QString &path, bool *ok = nullptr);
    // Set while a page is loaded off screen for its thumbnail: the web views
    // made then read files of the title, qrc: and data: only, never the
    // network.
    static bool offlineRendering;
    // The bytes up to the first zero byte (or all), decoded as UTF-8.
    static QString decodePage(const QByteArray &bytes);
    // The src of the page's first <embed src="...">, empty when none.
    static QString embedSrc(const QString &text);
    // The value of the first "source=" parameter, up to the next "&" or '"'
    // (whichever comes first); empty when there is no such end or no source.
    static QString flashVarSource(const QByteArray &bytes);
    // For a path whose file name is exactly "swfplay.html": the Flash file that
    // the page embeds when its name begins with a template name ("tmpl...swf"),
    // else empty. The path's backslashes are turned into "/" in place.
    static QString swfplayTemplate(QString &path);
    // The template name ("tmpl8") of the exercise at the path: from the player
    // page's embedded file, or from a page file "tmpl...html" of at least 10
    // characters; empty otherwise. Backslashes are turned into "/" in place.
    static QString exerciseTemplateName(QString &path);
    // Writes the item size less the page margins (16) into the size places of
    // the kind: 'X' param elements, 'H' width and height attributes, 'C' an
    // inline style. Other kinds change nothing.
    static void setEmbedSize(QString &text, int width, int height, char kind);
    // Reads the size back (plus the margins); false when a place is missing or
    // holds no whole number.
    static bool embedSize(const QString &text, int &width, int &height, char kind);
    // The same on a page file of the folder, saved whole; a file that cannot
    // be read or written stays as it was.
    static void setFileEmbedSize(const QString &folder, int width, int height, const QString &fileName,
                                 char kind);
    // Replaces the value of every "source=" parameter followed by "&".
    static void setFileFlashSource(const QString &folder, const QString &source, const QString &fileName);
    // The video named by an old player configuration file, empty when none.
    static QString flvParam(const QString &path);
    // The player page as the touch screen needs it: large controls, full
    // screen play and no text selection.
    static void adaptPlayerForTouch(QString &text);
    // The view options of a web row: scroll bars off and the offset shown.
    static void parseRegionOptions(const QString &region, bool &hsbOff, bool &vsbOff, int &x, int &y);
    static void setRegionOptions(QString &region, bool hsbOff, bool vsbOff, int x, int y);

    // --- player folders (WebItemPlayerFolder.cpp)
    // Brings the folder's Jaris movie up to date; needsCopy is true when it
    // is outdated and cannot be replaced there, maxi when the folder still
    // uses the old maxi player.
    static void scanPlayerFolder(const QDir &folder, bool isJarisPage, bool &needsCopy, bool &maxi);
    // Switches an old maxi-player folder to the Jaris player page and points
    // the item and its row there.
    static void switchMaxi2JarisPlayer(WebItem *item, const FileItem &row);
    // A page that opens the online copy of the item's page.
    static void onlinePage(WebItem *item, QString &text);

    // --- exercises (WebItemExercise.cpp)
    // Runs the configurator of the exercise that the row with that id shows
    // (editExercise), in the title folder or in the home copy when the row
    // is there or home says so: negative home asks the web-file check. The
    // configurator's result, 0 when there is none for the page.
    static int editExerciseById(int id, GraphicsFileItem *item, int home);
    // Runs the configurator of the row's exercise: template pages
    // "tmplN.html", Flash player pages "swfplay.html" of a template movie and
    // game 9's "game9_config.xml", in the title folder or its home copy.
    // Another user's exercise is refused; other pages end silently.
    static int editExercise(const FileItem &row, GraphicsFileItem *item, bool home);
    // The configurator of a template exercise page, null for other pages.
    static QDialog *exerciseConfigurator(const QDir &folder, const QString &pageFile, QWidget *parent);
    // The configurator of a Flash exercise by its movie's name ("tmpl21.swf"),
    // null when no template has a Flash form of that name.
    static QDialog *flashExerciseConfigurator(const QDir &folder, const QString &swfName, QWidget *parent);
    // The template the movie's name contains (the first in the order the
    // Flash templates are told apart), 0 for none.
    static int flashTemplateNumber(const QString &swfName);
    // After the configurator of the row's exercise closed (also cancelled):
    // the row gets its support script, templates 20 to 23 their own size,
    // and the active page showing it is built again; result is the
    // configurator's.
    static void afterExerciseConfigured(const FileItem &row, const QString &pageFile, int result);
    // An accepted configurator (result) marks the row and its page's
    // preview as changed; a cancelled one marks nothing.
    static void markConfigured(const FileItem &row, int result);
    // Queues the active page's rebuilding when it shows the row.
    static void showPageAgain(const FileItem &row);
    // The configurator of template number N (24: template 11's other form).
    static QDialog *templateConfigurator(int number, const QDir &folder, const QString &pageFile, QWidget *parent);

    QDir folder() const { return srcDir; }
    bool isUsingMirror() const { return usingMirror; }
    QString pendingDownload() const { return pendingFile; }
    QStringList deployedScripts() const { return tempFiles; }
    bool isExercisePage() const { return isExercise; }

    bool deployScripts;
    bool resizeEmbed;
    int homeHint;

    // --- properties (WebItemProp.cpp)
    // The "flashvars" value of a Jaris player page: the byte positions of
    // the video (srcStart up to amp) and of the poster value (posterPos,
    // posterLen; length -1 when the page has no poster parameter, then
    // posterPos is the closing quote).
    struct JarisVars {
        int srcStart = -1;
        int amp = -1;
        int quote = -1;
        int posterPos = -1;
        int posterLen = -1;
        QString video;
        QString poster;
    };
    // False when the page has no flashvars parameter with a source, an "&"
    // after it and a closing quote.
    static bool parseJarisVars(const QByteArray &bytes, JarisVars &vars);
    // Puts a new poster and/or video name into the value (null: unchanged).
    static void replaceJarisVars(QByteArray &bytes, const JarisVars &vars, const QString *poster,
                                 const QString *video);
    // A file name as a flashvars value: the characters that would end the
    // value or the parameter are percent-encoded, all others stay.
    static QByteArray flashVarValue(const QString &name);
    // The scale of the picture drawn for the image-map editor of an item of
    // that size (at most about 32 million pixels, 1 to 10); 0 for no size.
    static int imageMapFactor(int width, int height);

    // The property dialog of a web row: place, size, layer, background,
    // proportions, view options and the video and poster of Jaris pages,
    // saved and shown by the web item or the SVG text item of the row
    // (either may be null). Old Flash video pages are refused.
    static void editRowProp(FileItem &row, WebItem *web, SvgTextItem *svgText);
    // Brings the item(s) to the edited row; save writes the changed columns.
    static void applyRowProp(const FileItem &row, WebItem *web, SvgTextItem *svgText, bool svgScale,
                             bool save);
    void applyProp(const FileItem &row, bool save) override;
    // Runs a dialog for a row without an item on the scene.
    static int execModal(QDialog *dialog);

    // The page drawn for the image-map editor at imageMapFactor times the
    // item size; null for no size or a picture that cannot be had.
    QImage imageMapPicture();

public slots:
    // The property dialog of the item (editRowProp).
    void editProp();
    // "Upravit cvičení...": the configurator of the item's exercise; a
    // mirror copy is refused.
    void editExc();
    // "Obrázková mapa...": the regions over a picture of the page.
    void editImageMaps();
    void editImageMapsExc();
    void hoverLeavedSlot();
    // "Odstranit": the main window's delete command on this item.
    void deleteSlot();

protected:
    // The item shows an exercise: "Upravit cvičení..." in its menu in place
    // of "Obrázková mapa...", and the sound bridge for its page.
    void markExercise();
    // Shows a game page in a page of the game's own (taking it), confined
    // like the first.
    void useGamePage(QWebPage *gamePageObject);

    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // Writes the changed video, poster and size into the row's page file
    // (moving the row into the home copy first when the title is edited
    // there); false when the file could not be written.
    static bool writeRowPage(FileItem &row, WebItem *web, bool home, QString &pagePath, QByteArray bytes,
                             const JarisVars &vars, const QString *video, QString *poster, bool sizeChanged);
    // The page is built again, so that the item reads its page anew.
    static void reloadActivePage(WebItem *web);
    // The page folder's files may be read by the page; remote pages too.
    void confineView();
    // A game page: qrc and the game folder only.
    void confineGameView();
    // Puts the row's support scripts beside the page.
    void deploySupportScripts();
    // Copies or fetches the embedded file a player page misses.
    void fetchMissingMedia(const QString &mediaPath, const QString &ref);
    void applyViewOptions(bool &offset, int &x, int &y);
    void editImageMapsWith(bool exerciseMap);
    void exposeAudioBridge();

    QMenu *menu = nullptr;
    bool usesHome = false;
    bool isExercise = false;
    bool gamePage = false;
    QDir srcDir;
    bool usingMirror = false;
    bool audioShim = false;
    QString pendingFile;
    QStringList tempFiles;
};

} // namespace vq

#endif
