/*
 * Runs the network setup wizard: the constructor builds the pages, nextId picks the path through
 * them, and accept gathers the answers and writes them out. The pages only hold answers; the INI
 * keys and the data storage file are written after the user finishes. A cancelled wizard never
 * reaches accept, so it writes nothing and leaves suppressNetConfig as it was.
 */
#include "app/NetConfig.h"

#include "app/IniFileEditor.h"
#include "app/NetConfigPage1.h"
#include "app/NetConfigPage2.h"
#include "app/NetConfigPage2a.h"
#include "app/NetConfigPage3.h"
#include "app/NetConfigPage4.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "util/WriteFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace vq {

namespace {

// Looks texts up in the context "QWizard"; tr() of this class would search under the class's own
// name and miss translations stored there.
QString wizardText(const char *text)
{
    return QCoreApplication::translate("QWizard", text);
}

} // namespace

NetConfig::NetConfig(QWidget *parent)
    : QWizard(parent)
{
    // addPage numbers the pages from 0 in the order of the calls: 0, 1 (page2), 2 (page2a), 3
    // (page3) and, when added, 4. nextId relies on these numbers, so a page put in between means
    // changing it too.
    addPage(new NetConfigPage1(this));
    page2 = new NetConfigPage2(this);
    addPage(page2);
    page2a = new NetConfigPage2a(this);
    addPage(page2a);
    page3 = new NetConfigPage3(this);
    addPage(page3);
    // The page has read the data storage file while it was built.
    page4 = new NetConfigPage4(this);
    // With "=" as the storage text the page is left out. The null pointer then tells accept, and
    // callers of storagePage, that the question was not asked.
    if (page4->storage() != QLatin1String("=")) {
        addPage(page4);
    } else {
        delete page4;
        page4 = nullptr;
    }
}

NetConfig::~NetConfig() = default;

int NetConfig::nextId() const
{
    // With a folder entered, page 1 leads straight to 3 and page 2a is never shown. In other cases
    // QWizard takes the next higher number, or -1 after the last page, which makes that page the
    // final one.
    if (currentId() == 1 && !page2->folder().isEmpty())
        return 3;
    return QWizard::nextId();
}

QString NetConfig::localNetworkHelpAddress()
{
    return QStringLiteral("https://www.folvex.cz/help/android/pages/faq.html#localnet");
}

QByteArray NetConfig::documentsStorageContents()
{
    // The lines end in CRLF except the last, a lone "=" with no line break after it.
    return QByteArrayLiteral("; V tomto souboru je nakonfigurovano umisteni datove slozky s Obri+ tituly.\r\n")
           + "; Viz " + localNetworkHelpAddress().toUtf8() + "\r\n"
           + QByteArrayLiteral("; Neprovadejte modifikaci tohoto souboru, pokud presne nevite, co delate!\r\n")
           + "=";
}

void NetConfig::writeIniKey(const QString &key, const QString &comment, const QString &value)
{
    IniFileEditor editor;
    // prepare runs without quiet, so it has already shown the cause; this message adds which key
    // was affected.
    if (editor.prepare(comment, key) != 0) {
        prompts::critical(prompts::dialogParent(), wizardText("Chyba zápisu"),
                          wizardText("Chyba při zápisu \"%1\" do souboru vq.ini.").arg(key));
        return;
    }
    editor.write(value);
}

// The whole file is replaced at once: a failed or short write leaves the
// old file as it was instead of an empty one.
void NetConfig::writeDocumentsStorage()
{
    const QString path = NetConfigPage4::dataStorageFilePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        prompts::critical(prompts::dialogParent(), wizardText("Chyba"),
                          wizardText("Nepodařilo se otevřít pro zápis soubor \"%1\".")
                              .arg(QDir::toNativeSeparators(path)));
        return;
    }
    const QByteArray contents = documentsStorageContents();
    // The size is compared first, so a short write never gets as far as the commit.
    if (file.write(contents) != contents.size() || !commitWhole(file)) {
        file.cancelWriting();
        prompts::critical(prompts::dialogParent(), wizardText("Chyba"),
                          wizardText("Nepodařilo se zapsat do souboru \"%1\".").arg(QDir::toNativeSeparators(path)));
    }
}

void NetConfig::accept()
{
    const QString folder = page2->folder();
    // A folder switches home decoding on whatever the box on page 2a holds, as that page was
    // skipped: a folder "/srv/video" gives video2home=1, an empty one leaves it to the box.
    const bool decodeInHome = !folder.isEmpty() || page2a->decodeInHome();
    const bool userContent = page3->userContent();
    const bool storage = page4 && page4->setDocumentsStorage();

    // The comment is used only when the key is missing. The editor puts "; " before its first line
    // alone, so each further line brings its own. The "video2home=1" inside it is not taken for
    // the key later, because it does not follow a line break.
    writeIniKey(QStringLiteral("cacheEnvVar"),
                QStringLiteral("Please use together with video2home=1.\n"
                               "; System environment containg cache dir definition (video play, ...),\n"
                               "; or (since VQ build >3442) network/local drive folder (e.g. X:/folder,\n"
                               "; please use / or \\ as separators)."),
                folder);
    writeIniKey(QStringLiteral("video2home"), QStringLiteral("video decoding in HOME (RW required)"),
                decodeInHome ? QStringLiteral("1") : QStringLiteral("0"));
    writeIniKey(QStringLiteral("createItemInHome"),
                QStringLiteral("create in home flag (enables users create new items in home dir)"),
                userContent ? QStringLiteral("1") : QStringLiteral("0"));
    if (storage)
        writeDocumentsStorage();
    prefs.setFlag(PrefFlag::suppressNetConfig, true);
    QDialog::accept();
}

} // namespace vq
