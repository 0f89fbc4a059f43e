#include "app/IniFileEditor.h"

#include "app/IniFile.h"
#include "app/Prompts.h"
#include "util/WriteFailure.h"

#include <QSaveFile>
#include <QMessageBox>

namespace vq {

namespace {

void iniEditorReport(bool quiet, const QString &title, const QString &text)
{
    if (!quiet)
        prompts::critical(prompts::dialogParent(), title, text, QMessageBox::Ok);
}

bool iniEditorIsLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

int IniFileEditor::prepare(const QString &comment, const QString &key, bool quiet)
{
    if (file.isOpen())
        file.close();
    content.clear();
    valueStart = 0;
    valueLength = 0;

    const QString path = iniFilePath();
    file.setFileName(path);
    if (!file.exists()) {
        if (quiet)
            return -1;
        iniEditorReport(false, QObject::tr("Otevření souboru vq.ini"), QObject::tr("Soubor %1 neexistuje.").arg(path));
        return 1;
    }
    if (!file.open(QIODevice::ReadWrite)) {
        if (quiet)
            return -1;
        iniEditorReport(false, QObject::tr("Otevření souboru vq.ini"),
                        QObject::tr("Soubor %1 se nepodařilo otevřít. Chyba:\n").arg(path) + file.errorString());
        return 1;
    }
    // Binary mode: a text-mode read would drop carriage returns.
    content = QString::fromUtf8(file.readAll().constData());

    // The key counts only at the start of a line that follows a line break,
    // with a line break after its value; the first such line wins.
    const QString keyText = key + QLatin1Char('=');
    bool found = false;
    int from = 0;
    while (!found) {
        const int at = content.indexOf(keyText, from);
        if (at < 0)
            break;
        from = at + 1;
        if (at == 0 || !iniEditorIsLineBreak(content.at(at - 1)))
            continue;
        const int start = at + keyText.size();
        int end = start;
        while (end < content.size() && !iniEditorIsLineBreak(content.at(end)))
            ++end;
        if (end >= content.size())
            break;   // the value runs to the end of the file without a line break
        valueStart = start;
        valueLength = end - start;
        found = true;
    }
    if (!found) {
        if (!comment.isEmpty())
            content += QLatin1String("\n; ") + comment;
        content += QLatin1Char('\n') + key + QLatin1String("=\n");
        valueStart = content.size() - 1;
        valueLength = 0;
    }

    if (!file.seek(0)) {
        const QString error = file.errorString();
        file.close();
        if (quiet)
            return 255;
        iniEditorReport(false, QObject::tr("Soubor vq.ini"),
                        QObject::tr("Soubor %1 se nepodařilo připravit pro zápis. Chyba:\n").arg(path)
                            + error);
        return 1;
    }
    return 0;
}

bool IniFileEditor::write(QString value, bool quiet)
{
    // Qt's INI reader takes a doubled backslash as one; line breaks would end
    // the value and start lines of their own, so they go as escapes.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    value.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    content.replace(valueStart, valueLength, value);
    valueLength = value.size();
    const QByteArray bytes = content.toUtf8();

    const QString path = file.fileName();
    file.close();
    // The new content goes to a file beside the old one, which replaces it
    // only when it was written whole: a crash or a full disk leaves the old
    // file as it was.
    QSaveFile out(path);
    // An installation folder may be read-only around a writable INI file: then
    // the file itself is rewritten, as nothing can be put beside it.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly)) {
        iniEditorReport(quiet, QObject::tr("Zápis do souboru vq.ini"),
                        QObject::tr("Chyba při zápisu do souboru vq.ini:\n%1").arg(out.errorString()));
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString error = out.errorString();
            out.cancelWriting();
            iniEditorReport(quiet, QObject::tr("Zápis do souboru vq.ini"),
                            QObject::tr("Chyba při zápisu do souboru vq.ini:\n%1").arg(error));
            return false;
        }
        written += n;
    }
    // Qt's commit misses a failure of the final flush that closing does (the
    // buffered tail on a full disk) and would rename a cut file into place:
    // flush here, where the failure shows.
    if (!out.flush() || !commitWhole(out)) {
        const QString error = out.errorString();
        out.cancelWriting();
        iniEditorReport(quiet, QObject::tr("Zápis do souboru vq.ini"),
                        QObject::tr("Chyba při zápisu do souboru vq.ini:\n%1").arg(error));
        return false;
    }
    return true;
}

} // namespace vq
