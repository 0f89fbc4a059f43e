#include "items/LinkItem.h"

#include <QRegularExpression>

namespace vq {

LinkItem::LinkItem(QGraphicsView *view_, const FileItem &row, bool askBeforeOpen_,
                   bool editable_, int webFileMissing_)
    : GraphicsFileItemGI(view_, row), askBeforeOpen(askBeforeOpen_), editable(editable_),
      webFileMissing(webFileMissing_)
{
}

LinkItem::~LinkItem() = default;

bool LinkItem::isExerciseLink(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.startsWith(QLatin1String("swf/")))
        return false;
    static const QRegularExpression exercisePage(QStringLiteral("\\Atmpl.+[.]html\\z"));
    return exercisePage.match(p.mid(p.lastIndexOf(QLatin1Char('/')) + 1)).hasMatch();
}

} // namespace vq
