#ifndef VQ_GENTESTINSERT_H
#define VQ_GENTESTINSERT_H

#include "users/table/TableDetailDialog.h"

#include <QHash>
#include <QSize>
#include <QStringList>

class QCheckBox;

namespace vq {

class DataTableModel;
class FileItem;

// The layout of test questions on the active page, run by the "Vložit"
// buttons of the test generation table (never shown itself). Each press
// stacks one question below the ones before it: a copy of its
// illustrating item at the left edge, its text, and either its answers
// with a single-choice item or one answer field holding the right answer.
// A question that cannot be laid out whole leaves nothing behind.
class GenTestInsert : public TableDetailDialog
{
    Q_OBJECT

public:
    GenTestInsert(DataTableModel *model, QCheckBox *useChoicesBox, QWidget *parent = nullptr);

    QString detailButtonText(int pageRow, int buttonColumn) const override;
    // A question with exactly one right answer; the answer is kept for the
    // life of this object.
    bool isRowUsable(int pageRow, int buttonColumn) const override;

    // The texts of the question's answers in the order of their rows; the
    // position of the one right answer, -2 when there are more, -1 when
    // there is none or no answer at all.
    static int singleRightAnswer(int questionId, QStringList &texts);

    // The box an illustrating image of that natural size is shown in:
    // fitted into 128 x 150, 128 x 128 when a side is below 1.
    static QSize illustrationSize(int width, int height);
    // The HTML a generated text item shows for the text (taken as it is).
    static QString testHtml(const QString &text);
    // The styles with the rule of test texts added when they lack one;
    // true when it was added.
    static bool addTestQuestRule(QString &styles);
    // The height of one line of test text under the styles, as an answer
    // field needs it: the measured height + 8, 22 when it cannot be read.
    static int answerFieldHeight(const QString &styles, int width);
    // The height the measuring page reports in its HTML, -1 when there is
    // none.
    static int reportedHeight(const QString &html);

    // Top edge, in page pixels, of the next question.
    int nextTop = 0;
    // The chapters of the questions laid out so far, in locale order.
    QStringList chapterList() const { return chapters; }

public slots:
    void detailExec();

private:
    // Reports the message in a critical box titled "Nelze vložit".
    void report(const QString &message);
    // Reports the message and takes back every item of this run.
    void fail(const QString &message, const QList<int> &created);
    void addChapter(const QString &chapter);
    // The illustration copy of the question on the page; false when it was
    // to be made and could not be.
    bool insertIllustration(int sourceId, int top, QList<int> &created);
    // Writes the row and puts its page item on the scene; the new id, below
    // 1 when the row was not written.
    int placeRow(FileItem &row, QList<int> &created);
    // The natural size of the image of the row, the row's size when its
    // file does not load.
    static QSize naturalImageSize(const FileItem &row);

    DataTableModel *model = nullptr;
    QCheckBox *useChoicesBox = nullptr;
    QStringList chapters;
    mutable QHash<int, int> usableCache;
};

} // namespace vq

#endif
