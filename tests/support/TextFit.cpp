/*
 * Compares the pixel width a text needs, in the widget's own font, with the width the widget
 * leaves for it, and returns the misfits joined into one text. Each public check walks the
 * children of a root, or the sections or cells of a view, and leaves the arithmetic to small
 * helpers or does it in place. An empty result means that nothing was cut. Widths are read as they
 * stand at the call, so the layout must be settled first. ScaledAppFont changes the font of the
 * whole application, and so the widths the checks then see.
 */
#include "TextFit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QAbstractButton>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolButton>
#include <QPushButton>
#include <QTextDocument>

namespace vqtest {

namespace {

int widestLine(const QFontMetrics &fm, const QString &text)
{
    // Lines stand below each other, so the longest one decides: lines of 40, 75 and 60 pixels need
    // 75.
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

QString shortfall(const char *kind, const QString &text, int needs, int has)
{
    // The trailing "; " lets callers append one report after another without a separator of their
    // own.
    return QStringLiteral("%1 '%2' needs %3, has %4; ").arg(QLatin1String(kind), text).arg(needs).arg(has);
}

QString labelClipped(const QLabel *label)
{
    // A wrapping label breaks its text into more lines instead of needing width, and a label with
    // a picture shows no text.
    if (label->text().isEmpty() || label->wordWrap() || !label->pixmap(Qt::ReturnByValue).isNull())
        return QString();
    QString text = label->text();
    // Rich text is measured without its markup, or the letters of the tags would count as width.
    if (Qt::mightBeRichText(text)) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    const int needs = widestLine(label->fontMetrics(), text);
    // The margin counts on both sides, the indent on one. An indent that was not set is negative
    // and must not add room: contents of 100 with margin 2 and indent -1 leave 96.
    const int has = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
    return needs > has ? shortfall("label", text, needs, has) : QString();
}

QString buttonClipped(const QAbstractButton *button)
{
    // A box without a text, such as a bare check mark, has nothing to cut.
    if (button->text().isEmpty())
        return QString();
    // The indicator, its spacing and the text: what the style itself asks.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<const QRadioButton *>(button) != nullptr;
    QStyle *style = button->style();
    const int indicator = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                             &option, button);
    const int spacing = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                 : QStyle::PM_CheckBoxLabelSpacing,
                                           &option, button);
    // With an indicator of 13, a spacing of 6 and a text of 80 the button needs 99, so a width of
    // 90 is reported and one of 99 passes.
    const int needs = indicator + spacing + widestLine(button->fontMetrics(), button->text());
    return needs > button->width() ? shortfall("button", button->text(), needs, button->width()) : QString();
}

QString spinBoxClipped(const QAbstractSpinBox *box)
{
    // The box's own accessor for its line edit is protected, so the edit is looked up as a child.
    const QLineEdit *edit = box->findChild<QLineEdit *>();
    if (!edit)
        return QString();
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps two pixels of its own each side of the text.
    const int has = edit->contentsRect().width() - margins.left() - margins.right() - 4;
    // The edit's text holds the prefix and suffix too, so they are measured along with the number.
    const int needs = edit->fontMetrics().horizontalAdvance(edit->text());
    return needs > has ? shortfall("spin box", edit->text(), needs, has) : QString();
}

QString cellPlace(const QModelIndex &index)
{
    // Rows and columns count from 0, as in the model.
    return QStringLiteral("row %1, column %2").arg(index.row()).arg(index.column());
}

// A push or tool button draws its text inside the style's frame.
QString cellButtonClipped(const QAbstractButton *button, const QString &where)
{
    if (button->text().isEmpty())
        return QString();
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int needs = button->fontMetrics().horizontalAdvance(button->text()) + 2 * frame;
    if (needs <= button->width())
        return QString();
    return where + QLatin1String(": ") + shortfall("button", button->text(), needs, button->width());
}

// A line edit shows its text inside its frame, its text margins and two
// pixels of its own each side.
QString cellEditClipped(const QLineEdit *edit, const QString &where)
{
    if (edit->text().isEmpty())
        return QString();
    // An edit without a frame gives no room away to one. With a frame of 2 and no text margins,
    // contents of 80 leave 80 - 4 - 4 = 72 for the text.
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    const QMargins margins = edit->textMargins();
    const int has = edit->contentsRect().width() - 2 * frame - margins.left() - margins.right() - 4;
    const int needs = edit->fontMetrics().horizontalAdvance(edit->text());
    return needs > has ? where + QLatin1String(": ") + shortfall("line edit", edit->text(), needs, has) : QString();
}

// Checks the widget set on a cell, which may be a button or edit itself or a container with
// several of them. All misfits inside it are joined, each led by the same place text.
QString cellWidgetClipped(QTableView *table, QWidget *cell, const QString &where)
{
    QString found;
    QList<QWidget *> parts = cell->findChildren<QWidget *>();
    // findChildren() leaves out the widget it is called on, so the cell's own widget is added by
    // hand.
    parts.prepend(cell);
    for (QWidget *part : parts) {
        // Visibility is asked relative to the table, so parts hidden on purpose are skipped even
        // while the window itself is not on the display.
        if (!part->isVisibleTo(table))
            continue;
        if (const auto *button = qobject_cast<const QAbstractButton *>(part)) {
            // Check boxes and radio buttons are abstract buttons too. They end up in this branch
            // but are not measured, because their indicator needs other arithmetic.
            if (qobject_cast<const QPushButton *>(button) || qobject_cast<const QToolButton *>(button))
                found += cellButtonClipped(button, where);
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(part)) {
            found += cellEditClipped(edit, where);
        }
    }
    return found;
}

} // namespace

// The old size is stored before the font changes, since both the scaling here and the destructor
// start from it: 10 points with a factor of 1.5 become 15, and later 10 again.
ScaledAppFont::ScaledAppFont(double factor) : oldPointSize(QApplication::font().pointSizeF())
{
    QFont font = QApplication::font();
    font.setPointSizeF(oldPointSize * factor);
    QApplication::setFont(font);
}

// Only the size is put back, on the font that is current by then, so another family set in the
// meantime stays. Nested objects restore correctly because they are destroyed in reverse order.
ScaledAppFont::~ScaledAppFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(oldPointSize);
    QApplication::setFont(font);
}

// Looks at the descendants of root but not at root itself. A widget that is hidden below root or
// has no width yet is passed over.
QString clippedTexts(QWidget *root)
{
    QString found;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        if (!w->isVisibleTo(root) || w->width() <= 0)
            continue;
        // The kinds exclude each other, so a widget goes to one helper at most. Push and tool
        // buttons match none of them and are left to clippedButtons().
        if (const auto *label = qobject_cast<const QLabel *>(w))
            found += labelClipped(label);
        else if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
            found += buttonClipped(static_cast<const QAbstractButton *>(w));
        else if (const auto *box = qobject_cast<const QAbstractSpinBox *>(w))
            found += spinBoxClipped(box);
    }
    return found;
}

QString clippedButtons(QWidget *root)
{
    QString found;
    const QList<QAbstractButton *> buttons = root->findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons) {
        if (!button->isVisibleTo(root) || button->width() <= 0 || button->text().isEmpty())
            continue;
        if (!qobject_cast<const QPushButton *>(button) && !qobject_cast<const QToolButton *>(button))
            continue;
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        // An icon takes its own width and a gap of 4 pixels to the text, so a 16 pixel icon adds
        // 20.
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        QString text = button->text();
        // The "&" marks the shortcut letter and is not drawn: "&Save" is measured as "Save".
        text.remove(QLatin1Char('&'));
        // A button's text may have several lines. A widest line of 50, an icon part of 20 and a
        // frame of 2 need 50 + 20 + 4 = 74.
        const int needs = widestLine(button->fontMetrics(), text) + icon + 2 * frame;
        if (needs > button->width())
            found += shortfall("button", text, needs, button->width());
    }
    return found;
}

QString clippedCombos(QWidget *root)
{
    QString found;
    const QList<QComboBox *> boxes = root->findChildren<QComboBox *>();
    for (const QComboBox *box : boxes) {
        if (!box->isVisibleTo(root) || box->width() <= 0 || box->currentText().isEmpty())
            continue;
        // The combo box fills such an option itself only in a protected method, so it is built
        // here. Whether the box is editable and framed can change the field the style computes, so
        // both must be passed on.
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        option.currentText = box->currentText();
        // The style answers with the rectangle left for the text once the arrow and frame are
        // taken off. The width of the whole box would hide a text that runs under the arrow.
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const int needs = box->fontMetrics().horizontalAdvance(box->currentText());
        if (needs > field.width())
            found += shortfall("combo box", box->currentText(), needs, field.width());
    }
    return found;
}

QString clippedSections(QHeaderView *header)
{
    QString found;
    // Section positions are relative to the viewport, so they are held against its width and shift
    // when the header is scrolled.
    const int room = header->viewport()->width();
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const QString title = header->model()->headerData(i, header->orientation()).toString();
        const int left = header->sectionViewportPosition(i);
        const int size = header->sectionSize(i);
        // A section at 180 with size 60 ends at 240 and is reported when the room is 200. One
        // scrolled out to the left has a negative position.
        if (left < 0 || left + size > room)
            found += QStringLiteral("section '%1' at %2..%3 outside %4; ").arg(title).arg(left).arg(left + size).arg(room);
        // The style's own margin round a section title.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int needs = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
        // This is apart from the position check, so one section can add two reports.
        if (!title.isEmpty() && needs > size)
            found += shortfall("section", title, needs, size);
    }
    return found;
}

} // namespace vqtest

namespace vqtest {

// Visits the cells in row order. A cell can be reported up to three ways: for its position, for
// its display text and for the widget set on it. The table must have a model.
QString clippedCells(QTableView *table)
{
    QString found;
    const QAbstractItemModel *model = table->model();
    const QRect shown = table->viewport()->rect();
    QStyle *style = table->style();
    // The item delegate's margin round a display text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (table->isRowHidden(r))
            continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (table->isColumnHidden(c))
                continue;
            const QModelIndex index = model->index(r, c);
            const QRect cellRect = table->visualRect(index);
            const QString where = cellPlace(index);
            // Only the left and right edges count, so rows below the visible part are still
            // measured and not reported for their place. QRect::right() is the last pixel inside:
            // a cell at 0 with width 100 ends at 99 and fits a viewport of 100.
            if (cellRect.left() < shown.left() || cellRect.right() > shown.right())
                found += QStringLiteral("%1 at %2..%3 outside %4; ")
                             .arg(where)
                             .arg(cellRect.left())
                             .arg(cellRect.right())
                             .arg(shown.width());
            // A flag is drawn as a mark, not as its text.
            const QVariant shownValue = model->data(index, Qt::DisplayRole);
            // Converted to text, a flag would read "true" or "false" and be measured although it
            // is never drawn.
            const QString text = shownValue.type() == QVariant::Bool ? QString() : shownValue.toString();
            if (!text.isEmpty()) {
                const int needs = table->fontMetrics().horizontalAdvance(text) + 2 * margin;
                if (needs > cellRect.width())
                    found += where + QLatin1String(": ") + shortfall("cell", text, needs, cellRect.width());
            }
            // Cells without a widget give null here and are finished.
            if (QWidget *cell = table->indexWidget(index))
                found += cellWidgetClipped(table, cell, where);
        }
    }
    return found;
}

} // namespace vqtest
