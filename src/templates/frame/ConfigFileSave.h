#ifndef VQ_CONFIGFILESAVE_H
#define VQ_CONFIGFILESAVE_H

#include <functional>

class QString;
class QWidget;

namespace vq {

// Writes a template's configuration file whole from the XML that buildXml
// gives: a failed write or build leaves the former file as it was. False,
// after a message box over parent, when the file was not written.
bool saveConfigFile(QWidget *parent, const QString &configPath, const std::function<bool(QString &xml)> &buildXml);
// The same for XML that is always built: the file written whole from what
// buildXml gives, a message box over parent when it could not be.
bool writeConfigFile(QWidget *parent, const QString &configPath, const std::function<QString()> &buildXml);

} // namespace vq

#endif
