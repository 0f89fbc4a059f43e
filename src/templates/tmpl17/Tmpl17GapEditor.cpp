/*
 * Turns selected words of a rich-text question into numbered links and keeps a table model of
 * choices for each number. When the cursor moves, followCursor finds its place in the HTML and
 * sets currentGap, then showGapChoices switches the table and the style controls to that gap's
 * model. Edits go through currentModel, which is the placeholder while no gap with a model is
 * current. addReadGap rebuilds links and models from stored data, and questionXml joins the
 * editor's HTML with the models again.
 */
#include "templates/tmpl17/Tmpl17GapEditor.h"

#include "app/Prompts.h"
#include "templates/common/BackgroundStyle.h"
#include "templates/common/FileSelect.h"
#include "templates/common/LineEditVal.h"
#include "templates/tmpl17/Tmpl17Choice.h"
#include "templates/tmpl17/Tmpl17ConfigXml.h"
#include "util/FontFunctions.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QMessageBox>

namespace vq {

namespace {

// Inverted greediness makes a plain + or * take as little as it can, so a match ends at the
// nearest closing tag. With two links in a line, a greedy .+ would run from the start of the first
// to the end of the second.
QRegularExpression gapEditorPattern(const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::InvertedGreedinessOption);
}

const QRegularExpression &gapEditorLinkPattern()
{
    static const QRegularExpression pattern = gapEditorPattern(QStringLiteral("<a\\s+href=\"(\\d+)\">.+</a>"));
    return pattern;
}

} // namespace

// currentModel starts at the placeholder and is never null, so the other methods compare it with
// the placeholder's address instead of testing for null.
Tmpl17GapEditor::Tmpl17GapEditor(const Controls &controls, const QDir &exerciseDir, QWidget *owner)
    : QObject(owner), c(controls), exerciseDir(exerciseDir), owner(owner), currentModel(&placeholderModel)
{
    pictureDialogTitle = QObject::tr("Zvol obrázek");
    pictureFilter = QObject::tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    c.table->setModel(currentModel);
    c.table->setItemDelegateForColumn(1, &rowDelegate);
    c.animationBox->addItems(animationNames());
}

// A name's position is the number kept in a model's animation, so reordering the list changes the
// meaning of stored questions. Index 0 is written by choicesXml as an empty attribute, 1 to 8 as
// digits.
QStringList Tmpl17GapEditor::animationNames()
{
    return {tr("Bez animace"),      tr("Kmitání horiz. 1"), tr("Kmitání horiz. 2"),
            tr("Kmitání vert. 1"),  tr("Kmitání vert. 2"),  tr("Kmitání zoom 1"),
            tr("Kmitání zoom 2"),   tr("Rotace 1"),         tr("Rotace 2")};
}

// Types the probe into the document, looks it up in the HTML and loads that HTML again without it.
// With gapCounter at 2 the search starts at 8; if the HTML holds an 8 but no 9, the probe is 9.
// Because setHtml rebuilds the document, a caller must save the cursor's position as plain numbers
// first.
int Tmpl17GapEditor::cursorHtmlOffset(const QTextCursor &cursor)
{
    // A number that the HTML does not hold marks the cursor's place in it.
    QString html = c.editor->toHtml();
    int n = gapCounter + 6;
    while (html.contains(QString::number(n)))
        ++n;
    const QString probe = QString::number(n);
    QTextCursor at(cursor);
    // insertText replaces a selection, so without this the selected words would vanish from the
    // question.
    at.clearSelection();
    at.insertText(probe);
    html = c.editor->toHtml();
    const int offset = html.indexOf(probe);
    if (offset >= 0)
        html.remove(offset, probe.size());
    c.editor->setHtml(html);
    return offset;
}

int Tmpl17GapEditor::gapAtHtmlOffset(int offset) const
{
    // An offset of -1 lies before every match and gives -1. Where two links touch, the shared
    // offset belongs to the first.
    const QString html = c.editor->toHtml();
    auto it = gapEditorLinkPattern().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() <= offset && offset <= m.capturedEnd())
            return m.captured(1).toInt();
    }
    return -1;
}

void Tmpl17GapEditor::followCursor()
{
    const QTextCursor cursor = c.editor->textCursor();
    const int position = cursor.position();
    const int anchor = cursor.anchor();
    // The probe and the reload move the cursor for a moment; with signals blocked, the editor's
    // listeners do not react to those passing positions.
    const bool blocked = c.editor->blockSignals(true);
    currentGap = gapAtHtmlOffset(cursorHtmlOffset(cursor));
    // A selection can become a gap and a current gap can take another choice; a bare cursor in
    // plain text offers neither.
    c.addButton->setEnabled(position != anchor || currentGap != -1);
    showGapChoices();
    QTextCursor restored(c.editor->document());
    // characterCount includes the final paragraph mark, so an empty document gives 1 and the last
    // valid position is 0. Setting the anchor first and the position second also restores a
    // selection made backwards.
    const int last = c.editor->document()->characterCount() - 1;
    restored.setPosition(qBound(0, anchor, last));
    restored.setPosition(qBound(0, position, last), QTextCursor::KeepAnchor);
    c.editor->setTextCursor(restored);
    c.editor->blockSignals(blocked);
}

void Tmpl17GapEditor::setChoiceControlsEnabled(bool enabled)
{
    c.bgButton->setEnabled(enabled);
    c.animationBox->setEnabled(enabled);
    c.fontButton->setEnabled(enabled);
    c.table->setEnabled(enabled);
}

void Tmpl17GapEditor::showGapChoices()
{
    int animation = 0;
    Tmpl17Model *model = gapModels.value(currentGap, nullptr);
    if (!model) {
        currentModel = &placeholderModel;
        setChoiceControlsEnabled(false);
        c.bgButton->setStyleSheet(QStringLiteral("background: gray"));
    } else {
        currentModel = model;
        setChoiceControlsEnabled(true);
        setBackgroundStyle(c.bgButton, model->bgColor);
        animation = model->animation;
    }
    // The combo box's handler stores the index into the model shown: the
    // same value, since the model is already the current one.
    c.animationBox->setCurrentIndex(qBound(0, animation, c.animationBox->count() - 1));
    // Setting a model resets the view and drops its cell widgets, so it is done only on a real
    // change. With the same model, setRowWidgets finds the existing widgets and rebinds them.
    if (c.table->model() != currentModel)
        c.table->setModel(currentModel);
    for (int row = currentModel->rowCount() - 1; row >= 0; --row)
        setRowWidgets(row);
}

void Tmpl17GapEditor::setRowWidgets(int row)
{
    if (row < 0 || row >= currentModel->choiceList.size())
        return;
    // The cell widgets are given the addresses of this choice's own strings, so whenever choices
    // move to other rows or are deleted, the rows concerned must pass through here again.
    Tmpl17Choice *choice = currentModel->choiceList.at(row);
    const QModelIndex valueCell = currentModel->index(row, 2);
    const QModelIndex pictureCell = currentModel->index(row, 3);
    auto *valueEdit = qobject_cast<LineEditVal *>(c.table->indexWidget(valueCell));
    auto *pictureSelect = qobject_cast<FileSelect *>(c.table->indexWidget(pictureCell));
    if (valueEdit && pictureSelect) {
        valueEdit->bind(&choice->value);
        pictureSelect->bind(&choice->picture);
        return;
    }
    c.table->setRowHeight(row, 27);
    c.table->setIndexWidget(valueCell, new LineEditVal(&choice->value));
    c.table->setIndexWidget(pictureCell,
                            new FileSelect(&choice->picture, pictureDialogTitle, &prompts::imageFileDialogPath(),
                                           pictureFilter, exerciseDir, QStringLiteral("images"), QSize(800, 600)));
}

void Tmpl17GapEditor::addChoice()
{
    QTextCursor cursor = c.editor->textCursor();
    if (currentGap == -1) {
        if (!cursor.hasSelection())
            return;
        // The selection as plain text: a paragraph break inside it becomes
        // a blank of the gap's text.
        const QString text = cursor.selectedText().replace(QChar(0x2029), QLatin1Char(' '));
        const int number = ++gapCounter;
        // The text is joined on after arg, so a percent sign with a digit in the pupil's text is
        // not taken for a placeholder, and escaping keeps characters such as an ampersand literal.
        cursor.insertHtml(QStringLiteral("<a href=\"%1\">").arg(number) + text.toHtmlEscaped()
                          + QStringLiteral("</a>"));
        auto *model = new Tmpl17Model(owner);
        model->choiceList.append(new Tmpl17Choice(text, QString()));
        // The model must be in the map and currentGap set before showGapChoices, which looks the
        // one up by the other.
        gapModels.insert(number, model);
        currentGap = number;
        showGapChoices();
        setRowWidgets(0);
        return;
    }
    if (currentModel == &placeholderModel)
        return;
    currentModel->choiceList.append(new Tmpl17Choice(QString(), QString()));
    // The table has to learn of the new row before widgets can be put into its cells.
    currentModel->announceLayoutChange();
    setRowWidgets(currentModel->choiceList.size() - 1);
}

// Keeps only the first captured group of each match, so a pattern must capture the text that is to
// stay. The models remain in gapModels.
void Tmpl17GapEditor::removeGapLinks(const QRegularExpression &pattern)
{
    QString html = c.editor->toHtml();
    html.replace(pattern, QStringLiteral("\\1"));
    c.editor->setHtml(html);
}

void Tmpl17GapEditor::resetAll()
{
    removeGapLinks(gapEditorPattern(QStringLiteral("<a\\s+href=\"\\d*\"><span\\s[^>]*>(.+)</span></a>")));
}

void Tmpl17GapEditor::resetSelected()
{
    if (currentGap == -1)
        return;
    removeGapLinks(gapEditorPattern(
        QStringLiteral("<a\\s+href=\"%1\"><span\\s[^>]*>(.+)</span></a>").arg(currentGap)));
}

void Tmpl17GapEditor::tableClicked(const QModelIndex &index)
{
    if (currentModel == &placeholderModel || !index.isValid() || index.row() >= currentModel->choiceList.size())
        return;
    if (index.column() == 1) {
        // The old row is remembered because both cells need repainting, the one losing the mark
        // and the one gaining it.
        const int old = currentModel->rightRow;
        currentModel->rightRow = index.row();
        emit currentModel->dataChanged(currentModel->index(old, 1), currentModel->index(old, 1));
        emit currentModel->dataChanged(index, index);
        return;
    }
    // With at least two choices before a removal, removeRow can rely on one being left.
    if (index.column() != 0 || currentModel->choiceList.size() < 2)
        return;
    if (prompts::warning(owner, tr("Smazání volby"), tr("Smazat řádek?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    removeRow(index.row());
}

void Tmpl17GapEditor::removeRow(int row)
{
    Tmpl17Model *model = currentModel;
    // These cells are cleared while the choice is still in the list, since afterwards the model
    // would give no valid index for that row.
    const int lastBefore = model->choiceList.size() - 1;
    // The cells of the last row go: the rows after the removed one are
    // bound one row up, so every cell left shows its own choice.
    c.table->setIndexWidget(model->index(lastBefore, 2), nullptr);
    c.table->setIndexWidget(model->index(lastBefore, 3), nullptr);
    delete model->choiceList.takeAt(row);
    model->announceLayoutChange();
    const int rows = model->choiceList.size();
    if (row < rows) {
        // With three choices and the third right, removing the first moves rightRow from 2 to 1.
        // If the right choice itself is removed, the mark passes to the one that slides into its
        // row, or to the new last row.
        if (row < model->rightRow)
            --model->rightRow;
        for (int r = row; r < rows; ++r)
            setRowWidgets(r);
    } else if (model->rightRow > rows - 1) {
        model->rightRow = rows - 1;
    }
    model->announceRightChange();
    // Column 0 of every row changes with the count.
    emit model->dataChanged(model->index(0, 0), model->index(rows - 1, 0));
}

void Tmpl17GapEditor::chooseBackground()
{
    if (currentModel == &placeholderModel)
        return;
    const QColor color = prompts::getColor(currentModel->bgColor, owner, tr("Zvol barvu pozadí"));
    if (!color.isValid())
        return;
    currentModel->bgColor = color;
    setBackgroundStyle(c.bgButton, color);
}

void Tmpl17GapEditor::chooseFont()
{
    // The vq:: prefix is needed because the member of the same name hides the free function.
    if (currentModel != &placeholderModel)
        vq::chooseFont(currentModel->font, owner);
}

void Tmpl17GapEditor::setAnimation(int index)
{
    // A combo box reports -1 when nothing is selected, which is not stored.
    if (index >= 0)
        currentModel->animation = index;
}

Tmpl17Model *Tmpl17GapEditor::addReadGap(const QString &forValue, QString &html)
{
    const int number = ++gapCounter;
    // An empty value becomes an underscore, because a link without text would leave nothing in the
    // document to click on.
    html += QStringLiteral("<a href=\"%1\">").arg(number)
            + (forValue.isEmpty() ? QStringLiteral("_") : forValue.toHtmlEscaped()) + QStringLiteral("</a>");
    auto *model = new Tmpl17Model(owner);
    gapModels.insert(number, model);
    return model;
}

QString Tmpl17GapEditor::questionXml() const
{
    return tmpl17QuestionXml(c.editor->toHtml(), gapModels);
}

QString Tmpl17GapEditor::missingContent() const
{
    // A gap is a link to the number of its choices; a link that no gap owns
    // is written as nothing.
    for (QTextBlock block = c.editor->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // toInt gives 0 for a target that is not a number, and gap numbers start at 1, so an
            // ordinary link is not counted as a gap.
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && gapModels.contains(format.anchorHref().toInt()))
                return QString();
        }
    }
    return tr("Otázka nemá žádné místo k doplnění: označte v textu slovo a stiskněte \"+\" v rámečku \"Volby\".");
}

} // namespace vq

#include "moc_Tmpl17GapEditor.cpp"
