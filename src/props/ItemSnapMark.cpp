/*
 * Condenses the snapping fields of several items into one set of shown values, then writes the
 * edited set back to all of them. The constructor folds the records through commonValues and fills
 * the form; confirming rebuilds the rule texts with ruleText and stores them. The item pointers
 * are borrowed and must stay valid while the dialog is in use. Cancelling leaves the records
 * unchanged.
 */
#include "props/ItemSnapMark.h"
#include "ui_ItemSnapMark.h"

#include "app/Prompts.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace vq {

namespace {

// Folds the action numbers (the part before ":") of the rules: the one
// number they share, -1 when they differ, 0 when none converts.
int commonAction(const QStringList &rules)
{
    int result = 0;
    for (const QString &rule : rules) {
        bool ok = false;
        const int number = rule.section(QLatin1Char(':'), 0, 0).toInt(&ok, 10);
        // Once the result is -1 it stays there. "2", "2:57" and "3" fold to 2, 2 and -1; a rule
        // without a number is skipped.
        if (ok && number != result)
            result = result == 0 ? number : -1;
    }
    return result;
}

// The script id they share after ":"; empty as soon as two differ.
QString commonScriptId(const QStringList &rules)
{
    QString shown;
    for (const QString &rule : rules) {
        const int colon = rule.indexOf(QLatin1Char(':'));
        const QString id = colon < 0 ? QString() : rule.mid(colon + 1);
        // Rules without an id are passed over, so "2" and "2:57" together still show 57.
        if (id.isEmpty())
            continue;
        if (shown.isEmpty())
            shown = id;
        else if (shown != id)
            return QString();
    }
    return shown;
}

} // namespace

// Starts from "nothing seen yet" and folds item by item; an empty list ends with the defaults.
ItemSnapMark::Common ItemSnapMark::commonValues(const QList<FileItem *> &items)
{
    Common common;
    int mark = 0;
    int target = -1;
    QStringList accepts;
    QStringList revokes;
    for (const FileItem *item : items) {
        // Items without a positive mark have no say: 0 and 3 give 3, while 3 and 4 give -1, which
        // is shown as 0.
        if (item->snapMark > 0 && item->snapMark != mark)
            mark = mark == 0 ? item->snapMark : -1;
        // Here -1 means no target seen yet. Targets 1, 2, 2 fold to 1, 0, 0, so a difference is
        // not forgotten.
        target = (target == -1 || target == item->snapTarget) ? item->snapTarget : 0;
        accepts << item->snapAccept;
        revokes << item->snapRevoke;
    }
    common.mark = qMax(mark, 0);
    common.target = qMax(target, 0);
    const int accept = commonAction(accepts);
    // Both 0 (no number) and -1 (differing numbers) fall back to the default, which keeps the
    // action at 1 or more and the list index made from it at 0 or more.
    common.acceptAction = accept - 1 < 0 ? 2 : accept;
    const int revoke = commonAction(revokes);
    common.revokeAction = revoke - 1 < 0 ? 1 : revoke;
    common.acceptId = commonScriptId(accepts);
    common.revokeId = commonScriptId(revokes);
    return common;
}

QString ItemSnapMark::ruleText(int action, const QString &scriptId)
{
    QString text = QString::number(action);
    bool ok = false;
    // Converting to a number and back normalizes the id: "057" is written as "57".
    const int id = scriptId.toInt(&ok, 10);
    if (ok && id >= 0)
        text += QLatin1Char(':') + QString::number(id);
    return text;
}

ItemSnapMark::ItemSnapMark(const QList<FileItem *> &items_)
    : QDialog(prompts::dialogParent()), ui(new Ui::ItemSnapMark), items(items_)
{
    // setupUi connects butOK to on_butOK_clicked by name.
    ui->setupUi(this);
    // These pointers are shortcuts to widgets of the form, not separate objects.
    snapMark = ui->snapMark;
    snapTarget = ui->snapTarget;
    snapAccept = ui->snapAccept;
    snapAcceptScriptId = ui->snapAcceptScriptId;
    snapRevoke = ui->snapRevoke;
    snapRevokeScriptId = ui->snapRevokeScriptId;
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::reject);

    const Common common = commonValues(items);
    snapMark->setValue(common.mark);
    snapTarget->setCurrentIndex(common.target);
    // Actions count from 1 and list entries from 0, hence the shift here and its reverse on OK.
    snapAccept->setCurrentIndex(common.acceptAction - 1);
    snapAcceptScriptId->setText(common.acceptId);
    snapRevoke->setCurrentIndex(common.revokeAction - 1);
    snapRevokeScriptId->setText(common.revokeId);
}

ItemSnapMark::~ItemSnapMark() { delete ui; }

void ItemSnapMark::on_butOK_clicked()
{
    const int mark = snapMark->value();
    const int target = snapTarget->currentIndex();
    const QString acceptRule = ruleText(snapAccept->currentIndex() + 1, snapAcceptScriptId->text());
    const QString revokeRule = ruleText(snapRevoke->currentIndex() + 1, snapRevokeScriptId->text());
    // Every item receives all four values, including those that differed before. Without an open
    // title only the records change.
    for (FileItem *item : qAsConst(items)) {
        item->snapMark = mark;
        item->snapTarget = target;
        item->snapAccept = acceptRule;
        item->snapRevoke = revokeRule;
        if (openTitle)
            openTitle->setItemSnap(item->id, mark, target, acceptRule, revokeRule);
    }
    accept();
}

} // namespace vq

#include "moc_ItemSnapMark.cpp"
