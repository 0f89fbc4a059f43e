#ifndef VQ_GAMECONFIGFILE_H
#define VQ_GAMECONFIGFILE_H

class QFile;
class QString;
class QWidget;

namespace vq {

// Opens a game's configuration file for its reader. False, after the box
// "Chyba" / "Konfiguraci se nepodařilo načíst.", when the game has no
// usable place for it, when it cannot be opened, when it is larger than a
// title's files may be or leads out of its folder (openTitleFileConfined), or when it nests deeper than the
// readers (which recurse) may go.
bool openGameConfig(QFile &file, bool usable);

// Writes a game's configuration file whole from its text: a failed write
// leaves the former file as it was and says so over parent ("Zápis konf.
// souboru" / "Nelze zapsat soubor %1:\n%2."). Whether it was written.
bool writeGameConfig(QWidget *parent, const QString &path, const QString &xml);

} // namespace vq

#endif
