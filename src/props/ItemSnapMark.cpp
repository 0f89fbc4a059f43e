#include "props/ItemSnapMark.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/DialogButtonRow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace vq {

namespace {

QStringList snapActionNames()
{
    return {ItemSnapMark::tr("Zachovat pozici"), ItemSnapMark::tr("Zarovnat"), ItemSnapMark::tr("Skrýt"),
            ItemSnapMark::tr("Vrátit zpět")};
}

// Folds the action numbers (the part before ":") of the rules: the one
// number they share, -1 when they differ, 0 when none converts.
int commonAction(const QStringList &rules)
{
    int result = 0;
    for (const QString &rule : rules) {
        bool ok = false;
        const int number = rule.section(QLatin1Char(':'), 0, 0).toInt(&ok, 10);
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
        if (id.isEmpty())
            continue;
        if (shown.isEmpty())
            shown = id;
        else if (shown != id)
            return QString();
    }
    return shown;
}

QLabel *snapRowLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

ItemSnapMark::Common ItemSnapMark::commonValues(const QList<FileItem *> &items)
{
    Common common;
    int mark = 0;
    int target = -1;
    QStringList accepts;
    QStringList revokes;
    for (const FileItem *item : items) {
        if (item->snapMark > 0 && item->snapMark != mark)
            mark = mark == 0 ? item->snapMark : -1;
        target = (target == -1 || target == item->snapTarget) ? item->snapTarget : 0;
        accepts << item->snapAccept;
        revokes << item->snapRevoke;
    }
    common.mark = qMax(mark, 0);
    common.target = qMax(target, 0);
    const int accept = commonAction(accepts);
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
    const int id = scriptId.toInt(&ok, 10);
    if (ok && id >= 0)
        text += QLatin1Char(':') + QString::number(id);
    return text;
}

ItemSnapMark::ItemSnapMark(const QList<FileItem *> &items_)
    : QDialog(MainWindow::dialogParent()), items(items_)
{
    setObjectName(QStringLiteral("ItemSnapMark"));
    setWindowTitle(tr("Vlastnosti položky - značka"));
    resize(476, 160);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));

    snapMark = new QSpinBox(this);
    snapMark->setObjectName(QStringLiteral("snapMark"));
    snapMark->setRange(0, 99);
    form->addRow(snapRowLabel(tr("Značka:"), QStringLiteral("snapMarkLabel"), this), snapMark);

    snapTarget = new QComboBox(this);
    snapTarget->setObjectName(QStringLiteral("snapTarget"));
    snapTarget->addItems({tr("Tažená položka"), tr("Cílová položka"), tr("Obě položky"),
                          tr("Každá položka svoji akci")});
    form->addRow(snapRowLabel(tr("Cíl:"), QStringLiteral("snapTargetLabel"), this), snapTarget);

    auto addRule = [&](const QString &label, const QString &name, QComboBox *&combo, QLineEdit *&id) {
        auto *row = new QHBoxLayout;
        combo = new QComboBox(this);
        combo->setObjectName(name);
        combo->addItems(snapActionNames());
        id = new QLineEdit(this);
        id->setObjectName(name + QStringLiteral("ScriptId"));
        auto *idLabel = new QLabel(tr("ID skriptu:"), this);
        idLabel->setObjectName(name + QStringLiteral("ScriptIdLabel"));
        row->addWidget(combo);
        row->addWidget(idLabel);
        row->addWidget(id);
        form->addRow(snapRowLabel(label, name + QStringLiteral("Label"), this), row);
    };
    addRule(tr("Shodné značky:"), QStringLiteral("snapAccept"), snapAccept, snapAcceptScriptId);
    addRule(tr("Rozdílné značky:"), QStringLiteral("snapRevoke"), snapRevoke, snapRevokeScriptId);

    form->addRow(dialogButtonRow(this, {{QStringLiteral("butOK"), tr("OK")}, {QStringLiteral("butCancel"), tr("Zrušit")}}));

    const Common common = commonValues(items);
    snapMark->setValue(common.mark);
    snapTarget->setCurrentIndex(common.target);
    snapAccept->setCurrentIndex(common.acceptAction - 1);
    snapAcceptScriptId->setText(common.acceptId);
    snapRevoke->setCurrentIndex(common.revokeAction - 1);
    snapRevokeScriptId->setText(common.revokeId);
    QMetaObject::connectSlotsByName(this);
}

void ItemSnapMark::on_butOK_clicked()
{
    const int mark = snapMark->value();
    const int target = snapTarget->currentIndex();
    const QString acceptRule = ruleText(snapAccept->currentIndex() + 1, snapAcceptScriptId->text());
    const QString revokeRule = ruleText(snapRevoke->currentIndex() + 1, snapRevokeScriptId->text());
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
