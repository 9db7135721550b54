#include "configfilestorage.h"

#include "configfile.h"
#include "registerimage.h"

// Qt
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
// std
#include <cerrno>
#include <cstring>

Q_LOGGING_CATEGORY(lcConfig, "kalmo.config", QtInfoMsg)

namespace {
// A full disk leaves Qt with "Unknown error"; the system's own code says more.
QString writeErrorText(const QSaveFile &file, int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("brak miejsca na dysku");
    case EFBIG:
        return QStringLiteral("plik większy, niż system pozwala zapisać");
    case EROFS:
        return QStringLiteral("dysk tylko do odczytu");
    case 0:
        return file.errorString();
    default:
        return QString::fromLocal8Bit(std::strerror(systemError));
    }
}
} // namespace

QString ConfigFileStorage::saveImageFile(const RegisterImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A full disk shows first as a short write, which QSaveFile does not count as
    // an error: write the rest until the system names the failure.
    const QByteArray text = ConfigFile::writeImage(image);
    for (qint64 done = 0; done < text.size();) {
        errno = 0;
        const qint64 written = file.write(text.constData() + done, text.size() - done);
        if (written <= 0 || !file.flush()) {
            const QString error = writeErrorText(file, errno);
            file.cancelWriting(); // the temporary file goes, the old file stays whole
            return error;
        }
        done += written;
    }
    if (!file.commit())
        return file.errorString();
    qCDebug(lcConfig) << "saved" << path;
    return {};
}

bool ConfigFileStorage::loadImageFile(RegisterImage &image, const QString &path, QString *error, bool *notText)
{
    if (notText)
        *notText = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        qCWarning(lcConfig) << "cannot open" << path << file.errorString();
        return false;
    }
    bool binary = false;
    if (!ConfigFile::readImage(image, file, &binary)) {
        if (notText)
            *notText = binary;
        if (error)
            *error = binary ? QStringLiteral("plik nie jest plikiem tekstowym") : file.errorString();
        qCWarning(lcConfig) << "read error in" << path << file.errorString();
        return false;
    }
    return true;
}
