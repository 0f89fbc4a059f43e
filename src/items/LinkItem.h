#ifndef VQ_LINKITEM_H
#define VQ_LINKITEM_H

#include "items/GraphicsFilePixmapItem.h"

#include <QByteArray>

class QUrl;

namespace vq {

// An icon that opens a web address, a file or an exercise page (type "link").
// name holds the link's title and, after the first "#", its description.
class LinkItem : public GraphicsFilePixmapItem
{
    Q_OBJECT

public:
    LinkItem(QGraphicsView *view, const FileItem &row, bool askBeforeOpen, bool editable,
             int webFileMissing);
    ~LinkItem() override;

    // True when the path (backslashes read as "/") lies in the title's swf
    // folder and its file name is an exercise page "tmpl...html".
    static bool isExerciseLink(const QString &path);
    bool isExercise() const { return isExerciseLink(src); }
    // A link text as stored: an exercise page stays as it is; anything else
    // becomes the URL the user meant, fully encoded.
    static QString normalizeTarget(const QString &text);
    // Asks for a link target ("Zdroj"); empty when cancelled.
    static QString askSource(QWidget *parent, const QString &current);
    // Stores a new target in the item and the title.
    void setSrc(const QString &text);

    // Two icon sets: index 0 the web link, 1 the exercise link.
    static void initIcons();
    static QPixmap *otherUserIcon[2];
    static QPixmap *currentUserIcon[2];
    static QPixmap *noOwnerIcon[2];
    static QPixmap plainIcon(bool exercise);

    QPixmap ownerPixmap() const override;
    void addMenuEntries() override;
    void updateToolTip() override;
    void doAction(bool force) override;
    void applyProp(const FileItem &row, bool save) override;
    static void applyGeometry(FileItem &row, LinkItem *item, bool save);
    static bool editRecord(FileItem &row, LinkItem *item);

    // The host of the title catalogue's web pages (setting "webSiteHost").
    static QString catalogueHost();
    // For a catalogue page address ("https://" host "/vq/index.php?" or
    // "/vq/?") whose query names a title ("opentitle=" folder/file.vq):
    // true with the title path, the page sync id ("pagesyncid=", link-safe
    // text) and the page id ("pageid=", above 0; else 0). The last accepted
    // value of a parameter counts.
    static bool catalogueTitle(const QString &src, const QString &host, QString &path, QByteArray &syncId,
                               int &pageId);
    // The rich text of the question before an address is opened: the
    // link's title, its description and the address (shortened past 36
    // characters), each shown as plain text.
    static QString confirmationText(const QString &name, const QString &src);
    // Shows an exercise page of the title (or its home copy) in the
    // program's browser after its player files were unpacked; the browser's
    // result, false when the page lies outside the title.
    static bool openExercise(bool homeFlag, const QString &path, const QString &createdBy, QWidget *parent,
                                 int webFileMissing);
    // The configurator of the exercise link of the row (item: its page item,
    // or null when it is not on the page); refused with a message for a link
    // that is no exercise any more and in a home copy.
    static void editExercise(const FileItem &row, LinkItem *item);

    bool askBeforeOpen;
    bool editable;
    int webFileMissing;

public slots:
    // Asks for a new target and stores it.
    void edit();
    // The exercise's configurator; refused in a home copy and for a link
    // that is no exercise any more.
    void editExc();
    // Opens the target without the catalogue test: an exercise page in the
    // program's browser, anything else after the question (when asked for)
    // through the desktop; only web and mail addresses and files of the
    // title are opened.
    void openLink();

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // Copies the exercise folder of src into a new exercise folder of the
    // home copy; false, after a message, when that fails.
    static bool copyExerciseHome(const QString &src, QString &newSrc);
    // The folder of a "file://" link's page relative to the title folder:
    // the page's folder and its parent, with "swf/" before "user_swf/".
    static QString fileLinkFolder(const QString &src);
    // A converted Flash page ("swfplay.html") is opened with its embedded
    // file, which is brought from the local mirror or downloaded first.
    void fetchEmbeddedFile();
    static bool copyWhole(const QString &from, const QString &to);
    static bool downloadWhole(const QString &serverPath, const QString &local);
    void openFileLink(const QUrl &url);
    void refuseLink() const;
};

} // namespace vq

#endif
