#ifndef VQTEST_LINKEDOUTTITLE_H
#define VQTEST_LINKEDOUTTITLE_H

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QMetaType>
#include <QTemporaryDir>

namespace vq {
class VarnelFile;
}

namespace vqtest {

// A title in a folder "title" of a temporary folder, open as the program's
// title (its document folder set), and beside it a folder "outside" that
// stands for the user's own files. A link planted in the title leads there.
class LinkedOutTitle
{
public:
    LinkedOutTitle();
    ~LinkedOutTitle();
    LinkedOutTitle(const LinkedOutTitle &) = delete;
    LinkedOutTitle &operator=(const LinkedOutTitle &) = delete;

    // How the link leads out of the exercise folder swf/user_swf/exc0001.
    enum class Link {
        // the file itself: <name> -> ../../../../outside/bashrc
        File,
        // the exercise folder: exc0001 -> ../../../outside, holding <name>
        Folder,
    };

    // The data rows of a test over both links: columns "link" and "reason"
    // (the words the refused write gives as its cause).
    static void addLinkRows();

    // Writes the outside file with the bytes and plants the link for the
    // exercise's file named name. False, with a warning, when a step failed.
    bool plant(const QString &name, const QByteArray &outsideBytes, Link link);

    bool isValid() const { return valid; }
    QString titleFolder() const;
    // The exercise folder as the program names it (through the link, when
    // the folder is one).
    QDir exerciseFolder() const;
    // The folder beside the title that stands for the user's own files.
    QString outsideFolder() const;
    // The outside file the link leads to.
    QString outsideFile() const { return outside; }
    // Every file below the outside folder, relative to it.
    QStringList outsideFiles() const;
    // True while the planted link is still a link.
    bool linkStands() const;

private:
    QTemporaryDir box;
    vq::VarnelFile *title = nullptr;
    QString outside;
    QString linkPath;
    bool valid = false;
};

} // namespace vqtest

Q_DECLARE_METATYPE(vqtest::LinkedOutTitle::Link)

#endif
