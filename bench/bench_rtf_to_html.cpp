// Turns a change list of formatted paragraphs (fonts, sizes, bold, italic,
// underline, Czech letters as \'xx escapes, line breaks, double blanks) into
// HTML through vq::rtfToHtml, beside the floor of the same job in the same
// run: one pass over the bytes with a stack of group states, the font table
// read, the colour table and the \* groups skipped, every paragraph written
// as a div with its alignment and format classes, a span wherever a run's
// format differs, <u>, <br>, &nbsp; and the HTML escapes, the text bytes
// kept in their code page, and the style sheet of the used classes. Three
// sizes (128 KB, 512 KB and 2 MB); prints the time per 1,000 paragraphs of
// both, their ratio and how flat the program's time per paragraph is.
//
// Both must give the same bytes (the line says so). What stays above the
// floor, about twice its time, is the program's shape: the tokens, then the
// paragraphs of runs, then the HTML, three passes with a list between each.

#include "items/RtfToHtml.h"

#include "BenchMedian.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <set>

namespace {

// Each converter runs this many times per size, and the median of those times is the one printed.
const int rtfBenchRounds = 7;
const int rtfBenchSizesKb[] = {128, 512, 2048};

// Builds the RTF by repeating one paragraph until the text reaches targetBytes, so the result runs
// over by at most one paragraph plus the closing brace. The paragraph count goes out through the
// pointer, because the times are later divided by it.
QByteArray rtfBenchDocument(int targetBytes, int *paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Calibri;}"
                     "{\\f1\\froman\\fcharset238 Times New Roman;}}"
                     "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Editor 1.0;}\\viewkind4\\uc1\r\n";
    int n = 0;
    while (rtf.size() < targetBytes) {
        // The paragraph sets font 0 and size 22 before its first letter and switches to font 1 and
        // size 24 midway. The next one must therefore set them back, which gives the converters a
        // format change both inside and between paragraphs.
        rtf += "\\pard\\qj\\f0\\fs22 Verze " + QByteArray::number(6700 + n)
               + ": oprava chyby p\\'f8i ulo\\'9een\\'ed titulu, {\\b tu\\'e8n\\'e9} a {\\i kurz\\'edva}, "
                 "\\ul podtr\\'9een\\'e9\\ulnone , \\f1\\fs24 jin\\'e9 p\\'edsmo & <zna\\'e8ky>  dv\\'ec mezery"
                 "\\line druh\\'fd \\'f8\\'e1dek\\par\r\n";
        ++n;
    }
    *paragraphs = n;
    return rtf + "}";
}

// The floor: one pass, one output buffer.
class RtfBenchPlain
{
public:
    // Converts one document per object: body, fonts and the used-class sets are not reset here, so
    // a second call would add to the first one's output. The cursor points straight into rtf,
    // whose bytes must stay alive and unchanged until the call returns.
    QByteArray convert(const QByteArray &rtf)
    {
        in = rtf.constData();
        end = in + rtf.size();
        // Reserves a quarter more than the input, 655,360 bytes for 524,288, so that the added
        // tags and escapes seldom force the buffer to grow.
        body.reserve(rtf.size() + rtf.size() / 4);
        while (in < end) {
            const char c = *in++;
            if (c == '{') {
                // The whole state is saved, so the closing brace undoes format, alignment and
                // skipping together. No tag is written at either brace; the next shown character
                // makes opened() compare the formats and close or open the span.
                stack.append(state);
            } else if (c == '}') {
                if (state.skip == InFonts && !fontName.isEmpty())
                    fontName.clear();
                // A closing brace with no open group ends the conversion, and whatever follows it
                // is ignored.
                if (stack.isEmpty())
                    break;
                state = stack.takeLast();
            } else if (c == '\\') {
                controlWord();
            } else if (c != '\r' && c != '\n') {
                // Raw line ends in RTF source are not text; paragraphs and breaks come from the
                // words par and line.
                text(c);
            }
        }
        // Closes a last paragraph that had no par after it, so the tags balance before the head is
        // put in front.
        closeParagraph();
        return document();
    }

private:
    // Says where text goes: into body, into the font table, or nowhere. It is part of State, so a
    // skipped group ends by itself when its brace restores the outer value.
    enum Skip { Shown, InFonts, Hidden };
    struct Format {
        // A negative font or size means none was set, and classes() then writes no class for it.
        int font = -1;
        int size = -1;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        // Leaves underline out on purpose: it is written as its own tag inside the span, so a
        // change of underline alone must not start a new span.
        bool sameSpan(const Format &o) const
        {
            return font == o.font && size == o.size && bold == o.bold && italic == o.italic;
        }
    };
    struct State {
        Format format;
        // Holds the letter after the q of the alignment word, such as j for qj; zero means no
        // alignment class.
        char alignment = 0;
        Skip skip = Shown;
    };

    const char *in = nullptr;
    const char *end = nullptr;
    State state;
    QVector<State> stack;
    QMap<int, QByteArray> fonts;
    QByteArray fontName;
    int fontId = -1;
    int codePage = -1;
    // Collects the content of the body element alone. The head is written afterwards, since its
    // style sheet depends on which classes the text turned out to use.
    QByteArray body;
    bool paragraphOpen = false;
    bool spanOpen = false;
    bool underlineOpen = false;
    // The format the open div was given; spans are opened against it and name just what differs
    // from it.
    Format paragraphFormat;
    std::set<int> alignments;
    std::set<int> sizes;
    bool boldUsed = false;
    bool italicUsed = false;

    // Entered with the cursor just past the backslash. It leaves the cursor after the whole
    // control, including its number and delimiter, so that none of it is read as text.
    void controlWord()
    {
        if (in >= end)
            return;
        const char first = *in;
        if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) {
            ++in;
            if (first == '\'' && end - in >= 2) {
                // The two hex digits make one byte, f8 giving 15 * 16 + 8 = 248, which stays in
                // the document's code page. Going through text() lets escapes in font names and
                // hidden groups follow the same routing as plain letters.
                text(char(hex(in[0]) * 16 + hex(in[1])));
                in += 2;
            } else if (first == '*') {
                // Hides the rest of the group, so the generator name in the benchmark's header
                // never reaches the body.
                state.skip = Hidden;
            } else if (first == '~') {
                opened();
                body += "&nbsp;";
            } else if (first == '\\' || first == '{' || first == '}') {
                text(first);
            }
            return;
        }
        const char *name = in;
        while (in < end && ((*in >= 'a' && *in <= 'z') || (*in >= 'A' && *in <= 'Z')))
            ++in;
        // Wraps the letters in place without copying them, so the word is valid only while the
        // input buffer is; apply() uses it at once and does not keep it.
        const QByteArray word = QByteArray::fromRawData(name, int(in - name));
        // Tells a bare word from one with a number: b alone turns bold on, while b0 turns it off,
        // though number is 0 in both cases.
        bool hasNumber = false;
        int number = 0;
        bool negative = in < end && *in == '-';
        if (negative)
            ++in;
        while (in < end && *in >= '0' && *in <= '9') {
            number = number * 10 + (*in++ - '0');
            hasNumber = true;
        }
        if (negative)
            number = -number;
        // One blank after a control word is its delimiter and not text, so "\fs22 Verze" yields
        // "Verze" without a leading blank. A second blank would be kept.
        if (in < end && *in == ' ')
            ++in;
        apply(word, hasNumber, number);
    }

    void apply(const QByteArray &word, bool hasNumber, int number)
    {
        // Inside the font table f names the entry being defined, whereas in the text it selects a
        // font. This test must come first, or reading the table would change the current format.
        if (state.skip == InFonts) {
            if (word == "f")
                fontId = number;
            return;
        }
        if (state.skip == Hidden)
            return;
        if (word == "par") {
            closeParagraph();
        } else if (word == "line") {
            // The paragraph and its span must be open before the break is written, or the break
            // would land outside the div.
            opened();
            body += "<br>";
        } else if (word == "pard") {
            // Resets the alignment alone; font, size, bold, italic and underline carry on into the
            // next paragraph.
            state.alignment = 0;
        } else if (word.size() == 2 && word.at(0) == 'q') {
            state.alignment = word.at(1);
        } else if (word == "f") {
            state.format.font = number;
        } else if (word == "fs") {
            state.format.size = number;
        } else if (word == "b") {
            state.format.bold = !hasNumber || number != 0;
        } else if (word == "i") {
            state.format.italic = !hasNumber || number != 0;
        } else if (word == "ul") {
            state.format.underline = !hasNumber || number != 0;
        } else if (word == "ulnone") {
            state.format.underline = false;
        } else if (word == "ansicpg") {
            codePage = number;
        } else if (word == "fonttbl") {
            state.skip = InFonts;
        } else if (word == "colortbl" || word == "stylesheet" || word == "info") {
            state.skip = Hidden;
        }
    }

    static int hex(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
    }

    // Appends class names for what differs from base, or for everything set when base is null. A
    // span of font 1, size 24 in a paragraph of font 0, size 22 gets "f1 fs24"; a span that is not
    // bold in a bold paragraph gets "b0".
    void classes(const Format &format, const Format *base)
    {
        QByteArray list;
        if (format.font >= 0 && (!base || base->font != format.font))
            list += " f" + QByteArray::number(format.font);
        if (format.size >= 0 && (!base || base->size != format.size)) {
            list += " fs" + QByteArray::number(format.size);
            // Remembers the size so that document() writes a rule for it.
            sizes.insert(format.size);
        }
        if (format.bold != (base && base->bold)) {
            list += format.bold ? " b1" : " b0";
            boldUsed = true;
        }
        if (format.italic != (base && base->italic)) {
            list += format.italic ? " i1" : " i0";
            italicUsed = true;
        }
        // Each name was added with a blank in front, so the first character is dropped.
        body += list.mid(1);
    }

    // Brings the open tags into line with the current state, and must run before anything is added
    // to the visible text. Tags are thus written late, when text really follows, and format words
    // with no text between them leave no empty spans.
    void opened()
    {
        if (!paragraphOpen) {
            paragraphOpen = true;
            // Taken at the first shown character, after the paragraph's opening format words, so
            // the benchmark's paragraphs start with the classes "aj f0 fs22".
            paragraphFormat = state.format;
            body += "<div class=\"";
            if (state.alignment) {
                body += 'a';
                body += state.alignment == 'j' ? 'j' : state.alignment;
                body += ' ';
                alignments.insert(state.alignment);
            }
            classes(state.format, nullptr);
            body += "\">";
        }
        // Compares with the open span if there is one, otherwise with the paragraph. Returning to
        // the paragraph's own format closes the span and opens no other.
        if (spanOpen ? !spanFormat.sameSpan(state.format) : !paragraphFormat.sameSpan(state.format)) {
            // The underline sits inside the span, so it has to close first for the tags to nest;
            // the test at the end opens it again if it still applies.
            closeUnderline();
            if (spanOpen)
                body += "</span>";
            spanOpen = !paragraphFormat.sameSpan(state.format);
            if (spanOpen) {
                spanFormat = state.format;
                body += "<span class='";
                classes(state.format, &paragraphFormat);
                body += "'>";
            }
        }
        if (state.format.underline != underlineOpen) {
            body += state.format.underline ? "<u>" : "</u>";
            underlineOpen = state.format.underline;
        }
    }
    Format spanFormat;

    void closeUnderline()
    {
        if (underlineOpen)
            body += "</u>";
        underlineOpen = false;
    }

    // Closes from the inside out: underline, span, div. With no paragraph open it does nothing, so
    // a par without text since the last one writes nothing. The state is left alone, and the next
    // paragraph inherits its format.
    void closeParagraph()
    {
        if (!paragraphOpen)
            return;
        closeUnderline();
        if (spanOpen)
            body += "</span>";
        spanOpen = false;
        body += "</div>";
        paragraphOpen = false;
    }

    void text(char c)
    {
        if (state.skip == InFonts) {
            if (c == ';') {
                // The semicolon ends a font's name. It is stored in quotes, ready for the
                // font-family rule, under the number last given by f.
                fonts.insert(fontId, '"' + fontName.trimmed() + '"');
                fontName.clear();
            } else {
                fontName += c;
            }
            return;
        }
        if (state.skip == Hidden)
            return;
        opened();
        switch (c) {
        case '&':
            body += "&amp;";
            break;
        case '<':
            body += "&lt;";
            break;
        case '>':
            body += "&gt;";
            break;
        case ' ':
            // HTML folds runs of blanks, so a blank right after another becomes a non-breaking
            // one. In a longer run the two kinds alternate, since the entity ends in a semicolon
            // and not in a blank.
            body += body.endsWith(' ') ? "&nbsp;" : " ";
            break;
        default:
            body += c;
        }
    }

    // Puts the head in front of the finished body. The text bytes were never converted, so the
    // charset has to name the code page read from ansicpg, as in windows-1250. Sorted containers
    // give the rules a fixed order.
    QByteArray document() const
    {
        const QByteArray eol("\r\n");
        QByteArray html;
        html.reserve(body.size() + 1024);
        html += "<!doctype html public \"-//W3C//DTD HTML 4.01 Transitional//EN\">" + eol + "<html>" + eol
                + "<head>" + eol + "<meta http-equiv='Content-Type' content='text/html; charset=windows-"
                + QByteArray::number(codePage) + "'>" + eol
                + "<meta http-equiv='Content-Style-Type' content='text/css'>" + eol + "<title></title>" + eol
                + "<style type='text/css'>" + eol;
        for (int letter : alignments)
            html += QByteArray(letter == 'j' ? ".aj { text-align: justify }" : ".a") + eol;
        for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it)
            html += ".f" + QByteArray::number(it.key()) + " { font-family: " + it.value() + " }" + eol;
        // RTF counts font sizes in half points, so 22 becomes 11pt and 23 would become 11.5pt.
        for (int size : sizes)
            html += ".fs" + QByteArray::number(size) + " { font-size: " + QByteArray::number(size / 2.0) + "pt }" + eol;
        if (boldUsed)
            html += ".b1 { font-weight: bold }" + eol;
        if (italicUsed)
            html += ".i1 { font-style: italic }" + eol;
        html += "</style>" + eol + "</head>" + eol + "<body>";
        html += body;
        html += "</body>" + eol + "</html>";
        return html;
    }
};

// Times work() alone: the clock is read before the result is freed at the end of the round. The
// size reported is that of the last round.
template <class Work>
double rtfBenchMedianMs(Work work, int *outSize)
{
    QList<double> times;
    for (int round = 0; round < rtfBenchRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const QByteArray out = work();
        times << clock.nsecsElapsed() / 1e6;
        *outSize = out.size();
    }
    return benchMedian(times);
}

} // namespace

int main()
{
    QTextStream print(stdout);
    QList<double> perThousand;
    for (int kb : rtfBenchSizesKb) {
        int paragraphs = 0;
        const QByteArray rtf = rtfBenchDocument(kb * 1024, &paragraphs);
        // Like for like: both give the same document.
        const bool same = vq::rtfToHtml(rtf) == RtfBenchPlain().convert(rtf);
        int htmlSize = 0;
        int plainSize = 0;
        const double convert = rtfBenchMedianMs([&]() { return vq::rtfToHtml(rtf); }, &htmlSize);
        const double plain = rtfBenchMedianMs([&]() { return RtfBenchPlain().convert(rtf); }, &plainSize);
        if (htmlSize == 0 || plainSize == 0) {
            print << "a conversion gave nothing\n";
            return 1;
        }
        // Milliseconds for the whole document become milliseconds per 1,000 paragraphs: 3 ms over
        // 600 paragraphs give 5. This makes the three sizes comparable.
        const double program = convert * 1000 / paragraphs;
        const double floor = plain * 1000 / paragraphs;
        perThousand << program;
        print << "RTF of " << paragraphs << " paragraphs (" << rtf.size() << " bytes), median of " << rtfBenchRounds
              << ": rtfToHtml " << QString::number(program, 'f', 2) << " ms per 1,000 paragraphs (" << htmlSize
              << " bytes), one-pass converter " << QString::number(floor, 'f', 2) << " ms (" << plainSize
              << " bytes, " << (same ? "the same" : "NOT the same") << " HTML), ratio "
              << QString::number(program / floor, 'f', 2) << "\n";
        print.flush();
    }
    // Shows whether the time grows in step with the length: 5.0 and 5.5 ms as the extremes print
    // as 10 % above the least, and a value near zero means linear growth.
    const double least = *std::min_element(perThousand.begin(), perThousand.end());
    const double most = *std::max_element(perThousand.begin(), perThousand.end());
    print << "program time per paragraph over the sizes: from " << QString::number(least, 'f', 2) << " to "
          << QString::number(most, 'f', 2) << " ms per 1,000 (" << QString::number((most / least - 1) * 100, 'f', 0)
          << " % above the least)\n";
    return 0;
}
