/*
 * Renders a MathML formula in a tiny web view, crops it to its ink and keeps it as a black picture
 * with transparency, stored with position, font size and family in one comma-separated text.
 * Rendering is a chain of slots steered by state: slot_initHtml builds a new page and sets 1 if
 * there is math to typeset or 3 if not, slot_statusBarMessage goes from 1 to 2, slot_afterMathJax
 * from 2 to 3, and slot_render from 3 back to 0. A formula too large for its box lowers the font
 * size, which starts the chain again. The static parsers read the text back.
 */
#include "imagemap/Text2Image.h"
#include "ui_Text2Image.h"

#include "app/Prompts.h"
#include "editors/HtmlEdit.h"
#include "editors/MathMLEdit.h"
#include "imagemap/Text2ImageW.h"
#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "util/Markup.h"
#include "util/TitleLimits.h"
#include "util/FontFunctions.h"
#include "util/WebFontFamilies.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

#include <cmath>

namespace vq {

// Shared by all dialogs: set when one is accepted, and used by the next one opened without a
// family.
QString Text2Image::lastFontFamily = QStringLiteral("Arial");

namespace {

// The body must exist because the insert script appends to it, and its white ground is what
// slot_render takes for empty paper.
const char text2ImagePage[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>"
    "<body bgcolor=\"#FFFFFF\"></body></html>";

// The formula goes into the body from the bridge's second register: parsed
// first in a document of no window (nothing runs or loads there) and taken
// over without scripts, frames, plugins, event handlers and "javascript:"
// addresses, so that nothing a formula brings runs in the page.
const char text2ImageInsert[] =
    "(function(){var b=document.body,d=document.implementation.createHTMLDocument('');"
    "d.body.innerHTML=theobj.getStringVariable2();var f=d.body;"
    "var s=f.querySelectorAll('script,iframe,frame,object,embed,link,meta,base');"
    "for(var i=s.length-1;i>=0;i--)s[i].parentNode.removeChild(s[i]);"
    "var all=f.querySelectorAll('*');for(var i=0;i<all.length;i++){var a=all[i].attributes;"
    " for(var j=a.length-1;j>=0;j--){var n=a[j].name.toLowerCase(),v=(a[j].value||'').replace(/\\s/g,'').toLowerCase();"
    "  if(n.indexOf('on')==0||((n=='href'||n=='src'||n.indexOf(':href')>0)&&v.indexOf('javascript:')==0))"
    "   all[i].removeAttribute(a[j].name);}}"
    "while(f.firstChild){b.appendChild(document.importNode(f.firstChild,true));f.removeChild(f.firstChild);}"
    "theobj.setStringVariable2('');})();";

// The fields of a rendering text, or none when it is longer than any text a
// title holds.
QStringList text2ImageFields(const QString &text)
{
    // The empty list then fails the field count in both parsers, so an overlong text is treated
    // like a malformed one.
    if (qint64(text.size()) > maxTitleTextBytes)
        return QStringList();
    // Splitting at bare commas is enough, since escapeField leaves none in the family and base64
    // has none. An empty family still counts as a field.
    return text.split(QLatin1Char(','));
}

// The picture of field 5; null unless it is a PNG of at least 1 x 1 pixels
// and within the pixel limit of title pictures.
QImage text2ImagePicture(const QString &field)
{
    const QImage picture = readLimitedImage(QByteArray::fromBase64(field.toLatin1()), maxPicturePixels(), "PNG");
    if (picture.width() < 1 || picture.height() < 1)
        return QImage();
    return picture;
}

// An exact match: a faintly grey edge pixel such as 0xFFFEFEFE already counts as ink.
bool text2ImageIsOpaqueWhite(QRgb pixel)
{
    return pixel == 0xFFFFFFFFu;
}

} // namespace

// Both controls get their values before their signals are connected, so filling them in starts no
// rendering. The single slot_initHtml at the end needs the preview and the timer to exist already.
Text2Image::Text2Image(int *defaultSize_, int fontPixelSize, const QString &fontFamily, int boxWidth,
                       int boxHeight, double relX, double relY, const QString &mathml_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Text2Image), mathml(mathml_), defaultSize(defaultSize_)
{
    ui->setupUi(this);
    ui->cbFontFamily->addItems(webDrawnFontFamilies());
    const int index = ui->cbFontFamily->findText(fontFamily.isEmpty() ? lastFontFamily : fontFamily,
                                                 Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui->cbFontFamily->setCurrentIndex(index);
    connect(ui->cbFontFamily, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Text2Image::slot_initHtml);
    // A size below 1 asks for the caller's default: -1 with a default of 24 gives 24, and without
    // a default the bound below makes it 1.
    int size = fontPixelSize;
    if (size < 1 && defaultSize)
        size = *defaultSize;
    ui->sbFontPixelSize->setValue(qBound(1, size, 999));
    connect(ui->sbFontPixelSize, QOverload<int>::of(&QSpinBox::valueChanged), this, &Text2Image::slot_initHtml);
    preview = new Text2ImageW(qMax(1, boxWidth), qMax(1, boxHeight), qBound(0.0, relX, 1.0),
                              qBound(0.0, relY, 1.0), this);
    ui->xorLayout->addWidget(preview, 0, Qt::AlignCenter);
    ui->errorEmptyImage->hide();
    ui->errorTooSmallBox->hide();
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::close);
    // A second trigger beside the page's status messages; both lead to the same slot, so the chain
    // goes on even if no message comes.
    mathJaxPoll = new QTimer(this);
    mathJaxPoll->setInterval(100);
    connect(mathJaxPoll, &QTimer::timeout, this, &Text2Image::slot_statusBarMessage);
    slot_initHtml();
}

Text2Image::~Text2Image()
{
    // The view names the bridge in its page: it goes first.
    delete webView;
    delete ui;
}

// Takes the preview away and shows exactly one of the two messages. The next slot_initHtml
// reverses this.
void Text2Image::showError(bool tooSmall)
{
    preview->hide();
    ui->errorEmptyImage->setVisible(!tooSmall);
    ui->errorTooSmallBox->setVisible(tooSmall);
}

void Text2Image::slot_initHtml()
{
    // The old picture and the OK button go first, so that a result of the previous settings cannot
    // be accepted while the new one is being made.
    preview->image = QImage();
    preview->update();
    preview->show();
    ui->errorEmptyImage->hide();
    ui->errorTooSmallBox->hide();
    ui->butOK->setEnabled(false);
    state = 0;
    mathJaxPoll->stop();

    // Each rendering gets a new view, so nothing of the last formula or its scripts remains.
    // Deleting the old one also ends its signal connections.
    delete webView;
    webView = new QWebView();
    // Kept this small so that the contents size read in slot_render comes from the formula and not
    // from the view.
    webView->resize(1, 1);
    // The formula comes from a title or the clipboard: the page reads the
    // renderer's own files only, nothing of the title or the network.
    isolateWebPage(webView->page(), {MainWindow::mathJaxFolder()}, {QStringLiteral("qrc"), QStringLiteral("data")});
    webView->settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    webView->settings()->setDefaultTextEncoding(QStringLiteral("utf-8"));
    frame = webView->page()->mainFrame();
    // Connected before the page is set, because the slot is what puts "theobj" into the window,
    // and the scripts below rely on it.
    connect(frame, &QWebFrame::javaScriptWindowObjectCleared, this, &Text2Image::slot_wf_javaScriptWindowObjectCleared);
    connect(webView->page(), &QWebPage::statusBarMessage, this, &Text2Image::slot_statusBarMessage);
    frame->setHtml(QString::fromLatin1(text2ImagePage), QUrl());
    // The formula travels through the bridge and not inside the script text, so its quotes and
    // backslashes need no escaping.
    bridge.setStringVariable2(mathml.trimmed());
    frame->evaluateJavaScript(QString::fromLatin1(text2ImageInsert));

    const QString family = ui->cbFontFamily->currentText();
    preview->fontFamily = family;
    bridge.setStringVariable(cssFontFamily(family));
    const int size = ui->sbFontPixelSize->value();
    preview->fontPixelSize = size;
    frame->evaluateJavaScript(QStringLiteral("document.body.style.fontFamily=theobj.getStringVariable();"
                                             "document.body.style.fontSize='%1px';")
                                  .arg(size));
    // State is set before MathJax is started, as slot_statusBarMessage ignores calls in other
    // states. A page without math skips straight to drawing.
    if (HtmlEdit::hasMath(frame)) {
        state = 1;
        HtmlEdit::addMtextMarkers(frame);
        HtmlEdit::injectMathJax(frame, &bridge);
        mathJaxPoll->start();
    } else {
        state = 3;
        QTimer::singleShot(20, this, &Text2Image::slot_render);
    }
}

// Qt ownership matters because the bridge is a member of the dialog; the script engine must not
// delete it.
void Text2Image::slot_wf_javaScriptWindowObjectCleared()
{
    if (frame)
        frame->addToJavaScriptWindowObject(QStringLiteral("theobj"), &bridge, QWebFrame::QtOwnership);
}

// Called by status messages and by the poll alike. The typesetting counts as under way until
// hasMath finds nothing more; moving to state 2 then makes further calls return, so the next step
// is scheduled once.
void Text2Image::slot_statusBarMessage()
{
    if (state != 1 || !frame || HtmlEdit::hasMath(frame))
        return;
    mathJaxPoll->stop();
    state = 2;
    QTimer::singleShot(100, this, &Text2Image::slot_afterMathJax);
}

void Text2Image::slot_afterMathJax()
{
    if (state != 2 || !frame)
        return;
    // Looks again every 20 ms and stays in state 2 until MathJax is idle.
    if (HtmlEdit::isMathJaxBusy(frame)) {
        QTimer::singleShot(20, this, &Text2Image::slot_afterMathJax);
        return;
    }
    state = 3;
    QTimer::singleShot(20, this, &Text2Image::slot_render);
}

void Text2Image::slot_render()
{
    if (state != 3 || !frame)
        return;
    // Leaving state 3 at once keeps another queued call from drawing the same page again.
    state = 0;
    const QSize contents = frame->contentsSize();
    const int w = contents.width();
    // The product below is taken in qint64: 100000 x 100000 would overflow an int before it could
    // be compared.
    const int h = contents.height();
    // A page that claims more pixels than any title picture is not drawn.
    if (w < 1 || h < 1 || qint64(w) * h > maxPicturePixels()) {
        showError(false);
        return;
    }
    // The view was 1 x 1; the viewport has to cover the contents for the whole formula to be
    // drawn.
    webView->page()->setViewportSize(contents);
    QImage rendered(w, h, QImage::Format_ARGB32);
    rendered.fill(0xFFFFFFFFu);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&rendered);
        frame->render(&painter, QWebFrame::ContentsLayer);
    }
    // Searches upwards and stops at the lowest row with ink; -1 left over means a blank page.
    int bottom = -1;
    for (int y = h - 1; y >= 0 && bottom < 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rendered.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (!text2ImageIsOpaqueWhite(line[x])) {
                bottom = y;
                break;
            }
    }
    if (bottom < 0) {
        showError(false);
        return;
    }
    // The start values lie at or beyond the far ends, so the first ink pixel replaces them. Row
    // bottom is known to hold ink, so the box is at least 1 x 1.
    int top = bottom;
    int left = w;
    int right = -1;
    for (int y = 0; y <= bottom; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rendered.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (text2ImageIsOpaqueWhite(line[x]))
                continue;
            top = qMin(top, y);
            left = qMin(left, x);
            right = qMax(right, x);
        }
    }
    const int rows = bottom - top + 1;
    const int cols = right - left + 1;
    if (rows > preview->boxHeight || cols > preview->boxWidth) {
        // Setting the spin box runs slot_initHtml before it returns, and that deletes the view and
        // frame used here, so nothing but the return may follow. The size drops by one pixel per
        // round, and at 1 the error is shown instead, which ends the repetition.
        if (ui->sbFontPixelSize->value() < 2)
            showError(true);
        else
            ui->sbFontPixelSize->setValue(ui->sbFontPixelSize->value() - 1);
        return;
    }
    // Centres the picture on the wanted point, then keeps it inside the box. With a box 200 wide
    // and 50 columns, relX 0.5 gives 75, while relX 1 gives 175, cut to 150.
    preview->imageX = qMax(0, qMin(int(std::lround(preview->boxWidth * preview->relX - cols * 0.5)),
                                   preview->boxWidth - cols));
    preview->imageY = qMax(0, qMin(int(std::lround(preview->boxHeight * preview->relY - rows * 0.5)),
                                   preview->boxHeight - rows));
    // Darkness becomes opacity, read from the blue channel: white 255 gives alpha 0, black 0 gives
    // 255, and grey 200 gives 55. The smooth edges thus survive on any ground.
    QImage picture(cols, rows, QImage::Format_ARGB32);
    for (int y = 0; y < rows; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(rendered.constScanLine(top + y)) + left;
        QRgb *to = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < cols; ++x)
            to[x] = qRgba(0, 0, 0, 255 - qBlue(from[x]));
    }
    preview->image = picture;
    preview->update();
    // The only place that enables OK, reached once a picture fits.
    ui->butOK->setEnabled(true);
}

void Text2Image::on_butEditMathML_clicked()
{
    MathMLEdit editor(mathml, this);
    if (prompts::runOnDialogStack(&editor) != QDialog::Accepted)
        return;
    // The old formula stays in place until the new text has passed all checks; an empty or
    // unchanged text causes no new rendering.
    const QString text = editor.mathML();
    if (text.isEmpty() || text == mathml)
        return;
    if (!isMathML(text)) {
        prompts::critical(this, tr("Neplatné MathML"), tr("Výsledek editace nebyl rozpoznán jako MathML."));
        return;
    }
    mathml = text;
    slot_initHtml();
}

void Text2Image::on_butOK_clicked()
{
    if (!preview->hasImage())
        return;
    // Choices are remembered on acceptance alone, so cancelling changes no default. The size kept
    // is the one that fitted, which may be lower than the one asked for.
    lastFontFamily = ui->cbFontFamily->currentText();
    if (defaultSize)
        *defaultSize = ui->sbFontPixelSize->value();
    accept();
}

QString Text2Image::resultText() const
{
    if (!preview->hasImage())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !preview->image.save(&buffer, "PNG"))
        return QString();
    // A copy, because escapeField changes its argument in place. The family is joined on after the
    // arg() calls, so a percent sign in it cannot be taken for a placeholder.
    QString family = preview->fontFamily;
    return QStringLiteral("%1,%2,%3,").arg(preview->imageX).arg(preview->imageY).arg(preview->fontPixelSize)
           + escapeField(family) + QLatin1Char(',') + QString::fromLatin1(png.toBase64());
}

// Checks the two ends of the trimmed text without regard to case, then lets parseXmlAttributes
// judge what follows "<math"; a negative result rejects it.
bool Text2Image::isMathML(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() < 5 || t.left(5).toLower() != QLatin1String("<math") || t.size() < 7
        || t.right(7).toLower() != QLatin1String("</math>"))
        return false;
    // Must stay alive through the call, which gets a bare pointer into it.
    const QByteArray rest = t.mid(5).toUtf8();
    QList<QByteArray> names;
    QList<int> starts;
    QList<int> lengths;
    return parseXmlAttributes(names, starts, lengths, rest.constData(), rest.size()) >= 0;
}

QRect Text2Image::parseResultText(int *fontPixelSize, QString *fontFamily, const QString &text)
{
    *fontPixelSize = -1;
    // Both outputs are reset first and filled only after the position, size and picture have been
    // read, so a failure leaves -1 and an empty family beside the null rectangle.
    fontFamily->clear();
    const QStringList fields = text2ImageFields(text);
    if (fields.size() <= 4)
        return QRect();
    bool okX = false;
    bool okY = false;
    bool okSize = false;
    const int x = fields.at(0).toInt(&okX);
    const int y = fields.at(1).toInt(&okY);
    const int size = fields.at(2).toInt(&okSize);
    if (!okX || !okY || !okSize)
        return QRect();
    const QImage picture = text2ImagePicture(fields.at(4));
    if (picture.isNull())
        return QRect();
    *fontPixelSize = size;
    QString family = fields.at(3);
    *fontFamily = unescapeField(family);
    // The text holds no picture size, so width and height come from the decoded picture.
    return QRect(x, y, picture.width(), picture.height());
}

QImage Text2Image::resultImage(int *x, int *y, const QString &text)
{
    const QStringList fields = text2ImageFields(text);
    if (fields.size() <= 4)
        return QImage();
    bool okX = false;
    bool okY = false;
    const int px = fields.at(0).toInt(&okX);
    const int py = fields.at(1).toInt(&okY);
    // Positions below zero are refused here, and x and y are written only on success. Font size
    // and family are not looked at.
    if (!okX || !okY || px < 0 || py < 0)
        return QImage();
    const QImage picture = text2ImagePicture(fields.at(4));
    if (picture.isNull())
        return QImage();
    *x = px;
    *y = py;
    return picture;
}

QString &Text2Image::escapeField(QString &text)
{
    // Backslashes go first: done last, this step would double the ones added for the other two
    // characters, turning "A,B" into "A\\cB" instead of "A\cB".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('|'), QLatin1String("\\v"));
    text.replace(QLatin1Char(','), QLatin1String("\\c"));
    return text;
}

QString &Text2Image::unescapeField(QString &text)
{
    // One pass from left to right keeps pairs apart: "\\c" is an escaped backslash followed by a
    // plain c, which separate replacements could mistake for a comma.
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            const QChar produced = next == QLatin1Char('\\') ? QLatin1Char('\\')
                : next == QLatin1Char('v')                   ? QLatin1Char('|')
                : next == QLatin1Char('c')                   ? QLatin1Char(',')
                                                             : QChar();
            // A null character marks an unknown pair; its backslash is then copied as it stands,
            // like a single one at the end of the text.
            if (!produced.isNull()) {
                out += produced;
                ++i;
                continue;
            }
        }
        out += ch;
    }
    text = out;
    return text;
}

} // namespace vq

#include "moc_Text2Image.cpp"
