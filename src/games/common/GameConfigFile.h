#ifndef VQ_GAMECONFIGFILE_H
#define VQ_GAMECONFIGFILE_H

class QFile;

namespace vq {

// Opens a game's configuration file for its reader. False, after the box
// "Chyba" / "Konfiguraci se nepodařilo načíst.", when the game has no
// usable place for it, when it cannot be opened, or when it nests deeper
// than the readers (which recurse) may go.
bool openGameConfig(QFile &file, bool usable);

} // namespace vq

#endif
