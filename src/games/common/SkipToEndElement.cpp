/*
 * Reads an XML stream forward to the end tag of a given name and tells the user when the document
 * ends before that tag turns up.
 */
#include "games/common/SkipToEndElement.h"

#include "app/Prompts.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QXmlStreamReader>

namespace vq {

void skipToEndElement(QXmlStreamReader &reader, const QString &name, const char *context)
{
    for (;;) {
        reader.readNext();
        // atEnd is also where the reader stops on a broken document.
        if (reader.atEnd())
            break;
        if (reader.tokenType() == QXmlStreamReader::EndElement && reader.name() == name)
            return;
    }
    // A null context falls back to "vq::GameItem", because translate looks its texts up by context
    // name.
    const char *ctx = context ? context : "vq::GameItem";
    prompts::information(nullptr, QCoreApplication::translate(ctx, "Chyba"),
                         QCoreApplication::translate(ctx, "Nenalezen ukončovací tag /") + name
                             + QLatin1Char('.'),
                         QMessageBox::Ok);
}

} // namespace vq
