#ifndef VQ_CODEEDITHIGHLIGHTER_H
#define VQ_CODEEDITHIGHLIGHTER_H

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlockUserData>
#include <QTextCharFormat>
#include <QTextCursor>

namespace vq {

// Colours JavaScript (mode 0; other modes only the extra highlights) and
// draws the highlights the code widget asks for, matching brackets and
// search matches, over the colouring.
class CodeEditHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // The extra highlights of one block: (start in the block, length);
    // length 0 is one bracket, a longer one a search match.
    class BlockData : public QTextBlockUserData
    {
    public:
        QList<QPair<int, int>> ranges;
    };

    CodeEditHighlighter(QTextDocument *document, int mode);
    ~CodeEditHighlighter() override;

    // The names of the page script API that "q." is shown with in italics:
    // the public slots of the script object, in its meta-object's order.
    static QStringList scriptApiNames();

public slots:
    void slot_highlightRequest(int pos, int len);
    void slot_resetBraceHighlights();
    void slot_resetAllHighlights();

protected:
    void highlightBlock(const QString &text) override;

private:
    void applyPattern(const QString &text, const QRegularExpression &pattern, const QTextCharFormat &format);
    void colourCommentsAndStrings(const QString &text);
    // Re-highlights one block without the document reporting an edit.
    void rehighlightQuietly(const QTextBlock &block);
    // Takes the bracket highlights off one block; false when it had none.
    bool dropBraceRanges(const QTextBlock &block);

    int mode;
    // Where bracket highlights were put since the last reset: the cursors
    // follow the edits, so a reset visits only those blocks.
    QList<QTextCursor> braceMarks;
    // Bracket highlights put since the last reset and not taken off through
    // their marks. A line broken before a highlighted bracket keeps its
    // highlight while the mark moves on with the bracket: the reset then
    // looks at every block.
    int braceRanges = 0;
    QTextCharFormat bracketFormat;
    QTextCharFormat matchFormat;
    QTextCharFormat keywordFormat;
    QTextCharFormat numberFormat;
    QTextCharFormat stringFormat;
    QTextCharFormat commentFormat;
    QTextCharFormat apiFormat;
    QRegularExpression keywordPattern;
    QRegularExpression numberPattern;
    QRegularExpression apiPattern;
};

} // namespace vq

#endif
