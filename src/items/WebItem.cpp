#include "items/WebItem.h"

#include "util/TitleLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vq {

const QString exerciseTemplatePages = QStringLiteral(
    ":tmpl8.html:tmpl2.html:tmpl7.html:tmpl10.html:tmpl11.html:tmpl12.html:tmpl13.html:tmpl14.html:"
    "tmpl15.html:tmpl17.html:tmpl19.html:tmpl20.html:tmpl21.html:tmpl22.html:tmpl23.html:tmpl24.html:");

bool isExerciseTemplatePage(const QString &fileName)
{
    return exerciseTemplatePages.contains(QLatin1Char(':') + fileName + QLatin1Char(':'));
}

namespace {

QByteArray webItemReadPage(const QString &path, bool &ok)
{
    ok = false;
    QFile file(path);
    QByteArray bytes;
    ok = file.open(QIODevice::ReadOnly) && readLimitedFile(file, maxTitleTextBytes, &bytes);
    return bytes;
}

} // namespace

WebItem::WebItem(QGraphicsView *view_, const FileItem &row, bool deployScripts_,
                 bool resizeEmbed_, int home_)
    : GraphicsFileItemGI(view_, row), deployScripts(deployScripts_),
      resizeEmbed(resizeEmbed_), homeHint(home_)
{
    FileItem::type = QStringLiteral("web");
    prevImg.clear();
}

WebItem::~WebItem() = default;

QString WebItem::decodePage(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

QString WebItem::embedSrc(const QString &text)
{
    static const QRegularExpression embed(QStringLiteral("<embed\\s+src=\"([^\"]*)\""));
    const QRegularExpressionMatch m = embed.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString WebItem::flashVarSource(const QByteArray &bytes)
{
    static const QByteArray key("source=");
    const int at = bytes.indexOf(key);
    if (at < 0)
        return QString();
    const int start = at + key.size();
    const int amp = bytes.indexOf('&', start);
    const int quote = bytes.indexOf('"', start);
    int end = -1;
    if (amp >= 0 && quote >= 0)
        end = qMin(amp, quote);
    else
        end = qMax(amp, quote);
    if (end < 0)
        return QString();
    return decodePage(bytes.mid(start, end - start));
}

QString WebItem::swfplayTemplate(QString &path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.mid(path.lastIndexOf(QLatin1Char('/')) + 1) != QLatin1String("swfplay.html"))
        return QString();
    bool ok = false;
    const QByteArray page = webItemReadPage(path, ok);
    if (!ok)
        return QString();
    const QString embedded = embedSrc(decodePage(page));
    static const QRegularExpression templateFile(QStringLiteral("\\Atmpl.+[.]swf"));
    return templateFile.match(embedded).hasMatch() ? embedded : QString();
}

QString WebItem::exerciseTemplateName(QString &path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString embedded = swfplayTemplate(path);
    if (!embedded.isEmpty())
        return QFileInfo(embedded).completeBaseName();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    const QString fileName = path.mid(slash + 1);
    if (fileName.length() >= 10 && fileName.startsWith(QLatin1String("tmpl"))
        && path.endsWith(QLatin1String(".html")))
        return fileName.left(fileName.length() - 5);
    return QString();
}

} // namespace vq
