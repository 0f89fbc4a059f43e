#ifndef VQ_TITLEPREFERENCE_H
#define VQ_TITLEPREFERENCE_H

#include <QString>

namespace vq {

// One cached row of table preferences of the open title.
class TitlePreference
{
public:
    TitlePreference() = default;
    TitlePreference(const QString &val_, const QString &createdBy_)
        : val(val_), createdBy(createdBy_) {}

    QString val;
    QString createdBy;   // empty: a preference without owner
};

} // namespace vq

#endif
