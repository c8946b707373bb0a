/*
 * Keeps the passwords in the order they were added, without repeats; askPassword answers false
 * when no handler is set.
 */
#include "platform/engine/Session.h"

namespace engine {

Session::Session(QString name) : name_(std::move(name)) {}

Session::~Session() = default;

void Session::addPassword(const QString& password) {
    if (!passwords_.contains(password))
        passwords_.append(password);
}

bool Session::askPassword() {
    return passwordHandler_ ? passwordHandler_(*this) : false;
}

} // namespace engine
