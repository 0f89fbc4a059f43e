/*
 * Replaces a template's configuration file as a whole and turns a failure into a message box. The
 * three public functions share one path: open a TitleFileWriter, write the bytes under a wait
 * cursor, and call commit() only when the full byte count was written. They differ in where the
 * bytes come from and in the wording of the error. Both reporters build their own sentence, let
 * configWriteText choose the final text and show it through showConfigWriteFailure.
 */
#include "templates/frame/ConfigFileSave.h"

#include "app/Prompts.h"
#include "titledb/TitleFileWriter.h"
#include "util/WriteFailure.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

namespace vq {

namespace {

// The context is a fixed string, since free functions have no tr() of their own. Translations are
// looked up under exactly this name, so changing it would make the texts fall back to the Czech
// source.
QString configFileSaveText(const char *text)
{
    return QCoreApplication::translate("vq::ConfigDialogFrame", text);
}

void showConfigWriteFailure(QWidget *parent, WriteFailureBox box, const QString &text)
{
    const QString title = configFileSaveText("Zápis konf. souboru");
    if (box == WriteFailureBox::Critical)
        prompts::critical(parent, title, text, QMessageBox::Ok);
    else
        prompts::warning(parent, title, text, QMessageBox::Ok);
}

// The configuration file could not be written: the full disk named, or the
// writer's own text as it stands.
QString configWriteText(const QString &configPath, const QString &error, const QString &ownText)
{
    return fileWriteFailure(configFileSaveText("Nelze zapsat soubor %1.").arg(configPath), error, ownText,
                            configPath);
}

void reportConfigWriteFailure(QWidget *parent, const QString &configPath, const QString &error,
                              WriteFailureBox box, WriteErrorForm form)
{
    // Bare appends the error after arg() has run, so a percent sign in the system's text stays as
    // it is. The other form fills both places in one arg() call, so a path containing "%2" is not
    // filled in by mistake.
    const QString own = form == WriteErrorForm::Bare
                            ? configFileSaveText("Nelze zapsat soubor %1:\n").arg(configPath) + error
                            : configFileSaveText("Nelze zapsat soubor %1:\n%2.").arg(configPath, error);
    showConfigWriteFailure(parent, box, configWriteText(configPath, error, own));
}

} // namespace

// The file is opened before buildXml runs, so a file that cannot be opened costs no build.
bool saveConfigFile(QWidget *parent, const QString &configPath, const std::function<bool(QString &xml)> &buildXml,
                    WriteFailureBox box, WriteErrorForm form)
{
    TitleFileWriter file(configPath);
    if (!file.open()) {
        reportConfigWriteFailure(parent, configPath, file.errorString(), box, form);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString xml;
    const bool built = buildXml(xml);
    bool written = false;
    if (built) {
        // Compared in UTF-8 bytes, not in characters: "Úkol" is 4 characters but 5 bytes. A short
        // write ends the condition before commit() is reached.
        const QByteArray bytes = xml.toUtf8();
        written = file.file().write(bytes) == bytes.size() && file.commit();
    } else {
        file.cancel();
    }
    // Restored before any box opens, so that the user does not answer a message under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    // A failed build is not a write error: it gets its own text and is critical whatever box says.
    if (!built) {
        prompts::critical(nullptr, configFileSaveText("Chyba"),
                          configFileSaveText("Chyba při sestavování template."), QMessageBox::Ok);
        return false;
    }
    if (!written)
        reportConfigWriteFailure(parent, configPath, file.errorString(), box, form);
    return written;
}

namespace {

void reportWizardWriteFailure(QWidget *parent, const QString &configPath, const QString &error,
                              WizardWriteForm form, WriteFailureBox box)
{
    const QString own = form == WizardWriteForm::BuiltBytes
                            ? configFileSaveText("Nemohu zapsat soubor %1:\n").arg(configPath) + error
                            : configFileSaveText("Nemohu zapsat soubor %1:\n%2.").arg(configPath, error);
    showConfigWriteFailure(parent, box, configWriteText(configPath, error, own));
}

} // namespace

bool saveConfigFile(QWidget *parent, const QString &configPath, const QByteArray &bytes, WizardWriteForm form,
                    WriteFailureBox box)
{
    TitleFileWriter file(configPath);
    if (!file.open()) {
        reportWizardWriteFailure(parent, configPath, file.errorString(), form, box);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Kept apart from the comparison because the message about a short write names this count;
    // write() gives -1 on an error.
    const qint64 written = file.file().write(bytes);
    const bool whole = written == qint64(bytes.size());
    const bool committed = whole && file.commit();
    // Read before cancel(), so the message reports the failed write or commit whatever cancel()
    // does to the error text.
    const QString error = file.errorString();
    if (!whole)
        file.cancel();
    QApplication::restoreOverrideCursor();
    // Only BuiltBytes names the counts, for example 512 of 2048 bytes, with -1 shown as 0. The
    // path is joined outside arg(), so percent signs in it are left alone. A short StreamedText
    // write leaves committed false and is reported below.
    if (!whole && form == WizardWriteForm::BuiltBytes) {
        // A short write on a full disk is the full disk, not a byte count.
        const QString counted = configFileSaveText("Do souboru ") + configPath
                                + configFileSaveText(" bylo zapsáno %1 bytů z %2 bytů.")
                                      .arg(qMax<qint64>(written, 0))
                                      .arg(bytes.size());
        showConfigWriteFailure(parent, box, configWriteText(configPath, error, counted));
        return false;
    }
    if (!committed) {
        reportWizardWriteFailure(parent, configPath, error, form, box);
        return false;
    }
    return true;
}

// Has no way to report a failed build: whatever buildXml returns is written, even an empty text.
bool writeConfigFile(QWidget *parent, const QString &configPath, const std::function<QString()> &buildXml)
{
    TitleFileWriter file(configPath);
    if (!file.open()) {
        reportWizardWriteFailure(parent, configPath, file.errorString(), WizardWriteForm::StreamedText,
                                 WriteFailureBox::Warning);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray bytes = buildXml().toUtf8();
    const bool written = file.file().write(bytes) == bytes.size() && file.commit();
    QApplication::restoreOverrideCursor();
    if (!written)
        reportWizardWriteFailure(parent, configPath, file.errorString(), WizardWriteForm::StreamedText,
                                 WriteFailureBox::Warning);
    return written;
}

} // namespace vq
