/*
 * Both constructors hand the message to std::runtime_error as UTF-8, so what() and message() carry
 * the same text; the category is either given outright or derived from the file's state by
 * detail::categoryOf().
 */
#include "platform/engine/EngineError.h"

#include "platform/engine/Sqlite.h"
#include "platform/engine/TableFile.h"

namespace engine {

EngineError::EngineError(ErrorCategory category, const QString& message, const QString& sql)
    : std::runtime_error(message.toStdString()), category_(category), message_(message), sql_(sql),
      fileState_(FileState::Opens) {}

EngineError::EngineError(FileState state, const QString& path, const QString& message, const QString& sql)
    : std::runtime_error(message.toStdString()), category_(detail::categoryOf(state)), message_(message),
      sql_(sql), filePath_(path), fileState_(state) {}

} // namespace engine
