#include "platform/net/HttpDownload.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSaveFile>

#include <curl/curl.h>

#include <algorithm>
#include <optional>

namespace net {

namespace {

// Far above the header of any file server: past it an answer is given up at once, whether its lines end
// or not. curl keeps no more of one line.
constexpr qint64 MaxHeaderBytes = CURL_MAX_HTTP_HEADER;
constexpr long MaxRedirects = 10;
// The longest the wait for the network goes without handling the window's events.
constexpr std::chrono::milliseconds EventInterval{20};

bool webAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

enum class Stop { None, Size, File, Header, Lengths };

struct Transfer {
    QSaveFile& file;
    qint64 maxBytes;
    qint64 headerBytes = 0;
    std::optional<QByteArray> length; // declared by the answer being read
    Stop stop = Stop::None;
};

// Called with each whole header line of each answer, those of redirects included.
size_t takeHeader(char* data, size_t size, size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    transfer.headerBytes += qint64(bytes);
    if (transfer.headerBytes > MaxHeaderBytes) {
        transfer.stop = Stop::Header;
        return 0;
    }
    const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
    if (line.startsWith("HTTP/")) {
        transfer.length.reset();
        return bytes;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) != 0)
        return bytes;
    // Two lengths that differ leave no telling where the body ends.
    for (const QByteArray& value : line.mid(colon + 1).split(',')) {
        if (transfer.length && *transfer.length != value.trimmed()) {
            transfer.stop = Stop::Lengths;
            return 0;
        }
        transfer.length = value.trimmed();
    }
    return bytes;
}

size_t takeBody(char* data, size_t size, size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const qint64 bytes = qint64(size * count);
    if (transfer.file.pos() + bytes > transfer.maxBytes) {
        transfer.stop = Stop::Size;
        return 0;
    }
    if (transfer.file.write(data, bytes) != bytes) {
        transfer.stop = Stop::File;
        return 0;
    }
    return size_t(bytes);
}

// One transfer in a multi handle of its own, so that the wait can handle the window's events; taken
// apart, it leaves no connection open.
class Session {
public:
    Session() : multi_(curl_multi_init()), easy_(curl_easy_init()) {}
    ~Session() {
        if (added_)
            curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool valid() const { return multi_ && easy_; }
    CURL* easy() const { return easy_; }

    // Runs the transfer to its end or to the deadline; nullopt when the time ran out.
    std::optional<CURLcode> run(const QDeadlineTimer& deadline) {
        added_ = curl_multi_add_handle(multi_, easy_) == CURLM_OK;
        if (!added_)
            return CURLE_FAILED_INIT;
        for (;;) {
            int running = 0;
            if (curl_multi_perform(multi_, &running) != CURLM_OK)
                return CURLE_FAILED_INIT;
            if (running == 0)
                break;
            if (deadline.hasExpired())
                return std::nullopt;
            const auto wait =
                std::min(deadline.remainingTimeAsDuration(), std::chrono::nanoseconds(EventInterval));
            curl_multi_poll(multi_, nullptr, 0,
                            int(std::chrono::ceil<std::chrono::milliseconds>(wait).count()), nullptr);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_, &left))
            if (message->msg == CURLMSG_DONE)
                return message->data.result;
        return CURLE_FAILED_INIT;
    }

private:
    CURLM* multi_;
    CURL* easy_;
    bool added_ = false;
};

// How curl tells a header line longer than it keeps.
bool headerLineTooLong(CURLcode code) {
#if LIBCURL_VERSION_NUM >= 0x080600
    if (code == CURLE_TOO_LARGE)
        return true;
#endif
    return code == CURLE_OUT_OF_MEMORY;
}

bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

} // namespace

QUrl fileUrl(const QString& baseAddress, const QString& fileName) {
    QUrl url(baseAddress.trimmed(), QUrl::StrictMode);
    if (!webAddress(url))
        return {};
    url.setQuery(QString());
    url.setFragment(QString());
    url.setPath(url.path() + fileName, QUrl::DecodedMode);
    return url;
}

DownloadResult download(const QUrl& url, const QString& targetPath, std::chrono::milliseconds timeout,
                        qint64 maxBytes) {
    const QDeadlineTimer deadline(timeout);
    const QString address = url.toString(QUrl::RemoveUserInfo);
    if (!webAddress(url))
        return {DownloadStatus::TransferFailed,
                QStringLiteral("to nie jest adres http ani https: ") + address};
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly))
        return {DownloadStatus::FileFailed, file.errorString()};
    // What curl writes into lives until the session is taken apart.
    Transfer transfer{file, maxBytes, 0, std::nullopt, Stop::None};
    char error[CURL_ERROR_SIZE] = {};
    if (!curlReady())
        return {DownloadStatus::TransferFailed, QStringLiteral("nie udało się uruchomić klienta HTTP")};
    Session session;
    if (!session.valid())
        return {DownloadStatus::TransferFailed, QStringLiteral("nie udało się uruchomić klienta HTTP")};

    CURL* easy = session.easy();
    const QByteArray encoded = url.toEncoded();
    curl_easy_setopt(easy, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The program has no proxy setting, so one named in the environment is not used either.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // Redirects are followed, but never from https to plain http.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     url.scheme().toLower() == QLatin1String("https") ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Drovana");
    // An error status is told by its number; its body is not kept.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // The time limit holds for the whole call, the header included: a steady flow of data does not
    // prolong it.
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::max<qint64>(1, remaining.count())));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, takeHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, takeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    const std::optional<CURLcode> code = session.run(deadline);

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    DownloadResult result{DownloadStatus::Done, {}};
    if (!code || *code == CURLE_OPERATION_TIMEDOUT)
        result = {
            DownloadStatus::TransferFailed,
            QStringLiteral("brak pełnej odpowiedzi w ciągu %1 ms od %2").arg(timeout.count()).arg(address)};
    else if (transfer.stop == Stop::Size || *code == CURLE_FILESIZE_EXCEEDED)
        result = {DownloadStatus::TransferFailed,
                  QStringLiteral("odpowiedź od %1 jest dłuższa niż %2 bajtów").arg(address).arg(maxBytes)};
    else if (transfer.stop == Stop::File)
        result = {DownloadStatus::FileFailed, file.errorString()};
    else if (transfer.stop == Stop::Header || headerLineTooLong(*code))
        result = {
            DownloadStatus::TransferFailed,
            QStringLiteral("nagłówek od %1 jest dłuższy niż %2 bajtów").arg(address).arg(MaxHeaderBytes)};
    else if (transfer.stop == Stop::Lengths)
        result = {DownloadStatus::TransferFailed,
                  QStringLiteral("odpowiedź od %1 podaje dwie różne długości").arg(address)};
    else if (*code == CURLE_HTTP_RETURNED_ERROR || (*code == CURLE_OK && (status < 200 || status > 299)))
        result = {DownloadStatus::TransferFailed, QStringLiteral("kod odpowiedzi HTTP %1").arg(status)};
    else if (*code != CURLE_OK)
        result = {DownloadStatus::TransferFailed,
                  QString::fromUtf8(*error ? error : curl_easy_strerror(*code)) + QStringLiteral(": ") +
                      address};
    else if (!file.commit())
        result = {DownloadStatus::FileFailed, file.errorString()};
    if (!result.ok())
        file.cancelWriting();
    return result;
}

} // namespace net
