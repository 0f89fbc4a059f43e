#include "items/games/GameConversion.h"

#include "items/games/Game10Item.h"
#include "items/games/Game11Item.h"
#include "items/games/Game1Item.h"
#include "items/games/Game3Item.h"
#include "items/games/Game4Item.h"
#include "items/games/Game5Item.h"
#include "items/games/Game6Item.h"
#include "items/games/Game7Item.h"
#include "items/games/Game8Item.h"
#include "items/games/WebGameItem.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFileInfo>

namespace vq {

QGraphicsItem *GameConversion::buildGameItem(QGraphicsView *view, const FileItem &row, bool inWindow, int home)
{
    const QString tail16 = row.src.right(16);
    if (tail16 == QLatin1String("game1_config.xml"))
        return new Game1Item(view, row, inWindow, home);
    if (tail16 == QLatin1String("game3_config.xml"))
        return new Game3Item(view, row, inWindow, home);
    if (tail16 == QLatin1String("game4_config.xml"))
        return new Game4Item(view, row, inWindow, home);
    if (tail16 == QLatin1String("game5_config.xml"))
        return new Game5Item(view, row, inWindow, home);
    if (tail16 == QLatin1String("game6_config.xml"))
        return new Game6Item(view, row, inWindow, home);
    if (tail16 == QLatin1String("game7_config.xml"))
        return new Game7Item(view, row, inWindow, home);
    if (tail16 == QLatin1String("game8_config.xml"))
        return new Game8Item(view, row, inWindow, home);
    if (tail16 == QLatin1String("game9_config.xml"))
        return new WebGameItem(view, row, 0, home);
    const QString tail17 = row.src.right(17);
    if (tail17 == QLatin1String("game10_config.xml"))
        return new Game10Item(view, row, inWindow, home);
    if (tail17 == QLatin1String("game11_config.xml"))
        return new Game11Item(view, row, inWindow, home);
    return nullptr;
}

QString GameConversion::configPath(bool home, const QString &source)
{
    if (source.isEmpty())
        return QString();
    return resolveInside(titlecontext::docFolderPath(home), source);
}

bool GameConversion::copyIntoHome(const QString &source, QString &newSource, QString &error)
{
    const QString homeFolder = titlecontext::docFolderPath(true);
    const QString file = configPath(false, source);
    if (file.isEmpty()) {
        error = QObject::tr("Zdrojový adresář\n%1\nneexistuje.").arg(QDir::toNativeSeparators(source));
        return false;
    }
    const QString folder = QFileInfo(file).absolutePath();
    const QString name = VarnelFile::newExerciseFolder(homeFolder);
    const QString relative = QStringLiteral("swf/") + name;
    const QString target = resolveInside(homeFolder, relative);
    if (target.isEmpty()) {
        error = QObject::tr("Nepodařilo se vytvořit adresář\n%1").arg(QDir::toNativeSeparators(homeFolder + relative));
        return false;
    }
    if (!copyDirRecursive(folder, target, error))
        return false;
    newSource = relative + QLatin1Char('/') + QFileInfo(file).fileName();
    return true;
}

void GameConversion::reportError(const QString &text)
{
    prompts::information(nullptr, QObject::tr("Chyba"), text);
}

} // namespace vq
