#ifndef VQTEST_ZIPTESTTOOLS_H
#define VQTEST_ZIPTESTTOOLS_H

// Small helpers of the ZIP tests: running the real tools (python3 zipfile,
// zip, unzip) on archives the tests build or read.

#include "WaitUntil.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vqtest {

struct ToolRun
{
    int exitCode = -1;
    QByteArray output; // stdout and stderr together
};

inline ToolRun runTool(const QString &program, const QStringList &arguments,
                       const QString &workingFolder = QString())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted(waitMs) || !process.waitForFinished(waitMs))
        return run;
    run.output = process.readAll();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// Builds an archive with tests/util/zip_fixture.py from a list of entry
// descriptions (see the script). True when the script succeeded.
inline bool makeFixtureZip(const QString &out, const QJsonArray &entries)
{
    const QString script = qEnvironmentVariable("FOLVEX_SOURCE_DIR")
                           + QStringLiteral("/tests/util/zip_fixture.py");
    const ToolRun run = runTool(QStringLiteral("python3"),
                                {script, out, QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact))});
    if (run.exitCode != 0)
        qWarning("zip_fixture.py: %s", run.output.constData());
    return run.exitCode == 0;
}

inline QJsonObject fixtureEntry(const QString &name, const QString &data,
                                const QString &encoding = QStringLiteral("utf8flag"))
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("data"), data},
                       {QStringLiteral("enc"), encoding}};
}

// Reads an archive with Python's zipfile: a JSON object of entry name to
// content (text), names without the UTF-8 flag read as code page 852, the way
// the program writes them. Empty object when Python fails (testzip included).
inline QJsonObject readZipWithPython(const QString &zipPath)
{
    static const char script[] =
        "import json, sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "bad = z.testzip()\n"
        "if bad is not None: sys.exit('bad entry: ' + bad)\n"
        "out = {}\n"
        "for i in z.infolist():\n"
        "    name = i.filename if i.flag_bits & 0x800 else i.filename.encode('cp437').decode('cp852')\n"
        "    out[name] = z.read(i).decode('utf-8', 'replace')\n"
        "sys.stdout.write(json.dumps(out))\n";
    const ToolRun run = runTool(QStringLiteral("python3"),
                                {QStringLiteral("-c"), QString::fromLatin1(script), zipPath});
    if (run.exitCode != 0) {
        qWarning("python zipfile: %s", run.output.constData());
        return QJsonObject();
    }
    return QJsonDocument::fromJson(run.output).object();
}

} // namespace vqtest

#endif
