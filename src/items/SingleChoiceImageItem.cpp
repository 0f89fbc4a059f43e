#include "items/SingleChoiceImageItem.h"

#include "script/ScriptFunc.h"

namespace vq {

namespace {

// The two hexadecimal digits at from; a pair that is no number counts 0.
int choiceHexPair(const QString &text, int from)
{
    bool ok = false;
    const int value = text.mid(from, 2).toInt(&ok, 16);
    return ok && from >= 0 && from + 2 <= text.size() ? value : 0;
}

int choiceInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

SingleChoiceImageItem::SingleChoiceImageItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileItemGI(view_, row)
{
    rightPicture = parseConfig(row.script, pictures, rollout, rolloutAt, markColours, rightFrame, wrongFrame,
                               rightItem, wrongItem);
}

SingleChoiceImageItem::~SingleChoiceImageItem() = default;

void SingleChoiceImageItem::choosePicture(int index)
{
    if (index < 0 || index >= pictures.size())
        return;
    answerState = index == rightPicture ? 0 : 1;
    // A script of the triggered item reads the new answer already.
    const int target = answerState == 0 ? rightItem : wrongItem;
    if (target > 0)
        ScriptFunc(id).action(target);
    update();
}

int SingleChoiceImageItem::parseConfig(const QString &text, QStringList &pictures, int &rollout,
                                       QPoint &rolloutAt, bool &markColours, QColor &rightColour,
                                       QColor &wrongColour, int &rightItem, int &wrongItem)
{
    pictures.clear();
    int right = 0;
    const QStringList pieces = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const int d = piece.indexOf(QLatin1Char(':'));
        const QString rest = piece.mid(d + 1);
        if (piece.startsWith(QLatin1String("rollout"))) {
            if (rest.startsWith(QLatin1String("up"))) {
                rollout = 3;
            } else if (rest.startsWith(QLatin1String("left"))) {
                rollout = 1;
            } else if (rest.startsWith(QLatin1String("down"))) {
                rollout = 4;
            } else if (rest.startsWith(QLatin1String("pos"))) {
                rollout = 2;
                const QStringList parts = piece.mid(11).split(QLatin1Char(','));
                bool yOk = false;
                const int y = parts.value(1).toInt(&yOk);
                if (yOk)
                    rolloutAt = QPoint(choiceInt(parts.value(0)), y);
                else
                    rollout = 0;
            } else {
                rollout = 0;
            }
        } else if (piece.startsWith(QLatin1String("markcoldef"))) {
            rightColour = QColor(choiceHexPair(piece, d + 1), choiceHexPair(piece, d + 3), choiceHexPair(piece, d + 5));
            wrongColour =
                QColor(choiceHexPair(piece, d + 8), choiceHexPair(piece, d + 10), choiceHexPair(piece, d + 12));
        } else if (piece.startsWith(QLatin1String("markcol:"))) {
            markColours = rest == QLatin1String("Y");
        } else if (piece.startsWith(QLatin1String("scripts"))) {
            const QStringList parts = piece.mid(8).split(QLatin1Char(','));
            rightItem = choiceInt(parts.value(0));
            wrongItem = choiceInt(parts.value(1));
        } else if (d > 0) {
            pictures << piece.left(d);
            if (rest == QLatin1String("Y"))
                right = pictures.size() - 1;
        }
    }
    return right;
}

QString SingleChoiceImageItem::propertyText(const QStringList &pictures, int rightIndex, int rollout,
                                            const QPoint &rolloutPos, bool markColours,
                                            const QColor &rightColour, const QColor &wrongColour,
                                            int scriptOk, int scriptWrong)
{
    QString text = QStringLiteral("##IMAGES##");
    for (int i = 0; i < pictures.size(); ++i)
        text += pictures.at(i) + (i == rightIndex ? QStringLiteral(":Y#") : QStringLiteral(":N#"));
    static const char *const rollouts[] = {"right", "left", "", "up", "down"};
    text += QStringLiteral("rollout:");
    if (rollout == 2)
        text += QStringLiteral("pos%1,%2").arg(rolloutPos.x()).arg(rolloutPos.y());
    else if (rollout >= 0 && rollout <= 4)
        text += QLatin1String(rollouts[rollout]);
    text += QStringLiteral("#markcol:") + (markColours ? QStringLiteral("Y") : QStringLiteral("N"));
    text += QStringLiteral("#markcoldef:") + rightColour.name().mid(1) + QLatin1Char(',')
            + wrongColour.name().mid(1);
    text += QStringLiteral("#scripts:%1,%2#").arg(scriptOk).arg(scriptWrong);
    return text;
}

} // namespace vq
