#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Configurations of the real ALSA library for a test, given through ALSA_CONFIG_PATH: the default
// device redefined as the library's "file" plugin over its "null" device, which writes every sound to
// a file and needs no sound card (alsa-capture.conf.in), or as a card that does not exist. The library
// rereads its configuration when the variable names other files, so a test sets it before it makes a
// player.
namespace qv_test {

class AlsaConfigs {
public:
    AlsaConfigs() = default;
    // Leaves the library to the system's own configuration again.
    ~AlsaConfigs();
    AlsaConfigs(const AlsaConfigs&) = delete;
    AlsaConfigs& operator=(const AlsaConfigs&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Every sound started goes to a file of its own: the first to `capture`, later ones to
    // captureOf(capture, n). False if the configuration could not be written.
    bool useCaptureDevice(const QString& name, const QString& capture);
    bool useMissingCard(const QString& name);
    static void useSystemConfiguration();

private:
    bool use(const QString& name, const QByteArray& text);

    QTemporaryDir m_dir;
};

// The capture of the n-th sound (from 0): the path as given, then path.0001, path.0002 and on.
QString captureOf(const QString& path, int n);
int capturesOf(const QString& path);
QByteArray fileContents(const QString& path);

} // namespace qv_test
