/*
 * Encodes a picture as a single-frame GIF. It converts the picture to 8-bit indexed colour, then
 * writes the header, a 256-entry colour table and one image descriptor, and compresses the pixel
 * indices with LZW. BitPacker receives the variable-width codes, packs them into bytes low bit
 * first and cuts the bytes into length-prefixed sub-blocks. finish must be called once, after the
 * end code, to flush them.
 */
#include "platform/report/GifWriter.h"

#include <vector>

namespace report {
namespace {

class BitPacker {
public:
    explicit BitPacker(QByteArray &out) : out_(out) {}
    void put(int code, int size) {
        // Codes are packed low bit first: put(256, 9) followed by put(65, 9) emits the bytes 0x00
        // and 0x83 and leaves 2 bits waiting.
        bits_ |= static_cast<quint32>(code) << count_;
        count_ += size;
        while (count_ >= 8) {
            byte(static_cast<char>(bits_ & 0xff));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void finish() {
        if (count_ > 0)
            byte(static_cast<char>(bits_ & 0xff));
        flushBlock();
        out_ += char(0); // block terminator
    }

private:
    void byte(char b) {
        block_ += b;
        // A sub-block holds at most 255 bytes because its length is stored in a single byte.
        if (block_.size() == 255)
            flushBlock();
    }
    void flushBlock() {
        if (block_.isEmpty())
            return;
        out_ += static_cast<char>(block_.size());
        out_ += block_;
        block_.clear();
    }
    QByteArray &out_;
    QByteArray block_;
    quint32 bits_ = 0;
    int count_ = 0;
};

void le16(QByteArray &out, int v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

} // namespace

QByteArray GifWriter::encode(const QImage &source) {
    const QImage image =
        source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray out("GIF89a");
    le16(out, image.width());
    le16(out, image.height());
    out += char(0xF7); // global colour table of 256 entries
    out += char(0);
    out += char(0);
    const QList<QRgb> colours = image.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : 0;
        out += static_cast<char>(qRed(c));
        out += static_cast<char>(qGreen(c));
        out += static_cast<char>(qBlue(c));
    }
    out += char(0x2C);
    le16(out, 0);
    le16(out, 0);
    le16(out, image.width());
    le16(out, image.height());
    out += char(0);
    out += char(8); // LZW minimum code size

    constexpr int clearCode = 256, endCode = 257, maxCodes = 4096;
    // Dictionary indexed by prefix code times 256 plus the next pixel index. -1 marks an unused
    // pair; any other value is the code for that string.
    std::vector<qint16> table(static_cast<size_t>(maxCodes) * 256, -1);
    BitPacker bits(out);
    int codeSize = 9;
    int next = 258;
    bits.put(clearCode, codeSize);
    int prefix = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int k = line[x];
            if (prefix < 0) {
                prefix = k;
                continue;
            }
            const size_t key = static_cast<size_t>(prefix) * 256 + k;
            if (table[key] >= 0) {
                prefix = table[key];
                continue;
            }
            bits.put(prefix, codeSize);
            if (next < maxCodes) {
                table[key] = static_cast<qint16>(next++);
                // Codes widen once the next code no longer fits in the current width, up to a
                // limit of 12 bits, which gives 4096 codes.
                if (next > (1 << codeSize) && codeSize < 12)
                    ++codeSize;
            } else {
                // When the table is full, a clear code resets it and the width returns to 9 bits.
                bits.put(clearCode, codeSize);
                std::fill(table.begin(), table.end(), qint16(-1));
                codeSize = 9;
                next = 258;
            }
            prefix = k;
        }
    }
    if (prefix >= 0)
        bits.put(prefix, codeSize);
    bits.put(endCode, codeSize);
    bits.finish();
    out += char(0x3B);
    return out;
}

} // namespace report
