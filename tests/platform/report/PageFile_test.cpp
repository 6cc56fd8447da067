/*
 * Checks the native prepared-pages file. A prepared listing with a picture and a line added to one
 * band is saved and loaded back, and damaged byte streams are refused. bytesOf and readBytes pass
 * a report through an in-memory buffer, so the bytes of PageFile::write can be compared and
 * corrupted directly.
 */
#include "QtTestApplication.h"
#include "ReportFixtures.h"
#include "platform/report/PageFile.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextExportFilter.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

PreparedReport sample() {
    ReportTemplate t = fixtures::listing();
    ReportControl logo;
    logo.kind = ControlKind::Picture;
    logo.rect = QRectF(100, 0, 20, 8);
    QImage image(40, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Static, so the PNG file that the picture control points to stays on disk for the whole test
    // program.
    static QTemporaryDir dir;
    const QString file = dir.filePath("logo.png");
    image.save(file);
    logo.pictureFile = file;
    // The test expects this band on each of the two pages, so the logo is drawn twice.
    t.bands[1].controls.push_back(logo);
    ReportControl line;
    line.kind = ControlKind::Line;
    line.rect = QRectF(0, 9, 190, 0);
    t.bands[1].controls.push_back(line);
    auto data = fixtures::articles(60);
    ReportEngine engine(t);
    engine.setDataSources({data.get()});
    return engine.prepare();
}

QByteArray bytesOf(const PreparedReport &r) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    PageFile::write(r, b);
    return bytes;
}

PreparedReport readBytes(const QByteArray &bytes) {
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    return PageFile::read(b);
}

} // namespace

TEST(PageFile, PreparedPagesRoundTripThroughTheNativeFile) {
    const PreparedReport original = sample();
    ASSERT_EQ(original.pageCount(), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath("FotocopiaTemporal.qrp");
    PageFile::save(original, file);
    const PreparedReport loaded = PageFile::load(file);
    EXPECT_EQ(loaded.pageCount(), original.pageCount());
    EXPECT_EQ(loaded.title, original.title);
    EXPECT_EQ(loaded.pageSizeMm, original.pageSizeMm);
    EXPECT_EQ(TextExportFilter::toText(loaded), TextExportFilter::toText(original));
    // Writing equal reports must give equal bytes, so a loaded report writes back exactly what the
    // original wrote.
    EXPECT_EQ(bytesOf(loaded), bytesOf(original));
    // The logo is stored once and shared by both pages again.
    int images = 0;
    for (const PreparedPage &p : loaded.pages)
        for (const PageItem &it : p.items)
            if (it.kind == ItemKind::Image) {
                ++images;
                EXPECT_EQ(it.image.pixelColor(5, 5), QColor(Qt::red));
            }
    EXPECT_EQ(images, 2);
    // The PNG signature appears at most once in the stream, even though two pages draw the image.
    EXPECT_LT(bytesOf(original).count("\x89PNG"), 2);
}

TEST(PageFile, DamagedFilesAreRefused) {
    const QByteArray good = bytesOf(sample());
    QByteArray badVersion = good;
    badVersion[5] = 9;
    QByteArray badKind = good;
    // The cases are empty input, foreign text, a stream missing its last 7 bytes, only its first
    // 40 bytes, and one with byte 5 changed. Each must fail with the same message prefix.
    const QByteArray cases[] = {QByteArray(), QByteArray("not a page file at all"),
                                good.left(good.size() - 7), good.left(40), badVersion};
    for (const QByteArray &bytes : cases) {
        // The size tells the cases apart in a failure message.
        SCOPED_TRACE(bytes.size());
        try {
            readBytes(bytes);
            ADD_FAILURE() << "accepted";
        } catch (const ReportError &e) {
            EXPECT_TRUE(e.message().startsWith("Fichero de páginas no válido")) << e.message().toStdString();
        }
    }
    // A file that does not exist is refused too.
    EXPECT_THROW(PageFile::load("/nonexistent/a.qrp"), ReportError);
}
