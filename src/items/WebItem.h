#ifndef VQ_WEBITEM_H
#define VQ_WEBITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QByteArray>
#include <QDir>
#include <QString>

class QDialog;

namespace vq {

// The page files of the exercise templates, each between two ":".
extern const QString exerciseTemplatePages;

// Whether fileName is one of exerciseTemplatePages, whole and with case.
bool isExerciseTemplatePage(const QString &fileName);

// An HTML page of the title shown on the page (type "web"): exercise players,
// Flash player pages and pages written by other tools. The static members
// read the page forms such pages use.
class WebItem : public GraphicsFileItemGI
{
public:
    // deployScripts: the row's support scripts are put beside the page;
    // resizeEmbed: the embedded object follows the item's size; home: -1 the
    // item decides, 0 the title folder, 1 the title's home copy.
    WebItem(QGraphicsView *view, const FileItem &row, bool deployScripts, bool resizeEmbed,
            int home);
    ~WebItem() override;

    // The bytes up to the first zero byte (or all), decoded as UTF-8.
    static QString decodePage(const QByteArray &bytes);
    // The src of the page's first <embed src="...">, empty when none.
    static QString embedSrc(const QString &text);
    // Runs the configurator of the exercise that the row with that id shows
    // (its page "tmplN.html" in the title folder, or in the home copy when
    // the row is there or home says so: negative home asks the web-file
    // check). The configurator's result, 0 when there is none for the page.
    static int editExerciseById(int id, GraphicsFileItem *item, int home);
    // The configurator of a template exercise page, null for other pages.
    static QDialog *exerciseConfigurator(const QDir &folder, const QString &pageFile, QWidget *parent);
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

    // The property dialog of the item: place, size and layer of its row.
    // Old Flash video pages are refused.
    void editProp();

    bool deployScripts;
    bool resizeEmbed;
    int homeHint;
};

} // namespace vq

#endif
