// The HTML editor's commands on the title's paragraph styles, the
// background of the whole text, the vertical shift of the selection and
// the removal of all formatting.
#include "editors/HtmlEdit.h"

#include "editors/HtmlEditForm.h"
#include "editors/HtmlEditSpinBox.h"
#include "editors/ShowStyles.h"
#include "app/Prompts.h"
#include "titledb/VarnelFile.h"
#include "script/WebSelectionStyle.h"

#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <QWebFrame>

namespace vq {

namespace {

// Gives the top-level paragraph around the selection the class and the
// alignment of the two registers, its inline formatting taken away;
// formulas, the renderer's blocks and nested blocks stay.
const char paragraphStyleApplyScript[] =
    "(function(){var s=window.getSelection();if(!s||!s.rangeCount)return;"
    "function mj(d){return d.nodeType==1&&d.tagName=='DIV'&&(d.id||'').indexOf('MathJax_')==0;}"
    "var n=s.getRangeAt(0).commonAncestorContainer;"
    "while(n&&n!==document.body&&!(n.nodeType==1&&n.tagName=='DIV'&&n.parentNode===document.body))n=n.parentNode;"
    "if(!n||n===document.body||mj(n))return;"
    "for(var c=n.firstChild;c;c=c.nextSibling)if(mj(c))return;"
    "for(var c=n.firstChild;c;){var x=c.nextSibling;"
    " var keep=c.nodeType!=1||c.nodeName.toUpperCase()=='MATH'||c.tagName=='SCRIPT'||c.tagName=='DIV'"
    "  ||(c.tagName=='SPAN'&&typeof c.className=='string'&&c.className.indexOf('MathJax')==0);"
    " if(!keep){var t=c.textContent;if(t)n.insertBefore(document.createTextNode(t),c);n.removeChild(c);}"
    " c=x;}"
    "n.setAttribute('class',theobj.getStringVariable());n.setAttribute('align',theobj.getStringVariable2());})()";

} // namespace

// Applies the chosen entry to the caret's top-level paragraph, then rebuilds the page. The
// selection is captured first because the script replaces inline elements and the reload replaces
// every node; its plain-text offsets still fit, as the script keeps the text of what it unwraps.
void HtmlEdit::on_styles_currentIndexChanged(const QString &)
{
    if (!toolBarLive)
        return;
    trackChanges = false;
    HtmlEditSelection record;
    captureSelection(record, wf);
    const int index = ui->styles->currentIndex();
    // The first entry, or none at all, clears both class and alignment.
    if (index <= 0) {
        jsObject.setStringVariable(QString());
        jsObject.setStringVariable2(QString());
    } else {
        jsObject.setStringVariable(ui->styles->itemText(index));
        // The alignments have no item for the first entry, so entry 3 takes alignment 2.
        jsObject.setStringVariable2(styleAligns.value(index - 1));
    }
    run(wf, QLatin1String(paragraphStyleApplyScript));
    reloadPage();
    restoreSelection(wf, record, false);
    trackChanges = true;
    formatFlags = 0;
    updateToolBarState();
    updateFormatPreview();
}

void HtmlEdit::on_showStyles_clicked()
{
    if (!stylePreview) {
        QString css = openTitle ? openTitle->styles() : QString();
        // CSS does not count a no-break space as white space, so one left in would become part of
        // a name or value.
        css.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
        stylePreview = new ShowStyles(css, this);
    }
    stylePreview->show();
    stylePreview->raise();
}

// Changes only the box's index; the style itself is applied by the slot for that change. A name
// not in the list changes nothing, and neither does the entry already current, which gives no
// signal.
void HtmlEdit::cssStyleSelected(const QString &name)
{
    if (!ui->styles->isEnabled())
        return;
    const int index = ui->styles->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui->styles->setCurrentIndex(index);
}

void HtmlEdit::showBackground()
{
    // An invalid bgColor stands for no background and shows as a grey button with an X.
    if (bgColor.isValid()) {
        ui->bgCol->setStyleSheet(QStringLiteral("background: ") + bgColor.name());
        ui->bgCol->setText(QString());
    } else {
        ui->bgCol->setStyleSheet(QStringLiteral("background: #777777"));
        ui->bgCol->setText(QStringLiteral("X"));
    }
}

void HtmlEdit::setBodyBackground(const QString &name)
{
    // The name travels through the register, never inside the script.
    jsObject.setStringVariable(name);
    run(wf, QStringLiteral("if(document.body)document.body.setAttribute('bgcolor',theobj.getStringVariable());"));
}

void HtmlEdit::on_bgCol_clicked()
{
    const QColor chosen =
        prompts::getColor(bgColor, this, tr("Zvol barvu pozadí"), QColorDialog::ShowAlphaChannel);
    if (chosen.isValid()) {
        // Full transparency is how the user picks no background. Any other alpha is made opaque,
        // as bgcolor holds none: #ff8000 at alpha 128 is kept and written as plain #ff8000. An
        // invalid choice leaves colour and page alone.
        if (chosen.alpha() == 0) {
            bgColor = QColor();
            setBodyBackground(QString());
        } else {
            bgColor = chosen;
            bgColor.setAlpha(255);
            setBodyBackground(bgColor.name());
        }
        showBackground();
    }
    focusEditView();
}

void HtmlEdit::slot_verticalAlign_valueChanged(int points)
{
    if (!toolBarLive)
        return;
    const int x = wf->scrollBarValue(Qt::Horizontal);
    const int y = wf->scrollBarValue(Qt::Vertical);
    trackChanges = false;
    captureSelection(styleSelection, wf);
    // The value is a script expression, hence the inner quotes: -3 gives '-3pt'.
    setWebSelectionStyle(wf, QStringLiteral("verticalAlign"), QStringLiteral("'%1pt'").arg(points), true);
    // The renderer's output has to go before the reload, which would otherwise write it into the
    // new page as ordinary content.
    stripMathJax(wf, 0);
    normalizeWavyUnderline();
    reloadFromOwnHtml();
    // A typed value keeps the focus in the box so that the next digit still lands there; a stepped
    // one hands it back to the text.
    if (!shiftSpin->edited)
        focusEditView();
    restoreSelection(wf, styleSelection, false);
    // The restore above walks only text outside formulas, so a start within a numbered formula is
    // left to this flag.
    if ((styleSelection.formulaFlags & HtmlEditSelection::startInFormula) && styleSelection.startFormula != 0)
        mathJaxWait = 1;
    trackChanges = true;
    // Put back last, because the reload has replaced the page that was scrolled.
    wf->setScrollBarValue(Qt::Horizontal, x);
    wf->setScrollBarValue(Qt::Vertical, y);
}

void HtmlEdit::on_butReset_clicked()
{
    trackChanges = false;
    // Offsets are kept only without a formula renderer: they leave formulas out, while the page's
    // plain text can include what the renderer drew, so they would no longer fit the new text.
    const bool noFormulas = mathJaxSrc.isEmpty();
    HtmlEditSelection record;
    if (noFormulas)
        captureSelection(record, wf);
    loadText(wf->toPlainText(), true);
    // Reloading from plain text drops the body's attributes, so the background is set again from
    // bgColor.
    if (bgColor.isValid())
        setBodyBackground(bgColor.name());
    focusEditView();
    if (noFormulas)
        restoreSelection(wf, record, false);
    updateToolBarState();
    updateFormatPreview();
    trackChanges = true;
}

} // namespace vq
