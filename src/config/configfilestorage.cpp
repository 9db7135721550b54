#include "configfilestorage.h"

#include "configfile.h"
#include "registerimage.h"

// Qt
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcConfig, "kalmo.config", QtInfoMsg)

QString ConfigFileStorage::saveImageFile(const RegisterImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A full disk shows first as a short write, which QSaveFile does not count as
    // an error: write the rest until the system names the failure.
    const QByteArray text = ConfigFile::writeImage(image);
    for (qint64 done = 0; done < text.size();) {
        const qint64 written = file.write(text.constData() + done, text.size() - done);
        if (written <= 0 || !file.flush()) {
            const QString error = file.errorString();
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
