#include "FirstDayItems.h"

#include "TempTitleDir.h"

#include "games/game4/Game4ItemW.h"
#include "games/game5/Game5ItemSpeaker.h"
#include "games/game5/Game5ItemW.h"
#include "items/games/Game4Item.h"
#include "items/games/Game5Item.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl12/Tmpl12ConfigXml.h"

#include <QDir>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsWebView>
#include <QProcess>
#include <QPushButton>
#include <QVariantMap>
#include <QWebFrame>
#include <QWebPage>

namespace vqtest {

namespace {

const char game4Folder[] = "swf/user_swf/exc0004/";
const char game5Folder[] = "swf/user_swf/exc0005/";
const char crosswordFolder[] = "swf/exc0012/";

vq::FileItem firstDayRow(const QString &type, const QString &src, const QRect &box)
{
    vq::FileItem row;
    row.type = type;
    row.src = src;
    row.left = box.left();
    row.top = box.top();
    row.width = box.width();
    row.height = box.height();
    row.layer = 111;
    row.visible = true;
    // As the program inserts games and exercises: fixed in place.
    row.locked = true;
    return row;
}

bool writeText(const QString &path, const QString &text)
{
    return !writeFileAt(path, text.toUtf8()).isEmpty();
}

// A short tone, so that the loudspeaker has something to play.
bool writeTone(const QString &path, int hertz)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), path,
                                      QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("sine"),
                                      QString::number(hertz)});
    return sox.waitForFinished(30000) && sox.exitCode() == 0;
}

vq::Tmpl12WordRec *crosswordWord(const QString &word, int letterIndex, const QString &clue)
{
    auto *rec = new vq::Tmpl12WordRec;
    rec->word = word;
    rec->letterIndex = letterIndex;
    rec->text = clue;
    return rec;
}

} // namespace

vq::FileItem writeGame4(const QString &titleFolder, const QRect &box)
{
    const QString src = QLatin1String(game4Folder) + QStringLiteral("game4_config.xml");
    const QString file = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game>\n"
        "<header-widget margin-bottom=\"0\">\n"
        "  <header sound=\"\" sound-width=\"64\" sound-height=\"64\" font=\"Arial\" font-size=\"32\" "
        "color=\"#000000\">Čtení</header>\n"
        "</header-widget>\n"
        "<source>Máma mele maso.\nEma má mísu.\n</source>\n</game>\n");
    if (!writeText(titleFolder + QLatin1Char('/') + src, file))
        return vq::FileItem();
    return firstDayRow(QStringLiteral("game"), src, box);
}

vq::FileItem writeGame5(const QString &titleFolder, const QRect &box)
{
    const QString folder = titleFolder + QLatin1Char('/') + QLatin1String(game5Folder);
    const QString src = QLatin1String(game5Folder) + QStringLiteral("game5_config.xml");
    const QString file = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<game type=\"select\" keep_cards=\"true\" font=\"Arial\" font_color=\"#000000\" "
        "background_color=\"#ffffffff\">\n"
        "<graphics style=\"rectangle\" align=\"center\" final_image=\"\">\n"
        "<speaker src=\"repro.png\" halign=\"left\" valign=\"top\" width=\"80\" height=\"80\"/>\n"
        "<response correct=\"\" wrong=\"\" halign=\"right\" valign=\"top\" width=\"60\" height=\"60\"/>\n"
        "<box color=\"#ff8080ff\" icon=\"\" background=\"\"/>\n"
        "</graphics>\n<choices>\n"
        "<choice type=\"images\" hint_type=\"sounds\" text=\"\">\n"
        "<item src=\"a.png\" hint=\"a.wav\" text=\"\" correct=\"false\"/>\n"
        "<item src=\"b.png\" hint=\"b.wav\" text=\"\" correct=\"true\"/>\n"
        "</choice>\n</choices>\n</game>\n");
    if (!writeText(folder + QStringLiteral("game5_config.xml"), file)
        || writePictureAt(folder + QStringLiteral("a.png"), 100, 80, 0xd02020u).isEmpty()
        || writePictureAt(folder + QStringLiteral("b.png"), 100, 80, 0x20a020u).isEmpty()
        || writePictureAt(folder + QStringLiteral("repro.png"), 64, 64, 0x202020u).isEmpty()
        || !writeTone(folder + QStringLiteral("a.wav"), 440) || !writeTone(folder + QStringLiteral("b.wav"), 660))
        return vq::FileItem();
    return firstDayRow(QStringLiteral("game"), src, box);
}

vq::FileItem writeCrossword(const QString &titleFolder, const QRect &box)
{
    const QString folder = titleFolder + QLatin1Char('/') + QLatin1String(crosswordFolder);
    if (!QDir().mkpath(folder) || vq::MainWindow::unpackHtml5Exercise(folder + QStringLiteral("tmpl12.html")) != 1)
        return vq::FileItem();
    vq::Tmpl12Settings settings;
    settings.hdrText = QStringLiteral("Křížovka");
    settings.todoText = QStringLiteral("Vyřeš tajenku");
    settings.soundSrcOk = QStringLiteral("ok.mp3");
    settings.soundSrcErr = QStringLiteral("err.mp3");
    QList<vq::Tmpl12WordRec *> words{crosswordWord(QStringLiteral("KOCKA"), 2, QStringLiteral("Mňouká")),
                                     crosswordWord(QStringLiteral("PES"), 1, QStringLiteral("Štěká"))};
    QString xml;
    const bool built = vq::tmpl12ConfigXml(settings, words, xml);
    qDeleteAll(words);
    if (!built || !writeText(folder + vq::tmpl12ConfigFileName(), xml))
        return vq::FileItem();
    return firstDayRow(QStringLiteral("web"), QLatin1String(crosswordFolder) + QStringLiteral("tmpl12.html"), box);
}

namespace {

QVariant firstDayScript(QGraphicsWebView *web, const QString &script)
{
    return web->page() ? web->page()->mainFrame()->evaluateJavaScript(script) : QVariant();
}

// The middle of the first cell of the crossword's grid (or of the first
// field of another page), in the web item's own coordinates; null before
// the page shows it.
QPointF crosswordCell(QGraphicsWebView *web)
{
    const QVariantMap box =
        firstDayScript(web, QStringLiteral("(function(){var e=document.querySelector('.exc-row .exc-cell, input, textarea');"
                                           " if(!e) return null; var r=e.getBoundingClientRect();"
                                           " if(!r.width||!r.height) return null;"
                                           " return {x:r.left+r.width/2,y:r.top+r.height/2};})()"))
            .toMap();
    if (box.isEmpty())
        return QPointF();
    const double zoom = web->zoomFactor();
    return QPointF(box.value(QStringLiteral("x")).toDouble() * zoom, box.value(QStringLiteral("y")).toDouble() * zoom);
}

// A point of a widget inside a widget item, on the page.
QPointF onPage(QGraphicsProxyWidget *proxy, QWidget *inner, const QPoint &at)
{
    return proxy->mapToScene(QPointF(inner->mapTo(proxy->widget(), at)));
}

} // namespace

bool firstDayItemReady(QGraphicsItem *item)
{
    QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    if (auto *web = qobject_cast<QGraphicsWebView *>(object))
        return !crosswordCell(web).isNull();
    return item != nullptr;
}

QPointF firstDayClickPoint(QGraphicsItem *item)
{
    if (!item)
        return QPointF();
    if (auto *game4 = dynamic_cast<vq::Game4Item *>(item)) {
        QPushButton *one = game4->runtimeWidget() ? game4->runtimeWidget()->startButton(1) : nullptr;
        if (!one || !one->isVisible())
            return QPointF();
        return onPage(game4, one, one->rect().center());
    }
    if (auto *game5 = dynamic_cast<vq::Game5Item *>(item)) {
        vq::Game5ItemW *board = game5->runtimeWidget();
        if (!board || board->speakerSymbol().rect.isEmpty())
            return QPointF();
        return onPage(game5, board, board->speakerSymbol().rect.center());
    }
    if (auto *web = qobject_cast<QGraphicsWebView *>(item->toGraphicsObject())) {
        const QPointF cell = crosswordCell(web);
        return cell.isNull() ? QPointF() : web->mapToScene(cell);
    }
    return item->mapToScene(item->boundingRect().center());
}

} // namespace vqtest
