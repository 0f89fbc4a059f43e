// The question bank in a merge: one step before the pages deletes the
// questions and answers of mapped users that the source no longer has, one
// after them copies the changed ones, their item ids taken through the item
// map of the merged pages.

#include "interchange/PageMerge.h"
#include "interchange/PageMergeLogin.h"
#include "interchange/SourceTitle.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace vq {

namespace {

// Brings questions and their answers in the target into line with the source. deleteQuestions
// removes answers first and then the questions left without one; mergeQuestions matches source
// questions to target ones, writes those that differ and passes the changed answers to
// mergeAnswers together with the target question id. itemMap must hold the merged pages' items
// before mergeQuestions runs, since item ids go through translatedItemId. Each step stops at the
// first failure and returns its message; an empty string means success.
QString mergeQuestionsText(const char *text)
{
    return QCoreApplication::translate("vq::PageMerge", text);
}

// A null connection is the open title's.
QSqlQuery questionsQueryOn(QSqlDatabase *db)
{
    // QSqlDatabase is a handle, so the copy made here shares the caller's connection.
    return QSqlQuery(db ? *db : QSqlDatabase::database());
}

// A whole number, else 0.
int questionsNumber(const QString &text)
{
    bool ok = false;
    // "12" gives 12; "3.5", "7x" and an empty field fail as a whole and give 0.
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// Field positions of the rows that getQuestion and getAnswer give.
enum QuestionField { QuestionText = 1, QuestionItem = 2, QuestionChapter = 3 };
// The last name in each enum doubles as the length check: a row with size() <= AnswerRight, five
// fields or fewer, is refused before at() could run past its end.
enum AnswerField { AnswerOrd = 2, AnswerText = 3, AnswerItem = 4, AnswerRight = 5 };

} // namespace

int PageMerge::translatedItemId(const QString &text) const
{
    bool ok = false;
    const int id = text.toInt(&ok, 10);
    // With itemMap {4: 31}, "4" gives 31, "6" stays 6 because it has no entry, and text that is no
    // number gives 0.
    return ok ? itemMap.value(id, id) : 0;
}

QString PageMerge::deleteQuestions()
{
    QSqlDatabase *sourceConnection = sourceDb();
    QList<AnswerAudit> sourceAnswers;
    QList<AnswerAudit> targetAnswers;
    if (!VarnelFile::readAnswerAudits(sourceAnswers, questionsQueryOn(sourceConnection)))
        return mergeQuestionsText("Ze zdrojové databáze se nepodařilo načíst odpovědi na testovací otázky.");
    if (!VarnelFile::readAnswerAudits(targetAnswers, questionsQueryOn(target)))
        return mergeQuestionsText("Z cílové databáze se nepodařilo načíst odpovědi na testovací otázky.");
    // Ids of target questions that still own at least one answer after this loop.
    QSet<int> keep;
    for (const AnswerAudit &answer : targetAnswers) {
        if (isMappedTarget(answer) && deletable(answer) && lastIndexOfSameRow(answer, sourceAnswers) < 0) {
            if (!file->deleteAnswer(answer.id, target))
                return mergeQuestionsText("Nepodařilo se smazat odpověď na testovací otázku.");
        } else {
            // One surviving answer is enough: if question 8 loses answer 20 but keeps 21, it is
            // held back from deletion below, even when the source no longer has the question.
            keep.insert(answer.questId);
        }
    }

    QList<AuditItems> sourceQuestions;
    QList<AuditItems> targetQuestions;
    if (!VarnelFile::readQuestionAudits(sourceQuestions, questionsQueryOn(sourceConnection)))
        return mergeQuestionsText("Ze zdrojové databáze se nepodařilo načíst testovací otázky.");
    if (!VarnelFile::readQuestionAudits(targetQuestions, questionsQueryOn(target)))
        return mergeQuestionsText("Z cílové databáze se nepodařilo načíst testovací otázky.");
    for (const AuditItems &question : targetQuestions) {
        if (keep.contains(question.id) || !isMappedTarget(question) || !deletable(question)
            || lastIndexOfSameRow(question, sourceQuestions) >= 0)
            continue;
        // Every answer it had is gone by now: none is left behind.
        if (!file->deleteQuestion(question.id, target))
            return mergeQuestionsText("Nepodařilo se smazat testovací otázku.");
    }
    return QString();
}

QString PageMerge::mergeQuestions()
{
    QSqlDatabase *sourceConnection = sourceDb();
    QList<AuditItems> sourceQuestions;
    QList<AnswerAudit> sourceAnswers;
    QList<AuditItems> targetQuestions;
    if (!VarnelFile::readQuestionAudits(sourceQuestions, questionsQueryOn(sourceConnection)))
        return mergeQuestionsText("Ze zdrojové databáze se nepodařilo načíst testovací otázky.");
    if (!VarnelFile::readAnswerAudits(sourceAnswers, questionsQueryOn(sourceConnection)))
        return mergeQuestionsText("Ze zdrojové databáze se nepodařilo načíst odpovědi na testovací otázky.");
    if (!VarnelFile::readQuestionAudits(targetQuestions, questionsQueryOn(target)))
        return mergeQuestionsText("Z cílové databáze se nepodařilo načíst testovací otázky.");

    for (const AuditItems &question : sourceQuestions) {
        // Gathered before the question is looked at, because a changed answer can by itself force
        // the question to be inserted.
        QList<AnswerAudit> changedAnswers;
        for (const AnswerAudit &answer : sourceAnswers) {
            if (answer.questId == question.id && isMappedSource(answer) && changed(answer))
                changedAnswers.append(answer);
        }
        const int found = lastIndexOfSameRow(question, targetQuestions);
        const bool hadCounterpart = found >= 0;
        // Stays -1 until the insert below supplies an id; every path that reaches mergeAnswers has
        // a real one.
        int tq = hadCounterpart ? targetQuestions.at(found).id : -1;

        // An unchanged question, or one of an unmapped user, is still inserted when it has changed
        // answers and no counterpart, since they need a question to belong to. With a counterpart,
        // changed answers alone leave the question row untouched and go straight to mergeAnswers.
        if ((isMappedSource(question) && changed(question)) || (!hadCounterpart && !changedAnswers.isEmpty())) {
            const QStringList row = VarnelFile::getQuestion(question.id, sourceConnection);
            if (row.size() <= QuestionChapter)
                return mergeQuestionsText("Ze zdrojové databáze se nepodařilo načíst existující testovací otázku.");
            const int itemId = translatedItemId(row.at(QuestionItem));
            if (!hadCounterpart) {
                const QString login = loginFor(question);
                if (!ensureUser(missingUsers, login, file, sourceConnection, target))
                    return mergeQuestionsText("Uživatele %1 se nepodařilo zapsat do cílového dokumentu.").arg(login);
                // The guard ends with this block, before mergeAnswers sets its own. Guards must
                // not overlap: the destructor clears the override and does not restore an earlier
                // one.
                PageMergeLogin as(file, login);
                tq = file->insertQuestion(row.at(QuestionText), itemId, row.at(QuestionChapter), target,
                                          question.syncId);
                if (tq < 0)
                    return mergeQuestionsText("Nepodařilo se vytvořit záznam s testovací otázkou.");
            } else {
                const QStringList current = VarnelFile::getQuestion(tq, target);
                if (current.size() <= QuestionChapter)
                    return mergeQuestionsText("Z cílové databáze se nepodařilo načíst existující testovací otázku.");
                // The item id is compared after translation: if 4 maps to 31, a source 4 and a
                // target 31 are equal and nothing is written for it.
                if (current.at(QuestionText) != row.at(QuestionText)
                    || current.at(QuestionItem) != QString::number(itemId)
                    || current.at(QuestionChapter) != row.at(QuestionChapter)) {
                    PageMergeLogin as(file, question.createdBy);
                    if (!file->updateQuestion(tq, row.at(QuestionText), itemId, row.at(QuestionChapter), target))
                        return mergeQuestionsText("Nepodařilo se aktualizovat testovací otázku.");
                }
            }
        } else if (!hadCounterpart) {
            continue;
        }
        const QString error = mergeAnswers(changedAnswers, tq, hadCounterpart);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

QString PageMerge::mergeAnswers(const QList<AnswerAudit> &changedAnswers, int tq, bool hadCounterpart)
{
    QSqlDatabase *sourceConnection = sourceDb();
    for (const AnswerAudit &answer : changedAnswers) {
        const QStringList row = VarnelFile::getAnswer(answer.id, sourceConnection);
        if (row.size() <= AnswerRight)
            return mergeQuestionsText(
                "Ze zdrojové databáze se nepodařilo načíst existující odpověď na testovací otázku.");
        const int ord = questionsNumber(row.at(AnswerOrd));
        const int right = questionsNumber(row.at(AnswerRight));
        const int itemId = translatedItemId(row.at(AnswerItem));
        const QString &text = row.at(AnswerText);

        // A question inserted a moment ago has no earlier answers to match, so the lookup is
        // skipped and each answer is inserted.
        const int existing = hadCounterpart ? VarnelFile::findRowByAudit(answer, QStringLiteral("answers"), target,
                                                                         QStringLiteral("quest_id"), tq)
                                            : -1;
        // Ids from 1 up count as a found row; 0 and negative results lead to the insert.
        if (existing >= 1) {
            const QStringList current = VarnelFile::getAnswer(existing, target);
            if (current.size() <= AnswerRight)
                return mergeQuestionsText(
                    "Z cílové databáze se nepodařilo načíst existující odpověď na testovací otázku.");
            // Compared with the parsed numbers, not the source text: a source ord of "03" equals a
            // target "3".
            if (current.at(AnswerOrd) != QString::number(ord) || current.at(AnswerText) != text
                || current.at(AnswerItem) != QString::number(itemId)
                || current.at(AnswerRight) != QString::number(right)) {
                PageMergeLogin as(file, answer.createdBy);
                if (!file->updateAnswer(existing, ord, text, itemId, right, target))
                    return mergeQuestionsText("Nepodařilo se aktualizovat odpověď na testovací otázku.");
            }
            continue;
        }
        const QString login = loginFor(answer);
        // Outside the guard, as the user row has to be there before an answer is written under
        // that login.
        if (!ensureUser(missingUsers, login, file, sourceConnection, target))
            return mergeQuestionsText("Uživatele %1 se nepodařilo zapsat do cílového dokumentu.").arg(login);
        PageMergeLogin as(file, login);
        if (file->insertAnswer(tq, ord, text, itemId, right, target, answer.syncId) < 0)
            return mergeQuestionsText("Nepodařilo se vytvořit záznam s odpovědí na testovací otázku.");
    }
    return QString();
}

} // namespace vq
