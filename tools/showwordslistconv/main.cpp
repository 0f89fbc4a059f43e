// showwordslistconv EXPORT FOLDER: converts a tab-separated corpus export
// into the source of the word list's corpus table (FOLDER/showwordslistsrc.cpp)
// with its log (FOLDER/showwordslistsrc.log). Exits with the converter's code.
#include "extras/wordlist/ShowWordsListSrc.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: showwordslistconv EXPORT FOLDER\n");
        return 64;
    }
    const int code = vq::ShowWordsListSrc::convert(args.at(1), QDir(args.at(2)));
    if (code != 0)
        std::fprintf(stderr, "showwordslistconv: code %d, see %s\n", code,
                     qPrintable(QDir(args.at(2)).filePath(QStringLiteral("showwordslistsrc.log"))));
    return code;
}
