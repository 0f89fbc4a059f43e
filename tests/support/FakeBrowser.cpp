/*
 * Installs a shell script as the opener and reads back what its calls recorded. Each call makes a
 * folder named after its process id, fills it, marks it with a file "ready" and then polls for the
 * file "release" every 0.1 seconds, at most 600 times. The folder tree is the only link between
 * the test and those processes.
 */
#include "FakeBrowser.h"

#include "FakeXdgOpen.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace vqtest {

namespace {

// %1 the folder of the records. A page address is read as the path it holds
// (the folders of a test need no percent encoding).
const char script[] = R"(#!/bin/sh
# A test may leave nothing else on the PATH.
PATH=/usr/bin:/bin
records='%1'
dir="$records/$$"
mkdir "$dir" || exit 1
cat "/proc/$$/cmdline" > "$dir/cmdline"
printf '%s' "$1" > "$dir/address"
case "$1" in
file://*)
    page=${1#file://}
    if [ -f "$page" ]; then
        stat -c '%a' "$page" > "$dir/page-mode"
        stat -c '%a' "${page%/*}" > "$dir/folder-mode"
        cat "$page" > "$dir/page"
    fi
    ;;
esac
: > "$dir/ready"
i=0
while [ -d "$dir" ] && [ ! -e "$records/release" ] && [ $i -lt 600 ]; do
    sleep 0.1
    i=$((i + 1))
done
)";

// The flag tells a file that cannot be opened from an empty one, since both give empty bytes.
QByteArray fileBytes(const QString &path, bool *present = nullptr)
{
    QFile file(path);
    const bool open = file.open(QIODevice::ReadOnly);
    if (present)
        *present = open;
    return open ? file.readAll() : QByteArray();
}

} // namespace

FakeBrowser::~FakeBrowser()
{
    // The body runs before the temporary folder is removed, so waiting calls get their signal
    // first; those that miss it stop when their folder vanishes.
    release();
}

bool FakeBrowser::install(QString *error)
{
    if (!tools.isValid()) {
        *error = tools.errorString();
        return false;
    }
    const QString records = tools.filePath(QStringLiteral("records"));
    // The script creates only its own folder inside this one, so the parent must exist before the
    // first call.
    if (!QDir().mkpath(records)) {
        *error = QStringLiteral("cannot make %1").arg(records);
        return false;
    }
    return installXdgOpenStandIn(tools, QString::fromLatin1(script).arg(records).toUtf8(), error);
}

QString FakeBrowser::program() const
{
    return tools.filePath(QStringLiteral("xdg-open"));
}

QList<FakeBrowser::Visit> FakeBrowser::visits() const
{
    QList<Visit> found;
    const QDir records(tools.filePath(QStringLiteral("records")));
    for (const QString &name : records.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dir(records.filePath(name));
        // The script writes this mark last; without it the other files may still be incomplete.
        if (!dir.exists(QStringLiteral("ready")))
            continue;
        Visit visit;
        visit.pid = name.toLongLong();
        visit.commandLine = fileBytes(dir.filePath(QStringLiteral("cmdline")));
        visit.address = QString::fromUtf8(fileBytes(dir.filePath(QStringLiteral("address"))));
        visit.page = fileBytes(dir.filePath(QStringLiteral("page")), &visit.pageRead);
        visit.pageMode = QString::fromLatin1(fileBytes(dir.filePath(QStringLiteral("page-mode"))).trimmed());
        visit.folderMode = QString::fromLatin1(fileBytes(dir.filePath(QStringLiteral("folder-mode"))).trimmed());
        found.append(visit);
    }
    // The folder listing sorts names as text, which would put 1000 before 999.
    std::sort(found.begin(), found.end(), [](const Visit &a, const Visit &b) { return a.pid < b.pid; });
    return found;
}

void FakeBrowser::release() const
{
    if (!tools.isValid())
        return;
    // The mark is a plain file, so visits(), which lists folders, passes over it. It stays there,
    // and later calls record and then end at once.
    QFile mark(tools.filePath(QStringLiteral("records/release")));
    if (mark.open(QIODevice::WriteOnly))
        mark.close();
}

} // namespace vqtest
