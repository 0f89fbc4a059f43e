#ifndef VQ_EXERCISECONFIGFILE_H
#define VQ_EXERCISECONFIGFILE_H

#include <QDir>
#include <QString>

namespace vq {

// The configuration file of an exercise as the configurators of this program
// write it so far: the exercise's header and task in the places where the
// exercise players look for them. Every file is UTF-8 XML in the exercise
// folder; the content beyond the header and task belongs to each template's
// or game's own configurator.
class ExerciseConfigFile
{
public:
    enum Layout {
        // <template><workspace> with <header> and <todo> (templates 2 to 19, 24)
        Workspace,
        // as Workspace, but the exercise has a task line only (template 15)
        WorkspaceTaskOnly,
        // <game> with <header> and <todo> directly in it (template 20)
        GameHeaderAndTask,
        // <game> with the header block <header-widget> (templates 21 to 23, games)
        GameHeaderBlock
    };

    ExerciseConfigFile(const QDir &folder, const QString &fileName, Layout layout);

    QString fileName() const { return name; }
    // The folder's path, the separator and the file name.
    QString path() const;
    Layout layout() const { return kind; }
    bool hasHeader() const { return kind != WorkspaceTaskOnly; }

    QString header;
    QString task;
    // The "header-widget" element of a GameHeaderBlock file as the header
    // dialog writes it; empty: the block of the header and task above in
    // the dialog's initial style.
    QString headerBlock;

    // The whole text of the file; texts escaped for XML.
    QString toXml() const;
    // Writes the file whole (replacing an existing one). A GameHeaderBlock
    // file that exists keeps everything but its header block: the block is
    // put in place of the old one (or first into the root element), since
    // the rest belongs to the game's own configurator. False with the
    // error text when it cannot be written or the existing file is no
    // readable game file.
    bool write(QString *error) const;
    // The text of an existing file with its header block replaced by block
    // (the element as the header dialog writes it); empty with the reason
    // when the text is no well-formed file with the root element "game".
    static QString replaceHeaderBlock(const QString &text, const QString &block, QString *error);
    // Takes the header and task back from an existing file: the first
    // <header> and <todo>. False (nothing changed) when the file is missing,
    // cannot be read or is not well-formed XML.
    bool read();

private:
    QDir folder;
    QString name;
    Layout kind;
};

} // namespace vq

#endif
