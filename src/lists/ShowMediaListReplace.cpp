// "Nahradit" of the object manager: the search text replaced in every listed
// text and note item at once.
#include "lists/ShowMediaList.h"

#include "lists/BulkTextReplace.h"
#include "titledb/VarnelFile.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStringList>

namespace vq {

void ShowMediaList::addReplaceControls(QBoxLayout *layout)
{
    auto *strip = new QHBoxLayout;
    searchField = new QLineEdit(this);
    searchField->setObjectName(QStringLiteral("searchEdit"));
    replaceButton = new QPushButton(tr("Nahradit"), this);
    replaceButton->setObjectName(QStringLiteral("butReplace"));
    replaceButton->setEnabled(false);
    strip->addWidget(searchField, 1);
    strip->addWidget(replaceButton);
    layout->insertLayout(0, strip);
    connect(replaceButton, &QPushButton::clicked, this, &ShowMediaList::butReplace_clicked, Qt::QueuedConnection);
    connect(searchField, &QLineEdit::textChanged, this, &ShowMediaList::slot_enabButReplace, Qt::QueuedConnection);
    connect(searchField, &QLineEdit::returnPressed, this, &ShowMediaList::reload);
}

void ShowMediaList::slot_enabButReplace()
{
    if (!replaceButton || kind == 1)
        return;
    QStringList listedTypes;
    for (const ShowMediaListRow &row : qAsConst(rowList)) {
        if (row.removed == 0)
            listedTypes.append(row.type);
    }
    replaceButton->setEnabled(BulkTextReplace::canReplace(searchField->text(), builtSearchText, listedTypes));
}

void ShowMediaList::clearRows()
{
    rowList.clear();
    refreshRows();
}

void ShowMediaList::butReplace_clicked()
{
    // The printed text of the pages is not replaced.
    if (kind == 1 || !searchField)
        return;
    BulkTextReplace replace(searchField->text());
    // Every listed row counts, not only those on the page shown.
    QSet<int> ids;
    for (const ShowMediaListRow &row : qAsConst(rowList)) {
        if (row.removed == 0 && BulkTextReplace::isReplaceableType(row.type))
            ids.insert(row.itemId);
    }
    // The rows go before the first source changes and come back after the
    // last, so that none of them shows a source that is gone.
    const BulkTextReplace::Outcome outcome
        = replace.run(BulkTextReplace::candidatesOf(ids), this, [this] { clearRows(); });
    if (outcome != BulkTextReplace::Replaced && outcome != BulkTextReplace::Failed)
        return;
    if (openTitle)
        openTitle->showActPage();
    reload();
}

} // namespace vq
