/*
 * Converts RTF bytes to HTML in three passes that run strictly in order. rtfTokenize drives
 * RtfReader over the bytes and yields a flat token list whose text is already escaped; rtfParse
 * drops the colour tables and lets RtfInterpreter turn the tokens into paragraphs of formatted
 * runs plus a font map; rtfWriteHtml prints these with a style sheet. The font keys in the runs
 * are the keys of that map and also the numbers of the ".f" classes, which ties the last two
 * passes together. A pass that meets something it does not accept gives up on the whole document:
 * an empty token list makes rtfParse return false, and rtfToHtml then returns no bytes.
 */
#include "items/RtfToHtml.h"

#include <QHash>

namespace vq {

namespace {

// Braces and control words without a number share the parameter -2, so only the text tells them
// apart. The reader never makes a word named "{" or "}", because readEscape refuses a brace after
// a backslash.
bool rtfIsBrace(const RtfToken &token, char brace)
{
    return token.parameter == -2 && token.text.size() == 1 && token.text.at(0) == brace;
}

bool rtfIsText(const RtfToken &token)
{
    return token.parameter == -1;
}

bool rtfIsWord(const RtfToken &token)
{
    return token.parameter != -1 && !rtfIsBrace(token, '{') && !rtfIsBrace(token, '}');
}

bool rtfIsWordNamed(const RtfToken &token, const char *name)
{
    return rtfIsWord(token) && token.text == name;
}

bool rtfIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A plain decimal number (digits only, at least one) of at most max; -1
// for any other text. No wrap-around: the value is checked digit by digit.
qint64 rtfPlainNumber(const QByteArray &text, qint64 max)
{
    // An empty text would otherwise leave the loop with 0 and pass as a number.
    if (text.isEmpty())
        return -1;
    qint64 value = 0;
    for (const char c : text) {
        if (!rtfIsDigit(c))
            return -1;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the value small enough for the next multiplication,
        // however long the text is. With max 65535, "65536" goes 6, 65, 655, 6553, 65536 and fails
        // on the last digit.
        if (value > max)
            return -1;
    }
    return value;
}

// The reader's state while it walks the bytes of one document.
class RtfReader
{
public:
    // The reader keeps a reference to the bytes, so they must outlive it. finalBrace is the index
    // of the outer closing brace; reading starts at 1, just after the outer opening one, and stops
    // before it.
    RtfReader(const QByteArray &bytes, int finalBrace) : rtf(bytes), end(finalBrace) {}

    // The tokens, or false at the first error.
    bool read(QVector<RtfToken> &tokens);

private:
    void flush();
    void appendBlank();
    void appendPlainBytes();
    bool readEscape();
    bool readHexByte();
    bool readUnicode();
    bool readWord();

    const QByteArray &rtf;
    // Index of the outer closing brace. Escapes are checked against it too, so none can swallow
    // that brace.
    const int end;
    int at = 1;
    // Groups open inside the outer braces, which are themselves not counted.
    int depth = 0;
    int uc = -1;
    // Escaped text not yet turned into a token. It has to be flushed before a brace or word is
    // appended, or the text would land behind it.
    QByteArray buffer;
    QVector<RtfToken> out;
};

// Each case moves the position forward or returns false, so the loop ends. The caller's list is
// assigned only on success.
bool RtfReader::read(QVector<RtfToken> &tokens)
{
    while (at < end) {
        const char c = rtf.at(at);
        switch (c) {
        case '\r':
        case '\n':
            // Line breaks in the source carry no text. The buffer is not flushed, so text split
            // over two lines stays one token.
            ++at;
            break;
        case '\t':
        case ' ':
            appendBlank();
            ++at;
            break;
        case '&':
            buffer += "&amp;";
            ++at;
            break;
        case '<':
            buffer += "&lt;";
            ++at;
            break;
        case '>':
            buffer += "&gt;";
            ++at;
            break;
        case '{':
            flush();
            ++depth;
            out.append({QByteArrayLiteral("{"), -2});
            ++at;
            break;
        case '}':
            // This brace would close the outer group before its last byte, as in "{a}b}", where
            // the first closing brace comes at depth 0.
            if (depth == 0)
                return false;
            flush();
            --depth;
            out.append({QByteArrayLiteral("}"), -2});
            ++at;
            break;
        case '\\':
            if (!readEscape())
                return false;
            break;
        default:
            appendPlainBytes();
            break;
        }
    }
    // A group left open means the final brace belonged to it and not to the document.
    if (depth != 0)
        return false;
    flush();
    tokens = std::move(out);
    return true;
}

void RtfReader::flush()
{
    // Text tokens from the reader are therefore never empty, which the interpreter relies on when
    // it takes empty pending text to mean that there is none.
    if (buffer.isEmpty())
        return;
    out.append({buffer, -1});
    buffer.clear();
}

// Bytes that need no handling of their own, taken as one piece.
void RtfReader::appendPlainBytes()
{
    // The caller has seen that the byte at this position is not a special one, so at least one
    // byte is taken. The list of stops must match the cases in read(): a special byte missing here
    // would be copied without its handling.
    const int start = at;
    while (at < end) {
        const char b = rtf.at(at);
        if (b == '\r' || b == '\n' || b == '\t' || b == ' ' || b == '&' || b == '<' || b == '>' || b == '{'
            || b == '}' || b == '\\')
            break;
        ++at;
    }
    buffer.append(rtf.constData() + start, at - start);
}

void RtfReader::appendBlank()
{
    // HTML collapses a row of blanks, so blanks alternate between a plain and a fixed one. Three
    // blanks give " ", "&nbsp;", " ": after the entity the buffer ends in ";", and the third is
    // plain again.
    if (buffer.endsWith(' '))
        buffer += "&nbsp;";
    else
        buffer += ' ';
}

// Called with the position on the backslash; each branch that succeeds moves it past the whole
// escape.
bool RtfReader::readEscape()
{
    if (at + 1 >= end)
        return false;
    const char c = rtf.at(at + 1);
    if (c == '~') {
        buffer += "&nbsp;";
        at += 2;
        return true;
    }
    if (c == '\'')
        return readHexByte();
    if (c == 'u' && at + 2 < end && rtfIsDigit(rtf.at(at + 2)))
        return readUnicode();
    // An escaped backslash, an escaped brace or a digit after the backslash ends in the refusal
    // below.
    if (c >= '!' && c <= 'z' && c != '\\' && !rtfIsDigit(c))
        return readWord();
    return false;
}

bool RtfReader::readHexByte()
{
    // Both hex digits must lie before the final brace. For \'e9 they are 14 and 9, giving the byte
    // 14 * 16 + 9 = 233.
    if (at + 3 >= end)
        return false;
    const int high = rtfHexDigit(rtf.at(at + 2));
    const int low = rtfHexDigit(rtf.at(at + 3));
    if (high < 0 || low < 0)
        return false;
    // Passed on as it is: an escaped "&" or "<" reaches the HTML unchanged.
    buffer += char(high * 16 + low);
    at += 4;
    return true;
}

bool RtfReader::readUnicode()
{
    if (uc != 1)
        return false;
    const int first = at + 2;
    // The search starts one past the first digit, which readEscape has checked. Anything but
    // digits before the "?" is then refused by rtfPlainNumber.
    const int question = rtf.indexOf('?', first + 1);
    if (question < 0 || question >= end)
        return false;
    const qint64 value = rtfPlainNumber(rtf.mid(first, question - first), 65535);
    if (value < 0)
        return false;
    buffer += "&#" + QByteArray::number(value) + ';';
    at = question + 1;
    return true;
}

// Reads a word up to a backslash, a brace or one blank or line break, then splits it at its first
// digit: "fs24" gives the name "fs" and the number 24.
bool RtfReader::readWord()
{
    int next = at + 1;
    QByteArray word;
    // The first character is taken unchecked, since readEscape has tested it. This also lets
    // symbols such as "*" through as one-character words.
    word += rtf.at(next++);
    while (next < end) {
        const char b = rtf.at(next);
        if (b == '\\' || b == '{' || b == '}')
            break;
        if (b == ' ' || b == '\r' || b == '\n') {
            // One delimiter belongs to the word and is not text; a second blank after it would be.
            ++next;
            break;
        }
        if (b < '!' || b > 'z')
            return false;
        word += b;
        ++next;
    }
    // A minus sign stays in the name: "li-360" becomes the word "li-" with 360, which the
    // interpreter ignores as unknown.
    int digit = 1;
    while (digit < word.size() && !rtfIsDigit(word.at(digit)))
        ++digit;
    RtfToken token;
    if (digit < word.size()) {
        QByteArray number = word.mid(digit);
        // The entries of a colour table end this way: "blue0;" gives "blue" with 0.
        if (number.endsWith(';'))
            number.chop(1);
        const qint64 value = rtfPlainNumber(number, 2147483647);
        if (value < 0)
            return false;
        token = {word.left(digit), int(value)};
    } else {
        token = {word, -2};
    }
    // Text read before the word must precede it in the list, since the word changes only what
    // follows.
    flush();
    out.append(token);
    if (token.text == "uc")
        uc = token.parameter;
    at = next;
    return true;
}

// The interpreter's working state over the tokens of one document.
class RtfInterpreter
{
public:
    RtfInterpreter(int &codePage, QMap<int, QByteArray> &fonts, QVector<RtfParagraph> &paragraphs,
                   const QVector<RtfToken> &tokens)
        : codePage(codePage), fonts(fonts), paragraphs(paragraphs), tokens(tokens)
    {
    }

    // Fills the referenced code page, fonts and paragraphs. After a false return they may be
    // partly filled.
    bool run();

private:
    void takeText(const QByteArray &text);
    void closeRun();
    void endParagraph();
    bool handleWord(int &index);
    // A word without a number carries -2 and so counts as on: \b switches bold on, \b0 switches it
    // off.
    static bool flagOn(const RtfToken &token) { return token.parameter != 0; }
    bool setCodePage(int number);
    bool setDefaultFont(int number);
    bool readFontTable(int &index);
    bool readFontEntry(int &index, int &number, QByteArray &family);
    bool registerFont(int number, const QByteArray &family, const QHash<int, int> &known);

    int &codePage;
    QMap<int, QByteArray> &fonts;
    QVector<RtfParagraph> &paragraphs;
    const QVector<RtfToken> &tokens;

    // Maps a font number of the document to its key in the font map. Several numbers may share a
    // key when their families are equal.
    QHash<int, int> fontNumbers;
    // Numbers that \deff named before the font table defined them. Formats may already carry such
    // a number as their key, so it has to remain a key of its own.
    QHash<int, int> reserved;
    int defaultFont = -1;
    // The format for text still to come; runFormat below is the one the pending text was taken
    // with. They differ between a format word and the next text.
    RtfCharFormat current;
    RtfCharFormat runFormat;
    char alignment = 0;
    QByteArray pending;
    // The closed runs of the paragraph being built. They are non-empty only while pending holds
    // text as well, because a run is closed just before new text arrives or the paragraph ends.
    QVector<RtfRun> runs;
    QVector<RtfGroupState> groups;
};

bool RtfInterpreter::run()
{
    // The first two tokens are "rtf" and "ansi", checked by rtfParse. handleWord may move the
    // index on over tokens it has consumed.
    for (int index = 2; index < tokens.size(); ++index) {
        const RtfToken &token = tokens.at(index);
        if (rtfIsText(token)) {
            takeText(token.text);
        } else if (rtfIsBrace(token, '{')) {
            groups.append({alignment, current});
        } else if (rtfIsBrace(token, '}')) {
            if (groups.isEmpty())
                return false;
            const RtfGroupState saved = groups.takeLast();
            alignment = saved.alignment;
            current = saved.format;
        } else if (!handleWord(index)) {
            return false;
        }
    }
    // Text after the last \par still forms a paragraph. Without pending text there are no closed
    // runs either, so nothing is lost.
    if (!pending.isEmpty()) {
        closeRun();
        paragraphs.append({alignment, runs});
        runs.clear();
    }
    return true;
}

// Formats are compared when text arrives and not at each format word, so changes that cancel out
// split nothing: in "a\b \b0 b" both letters end up in one run.
void RtfInterpreter::takeText(const QByteArray &text)
{
    if (current.differs(runFormat)) {
        if (!pending.isEmpty())
            closeRun();
        runFormat = current;
    }
    pending += text;
}

void RtfInterpreter::closeRun()
{
    runs.append({runFormat, pending});
    pending.clear();
}

void RtfInterpreter::endParagraph()
{
    if (!pending.isEmpty())
        closeRun();
    else if (runs.isEmpty())
        runs.append({current, QByteArray("<br>")});
    // The paragraph takes the alignment in force at its end, after any group closed before \par
    // has restored an earlier one.
    paragraphs.append({alignment, runs});
    runs.clear();
}

// Applies one word to the state. Unknown words are ignored and return true; false is kept for
// known words with a number that cannot be used.
bool RtfInterpreter::handleWord(int &index)
{
    const RtfToken &token = tokens.at(index);
    const QByteArray &name = token.text;
    if (name == "line") {
        takeText(QByteArray("<br>"));
    } else if (name == "par") {
        endParagraph();
    } else if (name == "fs") {
        if (token.parameter < 0)
            return false;
        current.size = token.parameter;
    } else if (name == "b") {
        current.bold = flagOn(token);
    } else if (name == "i") {
        current.italic = flagOn(token);
    } else if (name == "ul") {
        current.underline = flagOn(token);
    } else if (name == "ulnone") {
        if (token.parameter != -2)
            return false;
        current.underline = false;
    } else if (name == "strike") {
        current.strike = flagOn(token);
    } else if (name == "f") {
        // A font can be chosen only after a font table has registered its number.
        if (token.parameter < 0 || !fontNumbers.contains(token.parameter))
            return false;
        current.font = fontNumbers.value(token.parameter);
    } else if (name == "plain") {
        current = RtfCharFormat(defaultFont);
    } else if (name == "ql" || name == "qc" || name == "qr" || name == "qj") {
        // The second letter of the word is the alignment code, so "qc" stores 'c', which later
        // becomes the class "ac".
        alignment = name.at(1);
    } else if (name == "pard") {
        alignment = 0;
    } else if (name == "ansicpg") {
        return setCodePage(token.parameter);
    } else if (name == "deff") {
        return setDefaultFont(token.parameter);
    } else if (name == "fonttbl") {
        return readFontTable(index);
    } else if (name == "generator") {
        // The program name after this word is text to the reader and would otherwise show up in
        // the first paragraph.
        if (index + 1 < tokens.size() && rtfIsText(tokens.at(index + 1)))
            ++index;
    }
    return true;
}

bool RtfInterpreter::setCodePage(int number)
{
    if (number < 0)
        return false;
    // The first code page is kept and a repeated one must agree with it, because the HTML can
    // declare only one charset.
    if (codePage == -1)
        codePage = number;
    return codePage == number;
}

bool RtfInterpreter::setDefaultFont(int number)
{
    if (number < 0)
        return false;
    // After the font table the number is translated to its key. Before it, the number itself
    // becomes the key and is reserved, so that registerFont does not fold it into another font.
    if (fontNumbers.contains(number)) {
        defaultFont = fontNumbers.value(number);
    } else {
        defaultFont = number;
        reserved.insert(number, number);
    }
    // Only a format without a font takes the default; formats already saved by open groups are
    // left as they are.
    if (current.font == -1)
        current.font = defaultFont;
    return true;
}

// From the word "fonttbl" to the table's closing brace, which is consumed
// here: the group state its opening brace saved stays on the stack.
bool RtfInterpreter::readFontTable(int &index)
{
    // The numbers known before this table. registerFont does not remove their keys, since runs
    // read earlier may carry them.
    const QHash<int, int> known = fontNumbers;
    int at = index + 1;
    while (at < tokens.size()) {
        if (rtfIsBrace(tokens.at(at), '}')) {
            // Left on the closing brace, so that the loop in run() steps over it.
            index = at;
            return true;
        }
        if (!rtfIsBrace(tokens.at(at), '{'))
            return false;
        ++at;
        int number = -1;
        QByteArray family;
        if (!readFontEntry(at, number, family) || !registerFont(number, family, known))
            return false;
    }
    return false;
}

// One entry after its "{": the font number, nested alternative names and the
// main name; at ends after the entry's closing brace.
bool RtfInterpreter::readFontEntry(int &at, int &number, QByteArray &family)
{
    if (at >= tokens.size() || !rtfIsWordNamed(tokens.at(at), "f") || tokens.at(at).parameter < 0)
        return false;
    number = tokens.at(at).parameter;
    ++at;
    // For {\f0\fswiss{\*\falt Arial;}Helvetica;} the nested name is met first and kept as an
    // alternative; the main name then goes in front, giving "Helvetica", "Arial" with the quotes
    // included.
    int nesting = 0;
    QByteArray alternatives;
    while (at < tokens.size()) {
        const RtfToken &token = tokens.at(at);
        if (rtfIsBrace(token, '{')) {
            ++nesting;
            ++at;
            continue;
        }
        if (rtfIsBrace(token, '}'))
            return false;
        // Words such as the font's class or character set have no influence on the family.
        if (!rtfIsText(token)) {
            ++at;
            continue;
        }
        // A name must be a single text token that ends in ";" and is directly followed by its
        // closing brace. The length check refuses a lone ";", which would be an empty name.
        if (token.text.size() < 2 || !token.text.endsWith(';') || at + 1 >= tokens.size()
            || !rtfIsBrace(tokens.at(at + 1), '}'))
            return false;
        const QByteArray quoted = rtfQuoteFontName(token.text.left(token.text.size() - 1));
        // Steps over the name and the closing brace just checked, which is why a brace met by the
        // loop itself is an error.
        at += 2;
        if (nesting == 0) {
            family = quoted + alternatives;
            return true;
        }
        --nesting;
        alternatives += ", " + quoted;
    }
    return false;
}

bool RtfInterpreter::registerFont(int number, const QByteArray &family, const QHash<int, int> &known)
{
    // A repeated definition is accepted only when it names the same family.
    if (fontNumbers.contains(number))
        return fonts.value(fontNumbers.value(number)) == family;
    int shared = -1;
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it) {
        if (it.value() == family) {
            shared = it.key();
            break;
        }
    }
    // An equal family is shared: if 0 and 3 are both Arial, 3 is mapped to key 0 and the style
    // sheet gets one rule.
    if (shared >= 0 && !reserved.contains(number)) {
        fontNumbers.insert(number, shared);
        return true;
    }
    if (shared >= 0 && !reserved.contains(shared) && !known.contains(shared)) {
        // The number \deff reserved takes the family over from the entry
        // of this table that registered it first.
        fontNumbers.insert(shared, number);
        fonts.remove(shared);
    }
    fontNumbers.insert(number, number);
    fonts.insert(number, family);
    return true;
}

// The writer's body of one paragraph.
void rtfWriteParagraph(QByteArray &out, const RtfParagraph &paragraph, RtfUsedClasses &used)
{
    // The paragraph must have at least one run. The first run's classes go on the div, so a
    // paragraph of one format needs no span.
    const QByteArray classes = rtfRunClasses(paragraph.runs.first().format, used);
    QByteArray value = classes;
    if (paragraph.alignment) {
        value = QByteArray("a") + paragraph.alignment;
        if (!classes.isEmpty())
            value += ' ' + classes;
        used.alignments.insert(int(paragraph.alignment));
    }
    out += "<div";
    if (!value.isEmpty())
        out += " class=\"" + value + '"';
    out += '>';
    // With classes on the div, later runs inherit them and spans state only the differences.
    // Without any, there is nothing to undo and spans list their full classes.
    const RtfRun *base = classes.isEmpty() ? nullptr : &paragraph.runs.first();
    const bool allStruck = paragraph.allStruck();
    const bool allUnderlined = paragraph.allUnderlined();
    // Strike and underline common to all runs wrap the whole content once; the loop then writes no
    // such tags per run.
    if (allStruck)
        out += "<strike>";
    if (allUnderlined)
        out += "<u>";
    bool strikeOpen = false;
    bool spanOpen = false;
    for (int n = 0; n < paragraph.runs.size(); ++n) {
        const RtfRun &run = paragraph.runs.at(n);
        if (!run.format.strike) {
            if (strikeOpen)
                out += "</strike>";
            strikeOpen = false;
        } else if (!strikeOpen && !allStruck) {
            out += "<strike>";
            strikeOpen = true;
        }
        if (run.format.underline && !allUnderlined)
            out += "<u>" + run.text + "</u>";
        else
            out += run.text;
        // Runs that differ only in strike or underline stay in the same span.
        if (n + 1 >= paragraph.runs.size() || !run.format.differsInSpan(paragraph.runs.at(n + 1).format))
            continue;
        // Strike is nested inside the span and must close first. The flag is cleared below so that
        // a struck next run opens it again inside its own span.
        if (strikeOpen)
            out += "</strike>";
        if (spanOpen)
            out += "</span>";
        const RtfCharFormat &next = paragraph.runs.at(n + 1).format;
        const QByteArray span =
            base ? rtfRunClassesRelative(next, base->format, used) : rtfRunClasses(next, used);
        // Empty when the next run has the div's own format again: after "fs24", "fs24 bold",
        // "fs24" only the middle run gets a span, with the class "b1".
        spanOpen = !span.isEmpty();
        if (spanOpen)
            out += "<span class='" + span + "'>";
        strikeOpen = false;
    }
    if (strikeOpen)
        out += "</strike>";
    if (spanOpen)
        out += "</span>";
    if (allUnderlined)
        out += "</u>";
    if (allStruck)
        out += "</strike>";
    out += "</div>";
}

QByteArray rtfSizeRule(int size)
{
    if (size < 0)
        return QByteArray(".fsi { font-size: initial }");
    // Sizes are half points: 23 gives 23 / 2 = 11 and, being odd, ".5", so the rule reads 11.5pt.
    QByteArray points = QByteArray::number(size / 2);
    if (size % 2)
        points += ".5";
    return ".fs" + QByteArray::number(size) + " { font-size: " + points + "pt }";
}

QByteArray rtfAlignmentRule(int letter)
{
    switch (letter) {
    case 'c':
        return QByteArray(".ac { text-align: center }");
    case 'j':
        return QByteArray(".aj { text-align: justify }");
    case 'l':
        return QByteArray(".al { text-align: left }");
    // The parser stores only the letters of ql, qc, qr and qj, so 'r' is what arrives here.
    default:
        return QByteArray(".ar { text-align: right }");
    }
}

} // namespace

bool RtfCharFormat::differsInSpan(const RtfCharFormat &other) const
{
    return font != other.font || size != other.size || bold != other.bold || italic != other.italic;
}

bool RtfCharFormat::differs(const RtfCharFormat &other) const
{
    return differsInSpan(other) || strike != other.strike || underline != other.underline;
}

bool RtfParagraph::allUnderlined() const
{
    for (const RtfRun &run : runs)
        if (!run.format.underline)
            return false;
    return true;
}

bool RtfParagraph::allStruck() const
{
    for (const RtfRun &run : runs)
        if (!run.format.strike)
            return false;
    return true;
}

int rtfHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray rtfQuoteFontName(const QByteArray &name)
{
    // The result goes into a CSS font-family value, where the quote sign must not occur inside the
    // name.
    const char quote = name.contains('"') ? '\'' : '"';
    return quote + name + quote;
}

QByteArray rtfRunClasses(const RtfCharFormat &format, RtfUsedClasses &used)
{
    QByteArray list;
    if (format.font >= 0)
        list += " f" + QByteArray::number(format.font);
    if (format.size >= 0) {
        list += " fs" + QByteArray::number(format.size);
        used.sizes.insert(format.size);
    }
    if (format.bold) {
        list += " b1";
        used.bold.insert(1);
    }
    if (format.italic) {
        list += " i1";
        used.italic.insert(1);
    }
    // Each class was added with a leading blank; this drops the first one, and an empty list stays
    // empty.
    return list.mid(1);
}

QByteArray rtfRunClassesRelative(const RtfCharFormat &format, const RtfCharFormat &base, RtfUsedClasses &used)
{
    QByteArray list;
    if (format.font != base.font && format.font >= 0)
        list += " f" + QByteArray::number(format.font);
    // A run without a size inside a sized div needs the class "fsi", or it would inherit the div's
    // size. The -1 entered in the used sizes makes rtfSizeRule write that rule.
    if (format.size != base.size) {
        list += format.size < 0 ? QByteArray(" fsi") : " fs" + QByteArray::number(format.size);
        used.sizes.insert(format.size);
    }
    // The "b0" and "i0" classes switch off what the div switched on, which leaving out a class
    // could not do.
    if (format.bold != base.bold) {
        list += format.bold ? " b1" : " b0";
        used.bold.insert(format.bold ? 1 : 0);
    }
    if (format.italic != base.italic) {
        list += format.italic ? " i1" : " i0";
        used.italic.insert(format.italic ? 1 : 0);
    }
    return list.mid(1);
}

QVector<RtfToken> rtfTokenize(const QByteArray &rtf)
{
    int last = rtf.size() - 1;
    // Trailing NUL bytes and line breaks are tolerated, so the last byte left must be the outer
    // closing brace.
    while (last >= 0 && (rtf.at(last) == '\0' || rtf.at(last) == '\r' || rtf.at(last) == '\n'))
        --last;
    // At least two bytes are needed, so that the opening and closing braces are different ones.
    if (last < 1 || rtf.at(last) != '}' || rtf.at(0) != '{')
        return {};
    QVector<RtfToken> tokens;
    RtfReader reader(rtf, last);
    if (!reader.read(tokens))
        return {};
    return tokens;
}

// Colour tables have to go before interpretation, because the ";" in "\colortbl ;" is a text token
// and would appear in the document.
void rtfRemoveColorTables(QVector<RtfToken> &tokens)
{
    // Walking backwards keeps the indexes still to be visited valid when a group is erased.
    for (int i = tokens.size() - 2; i >= 1; --i) {
        if (!rtfIsWordNamed(tokens.at(i), "colortbl") || !rtfIsBrace(tokens.at(i - 1), '{'))
            continue;
        int level = 0;
        int match = -1;
        for (int k = i + 1; k < tokens.size() && match < 0; ++k) {
            // Nested groups are counted, and the first closing brace at level 0 is the table's
            // own.
            if (rtfIsBrace(tokens.at(k), '{'))
                ++level;
            else if (rtfIsBrace(tokens.at(k), '}') && level-- == 0)
                match = k;
        }
        if (match < 0)
            continue;
        tokens.erase(tokens.begin() + (i - 1), tokens.begin() + match + 1);
        // The token before the word was the erased opening brace, so it is skipped as well.
        --i;
    }
}

bool rtfParse(int &codePage, QMap<int, QByteArray> &fonts, QVector<RtfParagraph> &paragraphs,
              QVector<RtfToken> &tokens)
{
    // The results are reset first, so nothing from an earlier call remains even when the document
    // is refused.
    fonts.clear();
    paragraphs.clear();
    codePage = -1;
    if (tokens.size() < 2 || !rtfIsWordNamed(tokens.at(0), "rtf") || !rtfIsWordNamed(tokens.at(1), "ansi"))
        return false;
    // The interpreter refers to this same list, so the removal has to come before it runs.
    rtfRemoveColorTables(tokens);
    RtfInterpreter interpreter(codePage, fonts, paragraphs, tokens);
    return interpreter.run();
}

QByteArray rtfWriteHtml(int codePage, const QMap<int, QByteArray> &fonts, const QVector<RtfParagraph> &paragraphs)
{
    // The body is written first, although it comes last in the output: writing it collects the
    // classes for which the style sheet needs rules.
    RtfUsedClasses used;
    QByteArray body;
    for (const RtfParagraph &paragraph : paragraphs) {
        // rtfWriteParagraph reads the first run, so a paragraph without runs must not reach it.
        if (!paragraph.runs.isEmpty())
            rtfWriteParagraph(body, paragraph, used);
    }
    const QByteArray eol("\r\n");
    // The text bytes are not converted, so the charset has to name the document's own code page:
    // 1250 gives "windows-1250".
    const QByteArray charset =
        codePage < 0 ? QByteArray("utf-8") : "windows-" + QByteArray::number(codePage);
    QByteArray html;
    html += "<!doctype html public \"-//W3C//DTD HTML 4.01 Transitional//EN\">" + eol;
    html += "<html>" + eol + "<head>" + eol;
    html += "<meta http-equiv='Content-Type' content='text/html; charset=" + charset + "'>" + eol;
    html += "<meta http-equiv='Content-Style-Type' content='text/css'>" + eol;
    html += "<title></title>" + eol + "<style type='text/css'>" + eol;
    for (int letter : used.alignments)
        html += rtfAlignmentRule(letter) + eol;
    // Fonts are not tracked among the used classes; each family in the map gets a rule, used or
    // not.
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it)
        html += ".f" + QByteArray::number(it.key()) + " { font-family: " + it.value() + " }" + eol;
    for (int size : used.sizes)
        html += rtfSizeRule(size) + eol;
    for (int value : used.bold)
        html += (value ? QByteArray(".b1 { font-weight: bold }") : QByteArray(".b0 { font-weight: normal }")) + eol;
    for (int value : used.italic)
        html += (value ? QByteArray(".i1 { font-style: italic }") : QByteArray(".i0 { font-style: normal }")) + eol;
    html += "</style>" + eol + "</head>" + eol;
    html += "<body>" + body + "</body>" + eol;
    html += "</html>";
    return html;
}

QByteArray rtfToHtml(const QByteArray &rtf)
{
    QVector<RtfToken> tokens = rtfTokenize(rtf);
    int codePage = -1;
    QMap<int, QByteArray> fonts;
    QVector<RtfParagraph> paragraphs;
    if (!rtfParse(codePage, fonts, paragraphs, tokens))
        return QByteArray();
    return rtfWriteHtml(codePage, fonts, paragraphs);
}

} // namespace vq
