#include "props/ItemRestr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>

#include <climits>

namespace vq {

ItemRestr::ItemRestr(int moveMode, int leftLimit, int rightLimit, int topLimit, int bottomLimit,
                     QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Omezení přesunu"));
    auto *form = new QFormLayout(this);
    mode = new QComboBox(this);
    mode->setObjectName(QStringLiteral("moveMode"));
    mode->addItems({tr("Volný přesun"), tr("Jen svisle"), tr("Jen vodorovně"), tr("Jen svisle")});
    form->addRow(tr("Přesun:"), mode);
    const struct {
        Limit *limit;
        const char *name;
        QString label;
    } rows[] = {{&left, "leftLimit", tr("Levý okraj:")},
                {&right, "rightLimit", tr("Pravý okraj:")},
                {&top, "topLimit", tr("Horní okraj:")},
                {&bottom, "bottomLimit", tr("Dolní okraj:")}};
    for (const auto &row : rows) {
        auto *line = new QHBoxLayout;
        row.limit->set = new QCheckBox(this);
        row.limit->value = new QSpinBox(this);
        row.limit->value->setObjectName(QLatin1String(row.name));
        row.limit->value->setRange(-99999, 99999);
        line->addWidget(row.limit->set);
        line->addWidget(row.limit->value);
        form->addRow(row.label, line);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMoveMode(moveMode);
    setLimits(leftLimit, rightLimit, topLimit, bottomLimit);
}

ItemRestr::~ItemRestr() = default;

void ItemRestr::setMoveMode(int m)
{
    mode->setCurrentIndex(qBound(0, m & 3, 3));
}

void ItemRestr::setLimits(int l, int r, int t, int b)
{
    setLimit(left, l, INT_MIN);
    setLimit(right, r, INT_MAX);
    setLimit(top, t, INT_MIN);
    setLimit(bottom, b, INT_MAX);
}

void ItemRestr::setLimit(Limit &limit, int value, int open)
{
    limit.set->setChecked(value != open);
    limit.value->setValue(value != open ? value : 0);
}

int ItemRestr::limitValue(const Limit &limit, int open) const
{
    return limit.set->isChecked() ? limit.value->value() : open;
}

int ItemRestr::moveMode() const { return mode->currentIndex(); }
int ItemRestr::leftLimit() const { return limitValue(left, INT_MIN); }
int ItemRestr::rightLimit() const { return limitValue(right, INT_MAX); }
int ItemRestr::topLimit() const { return limitValue(top, INT_MIN); }
int ItemRestr::bottomLimit() const { return limitValue(bottom, INT_MAX); }

} // namespace vq

#include "moc_ItemRestr.cpp"
