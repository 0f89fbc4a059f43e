// What the game-6 item keeps in its file: the game's geometry and the
// answer box's place. Only the attributes concerned change; the level texts
// with their inline markup stay byte for byte.

#include "items/games/Game6Item.h"

#include "games/game6/Game6ItemAnimation.h"
#include "items/games/GameConfigText.h"

namespace vq {

QString Game6Item::configFile() const
{
    const QString folder = gameFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/game6_config.xml");
}

bool Game6Item::writeElementAttributes(const QString &name, const QList<QPair<QString, QString>> &values,
                                       bool addMissing)
{
    return GameConfigText::writeElementAttributes(configFile(), name, values, addMissing);
}

void Game6Item::saveGeometry(bool addMissing)
{
    writeElementAttributes(QStringLiteral("geometry"),
                           {{QStringLiteral("width"), QString::number(width)},
                            {QStringLiteral("height"), QString::number(height)},
                            {QStringLiteral("left"), QString::number(qRound(pos().x()))},
                            {QStringLiteral("top"), QString::number(qRound(pos().y()))}},
                           addMissing);
}

void Game6Item::on_itemMoved(const QString &name, int x, int y)
{
    writeElementAttributes(name, {{QStringLiteral("left"), QString::number(x)}, {QStringLiteral("top"), QString::number(y)}},
                           false);
}

} // namespace vq
