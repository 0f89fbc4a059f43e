#include "props/RectProp.h"

#include "mainwindow/MainWindow.h"
#include "props/NamedSpinBox.h"
#include "props/PropDialogParts.h"

#include <QCheckBox>
#include <climits>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace vq {

namespace {

int rectPropScriptId(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : -1;
}

} // namespace

RectProp::RectProp(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Vlastnosti obdélníku"));
    auto *form = new QFormLayout;
    idBox = namedSpinBox("id", -1, INT_MAX);
    idBox->setEnabled(false);
    form->addRow(tr("ID:"), idBox);
    leftBox = namedSpinBox("left", -100000, 100000);
    form->addRow(tr("X:"), leftBox);
    topBox = namedSpinBox("top", -100000, 100000);
    form->addRow(tr("Y:"), topBox);
    widthBox = namedSpinBox("width", 0, 100000);
    form->addRow(tr("Šířka:"), widthBox);
    heightBox = namedSpinBox("height", 0, 100000);
    form->addRow(tr("Výška:"), heightBox);
    angleBox = namedSpinBox("angle", -360, 360);
    form->addRow(tr("Natočení:"), angleBox);
    layerBox = namedSpinBox("layer", 0, 1000);
    form->addRow(tr("Vrstva:"), layerBox);
    exposeLayerBox = namedSpinBox("exposeLayer", 0, 1000);
    labExposeLayer = new QLabel(tr("Zobrazit vrstvu:"));
    labExposeLayer->setObjectName(QStringLiteral("labExposeLayer"));
    form->addRow(labExposeLayer, exposeLayerBox);
    labBrushColor = new QLabel(tr("Barva výplně:"));
    labBrushColor->setObjectName(QStringLiteral("labBrushColor"));
    selBrushColor = new QPushButton;
    selBrushColor->setObjectName(QStringLiteral("selBrushColor"));
    connect(selBrushColor, &QPushButton::clicked, this, [this] {
        const QColor chosen = MainWindow::getColor(brush, this, tr("Barva výplně"),
                                                   QColorDialog::ShowAlphaChannel);
        if (chosen.isValid())
            setBrushColor(chosen);
    });
    form->addRow(labBrushColor, selBrushColor);
    selBrushColorDropper = new QPushButton(tr("Kapátko"));
    selBrushColorDropper->setObjectName(QStringLiteral("selBrushColorDropper"));
    form->addRow(QString(), selBrushColorDropper);
    cbMeasure = new QCheckBox(tr("Měřit"));
    cbMeasure->setObjectName(QStringLiteral("cbMeasure"));
    form->addRow(QString(), cbMeasure);
    cbNoFill = new QCheckBox(tr("Nezabarvovat"));
    cbNoFill->setObjectName(QStringLiteral("cbNoFill"));
    form->addRow(QString(), cbNoFill);
    refPointBox = refPointComboBox(4);
    form->addRow(tr("Referenční bod:"), refPointBox);
    snapMark = namedSpinBox("snapMark", 0, 100000);
    form->addRow(tr("Značka:"), snapMark);
    snapTarget = new QComboBox;
    snapTarget->setObjectName(QStringLiteral("snapTarget"));
    snapTarget->addItems({tr("Ne"), tr("Ano")});
    form->addRow(tr("Cíl:"), snapTarget);
    snapAccept = new QComboBox;
    snapAccept->setObjectName(QStringLiteral("snapAccept"));
    snapRevoke = new QComboBox;
    snapRevoke->setObjectName(QStringLiteral("snapRevoke"));
    for (QComboBox *box : {snapAccept, snapRevoke}) {
        box->addItems({tr("Nic"), tr("Přichytit"), tr("Vrátit"), tr("Skrýt"), tr("Skript")});
    }
    snapAcceptScriptId = new QLineEdit;
    snapAcceptScriptId->setObjectName(QStringLiteral("snapAcceptScriptId"));
    snapRevokeScriptId = new QLineEdit;
    snapRevokeScriptId->setObjectName(QStringLiteral("snapRevokeScriptId"));
    form->addRow(tr("Přijetí:"), snapAccept);
    form->addRow(tr("Skript přijetí:"), snapAcceptScriptId);
    form->addRow(tr("Odmítnutí:"), snapRevoke);
    form->addRow(tr("Skript odmítnutí:"), snapRevokeScriptId);
    connect(snapMark, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { showSnapFields(); });

    layOutPropDialog(this, form);
    setBrushColor(QColor(0, 0, 0, 0));
    showSnapFields();
}

RectProp::~RectProp() = default;

void RectProp::showSnapFields()
{
    const bool marked = snapMark->value() != 0;
    for (QWidget *w : {static_cast<QWidget *>(snapAccept), static_cast<QWidget *>(snapRevoke),
                       static_cast<QWidget *>(snapAcceptScriptId),
                       static_cast<QWidget *>(snapRevokeScriptId)})
        w->setEnabled(marked);
}

void RectProp::setId(int value) { idBox->setValue(value); }
void RectProp::setLeft(int value) { leftBox->setValue(value); }
void RectProp::setTop(int value) { topBox->setValue(value); }
void RectProp::setWidth(int value) { widthBox->setValue(value); }
void RectProp::setHeight(int value) { heightBox->setValue(value); }
void RectProp::setAngle(int value) { angleBox->setValue(value); }
void RectProp::setLayer(int value) { layerBox->setValue(value); }
void RectProp::setExposeLayer(int value) { exposeLayerBox->setValue(value); }
void RectProp::setMeasure(bool on) { if (cbMeasure) cbMeasure->setChecked(on); }
void RectProp::setNoFill(bool on) { cbNoFill->setChecked(on); }
void RectProp::setRefPoint(int value) { refPointBox->setCurrentIndex(qBound(0, value, 8)); }

int RectProp::left() const { return leftBox->value(); }
int RectProp::top() const { return topBox->value(); }
int RectProp::width() const { return widthBox->value(); }
int RectProp::height() const { return heightBox->value(); }
int RectProp::angle() const { return angleBox->value(); }
int RectProp::layer() const { return layerBox->value(); }
int RectProp::exposeLayer() const { return exposeLayerBox ? exposeLayerBox->value() : 0; }
bool RectProp::measure() const { return cbMeasure && cbMeasure->isChecked(); }
bool RectProp::noFill() const { return cbNoFill->isChecked(); }
int RectProp::refPoint() const { return refPointBox->currentIndex(); }

void RectProp::setBrushColor(const QColor &color)
{
    brush = color;
    if (selBrushColor)
        selBrushColor->setStyleSheet(QStringLiteral("background: ") + color.name(QColor::HexArgb));
}

void RectProp::setSnap(int mark, int target, const QString &accept, const QString &revoke)
{
    snapMark->setValue(mark);
    snapTarget->setCurrentIndex(target);
    const QString acceptAction = accept.section(QLatin1Char(':'), 0, 0);
    const QString revokeAction = revoke.section(QLatin1Char(':'), 0, 0);
    snapAccept->setCurrentIndex(acceptAction.toInt() - 1);
    snapAcceptScriptId->setText(accept.contains(QLatin1Char(':')) ? accept.section(QLatin1Char(':'), 1)
                                                                   : QString());
    snapRevoke->setCurrentIndex(revokeAction.toInt() - 1);
    snapRevokeScriptId->setText(revoke.contains(QLatin1Char(':')) ? revoke.section(QLatin1Char(':'), 1)
                                                                   : QString());
    showSnapFields();
}

void RectProp::getSnap(int &mark, int &target, int &acceptAction, int &revokeAction,
                       int &acceptScriptId, int &revokeScriptId) const
{
    mark = snapMark->value();
    target = snapTarget->currentIndex();
    acceptAction = snapAccept->currentIndex() + 1;
    revokeAction = snapRevoke->currentIndex() + 1;
    acceptScriptId = rectPropScriptId(snapAcceptScriptId->text());
    revokeScriptId = rectPropScriptId(snapRevokeScriptId->text());
}

void RectProp::removeMeasure()
{
    delete cbMeasure;
    cbMeasure = nullptr;
}

void RectProp::disableSize()
{
    disableWidth();
    disableHeight();
}

void RectProp::disableWidth()
{
    widthBox->setEnabled(false);
}

void RectProp::disableHeight()
{
    heightBox->setEnabled(false);
}

void RectProp::removeExposeLayerAndBrush()
{
    delete labExposeLayer;
    labExposeLayer = nullptr;
    delete exposeLayerBox;
    exposeLayerBox = nullptr;
    delete labBrushColor;
    labBrushColor = nullptr;
    delete selBrushColor;
    selBrushColor = nullptr;
}

bool RectProp::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_RectProp.cpp"
