/*
 * Builds a dialog that lists the words of the text items in the default database with their number
 * of occurrences. The constructor does the work once: it reads the sources, reduces them to plain
 * text, has wordCounts count and sort the words, and copies the pairs into a read-only table.
 * Without an open database, or when the query fails, the table stays empty.
 */
#include "extras/ShowWordsList.h"

#include "util/DialogButtonRow.h"
#include "util/TextFunctions.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vq {

QList<QPair<QString, int>> ShowWordsList::wordCounts(const QStringList &texts)
{
    // The Unicode option makes accented letters part of a word; without it "počet" would fall
    // apart into "po" and "et".
    static const QRegularExpression word(QStringLiteral("[\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
    QHash<QString, int> counts;
    for (const QString &text : texts) {
        auto matches = word.globalMatch(text);
        while (matches.hasNext()) {
            const QString found = matches.next().captured(0).toLower();
            // A word needs something besides digits and underscores: "12_3" is dropped, "h2o" is
            // counted.
            if (found.contains(QRegularExpression(QStringLiteral("[^\\d_]"))))
                ++counts[found];
        }
    }
    QList<QPair<QString, int>> list;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        list.append(qMakePair(it.key(), it.value()));
    // A hash has no order of its own, so equal counts need the second comparison to give a stable
    // list.
    std::sort(list.begin(), list.end(), [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
        return a.second != b.second ? a.second > b.second : a.first.localeAwareCompare(b.first) < 0;
    });
    return list;
}

ShowWordsList::ShowWordsList(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ShowWordsList"));
    setWindowTitle(tr("Seznam slov"));
    resize(360, 480);
    auto *layout = new QVBoxLayout(this);
    table = new QTableWidget(0, 2, this);
    table->setObjectName(QStringLiteral("table"));
    table->setHorizontalHeaderLabels({tr("Slovo"), tr("Počet")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(table);
    layout->addLayout(dialogButtonRow(this, {{QStringLiteral("butClose"), tr("Zavřít")}}));

    QStringList texts;
    QSqlDatabase db = QSqlDatabase::database();
    if (db.isOpen()) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT src FROM items WHERE type = ?"));
        query.addBindValue(QStringLiteral("text"));
        if (query.exec())
            while (query.next())
                texts << toPlainText(query.value(0).toString());
    }
    const QList<QPair<QString, int>> counts = wordCounts(texts);
    // The rows must exist before setItem, which also hands the items over to the table.
    table->setRowCount(counts.size());
    for (int row = 0; row < counts.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(counts.at(row).first));
        table->setItem(row, 1, new QTableWidgetItem(QString::number(counts.at(row).second)));
    }
}

} // namespace vq

#include "moc_ShowWordsList.cpp"
