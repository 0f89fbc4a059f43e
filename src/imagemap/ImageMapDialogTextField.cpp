/*
 * Edits the text of one answer box in a line edit embedded in the scene, and can turn that text
 * into a rendered formula. Typing goes through slot_lineEdit_textChanged into the string list,
 * which the field uses but does not own. Any text change also drops the stored picture, so
 * slot_math sets the text first and stores the new picture afterwards. fitToView sizes the widget
 * for the zoomed view and scales it back to the box's map size.
 */
#include "imagemap/ImageMapDialogTextField.h"

#include "dialogs/LineEditBG.h"
#include "editors/MathMLEdit.h"
#include "imagemap/ImageMapDialog.h"
#include "imagemap/Text2Image.h"
#include "app/Prompts.h"
#include "titledb/FileItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QStringList>

#include <cmath>

namespace vq {

ImageMapDialogTextField::ImageMapDialogTextField(QWidget *dialog_, int x_, int y_, int width_, int height_,
                                                 QStringList *texts_)
    : dialog(dialog_), x(x_), y(y_), width(width_), height(qMax(1, height_)), texts(texts_)
{
    // The stored text is set before textChanged is connected, so creating the field does not write
    // to the list.
    QString text = texts && !texts->isEmpty() ? texts->first() : QString();
    lineEdit = new LineEditBG(unescapeBars(text));
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setZValue(5);
    // Embedded first: the proxy's geometry then lays its widget out.
    setWidget(lineEdit);
    fitToView();
    connect(lineEdit, &QLineEdit::textChanged, this, &ImageMapDialogTextField::slot_lineEdit_textChanged);
}

ImageMapDialogTextField::~ImageMapDialogTextField()
{
    delete menu;
}

void ImageMapDialogTextField::fitToView()
{
    // While the constructor runs the item is in no scene yet, so the zoom comes from the editor;
    // later the first view's scale is used. An unusable zoom counts as 1.
    double zoom = 1.0;
    if (scene() && !scene()->views().isEmpty())
        zoom = scene()->views().first()->transform().m11();
    else if (auto *editor = qobject_cast<ImageMapDialog *>(dialog))
        zoom = editor->zoom();
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const int h = qMax(1, int(std::lround(height * zoom)));
    lineEdit->setMinimumHeight(h);
    lineEdit->setMaximumHeight(h);
    QFont font = lineEdit->font();
    font.setPixelSize(qMax(4, ((h * 25) >> 5) - 4));
    lineEdit->setFont(font);
    // The scale comes from the rounded height, so the box height is met exactly. A 100 x 20 box at
    // zoom 2 gets a 200 x 40 widget, a 27 pixel font and a scale of 0.5. The constructor's minimum
    // height of 1 keeps f above zero.
    const double f = double(height) / h;
    const int w = qMax(1, int(std::lround(width / f)));
    setGeometry(QRectF(x, y, w, h));
    setTransform(QTransform::fromScale(f, f));
}

bool ImageMapDialogTextField::checkSize()
{
    if (width > 0 && height > 0)
        return true;
    prompts::critical(dialog, tr("Nelze provést"), tr("Políčko má nulový rozměr."));
    return false;
}

void ImageMapDialogTextField::slot_lineEdit_textChanged(const QString &text)
{
    if (!texts)
        return;
    QString escaped = text;
    escapeBars(escaped);
    // Longer lists keep their further entries and have the picture entry blanked. Shorter ones
    // shrink to the text alone, or to an empty list when the text is empty.
    if (texts->size() > 2) {
        (*texts)[0] = escaped;
        (*texts)[1] = QString();
        return;
    }
    texts->clear();
    if (!escaped.isEmpty())
        texts->append(escaped);
}

// Text that is already MathML goes straight to rendering. Plain text is wrapped in mtext, and an
// empty box starts from a sample fraction; both pass through the formula editor first. Cancelling
// either dialog leaves the box unchanged.
void ImageMapDialogTextField::slot_math()
{
    if (!checkSize() || !texts)
        return;
    QString m;
    bool edit = true;
    if (!texts->isEmpty() && !texts->first().isEmpty()) {
        QString t = texts->first();
        unescapeBars(t);
        if (Text2Image::isMathML(t)) {
            m = t;
            edit = false;
        } else {
            m = QStringLiteral("<math><mtext>") + t + QStringLiteral("</mtext></math>");
        }
    } else {
        m = QStringLiteral("<math><mfrac><mtext>X</mtext><mtext>Y</mtext></mfrac></math>");
    }
    if (edit) {
        MathMLEdit editor(m, dialog);
        if (prompts::runOnDialogStack(&editor) != QDialog::Accepted)
            return;
        m = editor.mathML();
        if (m.isEmpty()) {
            lineEdit->clear();
            return;
        }
        if (!Text2Image::isMathML(m)) {
            prompts::critical(dialog, tr("Neplatné MathML"), tr("Výsledek editace nebyl rozpoznán jako MathML."));
            return;
        }
    }
    if (!checkSize())
        return;
    double relX = 0.5;
    double relY = 0.5;
    int size = -1;
    QString family;
    if (texts->size() >= 2) {
        int parsedSize = -1;
        QString parsedFamily;
        const QRect r = Text2Image::parseResultText(&parsedSize, &parsedFamily, texts->at(1));
        if (r.width() >= 1 && r.height() >= 1) {
            // The rendering area is twice the box in each direction, and the old picture's centre
            // is kept as a fraction of it. For a box 100 wide, a picture at x = 80 with width 40
            // gives (80 + 20) / 200 = 0.5.
            relX = qBound(0.0, (r.x() + r.width() * 0.5) / (2.0 * width), 1.0);
            relY = qBound(0.0, (r.y() + r.height() * 0.5) / (2.0 * height), 1.0);
            size = parsedSize;
            family = parsedFamily;
        }
    }
    auto *editor = qobject_cast<ImageMapDialog *>(dialog);
    // Passed as a pointer, so fields of the same editor work with one default size.
    int *defaultSize = editor ? editor->defaultFontPixelSize() : &ownDefaultSize;
    QString m2;
    QString result;
    {
        Text2Image render(defaultSize, size, family, 2 * width, 2 * height, relX, relY, m, dialog);
        if (prompts::runOnDialogStack(&render) != QDialog::Accepted)
            return;
        m2 = render.mathml;
        result = render.resultText();
    }
    if (result.isEmpty() || !Text2Image::isMathML(m2)) {
        prompts::critical(dialog, tr("Chyba"), tr("Neplatná data."));
        return;
    }
    // Setting a changed text runs slot_lineEdit_textChanged at once, which stores entry 0 and
    // removes the old picture. The result must therefore be stored after this call, not before.
    lineEdit->setText(m2);
    if (texts->isEmpty())
        prompts::critical(dialog, tr("Interní chyba"), tr("Nové MathML neuloženo."));
    else if (texts->size() == 1)
        texts->append(result);
    else
        (*texts)[1] = result;
}

void ImageMapDialogTextField::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsProxyWidget::mousePressEvent(event);
    // buttons() is the whole set held down, so the menu opens just for the right button alone.
    if (event->buttons() != Qt::RightButton)
        return;
    if (!menu) {
        menu = new QMenu();
        connect(menu->addAction(tr("MathML")), &QAction::triggered, this, &ImageMapDialogTextField::slot_math);
    }
    menu->exec(event->screenPos());
}

} // namespace vq

#include "moc_ImageMapDialogTextField.cpp"
