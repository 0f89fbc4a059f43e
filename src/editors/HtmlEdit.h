#ifndef VQ_HTMLEDIT_H
#define VQ_HTMLEDIT_H

#include "editors/CommonEdit.h"
#include "editors/HtmlEditJavaScriptObject.h"
#include "editors/HtmlEditSelection.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QWebPage>

#include <functional>

class QFont;
class QKeyEvent;
class QLayout;
class QTextEdit;
class QWebFrame;

namespace vq {

class HtmlEditForm;
class HtmlEditSpinBox;
class HtmlEditWV;
class SelSymb;
class ShowStyles;

// The dialog in which the text of text items, notes and picture texts is
// written ("Psaní"): the text is shown in a content-editable web page and
// formatted by scripts run in that page. The dialog stores nothing itself:
// the caller runs it, reads html() (or plainText()) after acceptance and
// deletes it.
// Id of the empty mtext every formula without one carries while edited.
extern const QString mathMlTextMarker;

class HtmlEdit : public CommonEdit
{
    Q_OBJECT
    // The edit view guards the page on the editor's behalf.
    friend class HtmlEditWV;

public:
    // text: the text to edit; plainText: load it as plain text (callers use
    // isPlainText on a stored source), which also hides the tool row.
    HtmlEdit(const QString &text, bool plainText, QWidget *parent = nullptr);
    ~HtmlEdit() override;

    // False when the text holds both a "<" and a ">" (anywhere, any order).
    static bool isPlainText(const QString &text);

    // The edited text as a complete stored document. It rewrites the edit
    // page (page-break lines become articles), so it is read once, after
    // the dialog was accepted.
    QString html();
    // True while the edit page is as the editor opened it, the formula
    // renderer's drawing left aside: an OK then has nothing to store, and
    // the stored text (which need not name a font or size of its own) stays
    // as it was.
    bool isUnchanged();
    // The plain text of the edit page.
    QString plainText() const;

    // The default body font size in points of a loaded document.
    static int lastFontSize;

    // --- document model (HtmlEditDocument.cpp)
    void loadText(const QString &text, bool plainText);
    // Copies the edit page into another frame; styles and colours of the
    // body travel through the bridge's registers, never through markup.
    void copyDocumentTo(QWebFrame *target);
    // The frame with the edit page's head and body style and colour, the
    // formula renderer's script taken out, and an empty body.
    void copyDocumentShellTo(QWebFrame *target);
    // "#n_" for the first n from 0 that the text does not hold.
    static QString uniqueMarker(const QString &text);
    static QString articlesToPageBreaks(const QString &markup, bool *changed);
    static QString pageBreaksToArticles(const QString &markup, bool *split);
    bool normalizeBodyBlocks();
    static bool hasMath(QWebFrame *frame);
    static void addMtextMarkers(QWebFrame *frame);
    static void injectMathJax(QWebFrame *frame, HtmlEditJavaScriptObject *bridge);
    void ensureMathJaxScript();
    // The include block of stored pageable text.
    static QString includeBlock();
    static const char *const arrowsBlock;

    // --- selection model (HtmlEditSelectionScripts.cpp)
    void captureSelection(HtmlEditSelection &record, QWebFrame *frame);
    // The two ways of the capture: a caret in a text node of a page without
    // formulas (false, the record untouched, for anything else), and the
    // walk over the whole page that takes every selection.
    bool captureCaret(HtmlEditSelection &record, QWebFrame *frame);
    void captureSelectionByWalk(HtmlEditSelection &record, QWebFrame *frame);
    // The values of the expressions before and after, run in one call of
    // the page around a caret capture into record; captured tells whether
    // the capture took the selection. The capture is one by lines: it
    // reads the caret's line only (see HtmlEditSelection::lineBase).
    QVariantList captureCaretBetween(HtmlEditSelection &record, QWebFrame *frame, const QString &before,
                                     const QString &after, bool &captured);
    // The expression of such a capture (the caller sets the bridge's
    // target), and its result taken apart as captureCaretBetween gives it.
    QString captureCaretBetweenExpression(const QString &before, const QString &after);
    static QVariantList capturedBetween(const QVariant &result, bool &captured);
    // The value of the expression, which may call the page functions of the
    // captures and the tool row; a page without them is given them first.
    static QVariant runWithPageFunctions(QWebFrame *frame, const QString &expression);
    void restoreSelection(QWebFrame *frame, const HtmlEditSelection &record, bool atFormula);
    void placeCaret(QWebFrame *frame, int offset);
    void restoreSelectionByNodes(QWebFrame *frame, const HtmlEditSelection &record);
    void overwriteText(QWebFrame *frame, int offset);
    void stripMathJax(QWebFrame *frame, int flags);
    void reloadPage();

    // --- formatting (HtmlEditFormat.cpp)
    void runCommand(const QString &name);
    void alignBlocks(const QString &value);
    // Sets the family on the selected text, as a CSS string.
    void applyFontFamily(const QString &family);
    bool normalizeWavyUnderline();

    // --- typing normalisation (HtmlEditTyping.cpp)
    // What the normalisation reads of the page after a change, in one call:
    // its checks, a caret capture into after and the tool row's reads.
    struct ChangeReads
    {
        HtmlEditSelection after;
        QVariantList checks;
        bool captured = false;
        bool taken = false;
    };
    // Every normalisation of the edit page after a change, from the reads
    // given or, without them, from its own; true when it reloaded the page
    // (the caller then puts the scroll position back).
    bool normalizeAfterChange(ChangeReads *given = nullptr);
    // The change of the page told as the engine's edits tell it (see
    // slot_contentsChanged), with the normaliser's reads taken already
    // (null: none).
    void contentsChangedWith(ChangeReads *reads);
    // Joins the caret's line to the one before (see
    // HtmlEditJoinUndo::joinExpression), in the same call taking the
    // normaliser's reads of the joined page into reads when changes are
    // tracked (taken tells whether they were); false, the page unchanged,
    // when the page does not join.
    bool joinAtCaret(qint64 join, ChangeReads &reads);
    // The expression of the normaliser's reads, for a caller that sets the
    // bridge's target (see captureCaretBetweenExpression).
    QString changeReadsExpression();
    // Puts back the no-break spaces the web engine turned into plain spaces
    // by the change from selection to after; true when it changed the text.
    bool keepNoBreakSpaces(HtmlEditSelection &after);
    void insertNoBreakSpaceAtCaret();
    // A no-break space at the caret, or in place of a selection.
    void insertNoBreakSpace();
    // The character of a symbol code ("&#945;", "0x40"); empty for none.
    static QString symbolCharacter(const QString &code);

    // --- formulas (HtmlEditTyping.cpp)
    // Removes the formula of that 0-based index; with the last one the
    // renderer goes too.
    void removeFormula(int index);
    // A line break after a formula that ends the text; true when added.
    bool ensureLineAfterFormula();
    // The edit form of a formula: its first element when that is a math
    // element, without scripts, event handlers or "javascript:" addresses,
    // with the marker mtext when it has none; empty for no formula.
    QString prepareFormula(const QString &text);
    // The renderer still works on a formula of the frame.
    static bool isMathJaxBusy(QWebFrame *frame);

    // --- tool-bar state and the format preview (HtmlEditToolBar.cpp)
    // Enabling by formulas, the shift value and the character format at the
    // selection start (the formula's size and colour when it starts in one).
    void updateToolBarState();
    // The refresh queued after a change of the selection or the page: from
    // what the normaliser read ahead while nothing moved on since, else as
    // updateToolBarState and updateFormatPreview.
    void refreshToolRow();
    // The row's values from one probe (see probeScript) of the selection
    // captured last.
    void showProbe(const QVariantList &probe);
    // The size, family, colour and style controls and the "Aa" preview of
    // the format the next typed character gets, armed changes included.
    void updateFormatPreview();
    // The same with the class of the selection's paragraph already read
    // (see folvexParagraphClass).
    void updateFormatPreview(const QVariant &paragraphClass);
    // The tool row's reads of the page, to run right after a caret
    // capture in the same call.
    static QString toolRowReads();
    // Drops what the normaliser read ahead for the tool row: the page or the
    // selection has moved on since.
    void dropToolRowAhead() { toolRowAhead = false; }
    // Hides every widget of the layout and of its child layouts.
    static void hideLayoutWidgets(QLayout *layout);

    // The frames, for callers that run scripts in them.
    QWebFrame *editFrame() const { return wf; }
    QWebFrame *scratchFrame() const { return wfTmp; }
    HtmlEditJavaScriptObject *bridge() { return &jsObject; }
    HtmlEditWV *editWebView() const { return editView; }
    int pendingFormatFlags() const { return formatFlags; }
    const QTextCharFormat &caretCharFormat() const { return caretFormat; }

public slots:
    void cssStyleSelected(const QString &name);
    void on_selFont_clicked();
    void on_showStyles_clicked();
    void on_fontCol_clicked();
    void on_bgCol_clicked();
    void on_alignJustify_clicked();
    void on_alignLeft_clicked();
    void on_alignCenter_clicked();
    void on_alignRight_clicked();
    void on_dotList_clicked();
    void on_numList_clicked();
    void on_insLink_clicked();
    void on_insMathML_clicked();
    void on_styles_currentIndexChanged(const QString &name);
    void on_fontFamily_currentIndexChanged(const QString &family);
    void slot_fontSize_valueChanged(int points);
    void slot_verticalAlign_valueChanged(int points);
    void on_fontBold_clicked();
    void on_fontItalic_clicked();
    void on_fontUnderline_clicked();
    void on_underlineWavy_clicked();
    void on_superscript_clicked();
    void on_subscript_clicked();
    void on_butReset_clicked();
    void on_butOK_clicked();
    void slot_symbol_selected(const QString &symbol);
    void slot_selectionChanged();
    void slot_statusBarMessage();
    void slot_afterMathJax();
    void slot_contentsChanged();
    void slot_changed();
    void slot_wf_javaScriptWindowObjectCleared();
    void slot_wfTmp_javaScriptWindowObjectCleared();
    void slot_wfAa_javaScriptWindowObjectCleared();
    void slot_setFontFamilyComboBox(const QString &family);

protected:
    void showEvent(QShowEvent *event) override;
    // Writes the format preview's page when the preview is painted.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    // Gives a page of this dialog its confinement: files of the title and
    // of the formula renderer only, nothing from the network, no plugins.
    static void confinePage(QWebPage *page);
    // The page functions (see runWithPageFunctions).
    static const char *const selectionFunctions;
    static const char *const toolRowFunctions;
    void installStyles();
    void readBackgroundColor();
    // The background button for bgColor; the body's bgcolor attribute.
    void showBackground();
    void setBodyBackground(const QString &name);
    // The script of the tool row's probe of the edit page: a list of the
    // shift, the sample markup (null for a whole copy), the shown font and
    // the decorations at the selection start.
    QString probeScript(bool inFormula) const;
    // The markup of the edit page cut down to "Aa" at the selection start
    // with the chain of elements around it, from the probe's sample.
    QString sampleMarkup(const QVariant &sample);
    // The size and families of the probe's shown font into the format.
    void readShownFont(const QString &shown);
    void readFormulaFormat();
    bool applyArmedFormats(HtmlEditSelection after, int points);
    QString askFormula(const QString &text);
    bool editFormula(int index);
    bool insertFormula();
    void ensureMathJaxScriptAgain();
    // The preview's sample markup, and in unwrap the test of the elements
    // of the copy to take away ("||" before each alternative).
    QString previewMarkup(const QFont &font, QString &unwrap) const;
    void focusEditView();
    // The family of a body that names none: an offered Arial or Sans, else
    // the page's own sans-serif family, else the generic "sans-serif".
    QString defaultFontFamily() const;
    // A caret at the text's start and the tool row refreshed for it.
    void showFormatAtStart();
    // Puts the markup into the frame (empty base address) and returns once
    // it is parsed: a script the markup loads holds the parser until its
    // answer, refused or not, has come.
    static void setFrameHtml(QWebFrame *frame, const QString &html);
    // Runs one script in the frame and gives back its result.
    static QVariant run(QWebFrame *frame, const QString &script);
    // One toggle command of the tool row on the selection or the caret.
    void toggleCommand(const QString &command, const std::function<void()> &onCaret);
    void settle(const HtmlEditSelection &record);
    // The edit page, with the formula renderer's script and drawing taken
    // out of a copy (in wfTmp) when it was loaded.
    QString pageWithoutRenderer();
    void reloadFromOwnHtml();

    HtmlEditForm *ui = nullptr;
    HelpContext help{QStringLiteral("pages/instxt.html")};
    // The bridge outlives the pages that name it.
    HtmlEditJavaScriptObject jsObject;
    HtmlEditWV *editView = nullptr;
    QWebFrame *wf = nullptr;
    QWebPage wpTmp;
    QWebFrame *wfTmp = nullptr;
    QWebPage wpAa;
    QWebFrame *wfAa = nullptr;
    QWebFrame *wfPrev = nullptr;
    SelSymb *symbolPicker = nullptr;
    ShowStyles *stylePreview = nullptr;
    HtmlEditSpinBox *fontSizeSpin = nullptr;
    HtmlEditSpinBox *shiftSpin = nullptr;
    QColor bgColor;
    QStringList styleAligns;
    QString userSelectMarker;
    QString mathJaxSrc;
    QString openedPage;
    bool trackChanges = false;
    bool toolBarLive = false;
    bool changeQueued = false;
    int mathJaxWait = 0;
    int formatFlags = 0;
    int pendingAnchor = 0;
    bool nbspAfterDelete = false;
    QTextCharFormat caretFormat;
    bool wavyAtCaret = false;
    // The family list the page renders at the selection start.
    QString caretFamilies;
    QTextEdit *formatProbe = nullptr;
    // The format formatProbe read from the sample markup it was last given,
    // kept while the markup and the style sheet stay the same.
    QString probedSample;
    QTextCharFormat probedFormat;
    bool probeCurrent = false;
    // The last sample markup, the preview's page.
    QString sampleHtml;
    // The scripts that write the preview's page at its next paint; empty
    // when it shows the last refresh.
    QStringList previewScripts;
    void writePreview();
    // The caret capture, probe and paragraph class the normaliser read in
    // its call when it then left the page and caret as they were; kept for
    // the queued refresh until anything moves on.
    bool toolRowAhead = false;
    HtmlEditSelection aheadSelection;
    QVariantList aheadReads;
    HtmlEditSelection selection;
    HtmlEditSelection styleSelection;
    HtmlEditSelection nbspSelection;
};

} // namespace vq

#endif
