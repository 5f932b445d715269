/*
 * Writes ALSA configuration files into the object's temporary directory and points
 * ALSA_CONFIG_PATH at the last one written; the destructor unsets it again. The free helpers name,
 * count and read the numbered capture files.
 */
#include "alsa_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv_test {

AlsaConfigs::~AlsaConfigs() {
    useSystemConfiguration();
}

void AlsaConfigs::useSystemConfiguration() {
    qunsetenv("ALSA_CONFIG_PATH");
}

bool AlsaConfigs::use(const QString& name, const QByteArray& text) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // A short write counts as failure, so the variable is never pointed at a half-written
    // configuration.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(path));
    return true;
}

bool AlsaConfigs::useCaptureDevice(const QString& name, const QString& capture) {
    QFile templateFile(QStringLiteral(QV_ALSA_CAPTURE_TEMPLATE));
    if (!templateFile.open(QIODevice::ReadOnly))
        return false;
    return use(name, templateFile.readAll().replace("@CAPTURE_FILE@", QFile::encodeName(capture)));
}

bool AlsaConfigs::useMissingCard(const QString& name) {
    return use(name, "</usr/share/alsa/alsa.conf>\n"
                     "pcm.!default { type hw card \"no_such_card\" }\n");
}

QString captureOf(const QString& path, int n) {
    // Four digits, base 10, zero-padded: n = 3 gives path.0003, while n = 0 keeps the path itself.
    return n == 0 ? path : path + QStringLiteral(".%1").arg(n, 4, 10, QLatin1Char('0'));
}

int capturesOf(const QString& path) {
    // Counts every file in the capture's directory whose name begins with the capture's name, so
    // the first capture and its numbered followers each count once.
    const QFileInfo info(path);
    return static_cast<int>(
        info.dir().entryList({info.fileName() + QStringLiteral("*")}, QDir::Files).size());
}

QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace qv_test
