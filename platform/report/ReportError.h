#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// The one error type of the report engine: a template that cannot be read, a preparation that failed, a
// prepared-report file that cannot be read or written. The message names the file and the place.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace report
