// The HTML editor dialog: its form, its pages and the pipeline that keeps
// the tool row in step with the edited page.
#include "editors/HtmlEdit.h"

#include "app/AppWindow.h"
#include "app/ComboBoxHook.h"
#include "app/FloatKeyboard.h"
#include "editors/HtmlEditForm.h"
#include "editors/HtmlEditSpinBox.h"
#include "editors/HtmlEditWV.h"
#include "editors/SelSymb.h"
#include "items/TitleWebAccess.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "util/WebFontFamilies.h"

#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUndoStack>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>
#include <QWidgetAction>

namespace vq {

int HtmlEdit::lastFontSize = 8;
const QString mathMlTextMarker = QStringLiteral("Folvex_ThereMustBeSomeMTEXT");

HtmlEdit::HtmlEdit(const QString &text, bool plainText, QWidget *parent)
    : CommonEdit(parent), ui(new HtmlEditForm)
{
    ui->setupUi(this);
    ui->fontPrev->page()->mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    ui->fontPrev->page()->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    wfPrev = ui->fontPrev->page()->mainFrame();
    ui->fontPrev->installEventFilter(this);
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::close);
    if (appwindow::exists())
        floatkeyboard::setupButton(ui->keybButton, false);

    fontSizeSpin = new HtmlEditSpinBox(this);
    fontSizeSpin->setObjectName(QStringLiteral("fontSizeSpin"));
    fontSizeSpin->setRange(6, 255);
    ui->fontSizeLayout->addWidget(fontSizeSpin);
    connect(fontSizeSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &HtmlEdit::slot_fontSize_valueChanged);
    shiftSpin = new HtmlEditSpinBox(this);
    shiftSpin->setObjectName(QStringLiteral("shiftSpin"));
    shiftSpin->setRange(-9999, 9999);
    shiftSpin->setToolTip(tr("Posun textu"));
    shiftSpin->setFixedSize(50, 26);
    ui->verticalAlignLayout->addWidget(shiftSpin);
    connect(shiftSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &HtmlEdit::slot_verticalAlign_valueChanged);

    wpTmp.setContentEditable(true);
    wpAa.setContentEditable(true);
    wfTmp = wpTmp.mainFrame();
    wfAa = wpAa.mainFrame();
    formatProbe = new QTextEdit(this);
    formatProbe->hide();

    editView = new HtmlEditWV(this);
    editView->page()->setContentEditable(true);
    ui->webViewLayout->addWidget(editView);
    wf = editView->page()->mainFrame();
    for (QWebPage *page : {editView->page(), &wpTmp, &wpAa, ui->fontPrev->page()})
        confinePage(page);

    connect(wf, &QWebFrame::javaScriptWindowObjectCleared, this, &HtmlEdit::slot_wf_javaScriptWindowObjectCleared);
    connect(wfTmp, &QWebFrame::javaScriptWindowObjectCleared, this,
            &HtmlEdit::slot_wfTmp_javaScriptWindowObjectCleared);
    connect(wfAa, &QWebFrame::javaScriptWindowObjectCleared, this,
            &HtmlEdit::slot_wfAa_javaScriptWindowObjectCleared);

    // Only families the page can draw: choosing another would change nothing.
    ui->fontFamily->addItems(webDrawnFontFamilies());
    installStyles();

    loadText(text, plainText);
    readBackgroundColor();

    trackChanges = true;
    connect(editView->page(), &QWebPage::selectionChanged, this, &HtmlEdit::slot_selectionChanged);
    connect(editView->page(), &QWebPage::statusBarMessage, this, &HtmlEdit::slot_statusBarMessage);
    connect(editView->page(), &QWebPage::contentsChanged, this, &HtmlEdit::slot_contentsChanged);
    if (plainText)
        hideLayoutWidgets(ui->horizontalLayout);

    symbolPicker = new SelSymb(this);
    auto *menu = new QMenu(this);
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(symbolPicker);
    menu->addAction(action);
    ui->selSymBut->setMenu(menu);
    connect(symbolPicker, &SelSymb::symbolChosen, this, &HtmlEdit::slot_symbol_selected);
    nbspSelection.start = -1;
    if (!plainText)
        showFormatAtStart();
    openedPage = pageWithoutRenderer();
}

bool HtmlEdit::isUnchanged()
{
    return pageWithoutRenderer() == openedPage;
}

QString HtmlEdit::pageWithoutRenderer()
{
    if (mathJaxSrc.isEmpty())
        return run(wf, QStringLiteral("document.documentElement.outerHTML")).toString();
    // The formula renderer rewrites the page while it draws, and on its own
    // time: its work is taken out of a copy as html() takes it out, so that
    // what is compared is what would be stored.
    copyDocumentTo(wfTmp);
    stripMathJax(wfTmp, 1);
    return wfTmp->toHtml();
}

void HtmlEdit::showFormatAtStart()
{
    // Before the first click the fields show the text where typing goes:
    // a caret before the first character.
    run(wf, QStringLiteral("(function(){var s=window.getSelection(),b=document.body;if(!s||!b||s.rangeCount)return;"
                           "var w=document.createTreeWalker(b,NodeFilter.SHOW_TEXT,null,false),t;"
                           "while((t=w.nextNode())&&!/\\S/.test(t.data));"
                           "var r=document.createRange();if(t)r.setStart(t,t.data.search(/\\S/));else r.setStart(b,0);"
                           "r.collapse(true);s.removeAllRanges();s.addRange(r);})()"));
    slot_changed();
}

HtmlEdit::~HtmlEdit()
{
    // The edit view names the bridge in its page: it goes before the bridge.
    delete editView;
    editView = nullptr;
    delete ui;
}

void HtmlEdit::confinePage(QWebPage *page)
{
    // Stored texts come with titles, which may be downloaded: their pages
    // read files of the title and of the formula renderer only.
    confineToTitle(page, {MainWindow::mathJaxFolder()});
}

void HtmlEdit::installStyles()
{
    QString css = openTitle ? openTitle->styles() : QString();
    // No title style may forbid selecting text in the editor.
    css.replace(QRegularExpression(QStringLiteral("(-webkit-user-select\\s*:\\s*)\\w+"),
                                   QRegularExpression::CaseInsensitiveOption),
                QStringLiteral("\\1text"));
    formatProbe->document()->setDefaultStyleSheet(css);
    probeCurrent = false;
    const QUrl sheet(QStringLiteral("data:text/css;charset=utf-8;base64,")
                     + QString::fromLatin1(css.toUtf8().toBase64()));
    for (QWebPage *page : {editView->page(), &wpTmp, &wpAa, ui->fontPrev->page()})
        page->settings()->setUserStyleSheetUrl(sheet);

    // Paragraph styles: class rules that start a line, with their alignment.
    static const QRegularExpression classRule(QStringLiteral("[\\n\\r][.](\\w+)\\s*[{]([^}]*)[}]"));
    static const QRegularExpression align(QStringLiteral("text-align\\s*:\\s*(\\w+)"));
    QRegularExpressionMatchIterator rules = classRule.globalMatch(QLatin1Char('\n') + css);
    while (rules.hasNext()) {
        const QRegularExpressionMatch rule = rules.next();
        ui->styles->addItem(rule.captured(1));
        styleAligns << align.match(rule.captured(2)).captured(1);
    }
}

void HtmlEdit::readBackgroundColor()
{
    const QString name = run(wf, QStringLiteral("document.body?document.body.getAttribute('bgcolor'):''")).toString();
    bgColor = name.isEmpty() ? QColor() : QColor(name);
    showBackground();
}

void HtmlEdit::setFrameHtml(QWebFrame *frame, const QString &html)
{
    QEventLoop loop;
    bool finished = false;
    const QMetaObject::Connection done = connect(frame, &QWebFrame::loadFinished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    frame->setHtml(html, QUrl());
    if (!finished && frame->evaluateJavaScript(QStringLiteral("document.readyState")).toString()
                         != QLatin1String("complete")) {
        // Answers come from local files or refusals; the limit only guards
        // against a page that never settles.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(done);
}

QVariant HtmlEdit::run(QWebFrame *frame, const QString &script)
{
    return frame->evaluateJavaScript(script);
}

void HtmlEdit::focusEditView()
{
    editView->setFocus(Qt::OtherFocusReason);
}

bool HtmlEdit::isPlainText(const QString &text)
{
    return !(text.contains(QLatin1Char('<')) && text.contains(QLatin1Char('>')));
}

QString HtmlEdit::plainText() const
{
    return wf->toPlainText();
}

void HtmlEdit::on_butOK_clicked()
{
    accept();
}

void HtmlEdit::slot_selectionChanged()
{
    mathJaxWait = 0;
    // A caret moved after the normaliser's reads makes them stale.
    dropToolRowAhead();
    if (!trackChanges || changeQueued)
        return;
    changeQueued = true;
    QMetaObject::invokeMethod(this, "slot_changed", Qt::QueuedConnection);
}

void HtmlEdit::slot_changed()
{
    changeQueued = false;
    formatFlags = 0;
    refreshToolRow();
}

void HtmlEdit::slot_contentsChanged()
{
    // The normaliser must see the joined line as the user will.
    editView->tidyJoinedLine();
    contentsChangedWith(nullptr);
}

void HtmlEdit::contentsChangedWith(ChangeReads *reads)
{
    dropToolRowAhead();
    if (!trackChanges || editView->page()->undoStack()->canRedo())
        return;
    trackChanges = false;
    const int x = wf->scrollBarValue(Qt::Horizontal);
    const int y = wf->scrollBarValue(Qt::Vertical);
    if (normalizeAfterChange(reads)) {
        wf->setScrollBarValue(Qt::Horizontal, x);
        wf->setScrollBarValue(Qt::Vertical, y);
    }
    trackChanges = true;
}

void HtmlEdit::slot_statusBarMessage()
{
    if (mathJaxWait != 1 || hasMath(wf))
        return;
    mathJaxWait = 2;
    QTimer::singleShot(100, this, &HtmlEdit::slot_afterMathJax);
}

void HtmlEdit::slot_wf_javaScriptWindowObjectCleared()
{
    wf->addToJavaScriptWindowObject(QStringLiteral("theobj"), &jsObject, QWebFrame::QtOwnership);
}

void HtmlEdit::slot_wfTmp_javaScriptWindowObjectCleared()
{
    wfTmp->addToJavaScriptWindowObject(QStringLiteral("theobj"), &jsObject, QWebFrame::QtOwnership);
}

void HtmlEdit::slot_wfAa_javaScriptWindowObjectCleared()
{
    wfAa->addToJavaScriptWindowObject(QStringLiteral("theobj"), &jsObject, QWebFrame::QtOwnership);
}

void HtmlEdit::showEvent(QShowEvent *event)
{
    adjustComboBox(ui->fontFamily);
    adjustComboBox(ui->styles);
    CommonEdit::showEvent(event);
    focusEditView();
}

void HtmlEdit::keyPressEvent(QKeyEvent *event)
{
    // Return on a control that does not use it accepts the dialog; the
    // keypad's Enter does not.
    if (event->key() == Qt::Key_Return) {
        event->accept();
        QMetaObject::invokeMethod(this, "on_butOK_clicked", Qt::QueuedConnection);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool HtmlEdit::event(QEvent *event)
{
    help.helpEvent(event);
    return CommonEdit::event(event);
}

} // namespace vq

#include "moc_HtmlEdit.cpp"
