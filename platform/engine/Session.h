#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace engine {

// An engine session: a name, a private folder for the session's own files, a network control folder
// and the passwords that table files are opened with. The password handler is asked when no password
// of the list opens a file; it never prompts, and answering false means the open fails.
class Session {
public:
    using PasswordHandler = std::function<bool(Session&)>;

    explicit Session(QString name = QStringLiteral("Default"));
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    QString privateDir() const { return privateDir_; }
    void setPrivateDir(const QString& dir) { privateDir_ = dir; }
    QString netDir() const { return netDir_; }
    void setNetDir(const QString& dir) { netDir_ = dir; }

    void addPassword(const QString& password);
    void removeAllPasswords() { passwords_.clear(); }
    const QStringList& passwords() const { return passwords_; }

    void setPasswordHandler(PasswordHandler handler) { passwordHandler_ = std::move(handler); }
    // True when the handler asks the engine to try the passwords again.
    bool askPassword();

    void open() { active_ = true; }
    void close() { active_ = false; }
    bool active() const { return active_; }

private:
    QString name_;
    QString privateDir_;
    QString netDir_;
    QStringList passwords_;
    PasswordHandler passwordHandler_;
    bool active_ = false;
};

} // namespace engine
