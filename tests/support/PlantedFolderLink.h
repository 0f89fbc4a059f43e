#ifndef VQTEST_PLANTEDFOLDERLINK_H
#define VQTEST_PLANTEDFOLDERLINK_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vqtest {

// A link planted in a title's folder where the program makes a folder
// ("images", "swf/user_swf"), leading out of the title to a folder that
// stands for the user's own files, or to another folder inside the title
// ("jinde"). Whatever stood at the link's place goes first; its parents are
// made.
class PlantedFolderLink
{
public:
    PlantedFolderLink(const QString &titleFolder, const QString &level, bool inside);

    // The data rows of a test over links at each level, out of the title
    // and inside it: columns "level" and "inside".
    static void addRows(const QStringList &levels);

    bool isValid() const { return valid; }
    // The link, by its path in the title's folder.
    QString path() const { return link; }
    // Every entry below the folder the link leads to, relative to it.
    QStringList targetEntries() const;
    // True while the planted link is still a link.
    bool stands() const;
    // The refusal the user reads when the program was to make folder
    // (absolute, native separators as the program shows them) at the link
    // or below it.
    QString refusalFor(const QString &folder) const;

private:
    QTemporaryDir outside;
    QString target;
    QString link;
    bool valid = false;
};

} // namespace vqtest

#endif
