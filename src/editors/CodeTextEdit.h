#ifndef VQ_CODETEXTEDIT_H
#define VQ_CODETEXTEDIT_H

#include <QList>
#include <QPlainTextEdit>
#include <QString>

class QTextDocument;

namespace vq {

// One search over a text: the code editor fills it when a search starts and
// steps through its positions.
struct CodeSearch
{
    QString text;
    QString needle;
    QList<int> positions;   // start of every match, ascending
    int from = 0;           // where the next single search starts
    Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive;
    bool backward = false;
};

// The monospaced text widget of the code editors. It finds the bracket that
// matches the one at the cursor and asks, by signals, for characters to be
// highlighted; a highlighter joined to the signals draws them.
class CodeTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CodeTextEdit(QWidget *parent = nullptr);
    ~CodeTextEdit() override;

    // Empty sets switch bracket matching off.
    void setBrackets(const QString &open, const QString &close);
    QString openingBrackets() const { return openBrackets; }

    // The first occurrence of the needle at or after search.from, or with
    // search.backward the last one starting at or before it; -1 when none.
    static int findFrom(const CodeSearch &search);
    // Every occurrence, overlapping ones included, into search.positions.
    static void findAll(CodeSearch &search);
    // Asks for the old highlights to go and for one per match.
    void highlightFound(const CodeSearch &search);

    // The position of the bracket that matches the one at pos, partner being
    // the character looked for; -1 when none within 99 steps.
    int matchBracket(int pos, QChar partner, bool forward) const;
    static int matchBracketIn(const QString &text, int pos, QChar partner, bool forward);

    // The most steps a bracket match takes before it gives up.
    static const int maxBracketSteps = 99;

signals:
    void highlightRequest(int pos, int len);
    void resetAllHighlights();
    void resetBraceHighlights();

public slots:
    void slot_cursorPositionChanged();

private:
    void highlightPartnerOf(const QString &text, int pos, bool forward);
    // The document's plain text, taken again only after a change of the
    // document: a cursor move over a large text copies nothing.
    const QString &plainText();
    void slot_documentChanged();

    QString plainTextCopy;
    const QTextDocument *copiedDocument = nullptr;

    QString openBrackets = QStringLiteral("{[(");
    QString closeBrackets = QStringLiteral("}])");
};

} // namespace vq

#endif
