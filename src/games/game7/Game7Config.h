#ifndef VQ_GAME7CONFIG_H
#define VQ_GAME7CONFIG_H

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class QXmlStreamReader;

namespace vq {

// One level of game 7: its picture and sound, and the answer and additional
// cards as the author types them ("ko, čič, ka"; "#" makes a card static,
// "<img path>" a picture card).
struct Game7ConfigLevel
{
    QString image;
    QString sound;
    bool fillBackground = false;
    QString answer;
    QString additional;
};

// A card of a card text.
struct Game7Card
{
    QString source;
    bool picture = false;
    bool isStatic = false;
};

// The whole of "game7_config.xml": what the configurator edits and the
// runtime plays. write() makes the file, read() takes it back.
class Game7Config
{
public:
    Game7Config();

    bool shuffleCards = false;
    bool shuffleLevels = false;
    bool keepFirstLevel = false;
    int textHeight = 80;  // percent of the card
    int imageHeight = 25; // percent
    QString bulkImage;
    QString finalImage;
    bool directionRight = false;
    bool verticalLayout = false;
    QString fontFamily;
    bool showHeader = false;
    // The header block as the header dialog's toXml gives it.
    QString headerXml;
    QString nextButton;
    int nextWidth = 0;
    int nextHeight = 0;
    QList<Game7ConfigLevel> levels;
    // The version the file was read with (0 when absent); written is 4.
    int version = 4;

    // The card text split into its pieces, in order, simplified.
    static QStringList splitCardText(const QString &text);
    static Game7Card cardFromPiece(const QString &piece);
    static QList<Game7Card> cards(const QString &text);

    // The file's text. folder: the exercise folder, into whose title the
    // built-in next button is brought when none is set.
    QString toXml(const QDir &folder) const;
    // Writes the whole file at once (a failed write leaves the old file);
    // false with the error text on failure, nothing shown.
    bool write(const QString &path, QString *error) const;
    // The box of a failed write, over parent.
    static void showWriteFailure(QWidget *parent, const QString &path, const QString &error);

    // Discards the levels and reads the file; false when it does not open or
    // nests deeper than a reader may walk (nothing shown). The header block
    // goes to header, which must leave the reader on its end tag; without one
    // the block is skipped.
    using HeaderReader = std::function<void(QXmlStreamReader &)>;
    bool read(const QString &path, const HeaderReader &header = HeaderReader());
    bool readText(const QByteArray &text, const HeaderReader &header = HeaderReader());
    // "Konfiguraci se nepodařilo načíst." with no parent window.
    static void showReadFailure();

private:
    void readStep(QXmlStreamReader &reader, const QString &enclosing, const HeaderReader &header);
    void readGameAttributes(QXmlStreamReader &reader);
    void readItem(QXmlStreamReader &reader);
};

} // namespace vq

#endif
