/*
 * Checks ui::Registry, which keeps its keys in Registro.ini inside the program folder named by the
 * ui::programFolderVariable environment variable. The fixture points that variable at a temporary
 * folder and clears it afterwards, so each test starts with no file. Writes are checked as the
 * exact file bytes, and reads as typed QVariant values, including values typed in by hand through
 * ui::IniFile.
 */
#include "platform/ui/IniFile.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv(ui::programFolderVariable, dir.path().toLocal8Bit());
    }
    void TearDown() override { qunsetenv(ui::programFolderVariable); }
    QTemporaryDir dir;
};

// Key paths start with a backslash. In the file they appear as a section named after the root
// followed by this path.
const QString clave = QStringLiteral("\\Software\\Tarvisio\\Velquor SQL");

TEST_F(RegistryTest, ProgramFolderComesFromTheVariable) {
    EXPECT_EQ(ui::programFolder(), dir.path() + "/");
    // Backslashes in the relative name become '/', and the name is joined to the folder, which
    // already ends in '/'.
    EXPECT_EQ(ui::programFile(QStringLiteral("Ayuda\\Ayuda Lumbresca\\default.htm")),
              dir.path() + "/Ayuda/Ayuda Lumbresca/default.htm");
    EXPECT_EQ(ui::Registry::fileName(), dir.path() + "/Registro.ini");
}

TEST_F(RegistryTest, ValuesKeepTheirTypes) {
    ui::Registry registry;
    EXPECT_FALSE(registry.keyExists(clave));
    EXPECT_TRUE(registry.value(clave, "Navegador").isNull());
    ASSERT_TRUE(registry.writeInteger(clave, "Navegador", 1));
    ASSERT_TRUE(registry.writeString(clave, "Navegador1", QStringLiteral("firefox")));
    ASSERT_TRUE(registry.writeString(clave, "Texto", QStringLiteral("dword:5")));

    EXPECT_TRUE(registry.keyExists(QStringLiteral("software\\tarvisio\\VELQUOR SQL")));
    const QVariant navegador = registry.value(clave, "navegador");
    EXPECT_EQ(navegador.typeId(), QMetaType::Int);
    EXPECT_EQ(navegador.toInt(), 1);
    EXPECT_EQ(registry.value(clave, "Navegador1"), QVariant(QStringLiteral("firefox")));
    EXPECT_EQ(registry.value(clave, "Texto"), QVariant(QStringLiteral("dword:5")));
    // The CurrentUser root is a separate section, so a value written under the default root is not
    // found there.
    EXPECT_TRUE(ui::Registry(ui::Registry::Root::CurrentUser).value(clave, "Navegador").isNull());

    QFile f(ui::Registry::fileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Integers are stored as dword: followed by eight hex digits, and strings in double quotes. A
    // string that looks like a dword therefore still reads back as a string.
    EXPECT_EQ(f.readAll(), QByteArrayLiteral("[HKEY_LOCAL_MACHINE\\Software\\Tarvisio\\Velquor SQL]\r\n"
                                             "Navegador=dword:00000001\r\n"
                                             "Navegador1=\"firefox\"\r\n"
                                             "Texto=\"dword:5\"\r\n"));
}

TEST_F(RegistryTest, ValuesWrittenByHand) {
    ui::IniFile ini(ui::Registry::fileName());
    const QString section = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Tarvisio\\Velquor SQL");
    ini.writeString(section, "Sin comillas", "2");
    ini.writeString(section, "Binario", "hex:01,02");
    ini.writeString(section, "Mal", "dword:zz");
    ini.writeString(section, "Negativo", "dword:ffffffff");
    ui::Registry registry;
    EXPECT_EQ(registry.value(clave, "Sin comillas"), QVariant(QStringLiteral("2")));
    EXPECT_TRUE(registry.value(clave, "Binario").isNull());
    EXPECT_TRUE(registry.value(clave, "Mal").isNull());
    // An unquoted value reads as a string. A hex: value and a malformed dword both read as null.
    // dword:ffffffff reads as -1, its 32-bit two's-complement value.
    EXPECT_EQ(registry.value(clave, "Negativo"), QVariant(-1));
}

TEST_F(RegistryTest, UnwritableFileIsAFailureNotAnException) {
    // Overrides the fixture's folder with one that does not exist; TearDown still unsets the
    // variable.
    qputenv(ui::programFolderVariable, dir.filePath("no/existe").toLocal8Bit());
    ui::Registry registry;
    EXPECT_FALSE(registry.writeInteger(clave, "Navegador", 0));
    EXPECT_TRUE(registry.value(clave, "Navegador").isNull());
}

} // namespace
