#ifndef VQ_SHOWWORDSLIST_H
#define VQ_SHOWWORDSLIST_H

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>

class QTableWidget;

namespace vq {

// The words of the open title's text items by how often they occur.
class ShowWordsList : public QDialog
{
    Q_OBJECT

public:
    explicit ShowWordsList(QWidget *parent = nullptr);

    // Words (letters and digits, lower-cased) with their counts, the most
    // frequent first, words of one count in alphabetical order.
    static QList<QPair<QString, int>> wordCounts(const QStringList &texts);

    // Column 0 the word, column 1 its count.
    QTableWidget *table = nullptr;
};

} // namespace vq

#endif
