/*
 * Fills a combo box with the chapters of a title, indented by depth, and selects the entry for a
 * given chapter text.
 */
#include "users/tests/ChapterCombo.h"

#include "lists/ChapterOutline.h"
#include "titledb/VarnelFile.h"
#include "users/tests/InertTextDocument.h"

#include <QComboBox>

namespace vq {

namespace {

// The plain text of a chapter description, read without loading anything
// that the rich text names.
QString chapterComboPlainText(const QString &desc)
{
    // Plain text skips the document, whose HTML parser would merge its line breaks and blanks.
    if (!Qt::mightBeRichText(desc))
        return desc.trimmed();
    InertTextDocument document;
    document.setHtml(desc);
    return document.toPlainText().trimmed();
}

} // namespace

void fillChapterCombo(QComboBox *box, const QString &chapter, const VarnelFile *title)
{
    if (!box)
        return;
    box->clear();
    box->addItem(QString());
    // Bounds the search below; at -1, with no chapter listed, that search does not run.
    int deepest = -1;
    if (title) {
        const QList<QPair<int, int>> outline = chapterOutline(title);
        for (const QPair<int, int> &entry : outline) {
            const QString text = chapterComboPlainText(title->getChapterDesc(entry.first));
            if (text.isEmpty())
                continue;
            box->addItem(QString(entry.second, QLatin1Char(' ')) + text);
            deepest = qMax(deepest, entry.second);
        }
    }
    box->setCurrentIndex(0);
    if (chapter.isEmpty())
        return;
    // Tries the shallow depths first: if "Intro" occurs at depths 2 and 1, the entry at depth 1 is
    // selected, even when it comes later.
    for (int depth = 0; depth <= deepest; ++depth) {
        const QString shown = QString(depth, QLatin1Char(' ')) + chapter;
        for (int i = 1; i < box->count(); ++i) {
            if (box->itemText(i) == shown) {
                box->setCurrentIndex(i);
                return;
            }
        }
    }
    // An unlisted text goes in before the empty entry, so the choice is kept and can still be
    // cleared.
    box->insertItem(0, chapter);
    box->setCurrentIndex(0);
}

} // namespace vq
