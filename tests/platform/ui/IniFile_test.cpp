/*
 * Exercises ui::IniFile on byte strings written straight into a temporary folder and compares the
 * results as raw bytes. Line ends, blanks, comments and single-byte accents must therefore survive
 * untouched. The reading tests cover case-insensitive names, quote stripping, integer and boolean
 * parsing, and section listing. The writing tests cover in-place edits, where new keys and
 * sections land, line-end style, erasing, deferred flushing and unwritable paths. A last test
 * round-trips every byte value through the Windows-1252 converters.
 */
#include "platform/ui/IniFile.h"
#include "platform/ui/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file the way the family's programs leave them: CR LF, a comment, blanks
// around names and values, quotes, ANSI accents, no line end at the very end.
const QByteArray original = QByteArrayLiteral("; Configuración\r\n"
                                              "[Configuracion]\r\n"
                                              "Impresora = HP LaserJet\r\n"
                                              "Copias=2\r\n"
                                              "Ruta=\"C:\\Velquor SQL\\\"\r\n"
                                              "\r\n"
                                              "[FormMantenimientoEstanteriaskxDBGridLista]\r\n"
                                              "CODIGO=10;;C\xf3"
                                              "digo;;F\r\n"
                                              "NOMBRE=30;;Descripci\xf3n;;F\r\n"
                                              "  ; columnas ocultas\r\n"
                                              "\r\n"
                                              "[Vac\xed" "a]\r\n"
                                              "Clave=\xa4\x80");

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Returns the path even if opening fails. The QFile closes when the call ends, so the bytes
    // are on disk before any IniFile reads them.
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("prueba.ini")) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Reads the file back unparsed, so the tests compare exact bytes rather than decoded values.
    static QByteArray read(const QString &path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir;
};

TEST_F(IniFileTest, ReadsValuesAsTheProfileFunctionsDo) {
    ui::IniFile ini(write(original));
    EXPECT_EQ(ini.readString("configuracion", "IMPRESORA"), QStringLiteral("HP LaserJet"));
    // readString drops the surrounding double quotes, while readRaw keeps the value exactly as it
    // is stored.
    EXPECT_EQ(ini.readString("Configuracion", "Ruta"), QStringLiteral("C:\\Velquor SQL\\"));
    EXPECT_EQ(ini.readRaw("Configuracion", "Ruta"), QStringLiteral("\"C:\\Velquor SQL\\\""));
    EXPECT_EQ(ini.readString("Configuracion", "Falta", "def"), QStringLiteral("def"));
    EXPECT_EQ(ini.readString("Vacía", "Clave"), QStringLiteral("¤€"));
    EXPECT_EQ(ini.readInteger("Configuracion", "Copias", 0), 2);
    // A value that is not a number gives the default, here 5.
    EXPECT_EQ(ini.readInteger("Configuracion", "Impresora", 5), 5);
    // readBool reads Copias=2 as true, so it accepts more than just 0 and 1.
    EXPECT_TRUE(ini.readBool("Configuracion", "Copias", false));
    EXPECT_EQ(ini.readSections(),
              (QStringList{"Configuracion", "FormMantenimientoEstanteriaskxDBGridLista", "Vacía"}));
    // Section names match regardless of case, and the comment line inside the section is not
    // listed as a key.
    EXPECT_EQ(ini.readSection("FORMMANTENIMIENTOESTANTERIASKXDBGRIDLISTA"),
              (QStringList{"CODIGO", "NOMBRE"}));
    EXPECT_EQ(ini.readSectionValues("FormMantenimientoEstanteriaskxDBGridLista"),
              (QStringList{"CODIGO=10;;Código;;F", "NOMBRE=30;;Descripción;;F"}));
    EXPECT_TRUE(ini.valueExists("configuracion", "copias"));
    EXPECT_FALSE(ini.sectionExists("Otra"));
    // A comment is not a key.
    EXPECT_FALSE(ini.valueExists("FormMantenimientoEstanteriaskxDBGridLista", "; columnas ocultas"));
}

TEST_F(IniFileTest, IntegerForms) {
    // Parsing follows these forms: a=0x1F gives 31 and b=$10 gives 16, both as hexadecimal. c= -7
    // is trimmed to -7. d=12abc is rejected whole instead of being read as 12. An empty e gives
    // the default.
    ui::IniFile ini(write("[S]\r\na=0x1F\r\nb=$10\r\nc= -7 \r\nd=12abc\r\ne=\r\n"));
    EXPECT_EQ(ini.readInteger("S", "a", 0), 31);
    EXPECT_EQ(ini.readInteger("S", "b", 0), 16);
    EXPECT_EQ(ini.readInteger("S", "c", 0), -7);
    EXPECT_EQ(ini.readInteger("S", "d", 99), 99);
    EXPECT_EQ(ini.readInteger("S", "e", 98), 98);
    EXPECT_FALSE(ini.readBool("S", "e", false));
}

TEST_F(IniFileTest, RoundTripKeepsEveryByte) {
    const QString path = write(original);
    ui::IniFile ini(path);
    EXPECT_EQ(ini.contents(), original);
    ini.updateFile();
    EXPECT_EQ(read(path), original);
}

TEST_F(IniFileTest, EditingOneValueChangesOnlyItsLine) {
    const QString path = write(original);
    ui::IniFile(path).writeString("CONFIGURACION", "impresora", QStringLiteral("Láser"));
    QByteArray expected = original;
    // Only the value text is replaced. The blanks around '=' and the key's own spelling stay as
    // they were, and the accented letter is stored as a single byte.
    expected.replace("Impresora = HP LaserJet\r\n", "Impresora = L\xe1ser\r\n");
    EXPECT_EQ(read(path), expected);
    EXPECT_EQ(ui::IniFile(path).readString("Configuracion", "Impresora"), QStringLiteral("Láser"));
}

TEST_F(IniFileTest, NewKeysAndSectionsGoWhereWindowsPutsThem) {
    const QString path = write(original);
    {
        ui::IniFile ini(path);
        ini.writeInteger("FormMantenimientoEstanteriaskxDBGridLista", "ZONA", 8);
        ini.writeBool("Vacía", "Nueva", true); // last line had no line end
        // A character with no single-byte form is written as '?' in the expected bytes below.
        ini.writeString("Nueva Sección", "Texto", QStringLiteral("€ y ✓"));
    }
    QByteArray expected = original;
    // A new key goes right after the section's last key, ahead of the trailing comment line and
    // the blank line.
    expected.replace("NOMBRE=30;;Descripci\xf3n;;F\r\n", "NOMBRE=30;;Descripci\xf3n;;F\r\nZONA=8\r\n");
    // The file ended without a line end, so one is added before Nueva=1. The new section follows
    // after a blank line, and writeBool stores true as 1.
    expected += "\r\nNueva=1\r\n\r\n[Nueva Secci\xf3n]\r\nTexto=\x80 y ?\r\n";
    EXPECT_EQ(read(path), expected);
}

TEST_F(IniFileTest, NewFileUsesCrLfAndKeepsAnLfFileLf) {
    const QString fresh = dir.filePath(QStringLiteral("nuevo.ini"));
    {
        ui::IniFile ini(fresh);
        ini.writeString("A", "x", "1");
        ini.writeString("B", "y", "2");
        ini.writeString("A", "z", "3");
    }
    // A new file gets CR LF line ends and a blank line between sections. z goes into the existing
    // [A] section instead of opening a second one.
    EXPECT_EQ(read(fresh), QByteArrayLiteral("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"));

    const QString unix = write("[A]\nx=1\n", QStringLiteral("unix.ini"));
    ui::IniFile(unix).writeString("A", "y", "2");
    // The line-end style is taken from the file, so an LF file gets an LF after the new key.
    EXPECT_EQ(read(unix), QByteArrayLiteral("[A]\nx=1\ny=2\n"));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
    const QString path = write(original);
    {
        ui::IniFile ini(path);
        ini.eraseSection("formmantenimientoestanteriaskxdbgridlista");
        ini.deleteKey("Configuracion", "Copias");
        ini.deleteKey("Configuracion", "NoExiste");
    }
    QByteArray expected = original;
    expected.replace("Copias=2\r\n", "");
    // Erasing a section removes everything from its header up to the next header, including its
    // comment and blank lines. Deleting a key that does not exist leaves the file unchanged.
    const qsizetype from = expected.indexOf("[FormMantenimiento");
    const qsizetype to = expected.indexOf("[Vac");
    expected.remove(from, to - from);
    EXPECT_EQ(read(path), expected);
}

TEST_F(IniFileTest, DeferredWritesAndUnwritableFiles) {
    const QString path = dir.filePath(QStringLiteral("diferido.ini"));
    ui::IniFile ini(path);
    ini.setAutoFlush(false);
    ini.writeString("S", "k", "v");
    // With auto-flush off, writes stay in memory and the file does not exist until updateFile() is
    // called.
    EXPECT_FALSE(QFile::exists(path));
    ini.updateFile();
    EXPECT_EQ(read(path), QByteArrayLiteral("[S]\r\nk=v\r\n"));

    ui::IniFile missingFolder(dir.filePath(QStringLiteral("no/existe/x.ini")));
    EXPECT_EQ(missingFolder.readString("S", "k", "d"), QStringLiteral("d"));
    // Reading from a missing folder falls back to the default, but writing there throws
    // std::runtime_error.
    EXPECT_THROW(missingFolder.writeString("S", "k", "v"), std::runtime_error);
}

TEST(Windows1252, DecodesAndEncodesTheWholeCodePage) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(ui::toWindows1252(ui::fromWindows1252(all)), all);
    EXPECT_EQ(ui::fromWindows1252("\x80\x9c\xf1"), QStringLiteral("€œñ"));
    EXPECT_EQ(ui::toWindows1252(QStringLiteral("ŽŸ✓")), QByteArray("\x8e\x9f?"));
}

} // namespace
