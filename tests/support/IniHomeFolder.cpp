/*
 * Appends its own section to the INI file and reloads the preferences; the destructor puts the
 * file back first and then reloads again.
 */
#include "IniHomeFolder.h"

#include "TempTitleDir.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vqtest {

IniHomeFolder::IniHomeFolder(bool on) : path(vq::iniFilePath())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    existed = QFileInfo::exists(path);
    old = existed ? readFileAt(path) : QByteArray();
    written = !writeFileAt(path, old + "\n[vqcfg]\ncreateItemInHome=" + (on ? "1" : "0") + "\n").isEmpty();
    vq::loadPreferences();
}

IniHomeFolder::~IniHomeFolder()
{
    // A file that did not exist before is removed again, not left behind empty.
    if (existed)
        writeFileAt(path, old);
    else
        QFile::remove(path);
    vq::loadPreferences();
}

} // namespace vqtest
