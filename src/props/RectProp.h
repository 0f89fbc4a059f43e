#ifndef VQ_RECTPROP_H
#define VQ_RECTPROP_H

#include "util/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vq {

// The rectangle property dialog, also used by the ellipse, polygon and
// polyline items. It only shows and returns values; the items save them.
class RectProp : public QDialog
{
    Q_OBJECT

public:
    explicit RectProp(QWidget *parent);
    ~RectProp() override;

    void setId(int value);
    void setLeft(int value);
    void setTop(int value);
    void setWidth(int value);
    void setHeight(int value);
    void setAngle(int value);
    void setLayer(int value);
    void setExposeLayer(int value);
    void setMeasure(bool on);
    void setNoFill(bool on);
    // mark, target index, accept and revoke texts "action[:script id]".
    void setSnap(int mark, int target, const QString &accept, const QString &revoke);

    int left() const;
    int top() const;
    int width() const;
    int height() const;
    int angle() const;
    int layer() const;
    int exposeLayer() const;
    bool measure() const;
    bool noFill() const;
    QColor brushColor() const { return brush; }
    // The reference point chosen on the dialog (0 to 8; 4 the centre).
    int refPoint() const;
    void setRefPoint(int value);
    // Script ids are -1 when the field holds no number.
    void getSnap(int &mark, int &target, int &acceptAction, int &revokeAction,
                 int &acceptScriptId, int &revokeScriptId) const;

    // The ellipse's dialog has no measure box; polygons and polylines keep
    // their size; polylines have no fill colour and no expose layer.
    void removeMeasure();
    void disableSize();
    void disableWidth();
    void disableHeight();
    void removeExposeLayerAndBrush();

public slots:
    void setBrushColor(const QColor &color);

private:
    void showSnapFields();

    QColor brush;
    QSpinBox *idBox = nullptr;
    QSpinBox *leftBox = nullptr;
    QSpinBox *topBox = nullptr;
    QSpinBox *widthBox = nullptr;
    QSpinBox *heightBox = nullptr;
    QSpinBox *angleBox = nullptr;
    QSpinBox *layerBox = nullptr;
    QSpinBox *exposeLayerBox = nullptr;
    QLabel *labExposeLayer = nullptr;
    QLabel *labBrushColor = nullptr;
    QPushButton *selBrushColor = nullptr;
    QPushButton *selBrushColorDropper = nullptr;
    QCheckBox *cbMeasure = nullptr;
    QCheckBox *cbNoFill = nullptr;
    QComboBox *refPointBox = nullptr;
    QSpinBox *snapMark = nullptr;
    QComboBox *snapTarget = nullptr;
    QComboBox *snapAccept = nullptr;
    QLineEdit *snapAcceptScriptId = nullptr;
    QComboBox *snapRevoke = nullptr;
    QLineEdit *snapRevokeScriptId = nullptr;

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    HelpContext help{QStringLiteral("pages/prop.html#itemprop")};
};

} // namespace vq

#endif
