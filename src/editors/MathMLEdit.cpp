/*
 * Keeps one text, that of the code widget, as the state of the dialog: most steps parse it into a
 * MathMLDom, change the tree and write the serialisation back with setCode. The widget's
 * textChanged signal then leads through slot_contentsChanged to slot_applyToWebView, so a step
 * that changes the code need not refresh the preview itself. The preview page is built anew for
 * each change and fetches the code from previewBridge. Code that does not parse is left as typed
 * by the rewriting steps, and OK refuses it.
 */
#include "editors/MathMLEdit.h"
#include "ui_MathMLEdit.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "editors/CodeTextEdit.h"
#include "editors/MathMLDom.h"
#include "net/IsolatedWebPage.h"
#include "mainwindow/MainWindow.h"
#include "util/WebFontFamilies.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QWebFrame>
#include <QWebSettings>

#include <functional>

namespace vq {

namespace {

const char emptyFormula[] = "<math><mtext>X</mtext></math>";

// The preview page: the code is put into the body by the script from the
// bridge's register, parsed first in a document of no window (nothing runs
// or loads there), and taken over without scripts, event handlers and
// "javascript:" addresses, so that nothing in a formula runs.
const char previewPage[] =
    "<html style=\"position: relative;margin: 0px auto;\"><head><script src=\"%1\"></script></head>"
    "<body style=\"width: 95%;position: absolute;top: 40%;text-align: center;\"><script>"
    "(function(){var b=document.body,d=document.implementation.createHTMLDocument('');"
    "d.body.innerHTML=theobj.getStringVariable();var f=d.body;"
    "var s=f.querySelectorAll('script');for(var i=s.length-1;i>=0;i--)s[i].parentNode.removeChild(s[i]);"
    "var all=f.querySelectorAll('*');for(var i=0;i<all.length;i++){var a=all[i].attributes;"
    " for(var j=a.length-1;j>=0;j--){var n=a[j].name.toLowerCase(),v=(a[j].value||'').replace(/\\s/g,'').toLowerCase();"
    "  if(n.indexOf('on')==0||((n=='href'||n=='src'||n.indexOf(':href')>0)&&v.indexOf('javascript:')==0))"
    "   all[i].removeAttribute(a[j].name);}}"
    "var me=b.lastChild;while(f.firstChild)b.insertBefore(document.importNode(f.firstChild,true),me),"
    "f.removeChild(f.firstChild);"
    "if(me&&me.parentNode)me.parentNode.removeChild(me);})();"
    "</script></body></html>";

QString mathTemplate(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

MathMLEdit::MathMLEdit(const QString &text, QWidget *parent)
    : QDialog(parent), ui(new Ui::MathMLEdit)
{
    ui->setupUi(this);
    ui->reformatBut->setIcon(QIcon(QStringLiteral(":/htmledit/resources/images/align_left.png")));
    // Without a main window mathJaxSrc stays empty, and the preview page then names no renderer
    // script.
    if (MainWindow *window = MainWindow::existing()) {
        mathJaxSrc = window->ensureMathJax();
        floatkeyboard::setupButton(ui->keybButton, false);
    } else {
        ui->keybButton->hide();
    }
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->reformatBut, &QToolButton::clicked, this, &MathMLEdit::slot_reformat);

    // Formulas come with titles, which may be downloaded: the preview reads
    // the renderer's own files only, nothing of the title or the network.
    isolateWebPage(ui->webView->page(), {MainWindow::mathJaxFolder()}, {QStringLiteral("qrc"), QStringLiteral("data")});
    QWebSettings *settings = ui->webView->settings();
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    // Each setHtml starts a page with a fresh window object, so the bridge has to be added again
    // every time, before the page's script asks for it. The connection must stand before the first
    // slot_applyToWebView below.
    connect(ui->webView->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &MathMLEdit::addPreviewObject);

    rootMenu = new QMenu(this);
    // Both actions share one slot; the data, 0 or 1, tells it which template to insert.
    QAction *square = rootMenu->addAction(tr("Druhá odmocnina"));
    square->setData(0);
    QAction *nth = rootMenu->addAction(tr("N-tá odmocnina"));
    nth->setData(1);
    connect(square, &QAction::triggered, this, &MathMLEdit::on_insRootBut_clicked);
    connect(nth, &QAction::triggered, this, &MathMLEdit::on_insRootBut_clicked);
    ui->insRootBut->setMenu(rootMenu);

    // A bare "<mi>x</mi>" is shown as a math element around it. When the wrapped text does not
    // parse, the caller's text goes in as it came, without the wrapper, for the user to mend.
    const QString start = text.isEmpty() ? QLatin1String(emptyFormula) : wrapInMath(text);
    MathMLDom parsed(start);
    if (parsed.isValid()) {
        normalizeMath(parsed.document);
        setCode(parsed.indented());
    } else {
        setCode(text);
    }
    // Connected only after the first setCode, so filling the widget does not draw the preview; the
    // call below draws it once.
    connect(ui->codeWidget, &QPlainTextEdit::textChanged, this, &MathMLEdit::slot_contentsChanged);
    slot_applyToWebView(code());

    // The empty entry at index 0 is the choice that takes the font away again. The list is filled
    // before the signal is connected, because adding the first item already moves the current
    // index from -1 to 0 and would open the question of slot_setFontFamily.
    ui->fontFamily->addItem(QString());
    ui->fontFamily->addItems(webDrawnFontFamilies());
    connect(ui->fontFamily, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { slot_setFontFamily(ui->fontFamily->itemText(index)); });
}

MathMLEdit::~MathMLEdit()
{
    // The view names the bridge in its page: it goes first.
    delete ui->webView;
    delete ui;
}

void MathMLEdit::addPreviewObject()
{
    // The bridge is a member of the dialog, so ownership stays on this side and the page must not
    // delete it.
    ui->webView->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("theobj"), &previewBridge,
                                                                   QWebFrame::QtOwnership);
}

QString MathMLEdit::code() const
{
    return ui->codeWidget->toPlainText();
}

void MathMLEdit::setCode(const QString &text)
{
    ui->codeWidget->setPlainText(text);
}

QString MathMLEdit::wrapInMath(const QString &text)
{
    if (text.contains(QLatin1String("<math")))
        return text;
    return QStringLiteral("<math>") + text + QStringLiteral("</math>");
}

void MathMLEdit::normalizeMath(QDomDocument &document)
{
    const QDomNodeList maths = document.elementsByTagName(QStringLiteral("math"));
    for (int i = 0; i < maths.size(); ++i) {
        QDomElement math = maths.at(i).toElement();
        // The parse does no namespace processing, which leaves xmlns an ordinary attribute that
        // can be removed by name.
        math.removeAttribute(QStringLiteral("xmlns"));
        math.removeAttribute(QStringLiteral("display"));
    }
    if (document.doctype().isNull())
        return;
    // The document type is no child node: the document is built again
    // without it.
    QDomDocument clean;
    // Nodes belong to the document that made them, so each top-level node is copied deeply into
    // the new one. Comments and processing instructions beside the root are kept.
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeType() != QDomNode::DocumentTypeNode)
            clean.appendChild(clean.importNode(child, true));
    }
    document = clean;
}

bool MathMLEdit::isSingleMath(const QDomDocument &document)
{
    // Both tests are needed: "<math><math/></math>" has the right root but counts 2, and
    // "<p><math/></p>" counts 1 but has the wrong root.
    return document.elementsByTagName(QStringLiteral("math")).size() == 1
           && document.documentElement().tagName() == QLatin1String("math");
}

void MathMLEdit::slot_applyToWebView(const QString &text)
{
    // The bridge must hold the new text before setHtml, since the page's script reads it while the
    // page loads. Only the renderer's address is written into the markup, escaped because it
    // stands in an attribute.
    previewBridge.setStringVariable(text);
    QString page = QString::fromLatin1(previewPage);
    page.replace(QLatin1String("%1"), mathJaxSrc.toHtmlEscaped());
    ui->webView->setHtml(page, QUrl());
}

void MathMLEdit::slot_contentsChanged()
{
    slot_applyToWebView(code());
}

void MathMLEdit::on_butOK_clicked()
{
    MathMLDom parsed(code());
    if (parsed.isValid()) {
        normalizeMath(parsed.document);
        if (isSingleMath(parsed.document)) {
            // The code is replaced by its normalised form before the dialog closes, so code() and
            // mathML() agree for the caller.
            setCode(wrapInMath(parsed.compact()));
            accept();
            return;
        }
    }
    // Reached by code that does not parse as well as by a tree with no, several or nested math
    // elements; the dialog stays open with the code unchanged.
    prompts::warning(nullptr, tr("Chyba"), tr("Výraz musí obsahovat právě jeden tag math."), QMessageBox::Ok);
}

void MathMLEdit::insertTemplate(const QString &text)
{
    // A selection is replaced by the template. If the result does not parse, say with the cursor
    // inside a tag, slot_reformat returns early and the text stays as inserted.
    ui->codeWidget->textCursor().insertText(text);
    slot_reformat();
}

void MathMLEdit::on_insFractionBut_clicked()
{
    insertTemplate(mathTemplate("<mfrac><mtext>X</mtext><mtext>Y</mtext></mfrac>"));
}

void MathMLEdit::on_insRootBut_clicked()
{
    // The sender may be something other than a menu action, which leaves action null; everything
    // but the menu's entry with data 1 gives the square root.
    auto *action = qobject_cast<QAction *>(sender());
    const bool nth = action && rootMenu->actions().contains(action) && action->data().toInt() == 1;
    // An mroot takes the base first and the index second, so Y is under the root and X is its
    // degree.
    insertTemplate(nth ? mathTemplate("<mroot><mtext>Y</mtext><mtext>X</mtext></mroot>")
                       : mathTemplate("<msqrt><mtext>X</mtext></msqrt>"));
}

void MathMLEdit::on_insRoundBracketBut_clicked()
{
    // With no separators given, mfenced would put commas between its children; the empty attribute
    // lets a user add several without them. Round brackets are its default, so open and close are
    // named only in the other two templates.
    insertTemplate(mathTemplate("<mfenced separators=\"\"><mtext>X</mtext></mfenced>"));
}

void MathMLEdit::on_insSquareBracketBut_clicked()
{
    insertTemplate(mathTemplate("<mfenced open=\"[\" close=\"]\" separators=\"\"><mtext>X</mtext></mfenced>"));
}

void MathMLEdit::on_insCurlyBracketBut_clicked()
{
    insertTemplate(mathTemplate("<mfenced open=\"{\" close=\"}\" separators=\"\"><mtext>X</mtext></mfenced>"));
}

void MathMLEdit::on_insTextBut_clicked()
{
    insertTemplate(mathTemplate("<mtext>X</mtext>"));
}

void MathMLEdit::on_insNewLineBut_clicked()
{
    insertTemplate(mathTemplate("<mspace linebreak='newline' />"));
}

void MathMLEdit::slot_reformat()
{
    // Wrapping gives the parser a single root: "<mi>a</mi><mo>+</mo>" has two top-level elements
    // and would fail on its own.
    MathMLDom parsed(wrapInMath(code()));
    if (!parsed.isValid())
        return;
    normalizeMath(parsed.document);
    setCode(parsed.indented());
}

bool MathMLEdit::rewriteElements(const QString &name, const std::function<void(QDomElement &)> &change)
{
    MathMLDom parsed(code());
    if (!parsed.isValid())
        return false;
    const QDomNodeList found = parsed.document.elementsByTagName(name);
    // A node list is live and follows changes to the tree, and a change may rename the very
    // elements it was searched for, so the handles are gathered before the first change runs.
    QList<QDomElement> elements;
    for (int i = 0; i < found.size(); ++i)
        elements << found.at(i).toElement();
    for (QDomElement &element : elements)
        change(element);
    setCode(parsed.indented(1));
    return true;
}

void MathMLEdit::on_butMnToText_clicked()
{
    // Only the tag name changes; the number itself and the element's attributes stay.
    rewriteElements(QStringLiteral("mn"), [](QDomElement &element) { element.setTagName(QStringLiteral("mtext")); });
}

void MathMLEdit::slot_setFontFamily(const QString &family)
{
    if (!family.isEmpty()) {
        if (prompts::warning(this, tr("Font"), tr("Nastavit font pro mtext elementy?"),
                                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
            // Going back to index 0 would otherwise call this slot again with an empty family and
            // ask whether to remove the fonts.
            const QSignalBlocker quiet(ui->fontFamily);
            ui->fontFamily->setCurrentIndex(0);
            return;
        }
        rewriteElements(QStringLiteral("mtext"), [&family](QDomElement &element) {
            element.setAttribute(QStringLiteral("font-family"), family);
        });
        return;
    }
    if (prompts::warning(this, tr("Font"), tr("Zrušit font pro mtext elementy?"),
                             QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    rewriteElements(QStringLiteral("mtext"),
                    [](QDomElement &element) { element.removeAttribute(QStringLiteral("font-family")); });
}

QString MathMLEdit::mathML() const
{
    // Works on a parse of its own and leaves the widget alone, so it can be read at any time.
    MathMLDom parsed(code());
    if (!parsed.isValid())
        return code().simplified();
    normalizeMath(parsed.document);
    return parsed.compact();
}

} // namespace vq

#include "moc_MathMLEdit.cpp"
