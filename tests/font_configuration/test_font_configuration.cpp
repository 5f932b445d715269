#include "toolkit/qt/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using toolkit::qt::loadFontConfiguration;

namespace {

// The system's configuration as fontconfig finds it, but with a cache folder of the test's own: the
// machine's own cache is neither read nor written. The system's conf.d brings in the user's files.
QByteArray systemConfiguration(const QString& cacheFolder) {
    return "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>/usr/share/fonts</dir>\n  <cachedir>" +
           cacheFolder.toUtf8() +
           "</cachedir>\n  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
}

// A user's own rule, one that changes how every face is drawn.
const QByteArray UserRule = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="font"><edit name="antialias" mode="assign"><bool>false</bool></edit></match>
</fontconfig>
)";

QStringList strings(FcStrList* list) {
    QStringList result;
    if (list == nullptr)
        return result;
    while (const FcChar8* string = FcStrListNext(list))
        result << QString::fromUtf8(reinterpret_cast<const char*>(string));
    FcStrListDone(list);
    return result;
}

QStringList loadedFiles(FcConfig* configuration) {
    return strings(FcConfigGetConfigFiles(configuration));
}
QStringList fontFolders(FcConfig* configuration) {
    return strings(FcConfigGetFontDirs(configuration));
}
QStringList cacheFolders(FcConfig* configuration) {
    return strings(FcConfigGetCacheDirs(configuration));
}

int fontCount(FcConfig* configuration) {
    const FcFontSet* fonts = FcConfigGetFonts(configuration, FcSetSystem);
    return fonts == nullptr ? 0 : fonts->nfont;
}

// The files fontconfig lists as part of the configuration although none of their rules is in force:
// the templates it scans for configuration tools.
QStringList listedButNotInForce(FcConfig* configuration) {
    QStringList result;
    FcConfigFileInfoIter file;
    FcConfigFileInfoIterInit(configuration, &file);
    FcChar8* name = nullptr;
    FcChar8* description = nullptr;
    FcBool enabled = FcFalse;
    while (FcConfigFileInfoIterGet(configuration, &file, &name, &description, &enabled)) {
        if (!enabled)
            result << QString::fromUtf8(reinterpret_cast<const char*>(name));
        FcStrFree(name);
        FcStrFree(description);
        if (!FcConfigFileInfoIterNext(configuration, &file))
            break;
    }
    return result;
}

// Whether text of the program's default face is drawn smoothed under the configuration.
bool drawsSmoothed(FcConfig* configuration) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei:pixelsize=12"));
    FcConfigSubstitute(configuration, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(configuration, pattern, &result);
    FcBool smoothed = FcTrue;
    if (match != nullptr)
        FcPatternGetBool(match, FC_ANTIALIAS, 0, &smoothed);
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return smoothed == FcTrue;
}

} // namespace

// Each case is a user's session: a home folder, the variables fontconfig reads, and the user's own
// configuration file in one of the places fontconfig looks for it.
class FontConfigurationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void everyFileFontconfigAppliesApplies_data();
    void everyFileFontconfigAppliesApplies();
    void aConfigurationThatFailsIsLeftToFontconfig_data();
    void aConfigurationThatFailsIsLeftToFontconfig();

private:
    QString path(const QString& relative) const { return m_folder.filePath(relative); }

    QTemporaryDir m_folder;
    QDir m_home;
};

namespace {

void write(const QString& file, const QByteArray& content) {
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(content), content.size());
}

} // namespace

void FontConfigurationTest::initTestCase() {
    QVERIFY(m_folder.isValid());
    write(path("system/fonts.conf"), systemConfiguration(path("cache")));
}

void FontConfigurationTest::cleanupTestCase() {
    FcFini();
}

// Every case starts from a home of its own and none of fontconfig's variables set but the cache's.
void FontConfigurationTest::init() {
    static int session = 0;
    m_home.setPath(path(QString("home%1").arg(++session)));
    QVERIFY(m_home.mkpath("."));
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CACHE_HOME", path("xdg-cache").toUtf8());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "FONTCONFIG_FILE", "FONTCONFIG_PATH"})
        qunsetenv(name);
}

void FontConfigurationTest::everyFileFontconfigAppliesApplies_data() {
    QTest::addColumn<QString>("userFile");   // below the home folder
    QTest::addColumn<QString>("configHome"); // XDG_CONFIG_HOME below the home folder, empty: unset
    QTest::addColumn<bool>("mainFileNamed"); // the system's file named in FONTCONFIG_FILE, else found
                                             // through FONTCONFIG_PATH

    QTest::newRow("the user's fonts.conf") << "settings/fontconfig/fonts.conf"
                                           << "settings" << false;
    QTest::newRow("a file in the user's conf.d") << "settings/fontconfig/conf.d/60-mine.conf"
                                                 << "settings" << false;
    QTest::newRow("the user's fonts.conf in ~/.config") << ".config/fontconfig/fonts.conf"
                                                        << "" << false;
    QTest::newRow("the old ~/.fonts.conf") << ".fonts.conf"
                                           << "" << false;
    QTest::newRow("a main file named in FONTCONFIG_FILE") << "settings/fontconfig/fonts.conf"
                                                          << "settings" << true;
}

// The configuration is the one fontconfig's own start-up loads: the same files in the same order, the
// same font and cache folders and fonts, the user's rule in force; only the templates are not scanned.
void FontConfigurationTest::everyFileFontconfigAppliesApplies() {
    QFETCH(QString, userFile);
    QFETCH(QString, configHome);
    QFETCH(bool, mainFileNamed);
    write(m_home.filePath(userFile), UserRule);
    if (!configHome.isEmpty())
        qputenv("XDG_CONFIG_HOME", m_home.filePath(configHome).toUtf8());
    if (mainFileNamed)
        qputenv("FONTCONFIG_FILE", path("system/fonts.conf").toUtf8());
    else
        qputenv("FONTCONFIG_PATH", path("system").toUtf8());

    QVERIFY(loadFontConfiguration());
    FcConfig* ours = FcConfigGetCurrent();
    FcConfig* fontconfigs = FcInitLoadConfigAndFonts();
    QVERIFY(fontconfigs != nullptr);

    QVERIFY2(loadedFiles(ours).contains(m_home.filePath(userFile)), qPrintable(loadedFiles(ours).join('\n')));
    QCOMPARE(loadedFiles(ours), loadedFiles(fontconfigs));
    QCOMPARE(fontFolders(ours), fontFolders(fontconfigs));
    QCOMPARE(cacheFolders(ours), QStringList{path("cache")});
    QVERIFY(fontCount(ours) > 0);
    QCOMPARE(fontCount(ours), fontCount(fontconfigs));
    QVERIFY(!drawsSmoothed(ours));
    QCOMPARE(listedButNotInForce(ours), QStringList());
    FcConfigDestroy(fontconfigs);
}

void FontConfigurationTest::aConfigurationThatFailsIsLeftToFontconfig_data() {
    QTest::addColumn<QByteArray>("mainFile"); // empty: no such file

    QTest::newRow("a broken main file") << QByteArray("<fontconfig><dir>/usr/share/fonts</dir>");
    QTest::newRow("no main file") << QByteArray();
    // fontconfig's own start-up adds its default cache folders to such a configuration, and warns.
    QTest::newRow("a main file without a cache folder")
        << QByteArray("<fontconfig><dir>/usr/share/fonts</dir></fontconfig>");
}

// Nothing half-loaded is made current: the configuration in force stays until fontconfig loads its
// own default, or its fallback, at the first request.
void FontConfigurationTest::aConfigurationThatFailsIsLeftToFontconfig() {
    QFETCH(QByteArray, mainFile);
    qputenv("FONTCONFIG_PATH", path("system").toUtf8());
    QVERIFY(loadFontConfiguration());
    FcConfig* before = FcConfigGetCurrent();

    const QString name = QString("failing/%1.conf").arg(QTest::currentDataTag());
    if (!mainFile.isEmpty())
        write(path(name), mainFile);
    qputenv("FONTCONFIG_FILE", path(name).toUtf8());
    QVERIFY(!loadFontConfiguration());
    QCOMPARE(FcConfigGetCurrent(), before);
}

QTEST_APPLESS_MAIN(FontConfigurationTest)
#include "test_font_configuration.moc"
