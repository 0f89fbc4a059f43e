#ifndef VQ_CONFIGFILESAVE_H
#define VQ_CONFIGFILESAVE_H

#include <functional>

class QByteArray;
class QString;
class QWidget;

namespace vq {

// The box that reports a configuration file that could not be written.
enum class WriteFailureBox { Warning, Critical };
// How the system's error ends "Nelze zapsat soubor %1:\n": as "%2." or
// directly after the line break.
enum class WriteErrorForm { FullStop, Bare };

// Writes a template's configuration file whole from the XML that buildXml
// gives: a failed write or build leaves the former file as it was. False,
// after a message box over parent, when the file was not written.
bool saveConfigFile(QWidget *parent, const QString &configPath, const std::function<bool(QString &xml)> &buildXml,
                    WriteFailureBox box = WriteFailureBox::Warning, WriteErrorForm form = WriteErrorForm::FullStop);
// The same for XML that is always built: the file written whole from what
// buildXml gives, a message box over parent when it could not be.
bool writeConfigFile(QWidget *parent, const QString &configPath, const std::function<QString()> &buildXml);

// How a wizard reports a file it could not write: "Nemohu zapsat soubor"
// with the system's error directly after the line break (BuiltBytes, which
// also names a short write by its byte counts) or followed by a full stop
// (StreamedText).
enum class WizardWriteForm { BuiltBytes, StreamedText };
// Writes bytes already built as the whole file: a failed open, write or
// commit leaves the former file byte for byte, shows a box titled
// "Zápis konf. souboru" over parent and gives false.
bool saveConfigFile(QWidget *parent, const QString &configPath, const QByteArray &bytes, WizardWriteForm form,
                    WriteFailureBox box = WriteFailureBox::Warning);

} // namespace vq

#endif
