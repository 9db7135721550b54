/*
 * Builds and sends one MIME mail with libcurl's SMTP support: a UTF-8 quoted-printable text part
 * followed by one base64 part per attachment, under its own Date, From, To, Subject and Message-ID
 * headers. send sets every option on a new easy handle, runs the transfer in the calling thread,
 * and turns a curl error code into a Polish message followed by curl's own text. An optional
 * atomic flag, polled by the progress callback, lets another thread stop the transfer. initialise
 * runs curl's global setup once, however many threads call it.
 */
#include "smtpmail.h"

#include "diagnostics/supportreport.h"

// Qt
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUuid>
// std
#include <memory>
#include <mutex>
// curl
#include <curl/curl.h>

Q_LOGGING_CATEGORY(lcSmtp, "kalmo.smtp", QtInfoMsg)

namespace {

// UTF-8 bytes of the text after singleLine, for values curl takes as C strings.
QByteArray oneLine(const QString &text)
{
    return singleLine(text).toUtf8();
}

int progress(void *clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // clientp is the abort flag passed as XFERINFODATA; a non-zero return makes curl stop with
    // CURLE_ABORTED_BY_CALLBACK, and a null flag never aborts.
    const auto *abort = static_cast<const std::atomic_bool *>(clientp);
    return abort && abort->load() ? 1 : 0;
}

int debugTrace(CURL *, curl_infotype type, char *data, size_t size, void *)
{
    // Only protocol text and headers are logged; data blocks, including attachment bytes, are
    // skipped.
    if (type == CURLINFO_HEADER_IN || type == CURLINFO_HEADER_OUT || type == CURLINFO_TEXT)
        qCDebug(lcSmtp).noquote() << QString::fromUtf8(data, qsizetype(size)).trimmed();
    return 0;
}

// The attachments are files the program wrote in code page 1250.
const char *attachmentType(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"html" || suffix == u"htm")
        return "text/html; charset=windows-1250";
    if (suffix == u"txt")
        return "text/plain; charset=windows-1250";
    return "application/octet-stream";
}

struct CurlDeleter
{
    // One deleter for three curl types, so each unique_ptr frees its object with the matching curl
    // call on every return path.
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime *mime) const { curl_mime_free(mime); }
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// What went wrong, in the installer's words; the library's own text follows it.
QString failureText(CURLcode result, const SmtpSettings &settings)
{
    const QString server = QStringLiteral("%1:%2").arg(settings.host).arg(settings.port);
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Nie znaleziono serwera poczty %1.").arg(settings.host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Serwer poczty %1 nie przyjmuje połączeń.").arg(server);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Serwer poczty %1 odrzucił nazwę użytkownika lub hasło.").arg(server);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Serwer poczty %1 nie odpowiada.").arg(server);
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Wysyłanie przerwano.");
    default:
        return QStringLiteral("Serwer poczty %1 nie przyjął wiadomości.").arg(server);
    }
}

} // namespace

namespace SmtpMail {

void initialise()
{
    static std::once_flag once;
    // call_once runs curl_global_init exactly once, even when several threads call initialise at
    // the same time.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString encodedHeaderText(const QString &text)
{
    const QString line = singleLine(text);
    bool ascii = true;
    for (QChar c : line)
        ascii = ascii && c.unicode() < 0x80;
    // Pure ASCII text goes out unchanged.
    if (ascii)
        return line;
    // Encoded words of at most 45 bytes of UTF-8 each, never splitting a character,
    // folded onto continuation lines.
    QStringList words;
    QByteArray chunk;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A surrogate pair is taken whole, so a character outside the BMP is never split between
        // two words.
        qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QByteArray bytes = line.mid(i, length).toUtf8();
        i += length - 1;
        // A chunk is closed before it would pass 45 bytes: 45 bytes make 60 base64 characters, and
        // with the =?UTF-8?B? and ?= wrapper that is 72, within the 75 that RFC 2047 allows per
        // word.
        if (chunk.size() + bytes.size() > 45) {
            words.append(QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(chunk.toBase64()) + QStringLiteral("?="));
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words.append(QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(chunk.toBase64()) + QStringLiteral("?="));
    // CR LF followed by a space folds each further word onto a continuation line of the header.
    return words.join(QStringLiteral("\r\n "));
}

SmtpResult send(const SmtpSettings &settings, const MailMessage &message, const SmtpLimits &limits,
                const std::atomic_bool *abort)
{
    initialise();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return {false, QStringLiteral("curl_easy_init")};
    CURL *handle = curl.get();
    // curl fills this with a detailed message on failure; zeroed so that an empty first byte means
    // curl wrote nothing.
    char errorText[CURL_ERROR_SIZE] = {};

    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(singleLine(settings.host)).arg(settings.port).toUtf8();
    const QByteArray user = oneLine(settings.user);
    const QByteArray password = settings.password.toUtf8();
    // The angle-bracketed addresses serve both as the SMTP envelope values and as header text.
    const QByteArray from = '<' + oneLine(message.from) + '>';
    const QByteArray to = '<' + oneLine(message.to) + '>';

    std::unique_ptr<curl_slist, CurlDeleter> recipients(curl_slist_append(nullptr, to.constData()));
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    const QByteArray headerLines[] = {
        "Date: " + message.date.toString(Qt::RFC2822Date).toLatin1(),
        "From: " + from,
        "To: " + to,
        "Subject: " + encodedHeaderText(message.subject).toUtf8(),
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@kalmo-konfigurator>",
    };
    // release hands the list to curl_slist_append, and reset takes back the head it returns.
    for (const QByteArray &line : headerLines)
        headers.reset(curl_slist_append(headers.release(), line.constData()));

    std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(handle));
    curl_mimepart *text = curl_mime_addpart(mime.get());
    const QByteArray body = message.body.toUtf8();
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const QString &path : message.attachments) {
        curl_mimepart *part = curl_mime_addpart(mime.get());
        const QByteArray file = QFile::encodeName(path);
        // A file curl cannot use fails the whole send before any connection; the unique_ptrs free
        // what was built.
        if (curl_mime_filedata(part, file.constData()) != CURLE_OK)
            return {false, QStringLiteral("%1: nie można odczytać pliku").arg(path)};
        curl_mime_filename(part, QFileInfo(path).fileName().toUtf8().constData());
        curl_mime_type(part, attachmentType(path));
        curl_mime_encoder(part, "base64");
    }

    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // STARTTLS whenever the server offers it; a server without it still gets the mail.
    curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    // Only LOGIN authentication is offered to the server.
    curl_easy_setopt(handle, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    // With a MIME post these become the message's top-level headers.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long(limits.connectSeconds));
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(limits.answerSeconds));
    // A transfer that moves nothing for as long fails too, whatever phase it is in.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(limits.answerSeconds));
    // Progress reporting has to be on for the abort callback to be called at all.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
    // The const_cast is only for curl's void pointer; progress reads the flag through a const
    // pointer.
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic_bool *>(abort));
    if (lcSmtp().isDebugEnabled()) {
        curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, debugTrace);
    }

    // Blocks until the server accepts the message, or an error, a timeout or the abort flag ends
    // the transfer.
    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        // curl's detailed buffer text is preferred, with the generic text for the code as the
        // fallback.
        const QString reason = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result));
        qCWarning(lcSmtp).noquote() << "mail to" << message.to << "via" << settings.host << "failed:" << reason;
        return {false, failureText(result, settings) + QStringLiteral(" (") + reason + u')'};
    }
    qCInfo(lcSmtp).noquote() << "mail to" << message.to << "sent via" << settings.host;
    return {true, {}};
}

} // namespace SmtpMail
