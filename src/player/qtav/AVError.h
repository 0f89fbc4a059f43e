#ifndef QTAV_AVERROR_H
#define QTAV_AVERROR_H

#include <QMetaType>
#include <QString>

namespace QtAV {

// A playback error: a code and a text to show.
class AVError
{
public:
    enum ErrorCode {
        NoError = 0,
        NetworkError = 1,
        ResourceError = 10,
        VideoCodecNotFound = 13,
        FormatError = 17,
        AccessDenied = 18
    };

    AVError(ErrorCode code = NoError, const QString &detail = QString());

    ErrorCode error() const { return m_code; }
    // The back end's own description, or a general text for the code when it
    // gave none; empty only for NoError.
    QString string() const;

private:
    ErrorCode m_code;
    QString m_detail;
};

} // namespace QtAV

Q_DECLARE_METATYPE(QtAV::AVError)

#endif
