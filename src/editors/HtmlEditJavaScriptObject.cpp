#include "editors/HtmlEditJavaScriptObject.h"

namespace vq {

HtmlEditJavaScriptObject::HtmlEditJavaScriptObject(QObject *parent)
    : QObject(parent)
{
}

HtmlEditJavaScriptObject::~HtmlEditJavaScriptObject() = default;

} // namespace vq

#include "moc_HtmlEditJavaScriptObject.cpp"
