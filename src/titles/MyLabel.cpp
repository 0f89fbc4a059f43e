// A clickable label whose text loads nothing.
#include "titles/MyLabel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVariant>

namespace vq {

namespace {

// Parses rich text without reading any file or address it names.
class MyLabelInertDocument : public QTextDocument
{
public:
    // The empty byte array is the answer to every request, and the base class lookup, which could
    // open a local file, is not called.
    QVariant loadResource(int, const QUrl &) override { return QVariant(QByteArray()); }
};

// Works depth first: the frame itself, then its cells if it is a table, then the same for each
// child frame, so nested tables are reached too.
void myLabelClearFrameBackgrounds(QTextFrame *frame)
{
    QTextFrameFormat format = frame->frameFormat();
    if (format.hasProperty(QTextFormat::BackgroundImageUrl)) {
        format.clearProperty(QTextFormat::BackgroundImageUrl);
        frame->setFrameFormat(format);
    }
    // A table is also a frame, but each cell keeps its background in its own character format,
    // which clearing the frame format does not touch.
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextCharFormat cellFormat = cell.format();
                if (cellFormat.hasProperty(QTextFormat::BackgroundImageUrl)) {
                    cellFormat.clearProperty(QTextFormat::BackgroundImageUrl);
                    cell.setFormat(cellFormat);
                }
            }
    }
    for (QTextFrame *child : frame->childFrames())
        myLabelClearFrameBackgrounds(child);
}

} // namespace

MyLabel::MyLabel(QWidget *parent)
    : QLabel(parent)
{
}

// Background pictures can sit in block, character, cell and frame formats, so each kind is
// visited. Fragments are only noted during the walk and edited afterwards, because an edit would
// upset the iterator in use. The result is the document written out again by Qt, not the caller's
// own markup.
QString MyLabel::inertHtml(const QString &html)
{
    MyLabelInertDocument document;
    document.setHtml(html);
    // Pictures go from the end so that earlier positions stay valid.
    QVector<QPair<int, int>> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        if (blockFormat.hasProperty(QTextFormat::BackgroundImageUrl)) {
            blockFormat.clearProperty(QTextFormat::BackgroundImageUrl);
            // A block format change does not move any character, so it can be done during the
            // walk.
            QTextCursor(block).setBlockFormat(blockFormat);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() || format.hasProperty(QTextFormat::BackgroundImageUrl))
                pictures.append(qMakePair(fragment.position(), fragment.length()));
        }
    }
    for (int i = pictures.size() - 1; i >= 0; --i) {
        QTextCursor cursor(&document);
        cursor.setPosition(pictures.at(i).first);
        // Selects the whole fragment: position 5 with length 3 selects from 5 to 8.
        cursor.setPosition(pictures.at(i).first + pictures.at(i).second, QTextCursor::KeepAnchor);
        // With a selection, charFormat reads the character before the cursor position, here the
        // last one of the fragment.
        QTextCharFormat format = cursor.charFormat();
        if (format.isImageFormat()) {
            cursor.removeSelectedText();
        } else {
            format.clearProperty(QTextFormat::BackgroundImageUrl);
            // Setting the complete format drops the property while the rest stays; merging formats
            // could not remove it.
            cursor.setCharFormat(format);
        }
    }
    myLabelClearFrameBackgrounds(document.rootFrame());
    return document.toHtml();
}

void MyLabel::setInertRichText(const QString &html)
{
    // With the format fixed, QLabel does not have to guess whether the string is rich text.
    setTextFormat(Qt::RichText);
    setText(inertHtml(html));
}

void MyLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    emit signalMousePressEvent();
}

} // namespace vq

#include "moc_MyLabel.cpp"
