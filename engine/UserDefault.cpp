/*
 * Keeps the program's settings in Qt's user-scope settings store and provides a writable data
 * folder.
 */
#include "engine/UserDefault.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace cocos2d {

namespace {

// A new QSettings is built on each call, always with the same scope and names.
QSettings settings() {
    return QSettings(QSettings::UserScope, QStringLiteral("quilmere"), QStringLiteral("quilmere"));
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    // When the key is missing, the default value is returned.
    return settings().value(QString::fromUtf8(key), defaultValue).toBool();
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    settings().setValue(QString::fromUtf8(key), value);
}

std::string UserDefault::getWritablePath() const {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The folder is created on each call if it does not exist yet.
    QDir().mkpath(folder);
    return (folder + QLatin1Char('/')).toStdString();
}

}  // namespace cocos2d
