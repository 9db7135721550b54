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
    file.write(ConfigFile::writeImage(image));
    // commit() also reports a write that failed earlier (a full disk, a size limit);
    // the temporary file is then removed and the old file stays as it was.
    if (!file.commit())
        return file.errorString();
    qCInfo(lcConfig) << "saved" << path;
    return {};
}

bool ConfigFileStorage::loadImageFile(RegisterImage &image, const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        qCWarning(lcConfig) << "cannot open" << path << file.errorString();
        return false;
    }
    if (!ConfigFile::readImage(image, file)) {
        if (error)
            *error = file.errorString();
        qCWarning(lcConfig) << "read error in" << path << file.errorString();
        return false;
    }
    return true;
}
