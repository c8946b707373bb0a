#pragma once

#include <QString>

namespace os {

// Keeps a second copy of the program from running: an exclusive lock on a file in runtimeDir(), held as long
// as the object lives and given back by the system when the process ends, however it ends.
class SingleInstanceGuard {
public:
    SingleInstanceGuard();
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when this object holds the lock (now or already); false while another instance holds it.
    bool tryAcquire();
    bool isHeld() const;
    QString lockFilePath() const;

private:
    QString path_;
    int fd_ = -1;
};

} // namespace os
