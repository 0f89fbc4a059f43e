#ifndef VQ_BULKTEXTREPLACE_H
#define VQ_BULKTEXTREPLACE_H

#include "lists/ButtonSelectJavaScriptObject.h"

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vq {

// "Nahradit" of the object manager: replaces a text in every listed text and
// note item at once. Each item's HTML is searched and changed in a hidden
// page by the same marking script that marks a text in one item; the new
// sources are stored all or nothing in one savepoint of the title's open
// transaction. Items holding a MathML formula are never changed.
class BulkTextReplace
{
    Q_DECLARE_TR_FUNCTIONS(vq::ShowMediaList)

public:
    // An item the replacement may change.
    struct Candidate {
        int id = -1;
        QString type;
        bool home = false;
        QString source;
        // The stored text was too long to read (source is empty): it is
        // searched and changed never, and the user is told so.
        bool unread = false;
        // A text's width, at which its positioned words are laid out.
        int width = 0;
    };
    enum Outcome {
        NothingToDo,   // no search text, or the title takes no writes
        NoMatch,       // warned: no item may be changed
        Cancelled,     // the user gave no replacement
        Replaced,      // every item the owner check let through was stored
        Failed         // a write failed; nothing of the replacement is kept
    };

    explicit BulkTextReplace(const QString &searchText);

    // Only these two types hold HTML the replacement changes.
    static bool isReplaceableType(const QString &type);
    // The text and note rows of the open title whose ids are among ids, in
    // the order the title reads them.
    static QList<Candidate> candidatesOf(const QSet<int> &ids);

    // All of it: the search over the candidates, the warning or the
    // question, and the writes. beforeWrites runs once, right before the
    // first write. Candidates whose text was too long to read are named once,
    // with the warning or after the writes.
    Outcome run(const QList<Candidate> &candidates, QWidget *parent,
                const std::function<void()> &beforeWrites = std::function<void()>());

    // The search alone: which candidates hold the text, in their order,
    // and which were passed over unread.
    void probe(const QList<Candidate> &candidates);
    int takenCount() const { return taken.size(); }
    int formulaCount() const { return formulas; }
    // The warning when nothing was taken, else empty.
    QString noMatchText() const;
    // The label of the question for the replacement.
    QString inputLabel() const;
    // Stores the replacement in every taken item.
    Outcome replaceTaken(const QString &replacement, QWidget *parent,
                         const std::function<void()> &beforeWrites = std::function<void()>());
    // Why the last replacement failed.
    QString failure() const { return failureText; }

private:
    // Writes the item's new HTML, with the positioned words laid out at
    // laidOutWidth (-1: none, the title lays them out).
    bool storeItem(const Candidate &item, QString html, int laidOutWidth, const QString &laidOut);
    static void announceRestored(const QList<int> &ids);

    QString search;
    ButtonSelectJavaScriptObject object;
    QList<Candidate> taken;
    QList<int> unread;
    int textCount = 0;
    int formulas = 0;
    QString failureText;
};

} // namespace vq

#endif
