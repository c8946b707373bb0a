#include "platform/engine/EngineError.h"

namespace engine {

EngineError::EngineError(ErrorCategory category, const QString& message, const QString& sql)
    : std::runtime_error(message.toStdString()), category_(category), message_(message), sql_(sql) {}

} // namespace engine
