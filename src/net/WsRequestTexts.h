#ifndef VQ_WSREQUESTTEXTS_H
#define VQ_WSREQUESTTEXTS_H

#include <QByteArray>
#include <QString>

#include <deque>
#include <string>

namespace vq {

// The values a request record points at: UTF-8 copies of texts and integers
// that live as long as this object, i.e. until the end of the call.
class WsRequestTexts
{
public:
    std::string *text(const QString &value)
    {
        texts.push_back(value.toStdString());
        return &texts.back();
    }
    std::string *bytes(const QByteArray &value)
    {
        texts.push_back(value.toStdString());
        return &texts.back();
    }
    int *number(int value)
    {
        numbers.push_back(value);
        return &numbers.back();
    }

private:
    std::deque<std::string> texts;
    std::deque<int> numbers;
};

} // namespace vq

#endif
