/*
 * Lets the author type a text and turn ranges of it into links whose number is an index into
 * places. A cursor or menu position is first analysed into rangeStart, rangeEnd, linkNumber and
 * rangeText. The slots that set or reset choices read those fields and replace the editor's
 * selection, so the analysis and selectRange have to run before them. Index 1 of the mode list is
 * the fill-in mode, which changes the button texts, the choice editor and the context menu.
 */
#include "templates/tmpl2/Tmpl2WizardPageQuestions.h"

#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl2/Tmpl2GenMath.h"
#include "templates/tmpl2/Tmpl2Options.h"
#include "templates/tmpl2/Tmpl2RangeAnalysis.h"
#include "templates/tmpl2/Tmpl2Wizard.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vq {

Tmpl2WizardPageQuestions::Tmpl2WizardPageQuestions(Tmpl2Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), wizard(wizard)
{
    setTitle(tr("Otázka"));
    setSubTitle(tr("Zadejte text otázky a možnosti doplňování."));
    setText = tr("Zadat volby");
    resetText = tr("Zrušit volby");
    QVBoxLayout *column =
        wizardPageColumn(this, QPixmap(QStringLiteral(":/wizard/tmpl2/resources/images/wizard/tmpl2/doplnovani_2.png")));
    mode = new QComboBox;
    mode->setObjectName(QStringLiteral("mode"));
    mode->addItems({tr("Volby"), tr("Doplňování"), tr("Rolety")});
    mode->setCurrentIndex(0);
    textEdit = new QTextEdit;
    textEdit->setObjectName(QStringLiteral("textEdit"));
    // Pasting brings in plain text, so foreign links and formatting stay out; the page's own links
    // go in through insertHtml, which this setting does not block.
    textEdit->setAcceptRichText(false);
    textEdit->setAutoFormatting(QTextEdit::AutoNone);
    textEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    btnSet = wizardButton(QStringLiteral("btnSet"), setText);
    btnSet->setEnabled(false);
    btnReset = wizardButton(QStringLiteral("btnReset"), resetText);
    btnReset->setEnabled(false);
    column->addWidget(textEdit);
    auto *row = wizardRow({btnSet, btnReset});
    row->addStretch(1);
    row->addWidget(mode);
    column->addLayout(row);
    actChange = new QAction(tr("Změnit"), this);
    actCancel = new QAction(tr("Zrušit"), this);
    actMath = new QAction(tr("Matematika"), this);
    // The menu actions go straight to the slots, because slot_contextMenu has already analysed and
    // selected the range. The buttons go through handlers that do both first.
    connect(actChange, &QAction::triggered, this, &Tmpl2WizardPageQuestions::slot_setChoices);
    connect(actCancel, &QAction::triggered, this, &Tmpl2WizardPageQuestions::slot_resetChoices);
    connect(actMath, &QAction::triggered, this, &Tmpl2WizardPageQuestions::slot_generMath);
    connect(textEdit, &QTextEdit::customContextMenuRequested, this, &Tmpl2WizardPageQuestions::slot_contextMenu);
    connect(textEdit, &QTextEdit::cursorPositionChanged, this, &Tmpl2WizardPageQuestions::slot_changed);
    connect(textEdit, &QTextEdit::textChanged, this, &Tmpl2WizardPageQuestions::slot_changed);
    connect(btnSet, &QPushButton::clicked, this, &Tmpl2WizardPageQuestions::on_btnSet_clicked);
    connect(btnReset, &QPushButton::clicked, this, &Tmpl2WizardPageQuestions::on_btnReset_clicked);
    // Connected after the list is filled, so choosing index 0 does not call the wizard while this
    // page is still being built.
    connect(mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl2WizardPageQuestions::on_mode_currentIndexChanged);
}

// Later steps use the bounds that come back from the analysis, not the ones passed in. A
// linkNumber of -1 means that the range carries no link.
void Tmpl2WizardPageQuestions::analyseSelection(int from, int to)
{
    const Tmpl2Range range = tmpl2AnalyseRange(textEdit->toHtml(), from, to);
    rangeStart = range.start;
    rangeEnd = range.end;
    linkNumber = range.link;
    rangeText = range.text;
}

void Tmpl2WizardPageQuestions::analyseCursor()
{
    const QTextCursor cursor = textEdit->textCursor();
    // A selection made backwards has its anchor behind its position: anchor 9 and position 4 still
    // give 4..9.
    analyseSelection(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
}

// Moving the cursor can fire slot_changed, which analyses the new selection and writes the range
// fields again.
void Tmpl2WizardPageQuestions::selectRange()
{
    QTextCursor cursor = textEdit->textCursor();
    cursor.setPosition(rangeStart);
    cursor.setPosition(rangeEnd, QTextCursor::KeepAnchor);
    textEdit->setTextCursor(cursor);
}

namespace {

bool tmpl2HasMarkedPlace(const QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of text with one character format, so one look at each fragment is
        // enough. An anchor without a target does not count as a place.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                return true;
        }
    }
    return false;
}

} // namespace

QString Tmpl2WizardPageQuestions::missingContent() const
{
    if (textEdit->toPlainText().trimmed().isEmpty())
        return tr("Text otázky je prázdný: napište text a označte v něm slovo, které se bude doplňovat.");
    // The message quotes the button's current text, which depends on the mode.
    if (!tmpl2HasMarkedPlace(textEdit->document()))
        return tr("Text nemá žádné místo k doplnění: označte slovo a stiskněte \"%1\".").arg(btnSet->text());
    return QString();
}

bool Tmpl2WizardPageQuestions::validatePage()
{
    // A text without a marked place gives the pupil nothing to fill in: the
    // author is told and stays on the page.
    const QString missing = missingContent();
    if (missing.isEmpty())
        return true;
    refuseContent(this, missing);
    return false;
}

void Tmpl2WizardPageQuestions::on_mode_currentIndexChanged(int index)
{
    // Indexes 0 and 2 share the longer button texts and hide the confirmation.
    wizard->setConfirmVisible(index == 1);
    btnSet->setText(index == 1 ? tr("Zadat") : setText);
    btnReset->setText(index == 1 ? tr("Zrušit") : resetText);
}

void Tmpl2WizardPageQuestions::slot_changed()
{
    const QTextCursor cursor = textEdit->textCursor();
    // At the end of a link the editor would carry the link on into what is
    // typed next, and link texts are not stored: the typing starts plain.
    if (!cursor.hasSelection() && cursor.charFormat().isAnchor()) {
        // A cursor's format is that of the character before it, so a probe one step on reads the
        // next character. With a link over 4..7, position 5 still has the link ahead and keeps it,
        // while position 7 does not and is set to plain. The end of the paragraph and the start of
        // a different link count as an end too.
        QTextCursor next(cursor);
        const bool moved = next.movePosition(QTextCursor::NextCharacter) && next.block() == cursor.block();
        if (!moved || !next.charFormat().isAnchor()
            || next.charFormat().anchorHref() != cursor.charFormat().anchorHref())
            textEdit->setCurrentCharFormat(QTextCharFormat());
    }
    analyseCursor();
    const bool range = rangeStart < rangeEnd;
    btnSet->setEnabled(range);
    btnReset->setEnabled(range && linkNumber != -1);
}

void Tmpl2WizardPageQuestions::on_btnSet_clicked()
{
    analyseCursor();
    if (rangeStart >= rangeEnd)
        return;
    // slot_setChoices replaces whatever is selected, so the analysed range has to become the
    // selection first.
    selectRange();
    slot_setChoices();
}

void Tmpl2WizardPageQuestions::on_btnReset_clicked()
{
    analyseCursor();
    if (rangeStart >= rangeEnd || linkNumber == -1)
        return;
    selectRange();
    slot_resetChoices();
}

// Opens the choice editor and, once accepted, replaces the selection with a link to the set. A
// marked range gets its own set to edit; an unmarked one gets a fresh set, copied from the last
// one used or holding the selected words as its single choice.
void Tmpl2WizardPageQuestions::slot_setChoices()
{
    const bool fillIn = mode->currentIndex() == 1;
    std::unique_ptr<Tmpl2Place> fresh;
    Tmpl2Place *set = nullptr;
    // Kept in a local, because inserting the link below fires slot_changed, which overwrites
    // linkNumber.
    int number = linkNumber;
    // A link number that names no set (typed into the text by hand) gets a
    // new set like an unmarked range.
    if (linkNumber < 0 || linkNumber >= int(places.size())) {
        // With sets 0 to 2 present the new one becomes number 3. It joins places after acceptance,
        // so a cancelled editor leaves the list as it was.
        number = int(places.size());
        fresh = std::make_unique<Tmpl2Place>();
        if (lastSet < 0 || lastSet >= int(places.size())) {
            // The choice is what the pupil sees, not its HTML form.
            auto choice = std::make_unique<Tmpl2Option>();
            choice->text = tmpl2PlainText(rangeText);
            choice->correct = fillIn;
            fresh->push_back(std::move(choice));
        } else {
            // The options are copied one by one, so editing the new set does not change the set it
            // came from.
            for (const auto &choice : *places.at(size_t(lastSet)))
                fresh->push_back(std::make_unique<Tmpl2Option>(*choice));
        }
        set = fresh.get();
    } else {
        set = places.at(size_t(linkNumber)).get();
    }
    int result = QDialog::Rejected;
    {
        // The inner scope destroys the editor before the set it was given is moved or released.
        Tmpl2Options editor(set, this, fillIn);
        result = prompts::runOnDialogStack(&editor);
    }
    if (result != QDialog::Accepted)
        return;
    QTextCursor cursor = textEdit->textCursor();
    cursor.insertHtml(Tmpl2Dialog::placeLink(number, *set));
    textEdit->setTextCursor(cursor);
    textEdit->setCurrentCharFormat(QTextCharFormat());
    lastSet = number;
    // Moving the pointer appends the set at the index that the link already names.
    if (fresh)
        places.push_back(std::move(fresh));
}

// Puts rangeText back as HTML in place of the selection. The set stays in places, since removing
// it would shift the numbers that other links name.
void Tmpl2WizardPageQuestions::slot_resetChoices()
{
    QTextCursor cursor = textEdit->textCursor();
    cursor.insertHtml(rangeText);
    textEdit->setTextCursor(cursor);
    textEdit->setCurrentCharFormat(QTextCharFormat());
}

void Tmpl2WizardPageQuestions::slot_contextMenu(const QPoint &point)
{
    const int at = textEdit->cursorForPosition(point).position();
    const QTextCursor cursor = textEdit->textCursor();
    int from = cursor.selectionStart();
    int to = cursor.selectionEnd();
    // A click outside the selection stands for itself: with 4..9 selected, a click at 12 analyses
    // 12..12, while one at 9 keeps 4..9.
    if (at < from || at > to) {
        from = at;
        to = at;
    }
    analyseSelection(from, to);
    const bool fillIn = mode->currentIndex() == 1;
    const bool range = rangeStart < rangeEnd;
    if (!range && !fillIn)
        return;
    auto *menu = new QMenu(this);
    if (range) {
        selectRange();
        actCancel->setEnabled(linkNumber != -1);
        menu->addAction(actChange);
        menu->addAction(actCancel);
    }
    if (fillIn)
        menu->addMenu(tr("Generuj"))->addAction(actMath);
    menu->exec(textEdit->viewport()->mapToGlobal(point));
    // The actions belong to the page, so they outlive the menu and serve the next one.
    delete menu;
}

void Tmpl2WizardPageQuestions::slot_generMath()
{
    QString html;
    {
        Tmpl2GenMath generator(this);
        if (prompts::runOnDialogStack(&generator) != QDialog::Accepted)
            return;
        // Each new set holds the task's result as its one right choice, as
        // in the configurator: a set left empty would be written as "T;;"
        // and the player would take no typed answer as right.
        html = generator.generateTasks(places);
    }
    if (html.isEmpty())
        return;
    Tmpl2GenMath::insertTasks(textEdit, html);
}

} // namespace vq

#include "moc_Tmpl2WizardPageQuestions.cpp"
